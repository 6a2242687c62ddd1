// Key names and accelerator tables: the grammar of VN_GETVKEY, the entries VN_DEFACCEL installs, and
// real key presses on the active form.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "harness/harness.h"

using vt::form_window;
using vt::T;

namespace {

std::vector<ACCEL> entries_of(const std::string &form)
{
    const HACCEL table = VN_ACCELHANDLE(T(form));
    if (!table)
        return {};
    std::vector<ACCEL> entries(static_cast<size_t>(CopyAcceleratorTableA(table, nullptr, 0)));
    CopyAcceleratorTableA(table, entries.data(), static_cast<int>(entries.size()));
    return entries;
}

struct Entry {
    BYTE flags;
    WORD key, command;
};

void check_entries(const std::string &form, std::initializer_list<Entry> expected)
{
    const std::vector<ACCEL> entries = entries_of(form);
    REQUIRE(entries.size() == expected.size());
    size_t i = 0;
    for (const Entry &entry : expected) {
        CAPTURE(i);
        // The system keeps a flag of its own in bit 7 of the last entry.
        CHECK((entries[i].fVirt & 0x7F) == entry.flags);
        CHECK(entries[i].key == entry.key);
        CHECK(entries[i].cmd == entry.command);
        ++i;
    }
}

std::vector<vt::Event> clicks() { return vt::events_with(VNE_CLICK); }

// A key with modifiers, as the user presses it.
void chord(std::initializer_list<BYTE> modifiers, BYTE key)
{
    for (BYTE modifier : modifiers)
        keybd_event(modifier, 0, 0, 0);
    keybd_event(key, 0, 0, 0);
    keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
    for (BYTE modifier : modifiers)
        keybd_event(modifier, 0, KEYEVENTF_KEYUP, 0);
}

} // namespace

TEST_CASE("VN_GETVKEY: prefixes, names by length, key codes after #, and names that mean nothing")
{
    const struct {
        const char *name;
        int32_t key;
    } cases[] = {
        {"F12", 123}, {"PGDN", 34},  {"#13", 13},    {"^", 17},     {"$", 16},     {"%", 18},     {"&", 0},
        {"a", 0},     {"F13", 0},    {"A", 65},      {"Z", 90},     {"^A", 65},    {"$^%S", 83},  {"^$", 16},
        {"F1", 112},  {"F9", 120},   {"F10", 121},   {"UP", 38},    {"DOWN", 40},  {"LEFT", 37},  {"RIGHT", 39},
        {"DEL", 46},  {"INS", 45},   {"TAB", 9},     {"END", 35},   {"ESC", 27},   {"BACK", 8},   {"HOME", 36},
        {"PGUP", 33}, {"PRINT", 42}, {"RETURN", 13}, {"SPACE", 32}, {"#48", 48},   {"#65.6", 66}, {"", 0},
        {"#", 0},     {"1", 0},      {"Q9", 0},      {"^Q9", 17},   {"ESCAPE", 0}, {"f1", 0},     {" A", 0},
    };
    for (const auto &entry : cases) {
        CAPTURE(entry.name);
        CHECK(VN_GETVKEY(T(entry.name)) == entry.key);
    }
}

TEST_CASE("VN_DEFACCEL: entries read until the first malformed one, unknown keys skipped, tables replaced")
{
    vt::in_start([] {
        VN_FORM(T("main"), T(""), T("Main"), 0, 0, 30, 10, T(""));
        VN_DEFACCEL(T("main"), T("^S,101|^$S,102|F1,103"));
        check_entries(
            "main",
            {{FVIRTKEY | FCONTROL, 'S', 101}, {FVIRTKEY | FCONTROL | FSHIFT, 'S', 102}, {FVIRTKEY, VK_F1, 103}});
        VN_DEFACCEL(T("main"), T(" ^ s , 101 "));
        check_entries("main", {{FVIRTKEY | FCONTROL, 'S', 101}});
        VN_DEFACCEL(T("main"), T("^S,101|Q9,102|%X,103"));
        check_entries("main", {{FVIRTKEY | FCONTROL, 'S', 101}, {FVIRTKEY | FALT, 'X', 103}});
        VN_DEFACCEL(T("main"), T("&X,7|$$S,8|#65,9|%^DEL,10"));
        check_entries("main", {{FVIRTKEY | FALT | FNOINVERT, 'X', 7},
                               {FVIRTKEY | FSHIFT, 'S', 8},
                               {FVIRTKEY, 'A', 9},
                               {FVIRTKEY | FALT | FCONTROL, VK_DELETE, 10}});
        // Command IDs 1..32000, rounded; reading stops at the first one out of range or missing.
        VN_DEFACCEL(T("main"), T("A,1.4|B,32000|C,32001|D,4"));
        check_entries("main", {{FVIRTKEY, 'A', 1}, {FVIRTKEY, 'B', 32000}});
        // "B|C" is read as one key name, which names nothing.
        VN_DEFACCEL(T("main"), T("A,1|B|C,3"));
        check_entries("main", {{FVIRTKEY, 'A', 1}});
        VN_DEFACCEL(T("main"), T("A,1|,2|B,3"));
        check_entries("main", {{FVIRTKEY, 'A', 1}});
        VN_DEFACCEL(T("main"), T("A,1|B,2|C"));
        check_entries("main", {{FVIRTKEY, 'A', 1}, {FVIRTKEY, 'B', 2}});
        // At most 400 entries.
        std::string many;
        for (int i = 1; i <= 401; ++i)
            many += "F2," + std::to_string(i) + "|";
        VN_DEFACCEL(T("main"), T(many));
        CHECK(entries_of("main").size() == 400);
        CHECK(entries_of("main").back().cmd == 400);
        // No entry kept: the form has no table.
        VN_DEFACCEL(T("main"), T("^S,0|%X,103"));
        CHECK(VN_ACCELHANDLE(T("main")) == nullptr);
        VN_DEFACCEL(T("main"), T("F3,5"));
        VN_DEFACCEL(T("main"), T(""));
        CHECK(VN_ACCELHANDLE(T("main")) == nullptr);
        // An unknown form changes nothing.
        VN_DEFACCEL(T("main"), T("F3,5"));
        const HACCEL kept = VN_ACCELHANDLE(T("main"));
        VN_DEFACCEL(T("nosuchform"), T("F4,6"));
        CHECK(VN_ACCELHANDLE(T("main")) == kept);
        VN_UNLOADFORM(T("main"));
    });
    // Outside a run there is no form to give a table.
    VN_DEFACCEL(T("main"), T("F3,5"));
    CHECK(VN_GETVKEY(T("F5")) == 116);
}

TEST_CASE("accelerators answer real key presses on the active form, and a new table takes over at once")
{
    vt::Run run;
    bool done = false;
    run.start = [] {
        VN_FORM(T("main"), T(""), T("Main"), 2, 2, 40, 12, T(""));
        VN_FORM(T("other"), T(""), T("Other"), 45, 2, 20, 6, T(""));
    };
    run.on_event = [&](const vt::Event &event, int32_t &, int32_t &) {
        if (event.form != "MAIN" || event.code != VNE_READY || done)
            return;
        done = true;
        const HWND main = form_window("MAIN");
        const HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 8, 8, 120, 24, main,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(10)), nullptr, nullptr);
        SetForegroundWindow(main);
        SetFocus(edit);
        vt::settle();
        VN_DEFACCEL(T("main"), T("^S,101|^$S,102|F5,103"));
        VN_DEFACCEL(T("other"), T("F7,201"));
        vt::clear_events();
        chord({VK_CONTROL}, 'S');
        chord({VK_CONTROL, VK_SHIFT}, 'S');
        vt::press_key(VK_F5);
        vt::press_key(VK_F7); // the other form's table is not the active one
        REQUIRE(vt::wait_until([] { return clicks().size() >= 3; }));
        vt::settle();
        const std::vector<vt::Event> first = clicks();
        REQUIRE(first.size() == 3);
        const int32_t commands[] = {101, 102, 103};
        for (size_t i = 0; i < 3; ++i) {
            CHECK(first[i].form == "MAIN");
            CHECK(first[i].cid == commands[i]);
            CHECK(first[i].value == 1);
        }
        // The key reached no edit field: the accelerator took it.
        char text[16] = {};
        GetWindowTextA(edit, text, sizeof text);
        CHECK(std::string(text).empty());

        // Replaced while the form is active: the old keys are plain keys again.
        VN_DEFACCEL(T("main"), T("F6,104"));
        vt::clear_events();
        vt::press_key(VK_F5);
        vt::press_key(VK_F6);
        REQUIRE(vt::wait_until([] { return !clicks().empty(); }));
        vt::settle();
        REQUIRE(clicks().size() == 1);
        CHECK(clicks()[0].cid == 104);
        VN_DEFACCEL(T("main"), T(""));
        vt::clear_events();
        vt::press_key(VK_F6);
        vt::settle();
        CHECK(clicks().empty());
        VN_UNLOADFORM(T("other"));
        VN_UNLOADFORM(T("main"));
    };
    CHECK(vt::run(run) == 0);
}
