// The registry (below a test key of the current user that the cases delete again), the debug window
// and WinHelp, seen through a help window of the test's own.
#include <doctest/doctest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "harness/harness.h"

using vt::S;
using vt::T;

namespace {

// Every registry path the cases write to starts here. The process id keeps two test programs
// running at the same time from deleting each other's keys.
const std::string kBase = "Software\\VornaRegistryTest" + std::to_string(GetCurrentProcessId());

// Deletes the test key with everything below it at the end of a case.
struct TestKey {
    // Deleting at the start as well removes what a broken-off run with the same process id may
    // have left. The call fails when the key is missing, and that result is ignored on purpose.
    TestKey() { RegDeleteTreeA(HKEY_CURRENT_USER, kBase.c_str()); }
    ~TestKey() { RegDeleteTreeA(HKEY_CURRENT_USER, kBase.c_str()); }
};

// Asks Windows directly instead of going through VN_REGEXIST, so that results of VN_REGDELETE are
// judged independently. A key that can't be opened for any reason counts as missing.
bool key_exists(const std::string &key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

struct Value {
    bool found = false;
    DWORD type = 0;
    std::string bytes;
};
Value query(const std::string &key, const std::string &name)
{
    Value value;
    char data[1024] = {};
    DWORD size = sizeof data;
    // RRF_NOEXPAND has to go with RRF_RT_ANY, since a REG_EXPAND_SZ value would otherwise come
    // back expanded. The size returned for a string counts its zero byte, which is why the
    // expected texts in the cases end in '\0'.
    value.found = RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &value.type,
                               data, &size) == ERROR_SUCCESS;
    value.bytes.assign(data, size);
    return value;
}

// Stores exactly the bytes given under any type, with no zero byte added, so a case can make
// values that VN_SAVEREGSTRING and VN_SAVEREGDWORD would not write. The key is created when it
// does not exist yet.
void set_raw(const std::string &name, DWORD type, const std::string &bytes)
{
    HKEY key = nullptr;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, kBase.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
            ERROR_SUCCESS);
    CHECK(RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE *>(bytes.data()),
                         static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS);
    RegCloseKey(key);
}

struct Read {
    int32_t result = 0;
    std::string text;
    int32_t number = 0;
};
// Calls VN_READREG with both outputs filled beforehand. An output the call leaves alone comes back
// as "before" or -7, so "not written" can be told from "written as empty or zero".
Read read(const std::string &name, const std::string &text_before = "before", int32_t number_before = -7)
{
    Read out;
    VNTEXT text = T(text_before);
    out.number = number_before;
    out.result = VN_READREG(T("CU"), T(kBase), T(name), &text, &out.number);
    out.text = S(text);
    return out;
}

} // namespace

TEST_CASE("registry: roots, strings, numbers and the written form")
{
    // The object needs a name: an unnamed one would be destroyed at the end of this statement, and
    // the values written below would stay in the registry after the case.
    const TestKey cleanup;
    // Every listed spelling of the root, in any case; names that are not listed do nothing.
    for (const char *root : {"cu", "CURRENT_USER", "hkey_current_user"}) {
        CAPTURE(root);
        // The text differs for each root, so a call that wrote nothing would leave the text of the
        // previous spelling and fail the next check.
        CHECK(VN_SAVEREGSTRING(T(root), T(kBase), T(""), T("Text"), T(std::string("v:") + root)) == 1);
        CHECK(query(kBase, "Text").bytes == std::string("v:") + root + '\0');
    }
    // The spelling with a space at the end shows that the root is compared as given, without
    // trimming.
    for (const char *root : {"HKCU", "", "CU "}) {
        CAPTURE(root);
        CHECK(VN_SAVEREGSTRING(T(root), T(kBase), T(""), T("Other"), T("x")) == 0);
    }
    CHECK(VN_SAVEREGSTRING(T("CU"), T(""), T(""), T("Other"), T("x")) == 0);
    // One check covers the four refused calls above, as they all use the same value name.
    CHECK_FALSE(query(kBase, "Other").found);

    // A string value with its zero byte; an empty class is written as "Unknown".
    const Value text = query(kBase, "Text");
    CHECK(text.type == REG_SZ);
    HKEY key = nullptr;
    REQUIRE(RegOpenKeyExA(HKEY_CURRENT_USER, kBase.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS);
    // Windows sets the class only when a key is created, and here the first save above created it,
    // with an empty class. The later save with "Mine" finds the key already there.
    char key_class[80] = {};
    DWORD class_length = sizeof key_class;
    CHECK(RegQueryInfoKeyA(key, key_class, &class_length, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr) == ERROR_SUCCESS);
    RegCloseKey(key);
    CHECK(std::string(key_class) == "Unknown");

    // Numbers as four little-endian bytes; read back as result 2.
    CHECK(VN_SAVEREGDWORD(T("LM"), T(""), T(""), T("N"), 1) == 0);
    CHECK(VN_SAVEREGDWORD(T("cu"), T(kBase), T("Mine"), T("Number"), -123456) == 1);
    const Value number = query(kBase, "Number");
    CHECK(number.type == REG_DWORD);
    // -123456 is FFFE1DC0 in hexadecimal, so the lowest byte, C0, comes first.
    CHECK(number.bytes == std::string("\xC0\x1D\xFE\xFF", 4));
    CHECK(read("Number").result == 2);
    CHECK(read("Number").number == -123456);
    CHECK(read("Number").text == "before"); // a number leaves the text alone

    // The last root of the first loop wrote the text expected here. The number keeps its 5,
    // because a string result leaves the number output alone.
    Read got = read("Text", "old", 5);
    CHECK(got.result == 1);
    CHECK(got.text == "v:hkey_current_user");
    CHECK(got.number == 5);

    // The limits: a text of 300 characters is written as its first 255; key paths are cut to 255
    // characters and value names to 64.
    const std::string long_text(300, 'q');
    CHECK(VN_SAVEREGSTRING(T("CU"), T(kBase), T(""), T("Long"), T(long_text)) == 1);
    CHECK(query(kBase, "Long").bytes == std::string(255, 'q') + '\0');
    CHECK(read("Long").text == std::string(255, 'q'));
    // The base, a backslash and the run of "k" make exactly 300 characters. Cutting to 255 only
    // shortens the last part, so the key still lies below the test key and is deleted with it.
    const std::string deep = kBase + "\\" + std::string(300 - kBase.size() - 1, 'k');
    CHECK(VN_SAVEREGDWORD(T("CU"), T(deep), T(""), T("Deep"), 1) == 1);
    CHECK(key_exists(deep.substr(0, 255)));
    const std::string long_name(70, 'n');
    CHECK(VN_SAVEREGDWORD(T("CU"), T(kBase), T(""), T(long_name), 9) == 1);
    CHECK(query(kBase, long_name.substr(0, 64)).found);
    CHECK_FALSE(query(kBase, long_name).found);
}

TEST_CASE("registry: what VN_READREG makes of the values it finds")
{
    const TestKey cleanup;
    set_raw("Plain", REG_SZ, std::string("abc\0", 4));
    set_raw("Unterminated", REG_SZ, "abcdef");
    // The length 6 keeps both zero bytes in the std::string; made from the bare literal it would
    // end at the first one. Reading stops there too and gives "ab".
    set_raw("Embedded", REG_SZ, std::string("ab\0cd\0", 6));
    // No bytes at all, not even the closing zero. This still counts as a text: the result is 1 and
    // the output becomes empty instead of keeping "before".
    set_raw("Empty", REG_SZ, "");
    // Four bytes, as many as a number has, but the type is not REG_DWORD and so the value is
    // refused.
    set_raw("Binary", REG_BINARY, "\x01\x02\x03\x04");
    set_raw("Expand", REG_EXPAND_SZ, std::string("%x%\0", 4));
    set_raw("ShortNumber", REG_DWORD, "\x05\x00");
    // Only the first four bytes count: 07 00 00 00 gives 7, and the FF bytes after them are
    // ignored.
    set_raw("LongNumber", REG_DWORD, std::string("\x07\x00\x00\x00\xFF\xFF\xFF\xFF", 8));
    // 301 bytes with the zero. Reading refuses such a text as a whole, whereas saving a long one
    // cuts it to 255 characters.
    set_raw("TooLong", REG_SZ, std::string(300, 'z') + '\0');
    set_raw("Longest", REG_SZ, std::string(255, 'e'));

    struct Case {
        std::string name;
        int32_t result;
        std::string text;
        int32_t number;
    };
    // "before" and -7 are the defaults of read(), so a row that expects them says that this output
    // must stay untouched.
    const Case cases[] = {
        {"Plain", 1, "abc", -7},
        {"Unterminated", 1, "abcdef", -7}, // no zero byte: the text ends with the data
        {"Embedded", 1, "ab", -7},
        {"Empty", 1, "", -7},
        {"Binary", 0, "before", -7},
        {"Expand", 0, "before", -7},
        {"ShortNumber", 0, "before", -7}, // two bytes are no number
        {"LongNumber", 2, "before", 7},
        {"TooLong", 0, "before", -7},
        {"Longest", 1, std::string(255, 'e'), -7}, // unterminated, and filling all but the last byte
        {"Missing", 0, "before", -7},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        const Read got = read(c.name);
        CHECK(got.result == c.result);
        CHECK(got.text == c.text);
        CHECK(got.number == c.number);
    }
    // The text given is cut to 255 characters before the read, and stays so when the read fails.
    CHECK(read("Missing", std::string(300, 'w')).text == std::string(255, 'w'));
    VNTEXT text = T("kept");
    CHECK(VN_READREG(T("CU"), T(kBase + "\\Nowhere"), T("Plain"), &text, nullptr) == 0);
    CHECK(S(text) == "kept");
    // No outputs at all.
    CHECK(VN_READREG(T("CU"), T(kBase), T("Plain"), nullptr, nullptr) == 1);
}

TEST_CASE("registry: existence and deletion")
{
    const TestKey cleanup;
    CHECK(VN_REGEXIST(T("CU"), T(kBase)) == 0);
    // Saving into the child also creates the missing key above it, which is why the test key
    // itself exists in the next check.
    CHECK(VN_SAVEREGDWORD(T("CU"), T(kBase + "\\Child"), T(""), T("V"), 1) == 1);
    CHECK(VN_REGEXIST(T("cu"), T(kBase)) == 1);
    CHECK(VN_REGEXIST(T("CU"), T(kBase + "\\Child")) == 1);
    CHECK(VN_REGEXIST(T("XX"), T(kBase)) == 0);
    CHECK(VN_REGEXIST(T("CU"), T("")) == 0);

    // A key with a subkey: whatever the system's RegDeleteKeyA does, the result says it.
    const int32_t parent = VN_REGDELETE(T("CU"), T(kBase));
    CHECK(parent == (key_exists(kBase) ? 0 : 1));
    // Where a key with a subkey is refused, the child has to go first. The child holds a value but
    // no subkey, so it can be deleted directly, and after it the parent.
    if (key_exists(kBase)) {
        CHECK(VN_REGDELETE(T("CU"), T(kBase + "\\Child")) == 1);
        CHECK_FALSE(key_exists(kBase + "\\Child"));
        CHECK(VN_REGDELETE(T("CU"), T(kBase)) == 1);
    }
    CHECK_FALSE(key_exists(kBase));
    CHECK(VN_REGDELETE(T("CU"), T(kBase)) == 0);
    CHECK(VN_REGEXIST(T("CU"), T(kBase)) == 0);
}

// ---- The debug window ----

namespace {

// Control number 0 asks for the window of the form itself. The result is null when no form of that
// name exists, and the cases below use it as an existence check.
HWND form_window(const std::string &name) { return VN_HANDLE(T(name), 0); }
std::string debug_text(const std::string &form) { return S(VN_GETTEXT(T(form), 100)); }

} // namespace

TEST_CASE("the debug window: made once, lines appended, emptied when full, made again after closing")
{
    vt::in_start([] {
        // A cell of 7 x 15 differs from the 8 x 16 used to place the debug window, so a cell that
        // was not put back would show in VN_X and VN_Y.
        VN_DEFCHARSIZE(7, 15);
        VN_DPRINT(T("nowhere")); // no debug window yet: nothing happens
        // An empty name makes no window. Had it made one, the call with "trace" below would do
        // nothing, as only one debug window exists at a time.
        VN_DEBUGFORM(T(""));
        CHECK(VN_X(10) == 70);
        VN_DEBUGFORM(T("trace"));
        const HWND window = form_window("trace");
        REQUIRE(window);
        CHECK(VN_X(10) == 70); // the cell is put back
        CHECK(VN_Y(2) == 30);
        char caption[64] = {};
        GetWindowTextA(window, caption, sizeof caption);
        CHECK(std::string(caption) == "VORNA Debug :");
        const HWND field = GetDlgItem(window, 100);
        REQUIRE(field);
        CHECK((GetWindowLongA(field, GWL_STYLE) & ES_MULTILINE) != 0);
        // Placed 34 cells of 8 x 16 from the screen's right edge and 6 from its bottom.
        RECT area{};
        GetWindowRect(window, &area);
        // On a screen 1366 pixels wide: 1366 / 8 is 170.75, less 34 is 136.75, cut to 136 cells,
        // which is 1088 pixels. The check below allows one cell of difference.
        const int expected_left = static_cast<int>(GetSystemMetrics(SM_CXSCREEN) / 8.0f - 34) * 8;
        CHECK(std::abs(area.left - expected_left) <= 8);

        VN_DPRINT(T("It's|done"));
        // An apostrophe is shown as a double quote, "|" starts a new line, and each call ends its
        // text with a line break.
        CHECK(debug_text("trace") == "It\"s\r\ndone\r\n");
        VN_DPRINT(T(""));
        CHECK(debug_text("trace") == "It\"s\r\ndone\r\n\r\n");

        // Another name makes nothing while the first window exists.
        VN_DEBUGFORM(T("other"));
        CHECK_FALSE(form_window("other"));

        // Past 32000 characters the window starts again with the line being printed.
        const std::string line(999, 'x');
        // Each call adds 999 characters and a line break, 1001 in all. From the 14 already there,
        // 31 calls give 31045 and the 32nd gives 32046. The limit is tested before a line is
        // added, so that line is still appended and only the next print empties the window.
        while (debug_text("trace").size() <= 32000)
            VN_DPRINT(T(line));
        CHECK(debug_text("trace").size() > 32000);
        VN_DPRINT(T("fresh"));
        CHECK(debug_text("trace") == "fresh\r\n");
        vt::settle();
        vt::save_screenshot("debug_window.bmp", window);

        VN_UNLOADFORM(T("trace"));
        // The old window has to be gone first, because a new name is ignored while it exists.
        vt::wait_until([&] { return !IsWindow(window); });
        VN_DPRINT(T("after closing")); // nothing, and no harm
        VN_DEBUGFORM(T("other"));
        CHECK(form_window("other"));
        VN_DPRINT(T("second"));
        // The new window starts empty: the text printed while there was none has not been kept for
        // it.
        CHECK(debug_text("other") == "second\r\n");
        VN_UNLOADFORM(T("other"));
    });
}

TEST_CASE("the debug window shows its lines, and the application's form stays the current one")
{
    vt::in_start([] {
        VN_FORM(T("main"), T(""), T("Main"), 2, 2, 30, 10, T(""));
        VN_DEBUGFORM(T("shown"));
        // VN_BUTTON takes no form name and uses the current form. The debug window was made last,
        // yet the button must land on "main".
        VN_BUTTON(7, 1, 1, 8, 1.5f, T("Mine"), T(""));
        CHECK(GetDlgItem(form_window("main"), 7) != nullptr);
        CHECK(GetDlgItem(form_window("shown"), 7) == nullptr);
        for (const char *line : {"Start|of the trace", "It's running", "value = 42"})
            VN_DPRINT(T(line));
        vt::settle();
        CHECK(vt::save_screenshot("debug_lines.bmp", form_window("shown")));
        VN_UNLOADFORM(T("shown"));
        VN_UNLOADFORM(T("main"));
    });
}

// ---- Help ----

namespace {

// The request that WinHelp hands to the help program's window.
struct HelpRequest {
    WORD size, command;
    LONG data, reserved;
    WORD file_offset, data_offset;
};
struct SeenRequest {
    UINT command = 0;
    LONG data = 0;
    std::string file, text;
};
std::vector<SeenRequest> g_requests;

LRESULT CALLBACK help_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message != WM_COPYDATA)
        return DefWindowProcA(window, message, wparam, lparam);
    const auto *copy = reinterpret_cast<const COPYDATASTRUCT *>(lparam);
    const auto *request = static_cast<const HelpRequest *>(copy->lpData);
    const char *base = static_cast<const char *>(copy->lpData);
    SeenRequest seen;
    seen.command = request->command;
    seen.data = request->data;
    if (request->file_offset)
        seen.file = base + request->file_offset;
    if (request->data_offset)
        seen.text = base + request->data_offset;
    // The strings are copied because the block is valid only while the message is handled.
    // WM_COPYDATA is sent, not posted, so the request is already stored when VN_WINHELP returns.
    g_requests.push_back(seen);
    // A number other than 1, so that the case can tell this window's answer from a plain TRUE.
    return 77;
}

} // namespace

TEST_CASE("WinHelp: commands by keyword reach the help window")
{
    WNDCLASSA help_class{};
    help_class.lpfnWndProc = help_window_proc;
    help_class.hInstance = GetModuleHandleA(nullptr);
    // WinHelp looks for an open help window by this class name, so the window must exist before
    // the first call.
    help_class.lpszClassName = "MS_WINHELP";
    REQUIRE(RegisterClassA(&help_class));
    const HWND help =
        CreateWindowA("MS_WINHELP", "", 0, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    REQUIRE(help);
    vt::in_start([] {
        VN_FORM(T("main"), T(""), T("Main"), 2, 2, 30, 10, T(""));
        CHECK(VN_WINHELP(T("nosuch"), T("app.hlp"), T(""), T("Q")) == 0);

        struct Case {
            const char *command, *data;
            UINT expected;
            LONG number;
            const char *text;
        };
        // Numbers are rounded down, not towards zero: 12.9 gives 12 and -3.5 gives -4. Keywords
        // work in short and long form and in any case; the quit and finder rows ignore their data.
        const Case cases[] = {
            {"id", "12.9", HELP_CONTEXT, 12, ""},
            {"I", "-3.5", HELP_CONTEXT, -4, ""},
            {"popup", "7", HELP_CONTEXTPOPUP, 7, ""},
            {"k", "Printing", HELP_KEY, 0, "Printing"},
            {"MACRO", "JumpId(`a')", HELP_COMMAND, 0, "JumpId(`a')"},
            {"q", "5", HELP_QUIT, 0, ""},
            {"", "5", HELP_FINDER, 0, ""},
            {"contents", "", HELP_FINDER, 0, ""},
        };
        for (const Case &c : cases) {
            CAPTURE(c.command);
            g_requests.clear();
            CHECK(VN_WINHELP(T("main"), T("app.hlp"), T(c.data), T(c.command)) == 77);
            // Exactly one request per call is expected; stopping here otherwise also keeps the
            // index below within the vector.
            REQUIRE(g_requests.size() == 1);
            CHECK(g_requests[0].command == c.expected);
            CHECK(g_requests[0].file == "app.hlp");
            if (*c.text)
                CHECK(g_requests[0].text == c.text);
            else
                CHECK(g_requests[0].data == c.number);
        }
        // The help file is cut to 255 characters.
        g_requests.clear();
        VN_WINHELP(T("main"), T(std::string(300, 'h')), T(""), T(""));
        REQUIRE(g_requests.size() == 1);
        CHECK(g_requests[0].file == std::string(255, 'h'));
        VN_UNLOADFORM(T("main"));
    });
    DestroyWindow(help);
}

namespace {

// The loaded module hands out a pointer to a record of this shape, so the order of the fields and
// the array sizes must match on both sides.
struct HelpCall {
    HWND window;
    char file[300];
    UINT command;
    DWORD_PTR data;
    char text[300];
};

} // namespace

TEST_CASE("HTML Help: commands by keyword, and the module closed and freed at the end of the run")
{
    // This run's own Windows installation takes the stand-in beside the program for the system's module.
    HKEY overrides = nullptr;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\DllOverrides", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &overrides, nullptr) == ERROR_SUCCESS);
    // The 7 bytes are the six letters and the closing zero. The entry must be written before the
    // module is loaded below, or it comes too late for that load.
    RegSetValueExA(overrides, "hhctrl.ocx", 0, REG_SZ, reinterpret_cast<const BYTE *>("native"), 7);
    RegCloseKey(overrides);
    // Held here as well, so that what the run's clean-up asked for can still be read afterwards.
    const HMODULE module = LoadLibraryA("hhctrl.ocx");
    REQUIRE(module);
    const auto last_call = reinterpret_cast<const HelpCall *(WINAPI *)()>(
        reinterpret_cast<void *>(GetProcAddress(module, "vt_last_help_call")));
    const auto help_calls =
        reinterpret_cast<int32_t(WINAPI *)()>(reinterpret_cast<void *>(GetProcAddress(module, "vt_help_calls")));
    // Null pointers here mean that some other module of the same name was loaded, one without
    // these two functions.
    REQUIRE((last_call != nullptr && help_calls != nullptr));
    vt::in_start([&] {
        VN_FORM(T("main"), T(""), T("Main"), 2, 2, 30, 10, T(""));
        const HWND main = form_window("main");
        struct Case {
            const char *command, *data;
            UINT expected;
            DWORD_PTR number;
            const char *text;
        };
        // Here numbers go to the nearest whole number, with halves to the even one: 12.9 gives 13
        // and 2.5 gives 2, unlike VN_WINHELP, which rounds down. Spaces around the data are
        // dropped. In rows with a text, the number column is not compared.
        const Case cases[] = {
            {"", "ignored", 0x0000, 0, ""},
            {"T", " intro.htm ", 0x0000, 1, "intro.htm"},
            {"topic", "a.htm", 0x0000, 1, "a.htm"},
            {"id", " 12.9 ", 0x000F, 13, ""},
            {"I", "2.5", 0x000F, 2, ""},
            {"KEY", "printing", 0x0002, 1, "printing"},
        };
        for (const Case &c : cases) {
            CAPTURE(c.command);
            const int32_t before = help_calls();
            VN_HHELP(T("main"), T("guide.chm"), T(c.data), T(c.command));
            REQUIRE(help_calls() == before + 1);
            const HelpCall &call = *last_call();
            CHECK(call.window == main);
            CHECK(std::string(call.file) == "guide.chm");
            CHECK(call.command == c.expected);
            if (*c.text)
                CHECK(std::string(call.text) == c.text);
            else
                CHECK(call.data == c.number);
        }
        // Neither the form nor the file given is passed on: the call arrives with a null window
        // and an empty file name.
        VN_HHELP(T("main"), T("guide.chm"), T(""), T("quit"));
        CHECK(last_call()->command == 0x0012);
        CHECK(last_call()->window == nullptr);
        CHECK(std::string(last_call()->file).empty());
        const int32_t before = help_calls();
        // VN_WINHELP accepts this keyword, but here it is unknown and no call is made, which the
        // unchanged count shows.
        VN_HHELP(T("main"), T("guide.chm"), T(""), T("contents"));
        CHECK(help_calls() == before);
        VN_UNLOADFORM(T("main"));
    });
    // Both function pointers lead into the module, so everything asked through them has to be read
    // before FreeLibrary; the count is kept for the check at the end.
    const int32_t after_run = help_calls();
    CHECK(last_call()->command == 0x0012);
    FreeLibrary(module);
    CHECK(GetModuleHandleA("hhctrl.ocx") == nullptr); // the run freed its own reference
    CHECK(after_run > 0);
}
