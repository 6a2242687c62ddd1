// The repaint exports: forms and controls repainted at once or later, and drawing switched off and on.
#include "core/redraw.h"

#include <windows.h>

#include "controls/designer.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

// RDW_UPDATENOW has the window painted before RedrawWindow returns; the other flags include its
// frame, background and child windows.
constexpr UINT kRepaintNow =
    RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INTERNALPAINT | RDW_INVALIDATE;

bool g_auto_redraw = true;

// The control window of (form, ID) when it is a visible window.
HWND visible_window(std::string_view form, int32_t id)
{
    const HWND window = CONTROLHANDLE(form, id, true);
    return window && IsWindowVisible(window) ? window : nullptr;
}

} // namespace

// Visibility is not required here: the default handling of "off" clears the window's visible
// style, so such a test would block the later "on". Switching drawing on does not repaint what
// changed meanwhile; the caller asks for that separately.
void set_redraw_state(std::string_view form, int32_t id, bool on)
{
    if (const HWND window = CONTROLHANDLE(form, id, true); window && IsWindow(window))
        SendMessageA(window, WM_SETREDRAW, on ? 1 : 0, 0);
}

void redraw_form(std::string_view form)
{
    // A name of spaces only counts as empty too.
    const HWND window = trim(form).empty() ? GetDesktopWindow() : FORMHANDLEBYNAME(form);
    if (window && IsWindowVisible(window))
        REDRAWDIRTYRECT(window);
}

bool auto_redraw_state() noexcept { return g_auto_redraw; }
void set_auto_redraw_state(bool on) noexcept { g_auto_redraw = on; }

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_REDRAWFORM(VNTEXT form)
{
    TextArg name(form);
    guarded([&] { redraw_form(name.view()); });
}

VN_EXPORT(void) VN_REDRAWCONTROL(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] {
        if (const HWND window = visible_window(name.view(), id))
            RedrawWindow(window, nullptr, nullptr, kRepaintNow);
    });
}

// Only marks the client area as dirty, background included. The painting comes with a later
// WM_PAINT, so several calls in a row cost one repaint.
VN_EXPORT(void) VN_DELAYDRAWCLIENT(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] {
        if (const HWND window = visible_window(name.view(), id))
            InvalidateRect(window, nullptr, TRUE);
    });
}

// Any flag other than 0 switches drawing on.
VN_EXPORT(void) VN_SETREDRAWSTATE(VNTEXT form, int32_t id, int32_t flag)
{
    TextArg name(form);
    guarded([&] { set_redraw_state(name.view(), id, flag != 0); });
}

VN_EXPORT(void) VN_SETAUTOREDRAWSTATE(int32_t flag) { set_auto_redraw_state(flag != 0); }
