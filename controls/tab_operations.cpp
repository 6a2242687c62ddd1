// The exports on the tabs of a tab control: a tab's image, the image list, selecting a tab (the
// parent is told as of a click), the selection and the number of rows. Tabs count from 1 here.
// Nothing in the library calls these; they are declared with the other exports.
#include <windows.h>

#include <commctrl.h>

#include <string_view>

#include "controls/list_operations.h"
#include "core/edge.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "resources/image_lists.h"
#include "vorna.h"

namespace vn {
namespace {

// The control of that form and ID when it is a tab control, else an empty one.
ListControl tab_control(std::string_view form, int32_t id)
{
    ListControl control = find_list_control(form, id);
    return control.class_name() == "SYSTABCONTROL32" ? control : ListControl{};
}

WPARAM tab_index(int32_t tab) noexcept { return static_cast<WPARAM>(saturate(static_cast<double>(tab) - 1)); }

void set_tab_image(std::string_view form, int32_t id, int32_t tab, int32_t image)
{
    if (const ListControl tabs = tab_control(form, id)) {
        TCITEMA item{};
        item.mask = TCIF_IMAGE;
        item.iImage = image;
        tabs.send_record(TCM_SETITEMA, tab_index(tab), item);
    }
}

void select_tab(std::string_view form, int32_t id, int32_t tab)
{
    const ListControl tabs = tab_control(form, id);
    if (!tabs)
        return;
    tabs.send(TCM_SETCURSEL, tab_index(tab));
    // The control tells its parent only of clicks; a selection by program is told here.
    const HWND window = tabs.window(), parent = GetParent(window);
    const auto tab_id = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    NMHDR header{window, tab_id, static_cast<UINT>(TCN_SELCHANGE)};
    if (parent)
        SendMessageA(parent, WM_NOTIFY, tab_id, reinterpret_cast<LPARAM>(&header));
}

} // namespace
} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_TABSETIMAGE(VNTEXT form, int32_t id, int32_t tab, int32_t image)
{
    TextArg name(form);
    guarded([&] { set_tab_image(name.view(), id, tab, image); });
}

VN_EXPORT(void) VN_TABUSEIMAGELIST(VNTEXT form, int32_t id, int32_t list)
{
    TextArg name(form);
    guarded([&] {
        if (list < 1 || list > kLastImageList)
            return;
        if (const HIMAGELIST images = image_list_handle(list))
            if (const ListControl tabs = tab_control(name.view(), id))
                tabs.send(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    });
}

VN_EXPORT(void) VN_SELTAB(VNTEXT form, int32_t id, int32_t tab)
{
    TextArg name(form);
    guarded([&] { select_tab(name.view(), id, tab); });
}

VN_EXPORT(int32_t) VN_GETTABSEL(VNTEXT form, int32_t id)
{
    TextArg name(form);
    return guarded(0, [&] {
        // No tab control selects nothing (not tab 1).
        const ListControl tabs = tab_control(name.view(), id);
        return tabs ? tabs.send_int(TCM_GETCURSEL) + 1 : 0;
    });
}

VN_EXPORT(int32_t) VN_GETTABROWS(VNTEXT form, int32_t id)
{
    TextArg name(form);
    return guarded(0, [&] {
        const ListControl tabs = tab_control(name.view(), id);
        return tabs ? tabs.send_int(TCM_GETROWCOUNT) : 0;
    });
}
