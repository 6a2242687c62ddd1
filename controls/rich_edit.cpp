// Rich edit: text in and out as plain text or RTF through the stream messages, automatic link
// detection, and the records of events 70 (links) and 10 (untranslated notifications).
#include "controls/rich_edit.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <cstring>

#include "controls/sibling_modules.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/notifications.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kLinkRecordSize = sizeof(VNRICHLINK);

// ---- Finding the control ----

bool is_rich_edit(HWND window) { return window && WINDOWCLASSNAME(window).starts_with("RICHEDIT"); }

// Any rich edit, whichever module made it: what the text exports stream to and from.
HWND streamed_control(std::string_view form, int32_t id)
{
    const HWND window = FORMHANDLEBYNAME(form);
    const HWND control = window && id != 0 ? FINDCONTROL(window, id) : nullptr;
    return is_rich_edit(control) ? control : nullptr;
}

// ---- Streams ----

struct StreamSource {
    std::string_view text;
    size_t position = 0;
};

DWORD CALLBACK RICHSTREAMINPROC(DWORD_PTR context, LPBYTE buffer, LONG size, LONG *count)
{
    auto &source = *reinterpret_cast<StreamSource *>(context);
    size_t n = std::min(static_cast<size_t>(std::max<LONG>(size, 0)), source.text.size() - source.position);
    // A line break is never split between two pieces: some controls take a carriage return at the
    // end of a piece for a line of its own.
    const size_t end = source.position + n;
    if (n > 1 && end < source.text.size() && source.text[end - 1] == '\r' && source.text[end] == '\n')
        --n;
    std::memcpy(buffer, source.text.data() + source.position, n);
    source.position += n;
    *count = static_cast<LONG>(n);
    return 0;
}

// One pass of EM_STREAMOUT: without a target it only adds up the sizes.
struct StreamSink {
    std::string *target = nullptr;
    size_t position = 0;
    size_t total = 0;
};

DWORD CALLBACK RICHSTREAMOUTPROC(DWORD_PTR context, LPBYTE buffer, LONG size, LONG *count)
{
    auto &sink = *reinterpret_cast<StreamSink *>(context);
    const auto piece = static_cast<size_t>(std::max<LONG>(size, 0));
    sink.total += piece;
    if (sink.target) {
        const size_t n = std::min(piece, sink.target->size() - sink.position);
        std::memcpy(sink.target->data() + sink.position, buffer, n);
        sink.position += n;
    }
    *count = size;
    return 0;
}

WPARAM stream_format(bool rtf, bool selection) noexcept
{
    return (rtf ? SF_RTF : SF_TEXT) | (selection ? SFF_SELECTION : 0);
}

size_t stream_out(HWND window, bool rtf, bool selection, StreamSink &sink)
{
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&sink), 0, RICHSTREAMOUTPROC};
    SendMessageA(window, EM_STREAMOUT, stream_format(rtf, selection), reinterpret_cast<LPARAM>(&stream));
    return sink.total;
}

// ---- Links ----

// The link record of the event 70 being handled, when the address may be read.
const VNRICHLINK *live_link(const VNRICHLINK *record) noexcept
{
    if (!link_event_running() || !record || IsBadReadPtr(record, kLinkRecordSize))
        return nullptr;
    return record;
}

std::string link_text(const VNRICHLINK &record)
{
    const auto window = reinterpret_cast<HWND>(static_cast<INT_PTR>(record.window));
    if (!IsWindow(window) || !is_rich_edit(window))
        return {};
    SendMessageA(window, EM_HIDESELECTION, TRUE, 0);
    CHARRANGE kept{};
    SendMessageA(window, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&kept));
    CHARRANGE link{record.start, record.end};
    SendMessageA(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&link));
    std::string text = RICHSTREAMOUTTEXT(window, false, true);
    SendMessageA(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&kept));
    SendMessageA(window, EM_HIDESELECTION, FALSE, 0);
    return text;
}

} // namespace

void set_rich_text(HWND window, std::string_view text, bool rtf, bool selection)
{
    StreamSource source{text, 0};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, RICHSTREAMINPROC};
    SendMessageA(window, EM_STREAMIN, stream_format(rtf, selection), reinterpret_cast<LPARAM>(&stream));
}

std::string RICHSTREAMOUTTEXT(HWND window, bool rtf, bool selection)
{
    StreamSink count;
    const size_t total = stream_out(window, rtf, selection, count);
    if (total == 0)
        return {};
    std::string text(total, ' ');
    StreamSink copy{&text};
    stream_out(window, rtf, selection, copy);
    return text;
}

int32_t rich_text_length(HWND window, bool rtf, bool selection)
{
    StreamSink count;
    return saturate(static_cast<double>(stream_out(window, rtf, selection, count)));
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SETRICHTEXT(VNTEXT form, int32_t id, VNTEXT text, int32_t rtf, int32_t selection)
{
    TextArg name(form), t(text);
    guarded([&] {
        if (!on_gui_thread())
            return;
        if (const HWND control = streamed_control(name.view(), id))
            set_rich_text(control, t.view(), rtf != 0, selection != 0);
    });
}

VN_EXPORT(VNTEXT) VN_GETRICHTEXT(VNTEXT form, int32_t id, int32_t rtf, int32_t selection)
{
    TextArg name(form);
    return guarded<BSTR>(nullptr, [&] {
        const HWND control = on_gui_thread() ? streamed_control(name.view(), id) : nullptr;
        return make_text(control ? RICHSTREAMOUTTEXT(control, rtf != 0, selection != 0) : std::string());
    });
}

VN_EXPORT(int32_t) VN_GETRICHTEXTLEN(VNTEXT form, int32_t id, int32_t rtf, int32_t selection)
{
    TextArg name(form);
    return guarded(0, [&] {
        const HWND control = on_gui_thread() ? streamed_control(name.view(), id) : nullptr;
        return control ? rich_text_length(control, rtf != 0, selection != 0) : 0;
    });
}

VN_EXPORT(void) VN_SETRICHAUTOURL(VNTEXT form, int32_t id, int32_t flag)
{
    TextArg name(form);
    guarded([&] {
        if (on_gui_thread() && rich_edit_version() == 2)
            SENDCLASSMESSAGE(name.view(), id, EM_AUTOURLDETECT, flag != 0, 0, rich_edit_class_name());
    });
}

VN_EXPORT(void) VN_RTFLINKMSG(const VNRICHLINK *record, int32_t *kind, int32_t *value)
{
    put(kind, 0);
    put(value, 0);
    if (!on_gui_thread())
        return;
    if (const VNRICHLINK *link = live_link(record)) {
        put(kind, link->kind);
        put(value, link->value);
    }
}

VN_EXPORT(VNTEXT) VN_RTFLINKGETTEXT(const VNRICHLINK *record)
{
    return guarded<BSTR>(nullptr, [&] {
        const VNRICHLINK *link = on_gui_thread() ? live_link(record) : nullptr;
        return make_text(link ? link_text(*link) : std::string());
    });
}

VN_EXPORT(void) VN_GETNOTIFY(const NMHDR *header, int32_t *window, int32_t *id, int32_t *code)
{
    int32_t from = 0, from_id = 0, what = 0;
    // The address is the one event 10 handed over; it is tested all the same, since a wrong one
    // would otherwise be read.
    if (on_gui_thread() && notify_event_running() && header && !IsBadReadPtr(header, sizeof(NMHDR))) {
        from = static_cast<int32_t>(reinterpret_cast<INT_PTR>(header->hwndFrom));
        from_id = static_cast<int32_t>(header->idFrom);
        what = static_cast<int32_t>(header->code);
    }
    put(window, from);
    put(id, from_id);
    put(code, what);
}
