// Item drags of tree views and list views: event 106 registers the item, VN_STARTDRAG takes it, and
// the drag runs animated with the image-list drag functions while the source window is subclassed,
// inside the source, over the form's controls or over the screen, until the drop (event 109).
#include "controls/item_drag.h"

#include <windows.h>
#include <windowsx.h>

#include <commctrl.h>

#include <string>
#include <utility>

#include "controls/control_lists.h"
#include "controls/item_drag_images.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "core/view_notifications.h"
#include "resources/image_lists.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr UINT_PTR kAutoScrollTimer = 100;

enum class SourceKind : int32_t { kNone = 0, kTree = 1, kListView = 2 };
enum class DragMode : int32_t { kInside = 0, kForm = 1, kScreen = 2 };
enum class ScrollState { kNone, kUp, kDown };

// DRAGSOURCE: what event 106 of a tree or list view may start a drag of.
struct DragSource {
    HWND window = nullptr;
    std::string form;
    int32_t id = 0, item = 0, x = 0, y = 0;
    SourceKind kind = SourceKind::kNone;
};

// DRAGSTATE: one item drag at a time.
struct DragState {
    bool dragging = false;
    DragSource source;
    DragMode mode = DragMode::kInside;
    HWND drop_target = nullptr;
    int32_t target = 0;
    WNDPROC previous = nullptr;
    HIMAGELIST control_image = nullptr;
    HIMAGELIST drag_image = nullptr;
    int32_t shown = kPlainImage;
    int32_t arrow_color = 0;
    bool highlight = false, hide_cursor = false;
    bool auto_scroll = false, timer_running = false;
    bool dropping = false; // set from the release on, so the capture change it causes is no second drop
    int32_t zone = 8;
    UINT interval = 1000;
    ScrollState scroll = ScrollState::kNone;
    struct {
        bool valid = false;
        int32_t x = 0, y = 0, item = 0;
    } drop;
};

DragSource g_source;
DragState g_drag;

// The style letters: each found anywhere; the colours tested in order, the last found wins.
void apply_style(std::string_view letters)
{
    const std::string key = upper(letters);
    constexpr std::pair<std::string_view, int32_t> kColors[] = {
        {"[1]", 1}, {"[2]", 2}, {"[4]", 4}, {"[C]", kApplicationDrawn}};
    for (const auto &[macro, color] : kColors)
        if (key.find(macro) != std::string::npos)
            g_drag.arrow_color = color;
    g_drag.hide_cursor = has_letter(key, 'H');
    g_drag.auto_scroll = has_letter(key, 'A');
    g_drag.zone = key.find("^^") != std::string::npos ? 24 : has_letter(key, '^') ? 16 : 8;
    g_drag.interval = key.find("+++") != std::string::npos  ? 125
                      : key.find("++") != std::string::npos ? 250
                      : has_letter(key, '+')                ? 500
                                                            : 1000;
    g_drag.highlight = has_letter(key, 'T');
    // "S" is read after "F", so it wins when both are given.
    if (has_letter(key, 'F') || has_letter(key, 'S')) {
        g_drag.mode = has_letter(key, 'S') ? DragMode::kScreen : DragMode::kForm;
        g_drag.highlight = false;
    }
}

int32_t raise_source_event(int32_t code, int32_t value)
{
    int32_t cancel = 0;
    raise_event(g_drag.source.form, g_drag.source.id, code, value, cancel);
    return cancel;
}

void show_state(int32_t state)
{
    if (state == g_drag.shown || !g_drag.drag_image)
        return;
    if (ImageList_GetImageCount(g_drag.drag_image) > state)
        ImageList_Copy(g_drag.drag_image, 0, g_drag.drag_image, state, ILCF_MOVE);
    g_drag.shown = state;
}

// ---- Positions and targets ----

// The mouse position in the source's client area, as the image-list functions want it: in window
// coordinates of the drop-target window.
POINT drag_position(POINT client)
{
    const HWND target = g_drag.drop_target ? g_drag.drop_target : GetDesktopWindow();
    POINT at = client;
    MapWindowPoints(g_drag.source.window, target, &at, 1);
    RECT window{};
    GetWindowRect(target, &window);
    POINT origin{0, 0};
    ClientToScreen(target, &origin);
    at.x += origin.x - window.left;
    at.y += origin.y - window.top;
    return at;
}

int32_t hit_item(HWND control, SourceKind kind, POINT at)
{
    if (kind == SourceKind::kTree) {
        TVHITTESTINFO hit{};
        hit.pt = at;
        return static_cast<int32_t>(reinterpret_cast<INT_PTR>(
            reinterpret_cast<HTREEITEM>(SendMessageA(control, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)))));
    }
    LVHITTESTINFO hit{};
    hit.pt = at;
    return static_cast<int32_t>(SendMessageA(control, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

// FINDDROPTARGET: the control (mode 1) or window (mode 2) under the mouse, and the point and item
// in it.
int32_t FINDDROPTARGET()
{
    g_drag.drop = {true, 0, 0, 0};
    POINT screen{};
    GetCursorPos(&screen);
    HWND window = nullptr;
    int32_t target = 0;
    if (g_drag.mode == DragMode::kForm) {
        const HWND form = g_drag.drop_target;
        POINT in_form = screen;
        ScreenToClient(form, &in_form);
        window = ChildWindowFromPointEx(form, in_form, CWP_SKIPDISABLED | CWP_SKIPINVISIBLE);
        target = window ? GetDlgCtrlID(window) : 0;
    } else {
        window = WindowFromPoint(screen);
        target = static_cast<int32_t>(reinterpret_cast<INT_PTR>(window));
    }
    if (!window)
        return target;
    POINT at = screen;
    ScreenToClient(window, &at);
    g_drag.drop.x = at.x;
    g_drag.drop.y = at.y;
    if (g_drag.mode != DragMode::kForm)
        return target;
    const std::string kind = WINDOWCLASSNAME(window);
    if (kind == "SYSLISTVIEW32") {
        g_drag.drop.item = hit_item(window, SourceKind::kListView, at);
    } else if (kind == "SYSTREEVIEW32") {
        g_drag.drop.item = hit_item(window, SourceKind::kTree, at);
    } else if (kind == "LISTBOX") {
        RECT client{};
        GetClientRect(window, &client);
        g_drag.drop.item =
            PtInRect(&client, at)
                ? static_cast<int32_t>(LOWORD(SendMessageA(window, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y))))
                : -1;
    }
    return target;
}

void set_drop_highlight(int32_t item, bool on)
{
    const HWND source = g_drag.source.window;
    if (g_drag.source.kind == SourceKind::kTree) {
        if (!item)
            return;
        TVITEMA state{};
        state.mask = TVIF_STATE;
        state.hItem = reinterpret_cast<HTREEITEM>(static_cast<INT_PTR>(item));
        state.stateMask = TVIS_DROPHILITED;
        state.state = on ? TVIS_DROPHILITED : 0;
        SendMessageA(source, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&state));
    } else {
        if (item < 0)
            return;
        LVITEMA state{};
        state.stateMask = LVIS_DROPHILITED;
        state.state = on ? LVIS_DROPHILITED : 0;
        SendMessageA(source, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
    }
}

// The top of the area where a drag scrolls up: below a report view's header.
int32_t scroll_zone_top(HWND source)
{
    const LONG style = GetWindowLongA(source, GWL_STYLE);
    if (g_drag.source.kind != SourceKind::kListView || (style & LVS_TYPEMASK) != LVS_REPORT ||
        (style & LVS_NOCOLUMNHEADER))
        return 0;
    const auto header = reinterpret_cast<HWND>(SendMessageA(source, LVM_GETHEADER, 0, 0));
    RECT box{};
    return header && GetWindowRect(header, &box) ? box.bottom - box.top : 0;
}

void DRAGMOVE(POINT at)
{
    const HWND source = g_drag.source.window;
    bool entered_again = false;
    if (g_drag.mode != DragMode::kInside) {
        g_drag.target = FINDDROPTARGET();
        const int32_t cancel = raise_source_event(VNE_DRAG_OVER, g_drag.target);
        g_drag.drop.valid = false;
        if (!g_drag.dragging)
            return;
        show_state(cancel ? kNotAllowedImage : kPlainImage);
    } else {
        g_drag.scroll = ScrollState::kNone;
        RECT client{};
        GetClientRect(source, &client);
        if (at.x >= 0 && at.x < client.right) {
            const int32_t top = scroll_zone_top(source);
            if (at.y >= top && at.y <= top + g_drag.zone)
                g_drag.scroll = ScrollState::kUp;
            else if (at.y > client.bottom - g_drag.zone && at.y <= client.bottom)
                g_drag.scroll = ScrollState::kDown;
        }
        show_state(g_drag.scroll == ScrollState::kUp     ? kScrollUpImage
                   : g_drag.scroll == ScrollState::kDown ? kScrollDownImage
                                                         : kPlainImage);
        const int32_t item = hit_item(source, g_drag.source.kind, at);
        if (item != g_drag.target && g_drag.highlight) {
            ImageList_DragLeave(g_drag.drop_target);
            set_drop_highlight(g_drag.target, false);
            set_drop_highlight(item, true);
            UpdateWindow(source);
            entered_again = true;
        }
        g_drag.target = item;
    }
    const POINT position = drag_position(at);
    if (entered_again)
        ImageList_DragEnter(g_drag.drop_target, position.x, position.y);
    else
        ImageList_DragMove(position.x, position.y);
}

HTREEITEM tree_next(HWND tree, HTREEITEM item, UINT relation)
{
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

void AUTOSCROLLSTEP()
{
    if (g_drag.scroll == ScrollState::kNone)
        return;
    const HWND source = g_drag.source.window;
    const bool up = g_drag.scroll == ScrollState::kUp;
    ImageList_DragLeave(g_drag.drop_target);
    if (g_drag.source.kind == SourceKind::kTree) {
        HTREEITEM show = nullptr;
        if (up) {
            const HTREEITEM first = tree_next(source, nullptr, TVGN_FIRSTVISIBLE);
            show = tree_next(source, first, TVGN_PREVIOUS);
            if (!show)
                show = tree_next(source, first, TVGN_PARENT);
        } else {
            RECT client{};
            GetClientRect(source, &client);
            TVHITTESTINFO hit{};
            hit.pt = {24, client.bottom - 4};
            HTREEITEM at =
                reinterpret_cast<HTREEITEM>(SendMessageA(source, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
            if (!at)
                at = tree_next(source, nullptr, TVGN_LASTVISIBLE);
            show = at ? tree_next(source, at, TVGN_NEXT) : nullptr;
            if (at && !show)
                show = tree_next(source, at, TVGN_CHILD);
            for (HTREEITEM climb = at; at && !show && climb;) {
                const HTREEITEM parent = tree_next(source, climb, TVGN_PARENT);
                if (!parent) {
                    show = tree_next(source, climb, TVGN_NEXT);
                    break;
                }
                climb = parent;
            }
        }
        if (show)
            SendMessageA(source, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(show));
    } else {
        int step = 24;
        if (SendMessageA(source, LVM_GETITEMCOUNT, 0, 0) > 0) {
            RECT bounds{};
            bounds.left = LVIR_BOUNDS;
            if (SendMessageA(source, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&bounds)))
                step = bounds.bottom - bounds.top;
        }
        SendMessageA(source, LVM_SCROLL, 0, up ? -step : step);
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(source, &cursor);
    const POINT position = drag_position(cursor);
    ImageList_DragEnter(g_drag.drop_target, position.x, position.y);
}

// The end of the drag at a button release: everything given back, then event 109.
void drop(HWND source, POINT at)
{
    if (g_drag.dropping)
        return;
    g_drag.dropping = true;
    if (g_drag.timer_running) {
        KillTimer(source, kAutoScrollTimer);
        g_drag.timer_running = false;
    }
    DRAGMOVE(at);
    // The handler of event 611 may have ended the drag by destroying the source.
    if (!g_drag.dragging || g_drag.source.window != source)
        return;
    ReleaseCapture();
    SetWindowLongPtrA(source, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_drag.previous));
    // The image is taken off the window it was entered on before the drag list goes: once the drag
    // has ended there is no image left to hide, and a form or screen drag would leave it painted.
    ImageList_DragLeave(g_drag.drop_target);
    ImageList_EndDrag();
    if (g_drag.hide_cursor)
        ShowCursor(TRUE);
    if (g_drag.control_image)
        ImageList_Destroy(std::exchange(g_drag.control_image, nullptr));
    if (g_drag.mode != DragMode::kInside) {
        g_drag.target = FINDDROPTARGET();
    } else {
        set_drop_highlight(g_drag.target, false);
        UpdateWindow(source);
    }
    const DragSource ended = g_drag.source;
    int32_t cancel = 0, value = g_drag.target;
    raise_event(ended.form, ended.id, VNE_DROP, value, cancel);
    g_drag = {};
}

LRESULT drag_proc(HWND source, UINT message, WPARAM wparam, LPARAM lparam)
{
    const WNDPROC previous = g_drag.previous;
    if (!g_drag.dragging || g_drag.source.window != source || !previous)
        return previous ? CallWindowProcA(previous, source, message, wparam, lparam)
                        : DefWindowProcA(source, message, wparam, lparam);
    switch (message) {
    case WM_MOUSEMOVE:
        if (g_drag.mode == DragMode::kInside && g_drag.auto_scroll && !g_drag.timer_running)
            g_drag.timer_running = SetTimer(source, kAutoScrollTimer, g_drag.interval, nullptr) != 0;
        DRAGMOVE({GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        return CallWindowProcA(previous, source, message, wparam, lparam);
    case WM_TIMER:
        if (wparam == kAutoScrollTimer && g_drag.mode == DragMode::kInside && g_drag.auto_scroll) {
            AUTOSCROLLSTEP();
            return 0;
        }
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        drop(source, {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        return IsWindow(source) ? CallWindowProcA(previous, source, message, wparam, lparam) : 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lparam) != source && !g_drag.dropping) {
            SendMessageA(source, WM_LBUTTONUP, 0, 0);
            return 0;
        }
        break;
    case WM_DESTROY: {
        // The source dies during its drag: the drag ends without a drop.
        const WNDPROC restore = g_drag.previous;
        ImageList_DragLeave(g_drag.drop_target);
        ImageList_EndDrag();
        if (g_drag.hide_cursor)
            ShowCursor(TRUE);
        if (g_drag.control_image)
            ImageList_Destroy(g_drag.control_image);
        if (g_drag.timer_running)
            KillTimer(source, kAutoScrollTimer);
        g_drag = {};
        SetWindowLongPtrA(source, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(restore));
        return CallWindowProcA(restore, source, message, wparam, lparam);
    }
    default: break;
    }
    return CallWindowProcA(previous, source, message, wparam, lparam);
}

void STARTDRAG(int32_t list_number, int32_t index, int32_t hot_x, int32_t hot_y, std::string_view letters)
{
    if (!g_source.window || g_drag.dragging)
        return;
    const DragSource source = std::exchange(g_source, {});
    if (!IsWindow(source.window))
        return;
    g_drag = {};
    g_drag.source = source;
    apply_style(letters);
    HIMAGELIST images = nullptr;
    if (list_number == -1) {
        images = g_drag.control_image =
            control_drag_image(source.window, source.kind == SourceKind::kTree, source.item, source.x, hot_x);
        index = 0;
    } else if (list_number > 0) {
        images = image_list(list_number);
    }
    const bool begun = images && index >= 0 && index < ImageList_GetImageCount(images) &&
                       ImageList_BeginDrag(images, index, hot_x, hot_y);
    if (!begun) {
        if (g_drag.control_image)
            ImageList_Destroy(g_drag.control_image);
        g_drag = {};
        return;
    }
    g_drag.drag_image = ImageList_GetDragImage(nullptr, nullptr);
    if (add_state_images(g_drag.drag_image, g_drag.arrow_color, source.form, source.id))
        g_drag.shown = kPlainImage;
    // The handlers of event 612 may have destroyed the source.
    if (!IsWindow(source.window)) {
        ImageList_EndDrag();
        if (g_drag.control_image)
            ImageList_Destroy(g_drag.control_image);
        g_drag = {};
        return;
    }
    g_drag.drop_target = g_drag.mode == DragMode::kInside ? source.window
                         : g_drag.mode == DragMode::kForm ? OWNERFORMOF(source.window)
                                                          : nullptr;
    // Inside a tree the dragged item is the first target, so the highlight it may get now is taken
    // off it as soon as the mouse leaves it.
    if (g_drag.mode != DragMode::kInside)
        g_drag.target = 0;
    else
        g_drag.target = source.kind == SourceKind::kTree ? source.item : -1;
    g_drag.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(source.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ZSUBCLASSPROCDRAG)));
    SetCapture(source.window);
    if (source.kind == SourceKind::kTree) {
        set_drop_highlight(source.item, g_drag.highlight);
        UpdateWindow(source.window);
    }
    if (g_drag.hide_cursor)
        ShowCursor(FALSE);
    const POINT position = drag_position({source.x, source.y});
    ImageList_DragEnter(g_drag.drop_target, position.x, position.y);
    g_drag.dragging = true;
}

} // namespace

void item_drag_start() noexcept
{
    g_source = {};
    g_drag = {};
    drag_list_reset();
}

void item_drag_end() noexcept
{
    if (g_drag.dragging && IsWindow(g_drag.source.window)) {
        SetWindowLongPtrA(g_drag.source.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_drag.previous));
        ImageList_DragLeave(g_drag.drop_target);
        ImageList_EndDrag();
        if (g_drag.hide_cursor)
            ShowCursor(TRUE);
        if (GetCapture() == g_drag.source.window)
            ReleaseCapture();
    }
    if (g_drag.control_image)
        ImageList_Destroy(g_drag.control_image);
    g_source = {};
    g_drag = {};
    drag_list_reset();
}

void SETDRAGSOURCE(HWND form, int32_t id, HWND source, int32_t item, int32_t x, int32_t y, int32_t kind)
{
    g_source = {source, FORMNAMEBYHANDLE(form), id, item, x, y, static_cast<SourceKind>(kind)};
}

void clear_drag_source() noexcept { g_source = {}; }

} // namespace vn

using namespace vn;

VN_EXPORT(LRESULT) ZSUBCLASSPROCDRAG(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return guarded_message(drag_proc, window, message, wparam, lparam);
}

VN_EXPORT(void) VN_STARTDRAG(int32_t image_list, int32_t index, int32_t hot_x, int32_t hot_y, VNTEXT letters)
{
    TextArg style(letters);
    guarded([&] {
        if (on_gui_thread())
            STARTDRAG(image_list, index, hot_x, hot_y, style.view());
    });
}

VN_EXPORT(int32_t) VN_GETDRAGINFO(int32_t *x, int32_t *y, int32_t *item)
{
    return guarded(0, [&] {
        const bool valid = g_drag.drop.valid;
        put(x, valid ? g_drag.drop.x : 0);
        put(y, valid ? g_drag.drop.y : 0);
        put(item, valid ? g_drag.drop.item : 0);
        return valid ? 1 : 0;
    });
}

VN_EXPORT(VNTEXT) VN_ISDRAGOVER(void)
{
    return guarded<BSTR>(nullptr, [] {
        if (!g_drag.dragging)
            return make_text({});
        return make_text(g_drag.mode == DragMode::kForm ? "F" : g_drag.mode == DragMode::kScreen ? "S" : "");
    });
}

VN_EXPORT(int32_t) VN_ISRIGHTDRAG(void) { return right_drag_running() ? 1 : 0; }
