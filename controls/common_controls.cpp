// What the common-control modules share.
#include "controls/common_controls.h"

#include <utility>

#include "core/dispatch.h"
#include "core/form_table.h"
#include "core/lookup.h"

namespace vn {

HWND control_of_class(std::string_view form, int32_t id, std::string_view class_name)
{
    if (id == 0)
        return nullptr;
    const HWND window = FORMHANDLEBYNAME(form);
    const HWND control = window ? FINDCONTROL(window, id) : nullptr;
    return control && WINDOWCLASSNAME(control) == class_name ? control : nullptr;
}

void offer_loading_event(KindCall &call, Offered offered)
{
    if (loading_mode() == 0)
        return;
    LoadingValues values{call.x, call.y, call.width, call.height, {}, {}, call.letters};
    std::string &text = offered == Offered::kImage ? values.image : values.text;
    text = call.text;
    SENDLOADINGEVENT({}, call.id, values);
    call.x = values.column;
    call.y = values.row;
    call.width = values.width;
    call.height = values.height;
    call.text = std::move(text);
    call.letters = std::move(values.letters);
}

HWND make_kind(const KindCall &call, ControlKind kind, std::string_view letters)
{
    clear_last_created_window();
    MAKECONTROL(call.id, kind, call.x, call.y, call.width, call.height, {}, letters);
    const HWND window = LASTCREATEDWINDOW();
    return window && IsWindow(window) && GetDlgCtrlID(window) == call.id ? window : nullptr;
}

} // namespace vn
