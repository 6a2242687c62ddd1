// Components: definitions and their stored texts, a plug-in module loaded for real, placing a
// component on a host form, and the attributes and commands between host and component.
#include <doctest/doctest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::class_of;
using vt::S;
using vt::T;

namespace {

// The in-process component "probe": what its routines saw.
std::vector<int32_t> g_probe_events;
int32_t g_probe_foreground = -1;
std::string g_probe_command, g_probe_data;

void VN_CALL probe_design() { VN_BUTTON(1, 0, 0, 10, 2, T("probe"), T("")); }

void VN_CALL probe_event(int32_t *, int32_t *cmsg, int32_t *, int32_t *)
{
    g_probe_events.push_back(*cmsg);
    if (*cmsg == VNE_COMPONENT_COMMAND_SET) {
        g_probe_foreground = VN_CMPFG();
        VNTEXT command = nullptr, data = nullptr;
        VN_CMPGETDATA(&command, &data);
        g_probe_command = S(command);
        g_probe_data = S(data);
    }
}

} // namespace

TEST_CASE("components are defined, loaded from a plug-in, placed on a form and talked to")
{
    vt::in_start([] {
        VN_DEFCOMPONENT(T(" probe "), T("Z|a|b"), probe_design, probe_event);
        VNTEXT name = nullptr, fields = nullptr;
        VN_GETCOMPONENTDATA(1, &name, &fields);
        CHECK(S(name) == "PROBE");
        CHECK(S(fields) == "Z\x01"
                           "a\x01"
                           "b\x01");
        for (int32_t index : {0, 3}) {
            name = T("old");
            fields = T("old");
            VN_GETCOMPONENTDATA(index, &name, &fields);
            CHECK(S(name).empty());
            CHECK(S(fields).empty());
        }
        CHECK(S(VN_E()) == "\x01");

        // A module without the entry point is not kept; the plug-in defines "clock".
        CHECK(VN_LOADCOMPONENT(T("no_entry_component.dll"), T("")) == 0);
        CHECK(GetModuleHandleA("no_entry_component.dll") == nullptr);
        CHECK(VN_LOADCOMPONENT(T("missing_module.dll"), T("")) == 0);
        CHECK(VN_LOADCOMPONENT(T("clock_component.dll"), T("x")) == 1);
        VN_GETCOMPONENTDATA(2, &name, &fields);
        CHECK(S(name) == "CLOCK");
        CHECK(S(fields) == "#\x01Time\x01");

        VN_COLOR(3, 5);
        VN_FORM(T("host"), T(""), T("Host"), 2, 2, 50, 20, T(""));
        const HWND host = VN_HANDLE(T("host"), 0);
        vt::wait_until([&] { return IsWindowVisible(host) != 0; });
        vt::clear_events();
        VN_ADDCOMPONENT(T("host"), 20, T(" clock"), T(""), 1, 1, 20, 3, T("F"));
        VN_COLOR(4, 6);
        VN_ADDCOMPONENT(T("host"), 21, T("probe"), T(""), 1, 5, 20, 3, T(""));

        // The component is a child form "[CLOCK|n]" with the host's control ID and its own controls.
        const std::string clock = S(VN_CMPNAME(T("host"), 20));
        REQUIRE(clock.size() > 8);
        CHECK(clock.rfind("[CLOCK|", 0) == 0);
        CHECK(clock.back() == ']');
        const int number = std::stoi(clock.substr(7));
        CHECK(number >= 1);
        CHECK(number <= 9999);
        const HWND clock_window = VN_HANDLE(T(clock), 0);
        REQUIRE(clock_window != nullptr);
        CHECK(GetParent(clock_window) == host);
        CHECK(GetDlgCtrlID(clock_window) == 20);
        CHECK(class_of(clock_window).rfind("VORNA_TYPE", 0) == 0);
        CHECK(S(VN_GETTEXT(T(clock), 1)) == "12:00");
        CHECK(vt::count("HOST", VNE_CREATED) >= 2);
        CHECK(S(VN_CMPNAME(T("host"), 99)).empty());
        CHECK(S(VN_CMPNAME(T("host"), 0)).empty());

        // Attributes 1..3 are the colours and font at the placing; the application's stay as set.
        CHECK(VN_GETCMPATTR(T("host"), 20, 1) == 3);
        CHECK(VN_GETCMPATTR(T("host"), 20, 2) == 5);
        CHECK(VN_GETCMPATTR(T("host"), 21, 1) == 4);
        CHECK(VN_FG() == 4);
        // Setting an attribute from the host tells the component (its count in attribute 10);
        // setting it on the component's own form does not.
        VN_SETCMPATTR(T("host"), 20, 5, 77);
        CHECK(VN_GETCMPATTR(T("host"), 20, 5) == 77);
        CHECK(VN_GETCMPATTR(T("host"), 20, 10) == 1);
        VN_SETCMPATTR(T(clock), 0, 6, 5);
        CHECK(VN_GETCMPATTR(T("host"), 20, 6) == 5);
        CHECK(VN_GETCMPATTR(T("host"), 20, 10) == 1);
        CHECK(VN_GETCMPATTR(T("host"), 7, 1) == 0);

        // Commands: a reply, a change, no reply, and ID 0.
        int32_t id = 20;
        CHECK(S(VN_GETCMP(T("host"), &id, T("time"))) == "12:00");
        VN_SETCMP(T("host"), &id, T("set"), T("13:30"));
        CHECK(S(VN_GETCMP(T("host"), &id, T("TIME"))) == "13:30");
        CHECK(S(VN_GETCMP(T("host"), &id, T("other"))).empty());
        int32_t none = 0;
        CHECK(S(VN_GETCMP(T("host"), &none, T("time"))).empty());

        // An in-process component's routine runs with its form on top: its own attributes.
        id = 21;
        VN_SETCMP(T("host"), &id, T("Go"), T("data"));
        CHECK(g_probe_command == "GO");
        CHECK(g_probe_data == "data");
        CHECK(g_probe_foreground == 4);
        CHECK(VN_CMPFG() == 0);
        VNTEXT command = T("stale"), data = T("stale");
        VN_CMPGETDATA(&command, &data);
        CHECK(S(command).empty());
        CHECK(S(data).empty());
        CHECK(std::count(g_probe_events.begin(), g_probe_events.end(), VNE_COMPONENT_COMMAND_SET) == 1);

        VN_UNLOADFORM(T("host"));
    });
    // The run's clean-up frees the plug-in.
    CHECK(GetModuleHandleA("clock_component.dll") == nullptr);
}
