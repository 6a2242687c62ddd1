// Status bars and tooltips, asked through their own messages: the parts a bar holds and their
// right edges, the texts and looks of its parts, the tools of a form's tooltip window, the tip
// text the application gives, and the settings every tooltip window takes.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/checks.h"
#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::S;
using vt::style_of;
using vt::T;

namespace {

// Runs the body with a form "main" current (letters as given); the forms are unloaded afterwards.
void on_form(const char *letters, const std::function<void(HWND form)> &body, vt::Handler handler = {})
{
    vt::on_main_form(60, 20, body, std::move(handler), letters);
}

int client_width(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return client.right;
}

std::vector<int> part_edges(HWND bar)
{
    int edges[40] = {};
    const auto count = SendMessageA(bar, SB_GETPARTS, 40, reinterpret_cast<LPARAM>(edges));
    return std::vector<int>(edges, edges + count);
}

// The text of part `index` (from 0) and its look (the high word of SB_GETTEXTLENGTH).
struct Part {
    std::string text;
    int look = 0;
};
Part part(HWND bar, int index)
{
    char text[256] = {};
    SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return {text, HIWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, static_cast<WPARAM>(index), 0))};
}

// The tooltip window a form made for itself: the one it owns.
struct OwnedTooltip {
    HWND owner = nullptr, found = nullptr;
};
BOOL CALLBACK find_tooltip(HWND window, LPARAM context)
{
    auto &search = *reinterpret_cast<OwnedTooltip *>(context);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0 && GetWindow(window, GW_OWNER) == search.owner) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}
HWND form_tooltip(HWND form)
{
    OwnedTooltip search{form, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), find_tooltip, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What a tool's tip reads when the tooltip asks for it (TTM_GETTEXTA asks the tool's window).
std::string tip_text(HWND tooltip, HWND form, HWND tool)
{
    char text[2048] = {};
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = form;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text;
    SendMessageA(tooltip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    return text;
}

} // namespace

TEST_CASE("outside a run the status bar and tooltip exports do nothing")
{
    VN_STATUSBAR(1, T("x"), T("3"));
    VN_SETSBPARTS(T("main"), 1, 3, T("20|?|30"));
    VN_SETSBTEXT(T("main"), 1, 1, T("x"), T(""));
    VN_DEFTOOLTIPPROP(4, 5, T("B[10]"));
    VN_ADDTOOLTIP(T("main"), 1);
    VN_SETTOOLTIP(T("text"));
    CHECK(vt::events().empty());
}

TEST_CASE("a status bar: one per form, its parts, their widths and texts")
{
    on_form("", [](HWND form) {
        VN_STATUSBAR(50, T("Ready"), T("3"));
        const HWND bar = VN_HANDLE(T("main"), 50);
        CHECK_OR_RETURN(bar);
        char name[64] = {};
        GetClassNameA(bar, name, sizeof name);
        CHECK(lstrcmpiA(name, STATUSCLASSNAMEA) == 0);
        CHECK(part(bar, 0).text == "Ready");
        CHECK(vt::count_for(50, VNE_CREATED) == 1);
        CHECK((style_of(bar) & (WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) ==
              (WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
        CHECK((style_of(bar) & SBARS_SIZEGRIP) == 0); // the form cannot be sized
        // It sits along the bottom edge of the form.
        RECT outline{}, client{};
        GetWindowRect(bar, &outline);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT *>(&outline), 2);
        GetClientRect(form, &client);
        CHECK(outline.bottom == client.bottom);
        CHECK(outline.right == client.right);
        // Three parts, the first two without width until they are given one.
        CHECK(part_edges(bar) == std::vector<int>{0, 0, -1});

        SUBCASE("a second status bar is not made")
        {
            VN_STATUSBAR(51, T("Other"), T(""));
            CHECK_FALSE(VN_HANDLE(T("main"), 51));
            CHECK(vt::count_for(51, VNE_CREATED) == 0);
        }
        SUBCASE("widths: percentages, the rest, character units and parts without a width")
        {
            const int w = client_width(form);
            const float cell = VN_CX(1) > 0 ? 1 / VN_CX(1) : 8; // pixels per character unit
            const int units_share = static_cast<int>(cell * 10 * 100 / w);
            struct Case {
                int parts;
                const char *widths;
                std::vector<int> percentages; // of every part but the last
            };
            const Case cases[] = {
                {3, "20|?|30", {20, 49}},                // "?" takes what is left after the others
                {3, "50|60|10", {50, 50}},               // the second gets only what is left
                {4, "30", {30, 1, 1}},                   // parts without a width keep 1 percent
                {3, "0|-5|?", {1, 1}},                   // at least 1 each; "?" the 97 left
                {2, "@10|?", {units_share}},             // ten character units
                {2, "?|?", {98}},                        // only the first "?" takes the rest; the second has 1
                {40, "10|10", std::vector<int>(31, 10)}, // at most 32 parts (the later keep 1)
            };
            for (const Case &c : cases) {
                CAPTURE(std::string(c.widths));
                VN_SETSBPARTS(T("main"), 50, c.parts, T(c.widths));
                std::vector<int> expected;
                int right = 0;
                for (size_t k = 0; k < c.percentages.size(); ++k) {
                    const int percentage = c.parts == 40 && k >= 2 ? 1 : c.percentages[k];
                    right += w * percentage / 100;
                    expected.push_back(right);
                }
                expected.push_back(-1);
                CHECK(part_edges(bar) == expected);
            }
        }
        SUBCASE("part texts: numbers clamped to 1..32, looks, owner-drawn data")
        {
            VN_SETSBPARTS(T("main"), 50, 32, T(""));
            CHECK_OR_RETURN(part_edges(bar).size() == 32);
            VN_SETSBTEXT(T("main"), 50, 0, T("first"), T(""));
            VN_SETSBTEXT(T("main"), 50, 40, T("last"), T("N"));
            VN_SETSBTEXT(T("main"), 50, 2, T("raised"), T("P"));
            VN_SETSBTEXT(T("main"), 50, 3, T("plain"), T("NP"));
            CHECK(part(bar, 0).text == "first");
            CHECK(part(bar, 0).look == 0);
            CHECK(part(bar, 31).text == "last");
            CHECK(part(bar, 31).look == SBT_NOBORDERS);
            CHECK(part(bar, 1).look == SBT_POPOUT);
            CHECK(part(bar, 2).look == SBT_NOBORDERS); // "N" wins over "P"
            VN_SETSBTEXT(T("main"), 50, 1, T("17"), T("O"));
            CHECK(SendMessageA(bar, SB_GETTEXTA, 0, 0) == 17); // an owner-drawn part gives its data
            CHECK((HIWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, 0, 0)) & SBT_OWNERDRAW) != 0);
        }
        SUBCASE("wrong forms, IDs and classes change nothing")
        {
            CreateWindowExA(0, "BUTTON", "button", WS_CHILD, 0, 0, 50, 20, form, reinterpret_cast<HMENU>(60), nullptr,
                            nullptr);
            VN_SETSBTEXT(T("main"), 60, 1, T("changed"), T(""));
            CHECK(S(VN_GETTEXT(T("main"), 60)) == "button");
            VN_SETSBPARTS(T("main"), 60, 2, T("50"));
            VN_SETSBPARTS(T("other"), 50, 2, T("50"));
            VN_SETSBPARTS(T("main"), 0, 2, T("50"));
            VN_SETSBTEXT(T("other"), 50, 1, T("changed"), T(""));
            CHECK(part_edges(bar) == std::vector<int>{0, 0, -1});
            CHECK(part(bar, 0).text == "Ready");
        }
    });
}

TEST_CASE("the status bar's letters and the one-shot styles")
{
    on_form("Z", [](HWND) {
        VN_APPENDSTYLE(SBT_TOOLTIPS);
        VN_SETNEXTNOCLIP();
        VN_STATUSBAR(50, T(""), T("HD5"));
        const HWND bar = VN_HANDLE(T("main"), 50);
        CHECK_OR_RETURN(bar);
        const DWORD style = style_of(bar);
        CHECK((style & SBARS_SIZEGRIP) != 0); // the form can be sized
        CHECK((style & SBT_TOOLTIPS) != 0);
        CHECK((style & WS_DISABLED) != 0);
        CHECK((style & WS_VISIBLE) == 0);
        CHECK((style & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) == 0);
        CHECK(part_edges(bar).size() == 5);
        // Both one-shots were taken by the status bar.
        VN_FORM(T("next"), T(""), T("Next"), 0, 0, 20, 10, T(""));
        VN_STATUSBAR(51, T(""), T(""));
        const DWORD next = style_of(VN_HANDLE(T("next"), 51));
        CHECK((next & SBT_TOOLTIPS) == 0);
        CHECK((next & WS_CLIPSIBLINGS) != 0);
        VN_UNLOADFORM(T("next"));
    });
}

TEST_CASE("parts of a status bar on a form without width")
{
    on_form("", [](HWND) {
        VN_FORM(T("thin"), T("main"), T(""), 0, 0, 10, 5, T("P"));
        VN_SETFORM(T("thin"), 0);
        VN_STATUSBAR(50, T(""), T("3"));
        const HWND thin = VN_HANDLE(T("thin"), 0);
        const HWND bar = VN_HANDLE(T("thin"), 50);
        CHECK_OR_RETURN(bar);
        SetWindowPos(thin, nullptr, 0, 0, 0, 100, SWP_NOMOVE | SWP_NOZORDER);
        CHECK_OR_RETURN(client_width(thin) == 0);
        // Character widths are no share of nothing: each such part keeps its least.
        VN_SETSBPARTS(T("thin"), 50, 3, T("@5|@10|?"));
        CHECK(part_edges(bar) == std::vector<int>{0, 0, -1});
    });
}

TEST_CASE("tooltips: the form's tools, the tip text of event 8, and the settings")
{
    std::string asked;
    on_form(
        "",
        [&](HWND form) {
            const HWND button = CreateWindowExA(0, "BUTTON", "tip", WS_CHILD | WS_VISIBLE, 0, 0, 60, 24, form,
                                                reinterpret_cast<HMENU>(7), nullptr, nullptr);
            const HWND tooltip = form_tooltip(form);
            CHECK_OR_RETURN(tooltip);
            VN_ADDTOOLTIP(T("main"), 7);
            VN_ADDTOOLTIP(T("main"), 8); // no such control
            VN_ADDTOOLTIP(T("main"), 0);
            CHECK_OR_RETURN(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0) == 1);
            TOOLINFOA tool{};
            tool.cbSize = sizeof tool;
            CHECK_OR_RETURN(SendMessageA(tooltip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool)));
            CHECK(tool.hwnd == form);
            CHECK(tool.uId == reinterpret_cast<UINT_PTR>(button));
            CHECK((tool.uFlags & (TTF_IDISHWND | TTF_SUBCLASS | TTF_TRANSPARENT)) ==
                  (TTF_IDISHWND | TTF_SUBCLASS | TTF_TRANSPARENT));

            // The tip is asked anew each time; the delimiter starts a new line.
            asked = "First|Second";
            CHECK(tip_text(tooltip, form, button) == "First\r\nSecond");
            CHECK(vt::count("MAIN", VNE_TOOLTIP_TEXT) == 1);
            CHECK(vt::events()[static_cast<size_t>(vt::find("MAIN", VNE_TOOLTIP_TEXT))].cid == 7);
            // A text given outside the event is the answer to the next request only.
            asked.clear();
            VN_SETTOOLTIP(T("kept"));
            CHECK(tip_text(tooltip, form, button) == "kept");
            CHECK(tip_text(tooltip, form, button).empty());
        },
        [&](const vt::Event &event, int32_t &, int32_t &) {
            if (event.code == VNE_TOOLTIP_TEXT && !asked.empty())
                VN_SETTOOLTIP(T(asked));
        });
}

TEST_CASE("tooltip settings reach the tooltip windows made afterwards")
{
    on_form("", [](HWND) {
        const auto rgb = [](int32_t number) { return static_cast<COLORREF>(VN_COLORVAL(number, 0)); };
        VN_DEFTOOLTIPPROP(4, 14, T("b&{df}[-30]"));
        VN_FORM(T("first"), T(""), T(""), 0, 0, 20, 10, T(""));
        HWND tooltip = form_tooltip(VN_HANDLE(T("first"), 0));
        CHECK_OR_RETURN(tooltip);
        CHECK((style_of(tooltip) & (TTS_BALLOON | TTS_NOPREFIX | TTS_NOFADE)) ==
              (TTS_BALLOON | TTS_NOPREFIX | TTS_NOFADE));
        CHECK((style_of(tooltip) & TTS_NOANIMATE) == 0);
        CHECK(SendMessageA(tooltip, TTM_GETMAXTIPWIDTH, 0, 0) == VN_X(30));
        CHECK(static_cast<COLORREF>(SendMessageA(tooltip, TTM_GETTIPTEXTCOLOR, 0, 0)) == rgb(4));
        CHECK(static_cast<COLORREF>(SendMessageA(tooltip, TTM_GETTIPBKCOLOR, 0, 0)) == rgb(14));

        // A control's own tooltip window takes the style bits too, without its border for balloons.
        VN_TABCONTROL(20, 0, 0, 20, 3, T("One|Two"), T("!"));
        const auto tab_tips = reinterpret_cast<HWND>(SendMessageA(VN_HANDLE(T("first"), 20), TCM_GETTOOLTIPS, 0, 0));
        CHECK_OR_RETURN(tab_tips);
        CHECK((style_of(tab_tips) & TTS_BALLOON) != 0);
        CHECK((style_of(tab_tips) & WS_BORDER) == 0);
        CHECK(SendMessageA(tab_tips, TTM_GETMAXTIPWIDTH, 0, 0) == VN_X(30));

        // Without "[" the width is none again; a colour beyond the limit keeps the one before.
        VN_DEFTOOLTIPPROP(100000, 2, T("{DS}"));
        VN_FORM(T("second"), T(""), T(""), 0, 0, 20, 10, T(""));
        tooltip = form_tooltip(VN_HANDLE(T("second"), 0));
        CHECK_OR_RETURN(tooltip);
        CHECK((style_of(tooltip) & TTS_NOANIMATE) != 0);
        CHECK((style_of(tooltip) & TTS_BALLOON) == 0);
        CHECK(SendMessageA(tooltip, TTM_GETMAXTIPWIDTH, 0, 0) == -1);
        CHECK(static_cast<COLORREF>(SendMessageA(tooltip, TTM_GETTIPTEXTCOLOR, 0, 0)) == rgb(4));
        CHECK(static_cast<COLORREF>(SendMessageA(tooltip, TTM_GETTIPBKCOLOR, 0, 0)) == rgb(2));
        VN_UNLOADFORM(T("first"));
        VN_UNLOADFORM(T("second"));
    });
}
