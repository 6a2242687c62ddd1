// Forms: definition, windows, life events, closing and the end of a run.
#include <doctest/doctest.h>

#include "harness/harness.h"

using vt::S;
using vt::T;

namespace {

HWND form_window(const char *name) { return VN_HANDLE(T(name), 0); }

std::string class_of(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

} // namespace

TEST_CASE("a plain form: created, ready, closed; the last form ends the run with 0")
{
    HWND made = nullptr;
    vt::Run run;
    run.start = [&] {
        VN_FORM(T("main"), T(""), T("  Main form  "), 2, 3, 30, 10, T(""));
        made = form_window("MAIN");
        CHECK(made != nullptr);
        CHECK(IsWindowVisible(made));
        CHECK(class_of(made) == "VORNA_TYPE1_32");
        char caption[64] = {};
        GetWindowTextA(made, caption, sizeof caption);
        CHECK(std::string(caption) == "Main form");
        RECT client{};
        GetClientRect(made, &client);
        CHECK(client.right == 30 * 8);
        CHECK(client.bottom == 10 * 16);
        CHECK(S(VN_CURRENTDFORM()) == "MAIN");
    };
    run.on_event = [&](const vt::Event &event, int32_t &, int32_t &) {
        if (event.form == "MAIN" && event.code == VNE_READY)
            VN_UNLOADFORM(T("main"));
    };
    const int32_t result = vt::run(run);
    CHECK(result == 0);
    const int created = vt::find("MAIN", VNE_CREATED);
    const int ready = vt::find("MAIN", VNE_READY);
    const int query = vt::find("MAIN", VNE_CLOSE_QUERY);
    const int destroyed = vt::find("MAIN", VNE_DESTROYED);
    const int end = vt::find("{APP}", VNE_APP_END);
    CHECK(created >= 0);
    CHECK(created < ready);
    CHECK(ready < query);
    CHECK(query < destroyed);
    CHECK(destroyed < end);
    CHECK(vt::events()[static_cast<size_t>(created)].value == static_cast<int32_t>(reinterpret_cast<INT_PTR>(made)));
    CHECK(vt::count("MAIN", VNE_CLOSE_QUERY) == 1);
    CHECK_FALSE(IsWindow(made));
}
