// Owner drawing: measure, draw and compare messages of owner-drawn controls and menu items become
// events, and the records they hand over are read and written through the accessors.
#include <doctest/doctest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "harness/harness.h"

using vt::T;

namespace {

HWND form_window(const std::string &name) { return VN_HANDLE(T(name), 0); }
HWND control(int32_t id) { return VN_HANDLE(T("main"), id); }

const VNOWNERDRAW *draw_record(int32_t value) { return reinterpret_cast<const VNOWNERDRAW *>(value); }
VNOWNERSIZE *size_record(int32_t value) { return reinterpret_cast<VNOWNERSIZE *>(value); }

struct Drawn {
    int32_t ok = 0, right = 0, bottom = 0, selected = 0, grayed = 0, disabled = 0, checked = 0, focus = 0;
    int32_t is_default = 0, left = -9, top = -9, item = -9, combo_edit = -9;
    HDC dc = nullptr;
    DWORD dc_type = 0; // while the event runs
};

Drawn read_draw(const VNOWNERDRAW *record)
{
    Drawn d;
    d.ok = VN_STARTOWNERDRAW(record, &d.dc, &d.right, &d.bottom, &d.selected, &d.grayed, &d.disabled, &d.checked,
                             &d.focus, &d.is_default);
    VN_GETODITEM(record, &d.left, &d.top, &d.item, &d.combo_edit);
    d.dc_type = d.dc ? GetObjectType(d.dc) : 0;
    return d;
}

void fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    RECT area{left, top, right, bottom};
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

using Handler = std::function<void(const vt::Event &, int32_t &, int32_t &)>;

void in_form(const std::function<void()> &make, const std::function<void()> &body, const Handler &on_event)
{
    vt::Run run;
    run.start = [&] {
        VN_FORM(T("main"), T(""), T("Owner drawing"), 2, 2, 60, 24, T(""));
        make();
    };
    run.on_event = on_event;
    CHECK(vt::in_ready_form(run, body) == 0);
}

LRESULT send(HWND window, UINT message, WPARAM wparam, const void *record)
{
    return SendMessageA(window, message, wparam, reinterpret_cast<LPARAM>(record));
}

LRESULT CALLBACK plain_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return DefWindowProcA(window, message, wparam, lparam);
}

} // namespace

TEST_CASE("list items: measured and drawn through the events into a memory DC copied to the screen")
{
    std::map<int32_t, Drawn> drawn; // by item, the last drawing
    std::vector<int32_t> measured;
    int32_t refused_inside = -1;
    Handler on_event = [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
        if (event.cid != 1)
            return;
        if (event.code == VNE_OWNERSIZE) {
            int32_t width = 0, height = 0, item = -1, data = 0;
            CHECK(VN_STARTOWNERSIZE(size_record(value), &width, &height, &item, &data) == 1);
            CHECK(size_record(value)->control_id == 1);
            measured.push_back(item);
            VN_ENDOWNERSIZE(size_record(value), width, 20 + 5 * item);
        } else if (event.code == VNE_OWNERDRAW) {
            const Drawn d = read_draw(draw_record(value));
            drawn[d.item] = d;
            // A null or unreadable record is refused even inside the event.
            HDC dc = nullptr;
            refused_inside = VN_STARTOWNERDRAW(nullptr, &dc, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr) +
                             VN_STARTOWNERDRAW(reinterpret_cast<const VNOWNERDRAW *>(16), &dc, nullptr, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            CHECK(dc == nullptr);
            fill(d.dc, d.left, d.top, d.right + 1, d.bottom + 1, d.selected ? RGB(0, 0, 255) : RGB(255, 0, 0));
            if (d.item == 2)
                cancel = 1; // left as it was on the screen
        }
    };
    in_form([] { VN_ODLISTBOX(1, 1, 1, 30, 12, T("a|b|c"), T("$?")); },
            [&] {
                const HWND list = control(1);
                CHECK(measured == std::vector<int32_t>{0, 1, 2});
                CHECK(SendMessageA(list, LB_GETITEMHEIGHT, 1, 0) == 25);
                vt::wait_until([&] { return drawn.count(2) > 0; });
                REQUIRE(drawn.count(0));
                const Drawn &first = drawn[0];
                RECT client{};
                GetClientRect(list, &client);
                CHECK(first.ok == 1);
                CHECK(first.dc_type == OBJ_MEMDC);
                CHECK(first.left == 0);
                CHECK(first.top == 0);
                CHECK(first.right == client.right - 1); // inclusive
                CHECK(first.bottom == 19);
                CHECK(first.combo_edit == 0);
                CHECK(refused_inside == 0);
                CHECK(vt::pixel(list, 5, 5) == RGB(255, 0, 0));
                CHECK(vt::pixel(list, 5, 20 + 25 + 5) != RGB(255, 0, 0)); // item 2 cancelled

                SendMessageA(list, LB_SETCURSEL, 1, 0);
                vt::wait_until([&] { return drawn[1].selected == 1; });
                CHECK(drawn[1].selected == 1);
                UpdateWindow(list);
                CHECK(vt::wait_until([&] { return vt::pixel(list, 5, 20 + 5) == RGB(0, 0, 255); }));

                // Outside the events every accessor refuses and leaves its outputs alone.
                VNOWNERDRAW copy{};
                copy.width = 10;
                const Drawn outside = read_draw(&copy);
                CHECK(outside.ok == 0);
                CHECK(outside.right == 0);
                CHECK(outside.left == -9);
                VNOWNERSIZE size{1, 2, 3, 4, 5};
                int32_t width = -1;
                CHECK(VN_STARTOWNERSIZE(&size, &width, nullptr, nullptr, nullptr) == 0);
                CHECK(width == -1);
                VN_ENDOWNERSIZE(&size, 70, 80);
                CHECK(size.width == 1);
            },
            on_event);
}

TEST_CASE("owner size on a read-only record: read, but not written")
{
    int32_t read = -1, written_width = -1;
    Handler on_event = [&](const vt::Event &event, int32_t &value, int32_t &) {
        if (event.cid != 1 || event.code != VNE_OWNERSIZE || read != -1)
            return;
        void *page = VirtualAlloc(nullptr, 4096, MEM_COMMIT, PAGE_READWRITE);
        auto *copy = static_cast<VNOWNERSIZE *>(page);
        *copy = *size_record(value);
        DWORD old = 0;
        VirtualProtect(page, 4096, PAGE_READONLY, &old);
        int32_t width = 0;
        read = VN_STARTOWNERSIZE(copy, &width, nullptr, nullptr, nullptr);
        VN_ENDOWNERSIZE(copy, 99, 99); // would fault if it wrote
        written_width = copy->width;
        VirtualFree(page, 0, MEM_RELEASE);
    };
    in_form([] { VN_ODLISTBOX(1, 1, 1, 20, 8, T("a"), T("$?")); }, [] {}, on_event);
    CHECK(read == 1);
    CHECK(written_width != 99);
}

TEST_CASE("a transparent control is drawn straight onto the screen DC at the item's place")
{
    std::map<int32_t, Drawn> drawn;
    Handler on_event = [&](const vt::Event &event, int32_t &value, int32_t &) {
        if (event.cid == 1 && event.code == VNE_OWNERDRAW) {
            const Drawn d = read_draw(draw_record(value));
            drawn[d.item] = d;
            fill(d.dc, d.left, d.top, d.right + 1, d.bottom + 1, RGB(0, 160, 0));
        }
    };
    in_form([] { VN_ODLISTBOX(1, 1, 1, 30, 12, T("a|b"), T("$")); },
            [&] {
                const HWND list = control(1);
                SetWindowLongA(list, GWL_EXSTYLE, GetWindowLongA(list, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
                drawn.clear();
                InvalidateRect(list, nullptr, TRUE);
                UpdateWindow(list);
                vt::wait_until([&] { return drawn.count(1) > 0; });
                REQUIRE(drawn.count(1));
                const int height = static_cast<int>(SendMessageA(control(1), LB_GETITEMHEIGHT, 0, 0));
                CHECK(drawn[1].dc_type == OBJ_DC);
                CHECK(drawn[1].left == 0);
                CHECK(drawn[1].top == height);
                CHECK(drawn[1].bottom == 2 * height - 1);
                CHECK(vt::wait_until([&] { return vt::pixel(list, 4, height + 2) == RGB(0, 160, 0); }));
            },
            on_event);
}

TEST_CASE("messages sent by hand: menu items, buttons, unknown types, and a menu ID shared with a property list")
{
    // A stand-in for the property list's class, so that a window of it exists with ID 7.
    WNDCLASSA kind{};
    kind.lpfnWndProc = plain_proc;
    kind.hInstance = GetModuleHandleA(nullptr);
    kind.lpszClassName = "VORNA_PLIST32";
    RegisterClassA(&kind);
    Handler on_event = [&](const vt::Event &event, int32_t &value, int32_t &) {
        if (event.code == VNE_OWNERSIZE && event.cid == 7) {
            CHECK(size_record(value)->item_id == 0);
            VN_ENDOWNERSIZE(size_record(value), 123, 17);
        }
    };
    in_form(
        [] { VN_PLISTBOX(7, 1, 1, 20, 8, T(""), T("")); },
        [&] {
            const HWND form = form_window("MAIN");
            REQUIRE(control(7));
            vt::clear_events();

            MEASUREITEMSTRUCT menu_zero{ODT_MENU, 0, 0, 10, 10, 0};
            CHECK(send(form, WM_MEASUREITEM, 0, &menu_zero) == 0);
            MEASUREITEMSTRUCT button{ODT_BUTTON, 5, 0, 10, 10, 0};
            CHECK(send(form, WM_MEASUREITEM, 0, &button) == 1);
            MEASUREITEMSTRUCT nameless_button{ODT_BUTTON, 0, 0, 10, 10, 0};
            CHECK(send(form, WM_MEASUREITEM, 0, &nameless_button) == 0);
            MEASUREITEMSTRUCT strange{77, 5, 0, 10, 10, 0};
            CHECK(send(form, WM_MEASUREITEM, 0, &strange) == 0);
            DRAWITEMSTRUCT draw_zero{};
            draw_zero.CtlType = ODT_MENU;
            CHECK(send(form, WM_DRAWITEM, 0, &draw_zero) == 0);
            CHECK(vt::count(VNE_OWNERSIZE) == 0);
            CHECK(vt::count(VNE_OWNERDRAW) == 0);

            // Menu item 7 is a menu item, though the property list has ID 7 too.
            MEASUREITEMSTRUCT menu_item{ODT_MENU, 0, 7, 10, 10, 42};
            CHECK(send(form, WM_MEASUREITEM, 0, &menu_item) == 1);
            CHECK(vt::count("MAIN", VNE_OWNERSIZE) == 1);
            CHECK(menu_item.itemWidth == 123);
            CHECK(menu_item.itemHeight == 17);

            HDC screen = GetDC(form);
            DRAWITEMSTRUCT menu_draw{ODT_MENU, 0, 7, ODA_DRAWENTIRE, ODS_SELECTED, nullptr, screen, {0, 0, 40, 12}, 0};
            CHECK(send(form, WM_DRAWITEM, 0, &menu_draw) == 1);
            CHECK(vt::count("MAIN", VNE_OWNERDRAW) == 1);
            // The list's own items are drawn by the list, not through the event.
            DRAWITEMSTRUCT list_draw{ODT_LISTBOX, 7, 0, ODA_DRAWENTIRE, 0, control(7), screen, {0, 0, 40, 12}, 0};
            send(form, WM_DRAWITEM, 7, &list_draw);
            CHECK(vt::count("MAIN", VNE_OWNERDRAW) == 1);
            ReleaseDC(form, screen);
        },
        on_event);
}

TEST_CASE("nested owner-draw events: both can read their records, and neither can afterwards")
{
    int32_t nested_ok = -1, outer_before = -1, outer_after = -1, font_before = -1, font_after = -1;
    int32_t nested_font = -1;
    const VNOWNERDRAW *outer = nullptr;
    bool nesting = false;
    Handler on_event = [&](const vt::Event &event, int32_t &value, int32_t &) {
        if (event.code != VNE_OWNERDRAW)
            return;
        if (event.cid == 2 && nesting) {
            nested_ok = read_draw(draw_record(value)).ok;
            nested_font = VN_ODIFONT();
            return;
        }
        if (event.cid != 1 || nesting || outer)
            return;
        outer = draw_record(value);
        outer_before = read_draw(outer).ok;
        font_before = VN_ODIFONT();
        nesting = true;
        InvalidateRect(control(2), nullptr, TRUE);
        UpdateWindow(control(2)); // its items are drawn now, inside this event
        nesting = false;
        outer_after = read_draw(outer).ok;
        font_after = VN_ODIFONT();
    };
    in_form(
        [] {
            VN_ODLISTBOX(1, 1, 1, 20, 8, T("a"), T("$"));
            VN_ODLISTBOX(2, 25, 1, 20, 8, T("b"), T("$"));
            VN_USEIFONT(T("Arial"), 14, T(""));
            VN_SETFONT(T("main"), 1, VN_IFONTNUM(T("Arial"), 14, T("")));
        },
        [&] {
            vt::wait_until([&] { return outer_after != -1; });
            CHECK(outer_before == 1);
            CHECK(nested_ok == 1);
            CHECK(outer_after == 1);
            CHECK(font_before > 0);
            CHECK(font_after == font_before); // the nested event gave the outer control back
            CHECK(nested_font != font_before);
            VNOWNERDRAW copy{};
            CHECK(read_draw(&copy).ok == 0);
        },
        on_event);
}

TEST_CASE("compare requests: unanswered ones order by item data, signed; answers are returned as given")
{
    int32_t raised_value = 0;
    Handler on_event = [&](const vt::Event &event, int32_t &value, int32_t &) {
        if (event.code != VNE_COMPARE)
            return;
        raised_value = value;
        if (event.cid == 2) {
            int32_t id1 = 0, id2 = 0, data1 = 0, data2 = 0;
            VN_GETCOMPAREVAL(&id1, &id2, &data1, &data2);
            value = data1 < data2 ? 1 : data1 > data2 ? -1 : 0;
        }
    };
    in_form(
        [] {
            VN_ODLISTBOX(1, 1, 1, 20, 8, T("5|-1|0|12"), T("#A"));
            VN_ODLISTBOX(2, 25, 1, 20, 8, T("5|-1|0|12"), T("#A"));
        },
        [&] {
            auto order = [](int32_t id) {
                std::vector<int32_t> data;
                const auto n = SendMessageA(control(id), LB_GETCOUNT, 0, 0);
                for (int i = 0; i < n; ++i)
                    data.push_back(static_cast<int32_t>(SendMessageA(control(id), LB_GETITEMDATA, i, 0)));
                return data;
            };
            CHECK(vt::count(VNE_COMPARE) > 0);
            CHECK(raised_value == -2);
            CHECK(order(1) == std::vector<int32_t>{-1, 0, 5, 12});
            CHECK(order(2) == std::vector<int32_t>{12, 5, 0, -1});
            // Outside the event the last compare's values stay readable.
            int32_t data1 = 99, data2 = 99;
            VN_GETCOMPAREVAL(nullptr, nullptr, &data1, &data2);
            CHECK(data1 != data2);
            CHECK(data1 != 99);
        },
        on_event);

    // The next run starts without them.
    vt::in_start([] {
        int32_t values[4] = {99, 99, 99, 99};
        VN_GETCOMPAREVAL(&values[0], &values[1], &values[2], &values[3]);
        CHECK((values[0] == 0 && values[1] == 0 && values[2] == 0 && values[3] == 0));
    });
}
