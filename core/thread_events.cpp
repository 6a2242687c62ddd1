// Thread events: the send of event 400 and the post of event 405 from any thread to a form, and the
// records of the posted texts until the GUI thread has handled them or the form has gone.
//
// A text is copied into a movable block of its own, recorded, then posted with the block's handle;
// only recorded blocks are read or freed, so a stale or forged handle reaches nothing. The sections
// and records live in one state of the run that every call holds while it uses it.
#include "core/thread_events.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/edge.h"
#include "core/locks.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr std::string_view kFormClassPrefix = "VORNA_TYPE";
constexpr size_t kClassNameBuffer = 64;

struct PostedBlock {
    HWND form;
    size_t length;
};

// Everything of this file that a run owns.
struct EventRun {
    DWORD gui_thread = GetCurrentThreadId();
    Section send, post;

    // Under post: the texts posted and not yet handled.
    int32_t pending = 0;
    std::unordered_map<HGLOBAL, PostedBlock> blocks;
    std::unordered_map<HWND, int32_t> empty_texts; // posted with no block, by form
    std::unordered_set<HWND> gone;                 // forms whose queued texts were dropped

    EventRun() = default;
    EventRun(const EventRun &) = delete;
    EventRun &operator=(const EventRun &) = delete;
    ~EventRun() { free_blocks(); }

    void free_blocks() noexcept
    {
        for (const auto &entry : blocks)
            GlobalFree(entry.first);
        blocks.clear();
        empty_texts.clear();
        pending = 0;
    }
};

SharedRunState<EventRun> g_run;

int g_answering = 0; // nested SentEventScopes; GUI thread only

// A window of one of the form classes. Read from the window itself: any thread may ask.
bool is_form_window(HWND window) noexcept
{
    if (!window || !IsWindow(window))
        return false;
    char name[kClassNameBuffer] = {};
    const int length = GetClassNameA(window, name, static_cast<int>(sizeof name));
    if (length < static_cast<int>(kFormClassPrefix.size()))
        return false;
    for (size_t i = 0; i < kFormClassPrefix.size(); ++i)
        if (upper_char(name[i]) != kFormClassPrefix[i])
            return false;
    return true;
}

int32_t post_thread_event(EventRun &run, HWND form, int32_t id, std::string_view text)
{
    if (!is_form_window(form))
        return 0;
    HGLOBAL block = nullptr;
    if (!text.empty()) {
        block = GlobalAlloc(GMEM_MOVEABLE, text.size());
        void *bytes = block ? GlobalLock(block) : nullptr;
        if (!bytes) {
            if (block)
                GlobalFree(block);
            return 0;
        }
        std::memcpy(bytes, text.data(), text.size());
        GlobalUnlock(block);
    }
    Hold hold(run.post);
    // Recorded before it is posted, so that the GUI thread always finds what it is handed.
    bool recorded = false;
    try {
        if (!run.gone.contains(form)) {
            if (block)
                run.blocks.emplace(block, PostedBlock{form, text.size()});
            else
                ++run.empty_texts[form];
            recorded = true;
        }
    } catch (...) {
    }
    if (recorded && PostMessageA(form, kThreadPosted, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(block)))
        return ++run.pending;
    if (recorded) {
        if (block) {
            run.blocks.erase(block);
        } else if (const auto found = run.empty_texts.find(form); --found->second <= 0) {
            run.empty_texts.erase(found);
        }
    }
    if (block)
        GlobalFree(block);
    return 0;
}

} // namespace

void thread_events_start() { g_run.start(std::make_shared<EventRun>()); }

void thread_events_end() noexcept
{
    const std::shared_ptr<EventRun> retired = g_run.retire();
    if (!retired)
        return;
    Hold hold(retired->post);
    retired->free_blocks();
}

int32_t send_thread_event(HWND form, int32_t id, int32_t value)
{
    const std::shared_ptr<EventRun> run = g_run.current();
    if (!run || !is_form_window(form))
        return 0;
    const auto send = [&] {
        return static_cast<int32_t>(SendMessageA(form, kThreadSent, static_cast<WPARAM>(id), value));
    };
    // The GUI thread's send is a plain call of its own window procedure. Waiting for the section there
    // could deadlock with a worker that holds it while it waits for the GUI thread.
    if (GetCurrentThreadId() == run->gui_thread)
        return send();
    Hold hold(run->send);
    return send();
}

SentEventScope::SentEventScope() noexcept : counted_(InSendMessage() != FALSE)
{
    if (counted_)
        ++g_answering;
}

SentEventScope::~SentEventScope()
{
    if (counted_)
        --g_answering;
}

bool answering_sent_event() noexcept { return g_answering > 0; }

void POSTEDTEXTDONE(HWND form, HGLOBAL block) noexcept
{
    const std::shared_ptr<EventRun> run = g_run.current();
    if (!run)
        return;
    Hold hold(run->post);
    if (block) {
        const auto found = run->blocks.find(block);
        if (found == run->blocks.end() || found->second.form != form)
            return;
        GlobalFree(block);
        run->blocks.erase(found);
    } else {
        const auto found = run->empty_texts.find(form);
        if (found == run->empty_texts.end())
            return;
        if (--found->second <= 0)
            run->empty_texts.erase(found);
    }
    --run->pending;
}

void DROPPOSTEDTEXTS(HWND form) noexcept
{
    const std::shared_ptr<EventRun> run = g_run.current();
    if (!run || !form)
        return;
    Hold hold(run->post);
    // Forms gone before have lost their handles by now; their marks are no longer needed.
    std::erase_if(run->gone, [](HWND window) { return !IsWindow(window); });
    try {
        run->gone.insert(form);
    } catch (...) {
    }
    std::erase_if(run->blocks, [&](const auto &entry) {
        if (entry.second.form != form)
            return false;
        GlobalFree(entry.first);
        --run->pending;
        return true;
    });
    if (const auto found = run->empty_texts.find(form); found != run->empty_texts.end()) {
        run->pending -= found->second;
        run->empty_texts.erase(found);
    }
}

} // namespace vn

using namespace vn;

VN_EXPORT(int32_t) VN_SENDTHREADEVENT(HWND form, int32_t id, int32_t value)
{
    return guarded(0, [&] { return send_thread_event(form, id, value); });
}

VN_EXPORT(int32_t) VN_POSTTHREADEVENT(HWND form, int32_t id, VNTEXT text)
{
    TextArg bytes(text);
    return guarded(0, [&] {
        const std::shared_ptr<EventRun> run = g_run.current();
        return run ? post_thread_event(*run, form, id, bytes.view()) : 0;
    });
}

VN_EXPORT(VNTEXT) VN_GETPOSTTHREADSTR(int32_t block)
{
    return guarded<BSTR>(nullptr, [&] {
        const std::shared_ptr<EventRun> run = g_run.current();
        const auto handle = reinterpret_cast<HGLOBAL>(static_cast<INT_PTR>(block));
        if (!run || !handle)
            return make_text({});
        // Only a block the library posted is read, with the length it was posted with.
        Hold hold(run->post);
        const auto found = run->blocks.find(handle);
        const void *bytes = found != run->blocks.end() ? GlobalLock(handle) : nullptr;
        if (!bytes)
            return make_text({});
        BSTR text = make_text({static_cast<const char *>(bytes), found->second.length});
        GlobalUnlock(handle);
        return text;
    });
}

VN_EXPORT(int32_t) VN_GETPOSTTHREADCOUNT(void)
{
    const std::shared_ptr<EventRun> run = g_run.current();
    if (!run)
        return 0;
    Hold hold(run->post);
    return run->pending;
}
