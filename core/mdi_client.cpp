// The MDI client: made on request inside an MDI frame's design routine, laid out between the
// frame's toolbar and status bar, and the arrange and query exports.
#include "core/mdi_client.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/form_table.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/message_loop.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr const char *kMdiClientClass = "VORNA_MDICLIENT";
constexpr int32_t kDefaultClientId = 25;
constexpr UINT kFirstChildId = 1;

int32_t g_client_id = kDefaultClientId;

// The slot's MDI client, or 0 when its container 0 is none.
HWND mdi_client_of(int32_t slot)
{
    const FormRecord *record = form_record(slot);
    if (!record)
        return nullptr;
    const HWND client = record->containers[0];
    return client && IsWindow(client) && WINDOWCLASSNAME(client) == kMdiClientClass ? client : nullptr;
}

// The height a bar takes from the frame's client area.
int32_t toolbar_height(HWND toolbar)
{
    if (!toolbar || !IsWindow(toolbar))
        return 0;
    RECT client{};
    GetClientRect(toolbar, &client);
    const LONG style = GetWindowLongA(toolbar, GWL_STYLE);
    int32_t height = client.bottom;
    if (style & WS_DLGFRAME)
        height += GetSystemMetrics(SM_CYDLGFRAME);
    if (style & WS_BORDER)
        height += GetSystemMetrics(SM_CYBORDER);
    return height;
}

int32_t status_bar_height(HWND status_bar)
{
    if (!status_bar || !IsWindow(status_bar))
        return 0;
    RECT area{};
    GetWindowRect(status_bar, &area);
    return area.bottom - area.top;
}

// Places the frame's MDI client at x, y, w, h (pixels, the frame's client coordinates); w and h
// both 0 fill the frame's client area from x on. With fit, the toolbar's height is taken off the
// top and the status bar's off the bottom. Nothing unless the slot's container 0 is a client.
void MDILAYOUT(int32_t slot, int32_t x, int32_t y, int32_t w, int32_t h, bool fit)
{
    const HWND client = mdi_client_of(slot);
    const FormRecord *record = form_record(slot);
    if (!client || !record || !record->window)
        return;
    if (w == 0 && h == 0) {
        RECT area{};
        GetClientRect(record->window, &area);
        y = area.top;
        w = area.right - area.left - x;
        h = area.bottom - area.top;
    }
    if (fit) {
        const int32_t top = toolbar_height(record->toolbar);
        const int32_t bottom = status_bar_height(record->status_bar);
        y += top;
        h -= top + bottom;
    }
    MoveWindow(client, x, y, w, h, TRUE);
}

HWND MDIINIT(HWND frame)
{
    CLIENTCREATESTRUCT info{nullptr, kFirstChildId};
    return CreateWindowExA(WS_EX_CLIENTEDGE, kMdiClientClass, "",
                           WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | MDIS_ALLCHILDSTYLES,
                           0, 0, 0, 0, frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(g_client_id)),
                           app_instance(), &info);
}

void make_mdi_client()
{
    const std::string name = current_form_name();
    const int32_t slot = FORMSLOTBYNAME(name);
    const FormRecord *record = form_record(slot);
    if (!record || !record->window || record->containers[0])
        return;
    const HWND frame = record->window;
    if (loading_mode() != 0) {
        LoadingValues values; // what the handler leaves is not used
        SENDLOADINGEVENT(name, g_client_id, values);
    }
    // The loading event may have closed the frame or made a client.
    const FormRecord *again = form_record(slot);
    if (!again || again->window != frame || again->type != kMdiFrame || again->containers[0])
        return;
    const HWND client = MDIINIT(frame);
    FormRecord *owner = form_record(slot);
    if (!client || !owner || owner->window != frame)
        return;
    owner->containers[0] = client;
    MDILAYOUT(slot, 0, 0, 0, 0, true);
    // The accelerator step of the message loop reads the active frame's client.
    if (active_form() == frame)
        SETACTIVEFORM(frame);
    SENDWINDOWEVENT(frame, VNE_CREATED, client, as_value(client));
    if (IsWindow(client))
        ShowWindow(client, SW_SHOW);
}

} // namespace

void mdi_client_start() noexcept { g_client_id = kDefaultClientId; }

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_MDICLIENT(void)
{
    guarded([] { make_mdi_client(); });
}

VN_EXPORT(void) VN_DEFMDIDEFAULTID(int32_t id)
{
    if (id > 0)
        g_client_id = id;
}

VN_EXPORT(void) VN_RESIZEMDI(VNTEXT form, float x, float y, float width, float height, int32_t flag)
{
    TextArg name(form);
    guarded([&] {
        if (row_column_order())
            std::swap(x, y);
        MDILAYOUT(FORMSLOTBYNAME(name.view()), x_pixels_rounded(x), y_pixels_rounded(y), x_pixels_rounded(width),
                  y_pixels_rounded(height), flag != 0);
    });
}

VN_EXPORT(void) VN_ARRANGEMDI(VNTEXT form, VNTEXT letters)
{
    TextArg name(form), text(letters);
    guarded([&] {
        static constexpr struct Arrangement {
            std::string_view letters;
            UINT message;
            WPARAM wparam;
        } kArrangements[] = {
            {"C", WM_MDICASCADE, 0},
            {"TV", WM_MDITILE, MDITILE_HORIZONTAL},
            {"TH", WM_MDITILE, MDITILE_VERTICAL},
            {"A", WM_MDIICONARRANGE, 0},
        };
        const HWND client = mdi_client_of(FORMSLOTBYNAME(name.view()));
        if (!client)
            return;
        const std::string wanted = upper(text.view());
        for (const Arrangement &arrangement : kArrangements)
            if (arrangement.letters == wanted)
                SendMessageA(client, arrangement.message, arrangement.wparam, 0);
    });
}

VN_EXPORT(HWND) VN_MDICLIENTHANDLE(VNTEXT form)
{
    TextArg name(form);
    return guarded<HWND>(nullptr, [&] { return mdi_client_of(FORMSLOTBYNAME(name.view())); });
}

VN_EXPORT(VNTEXT) VN_ACTIVEMDICHILD(void)
{
    return guarded<BSTR>(nullptr, [] {
        const HWND child = active_mdi_child();
        return make_text(child && IsWindow(child) ? FORMNAMEBYHANDLE(child) : std::string());
    });
}
