// The run-time designer's settings: design mode, the snap grid, the form-size grid, the dirty
// rectangle and the designer cursors. The rubber band that uses them is controls/rubber_band.cpp.
#include "controls/designer.h"

#include <algorithm>
#include <string_view>

#include "core/edge.h"
#include "core/form_table.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/redraw.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/color_table.h"
#include "resources/cursor_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kLargestGridStep = 64;
constexpr int32_t kLargestFormGridStep = 128;
constexpr int32_t kFontGridStep = -2; // the form-size grid by the measured character size of font 4
constexpr int32_t kFontGridSlot = 4;
constexpr int32_t kLargestFormGridOffset = 320;
constexpr int32_t kCaptureSubMode = 5; // design-mode controls let the mouse through to the form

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

// The grid that forms with the size-snapping flag snap their size to.
struct FormGrid {
    int32_t step = 0; // 0 the character cell, 1..128 pixels, -2 the measured size of font 4
    int32_t offset = 0;
    int32_t char_width = 6, char_height = 13; // what step -2 uses
};

struct DesignerState {
    bool grid_by_char = false; // VN_SETGRIDPOSBYCHAR: stored only
    Cursors cursors;
    DesignerGrid grid;
    FormGrid form_grid;
    RECT dirty{}; // screen coordinates; empty = the whole form
    bool design_on = false;
    int32_t sub_mode = 0, saved_sub_mode = 0;
    bool size_mode = false;
};

DesignerState g_designer;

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

} // namespace

void designer_start()
{
    g_designer = {};
    rubber_band_start();
    // The grid follows the character cell measured at start-up.
    const CharCell &cell = char_cell();
    g_designer.grid.width = grid_step(static_cast<int32_t>(cell.width));
    g_designer.grid.height = grid_step(static_cast<int32_t>(cell.height));
    drag_handles_start();
}

void designer_end() noexcept
{
    rubber_band_end();
    g_designer = {};
}

DesignerGrid designer_grid() noexcept { return g_designer.grid; }
bool design_mode() noexcept { return g_designer.design_on; }
int32_t design_sub_mode() noexcept { return g_designer.sub_mode; }
bool designer_size_mode() noexcept { return g_designer.size_mode; }

void set_design_mode(bool on, int32_t sub_mode) noexcept
{
    g_designer.design_on = on;
    g_designer.sub_mode = g_designer.saved_sub_mode = sub_mode;
}

void set_capture_sub_mode(bool capturing) noexcept
{
    g_designer.sub_mode = capturing ? kCaptureSubMode : g_designer.saved_sub_mode;
}

HCURSOR designer_cursor(HWND form) noexcept
{
    return loaded_cursor(is_capture_form(form) ? g_designer.cursors.ready : g_designer.cursors.normal);
}

HCURSOR designer_control_cursor(bool move_zone) noexcept
{
    return loaded_cursor(move_zone ? g_designer.cursors.move : g_designer.cursors.over);
}

HCURSOR designer_drag_cursor() noexcept { return loaded_cursor(g_designer.cursors.drag); }

void designer_window_gone(HWND window) noexcept
{
    band_window_gone(window);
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

VN_EXPORT(void) VN_SETSIZEMODE(int32_t flag)
{
    if (on_gui_thread())
        g_designer.size_mode = flag != 0;
}
