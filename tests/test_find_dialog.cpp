// The find and replace dialogs: their letters, their events on the owner form with the texts taken
// from the dialog, the error box, the deferred close of the owner, the texts bounded by the buffers
// and a loop that waits while the dialog is idle.
#include <doctest/doctest.h>

#include <windows.h>

#include <commdlg.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"

using vt::S;
using vt::T;

namespace {

// Control IDs of the find and replace templates.
constexpr int kFindText = 1152, kReplaceText = 1153, kReplace = 1024, kReplaceAll = 1025;
constexpr int kUp = 1056, kDown = 1057, kWholeWord = 1040, kMatchCase = 1041;

// Set by a test before it opens a dialog and run by act_on_dialog once that dialog is visible. The
// lambdas stored here and in g_on_event capture test locals by reference, so the tests set both
// back to nullptr before those locals go.
std::function<void(HWND dialog)> g_on_shown;
// Receives each event of the run, including those of the dialog's creation, so handlers filter by
// code. Setting cancel to 1 cancels the event.
std::function<void(const vt::Event &, int32_t &cancel)> g_on_event;
HWND g_dialog = nullptr;

// VN_FINDTEXTDLG returns only after the dialog has closed, so a test can work on the dialog only
// from inside its message loop. This timer callback is that way in.
void CALLBACK act_on_dialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    // A timer repeats until it is killed, so this comes before the wait, where a second tick could
    // otherwise start the action twice.
    KillTimer(nullptr, timer);
    const HWND dialog = g_dialog;
    vt::wait_until([&] { return IsWindowVisible(dialog) != FALSE; });
    if (g_on_shown && IsWindow(dialog)) {
        // The copy keeps the callable alive even if g_on_shown is reassigned while it runs.
        const auto action = g_on_shown;
        action(dialog);
    }
}

int32_t run_with_main(const std::function<void()> &body)
{
    vt::Run run;
    run.start = [] { VN_FORM(T("main"), T(""), T("Main"), 0, 0, 40, 15, T("")); };
    run.on_event = [](const vt::Event &event, int32_t &, int32_t &cancel) {
        if (event.code == VNE_CREATED && event.form == "{FINDDLG}") {
            // The handle is taken now because the name stops working: a test below checks that
            // "{FINDDLG}" finds nothing once the dialog is shown.
            g_dialog = VN_HANDLE(T(event.form), 0);
            // The dialog may not be visible yet at its creation event, so the test's action is put
            // off to a timer tick.
            SetTimer(nullptr, 0, 1, act_on_dialog);
        }
        if (g_on_event)
            g_on_event(event, cancel);
    };
    return vt::in_ready_form(run, body);
}

// Posted, not sent: several presses queue up and are handled in order after the callback has
// returned, so IDOK followed by IDCANCEL gives Find Next first and the closing second.
void press(HWND dialog, int id) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

std::string text_of(HWND dialog, int id)
{
    char text[512] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// The error box is modal: it is read from a timer its loop dispatches, then closed.
std::string g_box_text;
void CALLBACK read_error_box(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    vt::wait_until([] { return FindWindowA("#32770", "Find Dialog") != nullptr; });
    const HWND box = FindWindowA("#32770", "Find Dialog");
    char text[64] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    g_box_text = text;
    // Until the box closes, its modal loop holds up the cancelled event and everything queued
    // behind it, such as the IDCANCEL that ends the dialog.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

bool checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// Picks by an inclusive range of codes and keeps the order of the log. It does not look at the
// form, and events of earlier dialogs would count too, so the tests clear the log first.
std::vector<vt::Event> events_of(int32_t low, int32_t high)
{
    std::vector<vt::Event> found;
    for (const vt::Event &event : vt::events())
        if (event.code >= low && event.code <= high)
            found.push_back(event);
    return found;
}

} // namespace

TEST_CASE("find dialog: letters set its controls; Find Next and closing reach the owner with the texts")
{
    run_with_main([] {
        // The two true defaults are the opposite of what the first dialog must show, so its checks
        // cannot pass if the callback never ran.
        struct Seen {
            bool up = false, match_case = false, whole_word = false, up_enabled = true, match_visible = true;
            std::string text;
        } seen;
        auto look = [&](HWND dialog) {
            seen = {checked(dialog, kUp),
                    checked(dialog, kMatchCase),
                    checked(dialog, kWholeWord),
                    IsWindowEnabled(GetDlgItem(dialog, kUp)) != FALSE,
                    IsWindowVisible(GetDlgItem(dialog, kMatchCase)) != FALSE,
                    text_of(dialog, kFindText)};
        };
        // Between the braces: the direction disabled, match case hidden, whole word left alone. (This
        // system's dialog then leaves the hidden and disabled options unset, so they are shown apart.)
        g_on_shown = [&](HWND dialog) {
            look(dialog);
            press(dialog, IDCANCEL);
        };
        VN_FINDTEXTDLG(T("main"), T(""), T(""), T("{DH}"));
        CHECK_FALSE(seen.up_enabled);
        CHECK_FALSE(seen.match_visible);

        std::vector<std::string> texts;
        g_on_shown = [&](HWND dialog) {
            look(dialog);
            // The find dialog no longer answers to its pseudo-form name.
            CHECK(VN_HANDLE(T("{FINDDLG}"), 0) == nullptr);
            // Changed after look() took its snapshot: seen.text still holds the "abc" passed in,
            // while the events carry "needle".
            SetDlgItemTextA(dialog, kFindText, "needle");
            press(dialog, IDOK);
            press(dialog, IDCANCEL);
        };
        // The text has to be read during the event, since it is empty by the time VN_FINDTEXTDLG
        // returns.
        g_on_event = [&](const vt::Event &event, int32_t &) {
            if (event.code == VNE_FIND_NEXT || event.code == VNE_FIND_CLOSED)
                texts.push_back(S(VN_GETFINDTEXT()));
        };
        vt::clear_events();
        VN_FINDTEXTDLG(T("main"), T("abc"), T(""), T("^mW"));
        CHECK(seen.up);
        CHECK(seen.match_case);
        CHECK(seen.whole_word);
        CHECK(seen.up_enabled);
        CHECK(seen.match_visible);
        CHECK(seen.text == "abc");

        const std::vector<vt::Event> found = events_of(VNE_FIND_CLOSED, VNE_REPLACE_ALL);
        REQUIRE(found.size() == 2);
        CHECK(found[0].form == "MAIN");
        CHECK(found[0].code == VNE_FIND_NEXT);
        CHECK(found[0].cid == 0);
        // Bit 1 is down, 2 whole word and 4 match case. 6 is 2 + 4, and the missing 1 means up.
        CHECK(found[0].value == 6); // up, whole word and match case
        CHECK(found[1].code == VNE_FIND_CLOSED);
        CHECK(texts == std::vector<std::string>{"needle", "needle"});
        CHECK(S(VN_GETFINDTEXT()).empty()); // emptied once the dialog closed
        CHECK(vt::count("MAIN", VNE_DIALOG_OPENED) == 1);

        // The find and replace dialogs leave the colours and the hook as they were.
        VN_COLOR(4, 2);
        g_on_shown = [&](HWND dialog) { press(dialog, IDCANCEL); };
        VN_FINDTEXTDLG(T("main"), T(""), T(""), T(""));
        CHECK(VN_FG() == 4);
        CHECK(VN_BG() == 2);
        g_on_shown = nullptr;
        g_on_event = nullptr;
    });
}

TEST_CASE("replace dialog: Replace and Replace All carry both texts; a cancelled event shows the error box")
{
    run_with_main([] {
        std::vector<std::pair<std::string, std::string>> texts;
        g_on_shown = [&](HWND dialog) {
            CHECK(text_of(dialog, kReplaceText) == "new");
            CHECK(checked(dialog, kDown) == false); // a replace dialog has no direction
            // Only the replacement is edited, so both events must pair the untouched "old" with
            // "other".
            SetDlgItemTextA(dialog, kReplaceText, "other");
            press(dialog, kReplace);
            press(dialog, kReplaceAll);
            press(dialog, IDCANCEL);
        };
        g_on_event = [&](const vt::Event &event, int32_t &cancel) {
            if (event.code == VNE_REPLACE || event.code == VNE_REPLACE_ALL)
                texts.emplace_back(S(VN_GETFINDTEXT()), S(VN_GETREPLACETEXT()));
            if (event.code == VNE_REPLACE_ALL) {
                cancel = 1;
                // The timer is started before the handler returns, because the box opens as a
                // result of the cancel and then blocks in its own loop, which dispatches the tick.
                SetTimer(nullptr, 0, 1, read_error_box);
            }
        };
        vt::clear_events();
        VN_FINDTEXTDLG(T("main"), T("old"), T("new"), T("R"));
        const std::vector<vt::Event> found = events_of(VNE_FIND_CLOSED, VNE_REPLACE_ALL);
        // Cancelling Replace All does not end the dialog: the queued IDCANCEL is still handled and
        // gives the third event.
        REQUIRE(found.size() == 3);
        CHECK(found[0].code == VNE_REPLACE);
        CHECK(found[0].value == 1); // down
        CHECK(found[1].code == VNE_REPLACE_ALL);
        CHECK(found[2].code == VNE_FIND_CLOSED);
        CHECK(texts == std::vector<std::pair<std::string, std::string>>{{"old", "other"}, {"old", "other"}});
        g_on_shown = nullptr;
        g_on_event = nullptr;
    });
}

TEST_CASE("the error box says \"Error !\" in \"Find Dialog\"")
{
    run_with_main([] {
        // Emptied so that a text left by the previous test cannot satisfy the check.
        g_box_text.clear();
        g_on_shown = [&](HWND dialog) {
            press(dialog, IDOK);
            press(dialog, IDCANCEL);
        };
        g_on_event = [&](const vt::Event &event, int32_t &cancel) {
            if (event.code != VNE_FIND_NEXT)
                return;
            cancel = 1;
            SetTimer(nullptr, 0, 1, read_error_box);
        };
        VN_FINDTEXTDLG(T("main"), T("x"), T(""), T(""));
        CHECK(g_box_text == "Error !");
        g_on_shown = nullptr;
        g_on_event = nullptr;
    });
}

TEST_CASE("closing the owner closes the dialog first, then the owner is asked again")
{
    run_with_main([] {
        VN_FORM(T("doc"), T(""), T("Document"), 0, 0, 30, 10, T(""));
        vt::wait_until([] { return IsWindowVisible(VN_HANDLE(T("doc"), 0)) != FALSE; });
        // Posting lets this callback return first; the close request then reaches the owner while
        // the dialog is still open.
        g_on_shown = [&](HWND) { PostMessageA(VN_HANDLE(T("doc"), 0), WM_CLOSE, 0, 0); };
        vt::clear_events();
        VN_FINDTEXTDLG(T("doc"), T("x"), T(""), T(""));
        vt::wait_until([] { return VN_HANDLE(T("doc"), 0) == nullptr; });
        // Positions in the event log are compared to prove the order; a negative one means the
        // event was not found.
        const int closed = vt::find("DOC", VNE_FIND_CLOSED);
        REQUIRE(closed >= 0);
        CHECK(vt::find("DOC", VNE_CLOSE_QUERY) > closed);
        CHECK(vt::find("DOC", VNE_CLOSE_QUERY) == vt::find("DOC", VNE_CLOSE_QUERY, static_cast<size_t>(closed)));
        CHECK(VN_HANDLE(T("doc"), 0) == nullptr);
        g_on_shown = nullptr;
    });
}

TEST_CASE("texts are bounded by the dialog's buffers whatever the record claims")
{
    run_with_main([] {
        // Of the 300 letters passed in, 255 must arrive in the edit field.
        g_on_shown = [&](HWND dialog) {
            CHECK(text_of(dialog, kFindText) == std::string(255, 'f'));
            press(dialog, IDCANCEL);
        };
        VN_FINDTEXTDLG(T("main"), T(std::string(300, 'f')), T(""), T(""));
        g_on_shown = nullptr;

        // A notification whose record points at texts of its own, with lengths beyond the buffers.
        const UINT message = RegisterWindowMessageA(FINDMSGSTRINGA);
        const std::string long_find(1000, 'x');
        // No zero byte ends this array, so a reader that looks for a terminator instead of
        // stopping at a bound would run past its 300 bytes.
        char unterminated[300];
        std::fill(std::begin(unterminated), std::end(unterminated), 'r');
        FINDREPLACEA record{};
        record.lStructSize = sizeof record;
        record.Flags = FR_FINDNEXT | FR_DOWN;
        record.lpstrFindWhat = const_cast<char *>(long_find.c_str());
        // Claims 65535 bytes where the string has 1000 characters and its terminator.
        record.wFindWhatLen = 0xFFFF;
        record.lpstrReplaceWith = unterminated;
        record.wReplaceWithLen = sizeof unterminated;
        std::string find, replace;
        g_on_event = [&](const vt::Event &event, int32_t &) {
            if (event.code == VNE_FIND_NEXT) {
                find = S(VN_GETFINDTEXT());
                replace = S(VN_GETREPLACETEXT());
            }
        };
        vt::clear_events();
        // Sent straight to the owner with no dialog open. SendMessageA returns after the message
        // is handled, so the record and its texts on the stack live long enough and the event is
        // already logged.
        SendMessageA(VN_HANDLE(T("main"), 0), message, 0, reinterpret_cast<LPARAM>(&record));
        CHECK(vt::count("MAIN", VNE_FIND_NEXT) == 1);
        CHECK(find == std::string(255, 'x'));
        CHECK(replace == std::string(255, 'r'));
        g_on_event = nullptr;

        // The texts set by the application become the current texts.
        VN_SETFINDTEXTERROR(T("one"), T("two"));
        CHECK(S(VN_GETFINDTEXT()) == "one");
        CHECK(S(VN_GETREPLACETEXT()) == "two");
    });
}

namespace {

// Adds the kernel and user time of the whole process. FILETIME counts units of 100 ns, so 10000 of
// them make a millisecond: 15000000 units give 1500.
ULONGLONG cpu_ms()
{
    FILETIME creation, exit, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user);
    return (ULARGE_INTEGER{{kernel.dwLowDateTime, kernel.dwHighDateTime}}.QuadPart +
            ULARGE_INTEGER{{user.dwLowDateTime, user.dwHighDateTime}}.QuadPart) /
           10000;
}

// Holds the starting reading while the dialog idles; end_idle_time then replaces it with the time
// used.
ULONGLONG g_busy = 0;
DWORD g_started = 0, g_elapsed = 0;
void CALLBACK end_idle_time(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    g_busy = cpu_ms() - g_busy;
    g_elapsed = GetTickCount() - g_started;
    PostMessageA(g_dialog, WM_COMMAND, IDCANCEL, 0);
}

} // namespace

TEST_CASE("the dialog's loop waits while the dialog is idle")
{
    run_with_main([] {
        g_on_shown = [&](HWND) {
            // Measured from the moment the dialog is visible, so the cost of opening it is left
            // out.
            g_busy = cpu_ms();
            g_started = GetTickCount();
            // Nothing happens for a while: the loop has only the timer to wait for.
            SetTimer(nullptr, 0, 1500, end_idle_time);
        };
        VN_FINDTEXTDLG(T("main"), T(""), T(""), T(""));
        MESSAGE("idle find dialog: " << g_busy << " ms of processor time in " << g_elapsed << " ms");
        // GetTickCount moves in steps of several milliseconds, so the 1500 ms timer may measure
        // slightly short. The check also fails if the callback never ran, as g_elapsed is then 0.
        CHECK(g_elapsed >= 1400);
        // Less than a quarter of the time may be processor time: under 375 ms for 1500. A loop
        // that polled without waiting would use nearly all of it.
        CHECK(g_busy * 4 < g_elapsed);
        g_on_shown = nullptr;
    });
}

TEST_CASE("VN_FINDDLGVAL reads the options of an event value")
{
    struct Case {
        int32_t value;
        const char *letter;
        int32_t expected;
    };
    // With the bits down 1, whole word 2 and match case 4, "^" is true when bit 1 is clear: 6
    // gives 1 and 7 gives 0. An unknown or empty letter gives 0 even with every bit set.
    for (const Case &c : {Case{6, "^", 1}, Case{7, "^", 0}, Case{4, "m", 1}, Case{3, "M", 0}, Case{2, "w", 1},
                          Case{5, "Wx", 0}, Case{7, "x", 0}, Case{7, "", 0}}) {
        CAPTURE(c.value);
        CAPTURE(c.letter);
        // Needs no run: the answer comes from the value and the letter alone.
        CHECK(VN_FINDDLGVAL(c.value, T(c.letter)) == c.expected);
    }
}
