// The class, the procedure's frame and the item measuring and drawing of the library's own list
// controls.
#include "controls/own_list_class.h"

#include <algorithm>
#include <string_view>

#include "controls/custom_classes.h"
#include "controls/own_lists.h"
#include "core/edge.h"
#include "core/gdi.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/font_table.h"

namespace vn {

void register_own_list(OwnListClass &own)
{
    REGISTERCUSTOMCLASS(own.slot, "LISTBOX", own.name, "", own.procedure, nullptr);
    own.base = custom_base_procedure(own.slot);
}

void release_own_list(OwnListClass &own) noexcept { own.base = nullptr; }

LRESULT call_base(const OwnListClass &own, HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return own.base ? CallWindowProcA(own.base, window, message, wparam, lparam)
                    : DefWindowProcA(window, message, wparam, lparam);
}

LRESULT own_list_message(const OwnListClass &own, OwnListHandler handle, HWND list, UINT message, WPARAM wparam,
                         LPARAM lparam)
{
    LRESULT result = 0;
    bool handled = false;
    guarded([&] {
        result = handle(list, message, wparam, lparam);
        handled = true;
    });
    return handled ? result : call_base(own, list, message, wparam, lparam);
}

int32_t own_item_height(HWND list, int32_t mode) noexcept
{
    const int32_t h = list_font_height(list);
    return round_even(mode == 4 ? h / 4.0 + h : h / 2.0 + h);
}

void MEASURELISTITEM(std::string_view, int32_t, int32_t, int32_t value, int32_t &, int32_t mode)
{
    auto *record = reinterpret_cast<VNOWNERSIZE *>(static_cast<INT_PTR>(value));
    OwnerSize size;
    const HWND list = owner_draw_control();
    if (!list || !start_owner_size(record, size))
        return;
    end_owner_size(record, size.width, own_item_height(list, mode));
}

void draw_own_item(int32_t value, OwnItemDrawer draw)
{
    const auto *record = reinterpret_cast<const VNOWNERDRAW *>(static_cast<INT_PTR>(value));
    OwnerDrawTarget target;
    OwnerDrawItem where;
    const HWND list = owner_draw_control();
    if (!list || !start_owner_draw(record, target) || !owner_draw_item(record, where) || where.item_id < 0)
        return;
    draw(list, target, where);
    end_owner_draw();
}

bool items_fill_client(HWND list) noexcept
{
    const auto count = static_cast<int32_t>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    const auto top = static_cast<int32_t>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    if (count <= 0 || top < 0 || top >= count)
        return false;
    RECT client{};
    GetClientRect(list, &client);
    const auto height = static_cast<int32_t>(SendMessageA(list, LB_GETITEMHEIGHT, static_cast<WPARAM>(top), 0));
    return height > 0 && static_cast<long long>(height) * (count - top) >= client.bottom;
}

HFONT list_font(HWND list) noexcept
{
    if (const auto own = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)))
        return own;
    return font_handle(0);
}

int32_t list_font_height(HWND list) noexcept
{
    const WindowDc screen;
    const Selection font(screen.get(), list_font(list));
    TEXTMETRICA metrics{};
    return GetTextMetricsA(screen.get(), &metrics) ? metrics.tmHeight : 0;
}

std::string folder_of(std::string_view path)
{
    const size_t slash = path.rfind('\\');
    return slash == std::string_view::npos ? std::string{} : std::string(path.substr(0, slash + 1));
}

std::string file_part_of(std::string_view path)
{
    const size_t slash = path.rfind('\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace vn
