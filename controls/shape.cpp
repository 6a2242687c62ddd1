// The shape control "VORNA40_SHAPE_32": a line, rectangle, rounded rectangle or ellipse in the
// control's colours, with a pen style read from its text. The same control turns into a splitter bar
// between two sibling panes: dragging the bar moves it and resizes the panes.
#include "controls/shape.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <string>

#include "controls/control_text.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_window.h"
#include "core/gdi.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "resources/themes.h"
#include "vorna.h"

namespace vn {
namespace {

// Messages for a shape window arrive in shape_proc, which paints through SHAPEPAINT, reports
// clicks and focus changes to the parent as WM_COMMAND, and runs the splitter. VN_SETSPLITTERMODE
// turns letters and ids into a private message, on which set_splitter stores the mode and the two
// panes in the window's own slots. From then on a press leads to begin_drag, while moves, the
// release and a loss of capture go to follow_drag. The drag record and the splitter settings are
// globals shared by the shapes; shape_start clears both and registers the window class, which must
// exist before a shape can be created.
constexpr const char *kShapeClass = "VORNA40_SHAPE_32";
// The redraw bits repaint the whole figure on a size change, since it is scaled to the client
// area. Without CS_DBLCLKS no WM_LBUTTONDBLCLK would arrive.
constexpr UINT kClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
// Four slots of 32 bits each; a further slot needs a larger value here and in the clearing loop of
// WM_CREATE.
constexpr int kWindowExtra = 16;

// The low style byte, as the constructor's letters set it.
constexpr LONG kFigureMask = 7, kThicknessMask = 24, kThicknessShift = 3;
// kFilled paints the inside with the parent's brush; kActive lets the mouse reach the shape (see
// WM_NCHITTEST).
constexpr LONG kFilled = 0x40, kActive = 0x80;
constexpr LONG kOwnStyleBits = 0xDF;
constexpr LONG kKeptStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | kOwnStyleBits;

// The values are the low three style bits, and make_pen tests a range of them, so the order
// matters.
enum Figure : LONG {
    kTopLine,
    kLeftLine,
    kFallingDiagonal,
    kRisingDiagonal,
    kRectangle,
    kRoundedRectangle,
    kEllipse,
    kNothing,
};

// Window slots 1..4: slot 1 is not used.
enum Slot : int32_t { kSplitterModeSlot = 2, kFirstPaneSlot = 3, kSecondPaneSlot = 4 };

enum SplitterMode : int32_t {
    kNoSplitter = 0,
    kSideBySide = 1, // left and right panes: the bar moves horizontally
    kStacked = 2,    // upper and lower panes: the bar moves vertically
    kSideBySideLook = 3,
    kStackedLook = 4,
};

// The splitter requests, sent to the shape itself; the mode is the message less kSplitterBase.
enum ShapeMessage : UINT {
    // The modes 1 to 4 give the messages 1124 to 1127, above WM_USER (1024) and so private to the
    // window class.
    kSplitterBase = 1123,
    kSetSideBySide = kSplitterBase + kSideBySide,
    kSetStacked = kSplitterBase + kStacked,
    kSetSideBySideLook = kSplitterBase + kSideBySideLook,
    kSetStackedLook = kSplitterBase + kStackedLook,
};

// Sent in the high word of WM_COMMAND's wparam, with the control id in the low word.
enum Notification : WORD { kClicked = 0, kDoubleClicked = 1, kFocusGained = 7, kFocusLost = 8 };

enum class DragPhase { kStart, kMove, kCaptureLost, kEnd };

// Library-wide splitter settings: the reach kept before each pane, 0 (never set) counting as 16.
struct SplitterFormat {
    int32_t first_minimum = 0, second_minimum = 0;
    // On: the panes are resized during the drag; off: only the bar moves until the drag finishes.
    bool live = false;
};

// One splitter drag at a time. Rectangles are in the parent's client coordinates.
struct SplitterDrag {
    bool active = false;
    // begin_drag orders the panes by position: first is the left or upper one, whichever way they
    // were named.
    HWND shape = nullptr, first = nullptr, second = nullptr;
    SplitterMode mode = kNoSplitter;
    // Pointer positions along the drag axis, x or y: at the press, at the last accepted move, and
    // the two limits.
    int32_t start = 0, last = 0, lower = 0, upper = 0;
    // The places at the press. They stay unchanged during the drag, as each move is computed from
    // them afresh.
    RECT shape_rect{}, first_rect{}, second_rect{};
};

SplitterFormat g_format;
SplitterDrag g_drag;

// A text-selected pen: its style and whether the text named one.
struct PenText {
    std::string_view text;
    int style;
};
// These styles work only with a pen one pixel wide, which is why make_pen creates them with width
// 1.
constexpr PenText kPenTexts[] = {{"-", PS_DASH}, {".", PS_DOT}, {"-.", PS_DASHDOT}, {"-..", PS_DASHDOTDOT}};

int32_t minimum_reach(int32_t stored) noexcept { return stored ? stored : 16; }

SplitterMode splitter_mode(HWND shape) noexcept
{
    return static_cast<SplitterMode>(GETWINDOWSLOT(shape, kSplitterModeSlot));
}
// A window handle has 32 significant bits even in a 64-bit process, so it fits a slot; the cast
// through INT_PTR extends the sign again.
HWND slot_window(HWND shape, Slot slot) noexcept
{
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(GETWINDOWSLOT(shape, slot)));
}

// Only a child window has a parent to tell.
void notify_parent(HWND shape, WORD code)
{
    if (!(GetWindowLongA(shape, GWL_STYLE) & WS_CHILD))
        return;
    if (const HWND parent = GetParent(shape))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetWindowLongA(shape, GWL_ID)), code),
                     reinterpret_cast<LPARAM>(shape));
}

// The pen for the text and figure; a thick figure other than a plain line ignores the text.
HPEN make_pen(HWND shape, COLORREF color, bool grip)
{
    const LONG style = GetWindowLongA(shape, GWL_STYLE);
    const LONG figure = style & kFigureMask;
    // The two thickness bits hold 0 to 3 for 1 to 4 pixels: style 0x14 is figure 4, a rectangle,
    // with (0x10 >> 3) + 1 = 3 pixels.
    const int thickness = static_cast<int>((style & kThicknessMask) >> kThicknessShift) + 1;
    // PS_INSIDEFRAME keeps a wide outline within the figure's bounds, where half of it would
    // otherwise be clipped. Top and left lines are left out because draw_figure thickens them by
    // repeating the line.
    if (!grip && figure >= kFallingDiagonal && figure <= kEllipse && thickness > 1)
        return CreatePen(PS_INSIDEFRAME, thickness, color);
    const std::string text = WINDOWTEXT(shape, kWholeText);
    const std::string_view pen_text = trim(text);
    for (const PenText &entry : kPenTexts)
        if (pen_text == entry.text)
            return CreatePen(entry.style, 1, color);
    return CreatePen(PS_SOLID, 1, color);
}

void draw_figure(HDC dc, LONG style, int w, int h)
{
    // One less than the thickness: the loops below run from 0 to t, so 0 still draws one line.
    const int t = static_cast<int>((style & kThicknessMask) >> kThicknessShift);
    switch (static_cast<Figure>(style & kFigureMask)) {
    case kTopLine:
        for (int j = 0; j <= t; ++j) {
            MoveToEx(dc, 0, j, nullptr);
            LineTo(dc, w, j);
        }
        break;
    case kLeftLine:
        for (int i = 0; i <= t; ++i) {
            MoveToEx(dc, i, 0, nullptr);
            LineTo(dc, i, h);
        }
        break;
    case kFallingDiagonal:
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, w, h);
        break;
    case kRisingDiagonal:
        // LineTo leaves out its end point, so the line aims one pixel past the corner to include
        // (w - 1, 0).
        MoveToEx(dc, 0, h - 1, nullptr);
        LineTo(dc, w, -1);
        break;
    case kRectangle: Rectangle(dc, 0, 0, w, h); break;
    case kRoundedRectangle: RoundRect(dc, 0, 0, w, h, w / 8, h / 8); break;
    case kEllipse: Ellipse(dc, 0, 0, w, h); break;
    case kNothing: break;
    }
}

void draw_splitter_bar(HDC dc, SplitterMode mode, HBRUSH brush, RECT client)
{
    FillRect(dc, &client, brush);
    RECT edge = client;
    THEMEDDRAWEDGE(dc, edge, EDGE_RAISED, BF_RECT);
    const int w = client.right, h = client.bottom;
    if (mode == kSideBySide || mode == kSideBySideLook) {
        // Keeps the grip line clear of the raised edge at both ends: with an edge metric of 2 the
        // inset is 8, and in a bar 100 high the line covers 8 to 91.
        const int inset = 2 * GetSystemMetrics(SM_CYEDGE) + 4;
        MoveToEx(dc, w / 2 - 1, inset, nullptr);
        LineTo(dc, w / 2 - 1, h - inset);
    } else {
        const int inset = 2 * GetSystemMetrics(SM_CXEDGE) + 4;
        MoveToEx(dc, inset, h / 2 - 1, nullptr);
        LineTo(dc, w - inset, h / 2 - 1);
    }
}

// Serves both WM_PAINT and WM_PRINTCLIENT. The parent's answer to WM_CTLCOLORSTATIC supplies the
// brush, and the text colour it sets in dc becomes the pen colour. The brush is not deleted here.
void SHAPEPAINT(HWND shape, HDC dc)
{
    const int saved = SaveDC(dc);
    const HWND parent = GetParent(shape);
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageA(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                                reinterpret_cast<LPARAM>(shape)))
                        : nullptr;
    // Reached without a parent, or when the parent answers with no brush.
    if (!brush)
        brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // The parent may have destroyed the shape while it answered.
    if (!IsWindow(shape)) {
        RestoreDC(dc, saved);
        return;
    }
    const COLORREF color = GetTextColor(dc);
    RECT client{};
    GetClientRect(shape, &client);
    const SplitterMode mode = splitter_mode(shape);
    const LONG style = GetWindowLongA(shape, GWL_STYLE);
    {
        // The inner block ends these objects before RestoreDC. Locals go in reverse order, so the
        // selection ends before the pen it refers to.
        const GdiObject<HPEN> pen(make_pen(shape, color, mode != kNoSplitter));
        const Selection with_pen(dc, pen.get());
        if (mode != kNoSplitter) {
            draw_splitter_bar(dc, mode, brush, client);
        } else {
            const bool filled = style & kFilled;
            const Selection with_brush(dc, filled ? brush : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
            // The background mode decides whether the gaps of a dashed or dotted pen are filled
            // with the background colour or left open.
            SetBkMode(dc, filled ? OPAQUE : TRANSPARENT);
            draw_figure(dc, style, client.right, client.bottom);
        }
    }
    RestoreDC(dc, saved);
}

RECT rect_in_parent(HWND window, HWND parent) noexcept
{
    RECT rect{};
    GetWindowRect(window, &rect);
    // Both corners are converted in one call, which lets MapWindowPoints keep left and right in
    // order under a mirrored parent.
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

void move_to(HWND window, const RECT &rect) noexcept
{
    MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

// Rejects a null or destroyed pane and one that has moved to another parent, whose coordinates
// would not match the drag's.
bool pane_of(HWND pane, HWND parent) noexcept { return pane && IsWindow(pane) && GetParent(pane) == parent; }

// Ends the drag first, so that the capture change the release sends finds nothing to do.
void end_drag(bool release) noexcept
{
    // Copied because the next line clears the record.
    const HWND shape = g_drag.shape;
    g_drag = {};
    if (release && GetCapture() == shape)
        ReleaseCapture();
}

void begin_drag(HWND shape, SplitterMode mode, POINT at)
{
    const HWND parent = GetParent(shape);
    HWND first = slot_window(shape, kFirstPaneSlot), second = slot_window(shape, kSecondPaneSlot);
    // No drag starts and no capture is taken when either pane is unusable; later moves then find
    // no active drag.
    if (!pane_of(first, parent) || !pane_of(second, parent))
        return;
    const bool side = mode == kSideBySide;
    g_drag = {.active = true, .shape = shape, .first = first, .second = second, .mode = mode};
    g_drag.start = g_drag.last = side ? at.x : at.y;
    g_drag.shape_rect = rect_in_parent(shape, parent);
    g_drag.first_rect = rect_in_parent(first, parent);
    g_drag.second_rect = rect_in_parent(second, parent);
    const bool reversed =
        side ? g_drag.second_rect.left < g_drag.first_rect.left : g_drag.second_rect.top < g_drag.first_rect.top;
    if (reversed) {
        std::swap(g_drag.first, g_drag.second);
        std::swap(g_drag.first_rect, g_drag.second_rect);
    }
    // Used after the swap, so the first minimum belongs to the left or upper pane.
    const int32_t m1 = minimum_reach(g_format.first_minimum), m2 = minimum_reach(g_format.second_minimum);
    // The limits hold for the pointer, not the bar's edges. With panes spanning 0 to 400 and both
    // minimums at 16, it may run from 16 to 384.
    g_drag.lower = m1 + (side ? g_drag.first_rect.left : g_drag.first_rect.top);
    g_drag.upper = (side ? g_drag.second_rect.right : g_drag.second_rect.bottom) - m2;
    // The bar is narrow; with the capture its moves and the release still arrive when the pointer
    // has left it.
    SetCapture(shape);
}

// A move, the end or the loss of capture: the bar follows the clamped position, the panes on every
// move when live, else only at the end.
void follow_drag(HWND shape, DragPhase phase, POINT at)
{
    // Mouse moves come here without a button pressed too, so this is the usual way out.
    if (!g_drag.active || g_drag.shape != shape)
        return;
    const bool finishing = phase != DragPhase::kMove;
    const HWND parent = GetParent(shape);
    // A pane destroyed on the way ends the drag where it is.
    if (!pane_of(g_drag.first, parent) || !pane_of(g_drag.second, parent)) {
        end_drag(true);
        return;
    }
    const bool side = g_drag.mode == kSideBySide;
    // A capture change carries no pointer position, so the drag finishes at the last one accepted.
    int32_t position = phase == DragPhase::kCaptureLost ? g_drag.last : (side ? at.x : at.y);
    // std::clamp needs its lower limit first, but small panes can cross the limits: a span of 0 to
    // 20 with minimums of 16 gives lower 16 and upper 4.
    position = std::clamp(position, std::min(g_drag.lower, g_drag.upper), std::max(g_drag.lower, g_drag.upper));
    // The copy outlives end_drag. Clearing the record before windows are moved means that messages
    // sent by the moves find no drag in progress.
    const SplitterDrag drag = g_drag;
    if (finishing)
        end_drag(false);
    else
        g_drag.last = position;
    // An unchanged position is skipped during moves only; the finishing step must still resize the
    // panes when they were not live.
    if (!finishing && position == drag.last)
        return;
    // Measured from the press, so clamped moves add up no error. A press at 102 and a pointer at
    // 152 give d = 50: a bar from 100 to 106 goes to 150 to 156, and the facing pane edges shift
    // by 50.
    const int32_t d = position - drag.start;
    RECT bar = drag.shape_rect;
    (side ? bar.left : bar.top) += d;
    (side ? bar.right : bar.bottom) += d;
    move_to(shape, bar);
    if (g_format.live || finishing) {
        RECT first = drag.first_rect, second = drag.second_rect;
        (side ? first.right : first.bottom) += d;
        (side ? second.left : second.top) += d;
        // Moving a window sends messages whose handlers may destroy a pane, hence a test before
        // each move.
        if (IsWindow(drag.first))
            move_to(drag.first, first);
        if (IsWindow(drag.second))
            move_to(drag.second, second);
    }
    // The record is already cleared, so the WM_CAPTURECHANGED this causes does nothing.
    if (phase == DragPhase::kEnd && GetCapture() == shape)
        ReleaseCapture();
}

POINT in_parent(HWND shape, LPARAM lparam) noexcept
{
    // The signed macros matter: under capture the pointer can be left of or above the bar, giving
    // negative coordinates. The parent's coordinates are used because the bar's own shift as it
    // moves.
    POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    MapWindowPoints(shape, GetParent(shape), &at, 1);
    return at;
}

bool dragging_mode(SplitterMode mode) noexcept { return mode == kSideBySide || mode == kStacked; }

LRESULT set_splitter(HWND shape, SplitterMode mode, HWND first, HWND second)
{
    const HWND parent = GetParent(shape);
    if (dragging_mode(mode)) {
        // Tested before any slot is written, so a refused request leaves the earlier mode and
        // panes in place. The answer is 1 in either case.
        if (!pane_of(first, parent) || !pane_of(second, parent))
            return 1;
        SETWINDOWSLOT(shape, kFirstPaneSlot, static_cast<int32_t>(reinterpret_cast<INT_PTR>(first)));
        SETWINDOWSLOT(shape, kSecondPaneSlot, static_cast<int32_t>(reinterpret_cast<INT_PTR>(second)));
    } else {
        SETWINDOWSLOT(shape, kFirstPaneSlot, 0);
        SETWINDOWSLOT(shape, kSecondPaneSlot, 0);
    }
    SETWINDOWSLOT(shape, kSplitterModeSlot, mode);
    // WM_CREATE sets this style so that siblings beneath are painted first; a bar fills its whole
    // client area and does without it.
    SetWindowLongA(shape, GWL_EXSTYLE, GetWindowLongA(shape, GWL_EXSTYLE) & ~WS_EX_TRANSPARENT);
    if (dragging_mode(mode)) {
        constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        // Z-order becomes bar, first pane, second pane, which keeps the bar above the panes where
        // they overlap.
        SetWindowPos(first, shape, 0, 0, 0, 0, kKeep);
        SetWindowPos(second, first, 0, 0, 0, 0, kKeep);
    }
    if (IsWindowVisible(shape))
        RedrawWindow(shape, nullptr, nullptr,
                     RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INTERNALPAINT | RDW_INVALIDATE);
    return 1;
}

LRESULT shape_proc(HWND shape, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Read before the message is handled; WM_LBUTTONDOWN compares it with a fresh reading after
    // its event.
    const SplitterMode mode = splitter_mode(shape);
    switch (message) {
    case WM_CREATE:
        // Drops styles outside the kept set, such as a border or scroll bars.
        SetWindowLongA(shape, GWL_STYLE, GetWindowLongA(shape, GWL_STYLE) & kKeptStyle);
        SetWindowLongA(shape, GWL_EXSTYLE, GetWindowLongA(shape, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
        for (int32_t slot = 1; slot <= 4; ++slot)
            SETWINDOWSLOT(shape, slot, 0);
        return 0;
    case WM_DESTROY:
        // Without this the record would keep a dead window and the capture would stay on.
        if (g_drag.shape == shape)
            end_drag(true);
        break;
    case WM_SIZE: InvalidateRect(shape, nullptr, TRUE); return 0;
    case WM_SETFOCUS: notify_parent(shape, kFocusGained); break;
    case WM_KILLFOCUS: notify_parent(shape, kFocusLost); break;
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcA(shape, message, wparam, lparam);
        // The text selects the pen style, so a new text changes the picture.
        InvalidateRect(shape, nullptr, TRUE);
        return result;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        if (const HDC dc = BeginPaint(shape, &paint)) {
            SHAPEPAINT(shape, dc);
            EndPaint(shape, &paint);
        }
        return 0;
    }
    case WM_PRINTCLIENT:
        if (!(lparam & PRF_CLIENT))
            break;
        if (!(lparam & PRF_CHECKVISIBLE) || IsWindowVisible(shape))
            SHAPEPAINT(shape, reinterpret_cast<HDC>(wparam));
        return 0;
    case WM_SETCURSOR:
        if (mode == kSideBySide || mode == kStacked) {
            SetCursor(LoadCursorA(nullptr, mode == kSideBySide ? IDC_SIZEWE : IDC_SIZENS));
            return 1;
        }
        break;
    case WM_SIZING:
    case WM_MOVING: return 1;
    // A shape without kActive passes the mouse to the window beneath, so clicks, the sizing cursor
    // and bar dragging all need that bit.
    case WM_NCHITTEST: return (GetWindowLongA(shape, GWL_STYLE) & kActive) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
        if (dragging_mode(mode)) {
            // Converted before the event is sent, as its handler may move the bar and the
            // message's coordinates are relative to it.
            const POINT at = in_parent(shape, lparam);
            SENDWINDOWEVENT(GetParent(shape), VNE_DRAG_START, shape, 0);
            // The handler may have destroyed the bar or a pane, or remade the shape.
            if (IsWindow(shape) && splitter_mode(shape) == mode)
                begin_drag(shape, mode, at);
        } else if (mode == kNoSplitter) {
            // A bar, draggable or look-only, sends no click to the parent; double clicks are
            // reported in every mode.
            notify_parent(shape, kClicked);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (dragging_mode(mode))
            follow_drag(shape, DragPhase::kMove, in_parent(shape, lparam));
        return 0;
    case WM_LBUTTONUP:
        if (dragging_mode(mode))
            follow_drag(shape, DragPhase::kEnd, in_parent(shape, lparam));
        return 0;
    case WM_CAPTURECHANGED:
        if (dragging_mode(mode))
            follow_drag(shape, DragPhase::kCaptureLost, {});
        return 0;
    case WM_LBUTTONDBLCLK: notify_parent(shape, kDoubleClicked); return 0;
    case kSetSideBySide:
    case kSetStacked:
    case kSetSideBySideLook:
    case kSetStackedLook:
        return set_splitter(shape, static_cast<SplitterMode>(message - kSplitterBase), reinterpret_cast<HWND>(wparam),
                            reinterpret_cast<HWND>(lparam));
    default: break;
    }
    return DefWindowProcA(shape, message, wparam, lparam);
}

LRESULT CALLBACK SHAPECLASSWNDPROC(HWND shape, UINT message, WPARAM wparam, LPARAM lparam)
{
    return guarded_message(shape_proc, shape, message, wparam, lparam);
}

// The splitter letters: "V" wins over "H"; "D" gives the look without panes.
struct SplitterRequest {
    // 0 means that the letters named no direction, and SETSPLITTERMODE then does nothing.
    UINT message = 0;
    bool panes = false;
};
// Case does not matter: "h" gives kSetSideBySide with panes, "VD" gives kSetStackedLook without,
// and "D" alone gives no request.
SplitterRequest splitter_request(std::string_view letters)
{
    const std::string key = upper(letters);
    const bool stacked = has_letter(key, 'V'), side = has_letter(key, 'H');
    if (!stacked && !side)
        return {};
    if (has_letter(key, 'D'))
        return {stacked ? kSetStackedLook : kSetSideBySideLook, false};
    return {stacked ? kSetStacked : kSetSideBySide, true};
}

void SETSPLITTERMODE(std::string_view form, int32_t shape_id, int32_t first_id, int32_t second_id,
                     std::string_view letters)
{
    const SplitterRequest request = splitter_request(letters);
    if (!request.message || shape_id == 0)
        return;
    const HWND shape = CONTROLHANDLE(form, shape_id, true);
    // The message numbers have this meaning for the shape class only; another class may use them
    // for something else.
    if (!shape || WINDOWCLASSNAME(shape) != kShapeClass)
        return;
    HWND first = nullptr, second = nullptr;
    if (request.panes) {
        // An id of 0 gives a null pane, which set_splitter refuses in the dragging modes.
        first = first_id ? CONTROLHANDLE(form, first_id, true) : nullptr;
        second = second_id ? CONTROLHANDLE(form, second_id, true) : nullptr;
    }
    SendMessageA(shape, request.message, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(second));
}

// Never gives 0, which minimum_reach takes as never set: 0 and 16 both give 15, 17 gives 16 and 40
// gives 39.
int32_t stored_minimum(int32_t value) noexcept { return value <= 16 ? 15 : value - 1; }

} // namespace

void shape_start()
{
    g_format = {};
    g_drag = {};
    REGISTERSHAPECLASS();
}

void shape_end() noexcept
{
    g_drag = {};
    g_format = {};
}

void REGISTERSHAPECLASS()
{
    REGISTERWINDOWCLASS(kShapeClass, kClassStyle, SHAPECLASSWNDPROC, 0, kWindowExtra, LoadCursorA(nullptr, IDC_ARROW),
                        nullptr);
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SETSPLITTERMODE(VNTEXT form, int32_t shape_id, int32_t first_id, int32_t second_id, VNTEXT letters)
{
    TextArg name(form), keys(letters);
    guarded([&] { SETSPLITTERMODE(name.view(), shape_id, first_id, second_id, keys.view()); });
}

// The minimums are read when a drag begins, so new ones apply from the next drag; the live setting
// is read at each step and also affects a drag in progress.
VN_EXPORT(void) VN_SETSPLITTERFORMAT(int32_t first_minimum, int32_t second_minimum, int32_t live)
{
    guarded([&] {
        g_format.first_minimum = stored_minimum(first_minimum);
        g_format.second_minimum = stored_minimum(second_minimum);
        g_format.live = live != 0;
    });
}
