// Custom control classes: names and slots, the letters a control keeps, the class's event routine
// with forwarded messages, private values, and windows of the class made without the library.
#include <doctest/doctest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::class_of;
using vt::class_registered;
using vt::S;
using vt::T;

namespace {

// The events the class's own routine got: (ID, code).
std::vector<std::pair<int32_t, int32_t>> g_class_events;
std::string g_class_form;

void VN_CALL class_routine(VNTEXT *form, int32_t *cid, int32_t *cmsg, int32_t *, int32_t *)
{
    g_class_events.emplace_back(*cid, *cmsg);
    g_class_form = form && *form
                       ? vt::S(SysAllocStringByteLen(reinterpret_cast<const char *>(*form), SysStringByteLen(*form)))
                       : std::string();
}

int class_events(int32_t id, int32_t code)
{
    int n = 0;
    for (const auto &[cid, cmsg] : g_class_events)
        n += cid == id && cmsg == code;
    return n;
}

} // namespace

TEST_CASE("custom classes are named from their base and name, take a free slot once, and make controls")
{
    vt::in_start([] {
        VN_DEFCUSTOMCONTROL(3, T("  mylist "), 2, T("V"), class_routine);
        CHECK(class_registered("VNC_02_MYLIST"));
        VN_DEFCUSTOMCONTROL(4, T("mylist"), 2, T(""), nullptr);
        CHECK(class_registered("VNC_02_MYLIST_1"));
        // Index 3 again, an index out of range and a base out of range define nothing.
        VN_DEFCUSTOMCONTROL(3, T("other"), 2, T(""), nullptr);
        VN_DEFCUSTOMCONTROL(51, T("far"), 2, T(""), nullptr);
        VN_DEFCUSTOMCONTROL(5, T("nobase"), 6, T(""), nullptr);
        CHECK_FALSE(class_registered("VNC_02_OTHER"));
        CHECK_FALSE(class_registered("VNC_02_FAR"));
        CHECK_FALSE(class_registered("VNC_06_NOBASE"));
        VN_DEFCUSTOMCONTROL(6, T("tabs"), 4, T(""), class_routine);
        CHECK(class_registered("VNC_04_TABS"));

        VN_FORM(T("main"), T(""), T("Custom"), 2, 2, 50, 20, T(""));
        const HWND form = VN_HANDLE(T("main"), 0);
        vt::wait_until([&] { return IsWindowVisible(form) != 0; });

        // Of the letters S, O and Z a list-box class keeps only S (a sunken edge; Z would be a sizing frame).
        VN_SUBCLASS(0);
        VN_CUSTCONTROL(3, 10, 1, 1, 20, 8, T("one|two|three"), T("SOZ"));
        const HWND list = VN_HANDLE(T("main"), 10);
        REQUIRE(list != nullptr);
        CHECK(class_of(list) == "VNC_02_MYLIST");
        CHECK(S(VN_GETCLASS(T("main"), 10, 0)) == "LISTBOX");
        CHECK(SendMessageA(list, LB_GETCOUNT, 0, 0) == 3);
        CHECK((GetWindowLongA(list, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0);
        CHECK((GetWindowLongA(list, GWL_STYLE) & WS_THICKFRAME) == 0);
        CHECK((GetWindowLongA(list, GWL_STYLE) & LBS_OWNERDRAWFIXED) == 0); // no "O"
        VN_CUSTCONTROL(50, 11, 1, 1, 5, 5, T(""), T(""));                   // a free slot: nothing
        CHECK(VN_HANDLE(T("main"), 11) == nullptr);

        // The class's routine gets the creation event first, with the form's name, then forwarded
        // messages (event 99) since custom controls are made in a forwarding mode.
        CHECK(class_events(10, VNE_CREATED) == 1);
        CHECK(g_class_form == "MAIN");
        CHECK(vt::count("MAIN", VNE_CREATED) >= 1);
        const int forwarded = class_events(10, VNE_FORWARDED);
        vt::click(list, 5, 5);
        CHECK(vt::wait_until([&] { return class_events(10, VNE_FORWARDED) > forwarded + 1; }));
        // The mode the application chose is back for the next control.
        VN_BUTTON(12, 1, 12, 8, 2, T("plain"), T(""));
        vt::clear_events();
        vt::click(VN_HANDLE(T("main"), 12), 3, 3);
        CHECK(vt::wait_until([] { return vt::count("MAIN", VNE_CLICK) == 1; }));
        CHECK(vt::count("MAIN", VNE_FORWARDED) == 0);

        // Seven private values, zero after creation; other numbers give 0 and change nothing.
        for (int32_t n = 1; n <= 7; ++n)
            CHECK(VN_GETCUSTCTRLPDATA(T("main"), 10, n) == 0);
        VN_SETCUSTCTRLPDATA(T("main"), 10, 7, 4242);
        VN_SETCUSTCTRLPDATA(T("main"), 10, 8, 99);
        CHECK(VN_GETCUSTCTRLPDATA(T("main"), 10, 7) == 4242);
        CHECK(SendMessageA(list, WM_APP + 100, 0, 0) == 0);
        CHECK(SendMessageA(list, WM_APP + 100, 8, 0) == 0);

        // A tab-control class: its tabs are made by the base's constructor.
        VN_CUSTCONTROL(6, 13, 22, 1, 20, 6, T("a|b"), T(""));
        const HWND tabs = VN_HANDLE(T("main"), 13);
        REQUIRE(tabs != nullptr);
        CHECK(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0) == 2);

        // A window of the class made directly still behaves as its base.
        HWND direct = CreateWindowExA(0, "VNC_02_MYLIST", "", WS_CHILD | LBS_HASSTRINGS, 0, 0, 50, 50, form, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        REQUIRE(direct != nullptr);
        SendMessageA(direct, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
        CHECK(SendMessageA(direct, LB_GETCOUNT, 0, 0) == 1);
        DestroyWindow(direct);

        // Destroying the control frees its private block.
        DestroyWindow(list);
        CHECK(class_events(10, VNE_DESTROYED) == 1);
        VN_UNLOADFORM(T("main"));
    });
    CHECK_FALSE(class_registered("VNC_02_MYLIST"));
}

TEST_CASE("a custom control that outlives the run goes on working as its base")
{
    HWND list = nullptr;
    vt::in_start([&] {
        VN_DEFCUSTOMCONTROL(1, T("kept"), 2, T(""), nullptr);
        VN_FORM(T("main"), T(""), T("Custom"), 2, 2, 30, 10, T(""));
        VN_CUSTCONTROL(1, 10, 1, 1, 20, 6, T("a|b"), T(""));
        list = VN_HANDLE(T("main"), 10);
        // Taken out of its form, so that it survives the form.
        SetParent(list, nullptr);
        VN_UNLOADFORM(T("main"));
    });
    REQUIRE(IsWindow(list));
    CHECK(SendMessageA(list, LB_GETCOUNT, 0, 0) == 2);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("c"));
    CHECK(SendMessageA(list, LB_GETCOUNT, 0, 0) == 3);
    DestroyWindow(list);
}
