// The status bar: one per form, at its bottom edge, divided into up to 32 parts whose widths are
// percentages of the form's client width, character widths, or what is left.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "controls/common_controls.h"
#include "controls/creation.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/form_table.h"
#include "core/geometry.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/font_table.h"
#include "vorna.h"

namespace vn {
namespace {

// Creates a form's status bar, splits it into parts and writes text into them. make_status_bar
// stores the new window in the form record, and that handle stops a second bar while the first one
// lives. The later calls find the bar again by form name, control number and class. Creation and
// set_parts both go through SETSTATUSPARTS, which turns percentages into pixel edges from the
// client width at that moment. The exported functions do nothing when called off the GUI thread.
constexpr std::string_view kStatusBarClass = "MSCTLS_STATUSBAR32";
constexpr int32_t kMostParts = 32;
constexpr char kWidthDelimiter = '|'; // literal, whatever the item delimiter is

using Percentages = std::array<int32_t, kMostParts>;

int32_t client_width(HWND form) noexcept
{
    RECT client{};
    GetClientRect(form, &client);
    return client.right - client.left;
}

// SETSTATUSPARTS: part k < n ends at the sum of its share and those before it; the last part
// reaches the right edge.
void SETSTATUSPARTS(HWND form, HWND bar, int32_t parts, const Percentages &percentages)
{
    // A count of 0 or less becomes one part and 40 becomes 32, so n - 1 is a valid index below.
    const int32_t n = std::clamp(parts, 1, kMostParts);
    const double width = client_width(form);
    std::array<int, kMostParts> edges{};
    int64_t right = 0;
    for (int32_t k = 0; k + 1 < n; ++k) {
        // Each share is rounded down by itself, then added. With a width of 410 and shares of 25
        // and 33, the steps are 102 and 135, so the edges are 102 and 237.
        right += floor_int(width * percentages[static_cast<size_t>(k)] / 100.0);
        edges[static_cast<size_t>(k)] = saturate(static_cast<double>(right));
    }
    // An edge of -1 tells the control to extend the part to its right border.
    edges[static_cast<size_t>(n - 1)] = -1;
    SendMessageA(bar, SB_SETPARTS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(edges.data()));
    // In simple mode the control shows one text and hides the parts, so that mode is switched off.
    SendMessageA(bar, SB_SIMPLE, FALSE, 0);
}

void make_status_bar(int32_t id, std::string_view text, std::string_view letters)
{
    KindCall call{id, 0, 0, 0, 0, std::string(text), std::string(letters)};
    offer_loading_event(call, Offered::kCaption);
    const std::string form = current_form_name();
    const int32_t slot = FORMSLOTBYNAME(form);
    const FormRecord *record = form_record(slot);
    // The test is IsWindow and not null, so the stale handle of a destroyed bar does not block a
    // new one.
    if (!record || !record->window || IsWindow(record->status_bar))
        return;
    const HWND form_window = record->window;

    DWORD style = WS_CHILD | (has_letter(call.letters, 'H') ? 0 : WS_VISIBLE);
    if (GetWindowLongA(form_window, GWL_STYLE) & WS_THICKFRAME)
        style |= SBARS_SIZEGRIP;
    style |= take_appended_style();
    if (take_clipping())
        style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (has_letter(call.letters, 'D'))
        style |= WS_DISABLED;

    float sample_width = 0, sample_height = 0;
    measure_text(std::max(current_font(), 0), "X", sample_width, sample_height, 0);
    const int32_t height = round_even(sample_height + GetSystemMetrics(SM_CYEDGE));

    const HWND bar = CREATECONTROLWINDOW(form, call.id, "msctls_statusbar32", 0, 0, 10, height, call.text, style, 0,
                                         current_subclass_mode(), {});
    // Creation may have raised events that closed the form.
    FormRecord *owner = form_of_window(form_window);
    if (bar && owner) {
        owner->status_bar = bar;
        RECT client{};
        GetClientRect(form_window, &client);
        // The control fits itself to its parent when it gets WM_SIZE, so the width of 10 passed at
        // creation is only provisional.
        SendMessageA(bar, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        int32_t parts = 1;
        // The highest digit wins: "24" gives 4 parts, and no digit gives 1.
        for (char digit = '2'; digit <= '5'; ++digit)
            if (has_letter(call.letters, digit))
                parts = digit - '0';
        // With zero shares the edges before the last are all 0, so the last part fills the bar
        // until VN_SETSBPARTS sets widths.
        SETSTATUSPARTS(form_window, bar, parts, Percentages{});
    }
    FINISHNEWCONTROL();
}

// The widths text: percentages, "@" + character units, or "?" for the rest; each part gets at
// least 1 percent while any is left.
void set_parts(std::string_view form, int32_t id, int32_t parts, std::string_view widths)
{
    const HWND window = FORMHANDLEBYNAME(form);
    if (!window)
        return;
    const int32_t width = client_width(window);
    Percentages percentages;
    // Parts for which the list has no piece keep this 1 percent.
    percentages.fill(1);
    int32_t left = 100;
    int32_t rest_part = -1;
    std::string list(widths);
    if (!list.ends_with(kWidthDelimiter))
        list += kWidthDelimiter;
    const auto pieces = split(list, kWidthDelimiter);
    const size_t count = std::min(pieces.size(), percentages.size());
    for (size_t i = 0; i < count; ++i) {
        const std::string_view piece = trim(pieces[i]);
        int32_t share = 0;
        if (piece.starts_with('@')) {
            // A form without width has no share to give; the part takes its minimum.
            if (width > 0)
                share = floor_int(char_cell().width * read_number(piece.substr(1)) * 100.0 / width);
        } else if (piece == "?" && rest_part < 0) {
            rest_part = static_cast<int32_t>(i);
        } else {
            share = round_even(read_number(piece));
        }
        // The cap comes last, so it beats the minimum: "60|50|10" gives 60, 40 and 0.
        share = std::min(std::max(share, 1), left);
        percentages[i] = share;
        left -= share;
    }
    // Filled in after the loop, because pieces that follow the "?" must take their share first.
    if (rest_part >= 0)
        percentages[static_cast<size_t>(rest_part)] = left;
    if (const HWND bar = control_of_class(form, id, kStatusBarClass))
        SETSTATUSPARTS(window, bar, parts, percentages);
}

void set_part_text(std::string_view form, int32_t id, int32_t part, std::string_view text, std::string_view letters)
{
    const HWND bar = control_of_class(form, id, kStatusBarClass);
    if (!bar)
        return;
    // Parts count from 1 for the caller and from 0 for the control. The index stays below 32,
    // clear of the drawing flags that share the same argument.
    const auto index = static_cast<WPARAM>(std::clamp(part, 1, kMostParts) - 1);
    if (has_letter(letters, 'O')) {
        // For an owner-drawn part the control hands this number back to the drawing code, so the
        // text is read as a number and not shown.
        SendMessageA(bar, SB_SETTEXTA, index | SBT_OWNERDRAW, round_even(read_number(text)));
        return;
    }
    // N wins when both N and P are given.
    const WPARAM look = has_letter(letters, 'N') ? SBT_NOBORDERS : has_letter(letters, 'P') ? SBT_POPOUT : 0;
    const std::string line(text);
    SendMessageA(bar, SB_SETTEXTA, index | look, reinterpret_cast<LPARAM>(line.c_str()));
}

} // namespace
} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_STATUSBAR(int32_t id, VNTEXT text, VNTEXT letters)
{
    TextArg t(text), l(letters);
    guarded([&] {
        if (on_gui_thread())
            make_status_bar(id, t.view(), l.view());
    });
}

VN_EXPORT(void) VN_SETSBPARTS(VNTEXT form, int32_t id, int32_t parts, VNTEXT widths)
{
    TextArg name(form), w(widths);
    guarded([&] {
        if (on_gui_thread())
            set_parts(name.view(), id, parts, w.view());
    });
}

VN_EXPORT(void) VN_SETSBTEXT(VNTEXT form, int32_t id, int32_t part, VNTEXT text, VNTEXT letters)
{
    TextArg name(form), t(text), l(letters);
    guarded([&] {
        if (on_gui_thread())
            set_part_text(name.view(), id, part, t.view(), l.view());
    });
}
