// The run-time designer: design mode, the snap grid, the rubber band and the rectangle that follows
// a moved or sized control, the form-size grid, the dirty rectangle and the designer cursors.
//
// A band is drawn into an off-screen copy of the form's client area taken when it is first drawn,
// and only the area that changed is copied to the screen, so it never leaves traces and never
// makes the controls repaint.
#include "controls/designer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include <commctrl.h>

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_proc.h"
#include "core/form_table.h"
#include "core/gdi.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/redraw.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/color_table.h"
#include "resources/cursor_table.h"
#include "resources/image_lists.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kLargestGridStep = 64;
constexpr int32_t kSmallestDragSide = 8; // a sized control keeps at least this from its fixed edge
constexpr int32_t kLargestFormGridStep = 128;
constexpr int32_t kFontGridStep = -2; // the form-size grid by the measured character size of font 4
constexpr int32_t kFontGridSlot = 4;
constexpr int32_t kLargestFormGridOffset = 320;
constexpr int32_t kLargestPenWidth = 10;
constexpr COLORREF kBandColor = RGB(32, 32, 32);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int32_t kCaptureSubMode = 5; // design-mode controls let the mouse through to the form
constexpr int32_t kLargestSubMode = 5;

enum BandShape : int32_t {
    kRectangle = 0,
    kEllipse = 1,
    kEllipseAndRectangle = 2,
    kCircle = 3,
    kCircleAndSquare = 4,
    kLine = 5,
    kPlainRectangle = 6,
    kImage = 7,
};

enum BandPhase { kFirstDraw = 1, kMove = 2, kEnd = 4 };

// CURSORTABLE slots of the designer's cursors (0 = none).
struct Cursors {
    int32_t over = 0;   // "C_OVER": a design-mode control's client area while design mode is off
    int32_t move = 1;   // "C_MOVE": a design-mode control's move zone while design mode is on
    int32_t normal = 0; // "F_NORMAL": a form's client area
    int32_t ready = 0;  // "F_READY": the capture form's client area while the capture is on
    int32_t drag = 6;   // "F_DRAG": set when a rubber band starts
};

struct CursorName {
    std::string_view name;
    int32_t Cursors::*number;
};
constexpr CursorName kCursorNames[] = {
    {"C_OVER", &Cursors::over},   {"C_MOVE", &Cursors::move}, {"F_NORMAL", &Cursors::normal},
    {"F_READY", &Cursors::ready}, {"F_DRAG", &Cursors::drag},
};

struct BandLook {
    int32_t pen_width = 1;
    COLORREF color = kBandColor;
    int32_t shape = kRectangle;
    int32_t image_list = 0, image_index = 0; // shape 7
};

// The grid that forms with the size-snapping flag snap their size to.
struct FormGrid {
    int32_t step = 0; // 0 the character cell, 1..128 pixels, -2 the measured size of font 4
    int32_t offset = 0;
    int32_t char_width = 6, char_height = 13; // what step -2 uses
};

// One rectangle of the drag-rectangle list, in the capture form's client coordinates.
struct DragRect {
    int32_t left, top, width, height;
};

// The two off-screen pictures of a band: the form as it was, and the picture being composed.
class BandPictures {
public:
    BandPictures(HDC like, SIZE size)
        : work_(like), saved_(like), work_bitmap_(CreateCompatibleBitmap(like, size.cx, size.cy)),
          saved_bitmap_(CreateCompatibleBitmap(like, size.cx, size.cy)),
          work_selection_(work_.get(), work_bitmap_.get()), saved_selection_(saved_.get(), saved_bitmap_.get())
    {
    }
    BandPictures(const BandPictures &) = delete;
    BandPictures &operator=(const BandPictures &) = delete;

    bool usable() const noexcept { return work_.get() && saved_.get() && work_bitmap_ && saved_bitmap_; }
    HDC work() const noexcept { return work_.get(); }
    HDC saved() const noexcept { return saved_.get(); }

private:
    MemoryDc work_, saved_;
    GdiObject<HBITMAP> work_bitmap_, saved_bitmap_;
    Selection work_selection_, saved_selection_;
};

// The capture and the band (or control drag) it serves. For a plain band, start and corner are the
// press point and the current corner; for a control drag they are the tracked rectangle's top-left
// and bottom-right (inclusive).
struct Capture {
    bool on = false;
    HWND form = nullptr;
    bool active = false; // from the press on the capture form to its release
    POINT start{}, corner{};
    // A control drag: the dragged control, its hit code, the tracked rectangle at the press and the
    // mouse position at the press.
    HWND dragged = nullptr;
    int32_t hit = 0;
    POINT press_start{}, press_end{};
    POINT origin{};
    bool drawn = false; // the band is drawn from the first move on
    LPARAM last = 0;    // the last mouse position
    LONG saved_style = 0;
    std::unique_ptr<BandPictures> pictures;
    RECT drawn_area{}; // what the band drawn last covers
};

struct DesignerState {
    bool grid_by_char = false; // VN_SETGRIDPOSBYCHAR: stored only
    Cursors cursors;
    Capture capture;
    DesignerGrid grid;
    BandLook look;
    std::vector<DragRect> drag_rects;
    FormGrid form_grid;
    RECT dirty{}; // screen coordinates; empty = the whole form
    bool design_on = false;
    int32_t sub_mode = 0, saved_sub_mode = 0;
    bool size_mode = false;
    bool in_left_button_event = false, in_activation_event = false;
};

DesignerState g_designer;

// --- Small helpers -----------------------------------------------------------------------------

int32_t floor_div(int32_t value, int32_t step) noexcept { return floor_int(static_cast<double>(value) / step); }
int32_t ceil_div(int32_t value, int32_t step) noexcept { return -floor_div(-value, step); }
// Into low .. high; low wins when the range is empty (a client area of no width).
int32_t clamp_into(int32_t value, int32_t low, int32_t high) noexcept { return std::max(low, std::min(value, high)); }

POINT signed_position(LPARAM lparam) noexcept { return unpack_position(static_cast<int32_t>(lparam)); }

RECT client_of(HWND form) noexcept
{
    RECT client{};
    GetClientRect(form, &client);
    return client;
}

HCURSOR loaded_cursor(int32_t number) noexcept { return number >= 1 ? cursor_handle(number) : nullptr; }

int32_t grid_step(int32_t value) noexcept { return std::clamp(value, 1, kLargestGridStep); }

// A colour number of the table, palette colours made on first use; -1 when it names none.
int32_t usable_color(int32_t number)
{
    if (number < 0 || number > limits().colors)
        return -1;
    ENSURECOLORBRUSHES(number, -1);
    return VALIDCOLORINDEX(number) == number && COLORBRUSH(number) ? number : -1;
}

// --- Snapping ----------------------------------------------------------------------------------

// A moved edge advances from grid line to grid line, only once the mouse has crossed one.
int32_t GRIDSNAPSTEP(int32_t start, int32_t target, int32_t step) noexcept
{
    if (target == start)
        return start;
    if (target < start) {
        const int32_t line = step * ceil_div(target, step);
        return line <= start ? line : start;
    }
    const int32_t line = step * floor_div(target, step);
    return line >= start ? line : start;
}

void SNAPRUBBERBAND(HWND form, bool with_start)
{
    Capture &band = g_designer.capture;
    const int32_t gx = g_designer.grid.width, gy = g_designer.grid.height;
    if (with_start)
        band.start = {gx * floor_div(band.start.x, gx), gy * floor_div(band.start.y, gy)};
    if (g_designer.look.shape != kRectangle) {
        band.corner = {gx * floor_div(band.corner.x, gx), gy * floor_div(band.corner.y, gy)};
        return;
    }
    // The corner ends one pixel before a grid line.
    band.corner.x = std::max<LONG>(gx * floor_div(band.corner.x + 1, gx) - 1, band.start.x);
    band.corner.y = std::max<LONG>(gy * floor_div(band.corner.y + 1, gy) - 1, band.start.y);
    const RECT client = client_of(form);
    if (with_start) {
        band.start.x = clamp_into(band.start.x, client.left, client.right - 1);
        band.start.y = clamp_into(band.start.y, client.top, client.bottom - 1);
    }
    band.corner.x = clamp_into(band.corner.x, client.left, client.right - 1);
    band.corner.y = clamp_into(band.corner.y, client.top, client.bottom - 1);
}

// The edges that a sizing hit code moves.
struct SizedEdges {
    int32_t hit;
    bool left, top, right, bottom;
};
constexpr SizedEdges kSizedEdges[] = {
    {HTLEFT, true, false, false, false},      {HTRIGHT, false, false, true, false},
    {HTTOP, false, true, false, false},       {HTTOPLEFT, true, true, false, false},
    {HTTOPRIGHT, false, true, true, false},   {HTBOTTOM, false, false, false, true},
    {HTBOTTOMLEFT, true, false, false, true}, {HTBOTTOMRIGHT, false, false, true, true},
};

// An edge on the near side (left or top) of a sized control.
int32_t near_edge(int32_t start, int32_t delta, int32_t low, int32_t far_start, int32_t step) noexcept
{
    if (delta == 0)
        return start;
    const int32_t value = std::max(start + delta, low);
    return std::min(step * floor_div(value, step), far_start - kSmallestDragSide);
}

// An edge on the far side (right or bottom, inclusive).
int32_t far_edge(int32_t start, int32_t delta, int32_t high, int32_t near_start, int32_t step) noexcept
{
    if (delta == 0)
        return start;
    const int32_t value = std::min(start + delta, high);
    return std::max(step * floor_div(value + 1, step) - 1, near_start + kSmallestDragSide);
}

void TRACKDRAGRECT(HWND form, LPARAM position)
{
    Capture &band = g_designer.capture;
    const int32_t gx = g_designer.grid.width, gy = g_designer.grid.height;
    const RECT client = client_of(form);
    POINT at = signed_position(position);
    if (band.hit == HTCAPTION) {
        at.x = clamp_into(at.x, client.left, client.right - 1);
        at.y = clamp_into(at.y, client.top, client.bottom - 1);
    }
    const int32_t dx = at.x - band.origin.x, dy = at.y - band.origin.y;
    if (band.hit == HTCAPTION) {
        const int32_t left = GRIDSNAPSTEP(band.press_start.x, band.press_start.x + dx, gx);
        const int32_t top = GRIDSNAPSTEP(band.press_start.y, band.press_start.y + dy, gy);
        band.start = {left, top};
        band.corner = {band.press_end.x + (left - band.press_start.x), band.press_end.y + (top - band.press_start.y)};
        return;
    }
    for (const SizedEdges &edges : kSizedEdges) {
        if (edges.hit != band.hit)
            continue;
        if (edges.left)
            band.start.x = near_edge(band.press_start.x, dx, client.left, band.press_end.x, gx);
        if (edges.top)
            band.start.y = near_edge(band.press_start.y, dy, client.top, band.press_end.y, gy);
        if (edges.right)
            band.corner.x = far_edge(band.press_end.x, dx, client.right - 1, band.press_start.x, gx);
        if (edges.bottom)
            band.corner.y = far_edge(band.press_end.y, dy, client.bottom - 1, band.press_start.y, gy);
    }
}

// --- Drawing the band --------------------------------------------------------------------------

// The band's rectangle, right and bottom inclusive; ordered unless the rectangle list is filled or
// the shape runs from the start point (circles and the line).
RECT BANDRECT() noexcept
{
    const Capture &band = g_designer.capture;
    RECT box{band.start.x, band.start.y, band.corner.x, band.corner.y};
    const int32_t shape = g_designer.look.shape;
    if (g_designer.drag_rects.empty() && shape != kCircle && shape != kCircleAndSquare && shape != kLine) {
        if (box.left > box.right)
            std::swap(box.left, box.right);
        if (box.top > box.bottom)
            std::swap(box.top, box.bottom);
    }
    return box;
}

// The image of shape 7 and where it goes; used only while a control is moved.
struct BandImage {
    HIMAGELIST list = nullptr;
    int32_t index = 0;
    POINT at{};
};

BandImage prepare_image(RECT &box)
{
    const BandLook &look = g_designer.look;
    const Capture &band = g_designer.capture;
    BandImage image;
    if (look.shape != kImage || !band.dragged || band.hit != HTCAPTION)
        return image;
    const HIMAGELIST list = look.image_list >= 1 ? image_list(look.image_list) : nullptr;
    int width = 0, height = 0;
    if (!list || look.image_index < 0 || look.image_index >= ImageList_GetImageCount(list) ||
        !ImageList_GetIconSize(list, &width, &height))
        return image;
    image = {list, look.image_index, {box.left, box.top}};
    const int32_t band_width = box.right - box.left + 1, band_height = box.bottom - box.top + 1;
    if (band_width < width)
        box.right = box.left + width - 1;
    else
        image.at.x = box.left + round_even((band_width - width) / 2.0);
    if (band_height < height)
        box.bottom = box.top + height - 1;
    else
        image.at.y = box.top + round_even((band_height - height) / 2.0);
    return image;
}

// Draws the band into dc; gives the area it covers (exclusive right and bottom).
RECT draw_band(HDC dc, const RECT &client)
{
    const Capture &band = g_designer.capture;
    const BandLook &look = g_designer.look;
    RECT box = BANDRECT();
    const BandImage image = prepare_image(box);
    const int saved = SaveDC(dc);
    SetROP2(dc, R2_NOTXORPEN);
    GdiObject<HPEN> pen(CreatePen(PS_INSIDEFRAME, look.pen_width, look.color));
    SelectObject(dc, pen.get());
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    RECT covered = client;
    if (!g_designer.drag_rects.empty()) {
        const int32_t dx = band.corner.x - band.start.x, dy = band.corner.y - band.start.y;
        for (const DragRect &r : g_designer.drag_rects)
            Rectangle(dc, r.left + dx, r.top + dy, r.left + r.width + dx, r.top + r.height + dy);
    } else {
        const auto rectangle = [&] { Rectangle(dc, box.left, box.top, box.right + 1, box.bottom + 1); };
        const auto ellipse = [&] { Ellipse(dc, box.left, box.top, box.right + 1, box.bottom + 1); };
        switch (look.shape) {
        case kEllipse: ellipse(); break;
        case kEllipseAndRectangle:
            ellipse();
            rectangle();
            break;
        case kCircle:
        case kCircleAndSquare: {
            const int32_t r = std::min(std::abs(band.corner.x - band.start.x), std::abs(band.corner.y - band.start.y));
            box = {band.start.x - r, band.start.y - r, band.start.x + r, band.start.y + r};
            ellipse();
            if (look.shape == kCircleAndSquare)
                rectangle();
            break;
        }
        case kLine:
            MoveToEx(dc, band.start.x, band.start.y, nullptr);
            LineTo(dc, band.corner.x, band.corner.y);
            box = {std::min(band.start.x, band.corner.x), std::min(band.start.y, band.corner.y),
                   std::max(band.start.x, band.corner.x), std::max(band.start.y, band.corner.y)};
            break;
        case kImage:
            if (image.list)
                ImageList_Draw(image.list, image.index, dc, image.at.x, image.at.y, ILD_TRANSPARENT);
            else
                rectangle();
            break;
        default: rectangle(); break;
        }
        // A wide pen's line reaches past its end points.
        covered = {box.left, box.top, box.right + 1, box.bottom + 1};
        InflateRect(&covered, look.pen_width, look.pen_width);
        IntersectRect(&covered, &covered, &client);
    }
    RestoreDC(dc, saved);
    return covered;
}

void copy_area(HDC target, HDC source, const RECT &area) noexcept
{
    if (!IsRectEmpty(&area))
        BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, source, area.left, area.top,
               SRCCOPY);
}

void DRAWRUBBERBAND(HWND form, BandPhase phase)
{
    Capture &band = g_designer.capture;
    if (phase == kEnd) {
        if (band.pictures && IsWindow(form)) {
            WindowDc dc(form);
            if (dc.get())
                copy_area(dc.get(), band.pictures->saved(), band.drawn_area);
        }
        band.pictures.reset();
        band.drawn_area = {};
        return;
    }
    WindowDc dc(form);
    if (!dc.get())
        return;
    const RECT client = client_of(form);
    if (phase == kFirstDraw) {
        band.pictures = std::make_unique<BandPictures>(
            dc.get(), SIZE{std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1)});
        band.drawn_area = {};
        if (!band.pictures->usable()) {
            band.pictures.reset();
            return;
        }
        copy_area(band.pictures->saved(), dc.get(), client);
        copy_area(band.pictures->work(), dc.get(), client);
    }
    if (!band.pictures)
        return;
    // The composed picture equals the saved one but for the last band: that area is put back, the
    // new band drawn, and only the two areas shown.
    copy_area(band.pictures->work(), band.pictures->saved(), band.drawn_area);
    const RECT covered = draw_band(band.pictures->work(), client);
    RECT changed{};
    UnionRect(&changed, &band.drawn_area, &covered);
    copy_area(dc.get(), band.pictures->work(), changed);
    band.drawn_area = covered;
}

void RUBBERBANDMOUSEMOVE(HWND form, LPARAM position)
{
    Capture &band = g_designer.capture;
    if (band.dragged) {
        TRACKDRAGRECT(form, position);
    } else {
        band.corner = signed_position(position);
        if (g_designer.drag_rects.empty())
            SNAPRUBBERBAND(form, false);
    }
    DRAWRUBBERBAND(form, band.drawn ? kMove : kFirstDraw);
    band.drawn = true;
}

// --- The band's steps on the capture form --------------------------------------------------------

void start_band(HWND form, LPARAM position)
{
    Capture &band = g_designer.capture;
    band.last = position;
    band.drawn = false;
    const bool plain = band.dragged == nullptr;
    if (plain) {
        band.start = signed_position(position);
        band.corner = {band.start.x + 1, band.start.y + 1};
        if (g_designer.drag_rects.empty())
            SNAPRUBBERBAND(form, true);
    } else {
        band.origin = signed_position(position);
    }
    // The band draws over the controls while it lasts.
    band.saved_style = GetWindowLongA(form, GWL_STYLE);
    SetWindowLongA(form, GWL_STYLE, band.saved_style & ~static_cast<LONG>(WS_CLIPCHILDREN | WS_CLIPSIBLINGS));
    band.active = true;
    SetCapture(form);
    if (!plain)
        return;
    if (const HCURSOR cursor = loaded_cursor(g_designer.cursors.drag))
        SetCursor(cursor);
    SENDFORMEVENT(form, VNE_DRAG_START, pack_position(band.start.x, band.start.y));
}

// Ends the capture: the band leaves the screen, the form gets its style back, the capture goes.
// The state is cleared before ReleaseCapture, whose WM_CAPTURECHANGED must find no band.
void close_capture(HWND form)
{
    Capture &band = g_designer.capture;
    const bool active = band.active;
    const LONG style = band.saved_style;
    DRAWRUBBERBAND(form, kEnd);
    band.active = false;
    band.on = false;
    band.form = nullptr;
    band.dragged = nullptr;
    g_designer.sub_mode = g_designer.saved_sub_mode;
    // The list is the band's: a capture switched off before any press keeps it for the next one.
    if (active)
        g_designer.drag_rects.clear();
    if (!active || !IsWindow(form))
        return;
    SetWindowLongA(form, GWL_STYLE, style);
    if (GetCapture() == form)
        ReleaseCapture();
}

void finish_band(HWND form, LPARAM position)
{
    Capture &band = g_designer.capture;
    const HWND dragged = band.dragged;
    const int32_t hit = band.hit;
    if (dragged) {
        if (position != band.last)
            TRACKDRAGRECT(form, position);
    } else {
        band.corner = signed_position(position);
        if (g_designer.drag_rects.empty())
            SNAPRUBBERBAND(form, false);
    }
    const POINT corner = band.corner;
    close_capture(form);
    if (dragged) {
        // The control moves itself to the tracked rectangle (core/subclass.cpp).
        if (IsWindow(dragged)) {
            POINT at = signed_position(position);
            ClientToScreen(form, &at);
            SendMessageA(dragged, WM_NCLBUTTONUP, static_cast<WPARAM>(hit), MAKELPARAM(at.x, at.y));
        }
        return;
    }
    SENDFORMEVENT(form, VNE_DRAG_END, pack_position(corner.x, corner.y));
}

void end_band_now() noexcept
{
    try {
        close_capture(g_designer.capture.form);
    } catch (...) {
        g_designer.capture = {};
    }
}

} // namespace

// --- Shared with the form window procedure and the subclass procedure -----------------------------

void designer_start()
{
    g_designer = {};
    // The grid follows the character cell measured at start-up.
    const CharCell &cell = char_cell();
    g_designer.grid.width = grid_step(static_cast<int32_t>(cell.width));
    g_designer.grid.height = grid_step(static_cast<int32_t>(cell.height));
    drag_handles_start();
}

void designer_end() noexcept
{
    end_band_now();
    g_designer = {};
}

DesignerGrid designer_grid() noexcept { return g_designer.grid; }
bool rubber_band_on() noexcept { return g_designer.capture.on; }
bool design_mode() noexcept { return g_designer.design_on; }
int32_t design_sub_mode() noexcept { return g_designer.sub_mode; }
bool designer_size_mode() noexcept { return g_designer.size_mode; }
void set_left_button_event(bool inside) noexcept { g_designer.in_left_button_event = inside; }
void set_control_activation_event(bool inside) noexcept { g_designer.in_activation_event = inside; }

void set_design_mode(bool on, int32_t sub_mode) noexcept
{
    g_designer.design_on = on;
    g_designer.sub_mode = g_designer.saved_sub_mode = sub_mode;
}

HCURSOR designer_cursor(HWND form) noexcept
{
    const Capture &band = g_designer.capture;
    return loaded_cursor(band.on && band.form == form ? g_designer.cursors.ready : g_designer.cursors.normal);
}

HCURSOR designer_control_cursor(bool move_zone) noexcept
{
    return loaded_cursor(move_zone ? g_designer.cursors.move : g_designer.cursors.over);
}

bool rubber_band_message(HWND form, UINT message, WPARAM, LPARAM lparam, LRESULT &result)
{
    Capture &band = g_designer.capture;
    const bool capture_form = band.on && band.form == form;
    switch (message) {
    case WM_LBUTTONDOWN:
        if (!capture_form)
            return false;
        // A second press while a band runs (sent, since the button is down) starts nothing.
        if (!band.active)
            start_band(form, lparam);
        result = 0;
        return true;
    case WM_MOUSEMOVE:
        if (!capture_form || !band.active)
            return false;
        if (lparam != band.last) {
            RUBBERBANDMOUSEMOVE(form, lparam);
            band.last = lparam;
        }
        result = 0;
        return true;
    case WM_LBUTTONUP:
        if (capture_form && band.active) {
            finish_band(form, lparam);
            result = 0;
            return true;
        }
        // Another form, or before the band started: no event.
        g_designer.drag_rects.clear();
        result = FORMDEFAULTPROC(form, message, 0, lparam);
        return true;
    case WM_CAPTURECHANGED:
        // A lost capture ends the band where it is; a control drag ends where the mouse was last,
        // so that the control does not jump.
        if (capture_form && band.active && reinterpret_cast<HWND>(lparam) != form) {
            const LPARAM at =
                band.dragged ? band.last : static_cast<LPARAM>(pack_position(band.corner.x, band.corner.y));
            SendMessageA(form, WM_LBUTTONUP, 0, at);
        }
        return false;
    default: return false;
    }
}

void begin_control_drag(HWND form, HWND control, const RECT &tracked, int32_t hit_code)
{
    Capture &band = g_designer.capture;
    // A band already running on another form is not left behind.
    if (band.active)
        end_band_now();
    band.start = {tracked.left, tracked.top};
    band.corner = {tracked.right, tracked.bottom};
    band.press_start = band.start;
    band.press_end = band.corner;
    band.hit = hit_code;
    // Only a form of the library runs the drag; under any other parent the control stays where it is.
    if (!form_of_window(form))
        return;
    band.dragged = control;
    band.on = true;
    band.form = form;
}

RECT control_drag_rect() noexcept
{
    const Capture &band = g_designer.capture;
    return {band.start.x, band.start.y, band.corner.x, band.corner.y};
}

void designer_window_gone(HWND window) noexcept
{
    const Capture &band = g_designer.capture;
    if (band.on && window && (window == band.form || window == band.dragged))
        end_band_now();
    if (drag_handle_count() > 0)
        release_drag_handles(window);
}

void set_dirty_rect(const RECT &screen) noexcept { g_designer.dirty = screen; }

void REDRAWDIRTYRECT(HWND form)
{
    constexpr UINT kRepaint =
        RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INTERNALPAINT | RDW_INVALIDATE;
    RECT area = g_designer.dirty;
    g_designer.dirty = {};
    if (IsRectEmpty(&area)) {
        RedrawWindow(form, nullptr, nullptr, kRepaint);
        return;
    }
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT *>(&area), 2);
    RedrawWindow(form, &area, nullptr, kRepaint);
}

void WIDENDIRTYRECT(HWND form, HWND second, HWND third)
{
    if (!IsWindow(form) || !IsWindow(second))
        return;
    RECT area{};
    GetWindowRect(second, &area);
    if (IsWindow(third)) {
        RECT other{};
        GetWindowRect(third, &other);
        UnionRect(&area, &area, &other);
    }
    g_designer.dirty = area;
}

bool SNAPSIZETOGRID(HWND form, LPARAM size, WPARAM type)
{
    // A hidden form snaps to 1 x 1: nothing to do.
    if (type != SIZE_RESTORED || !(GetWindowLongA(form, GWL_STYLE) & WS_VISIBLE))
        return false;
    const FormGrid &grid = g_designer.form_grid;
    int32_t step_x = 0, step_y = 0;
    if (grid.step >= 1 && grid.step <= kLargestFormGridStep) {
        step_x = step_y = grid.step;
    } else if (grid.step == kFontGridStep) {
        step_x = grid.char_width;
        step_y = grid.char_height;
    } else {
        step_x = round_even(char_cell().width);
        step_y = round_even(char_cell().height);
    }
    step_x = std::max(step_x, 1);
    step_y = std::max(step_y, 1);
    const int32_t width = LOWORD(size), height = HIWORD(size), offset = grid.offset;
    const int32_t snapped_width = step_x * (width / step_x);
    const int32_t snapped_height = offset ? offset + step_y * ((height - offset) / step_y) : step_y * (height / step_y);
    if (snapped_width >= width && snapped_height >= height)
        return false;
    RECT place{};
    GetWindowRect(form, &place);
    if (ISCHILDWINDOW(form))
        MapWindowPoints(nullptr, GetParent(form), reinterpret_cast<POINT *>(&place), 2);
    MoveWindow(form, place.left, place.top, place.right - place.left + snapped_width - width,
               place.bottom - place.top + snapped_height - height, TRUE);
    return true;
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SETCURSOR(VNTEXT name, int32_t number)
{
    TextArg given(name);
    guarded([&] {
        if (!on_gui_thread())
            return;
        const HCURSOR cursor = cursor_handle(number);
        if (!cursor)
            return;
        if (given.view().empty()) {
            SetCursor(cursor);
            return;
        }
        const std::string key = upper(given.view());
        for (const CursorName &entry : kCursorNames)
            if (entry.name == key)
                g_designer.cursors.*entry.number = number;
    });
}

VN_EXPORT(void) VN_SETCAPTUREEX(HWND window)
{
    guarded([&] { SetCapture(window && IsWindow(window) ? window : nullptr); });
}

namespace {

int32_t set_capture(std::string_view name)
{
    Capture &band = g_designer.capture;
    if (name.empty()) {
        end_band_now();
        return 1;
    }
    const HWND form = FORMHANDLEBYNAME(name);
    if (!form || !IsWindow(form))
        return 0;
    // A band still running ends first; the new capture waits for its own press.
    if (band.active)
        end_band_now();
    g_designer.sub_mode = kCaptureSubMode;
    band.on = true;
    band.form = form;
    band.dragged = nullptr;
    return 1;
}

} // namespace

VN_EXPORT(int32_t) VN_SETCAPTURE(VNTEXT form)
{
    TextArg name(form);
    return guarded(0, [&] { return on_gui_thread() ? set_capture(name.view()) : 0; });
}

VN_EXPORT(int32_t) VN_SETCAPTURED(VNTEXT form)
{
    TextArg name(form);
    return guarded(0, [&] {
        if (!on_gui_thread() || !(g_designer.in_left_button_event || g_designer.in_activation_event))
            return 0;
        const HWND window = FORMHANDLEBYNAME(name.view());
        POINT at{};
        GetCursorPos(&at);
        if (window)
            ScreenToClient(window, &at);
        const int32_t result = set_capture(name.view());
        if (result && window && IsWindow(window))
            SendMessageA(window, WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
        return result;
    });
}

VN_EXPORT(void) VN_SETGRID(int32_t x, int32_t y)
{
    if (!on_gui_thread())
        return;
    g_designer.grid.width = grid_step(x);
    g_designer.grid.height = grid_step(y);
}

VN_EXPORT(void) VN_SETGRIDCHARSIZE(int32_t font, int32_t mode)
{
    guarded([&] {
        if (!on_gui_thread())
            return;
        int32_t width = 0, height = 0;
        if (char_size(font, mode, width, height) && width > 0 && height > 0) {
            g_designer.grid.width = grid_step(width);
            g_designer.grid.height = grid_step(height);
        }
    });
}

VN_EXPORT(void) VN_SETGRIDPOSBYCHAR(int32_t flag)
{
    if (on_gui_thread())
        g_designer.grid_by_char = flag == 1;
}

VN_EXPORT(void) VN_SETGRIDDISPLAY(VNTEXT form, int32_t mode)
{
    TextArg name(form);
    guarded([&] {
        if (!on_gui_thread())
            return;
        FormRecord *record = form_record(FORMSLOTBYNAME(name.view()));
        if (!record)
            return;
        record->grid_display = mode >= 0 && mode <= 2 ? mode : 0;
        redraw_form(name.view());
    });
}

VN_EXPORT(void) VN_SETGRIDCOLOR(int32_t number, int32_t style)
{
    guarded([&] {
        if (!on_gui_thread())
            return;
        g_designer.grid.style = style;
        if (usable_color(number) >= 0)
            g_designer.grid.color = color_rgb(number);
    });
}

VN_EXPORT(void) VN_SETFGRID(int32_t n)
{
    guarded([&] {
        if (!on_gui_thread())
            return;
        FormGrid &grid = g_designer.form_grid;
        if (n == kFontGridStep) {
            int32_t width = 0, height = 0;
            if (char_size(kFontGridSlot, 1, width, height)) {
                grid.char_width = width;
                grid.char_height = height;
            }
            grid.step = n;
            return;
        }
        grid.step = n < kFontGridStep || n == -1 ? 0 : std::min(n, kLargestFormGridStep);
    });
}

VN_EXPORT(void) VN_SETFGRIDHOFFSET(int32_t offset)
{
    if (on_gui_thread())
        g_designer.form_grid.offset = offset >= 0 && offset <= kLargestFormGridOffset ? offset : 0;
}

VN_EXPORT(void) VN_SETDRAGRECTATTRIBUTES(int32_t width, int32_t color, int32_t shape)
{
    if (!on_gui_thread())
        return;
    BandLook &look = g_designer.look;
    look.image_list = look.image_index = 0;
    if (shape >= kRectangle && shape <= kPlainRectangle) {
        look.shape = shape;
        look.pen_width = width >= 1 && width <= kLargestPenWidth ? width : 1;
        look.color = color >= 0 && color <= static_cast<int32_t>(kWhite) ? static_cast<COLORREF>(color) : kBandColor;
    } else if (shape == kImage) {
        look.shape = shape;
        look.image_list = width;
        look.image_index = color;
    } else {
        look = {};
    }
}

VN_EXPORT(void) VN_ADDDRAGRECT(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] {
        if (!on_gui_thread())
            return;
        if (trim(name.view()).empty()) {
            g_designer.drag_rects.clear();
            return;
        }
        const HWND window = FORMHANDLEBYNAME(name.view());
        const HWND control = window && id != 0 ? FINDCONTROL(window, id) : nullptr;
        if (!control)
            return;
        RECT area{};
        GetWindowRect(control, &area);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&area), 2);
        g_designer.drag_rects.push_back({area.left, area.top, area.right - area.left, area.bottom - area.top});
    });
}

VN_EXPORT(void) VN_SETSIZEMODE(int32_t flag)
{
    if (on_gui_thread())
        g_designer.size_mode = flag != 0;
}
