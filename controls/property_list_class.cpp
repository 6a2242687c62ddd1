// The class and the private block of the library's own list controls.
#include "controls/property_list_class.h"

#include <algorithm>
#include <string_view>

#include "core/gdi.h"
#include "core/runtime.h"
#include "resources/font_table.h"

namespace vn {
namespace {

constexpr const char *kPrivateBlock = "VORNACUSPRIDATA";

HGLOBAL private_block(HWND window) noexcept { return static_cast<HGLOBAL>(GetPropA(window, kPrivateBlock)); }

} // namespace

void register_own_list(OwnListClass &own)
{
    own.base = nullptr;
    own.registered = false;
    WNDCLASSEXA base{};
    base.cbSize = sizeof base;
    if (!GetClassInfoExA(nullptr, "LISTBOX", &base))
        return;
    own.base = base.lpfnWndProc;
    WNDCLASSEXA kind{};
    kind.cbSize = sizeof kind;
    kind.style = base.style & ~CS_GLOBALCLASS;
    kind.lpfnWndProc = own.procedure;
    kind.cbClsExtra = base.cbClsExtra;
    kind.cbWndExtra = base.cbWndExtra;
    kind.hInstance = app_instance();
    kind.hCursor = base.hCursor;
    kind.hbrBackground = base.hbrBackground;
    kind.lpszClassName = own.name;
    own.registered = RegisterClassExA(&kind) != 0;
}

void unregister_own_list(OwnListClass &own) noexcept
{
    if (own.registered)
        UnregisterClassA(own.name, app_instance());
    own.registered = false;
    own.base = nullptr;
}

LRESULT call_base(const OwnListClass &own, HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return own.base ? CallWindowProcA(own.base, window, message, wparam, lparam)
                    : DefWindowProcA(window, message, wparam, lparam);
}

void write_private_values(HWND window, const PrivateValues &values) noexcept
{
    if (!IsWindow(window))
        return;
    if (const HGLOBAL old = static_cast<HGLOBAL>(RemovePropA(window, kPrivateBlock)))
        GlobalFree(old);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof values);
    if (!block)
        return;
    if (auto *stored = static_cast<int32_t *>(GlobalLock(block))) {
        std::copy(values.begin(), values.end(), stored);
        GlobalUnlock(block);
    }
    if (!SetPropA(window, kPrivateBlock, block))
        GlobalFree(block);
}

bool read_private_values(HWND window, PrivateValues &values) noexcept
{
    const HGLOBAL block = IsWindow(window) ? private_block(window) : nullptr;
    if (!block)
        return false;
    const auto *stored = static_cast<const int32_t *>(GlobalLock(block));
    if (!stored)
        return false;
    std::copy(stored, stored + values.size(), values.begin());
    GlobalUnlock(block);
    return true;
}

void free_private_values(HWND window) noexcept
{
    if (const HGLOBAL block = static_cast<HGLOBAL>(RemovePropA(window, kPrivateBlock)))
        GlobalFree(block);
}

std::string list_item_text(HWND list, int32_t index)
{
    const auto length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (index < 0 || length <= 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const auto got = SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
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
