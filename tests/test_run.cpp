// The run: start-up, table limits, the command-line parent, dispatch, MESTACK, loading events,
// and exports called outside a run.
#include <doctest/doctest.h>

#include <cstdio>
#include <string>

#include "harness/harness.h"

using vt::S;
using vt::T;

namespace {

HWND form_window(const std::string &name) { return VN_HANDLE(T(name), 0); }

// How many hidden forms a run can make before VN_FORM refuses.
int form_capacity(const VNLIMITS *limits)
{
    int made = 0;
    vt::Run run;
    run.limits = limits;
    run.start = [&] {
        for (int i = 1; i <= 1001; ++i) {
            const std::string name = "F" + std::to_string(i);
            VN_FORM(T(name), T(""), T(""), 0, 0, 5, 2, T("H"));
            if (!form_window(name))
                break;
            made = i;
        }
        for (int i = 1; i <= made; ++i)
            DestroyWindow(form_window("F" + std::to_string(i)));
    };
    vt::run(run);
    return made;
}

} // namespace

TEST_CASE("a start routine that makes no form ends the run at once, after event -100")
{
    const int32_t result = vt::in_start([] {});
    CHECK(result == 0);
    REQUIRE(vt::events().size() == 1);
    CHECK(vt::events()[0].form == "{APP}");
    CHECK(vt::events()[0].code == VNE_APP_END);
}

TEST_CASE("the forms limit: 150 by default, clamped to 150..999, other sizes never break a run")
{
    CHECK(form_capacity(nullptr) == 150);
    VNLIMITS small{800, 700, 300, 1500, 50, 200};
    CHECK(form_capacity(&small) == 150);
    VNLIMITS large{800, 700, 300, 1500, 5000, 200};
    CHECK(form_capacity(&large) == 999);
    // Unreadable: the defaults.
    CHECK(form_capacity(reinterpret_cast<const VNLIMITS *>(16)) == 150);
    // Zero, negative and huge sizes for every table.
    VNLIMITS odd{0, -7, 2147483647, -1, -100, 2147483647};
    CHECK(form_capacity(&odd) == 150);
    VNLIMITS huge{2147483647, 2147483647, 0, 2147483647, 999, -5};
    CHECK(form_capacity(&huge) == 999);
}

TEST_CASE("a full window table still makes forms, without rows")
{
    VNLIMITS no_rows{800, 700, 300, -150, 150, 200};
    vt::Run run;
    run.limits = &no_rows;
    run.start = [] {
        VN_FORM(T("a"), T(""), T("A"), 0, 0, 10, 5, T(""));
        CHECK(form_window("A") != nullptr);
        DestroyWindow(form_window("A"));
    };
    CHECK(vt::run(run) == 0);
}

TEST_CASE("the command-line parent is used by the first form only")
{
    HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    REQUIRE(host);
    const std::string handle = std::to_string(reinterpret_cast<INT_PTR>(host));
    char hex[16];
    snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(reinterpret_cast<INT_PTR>(host)));
    struct Case {
        std::string line;
        bool used;
    } cases[] = {
        {"  {#parent#}" + handle + "   ", true},   {"{#PARENT#} " + handle, true},
        {"x {#PARENT#}" + handle, false},          {"{#PARENT#}12345678", false}, // no window
        {std::string("{#PARENT#}&H") + hex, true},
    };
    for (const Case &item : cases) {
        CAPTURE(item.line);
        vt::Run run;
        run.command_line = item.line;
        run.start = [&] {
            VN_FORM(T("one"), T(""), T("One"), 0, 0, 10, 5, T(""));
            VN_FORM(T("two"), T(""), T("Two"), 0, 0, 10, 5, T(""));
            CHECK((GetWindow(form_window("ONE"), GW_OWNER) == host) == item.used);
            CHECK(GetWindow(form_window("TWO"), GW_OWNER) == nullptr);
            DestroyWindow(form_window("ONE"));
            DestroyWindow(form_window("TWO"));
        };
        vt::run(run);
    }
    DestroyWindow(host);
}

namespace {
bool g_bare_started = false;
HWND g_bare_form = nullptr;
void VN_CALL bare_start(int32_t *value)
{
    g_bare_started = value && *value == 458;
    VN_FORM(T("bare"), T(""), T("Bare"), 0, 0, 10, 5, T("H"));
    g_bare_form = VN_HANDLE(T("bare"), 0);
    VN_UNLOADFORM(T("bare"));
}
} // namespace

TEST_CASE("a run without event and design routines still starts, makes forms and ends")
{
    CHECK(VN_GUIRUN(GetModuleHandleA(nullptr), 0, "", SW_SHOWNORMAL, bare_start, nullptr, nullptr, nullptr) == 0);
    CHECK(g_bare_started);
    CHECK(g_bare_form != nullptr);
    CHECK_FALSE(IsWindow(g_bare_form));
}

TEST_CASE("a second run in one process works like the first")
{
    for (int round = 0; round < 2; ++round) {
        vt::Run run;
        run.start = [] { VN_FORM(T("main"), T(""), T("Main"), 0, 0, 10, 5, T("")); };
        run.on_event = [](const vt::Event &event, int32_t &, int32_t &) {
            if (event.code == VNE_READY)
                VN_UNLOADFORM(T("MAIN"));
        };
        CHECK(vt::run(run) == 0);
        CHECK(vt::count("MAIN", VNE_CREATED) == 1);
        CHECK(vt::count("MAIN", VNE_DESTROYED) == 1);
        CHECK(vt::count("{APP}", VNE_APP_END) == 1);
    }
}

TEST_CASE("exports outside a run, and a window that outlives its run, touch no freed table")
{
    CHECK(VN_HANDLE(T("main"), 0) == nullptr);
    CHECK(S(VN_GETME()).empty());
    CHECK(S(VN_CURRENTDFORM()).empty());
    CHECK(VN_SENDEVENT(T("main"), 1, 2, 3) == 0);
    CHECK(VN_SENDMESSAGER(T("main"), 0, WM_NULL, 0, 0) == 0);
    VN_FORM(T("outside"), T(""), T("Outside"), 0, 0, 10, 5, T(""));
    CHECK(FindWindowA("VORNA_TYPE1_32", "Outside") == nullptr);
    VN_DOEVENTS(5);

    // A handler of event -100 can still call exports; the form it makes outlives the run.
    vt::Run run;
    run.on_event = [](const vt::Event &event, int32_t &, int32_t &) {
        if (event.code == VNE_APP_END) {
            CHECK(S(VN_GETME()).empty()); // MESTACK is already gone
            VN_FORM(T("late"), T(""), T("Late"), 0, 0, 10, 5, T(""));
            CHECK(VN_HANDLE(T("late"), 0) != nullptr);
        }
    };
    CHECK(vt::run(run) == 0);
    HWND late = FindWindowA("VORNA_TYPE1_32", "Late");
    REQUIRE(late);
    SendMessageA(late, WM_SIZE, 0, MAKELPARAM(50, 50));
    RedrawWindow(late, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    SendMessageA(late, 1534, 1, 2);
    SendMessageA(late, WM_CLOSE, 0, 0);
    CHECK_FALSE(IsWindow(late));
}

TEST_CASE("events carry the form name; VN_SENDEVENT returns the cancel flag; {ME} names the form")
{
    std::string me;
    vt::Run run;
    run.start = [&] {
        VN_FORM(T("main"), T(""), T("Main"), 0, 0, 10, 5, T(""));
        CHECK(VN_SENDEVENT(T("main"), 5, 1, 0) == 7);
        CHECK(VN_SENDEVENT(T("other"), 5, 2, 0) == 0);
        DestroyWindow(form_window("MAIN"));
    };
    run.on_event = [&](const vt::Event &event, int32_t &, int32_t &cancel) {
        if (event.code == 1 && event.cid == 5) {
            me = S(VN_GETME());
            cancel = 7;
        }
    };
    vt::run(run);
    const int sent = vt::find("MAIN", 1);
    REQUIRE(sent >= 0);
    CHECK(vt::events()[static_cast<size_t>(sent)].cid == 5);
    CHECK(me == "MAIN");
    CHECK(vt::find("OTHER", 2) >= 0); // the name is upper-cased, and delivered without a form
    CHECK(VN_SENDMEEVENT(1, 2) == 0);
}

TEST_CASE("MESTACK holds 1000 forms; deeper events are still delivered")
{
    int deepest = 0;
    std::string me_at_bottom;
    vt::Run run;
    run.start = [&] {
        VN_FORM(T("a"), T(""), T("A"), 0, 0, 10, 5, T("H"));
        VN_FORM(T("b"), T(""), T("B"), 0, 0, 10, 5, T("H"));
        VN_SENDEVENT(T("a"), 0, 5000, 1);
        DestroyWindow(form_window("A"));
        DestroyWindow(form_window("B"));
    };
    run.on_event = [&](const vt::Event &event, int32_t &, int32_t &) {
        if (event.code != 5000)
            return;
        deepest = event.value;
        if (event.value < 1002) {
            // Depths 1..999 are form A, 1000 is form B, deeper pushes are refused.
            VN_SENDEVENT(T(event.value < 999 ? "a" : "b"), 0, 5000, event.value + 1);
        } else {
            me_at_bottom = S(VN_GETME());
        }
    };
    vt::run(run);
    CHECK(deepest == 1002);
    CHECK(me_at_bottom == "B");
}

TEST_CASE("loading events: the handler sees and changes the pending values; mode 2 is one-shot")
{
    float seen_width = 0, unknown = 1;
    std::string seen_caption, seen_letters;
    int32_t cancel_next = 0;
    vt::Run run;
    run.start = [&] {
        VN_ALLOWLOADINGEVENT(1);
        VN_FORM(T("one"), T(""), T("Caption"), 1, 2, 20, 6, T("h"));
        RECT client{};
        GetClientRect(form_window("ONE"), &client);
        CHECK(client.right == 25 * 8); // the handler widened it
        cancel_next = 1;
        VN_FORM(T("two"), T(""), T("Two"), 1, 2, 20, 6, T("H"));
        GetClientRect(form_window("TWO"), &client);
        CHECK(client.right == 20 * 8); // a set cancel flag keeps the given values
        cancel_next = 0;
        VN_ALLOWLOADINGEVENT(2);
        VN_FORM(T("three"), T(""), T("Three"), 1, 2, 20, 6, T("H"));
        VN_FORM(T("four"), T(""), T("Four"), 1, 2, 20, 6, T("H"));
        for (const char *name : {"ONE", "TWO", "THREE", "FOUR"})
            DestroyWindow(form_window(name));
    };
    run.on_event = [&](const vt::Event &event, int32_t &, int32_t &cancel) {
        if (event.code != VNE_LOADING)
            return;
        if (event.form == "ONE") {
            seen_width = VN_GETLOADVAL(T("w"));
            unknown = VN_GETLOADVAL(T("X"));
            seen_caption = S(VN_GETLOADSTR(T("t")));
            seen_letters = S(VN_GETLOADSTR(T("P")));
            VN_SETLOADVAL(T("W"), 25);
        } else if (event.form == "TWO") {
            VN_SETLOADVAL(T("W"), 30);
        }
        cancel = cancel_next;
    };
    vt::run(run);
    CHECK(seen_width == 20);
    CHECK(unknown == 0);
    CHECK(seen_caption == "Caption");
    CHECK(seen_letters == "h");
    CHECK(vt::count("THREE", VNE_LOADING) == 1);
    CHECK(vt::count("FOUR", VNE_LOADING) == 0);
}

namespace {
int g_own_loading = 0, g_own_created = 0;
void VN_CALL own_events(int32_t *cid, int32_t *cmsg, int32_t *, int32_t *)
{
    g_own_loading += *cmsg == VNE_LOADING && *cid == 0;
    g_own_created += *cmsg == VNE_CREATED;
}
bool g_own_design = false;
void VN_CALL own_design() { g_own_design = true; }
} // namespace

TEST_CASE("a form's own routines take its design, its events and its loading event")
{
    std::vector<std::string> main_designs;
    vt::Run run;
    run.start = [] {
        VN_ALLOWLOADINGEVENT(1);
        VN_FORMEX(T("own"), T(""), T("Own"), 0, 0, 10, 5, T("H"), own_design, own_events);
        DestroyWindow(form_window("OWN"));
        // A plain form in the slot that was freed has no routines of its own.
        VN_FORM(T("plain"), T(""), T("Plain"), 0, 0, 10, 5, T("H"));
        VN_SENDEVENT(T("plain"), 0, 5000, 0);
        DestroyWindow(form_window("PLAIN"));
    };
    run.design = [&](const std::string &form) { main_designs.push_back(form); };
    vt::run(run);
    CHECK(g_own_design);
    CHECK(main_designs == std::vector<std::string>{"PLAIN"});
    CHECK(g_own_loading == 1);
    CHECK(g_own_created == 1);
    CHECK(vt::count("OWN", VNE_LOADING) == 0);
    CHECK(vt::count("OWN", VNE_CREATED) == 0);
    CHECK(vt::count("PLAIN", VNE_CREATED) == 1);
    CHECK(vt::count("PLAIN", 5000) == 1);
}

TEST_CASE("the module carries its own cursors, icons and version")
{
    const HMODULE module = GetModuleHandleA("vorna45.dll");
    REQUIRE(module);
    for (const char *name : {"CUR_MOVE", "CUR_PHAND", "CUR_LIGHT", "CUR_MOVE2", "CUR_BOX", "CUR_DRAG", "CUR_CHAIR1"}) {
        CAPTURE(name);
        CHECK(LoadCursorA(module, name) != nullptr);
    }
    for (int id = 1000; id <= 1003; ++id)
        CHECK(LoadIconA(module, MAKEINTRESOURCEA(id)) != nullptr);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, sizeof path);
    DWORD ignored = 0;
    std::string block(GetFileVersionInfoSizeA(path, &ignored), '\0');
    REQUIRE(!block.empty());
    REQUIRE(GetFileVersionInfoA(path, 0, static_cast<DWORD>(block.size()), block.data()));
    VS_FIXEDFILEINFO *info = nullptr;
    UINT length = 0;
    REQUIRE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void **>(&info), &length));
    CHECK(HIWORD(info->dwFileVersionMS) == 4);
    CHECK(LOWORD(info->dwFileVersionMS) == 5);
}

TEST_CASE("null text handles are empty texts")
{
    CHECK(vt::in_start([] {
              VN_FORM(nullptr, nullptr, nullptr, 0, 0, 10, 5, nullptr);
              CHECK(S(VN_CURRENTDFORM()).empty());
              CHECK(VN_HANDLE(nullptr, 3) == nullptr);
              CHECK(VN_SENDEVENT(nullptr, 0, 1, 0) == 0);
              VN_MATCHCLASS(nullptr, nullptr);
              VN_SETLOADSTR(nullptr, nullptr);
              CHECK(S(VN_GETLOADSTR(nullptr)).empty());
              VN_STARTCC(nullptr, 0);
              VN_ENDCC();
          }) == 0);
}
