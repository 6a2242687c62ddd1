// The item renderer and its neighbours: menu items, list and combo items and list-view rows drawn
// from item letters, tabs, labels and backgrounds, the cell texts and the macro togglers. Items are
// drawn through the form's real owner-draw path into a bitmap of the test's own, so that their
// pixels can be read exactly.
#include <doctest/doctest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"

using vt::S;
using vt::T;

namespace {

constexpr int32_t kMenuId = 500;

HWND form_window() { return VN_HANDLE(T("main"), 0); }
HWND control(int32_t id) { return VN_HANDLE(T("main"), id); }

int32_t round_even(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

// A bitmap the items are drawn into, black before each drawing.
struct Surface {
    int width, height;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ first = nullptr;
    Surface(int w, int h) : width(w), height(h)
    {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        first = SelectObject(dc, bitmap);
        clear();
    }
    ~Surface()
    {
        SelectObject(dc, first);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void clear() const
    {
        RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }
    // The first x (from `start` rightwards, or from the right edge leftwards) in the row range whose
    // colour is not `background`.
    int first_ink(COLORREF background, bool from_right, int top, int bottom, int start = 0) const
    {
        for (int i = start; i < width; ++i) {
            const int x = from_right ? width - 1 - i : i;
            for (int y = top; y < bottom; ++y)
                if (at(x, y) != background)
                    return x;
        }
        return -1;
    }
};

// What the form's owner-draw and owner-size handler does with the record.
std::function<void(int32_t cid, int32_t value)> g_draw, g_size;

std::function<void(const vt::Event &, int32_t value)> g_other;

void on_event(const vt::Event &event, int32_t &value, int32_t &)
{
    if (event.code == VNE_OWNERDRAW && g_draw)
        g_draw(event.cid, value);
    else if (event.code == VNE_OWNERSIZE && g_size)
        g_size(event.cid, value);
    else if (g_other)
        g_other(event, value);
}

const VNOWNERDRAW *draw_record(int32_t value) { return reinterpret_cast<const VNOWNERDRAW *>(value); }
VNOWNERSIZE *size_record(int32_t value) { return reinterpret_cast<VNOWNERSIZE *>(value); }

// Sends WM_DRAWITEM for an item of a type to the form, drawing into the surface.
void draw_by_hand(const Surface &surface, UINT type, UINT id, UINT item, UINT state, HWND window = nullptr)
{
    surface.clear();
    DRAWITEMSTRUCT d{type,
                     type == ODT_MENU ? 0 : id,
                     type == ODT_MENU ? id : item,
                     ODA_DRAWENTIRE,
                     state,
                     window,
                     surface.dc,
                     {0, 0, surface.width, surface.height},
                     0};
    SendMessageA(form_window(), WM_DRAWITEM, type == ODT_MENU ? 0 : id, reinterpret_cast<LPARAM>(&d));
}

void draw_menu(const Surface &surface, const std::string &text, const std::string &letters, UINT state = 0,
               int32_t image_list = 0, int32_t image = -1)
{
    g_draw = [&](int32_t cid, int32_t value) {
        if (cid == kMenuId)
            VN_DRAWMENU(draw_record(value), 0, T(text), image_list, image, T(letters));
    };
    draw_by_hand(surface, ODT_MENU, kMenuId, 0, state);
    g_draw = nullptr;
}

MEASUREITEMSTRUCT size_menu(const std::string &text, const std::string &letters)
{
    g_size = [&](int32_t cid, int32_t value) {
        if (cid == kMenuId)
            VN_SIZEMENU(size_record(value), 0, T(text), T(letters));
    };
    MEASUREITEMSTRUCT m{ODT_MENU, 0, kMenuId, 1, 1, 0};
    SendMessageA(form_window(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&m));
    g_size = nullptr;
    return m;
}

float text_width(const std::string &text)
{
    float width = 0, height = 0;
    VN_GETTEXTSIZE(0, T(text), &width, &height, 10);
    return width;
}

float text_height()
{
    float width = 0, height = 0;
    VN_GETTEXTSIZE(0, T("XX"), &width, &height, 10);
    return height;
}

void in_form(const std::function<void()> &make, const std::function<void()> &body)
{
    vt::Run run;
    run.start = [&] {
        VN_FORM(T("main"), T(""), T("Item renderer"), 2, 2, 70, 30, T(""));
        make();
    };
    run.on_event = on_event;
    CHECK(vt::in_ready_form(run, body) == 0);
}

// Writes what a surface holds as a 24-bit bitmap file, to be looked at.
void save(const std::string &name, const Surface &surface)
{
    BITMAPINFOHEADER info{sizeof info, surface.width, surface.height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const int stride = (surface.width * 3 + 3) & ~3;
    std::vector<unsigned char> pixels(static_cast<size_t>(stride) * surface.height);
    SelectObject(surface.dc, surface.first);
    GetDIBits(surface.dc, surface.bitmap, 0, surface.height, pixels.data(), reinterpret_cast<BITMAPINFO *>(&info),
              DIB_RGB_COLORS);
    SelectObject(surface.dc, surface.bitmap);
    BITMAPFILEHEADER file{0x4D42, DWORD(sizeof(BITMAPFILEHEADER) + sizeof info + pixels.size()), 0, 0,
                          DWORD(sizeof(BITMAPFILEHEADER) + sizeof info)};
    if (FILE *out = std::fopen(("/tmp/" + name + ".bmp").c_str(), "wb")) {
        std::fwrite(&file, sizeof file, 1, out);
        std::fwrite(&info, sizeof info, 1, out);
        std::fwrite(pixels.data(), 1, pixels.size(), out);
        std::fclose(out);
    }
}

COLORREF sys(int index) { return GetSysColor(index); }

} // namespace

TEST_CASE("a menu item with a band, a word and a right-aligned short-cut")
{
    in_form([] {},
            [] {
                const float h = text_height();
                REQUIRE(h > 0);
                const int32_t unit = round_even(1.5 * h);

                // The measured width adds one text height for the right text.
                const MEASUREITEMSTRUCT plain = size_menu("Open", "B");
                const MEASUREITEMSTRUCT shortcut = size_menu("Open<R>Ctrl+O", "B");
                const double height = 1.25 * h;
                CHECK(plain.itemHeight == UINT(round_even(height)));
                CHECK(plain.itemWidth == UINT(round_even(height + text_width("Open") + height / 2 + 4)));
                CHECK(shortcut.itemWidth ==
                      UINT(round_even(height + text_width("OpenCtrl+O") + height / 2 + 4 + height)));
                CHECK(size_menu("Open", "B++W").itemWidth ==
                      UINT(round_even(height + text_width("Open") + height / 2 + 8 * 2 + 4 + height)));

                Surface item(160, round_even(height));
                draw_menu(item, "Open<R>Ctrl+O", "B4");
                save("renderer_menu", item);
                const int mid = item.height / 2;
                CHECK(item.at(1, mid) == RGB(255, 160, 160));    // scheme 4's light colour fills the band
                CHECK(item.at(unit, mid) == RGB(255, 160, 160)); // the band's right edge is inclusive
                CHECK(item.at(unit + 1, mid) == sys(COLOR_MENU));
                const int word = item.first_ink(sys(COLOR_MENU), false, 0, item.height, unit + 1);
                const int shortcut_end = item.first_ink(sys(COLOR_MENU), true, 0, item.height);
                CHECK(word >= unit + 4); // after the band and the indent
                CHECK(word < unit + 10);
                CHECK(shortcut_end <= item.width - 1 - round_even(unit / 2.0));
                CHECK(shortcut_end > item.width - 1 - round_even(unit / 2.0) - 4);

                // No digit: the system's button colours.
                draw_menu(item, "Open", "B");
                CHECK(item.at(1, mid) == sys(COLOR_BTNFACE));
                // Selected: the highlight, and no band of its own with "B".
                draw_menu(item, "Open", "B4", ODS_SELECTED);
                CHECK(item.at(1, mid) == sys(COLOR_HIGHLIGHT));
                CHECK(item.at(item.width - 2, mid) == sys(COLOR_HIGHLIGHT));
                // A font preview is drawn in its face at the size that fills the item, and measured half as wide again.
                Surface tall(240, 40);
                draw_menu(tall, "Arial,0,", "F");
                save("renderer_font_preview", tall);
                int top = -1, bottom = -1;
                for (int y = 0; y < tall.height; ++y)
                    for (int x = 0; x < tall.width; ++x)
                        if (tall.at(x, y) != sys(COLOR_MENU)) {
                            top = top < 0 ? y : top;
                            bottom = y;
                        }
                CHECK(bottom - top > 1.5 * h); // the item font's own letters are far smaller
                CHECK(size_menu("Arial,0,", "F").itemWidth ==
                      UINT(round_even(1.5 * (height + text_width("Arial,0,") + height / 2 + 4))));
                // A separator along the bottom edge.
                draw_menu(item, "", "-");
                CHECK(item.at(20, item.height - 1) == sys(COLOR_BTNSHADOW));
                CHECK(item.at(20, item.height - 3) == sys(COLOR_MENU));
            });
}

TEST_CASE("gradient bands: two halves unselected; on a selected item only the inner type, white into the highlight")
{
    in_form([] {},
            [] {
                const int32_t unit = round_even(1.5 * text_height());
                Surface item(120, 20);
                draw_menu(item, "Gradient", "G1");
                // Type 5: the dark colour at both edges, the light one in the middle.
                CHECK(item.at(0, 10) == RGB(0, 0, 128));
                CHECK(item.at(round_even(unit / 2.0), 10) == RGB(128, 160, 255));

                draw_menu(item, "Gradient", "G1", ODS_SELECTED);
                save("renderer_gradient_selected", item);
                CHECK(item.at(round_even(unit / 2.0), 10) == RGB(255, 255, 255));
                CHECK(item.at(0, 10) == sys(COLOR_HIGHLIGHT));

                draw_menu(item, "Gradient", "G<1", ODS_SELECTED); // type 0 is drawn only when not selected
                CHECK(item.at(0, 10) == sys(COLOR_HIGHLIGHT));
                CHECK(item.at(round_even(unit / 2.0), 10) == sys(COLOR_HIGHLIGHT));

                draw_menu(item, "Gradient", "G<1"); // from the light colour at the left to the dark one
                CHECK(item.at(0, 10) == RGB(128, 160, 255));
                CHECK(item.at(unit, 10) == RGB(0, 0, 128));
                draw_menu(item, "Gradient", "G><1"); // "<" wins
                CHECK(item.at(0, 10) == RGB(128, 160, 255));
                draw_menu(item, "Gradient", "G>1");
                CHECK(item.at(0, 10) == RGB(0, 0, 128));
                draw_menu(item, "Gradient", "G7"); // the white scheme is white under a gradient
                CHECK(item.at(round_even(unit / 2.0), 10) == RGB(255, 255, 255));
            });
}

TEST_CASE("colour swatches from the colour macro")
{
    struct Case {
        const char *text;
        COLORREF swatch;
    };
    const Case cases[] = {
        {"<#12>Red", RGB(255, 0, 0)},     {"Green<65280>", RGB(0, 255, 0)},      {"<#200>Out of range", RGB(0, 0, 0)},
        {"<#40>Undefined", RGB(0, 0, 0)}, {"<R>right <#9>blue", RGB(0, 0, 255)}, {"No macro", RGB(0, 0, 0)},
    };
    in_form([] {},
            [&] {
                const float h = text_height();
                const int32_t unit = round_even(0.25 * h); // no band
                Surface item(200, 20);
                for (const Case &c : cases) {
                    CAPTURE(c.text);
                    draw_menu(item, c.text, "C");
                    const int x0 = unit + 4;
                    CHECK(item.at(x0 + 2, 10) == RGB(0, 0, 0)); // the frame
                    CHECK(item.at(x0 + 6, 10) == c.swatch);
                }
                // The swatch widens the measured item by four text heights.
                const double height = 1.25 * h;
                CHECK(size_menu("<#12>Red", "C").itemWidth ==
                      UINT(round_even(height + text_width("Red") + height / 2 + 4 + 4 * height)));
            });
}

TEST_CASE("check marks, check boxes and images in the band")
{
    in_form(
        [] {
            VN_DEFIMAGELIST(1, 16, 4);
            const HIMAGELIST list = VN_IMGLISTHANDLE(1);
            for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}) {
                HDC screen = GetDC(nullptr);
                HDC dc = CreateCompatibleDC(screen);
                HBITMAP image = CreateCompatibleBitmap(screen, 16, 16);
                HGDIOBJ old = SelectObject(dc, image);
                HBRUSH brush = CreateSolidBrush(colour);
                RECT all{0, 0, 16, 16};
                FillRect(dc, &all, brush);
                SelectObject(dc, old);
                ImageList_AddMasked(list, image, RGB(1, 2, 3));
                DeleteObject(brush);
                DeleteObject(image);
                DeleteDC(dc);
                ReleaseDC(nullptr, screen);
            }
        },
        [] {
            Surface item(120, 24);
            const int32_t unit = round_even(1.5 * text_height());
            const int centre_x = round_even((unit - 16) / 2.0), centre_y = round_even((24 - 16) / 2.0);
            draw_menu(item, "Image", "B", 0, 1, 1);
            CHECK(item.at(centre_x + 8, centre_y + 8) == RGB(0, 255, 0));
            draw_menu(item, "Image", "B", ODS_CHECKED, 1, 1); // checked: the next image
            CHECK(item.at(centre_x + 8, centre_y + 8) == RGB(0, 0, 255));
            draw_menu(item, "Image", "B", ODS_CHECKED, 1, 2); // stays at the last one
            CHECK(item.at(centre_x + 8, centre_y + 8) == RGB(0, 0, 255));
            draw_menu(item, "Image", "B", 0, 1, 9); // lowered to the last one
            CHECK(item.at(centre_x + 8, centre_y + 8) == RGB(0, 0, 255));

            // A check mark framed in the band's colours, or in the highlight when selected.
            draw_menu(item, "Checked", "B1", ODS_CHECKED);
            save("renderer_checked", item);
            CHECK(item.at(0, 0) == RGB(128, 160, 255));
            CHECK(item.at(1, 1) == RGB(0, 0, 128));
            draw_menu(item, "Checked", "B1", ODS_CHECKED | ODS_SELECTED);
            CHECK(item.at(0, 0) == sys(COLOR_HIGHLIGHT));
            // "X": a check box; unchecked it still shows its frame.
            draw_menu(item, "Box", "X");
            save("renderer_box", item);
            CHECK(item.first_ink(sys(COLOR_MENU), false, 0, item.height) < unit);
        });
}

TEST_CASE("list boxes, combo boxes and list views draw their own items")
{
    in_form(
        [] {
            VN_ODLISTBOX(1, 1, 1, 25, 8, T("First|Second|Third"), T("$"));
            VN_COMBOBOX(2, 1, 12, 25, 8, T("Alpha|Beta"), T("O$"));
            VN_LISTVIEW(3, 30, 1, 36, 10, T("Name{12}|State{12}"), T("O-"));
            VN_ADDLVITEM(T("main"), 3, T("{X}Done"), 0, 0, 0, T(""));
            VN_ADDLVITEM(T("main"), 3, T("{X}Also"), 0, 0, 1, T(""));
        },
        [] {
            g_draw = [](int32_t cid, int32_t value) {
                if (cid == 1)
                    VN_DRAWLISTBOX(T("main"), 1, draw_record(value), 0, 0, T("X"));
                else if (cid == 2)
                    VN_DRAWCOMBOBOX(T("main"), 2, draw_record(value), 0, 0, T("B2"));
                else if (cid == 3)
                    VN_DRAWLISTVIEW(T("main"), 3, draw_record(value), 0, 0, T("X|"), 2);
            };
            const float h = text_height();
            const int32_t unit = round_even(1.5 * h);

            // A list box with "X": the selected item shows a checked box, not the highlight.
            Surface row(160, 18);
            draw_by_hand(row, ODT_LISTBOX, 1, 1, ODS_SELECTED, control(1));
            save("renderer_list_checked", row);
            CHECK(row.at(row.width - 2, 9) == sys(COLOR_MENU));
            const int text_at = row.first_ink(sys(COLOR_MENU), false, 0, row.height);
            CHECK(text_at < unit); // the check box
            Surface unchecked(160, 18);
            draw_by_hand(unchecked, ODT_LISTBOX, 1, 1, 0, control(1));
            bool differs = false;
            for (int x = 0; x < unit; ++x)
                for (int y = 0; y < 18; ++y)
                    differs |= row.at(x, y) != unchecked.at(x, y);
            CHECK(differs); // checked and unchecked boxes differ

            // A combo box's item and its edit field (item -1: the control's own text).
            draw_by_hand(row, ODT_COMBOBOX, 2, 0, 0, control(2));
            CHECK(row.at(1, 9) == RGB(160, 255, 160));
            CHECK(row.first_ink(sys(COLOR_MENU), false, 0, 18) == 0);

            // A list-view row: column 0 with "X" a check box, column 1 without it a menu check mark.
            const int32_t first = VN_GETLVCOLWIDTH(T("main"), 3, 0);
            REQUIRE(first > unit);
            Surface lv(first + VN_GETLVCOLWIDTH(T("main"), 3, 1), 18);
            draw_by_hand(lv, ODT_LISTVIEW, 3, 0, 0, control(3));
            save("renderer_list_view", lv);
            auto band_ink = [&](int left) {
                int n = 0;
                for (int x = left; x < left + round_even(0.25 * h) + 1; ++x)
                    for (int y = 0; y < 18; ++y)
                        n += lv.at(x, y) != sys(COLOR_MENU);
                return n;
            };
            CHECK(band_ink(0) > 0);
            // The macro is not drawn: the text of column 0 starts after the band and indent.
            const int text0 = lv.first_ink(sys(COLOR_MENU), false, 0, 18);
            CHECK(text0 >= 0);
            CHECK(text0 < unit);
            g_draw = nullptr;

            // Cell texts read and written with their image kept.
            CHECK(S(VN_GETLVITEMTEXT(T("main"), 3, 0, 1)) == "{X}Also");
            VN_SETLVITEMTEXT(T("main"), 3, 0, 1, T("{_}Also"));
            CHECK(S(VN_GETLVITEMTEXT(T("main"), 3, 0, 1)) == "{_}Also");
            CHECK(S(VN_GETLVITEMTEXT(T("main"), 3, 7, 0)).empty());
            VN_SETLVITEMTEXT(T("main"), 3, 7, 0, T("nothing")); // no such row: left alone
            CHECK(SendMessageA(control(3), LVM_GETITEMCOUNT, 0, 0) == 1);
        });
}

TEST_CASE("tabs, labels and backgrounds")
{
    in_form(
        [] {
            VN_TABCONTROL(1, 1, 1, 40, 6, T("One|Two"), T("O"));
            VN_LABEL(2, 1, 10, 30, 3, T("[[9,14,0]]Hello|World"), T("O"));
        },
        [] {
            g_draw = [](int32_t cid, int32_t value) {
                if (cid == 1)
                    VN_DRAWTAB(draw_record(value), 12, 14, 0, 0, T("One|Two"), 0, T("G>"));
                else if (cid == 2)
                    VN_DRAWLABEL(draw_record(value), 0, 15, T("[[9,14,0]]Hello|World"));
            };
            Surface tab(80, 20);
            draw_by_hand(tab, ODT_TAB, 1, 1, 0, control(1));
            // Type 0 from the foreground (red) at the left to the background (yellow) at the right.
            CHECK(tab.at(0, 2) == RGB(255, 0, 0));
            CHECK(tab.at(79, 2) == RGB(255, 255, 0));
            CHECK(tab.first_ink(RGB(255, 0, 0), false, 8, 12) >= 0);

            Surface label(120, 40);
            draw_by_hand(label, ODT_STATIC, 2, 0, 0, control(2));
            save("renderer_label", label);
            CHECK(label.at(0, 1) == RGB(0, 0, 255)); // the macro's gradient, blue to yellow
            CHECK(label.at(119, 1) == RGB(255, 255, 0));
            g_draw = nullptr;

            // The erase-background drawer paints and reports the background as painted.
            Surface back(50, 30);
            VNERASEBG record{static_cast<int32_t>(reinterpret_cast<INT_PTR>(back.dc)), 50, 30};
            int32_t handled = 0;
            VN_DRAWBG(&record, &handled, 9, 12, T(""));
            CHECK(handled == 1);
            CHECK(back.at(25, 15) == RGB(255, 0, 0));
            VN_DRAWBG(&record, &handled, 9, 12, T("G"));
            CHECK(back.at(25, 0) == RGB(0, 0, 255)); // type 6: the foreground at top and bottom
            CHECK(back.at(25, 29) == RGB(0, 0, 255));
            handled = 0;
            VN_DRAWBG(nullptr, &handled, 9, 12, T(""));
            CHECK(handled == 0);
        });
}

TEST_CASE("macro togglers")
{
    struct Case {
        const char *text;
        int32_t minimum, maximum, step;
        const char *stepped;
    };
    const Case images[] = {
        {"{3}Item", 0, 3, 1, "{0}Item"},   {"{0}Item", 0, 3, -1, "{3}Item"}, {"a{ 1 }b{ 1 }", 0, 5, 2, "a{3}b{3}"},
        {"no macro", 0, 3, 1, "no macro"}, {"{2}", 0, 3, 0, "{2}"},          {"{x}", 0, 3, 1, "{1}"},
    };
    for (const Case &c : images) {
        CAPTURE(c.text);
        CHECK(S(VN_TOGGLEIMAGEMACRO(T(c.text), c.minimum, c.maximum, c.step)) == c.stepped);
    }
    CHECK(S(VN_TOGGLECHECKMACRO(T("{X}one{X}"))) == "{_}one{_}");
    CHECK(S(VN_TOGGLECHECKMACRO(T("{_}one{X}"))) == "{_}one{_}");
    CHECK(S(VN_TOGGLECHECKMACRO(T("{_}two"))) == "{X}two");
    CHECK(S(VN_TOGGLECHECKMACRO(T("{x}plain"))) == "{x}plain");
}

TEST_CASE("after a thousand drawings of each renderer: no GDI object, colour or font is left behind")
{
    in_form(
        [] {
            VN_ODLISTBOX(1, 1, 1, 25, 8, T("First|Second"), T("$"));
            VN_COMBOBOX(2, 1, 12, 25, 8, T("Alpha|Beta"), T("O$"));
            VN_LISTVIEW(3, 30, 1, 36, 10, T("Name{12}|State{12}"), T("O"));
            VN_ADDLVITEM(T("main"), 3, T("{X}Done"), 0, 0, 0, T(""));
            VN_TABCONTROL(4, 30, 14, 30, 5, T("One|Two"), T("O"));
            VN_LABEL(5, 1, 22, 30, 3, T("[[9,14,2]]Label"), T("O"));
        },
        [] {
            const int32_t colors = 800, fonts = 700; // the default limits
            g_draw = [](int32_t cid, int32_t value) {
                const VNOWNERDRAW *record = draw_record(value);
                switch (cid) {
                case kMenuId: VN_DRAWMENU(record, 0, T("Arial,0,B,<R>Ctrl+A"), 0, 0, T("FG3C+-")); break;
                case 1: VN_DRAWLISTBOX(T("main"), 1, record, 0, 0, T("XB2W")); break;
                case 2: VN_DRAWCOMBOBOX(T("main"), 2, record, 0, 0, T("G4")); break;
                case 3: VN_DRAWLISTVIEW(T("main"), 3, record, 0, 0, T("XG|B"), 2); break;
                case 4: VN_DRAWTAB(record, 12, 14, 0, 0, T("One|Two"), 0, T("G^")); break;
                case 5: VN_DRAWLABEL(record, 0, 15, T("[[9,14,2]]Label|two")); break;
                default: break;
                }
            };
            Surface surface(200, 24);
            VNERASEBG background{static_cast<int32_t>(reinterpret_cast<INT_PTR>(surface.dc)), 200, 24};
            struct Renderer {
                const char *name;
                std::function<void()> draw;
            };
            const Renderer renderers[] = {
                {"menu", [&] { draw_by_hand(surface, ODT_MENU, kMenuId, 0, ODS_SELECTED | ODS_CHECKED); }},
                {"list box", [&] { draw_by_hand(surface, ODT_LISTBOX, 1, 0, ODS_SELECTED, control(1)); }},
                {"combo box", [&] { draw_by_hand(surface, ODT_COMBOBOX, 2, 1, 0, control(2)); }},
                {"list view", [&] { draw_by_hand(surface, ODT_LISTVIEW, 3, 0, ODS_SELECTED, control(3)); }},
                {"tab", [&] { draw_by_hand(surface, ODT_TAB, 4, 1, 0, control(4)); }},
                {"label", [&] { draw_by_hand(surface, ODT_STATIC, 5, 0, 0, control(5)); }},
                {"background",
                 [&] {
                     int32_t handled = 0;
                     VN_DRAWBG(&background, &handled, 9, 12, T("G>"));
                 }},
            };
            VN_COLOR(3, 5);
            VN_USEFONT(2);
            for (const Renderer &renderer : renderers) {
                CAPTURE(renderer.name);
                renderer.draw(); // first drawings may make lasting things (palette brushes)
                const int before = vt::gdi_objects();
                for (int i = 0; i < 1000; ++i)
                    renderer.draw();
                CHECK(vt::gdi_objects() == before);
                CHECK(VN_FG() == 3);
                CHECK(VN_BG() == 5);
                CHECK(VN_FONT() == 2);
                for (int32_t n = 1; n <= 25; ++n)
                    CHECK(VN_BRUSHHANDLE(colors + n) == nullptr);
                CHECK(VN_FONTHANDLE(fonts + 101) == nullptr);
            }
            g_draw = nullptr;
            // The reserved numbers are locked again: the application cannot define them.
            VN_DEFCOLORL(colors + 1, RGB(1, 2, 3));
            CHECK(VN_BRUSHHANDLE(colors + 1) == nullptr);

            // Outside an event the renderers draw nothing.
            VNOWNERDRAW stale{};
            stale.dc = static_cast<int32_t>(reinterpret_cast<INT_PTR>(surface.dc));
            stale.width = 200;
            stale.height = 24;
            surface.clear();
            VN_DRAWMENU(&stale, 0, T("Stale"), 0, 0, T("B1"));
            CHECK(surface.at(1, 12) == RGB(0, 0, 0));
        });
}

TEST_CASE("a renderer entered again from a nested event leaves the outer one's colours in place")
{
    in_form(
        [] {
            VN_SUBCLASS(1); // the button forwards its messages, WM_GETTEXT among them
            VN_ODBUTTON(6, 1, 1, 16, 3, T("Nested"), T(""));
            VN_SUBCLASS(0);
        },
        [] {
            Surface inner(120, 20);
            bool nest = false;
            int nested = 0;
            g_draw = [&](int32_t cid, int32_t value) {
                if (cid == 6)
                    VN_DRAW3DBUTTON(T("main"), 6, draw_record(value), 12, 15, 0);
                else if (cid == kMenuId)
                    VN_DRAWMENU(draw_record(value), 0, T("<#9>Inner<R>F1"), 0, 0, T("G4C-X"));
            };
            // While the button reads its caption, inside its drawing, a menu item is drawn.
            g_other = [&](const vt::Event &event, int32_t value) {
                const auto *record = reinterpret_cast<const VNSUBCLASSRECORD *>(value);
                if (nest && event.code == VNE_FORWARDED && event.cid == 6 && record->message == WM_GETTEXT) {
                    nest = false;
                    ++nested;
                    draw_by_hand(inner, ODT_MENU, kMenuId, 0, ODS_SELECTED);
                }
            };
            // Disabled, the caption is embossed in two of the button's own reserved shades.
            Surface alone(120, 48), with_nesting(120, 48);
            draw_by_hand(alone, ODT_BUTTON, 6, 0, ODS_DISABLED, control(6));
            nest = true;
            draw_by_hand(with_nesting, ODT_BUTTON, 6, 0, ODS_DISABLED, control(6));
            g_draw = nullptr;
            g_other = nullptr;
            save("renderer_nested_button", with_nesting);
            CHECK(nested == 1);
            CHECK(inner.at(1, 10) != RGB(0, 0, 0)); // the inner item was drawn
            int differing = 0;
            for (int y = 0; y < alone.height; ++y)
                for (int x = 0; x < alone.width; ++x)
                    differing += alone.at(x, y) != with_nesting.at(x, y);
            CHECK(differing == 0);
            for (int32_t n = 1; n <= 25; ++n)
                CHECK(VN_BRUSHHANDLE(800 + n) == nullptr);
        });
}
