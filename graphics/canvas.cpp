// The canvas control: its buffers in the window's ten slots, its window procedure, opening and
// closing it for drawing, repaint rectangles, and the erase-background record. Pictures taken of
// canvases are graphics/canvas_pictures.cpp, direct pixel access graphics/canvas_pixels.cpp.
#include "graphics/canvas.h"

#include <algorithm>
#include <string>

#include "core/edge.h"
#include "core/form_window.h"
#include "core/gdi.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "graphics/canvas_pixels.h"
#include "graphics/drawing_state.h"
#include "graphics/pictures.h"
#include "graphics/sprites.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int kWindowExtra = 40; // ten 32-bit slots
constexpr UINT kClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
constexpr const char *kOtherControlClasses[] = {"VORNA40_SHAPE_32", "VORNA50_DRAGHANDLES_32", "VORNA40_TURTLE_32"};

enum Slot : int32_t {
    kSlotDc1 = 1,
    kSlotBitmap1 = 2,
    kSlotWidth = 3,
    kSlotHeight = 4,
    kSlotPress = 5,
    kSlotDc2 = 6,
    kSlotState = 7,
    kSlotPixels1 = 8,
    kSlotBitmap2 = 9,
    kSlotPixels2 = 10,
};

constexpr int32_t kDepths[] = {32, 16, 24, 32}; // by the two depth bits

enum BufferState : int32_t { kOneBuffer = 0, kDrawOnFirst = 1, kDrawOnSecond = 2 };
enum class BufferMode { create, resize, free };

// Notifications to the parent in WM_COMMAND's high word.
enum CanvasNotification : WORD { kNotifyClick = 0, kNotifyDoubleClick = 1 };

struct CanvasState {
    HRGN repaint = nullptr;
    bool collected = false;
    SIZE logical{0, 0}; // of the open canvas, applied again when it is resized
    VNCANVASPAINTHOOK hook = nullptr;
    HCURSOR arrow = nullptr, cross = nullptr;
};

CanvasState g_canvas;

// Window slots hold handles and addresses as 32-bit values.
template <class Handle> Handle slot_handle(HWND canvas, Slot slot) noexcept
{
    return reinterpret_cast<Handle>(static_cast<INT_PTR>(GETWINDOWSLOT(canvas, slot)));
}
void set_slot(HWND canvas, Slot slot, const void *handle) noexcept
{
    SETWINDOWSLOT(canvas, slot, static_cast<int32_t>(reinterpret_cast<INT_PTR>(handle)));
}

constexpr Slot kDcSlots[] = {kSlotDc1, kSlotDc2}, kBitmapSlots[] = {kSlotBitmap1, kSlotBitmap2},
               kPixelSlots[] = {kSlotPixels1, kSlotPixels2};

void store(HWND canvas, int n, const CanvasBuffer &b) noexcept
{
    const size_t i = n == 2 ? 1 : 0;
    set_slot(canvas, kDcSlots[i], b.dc);
    set_slot(canvas, kBitmapSlots[i], b.bitmap);
    set_slot(canvas, kPixelSlots[i], b.pixels);
}

int32_t buffer_state(HWND canvas) noexcept { return GETWINDOWSLOT(canvas, kSlotState); }
SIZE buffer_size(HWND canvas) noexcept
{
    return {GETWINDOWSLOT(canvas, kSlotWidth), GETWINDOWSLOT(canvas, kSlotHeight)};
}
LONG canvas_style(HWND canvas) noexcept { return GetWindowLongA(canvas, GWL_STYLE); }

// What a new memory DC holds: selecting it takes a buffer bitmap out of its DC.
HBITMAP empty_bitmap() noexcept
{
    static const HBITMAP stock = [] {
        const MemoryDc probe(nullptr);
        return static_cast<HBITMAP>(GetCurrentObject(probe.get(), OBJ_BITMAP));
    }();
    return stock;
}

bool is_canvas(HWND window) { return window && WINDOWCLASSNAME(window) == kCanvasClass; }

void forget_repaint_region() noexcept
{
    if (g_canvas.repaint)
        DeleteObject(g_canvas.repaint);
    g_canvas.repaint = nullptr;
    g_canvas.collected = false;
}

// The open canvas is closed without being shown: its window is going away, or the run is.
void drop_open_canvas() noexcept
{
    forget_repaint_region();
    g_canvas.logical = {0, 0};
    set_open_canvas(nullptr, nullptr);
    set_dpi_override({0, 0});
}

HBITMAP CANVASCREATEBITMAP(HWND canvas, HDC screen, int32_t width, int32_t height, void **pixels)
{
    *pixels = nullptr;
    // A canvas without area still gets a pixel of buffer, so that no stock bitmap stands in for one.
    width = std::max(width, 1);
    height = std::max(height, 1);
    const LONG style = canvas_style(canvas);
    if (style & kCanvasDibBuffers)
        return CREATETOPDOWNDIB(screen, kDepths[(style & kCanvasDepthBits) >> 1], width, height, pixels);
    return CreateCompatibleBitmap(screen, width, height);
}

HBRUSH background_brush(HWND canvas, HDC dc)
{
    if (const HWND parent = GetParent(canvas))
        if (const LRESULT answer =
                SendMessageA(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(canvas)))
            return reinterpret_cast<HBRUSH>(answer);
    return GetSysColorBrush(COLOR_WINDOW);
}

void CLEARCANVASBUFFERS(HWND canvas)
{
    const HBRUSH brush = background_brush(canvas, read_canvas_buffer(canvas, 1).dc);
    const SIZE size = buffer_size(canvas);
    for (int n = 1; n <= canvas_buffer_count(canvas); ++n) {
        const CanvasBuffer b = read_canvas_buffer(canvas, n);
        if (!b.dc || !b.bitmap)
            continue;
        const bool in_dc = GetCurrentObject(b.dc, OBJ_BITMAP) == b.bitmap;
        const Selection bitmap(b.dc, in_dc ? nullptr : b.bitmap);
        const Selection painting(b.dc, brush);
        // In pixels, whatever logical size the open canvas has.
        const int saved = SaveDC(b.dc);
        SetMapMode(b.dc, MM_TEXT);
        PatBlt(b.dc, 0, 0, size.cx, size.cy, PATCOPY);
        RestoreDC(b.dc, saved);
    }
}

LRESULT set_logical_size(HWND canvas, int32_t width, int32_t height)
{
    const SIZE pixels = buffer_size(canvas);
    for (int n = 1; n <= canvas_buffer_count(canvas); ++n) {
        const HDC dc = read_canvas_buffer(canvas, n).dc;
        if (!dc)
            continue;
        if ((!width && !height) || (width == pixels.cx && height == pixels.cy)) {
            SetMapMode(dc, MM_TEXT);
            continue;
        }
        // A side given as 0 stays in pixels rather than turning the picture upside down.
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, width ? saturate(double(width) - 1) : pixels.cx,
                       height ? saturate(double(height) - 1) : pixels.cy, nullptr);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetViewportExtEx(dc, pixels.cx, pixels.cy, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
    }
    return 1;
}

void CANVASMAKEBUFFERS(HWND canvas, BufferMode mode)
{
    RECT client{};
    GetClientRect(canvas, &client);
    if (mode == BufferMode::resize && buffer_size(canvas).cx == client.right && buffer_size(canvas).cy == client.bottom)
        return;
    // A pointer into the old buffers must not outlive them.
    end_pixel_access_of(canvas);
    const bool open = canvas == open_canvas();
    if (mode != BufferMode::create) {
        for (int n = 1; n <= 2; ++n) {
            CanvasBuffer b = read_canvas_buffer(canvas, n);
            if (mode == BufferMode::free) {
                if (b.dc)
                    DeleteDC(b.dc);
                b.dc = nullptr;
            } else if (b.dc) {
                // The DCs stay, so that the open canvas's DC stays valid across a resize.
                SelectObject(b.dc, empty_bitmap());
            }
            if (b.bitmap)
                DeleteObject(b.bitmap);
            store(canvas, n, {b.dc, nullptr, nullptr});
        }
        SETWINDOWSLOT(canvas, kSlotWidth, 0);
        SETWINDOWSLOT(canvas, kSlotHeight, 0);
        if (mode == BufferMode::free)
            return;
    }
    const WindowDc screen;
    for (int n = 1; n <= canvas_buffer_count(canvas); ++n) {
        CanvasBuffer b = read_canvas_buffer(canvas, n);
        if (!b.dc)
            b.dc = CreateCompatibleDC(screen.get());
        b.bitmap = CANVASCREATEBITMAP(canvas, screen.get(), client.right, client.bottom, &b.pixels);
        if (open && b.dc && b.bitmap)
            SelectObject(b.dc, b.bitmap);
        store(canvas, n, b);
    }
    SETWINDOWSLOT(canvas, kSlotWidth, client.right);
    SETWINDOWSLOT(canvas, kSlotHeight, client.bottom);
    if (open)
        set_logical_size(canvas, g_canvas.logical.cx, g_canvas.logical.cy);
    CLEARCANVASBUFFERS(canvas);
}

void CANVASPAINT(HWND canvas, HDC given)
{
    if (!IsWindow(canvas))
        return;
    const bool painting = !given;
    const bool sprites = CANVASHASSPRITES(canvas, 0);
    HRGN region = nullptr;
    if (painting && sprites) {
        region = CreateRectRgn(0, 0, 0, 0);
        if (region)
            GetUpdateRgn(canvas, region, FALSE);
    }
    PAINTSTRUCT paint{};
    RECT area{};
    HDC dc = given;
    if (painting) {
        dc = BeginPaint(canvas, &paint);
        area = paint.rcPaint;
    } else {
        GetClientRect(canvas, &area);
    }
    const CanvasBuffer first = read_canvas_buffer(canvas, 1);
    const int width = area.right - area.left, height = area.bottom - area.top;
    HBITMAP shown = first.bitmap;
    if (sprites) {
        if (const HBITMAP composed =
                RENDERSPRITES(canvas, first.bitmap, first.dc, area.left, area.top, width, height, dc, region))
            shown = composed;
    } else if (region) {
        DeleteObject(region);
    }
    if (first.dc && shown) {
        const Selection bitmap(first.dc, shown);
        // The open canvas's DC may have logical coordinates; the copy is in pixels.
        const int saved = SaveDC(first.dc);
        SetMapMode(first.dc, MM_TEXT);
        const bool hooked =
            g_canvas.hook &&
            g_canvas.hook(canvas, dc, first.dc, shown, sprites ? 1 : 0, area.left, area.top, area.right - 1,
                          area.bottom - 1, GETWINDOWSLOT(canvas, kSlotWidth), GETWINDOWSLOT(canvas, kSlotHeight)) != 0;
        if (!hooked)
            BitBlt(dc, area.left, area.top, width, height, first.dc, area.left, area.top, SRCCOPY);
        RestoreDC(first.dc, saved);
    }
    if (painting)
        EndPaint(canvas, &paint);
}

// Messages 1124 and 1125: the press position, scaled to 0..range - 1 when asked.
LRESULT press_position(HWND canvas, bool vertical, int32_t range, int32_t scale)
{
    const auto press = static_cast<uint32_t>(GETWINDOWSLOT(canvas, kSlotPress));
    const int32_t p = static_cast<int32_t>(vertical ? press >> 16 : press & 0xFFFF);
    if (scale == 0 || range <= 0)
        return p;
    const int32_t span = std::max(GETWINDOWSLOT(canvas, vertical ? kSlotHeight : kSlotWidth) - 1, 0);
    if (span == 0)
        return 0;
    const float scaled = static_cast<float>(p) * (static_cast<float>(range) / static_cast<float>(span)) + 0.988f;
    return std::clamp(floor_int(scaled), 0, range - 1);
}

LRESULT copy_buffers(HWND canvas, WPARAM direction, LPARAM operation)
{
    if (canvas != open_canvas() || canvas_buffer_count(canvas) < 2)
        return 0;
    const CanvasBuffer first = read_canvas_buffer(canvas, 1), second = read_canvas_buffer(canvas, 2);
    if (!first.dc || !first.bitmap || !second.dc || !second.bitmap)
        return 0;
    GdiFlush();
    const HDC from = direction == 0 ? first.dc : second.dc, to = direction == 0 ? second.dc : first.dc;
    const DWORD rop = operation == 0 ? SRCCOPY : operation == 1 ? SRCINVERT : static_cast<DWORD>(operation);
    const int saved_from = SaveDC(from), saved_to = SaveDC(to);
    SetMapMode(from, MM_TEXT);
    SetMapMode(to, MM_TEXT);
    const SIZE size = buffer_size(canvas);
    BitBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, rop);
    RestoreDC(from, saved_from);
    RestoreDC(to, saved_to);
    return 1;
}

LRESULT select_bitmaps(HWND canvas, bool into)
{
    for (int n = 1; n <= 2; ++n) {
        const CanvasBuffer b = read_canvas_buffer(canvas, n);
        if (b.dc && b.bitmap)
            SelectObject(b.dc, into ? static_cast<HGDIOBJ>(b.bitmap) : empty_bitmap());
    }
    return 1;
}

void notify_parent(HWND canvas, WORD notification)
{
    if (const HWND parent = GetParent(canvas))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(canvas), notification),
                     reinterpret_cast<LPARAM>(canvas));
}

LRESULT canvas_message(HWND canvas, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_CREATE:
        SETWINDOWSLOT(canvas, kSlotState, (canvas_style(canvas) & kCanvasSecondBuffer) ? kDrawOnFirst : kOneBuffer);
        CANVASMAKEBUFFERS(canvas, BufferMode::create);
        SETWINDOWSLOT(canvas, kSlotPress, 0);
        return 0;
    case WM_DESTROY:
        if (canvas == open_canvas())
            drop_open_canvas();
        CANVASMAKEBUFFERS(canvas, BufferMode::free);
        return 0;
    case WM_SIZE:
        CANVASMAKEBUFFERS(canvas, BufferMode::resize);
        InvalidateRect(canvas, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: notify_parent(canvas, static_cast<WORD>(message)); break;
    case WM_LBUTTONDOWN:
        SETWINDOWSLOT(canvas, kSlotPress, static_cast<int32_t>(lparam));
        notify_parent(canvas, kNotifyClick);
        break;
    case WM_LBUTTONDBLCLK: notify_parent(canvas, kNotifyDoubleClick); break;
    case WM_SETCURSOR:
        if (LOWORD(lparam) == HTCLIENT) {
            const HWND parent = GetParent(canvas);
            if (!parent || !SendMessageA(parent, WM_SETCURSOR, wparam, lparam)) {
                SetCursor((canvas_style(canvas) & kCanvasCrossCursor) ? g_canvas.cross : g_canvas.arrow);
                return 1;
            }
        }
        break;
    case WM_PAINT: CANVASPAINT(canvas, nullptr); return 0;
    case WM_PRINTCLIENT:
        if (!(lparam & PRF_CLIENT))
            break;
        if (!(lparam & PRF_CHECKVISIBLE) || IsWindowVisible(canvas))
            CANVASPAINT(canvas, reinterpret_cast<HDC>(wparam));
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: return 0;
    case kCanvasPressX:
    case kCanvasPressY:
        return press_position(canvas, message == kCanvasPressY, static_cast<int32_t>(wparam),
                              static_cast<int32_t>(lparam));
    case kCanvasDrawingDc:
        return reinterpret_cast<LRESULT>(read_canvas_buffer(canvas, buffer_state(canvas) == kDrawOnSecond ? 2 : 1).dc);
    case kCanvasLogicalSize:
        return set_logical_size(canvas, static_cast<int32_t>(wparam), static_cast<int32_t>(lparam));
    case kCanvasPixels: GdiFlush(); return reinterpret_cast<LRESULT>(read_canvas_buffer(canvas, lparam ? 2 : 1).pixels);
    case kCanvasClear:
        CLEARCANVASBUFFERS(canvas);
        if (wparam)
            InvalidateRect(canvas, nullptr, TRUE);
        return 1;
    case kCanvasSelectBuffer:
        if (canvas_buffer_count(canvas) < 2)
            return 0;
        SETWINDOWSLOT(canvas, kSlotState, wparam == 2 ? kDrawOnSecond : kDrawOnFirst);
        return 1;
    case kCanvasCopyBuffer: return copy_buffers(canvas, wparam, lparam);
    case kCanvasSelectBitmaps: return select_bitmaps(canvas, wparam == 1);
    case kCanvasBitmap: return reinterpret_cast<LRESULT>(read_canvas_buffer(canvas, wparam == 2 ? 2 : 1).bitmap);
    default: break;
    }
    return DefWindowProcA(canvas, message, wparam, lparam);
}

// VN_CSELECTBUFFER: drawing goes to buffer n, and the canvas DC follows it.
void select_buffer(int32_t n)
{
    const HWND canvas = open_canvas();
    if (!canvas || (n != 1 && n != 2))
        return;
    SendMessageA(canvas, kCanvasSelectBuffer, static_cast<WPARAM>(n), 0);
    set_canvas_dc(reinterpret_cast<HDC>(SendMessageA(canvas, kCanvasDrawingDc, 0, 0)));
}

// VN_CSHOWRECT: the rectangle joins the area that closing the canvas repaints.
void show_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const HDC dc = canvas_dc();
    if (!open_canvas() || x2 < x1 || y2 < y1)
        return;
    POINT corners[2] = {{x1, y1}, {x2, y2}};
    LPtoDP(dc, corners, 2);
    GdiObject<HRGN> area(CreateRectRgn(corners[0].x, corners[0].y, saturate(double(corners[1].x) + 1),
                                       saturate(double(corners[1].y) + 1)));
    if (!area)
        return;
    g_canvas.collected = true;
    if (g_canvas.repaint)
        CombineRgn(g_canvas.repaint, g_canvas.repaint, area.get(), RGN_OR);
    else
        g_canvas.repaint = area.release();
}

} // namespace

void start_draw(std::string_view form, int32_t id, int32_t width, int32_t height)
{
    if (open_canvas())
        return;
    const HWND canvas = CONTROLHANDLE(form, id, true);
    if (!is_canvas(canvas))
        return;
    set_open_canvas(canvas, nullptr);
    forget_repaint_region();
    g_canvas.logical = {width, height};
    SendMessageA(canvas, kCanvasSelectBitmaps, 1, 0);
    SendMessageA(canvas, kCanvasLogicalSize, static_cast<WPARAM>(width), static_cast<LPARAM>(height));
    select_buffer(1);
}

void end_draw()
{
    const HWND canvas = open_canvas();
    if (!canvas)
        return;
    if (effect_capture_running())
        end_effect_capture();
    select_buffer(1);
    SendMessageA(canvas, kCanvasLogicalSize, 0, 0);
    SendMessageA(canvas, kCanvasSelectBitmaps, 0, 0);
    if (g_canvas.collected && g_canvas.repaint)
        InvalidateRgn(canvas, g_canvas.repaint, TRUE);
    else
        InvalidateRect(canvas, nullptr, TRUE);
    drop_open_canvas();
}

void REGISTERCANVASCLASS()
{
    g_canvas.arrow = LoadCursorA(nullptr, IDC_ARROW);
    g_canvas.cross = LoadCursorA(nullptr, IDC_CROSS);
    REGISTERWINDOWCLASS(kCanvasClass, kClassStyle, CANVASCLASSWNDPROC, 0, kWindowExtra, nullptr, nullptr);
}

void UNREGISTERCONTROLCLASSES() noexcept
{
    // A class that was never registered, or still has windows, is simply not unregistered.
    UNREGISTERWINDOWCLASS(kCanvasClass);
    for (const char *name : kOtherControlClasses)
        UNREGISTERWINDOWCLASS(name);
}

void canvas_start()
{
    forget_repaint_region();
    g_canvas = {};
    end_pixel_access();
    REGISTERCANVASCLASS();
}

void canvas_end() noexcept
{
    if (const HWND canvas = open_canvas())
        select_bitmaps(canvas, false);
    drop_open_canvas();
    g_canvas = {};
    end_pixel_access();
    UNREGISTERCONTROLCLASSES();
}

CanvasBuffer read_canvas_buffer(HWND canvas, int n) noexcept
{
    const size_t i = n == 2 ? 1 : 0;
    return {slot_handle<HDC>(canvas, kDcSlots[i]), slot_handle<HBITMAP>(canvas, kBitmapSlots[i]),
            slot_handle<void *>(canvas, kPixelSlots[i])};
}

int canvas_buffer_count(HWND canvas) noexcept { return buffer_state(canvas) == kOneBuffer ? 1 : 2; }

HWND CONTROLOFCLASS(std::string_view form, int32_t id, std::string_view class_name)
{
    const HWND window = CONTROLHANDLE(form, id, true);
    return window && WINDOWCLASSNAME(window) == class_name ? window : nullptr;
}

bool start_erase_background(const VNERASEBG *record, HDC &dc, int32_t &right, int32_t &bottom) noexcept
{
    if (!record || IsBadReadPtr(record, sizeof *record))
        return false;
    dc = reinterpret_cast<HDC>(static_cast<INT_PTR>(record->dc));
    right = saturate(double(record->width) - 1);
    bottom = saturate(double(record->height) - 1);
    return true;
}

} // namespace vn

using namespace vn;

VN_EXPORT(LRESULT) CANVASCLASSWNDPROC(HWND canvas, UINT message, WPARAM wparam, LPARAM lparam)
{
    return guarded_message(canvas_message, canvas, message, wparam, lparam);
}

VN_EXPORT(void) VN_STARTDRAW(VNTEXT form, int32_t id, int32_t width, int32_t height, VNTEXT letters)
{
    TextArg name(form), unused(letters);
    guarded([&] {
        if (drawing_allowed())
            start_draw(name.view(), id, width, height);
    });
}

VN_EXPORT(void) VN_ENDDRAW(void)
{
    guarded([] {
        if (drawing_allowed())
            end_draw();
    });
}

VN_EXPORT(HDC) VN_ACTIVECANVASDC(void) { return drawing_allowed() ? canvas_dc() : nullptr; }

VN_EXPORT(void) VN_CSELECTBUFFER(int32_t n)
{
    guarded([&] {
        if (drawing_allowed())
            select_buffer(n);
    });
}

VN_EXPORT(void) VN_CCOPYBUFFER(int32_t from, int32_t to, int32_t operation)
{
    guarded([&] {
        const HWND canvas = drawing_allowed() ? open_canvas() : nullptr;
        if (!canvas)
            return;
        if (from == 1 && to == 2)
            SendMessageA(canvas, kCanvasCopyBuffer, 0, operation);
        else if (from == 2 && to == 1)
            SendMessageA(canvas, kCanvasCopyBuffer, 1, operation);
    });
}

VN_EXPORT(void) VN_CSHOWRECT(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    guarded([&] {
        if (drawing_allowed())
            show_rect(x1, y1, x2, y2);
    });
}

VN_EXPORT(void) VN_GETCANVASSIZE(VNTEXT form, int32_t id, int32_t *width, int32_t *height)
{
    TextArg name(form);
    guarded([&] {
        const HWND canvas = drawing_allowed() ? CONTROLOFCLASS(name.view(), id, kCanvasClass) : nullptr;
        RECT client{};
        if (!canvas || !GetClientRect(canvas, &client))
            return;
        put(width, static_cast<int32_t>(client.right));
        put(height, static_cast<int32_t>(client.bottom));
    });
}

VN_EXPORT(int32_t) VN_STARTERASEBG(const VNERASEBG *record, HDC *dc, int32_t *right, int32_t *bottom)
{
    HDC target = nullptr;
    int32_t x = 0, y = 0;
    if (!start_erase_background(record, target, x, y))
        return 0;
    put(dc, target);
    put(right, x);
    put(bottom, y);
    return 1;
}

VN_EXPORT(void) VN_ENDERASEBG(int32_t *flag) { put(flag, int32_t{1}); }

VN_EXPORT(void) VN_HOOKCANVASPAINT(VNCANVASPAINTHOOK routine)
{
    if (drawing_allowed())
        g_canvas.hook = routine;
}
