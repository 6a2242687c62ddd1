// Window geometry: rectangles by kind, how two rectangles lie, and moving, sizing, snapping,
// fitting and scrolling of forms and controls.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/control_lists.h"
#include "controls/designer.h"
#include "controls/sibling_modules.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/message_loop.h"
#include "core/ole_text.h"
#include "core/redraw.h"
#include "core/strings.h"
#include "core/window_geometry.h"
#include "core/work_area.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kSmallestTargetSide = 32; // minimum tracking size while sizing to a target

// VN_GETPOS modes.
enum PositionMode : int32_t {
    kScreenPixels = 1,
    kBelowCaptionAndMenu = 2,
    kBelowCaption = 3,
    kInParent = 4,
    kInOwnerForm = 5,
};

// VN_GETSIZE modes.
enum SizeMode : int32_t { kWindowPixels = 1, kClientPixels = 2, kWindowUnits = 3 };

// VN_SCROLLTO: the mode that counts the line from the last one.
constexpr int32_t kFromLastLine = 1;

// The rich-edit class in use, upper case: that of the rich-edit module the controls loaded, or the
// older module's class while none is loaded.
std::string rich_edit_class()
{
    const std::string_view loaded = rich_edit_class_name();
    return loaded.empty() ? std::string("RICHEDIT") : upper(loaded);
}

// A rectangle from x, y, width and height whose far sides saturate instead of overflowing.
RECT rectangle(int32_t x, int32_t y, int32_t width, int32_t height) noexcept
{
    return {x, y, saturate(static_cast<double>(x) + width), saturate(static_cast<double>(y) + height)};
}

// VN_AREAFITP: 0 apart (or either empty), 1 the second wholly inside the first, 2 in part.
int32_t area_fit(const RECT &first, const RECT &second) noexcept
{
    RECT common{};
    if (!IntersectRect(&common, &first, &second))
        return 0;
    return EqualRect(&common, &second) ? 1 : 2;
}

int32_t moved(int32_t value, double by) noexcept { return saturate(static_cast<double>(value) + by); }

// Maps a rectangle between client coordinates (0 = the screen).
RECT map_rectangle(HWND from, HWND to, const RECT &area) noexcept
{
    POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
    MapWindowPoints(from, to, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

RECT window_rectangle(HWND window) noexcept
{
    RECT area{};
    GetWindowRect(window, &area);
    return area;
}

// The parent of a child window; 0 for a top-level window, whose GetParent is its owner.
HWND child_parent(HWND window) noexcept { return ISCHILDWINDOW(window) ? GetParent(window) : nullptr; }

// Moves every child window of a window by dx, dy in its client area, the z-order kept.
void move_children(HWND window, int32_t dx, int32_t dy)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    // Their move events may destroy windows meanwhile.
    for (const HWND child : children) {
        if (!IsWindow(child))
            continue;
        const RECT area = map_rectangle(nullptr, window, window_rectangle(child));
        SetWindowPos(child, nullptr, moved(area.left, dx), moved(area.top, dy), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
}

// ---- Rectangles by kind (VN_GETAREAPIXELS) ----

using AreaRoutine = bool (*)(HWND window, int32_t item, int32_t sub_item, RECT &area);

bool list_view(HWND window) { return WINDOWCLASSNAME(window) == "SYSLISTVIEW32"; }

constexpr struct AreaKind {
    std::string_view name;
    AreaRoutine routine;
} kAreaKinds[] = {
    {"WS",
     [](HWND window, int32_t, int32_t, RECT &area) {
         area = window_rectangle(window);
         return true;
     }},
    {"W",
     [](HWND window, int32_t, int32_t, RECT &area) {
         area = map_rectangle(nullptr, window, window_rectangle(window));
         return true;
     }},
    {"WP",
     [](HWND window, int32_t, int32_t, RECT &area) {
         area = map_rectangle(nullptr, child_parent(window), window_rectangle(window));
         return true;
     }},
    {"WF",
     [](HWND window, int32_t, int32_t, RECT &area) {
         area = map_rectangle(nullptr, OWNERFORMOF(window), window_rectangle(window));
         return true;
     }},
    {"CS",
     [](HWND window, int32_t, int32_t, RECT &area) {
         GetClientRect(window, &area);
         area = map_rectangle(window, nullptr, area);
         return true;
     }},
    {"C", [](HWND window, int32_t, int32_t, RECT &area) { return GetClientRect(window, &area) != 0; }},
    {"LVI",
     [](HWND window, int32_t item, int32_t, RECT &area) {
         area = {LVIR_BOUNDS, 0, 0, 0};
         return list_view(window) &&
                SendMessageA(window, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&area)) != 0;
     }},
    {"LVSI",
     [](HWND window, int32_t item, int32_t sub_item, RECT &area) {
         area = {LVIR_BOUNDS, sub_item, 0, 0};
         return list_view(window) && SendMessageA(window, LVM_GETSUBITEMRECT, static_cast<WPARAM>(item),
                                                  reinterpret_cast<LPARAM>(&area)) != 0;
     }},
};

// The rectangle of a kind; false when the window is not a window (nothing is to be written).
// Unknown kinds and failed queries give an empty rectangle.
bool area_by_kind(HWND window, std::string_view kind, int32_t item, int32_t sub_item, RECT &area)
{
    area = {};
    const std::string wanted = upper(kind);
    if (!window) {
        if (wanted == "DW")
            area = GETWORKAREA(nullptr, 0);
        return true;
    }
    if (!IsWindow(window))
        return false;
    for (const AreaKind &entry : kAreaKinds)
        if (entry.name == wanted) {
            if (!entry.routine(window, item, sub_item, area))
                area = {};
            break;
        }
    return true;
}

// ---- Sizing a form to a target (VN_MAXBYCLIENT, VN_MAXBYSCREEN) ----

void size_to_target(std::string_view name, int32_t margin, bool redraw, bool by_client)
{
    const HWND window = CONTROLHANDLE(name, 0, true);
    if (!window || !IsWindow(window) || ISCHILDWINDOW(window))
        return;
    FormRecord *form = form_of_window(window);
    if (!form)
        return;
    RECT target = GETWORKAREA(window, 0);
    if (by_client) {
        // The frame on each side, so that the client area is what fills the work area.
        const RECT outer = window_rectangle(window);
        RECT inner{};
        GetClientRect(window, &inner);
        inner = map_rectangle(window, nullptr, inner);
        target = {moved(target.left, -(inner.left - outer.left)), moved(target.top, -(inner.top - outer.top)),
                  moved(target.right, outer.right - inner.right), moved(target.bottom, outer.bottom - inner.bottom)};
    }
    target = {moved(target.left, margin), moved(target.top, margin), moved(target.right, -static_cast<double>(margin)),
              moved(target.bottom, -static_cast<double>(margin))};
    const int32_t width = moved(target.right, -static_cast<double>(target.left));
    const int32_t height = moved(target.bottom, -static_cast<double>(target.top));

    SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) & ~static_cast<LONG>(WS_MAXIMIZE));
    const std::array<int32_t, 4> saved = {form->min_track_width, form->min_track_height, form->max_track_width,
                                          form->max_track_height};
    form->min_track_width = form->min_track_height = kSmallestTargetSide;
    form->max_track_width = width;
    form->max_track_height = height;
    {
        const FixedMaximizeScope sizing({target.left, target.top});
        MoveWindow(window, target.left, target.top, width, height, redraw);
    }
    // The form's events may have closed it meanwhile.
    if (FormRecord *again = form_of_window(window)) {
        again->min_track_width = saved[0];
        again->min_track_height = saved[1];
        again->max_track_width = saved[2];
        again->max_track_height = saved[3];
    }
}

// ---- Scrolling to a line (VN_SCROLLTO) ----

enum class Scrolling { None, ListLines, EditLines };

Scrolling scrolling_of(HWND window)
{
    static constexpr std::string_view kListClasses[] = {"LISTBOX", "VORNA_PLIST32", "VORNA_FLIST32"};
    const std::string name = WINDOWCLASSNAME(window);
    if (std::find(std::begin(kListClasses), std::end(kListClasses), name) != std::end(kListClasses))
        return Scrolling::ListLines;
    if (name == "EDIT" || name == masked_edit_class() || name == rich_edit_class())
        return Scrolling::EditLines;
    return Scrolling::None;
}

// The wanted top line within 0..last (last >= 0).
int32_t top_line(int32_t mode, int32_t line, int32_t last) noexcept
{
    const long long target = static_cast<long long>(line) + (mode == kFromLastLine ? last : 0);
    return static_cast<int32_t>(std::clamp<long long>(target, 0, last));
}

} // namespace

void scroll_to(std::string_view name, int32_t id, int32_t mode, int32_t line)
{
    const HWND window = CONTROLHANDLE(name, id, true);
    if (!window || !IsWindow(window))
        return;
    switch (scrolling_of(window)) {
    case Scrolling::ListLines: {
        const auto last = static_cast<int32_t>(SendMessageA(window, LB_GETCOUNT, 0, 0)) - 1;
        if (last >= 0)
            SendMessageA(window, LB_SETTOPINDEX, static_cast<WPARAM>(top_line(mode, line, last)), 0);
        break;
    }
    case Scrolling::EditLines: {
        const auto last = static_cast<int32_t>(SendMessageA(window, EM_GETLINECOUNT, 0, 0)) - 1;
        if (last < 0)
            break;
        const auto first = static_cast<int32_t>(SendMessageA(window, EM_GETFIRSTVISIBLELINE, 0, 0));
        SendMessageA(window, EM_LINESCROLL, 0, static_cast<LPARAM>(top_line(mode, line, last) - first));
        break;
    }
    case Scrolling::None: break;
    }
}

void fit_form_in_screen(std::string_view name, bool redraw)
{
    const HWND window = FORMHANDLEBYNAME(name);
    if (!window || ISCHILDWINDOW(window))
        return;
    const RECT work = GETWORKAREA(window, 0);
    const RECT area = window_rectangle(window);
    const int32_t width = area.right - area.left, height = area.bottom - area.top;
    int32_t x = std::max<int32_t>(area.left, work.left), y = std::max<int32_t>(area.top, work.top);
    // Too wide or too tall: the right or bottom edge wins.
    if (moved(x, width) > work.right)
        x = moved(work.right, -static_cast<double>(width));
    if (moved(y, height) > work.bottom)
        y = moved(work.bottom, -static_cast<double>(height));
    if (x != area.left || y != area.top)
        MoveWindow(window, x, y, width, height, redraw);
}

} // namespace vn

using namespace vn;

// ---- Rectangles ----

VN_EXPORT(int32_t)
VN_AREAFITP(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2, int32_t h2)
{
    return area_fit(rectangle(x1, y1, w1, h1), rectangle(x2, y2, w2, h2));
}

VN_EXPORT(int32_t) VN_AREAFIT(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2)
{
    return area_fit(rectangle(x_pixels(x1), y_pixels(y1), x_pixels(w1), y_pixels(h1)),
                    rectangle(x_pixels(x2), y_pixels(y2), x_pixels(w2), y_pixels(h2)));
}

VN_EXPORT(void)
VN_GETAREAPIXELS(HWND window, int32_t *x, int32_t *y, int32_t *width, int32_t *height, VNTEXT kind, int32_t item,
                 int32_t sub_item)
{
    TextArg name(kind);
    guarded([&] {
        RECT area{};
        if (!area_by_kind(window, name.view(), item, sub_item, area))
            return;
        put(x, static_cast<int32_t>(area.left));
        put(y, static_cast<int32_t>(area.top));
        put(width, static_cast<int32_t>(area.right - area.left));
        put(height, static_cast<int32_t>(area.bottom - area.top));
    });
}

VN_EXPORT(void)
VN_GETAREA(VNTEXT form, int32_t id, float *x, float *y, float *width, float *height, VNTEXT kind, int32_t item,
           int32_t sub_item)
{
    TextArg form_name(form), kind_name(kind);
    guarded([&] {
        put(x, 0.0f);
        put(y, 0.0f);
        put(width, 0.0f);
        put(height, 0.0f);
        // The work area belongs to no control, whatever form and ID are given; every other kind needs a window.
        const bool work_area = upper(kind_name.view()) == "DW";
        const HWND window = work_area ? nullptr : CONTROLHANDLE(form_name.view(), id, true);
        if (!window && !work_area)
            return;
        RECT area{};
        if (!area_by_kind(window, kind_name.view(), item, sub_item, area))
            return;
        put(x, x_units(area.left));
        put(y, y_units(area.top));
        put(width, x_units(area.right - area.left));
        put(height, y_units(area.bottom - area.top));
    });
}

// ---- Moving and sizing ----

VN_EXPORT(void) VN_RESIZEC(VNTEXT form, int32_t id, float x, float y, float width, float height)
{
    TextArg name(form);
    guarded([&] {
        const HWND window = CONTROLHANDLE(name.view(), id, true);
        if (!window || !IsWindow(window))
            return;
        if (row_column_order())
            std::swap(x, y);
        const RECT now = window_rectangle(window);
        const int32_t pixel_width = width < 0 ? now.right - now.left : x_pixels(width);
        const int32_t pixel_height = height < 0 ? now.bottom - now.top : y_pixels(height);
        MoveWindow(window, x_pixels(x), y_pixels(y), pixel_width, pixel_height, TRUE);
    });
}

VN_EXPORT(void) VN_MOVEFORM(VNTEXT form, float x, float y)
{
    TextArg name(form);
    guarded([&] {
        const HWND window = FORMHANDLEBYNAME(name.view());
        if (!window)
            return;
        if (row_column_order())
            std::swap(x, y);
        const RECT now = window_rectangle(window);
        MoveWindow(window, x_pixels(x), y_pixels(y), now.right - now.left, now.bottom - now.top, TRUE);
    });
}

VN_EXPORT(void) VN_GETSIZEC(VNTEXT form, int32_t id, float *x, float *y, float *width, float *height)
{
    TextArg name(form);
    guarded([&] {
        put(x, 0.0f);
        put(y, 0.0f);
        put(width, 0.0f);
        put(height, 0.0f);
        const HWND window = FORMHANDLEBYNAME(name.view());
        if (!window || id == 0)
            return;
        const HWND control = FINDCONTROL(window, id);
        if (!control)
            return;
        RECT area = window_rectangle(control);
        if (designer_size_mode() && WINDOWCLASSNAME(control) == "COMBOBOX" && ISDROPDOWNCOMBO(control))
            SendMessageA(control, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&area));
        area = map_rectangle(nullptr, window, area);
        float left = x_units(area.left), top = y_units(area.top);
        if (row_column_order())
            std::swap(left, top);
        put(x, left);
        put(y, top);
        put(width, x_units(area.right - area.left));
        put(height, y_units(area.bottom - area.top));
    });
}

VN_EXPORT(void) VN_GETSIZE(VNTEXT form, float *width, float *height, int32_t mode)
{
    TextArg name(form);
    guarded([&] {
        put(width, 0.0f);
        put(height, 0.0f);
        const HWND window = FORMHANDLEBYNAME(name.view());
        if (!window)
            return;
        RECT area{};
        if (mode == kWindowPixels || mode == kWindowUnits)
            area = window_rectangle(window);
        else
            GetClientRect(window, &area);
        const int32_t w = area.right - area.left, h = area.bottom - area.top;
        const bool pixels = mode == kWindowPixels || mode == kClientPixels;
        put(width, pixels ? static_cast<float>(w) : x_units(w));
        put(height, pixels ? static_cast<float>(h) : y_units(h));
    });
}

VN_EXPORT(void) VN_GETPOS(VNTEXT form, float *x, float *y, int32_t mode)
{
    TextArg name(form);
    guarded([&] {
        float left = 0, top = 0;
        if (const HWND window = FORMHANDLEBYNAME(name.view())) {
            const RECT area = window_rectangle(window);
            POINT corner{area.left, area.top};
            switch (mode) {
            case kScreenPixels:
                left = static_cast<float>(corner.x);
                top = static_cast<float>(corner.y);
                break;
            case kBelowCaptionAndMenu:
            case kBelowCaption: {
                const int menu = mode == kBelowCaptionAndMenu ? GetSystemMetrics(SM_CYMENU) : 0;
                left = x_units(moved(corner.x, GetSystemMetrics(SM_CXFRAME)));
                top = y_units(moved(corner.y, static_cast<double>(GetSystemMetrics(SM_CYCAPTION)) + menu));
                break;
            }
            case kInParent:
            case kInOwnerForm: {
                const HWND parent = child_parent(window);
                MapWindowPoints(nullptr, mode == kInParent ? parent : FINDFORMANCESTOR(parent), &corner, 1);
                left = x_units(corner.x);
                top = y_units(corner.y);
                break;
            }
            default:
                left = x_units(corner.x);
                top = y_units(corner.y);
                break;
            }
        }
        if (row_column_order())
            std::swap(left, top);
        put(x, left);
        put(y, top);
    });
}

VN_EXPORT(void) VN_SNAPCONTROL(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] {
        const HWND window = FORMHANDLEBYNAME(name.view());
        const HWND control = window ? FINDCONTROL(window, id) : nullptr;
        if (!control)
            return;
        const RECT area = window_rectangle(control);
        POINT corner{area.left, area.top};
        MapWindowPoints(nullptr, window, &corner, 1);
        const DesignerGrid grid = designer_grid();
        const int32_t step_x = std::max<int32_t>(grid.width, 1), step_y = std::max<int32_t>(grid.height, 1);
        corner = {step_x * (corner.x / step_x), step_y * (corner.y / step_y)};
        // The grid lies on the form; a control inside a container is moved in the container's coordinates.
        MapWindowPoints(window, GetParent(control), &corner, 1);
        MoveWindow(control, corner.x, corner.y, area.right - area.left, area.bottom - area.top, TRUE);
    });
}

VN_EXPORT(void) VN_MAXBYCLIENT(VNTEXT form, int32_t margin, int32_t redraw)
{
    TextArg name(form);
    guarded([&] { size_to_target(name.view(), margin, redraw != 0, true); });
}

VN_EXPORT(void) VN_MAXBYSCREEN(VNTEXT form, int32_t margin, int32_t redraw)
{
    TextArg name(form);
    guarded([&] { size_to_target(name.view(), margin, redraw != 0, false); });
}

VN_EXPORT(void) VN_FITFORMINSCREEN(VNTEXT form, int32_t redraw)
{
    TextArg name(form);
    guarded([&] { fit_form_in_screen(name.view(), redraw != 0); });
}

// ---- Scrolling ----

VN_EXPORT(void) VN_SCROLLFORM(VNTEXT form, float dx, float dy, VNTEXT letters)
{
    TextArg name(form), options(letters);
    guarded([&] {
        const HWND window = CONTROLHANDLE(name.view(), 0, true);
        if (!window || !IsWindow(window))
            return;
        // The redraw routines look the form up by name; "{ME}" is the form whose event runs now.
        const std::string form_name = upper_trim(name.view()) == "{ME}" ? FORMNAMEBYHANDLE(mestack_top()) : name.str();
        const bool background = upper(options.view()).find("BG") != std::string::npos;
        if (background) {
            ScrollWindow(window, x_pixels(dx), y_pixels(dy), nullptr, nullptr);
            return;
        }
        // The system scrolls nothing of a window whose drawing is off: the children are moved as
        // ScrollWindow would move them, and the whole form is repainted afterwards anyway.
        set_redraw_state(form_name, 0, false);
        move_children(window, x_pixels(dx), y_pixels(dy));
        set_redraw_state(form_name, 0, true);
        redraw_form(form_name);
    });
}

VN_EXPORT(void) VN_SCROLLTO(VNTEXT form, int32_t id, int32_t mode, int32_t line)
{
    TextArg name(form);
    guarded([&] { scroll_to(name.view(), id, mode, line); });
}
