// Scroll messages of a form: a scroll bar (the form's own or a control) is moved here, by line,
// page or thumb, and reports where it went; up-downs and track bars report their own position.
#include "core/scroll_events.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/form_table.h"
#include "core/lookup.h"
#include "core/notice.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

// Controls that keep a position of their own report it on every scroll message.
struct PositionQuery {
    std::string_view class_name;
    UINT message;
};
constexpr PositionQuery kPositionQueries[] = {{"MSCTLS_UPDOWN32", UDM_GETPOS32}, {"MSCTLS_TRACKBAR32", TBM_GETPOS}};

// The position a scroll request asks for, before it is clamped to the range.
int64_t requested_position(const SCROLLINFO &bar, WORD request)
{
    const int64_t span = int64_t{bar.nMax} - bar.nMin + 1;
    // A bar without a page of its own moves by a twentieth of its range.
    const int64_t page = bar.nPage > 1 ? int64_t{bar.nPage} : std::max<int64_t>(round_even(span / 20.0), 1);
    switch (request) {
    case SB_LINEUP: return int64_t{bar.nPos} - 1;
    case SB_LINEDOWN: return int64_t{bar.nPos} + 1;
    case SB_PAGEUP: return bar.nPos - page;
    case SB_PAGEDOWN: return bar.nPos + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return bar.nTrackPos;
    default: return bar.nPos;
    }
}

// Event 6 with a new position.
void SENDCHANGEEVENT(std::string_view form, int32_t id, int32_t value) { raise(form, id, VNE_CHANGE, value); }

} // namespace

bool ONSCROLL(HWND form, UINT message, WPARAM wparam, HWND control)
{
    HWND window = form;
    int bar = message == WM_VSCROLL ? SB_VERT : SB_HORZ;
    int32_t cid = message == WM_VSCROLL ? -1 : -2;
    if (control) {
        const std::string class_name = WINDOWCLASSNAME(control);
        const auto query = std::ranges::find(kPositionQueries, class_name, &PositionQuery::class_name);
        if (query != std::end(kPositionQueries)) {
            const auto position = static_cast<int32_t>(SendMessageA(control, query->message, 0, 0));
            SENDCHANGEEVENT(FORMNAMEBYHANDLE(form), GetDlgCtrlID(control), position);
            return true;
        }
        if (class_name != "SCROLLBAR")
            return false;
        window = control;
        bar = SB_CTL;
        cid = GetDlgCtrlID(control);
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(window, bar, &info))
        return false;
    const int64_t target = std::clamp(requested_position(info, LOWORD(wparam)), int64_t{info.nMin},
                                      std::max(int64_t{info.nMin}, int64_t{info.nMax}));
    if (target == info.nPos)
        return false;
    // The bar may stop short of the range's end by its page: report where it really went.
    const int previous = info.nPos;
    info.fMask = SIF_POS;
    info.nPos = static_cast<int>(target);
    const int now = SetScrollInfo(window, bar, &info, TRUE);
    if (now == previous)
        return false;
    SENDCHANGEEVENT(FORMNAMEBYHANDLE(form), cid, now);
    return true;
}

} // namespace vn
