// Layers and z-order: every control row carries a layer, and a form shows and hides its controls
// by layer at once (wizard pages, tab pages, modes of a form); the z-order of controls, and moving
// groups of them.
#include "core/layers.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "controls/creation.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/redraw.h"
#include "core/strings.h"
#include "core/subclass.h"
#include "core/window_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kLayerCeiling = 1000; // the highest layer stays below this
constexpr int32_t kEnablingOption = 0x20;
constexpr int32_t kActionBits = 0x1F;
constexpr const char *kDragHandleClass = "VORNA50_DRAGHANDLES_32";
constexpr UINT kGetAttachedControl = 1145; // a drag-handle control's attached control
constexpr UINT kRepaintAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;
constexpr UINT kQuietPlace = SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE;
constexpr UINT kDepthPlace = SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;

struct LayerSettings {
    int32_t highest = 99;
    int32_t group_first = 1, group_last = 99;
    int32_t group_redraw = 0;
};
LayerSettings g_layers;

// What VN_DISPLAYLAYER does to a control of the shown layer and to any other of the group.
enum class Change { None, Show, Hide };
struct LayerAction {
    Change shown_layer, other;
};
constexpr LayerAction kLayerActions[] = {
    {Change::Show, Change::Hide}, // 0: this layer and layer 0, the rest hidden
    {Change::Show, Change::Hide}, // 1: this layer alone
    {Change::Show, Change::None}, // 2: this layer shown, the rest untouched
    {Change::Hide, Change::None}, // 3: this layer hidden, the rest untouched
    {Change::Show, Change::Show}, // 4: the whole group shown
};

bool in_group(int32_t layer) noexcept
{
    return layer == 0 || (layer >= g_layers.group_first && layer <= g_layers.group_last);
}

// The row again after an event may have run: null when it no longer belongs to this control.
WindowRow *same_row(int32_t row, int32_t slot, int32_t id) noexcept
{
    WindowRow *entry = window_row(row);
    return entry && entry->used && entry->form_slot == slot && entry->control_id == id ? entry : nullptr;
}

bool has_visible_style(HWND window) noexcept { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// A control's window rectangle in the client coordinates of a form.
RECT rectangle_in(HWND form, HWND control) noexcept
{
    RECT area{};
    GetWindowRect(control, &area);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT *>(&area), 2);
    return area;
}

struct Display {
    HWND form;
    int32_t slot;
    bool enabling;
    bool drawing_off;
    RECT dirty{};
    bool changed = false;

    void add(HWND control)
    {
        if (!drawing_off)
            return;
        const RECT area = rectangle_in(form, control);
        if (changed)
            UnionRect(&dirty, &dirty, &area);
        else
            dirty = area;
        changed = true;
    }

    void show(int32_t row, int32_t id, HWND control)
    {
        if (has_visible_style(control))
            return;
        add(control);
        if (enabling)
            if (const WindowRow *entry = same_row(row, slot, id); entry && !entry->disabled)
                EnableWindow(control, TRUE);
        ShowWindow(control, SW_SHOW);
    }

    void hide(int32_t row, int32_t id, HWND control)
    {
        if (!has_visible_style(control))
            return;
        add(control);
        const bool was_disabled = !IsWindowEnabled(control);
        ShowWindow(control, SW_HIDE);
        if (!enabling || !IsWindow(control))
            return;
        // A control the application had disabled stays so when its layer is shown again.
        if (!was_disabled)
            EnableWindow(control, FALSE);
        if (WindowRow *entry = same_row(row, slot, id))
            entry->disabled = was_disabled;
    }
};

void DISPLAYLAYER(std::string_view name, int32_t layer, int32_t mode)
{
    const int32_t action = mode & kActionBits;
    const int32_t slot = FORMSLOTBYNAME(name);
    const FormRecord *record = form_record(slot);
    if (layer < 0 || layer > g_layers.highest || !record)
        return;
    const HWND form = record->window;
    if (!form || !IsWindow(form))
        return;
    const bool visible = IsWindowVisible(form) != 0;
    // Only a focus inside this form is taken away while its controls change, and given back after.
    HWND focus = GetFocus();
    const bool focus_inside = visible && focus && (focus == form || IsChild(form, focus));
    if (focus_inside)
        SetFocus(nullptr);
    Display display{form, slot, (mode & kEnablingOption) != 0, visible};
    if (visible)
        SendMessageA(form, WM_SETREDRAW, FALSE, 0);

    if (action < static_cast<int32_t>(std::size(kLayerActions))) {
        const LayerAction &rule = kLayerActions[static_cast<size_t>(action)];
        // Showing and hiding raise events, which may change the table or close the form.
        for (int32_t row = 1; row <= highest_window_row() && IsWindow(form); ++row) {
            const WindowRow *entry = window_row(row);
            if (!entry || !entry->used || entry->control_id <= 0 || entry->form_slot != slot || !in_group(entry->layer))
                continue;
            const int32_t id = entry->control_id, own_layer = entry->layer;
            const HWND control = FINDCONTROL(form, id);
            if (!control)
                continue;
            const bool shown_layer = own_layer == layer || (action == 0 && own_layer == 0);
            switch (shown_layer ? rule.shown_layer : rule.other) {
            case Change::Show: display.show(row, id, control); break;
            case Change::Hide: display.hide(row, id, control); break;
            case Change::None: break;
            }
        }
    }
    if (!IsWindow(form))
        return;

    if (visible) {
        SendMessageA(form, WM_SETREDRAW, TRUE, 0);
        if (g_layers.group_redraw != 0) {
            RECT client{};
            GetClientRect(form, &client);
            RECT area = display.changed ? display.dirty : client;
            IntersectRect(&area, &area, &client);
            RedrawWindow(form, &area, nullptr, kRepaintAll);
        } else {
            RedrawWindow(form, nullptr, nullptr, kRepaintAll);
        }
    } else {
        RedrawWindow(form, nullptr, nullptr, kRepaintAll);
    }
    if (focus_inside) {
        if (IsWindow(focus) && IsWindowVisible(focus))
            PostMessageA(form, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), 1);
        else
            PostMessageA(form, WM_NEXTDLGCTL, 0, 0); // the next tab stop
    }
}

// The controls an ID list names, in order: items up to each "," read as numbers rounded to the
// nearest integer; the first item below 1 (an empty one too) ends the list; IDs without a control
// are skipped.
std::vector<HWND> listed_controls(HWND form, std::string_view list)
{
    std::vector<HWND> controls;
    for (size_t at = 0;;) {
        const size_t comma = list.find(',', at);
        const int32_t id =
            round_even(read_number(list.substr(at, comma == std::string_view::npos ? comma : comma - at)));
        if (id < 1)
            break;
        if (const HWND control = FINDCONTROL(form, id))
            controls.push_back(control);
        if (comma == std::string_view::npos)
            break;
        at = comma + 1;
    }
    return controls;
}

// Runs a change of several controls with the form's drawing off, then repaints the form once.
template <class Change> void change_controls(std::string_view name, std::string_view list, Change change)
{
    const HWND form = FORMHANDLEBYNAME(name);
    if (!form || !IsWindow(form))
        return;
    const std::vector<HWND> controls = listed_controls(form, list);
    if (controls.empty())
        return;
    const bool visible = IsWindowVisible(form) != 0;
    if (visible)
        SendMessageA(form, WM_SETREDRAW, FALSE, 0);
    HWND previous = nullptr;
    for (const HWND control : controls) {
        if (!IsWindow(form))
            return;
        if (IsWindow(control)) {
            change(control, previous);
            previous = control;
        }
    }
    if (!IsWindow(form))
        return;
    if (visible)
        SendMessageA(form, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(form, nullptr, nullptr, kRepaintAll);
}

void set_depth(std::string_view name, int32_t id, std::string_view where)
{
    const HWND control = CONTROLHANDLE(name, id, true);
    if (!control || !IsWindow(control))
        return;
    const std::string place = upper(where);
    if (place == "F") {
        SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, kDepthPlace);
    } else if (place == "B") {
        SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, kDepthPlace);
    } else if (place == "DB") {
        // The handles go right above the control they are attached to.
        if (WINDOWCLASSNAME(control) != kDragHandleClass)
            return;
        const auto attached = reinterpret_cast<HWND>(SendMessageA(control, kGetAttachedControl, 0, 0));
        if (!attached || !IsWindow(attached))
            return;
        SetWindowPos(control, attached, 0, 0, 0, 0, kDepthPlace | SWP_NOREDRAW);
        SetWindowPos(attached, control, 0, 0, 0, 0, kDepthPlace);
    } else if (const int32_t other_id = round_even(read_number(place)); other_id != 0) {
        if (const HWND other = CONTROLHANDLE(name, other_id, true); other && other != control)
            SetWindowPos(control, other, 0, 0, 0, 0, kDepthPlace);
    }
}

} // namespace

void layers_start() noexcept
{
    g_layers = {};
    set_auto_redraw_state(true);
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SETLAYER(int32_t n) { set_current_layer(n == -1 ? -1 : std::clamp(n, 0, g_layers.highest)); }

VN_EXPORT(void) VN_DEFMAXLAYER(int32_t n)
{
    if (n > g_layers.highest && n < kLayerCeiling)
        g_layers.highest = g_layers.group_last = n;
}

VN_EXPORT(void) VN_SETONLAYER(VNTEXT form, int32_t id, int32_t layer)
{
    TextArg name(form);
    guarded([&] {
        if (layer < 0 || layer > g_layers.highest)
            return;
        const HWND control = CONTROLHANDLE(name.view(), id, true);
        if (WindowRow *row = control ? window_row(CONTROLROWOF(control)) : nullptr; row && row->used)
            row->layer = layer;
    });
}

VN_EXPORT(void) VN_PUTONLAYER(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] {
        if (id == 0)
            return;
        if (const HWND control = CONTROLHANDLE(name.view(), id, true); control && IsWindow(control))
            SUBCLASSWINDOW(control, current_subclass_mode(), 0);
    });
}

VN_EXPORT(void) VN_DEFLAYERGROUP(int32_t first, int32_t last, int32_t redraw_mode)
{
    if (first == 0)
        first = 1;
    if (last == 0)
        last = g_layers.highest;
    if (first < 1 || first > last || last > g_layers.highest)
        return;
    g_layers.group_first = first;
    g_layers.group_last = last;
    g_layers.group_redraw = redraw_mode;
}

VN_EXPORT(void) VN_DISPLAYLAYER(VNTEXT form, int32_t layer, int32_t mode)
{
    TextArg name(form);
    guarded([&] { DISPLAYLAYER(name.view(), layer, mode); });
}

VN_EXPORT(void) VN_SETZORDER(VNTEXT form, VNTEXT ids)
{
    TextArg name(form), list(ids);
    guarded([&] {
        change_controls(name.view(), list.view(), [](HWND control, HWND previous) {
            SetWindowPos(control, previous ? previous : HWND_TOP, 0, 0, 0, 0, kQuietPlace);
        });
    });
}

VN_EXPORT(void) VN_MOVECONTROLS(VNTEXT form, VNTEXT ids, int32_t dx, int32_t dy)
{
    TextArg name(form), list(ids);
    guarded([&] {
        change_controls(name.view(), list.view(), [dx, dy](HWND control, HWND) {
            // In the coordinates of the control's own parent, which may be a container of the form.
            RECT area{};
            GetWindowRect(control, &area);
            MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT *>(&area), 1);
            SetWindowPos(control, nullptr, saturate(static_cast<double>(area.left) + dx),
                         saturate(static_cast<double>(area.top) + dy), 0, 0,
                         SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER | SWP_NOSIZE);
        });
    });
}

VN_EXPORT(void) VN_SETDEPTH(VNTEXT form, int32_t id, VNTEXT where)
{
    TextArg name(form), place(where);
    guarded([&] { set_depth(name.view(), id, place.view()); });
}
