// The tray icon: one notification-area icon per form, kept in the form's record, with its tip, a
// balloon and state macros in the text.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/edge.h"
#include "core/form_table.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/image_table.h"
#include "resources/service_texts.h"
#include "resources/services.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr UINT kTrayId = 100;
constexpr int32_t kBalloonVersion = 490; // the full record, balloons and states from here on
constexpr DWORD kFullRecordSize = 488, kFirstRecordSize = 88;
constexpr size_t kTipLength = 127, kFirstTipLength = 63, kBalloonLength = 255, kBalloonTitleLength = 63;
constexpr std::string_view kBalloonMark = "/B/", kTitleMark = "//";

static_assert(offsetof(NOTIFYICONDATAA, szTip) == 24 && offsetof(NOTIFYICONDATAA, dwState) == 152 &&
              offsetof(NOTIFYICONDATAA, szInfo) == 160 && offsetof(NOTIFYICONDATAA, szInfoTitle) == 420 &&
              offsetof(NOTIFYICONDATAA, dwInfoFlags) + sizeof(DWORD) == kFullRecordSize);

struct StateMacro {
    std::string_view on, off;
    DWORD bit;
};
constexpr StateMacro kStateMacros[] = {{"{H+}", "{H-}", NIS_HIDDEN}, {"{S+}", "{S-}", NIS_SHAREDICON}};

struct BalloonIcon {
    std::string_view macro;
    DWORD flag;
};
// Tested in this order; the last one found wins.
constexpr BalloonIcon kBalloonIcons[] = {{"{i}", NIIF_INFO}, {"{!}", NIIF_WARNING}, {"{X}", NIIF_ERROR}};

template <size_t N> void store(char (&field)[N], std::string_view text, size_t length)
{
    const size_t count = std::min({text.size(), length, N - 1});
    std::memcpy(field, text.data(), count);
    field[count] = '\0';
}

struct TrayText {
    std::string tip, balloon, title;
    DWORD state = 0, mask = 0, balloon_icon = 0;
};

TrayText read_text(std::string text, bool balloons)
{
    TrayText out;
    for (const StateMacro &entry : kStateMacros) {
        if (text.find(entry.on) != std::string::npos) {
            out.state |= entry.bit;
            out.mask |= entry.bit;
        } else if (text.find(entry.off) != std::string::npos) {
            out.mask |= entry.bit;
        }
    }
    if (out.mask)
        for (const StateMacro &entry : kStateMacros) {
            take_macro(text, entry.on);
            take_macro(text, entry.off);
        }
    std::string tip = text, balloon;
    if (const size_t mark = text.find(kBalloonMark); mark != std::string::npos) {
        tip = text.substr(0, mark);
        balloon = text.substr(mark + kBalloonMark.size());
    }
    if (balloons && !balloon.empty()) {
        for (const BalloonIcon &entry : kBalloonIcons)
            if (take_macro(balloon, entry.macro))
                out.balloon_icon = entry.flag;
        std::string body = balloon;
        if (const size_t split = balloon.find(kTitleMark); split != std::string::npos) {
            body = balloon.substr(0, split);
            out.title = balloon.substr(split + kTitleMark.size()).substr(0, kBalloonTitleLength);
        }
        out.balloon = line_breaks(body).substr(0, kBalloonLength);
    }
    out.tip = line_breaks(tip).substr(0, balloons ? kTipLength : kFirstTipLength);
    return out;
}

void set_tray_icon(std::string_view form_name, std::string_view icon_name, std::string_view text)
{
    const HWND window = FORMHANDLEBYNAME(form_name);
    FormRecord *form = form_record(FORMSLOTBYNAME(form_name));
    if (!window || !form || form->window != window)
        return;
    NOTIFYICONDATAA &record = form->tray;
    if (icon_name.empty()) {
        if (record.cbSize != 0)
            Shell_NotifyIconA(NIM_DELETE, &record);
        record = {};
        return;
    }
    const bool adding = record.cbSize == 0;
    const bool balloons = os_version() >= kBalloonVersion;
    const TrayText parts = read_text(std::string(text), balloons);
    const HICON icon = icon_handle(icon_name);
    if (!icon)
        return;

    UINT flags = adding ? NIF_MESSAGE : 0;
    if (icon != record.hIcon)
        flags |= NIF_ICON;
    if (!parts.tip.empty())
        flags |= NIF_TIP;
    if (!parts.balloon.empty())
        flags |= NIF_INFO;
    if (parts.mask && balloons)
        flags |= NIF_STATE;

    const NOTIFYICONDATAA before = record;
    record = {};
    record.cbSize = balloons ? kFullRecordSize : kFirstRecordSize;
    record.hWnd = window;
    record.uID = kTrayId;
    record.uFlags = flags;
    record.uCallbackMessage = kTrayCallback;
    record.hIcon = icon;
    store(record.szTip, parts.tip, parts.tip.size());
    if (balloons) {
        record.dwState = parts.state;
        record.dwStateMask = parts.mask;
        store(record.szInfo, parts.balloon, parts.balloon.size());
        record.uTimeout = 0;
        store(record.szInfoTitle, parts.title, parts.title.size());
        record.dwInfoFlags = parts.balloon_icon;
    }
    // The form has an icon only when the shell took it; a change that failed leaves what is shown.
    if (!Shell_NotifyIconA(adding ? NIM_ADD : NIM_MODIFY, &record))
        record = adding ? NOTIFYICONDATAA{} : before;
}

} // namespace
} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SETTRAYICON(VNTEXT form, VNTEXT icon, VNTEXT text)
{
    TextArg name(form), image(icon), tip(text);
    guarded([&] {
        if (on_gui_thread())
            set_tray_icon(name.view(), image.view(), tip.view());
    });
}
