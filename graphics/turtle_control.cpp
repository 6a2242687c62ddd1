// The turtle picture control "VORNA40_TURTLE_32": its window text is drawn as turtle commands into
// a bitmap of its client size, which paints it; clicks, focus changes and command errors go to the
// parent as WM_COMMAND notifications.
#include "graphics/turtle_picture.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/control_text.h"
#include "core/edge.h"
#include "core/form_window.h"
#include "core/gdi.h"
#include "core/geometry.h"
#include "core/runtime.h"
#include "graphics/turtle_renderer.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr const char *kTurtleClass = "VORNA40_TURTLE_32";
constexpr UINT kClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_PARENTDC;
constexpr int kWindowExtra = 32;

// The window's 32-bit slots. The buffer bitmap is kept out of its DC between uses, so that the
// picture can be handed out (VNM_TURTLE_BITMAP).
enum Slot : int32_t {
    kBufferDc = 1,
    kBufferBitmap,
    kBufferWidth,
    kBufferHeight,
    kPressX,
    kPressY,
    kCursorChoice,
    kClearing, // set while VNM_TURTLE_CLEAR puts in its blank text
};
enum CursorChoice : int32_t { kArrowCursor = 1, kCrossCursor = 2 };
constexpr LONG kCrossCursorStyle = 1; // the constructor's "+" letter

enum Notification : WORD {
    kClicked = 0,
    kDoubleClicked = 1,
    kFocusGained = 7,
    kFocusLost = 8,
    kCommandError = 9999,
};

enum BufferMode { kFreeBuffer = -1, kRemakeBuffer = 0, kMakeBuffer = 1 };

// Shared system cursors: never destroyed.
HCURSOR g_arrow = nullptr, g_cross = nullptr;

template <class Handle> Handle slot_handle(HWND window, Slot slot) noexcept
{
    return reinterpret_cast<Handle>(static_cast<INT_PTR>(GETWINDOWSLOT(window, slot)));
}
template <class Handle> void set_slot_handle(HWND window, Slot slot, Handle handle) noexcept
{
    SETWINDOWSLOT(window, slot, static_cast<int32_t>(reinterpret_cast<INT_PTR>(handle)));
}

// Only a child window has a parent to tell.
void notify_parent(HWND window, WORD code)
{
    if (!(GetWindowLongA(window, GWL_STYLE) & WS_CHILD))
        return;
    if (const HWND parent = GetParent(window))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetWindowLongA(window, GWL_ID)), code),
                     reinterpret_cast<LPARAM>(window));
}

// Mode 0 or below frees the buffer; mode 0 or above makes a new one of the client size, filled with
// the brush the parent gives static controls (else the window colour).
void TURTLEMAKEBUFFER(HWND window, BufferMode mode)
{
    if (mode <= kRemakeBuffer) {
        if (const HDC dc = slot_handle<HDC>(window, kBufferDc))
            DeleteDC(dc);
        if (const HBITMAP bitmap = slot_handle<HBITMAP>(window, kBufferBitmap))
            DeleteObject(bitmap);
        for (Slot slot : {kBufferDc, kBufferBitmap, kBufferWidth, kBufferHeight})
            SETWINDOWSLOT(window, slot, 0);
        if (mode < kRemakeBuffer)
            return;
    }
    RECT client{};
    GetClientRect(window, &client);
    const WindowDc screen(window);
    HDC dc = CreateCompatibleDC(screen.get());
    GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen.get(), client.right, client.bottom));
    if (!dc || !bitmap) {
        if (dc)
            DeleteDC(dc);
        return;
    }
    const HWND parent = (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageA(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                                reinterpret_cast<LPARAM>(window)))
                        : nullptr;
    if (!brush)
        brush = GetSysColorBrush(COLOR_WINDOW);
    {
        const Selection with_bitmap(dc, bitmap.get()), with_brush(dc, brush);
        PatBlt(dc, 0, 0, client.right, client.bottom, PATCOPY);
    }
    set_slot_handle(window, kBufferDc, dc);
    set_slot_handle(window, kBufferBitmap, bitmap.release());
    SETWINDOWSLOT(window, kBufferWidth, client.right);
    SETWINDOWSLOT(window, kBufferHeight, client.bottom);
}

// Draws the window text over the picture so far; true when the text has a bad command.
bool TURTLEREDRAW(HWND window)
{
    const HDC dc = slot_handle<HDC>(window, kBufferDc);
    const HBITMAP bitmap = slot_handle<HBITMAP>(window, kBufferBitmap);
    if (!IsWindow(window) || !dc || !bitmap)
        return false;
    const std::string text = WINDOWTEXT(window, kWholeText);
    const Selection with_bitmap(dc, bitmap);
    return render_turtle(text, dc, 0, 0, GETWINDOWSLOT(window, kBufferWidth) - 1,
                         GETWINDOWSLOT(window, kBufferHeight) - 1);
}

// Copies the area from the same place of the picture.
void TURTLEPAINT(HWND window, HDC target, const RECT &area)
{
    const HDC dc = slot_handle<HDC>(window, kBufferDc);
    const HBITMAP bitmap = slot_handle<HBITMAP>(window, kBufferBitmap);
    if (!dc || !bitmap)
        return;
    const Selection with_bitmap(dc, bitmap);
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc, area.left, area.top,
           SRCCOPY);
}

// The last press in pixels, or scaled to 0 .. range - 1 across the control. A control one pixel wide
// or high has no span to scale over and reports 0.
int32_t TURTLECLICKPOS(HWND window, WPARAM wparam, LPARAM lparam, bool vertical)
{
    const int32_t value = GETWINDOWSLOT(window, vertical ? kPressY : kPressX);
    const auto range = static_cast<int32_t>(wparam);
    if (lparam == 0 || range <= 0)
        return std::max(value, 0);
    const int32_t span = GETWINDOWSLOT(window, vertical ? kBufferHeight : kBufferWidth) - 1;
    if (span <= 0)
        return 0;
    const double scaled = std::floor(0.988 + static_cast<double>(range) / span * value);
    return static_cast<int32_t>(std::min(scaled, static_cast<double>(range - 1)));
}

// After the text changed or the buffer was made again: the new picture shown, an error told.
void redraw_and_show(HWND window, bool erase)
{
    const bool error = TURTLEREDRAW(window);
    InvalidateRect(window, nullptr, erase);
    // The parent's handler may destroy the control: nothing of it is used afterwards.
    if (error && !GETWINDOWSLOT(window, kClearing))
        notify_parent(window, kCommandError);
}

LRESULT turtle_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_CREATE:
        TURTLEMAKEBUFFER(window, kMakeBuffer);
        SETWINDOWSLOT(window, kPressX, 0);
        SETWINDOWSLOT(window, kPressY, 0);
        SETWINDOWSLOT(window, kCursorChoice,
                      (GetWindowLongA(window, GWL_STYLE) & kCrossCursorStyle) ? kCrossCursor : kArrowCursor);
        break;
    case WM_DESTROY: TURTLEMAKEBUFFER(window, kFreeBuffer); break;
    case WM_SIZE:
        TURTLEMAKEBUFFER(window, kRemakeBuffer);
        redraw_and_show(window, true);
        break;
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcA(window, message, wparam, lparam);
        redraw_and_show(window, false);
        return result;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        if (const HDC dc = BeginPaint(window, &paint)) {
            TURTLEPAINT(window, dc, paint.rcPaint);
            EndPaint(window, &paint);
        }
        return 0;
    }
    case WM_PRINTCLIENT:
        if (!(lparam & PRF_CLIENT))
            break;
        if (!(lparam & PRF_CHECKVISIBLE) || IsWindowVisible(window)) {
            RECT client{};
            GetClientRect(window, &client);
            TURTLEPAINT(window, reinterpret_cast<HDC>(wparam), client);
        }
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR:
        if (LOWORD(lparam) != HTCLIENT)
            break;
        SetCursor(GETWINDOWSLOT(window, kCursorChoice) == kArrowCursor ? g_arrow : g_cross);
        return 0;
    case WM_LBUTTONDOWN:
        SETWINDOWSLOT(window, kPressX, LOWORD(lparam));
        SETWINDOWSLOT(window, kPressY, HIWORD(lparam));
        notify_parent(window, kClicked);
        break;
    case WM_LBUTTONDBLCLK: notify_parent(window, kDoubleClicked); break;
    case WM_SETFOCUS: notify_parent(window, kFocusGained); break;
    case WM_KILLFOCUS: notify_parent(window, kFocusLost); break;
    case VNM_TURTLE_CLICKX: return TURTLECLICKPOS(window, wparam, lparam, false);
    case VNM_TURTLE_CLICKY: return TURTLECLICKPOS(window, wparam, lparam, true);
    case VNM_TURTLE_BITMAP: return GETWINDOWSLOT(window, kBufferBitmap);
    case VNM_TURTLE_CLEAR:
        TURTLEMAKEBUFFER(window, kRemakeBuffer);
        // The blank is no command: clearing draws nothing and reports no command error.
        SETWINDOWSLOT(window, kClearing, 1);
        SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(" "));
        SETWINDOWSLOT(window, kClearing, 0);
        return 1;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

} // namespace

bool REGISTERTURTLECLASS()
{
    g_arrow = LoadCursorA(nullptr, IDC_ARROW);
    g_cross = LoadCursorA(nullptr, IDC_CROSS);
    if (REGISTERWINDOWCLASS(kTurtleClass, kClassStyle, TURTLECLASSWNDPROC, 0, kWindowExtra, nullptr, nullptr))
        return true;
    // Still registered by an earlier run in this process, whose clean-up found windows of it left.
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    return GetClassInfoExA(app_instance(), kTurtleClass, &info) && info.lpfnWndProc == TURTLECLASSWNDPROC;
}

} // namespace vn

using namespace vn;

VN_EXPORT(LRESULT) TURTLECLASSWNDPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return guarded_message(turtle_proc, window, message, wparam, lparam);
}
