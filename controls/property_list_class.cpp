// The class and the private block of the library's own list controls.
#include "controls/property_list_class.h"

#include <algorithm>
#include <string_view>

#include "controls/custom_classes.h"
#include "core/gdi.h"
#include "core/runtime.h"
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
