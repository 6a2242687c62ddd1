// The gallery's pages, in this process: each page is opened, shown and closed a hundred times, and
// what the process holds (GDI objects, windows, atoms, OLE texts) must be where it was after the
// first time. The pages come from the gallery's own table, so a new page is covered as it is added.
#include <doctest/doctest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "harness/gallery_routines.h"
#include "harness/harness.h"
#include "harness/leaks.h"

extern "C" {
#include "gallery.h"
}

namespace {

const int kCycles = getenv("LEAK_CYCLES") ? atoi(getenv("LEAK_CYCLES")) : 100;

// Opens a page as the gallery opens it, shows it, lets it finish its ready event, and closes it.
bool cycle(const page &shown)
{
    vt::clear_events();
    VN_FORM(vt::T(shown.form), vt::T("gallery"), vt::T(""), 14, 0.5f, 63, 24, vt::T("PH"));
    VN_SHOWPAGE(vt::T(shown.form));
    const bool ready = vt::wait_until([&] { return vt::ready_seen(shown.form); });
    const HWND window = VN_HANDLE(vt::T(shown.form), 0);
    VN_UNLOADFORM(vt::T(shown.form));
    const bool closed = vt::wait_until([&] { return !IsWindow(window) && !VN_HANDLE(vt::T(shown.form), 0); });
    return ready && window && closed;
}

// The gallery's routines behind the harness, which records every event on the way.
vt::Run gallery_run(const std::function<void()> &body)
{
    vt::Run run;
    run.start = [body] {
        int32_t value = 0;
        gallery_start(&value);
        body();
        VN_UNLOADFORM(vt::T("gallery"));
    };
    run.design = vt::gallery_design_routine;
    run.on_event = vt::gallery_event_routine;
    return run;
}

} // namespace

TEST_CASE("every page of the gallery opened and closed a hundred times leaves nothing behind")
{
    vt::watch_ole_strings();
    REQUIRE(gallery_page_count > 0);
    vt::run(gallery_run([] {
        const HWND gallery = VN_HANDLE(vt::T("gallery"), 0);
        CHECK(gallery);
        vt::wait_until([] { return vt::ready_seen("gallery"); });
        // The pages the gallery made at start-up are closed first, so that each is measured alone.
        for (int i = 0; i < gallery_page_count; ++i)
            VN_UNLOADFORM(vt::T(gallery_pages[i]->form));
        vt::settle();
        // LEAK_PAGE_SHARD=k/n takes every n-th page from page k, so that CTest can run the pages as
        // shorter programs side by side.
        int shard = 0, shards = 1;
        if (const char *given = getenv("LEAK_PAGE_SHARD");
            !given || sscanf(given, "%d/%d", &shard, &shards) != 2 || shards < 1)
            shard = 0, shards = 1;
        for (int i = shard; i < gallery_page_count; i += shards) {
            const page &shown = *gallery_pages[i];
            INFO("page ", std::string(shown.form));
            // The first time may set up what the library keeps for the whole run (buffers, fonts).
            CHECK(cycle(shown));
            const vt::Holdings before = vt::holdings();
            const std::string classes = vt::windows_by_class();
            int cycled = 0;
            for (int n = 0; n < kCycles; ++n)
                cycled += cycle(shown);
            CHECK(cycled == kCycles);
            const vt::Holdings after = vt::holdings();
            INFO("before: ", vt::describe(before), "; after: ", vt::describe(after));
            INFO("windows before: ", classes);
            INFO("windows after: ", vt::windows_by_class());
            INFO("OLE texts: ", vt::live_ole_strings());
            CHECK(after == before);
        }
    }));
}
