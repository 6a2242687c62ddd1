// Auto-size lists: each form slot lists windows with the rectangle they had when they were listed,
// and every size change of the form moves them along, scaled or anchored per axis.
#include "controls/autosize.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

// Each key found anywhere in the upper-cased letters sets its flag.
struct FlagLetters {
    std::string_view key;
    int32_t flag;
};
constexpr FlagLetters kFlagLetters[] = {
    {"V", kScaleVertically},  {"H", kScaleHorizontally}, {"FT", kKeepFormTop},    {"FB", kKeepFormBottom},
    {"FL", kKeepFormLeft},    {"FR", kKeepFormRight},    {"CT", kKeepCurrentTop}, {"CB", kKeepCurrentBottom},
    {"CL", kKeepCurrentLeft}, {"CR", kKeepCurrentRight},
};

// The flags that steer one axis; both axes follow the same rule.
struct AxisFlags {
    int32_t scale, form_near, form_far, current_near, current_far;
};
constexpr AxisFlags kVertical{kScaleVertically, kKeepFormTop, kKeepFormBottom, kKeepCurrentTop, kKeepCurrentBottom};
constexpr AxisFlags kHorizontal{kScaleHorizontally, kKeepFormLeft, kKeepFormRight, kKeepCurrentLeft, kKeepCurrentRight};

// A stretch of one axis: where it starts and how long it is.
struct Span {
    int64_t start = 0, length = 0;
};

int32_t clamped(int64_t value) noexcept
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int64_t scaled(int64_t value, int64_t new_total, int64_t old_total) noexcept
{
    return round_even(static_cast<double>(new_total) * static_cast<double>(value) / static_cast<double>(old_total));
}

// Where a listed span goes along one axis when the client extent changes from old_total to
// new_total. `current` is where the window stands now. An F anchor keeps the distance the window
// had to that form edge when it was listed, a C anchor keeps the edge where it stands now; without
// the axis flag the span keeps its position and gets back its listed length.
Span follow(const AxisFlags &axis, int32_t flags, Span listed, int64_t old_total, int64_t new_total, Span current)
{
    const Span stretched{scaled(listed.start, new_total, old_total), scaled(listed.length, new_total, old_total)};
    int64_t start = listed.start;
    int64_t far_gap = old_total - (listed.start + listed.length);
    bool near_anchor = (flags & axis.form_near) != 0;
    if (!near_anchor) {
        near_anchor = (flags & axis.current_near) != 0;
        start = current.start;
    }
    bool far_anchor = (flags & axis.form_far) != 0;
    if (!far_anchor) {
        far_anchor = (flags & axis.current_far) != 0;
        far_gap = new_total - (current.start + current.length);
    }
    Span placed = (flags & axis.scale) ? stretched : Span{start, listed.length};
    if (near_anchor && far_anchor)
        placed = {start, new_total - (start + far_gap)};
    else if (near_anchor)
        placed.start = start;
    else if (far_anchor)
        placed.start = new_total - (placed.length + far_gap);
    return placed;
}

int32_t g_pending_flags = 0;

} // namespace

int32_t AUTOSIZEFLAGSOF(std::string_view letters)
{
    const std::string text = upper(letters);
    int32_t flags = 0;
    for (const FlagLetters &entry : kFlagLetters)
        if (text.find(entry.key) != std::string::npos)
            flags |= entry.flag;
    return flags;
}

int32_t take_pending_autosize_flags() noexcept { return std::exchange(g_pending_flags, 0); }

RECT CONTROLRECTINFORM(HWND form, HWND window)
{
    RECT area{};
    GetWindowRect(window, &area);
    if (WINDOWCLASSNAME(window) == "COMBOBOX" && ISDROPDOWNCOMBO(window)) {
        // Some combo boxes answer 0 on success, so the rectangle tells.
        RECT dropped{};
        SendMessageA(window, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
        if (!IsRectEmpty(&dropped))
            area = dropped;
    }
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT *>(&area), 2);
    return area;
}

void ADDAUTOSIZEENTRY(int32_t form_slot, HWND window, int32_t flags)
{
    const FormRecord *record = form_record(form_slot);
    if (!record || !record->window || !IsWindow(record->window) || !window || !IsWindow(window))
        return;
    const HWND form = record->window;
    // The form or a window around it would be moved by the form's own size change, which sizes it again.
    if (window == form || IsChild(window, form))
        return;
    // Reading a combo box's list sends it a message; the slot is checked again afterwards.
    const RECT area = CONTROLRECTINFORM(form, window);
    FormRecord *now = form_record(form_slot);
    if (!now || now->window != form)
        return;
    // Each entry keeps the client size it was listed at, so one listed after the form was sized
    // keeps the gaps and proportions it had then.
    RECT client{};
    GetClientRect(form, &client);
    now->autosize.push_back({window, area.left, area.top, area.right - area.left, area.bottom - area.top, flags,
                             client.right, client.bottom});
}

void AUTOSIZECONTROLS(int32_t form_slot, HWND form)
{
    const FormRecord *record = form_record(form_slot);
    if (!record || record->window != form || record->autosize.empty())
        return;
    if (!SENDFORMEVENT(form, VNE_AUTOSIZE_QUERY, 0))
        return;
    // The handler may have closed the form or changed its list; moving a window may size a page
    // form inside, whose own list runs in turn. So the entries are a copy.
    record = form_record(form_slot);
    if (!record || record->window != form || !IsWindow(form))
        return;
    const std::vector<AutosizeEntry> entries = record->autosize;
    RECT client{};
    GetClientRect(form, &client);
    if (client.right <= 0 || client.bottom <= 0)
        return;
    for (const AutosizeEntry &entry : entries) {
        if (!IsWindow(form))
            return;
        const HWND window = entry.window;
        if (!IsWindow(window) || entry.form_width <= 0 || entry.form_height <= 0)
            continue;
        const RECT now = CONTROLRECTINFORM(form, window);
        const Span across = follow(kHorizontal, entry.flags, {entry.left, entry.width}, entry.form_width, client.right,
                                   {now.left, now.right - now.left});
        const Span down = follow(kVertical, entry.flags, {entry.top, entry.height}, entry.form_height, client.bottom,
                                 {now.top, now.bottom - now.top});
        if (!IsWindow(window))
            continue;
        // Listed in the form's client coordinates; moved in its parent's, which differ for a
        // window inside one of the form's containers (and are the screen's for a top-level one).
        POINT origin{clamped(across.start), clamped(down.start)};
        HWND parent = GetAncestor(window, GA_PARENT);
        if (parent == GetDesktopWindow())
            parent = nullptr;
        if (parent != form)
            MapWindowPoints(form, parent, &origin, 1);
        MoveWindow(window, origin.x, origin.y, clamped(across.length), clamped(down.length), TRUE);
        InvalidateRect(window, nullptr, TRUE);
    }
}

void forget_autosize_window(int32_t form_slot, HWND window) noexcept
{
    if (FormRecord *record = form_record(form_slot))
        std::erase_if(record->autosize, [&](const AutosizeEntry &entry) { return entry.window == window; });
}

void autosize_start() noexcept { g_pending_flags = 0; }
void autosize_end() noexcept { g_pending_flags = 0; }

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_USEAUTOSIZE(VNTEXT letters)
{
    TextArg text(letters);
    guarded([&] { g_pending_flags = AUTOSIZEFLAGSOF(text.view()); });
}

VN_EXPORT(void) VN_ADDAUTOSIZE(VNTEXT form, int32_t id, VNTEXT letters)
{
    TextArg name(form);
    TextArg text(letters);
    guarded([&] {
        if (id == 0)
            return;
        if (const HWND control = CONTROLHANDLE(name.view(), id, true))
            ADDAUTOSIZEENTRY(FORMSLOTBYNAME(name.view()), control, AUTOSIZEFLAGSOF(text.view()));
    });
}

VN_EXPORT(void) VN_ADDAUTOSIZEW(VNTEXT form, HWND window, VNTEXT letters)
{
    TextArg name(form);
    TextArg text(letters);
    guarded([&] {
        const HWND form_window = CONTROLHANDLE(name.view(), 0, true);
        if (form_window && IsWindow(window))
            ADDAUTOSIZEENTRY(FORMSLOTBYHANDLE(form_window), window, AUTOSIZEFLAGSOF(text.view()));
    });
}
