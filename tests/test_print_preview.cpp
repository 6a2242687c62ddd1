// The print preview on a canvas: page sizes by paper and units, the job calls while it is on, and
// rich-text printing page by page, on the preview and on other DCs; the rich-edit selection.
#include <doctest/doctest.h>

#include <windows.h>

#include <richedit.h>

#include <cstdlib>
#include <vector>

#include "harness/harness.h"

using vt::T;

// The printer record is byte-packed: its fields are checked by value (a unary plus), never bound
// to a reference.

namespace {

constexpr int kCanvasId = 7, kRichId = 5, kLabelId = 6;
constexpr int kCanvasWidth = 340, kCanvasHeight = 440;

HWND make_form_with_canvas()
{
    VN_FORM(T("main"), T(""), T("Preview"), 1, 1, 60, 40, T(""));
    const HWND form = VN_HANDLE(T("main"), 0);
    CreateWindowExA(0, "VORNA_CANVAS_32", "", WS_CHILD | WS_VISIBLE, 10, 10, kCanvasWidth, kCanvasHeight, form,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCanvasId)), GetModuleHandleA(nullptr), nullptr);
    return form;
}

VNPRINTRECORD preview_record(int32_t paper, int32_t units, int32_t orientation = 0, int16_t page = 1)
{
    VNPRINTRECORD record{};
    record.paper = paper;
    record.units = units;
    record.orientation = orientation;
    record.from_page = page;
    return record;
}

// What the rich edit was asked to format, answered as if each page held 100 characters.
struct FormatRequest {
    WPARAM draw = 0;
    bool with_range = false;
    HDC dc = nullptr;
    LONG first = 0, last = 0;
    RECT area{};
};
std::vector<FormatRequest> g_requests;
WNDPROC g_rich_procedure = nullptr;

LRESULT CALLBACK answer_format_range(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == EM_FORMATRANGE) {
        FormatRequest request;
        request.draw = wparam;
        if (const auto *range = reinterpret_cast<const FORMATRANGE *>(lparam)) {
            request.with_range = true;
            request.dc = range->hdc;
            request.first = range->chrg.cpMin;
            request.last = range->chrg.cpMax;
            request.area = range->rc;
        }
        g_requests.push_back(request);
        return request.with_range ? request.first + 100 : 0;
    }
    return CallWindowProcA(g_rich_procedure, window, message, wparam, lparam);
}

HWND make_rich_edit()
{
    VN_RICHTEXT2(kRichId, 45, 1, 12, 5, T("E"));
    const HWND rich = VN_HANDLE(T("main"), kRichId);
    if (rich)
        g_rich_procedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(rich, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(answer_format_range)));
    return rich;
}

} // namespace

TEST_CASE("the preview page takes its size from the paper and the units")
{
    vt::in_start([] {
        make_form_with_canvas();
        struct Case {
            int32_t paper, units, orientation, paper_width, paper_length;
            int32_t width, height, per_inch_x, per_inch_y;
        };
        const Case cases[] = {
            {1, 1, 0, 0, 0, 850, 1100, 100, 100},      // letter in 0.01 inch
            {1, 1, 2, 0, 0, 1100, 850, 100, 100},      // landscape
            {5, 3, 0, 0, 0, 2159, 3556, 254, 254},     // legal in 0.1 mm
            {7, 5, 0, 0, 0, 10440, 15120, 1440, 1440}, // executive in twips
            {0, 1, 0, 500, 700, 500, 700, 100, 100},   // the record's own paper, in its units
            {0, 0, 0, 300, 200, 300, 200, 96, 96},     // ... in pixels: 96 per inch
            // Pixels on a known paper: the canvas's own size.
            {1, 0, 0, 0, 0, kCanvasWidth, kCanvasHeight, kCanvasWidth * 2 / 17, kCanvasHeight / 11},
        };
        for (const Case &c : cases) {
            CAPTURE(c.paper);
            CAPTURE(c.units);
            VNPRINTRECORD record = preview_record(c.paper, c.units, c.orientation);
            record.paper_width = c.paper_width;
            record.paper_length = c.paper_length;
            REQUIRE(VN_CHOOSECANVAS(T("main"), kCanvasId, &record) == 1);
            CHECK(+record.page_width == c.width);
            CHECK(+record.page_height == c.height);
            CHECK(+record.printable_width == c.width);
            CHECK(+record.printable_height == c.height);
            CHECK(+record.per_inch_x == c.per_inch_x);
            CHECK(+record.per_inch_y == c.per_inch_y);
            // The page covers the canvas (a page of the canvas's size is simply its pixels).
            const bool pixels = c.width == kCanvasWidth && c.height == kCanvasHeight;
            POINT corner{c.width - 1, c.height - 1};
            LPtoDP(VN_ACTIVECANVASDC(), &corner, 1);
            CHECK(corner.x == (pixels ? kCanvasWidth - 1 : kCanvasWidth));
            CHECK(corner.y == (pixels ? kCanvasHeight - 1 : kCanvasHeight));
            VN_ENDDOC();
            CHECK(VN_ACTIVECANVASDC() == nullptr);
        }
        // Refused: a paper of less than half an inch, a control that is no canvas, no record.
        VNPRINTRECORD tiny = preview_record(0, 0);
        tiny.paper_width = 0;
        tiny.paper_length = 300;
        CHECK(VN_CHOOSECANVAS(T("main"), kCanvasId, &tiny) == 0);
        VN_LABEL(kLabelId, 45, 10, 10, 1, T("label"), T(""));
        VNPRINTRECORD letter = preview_record(1, 1);
        CHECK(VN_CHOOSECANVAS(T("main"), kLabelId, &letter) == 0);
        CHECK(VN_CHOOSECANVAS(T("main"), kCanvasId, nullptr) == 0);
        CHECK(VN_ACTIVECANVASDC() == nullptr);
        VN_UNLOADFORM(T("main"));
    });
}

TEST_CASE("while the preview is on, the job calls count pages and only the page shown is drawn")
{
    vt::in_start([] {
        make_form_with_canvas();
        VNPRINTRECORD record = preview_record(1, 1, 0, 2);
        REQUIRE(VN_CHOOSECANVAS(T("main"), kCanvasId, &record) == 1);
        const HDC canvas = VN_ACTIVECANVASDC();
        CHECK(VN_ACTIVEPRINTERDC() == nullptr); // no page started yet
        VN_STARTDOC(T("Preview"));
        VN_STARTPAGE();
        CHECK(VN_ACTIVEPRINTERDC() == nullptr); // page 1 is not shown
        VN_ENDPAGE();
        VN_STARTPAGE();
        CHECK(VN_ACTIVEPRINTERDC() == canvas);
        // Neither ends anything during a preview.
        VN_ENDPAGE();
        VN_ABORTDOC();
        CHECK(VN_ACTIVEPRINTERDC() == canvas);
        CHECK(VN_ACTIVECANVASDC() == canvas);
        VN_STARTPAGE();
        CHECK(VN_ACTIVEPRINTERDC() == nullptr);
        // Fonts for the page ("P") are sized in its units: 72 points are one inch, 100 units.
        VN_DEFFONT(30, T("Arial"), 72, T("P"));
        LOGFONTA font{};
        GetObjectA(VN_FONTHANDLE(30), sizeof font, &font);
        CHECK(font.lfHeight == -100);
        // A new document counts from the start again.
        VN_STARTDOC(T("Again"));
        VN_STARTPAGE();
        VN_STARTPAGE();
        CHECK(VN_ACTIVEPRINTERDC() == canvas);
        VN_ENDDOC();
        CHECK(VN_ACTIVEPRINTERDC() == nullptr);
        CHECK(VN_ACTIVECANVASDC() == nullptr);
        // After the preview the canvas can be opened as usual.
        VN_STARTDRAW(T("main"), kCanvasId, 0, 0, T(""));
        CHECK(VN_ACTIVECANVASDC() != nullptr);
        VN_ENDDRAW();

        // A canvas destroyed during the preview takes its page with it.
        record = preview_record(1, 1);
        REQUIRE(VN_CHOOSECANVAS(T("main"), kCanvasId, &record) == 1);
        VN_STARTPAGE();
        CHECK(VN_ACTIVEPRINTERDC() != nullptr);
        DestroyWindow(VN_HANDLE(T("main"), kCanvasId));
        CHECK(VN_ACTIVEPRINTERDC() == nullptr);
        VN_LDRAW(1, 0, 0, 10, 10, 0, 1); // draws nowhere
        VN_ENDDOC();
        VN_UNLOADFORM(T("main"));
    });
}

TEST_CASE("rich text printed page by page during a preview of page 3 draws only that page")
{
    vt::in_start([] {
        make_form_with_canvas();
        const HWND rich = make_rich_edit();
        REQUIRE(rich != nullptr);
        // Outside a job and preview there is no page to print on.
        CHECK(VN_LPRINTRICHTEXT(T("main"), kRichId, 0, 0, 100, 100, 0, -1, 0) == -1);
        CHECK(g_requests.empty());

        VNPRINTRECORD record = preview_record(1, 1, 0, 3);
        REQUIRE(VN_CHOOSECANVAS(T("main"), kCanvasId, &record) == 1);
        const HDC canvas = VN_ACTIVECANVASDC();
        VN_STARTDOC(T("Rich"));
        int32_t next = 0;
        std::vector<int32_t> results;
        for (int page = 1; page <= 3; ++page) {
            VN_STARTPAGE();
            next = VN_LPRINTRICHTEXT(T("main"), kRichId, 50, 50, 750, 1000, next, -1, 0);
            results.push_back(next);
            VN_ENDPAGE();
        }
        VN_ENDDOC();
        CHECK(results == std::vector<int32_t>{100, 200, 300});
        REQUIRE(g_requests.size() == 3);
        for (size_t i = 0; i < 3; ++i) {
            CAPTURE(i);
            CHECK(g_requests[i].with_range);
            CHECK(g_requests[i].dc == canvas);
            CHECK(g_requests[i].first == static_cast<LONG>(100 * i));
            CHECK(g_requests[i].last == -1);
            CHECK(g_requests[i].draw == (i == 2 ? 1u : 0u));
            // Half an inch in: 720 twips, give or take the canvas's pixel grid.
            CHECK(std::abs(g_requests[i].area.left - 720) <= 40);
            CHECK(std::abs(g_requests[i].area.top - 720) <= 40);
        }

        // On a DC given by handle: mode 5 only releases the cache; no DC and no rich edit fail.
        g_requests.clear();
        HDC screen = GetDC(nullptr);
        CHECK(VN_DCPRINTRICHTEXT(screen, T("main"), kRichId, 0, 0, 100, 100, 0, -1, 5) == 0);
        REQUIRE(g_requests.size() == 1);
        CHECK_FALSE(g_requests[0].with_range);
        CHECK(VN_DCPRINTRICHTEXT(screen, T("main"), kRichId, 0, 0, 100, 100, 40, -1, -1) == 140);
        CHECK(g_requests.back().draw == 0);
        CHECK(VN_DCPRINTRICHTEXT(nullptr, T("main"), kRichId, 0, 0, 100, 100, 0, -1, 0) == -1);
        CHECK(VN_DCPRINTRICHTEXT(screen, T("main"), kCanvasId, 0, 0, 100, 100, 0, -1, 0) == -1);
        ReleaseDC(nullptr, screen);
        VN_UNLOADFORM(T("main"));
    });
}

TEST_CASE("the selection of a rich edit is read and set; other controls are left alone")
{
    vt::in_start([] {
        make_form_with_canvas();
        REQUIRE(make_rich_edit() != nullptr);
        VN_SETTEXT(T("main"), kRichId, T("Hello, world"));
        VN_SETRICHSEL(T("main"), kRichId, 2, 5);
        int32_t start = -7, end = -7;
        VN_GETRICHSEL(T("main"), kRichId, &start, &end);
        CHECK(start == 2);
        CHECK(end == 5);
        start = end = -7;
        VN_GETRICHSEL(T("main"), kCanvasId, &start, &end);
        CHECK(start == -7);
        CHECK(end == -7);
        VN_UNLOADFORM(T("main"));
    });
}
