// The machinery of the bad-input sweep, shared by its programs. Every export of the module is called
// through a thunk that checks the stack, with null, empty, unknown and 100,000-byte texts, extreme
// integers, NaN and infinite floats, null, destroyed and foreign windows. The rows come from the
// headers (tools/bad_input_rows.cmake); the values come from the argument types, so a new export is
// swept as soon as it is declared, and one whose argument type has no values here fails. A crash,
// a trap or a hang ends the program with the call that caused it.
#pragma once

#include <doctest/doctest.h>

#include <windows.h>

#include <oleauto.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "harness/harness.h"

using vt::T;

namespace sweep {

struct Row {
    const char *name, *result, *types, *params;
};
constexpr Row kRows[] = {
#include "bad_input_rows.inc"
};

// Calls a __stdcall routine with count 32-bit arguments and reports how far ESP was left from where
// the callee should have put it (0 when it popped exactly its arguments). A float result is popped
// off the x87 stack.
extern "C" uint64_t vt_call_stdcall(const void *routine, const uint32_t *args, int32_t count, int32_t *esp_error,
                                    int32_t float_result);
asm(R"(
    .text
    .globl _vt_call_stdcall
_vt_call_stdcall:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 16(%ebp), %ecx
    movl 12(%ebp), %esi
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  movl 16(%ebp), %ecx
    leal (%esp,%ecx,4), %ebx
    call *8(%ebp)
    movl %esp, %ecx
    subl %ebx, %ecx
    movl 20(%ebp), %edi
    movl %ecx, (%edi)
    cmpl $0, 24(%ebp)
    je 3f
    fstp %st(0)
3:  leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

std::vector<std::string> split_list(const char *text)
{
    std::vector<std::string> out;
    std::string piece;
    for (const char *p = text; *p; ++p) {
        if (*p == ',') {
            out.push_back(piece);
            piece.clear();
        } else {
            piece += *p;
        }
    }
    if (!piece.empty())
        out.push_back(piece);
    return out;
}

// ---- What is being called now, for the crash filter and the watchdog --------------------------------

char g_current[512] = "";
volatile LONG g_call_started = 0; // GetTickCount at the start of the current call, 0 between calls
// A call that takes longer is taken for a hang. Generous: the slowest honest call (about 1,200 tabs
// inserted into one tab control) takes seconds under emulation, and more on a loaded machine.
constexpr DWORD kHangMs = 60000;

void report_and_die(const char *what, const void *where = nullptr)
{
    // The place as module + offset, for addr2line on the module.
    char place[MAX_PATH + 32] = "";
    HMODULE module = nullptr;
    if (where &&
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<const char *>(where), &module)) {
        char path[MAX_PATH] = "";
        GetModuleFileNameA(module, path, MAX_PATH);
        std::snprintf(
            place, sizeof place, " at %s+0x%lx", path,
            static_cast<unsigned long>(reinterpret_cast<uintptr_t>(where) - reinterpret_cast<uintptr_t>(module)));
    }
    std::fprintf(stderr, "\nbad-input sweep: %s%s in %s\n", what, place, g_current);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
}

LONG WINAPI on_crash(EXCEPTION_POINTERS *info)
{
    char what[64];
    std::snprintf(what, sizeof what, "exception %08lX", info->ExceptionRecord->ExceptionCode);
    report_and_die(what, info->ExceptionRecord->ExceptionAddress);
    return EXCEPTION_CONTINUE_SEARCH;
}

// A trap of the checked build is an illegal instruction, which is never handled on purpose.
LONG WINAPI on_trap(EXCEPTION_POINTERS *info)
{
    if (info->ExceptionRecord->ExceptionCode == EXCEPTION_ILLEGAL_INSTRUCTION ||
        info->ExceptionRecord->ExceptionCode == EXCEPTION_STACK_OVERFLOW)
        report_and_die("trap", info->ExceptionRecord->ExceptionAddress);
    return EXCEPTION_CONTINUE_SEARCH;
}

DWORD WINAPI watchdog(void *)
{
    for (;;) {
        Sleep(500);
        const DWORD started = static_cast<DWORD>(g_call_started);
        if (started && static_cast<LONG>(GetTickCount() - started) > static_cast<LONG>(kHangMs))
            report_and_die("hang");
    }
}

// Calls that wait for a user (pop-up menus, common dialogs, message boxes) are ended by a timer,
// which their own loops dispatch: the menu is ended, each dialog of this thread cancelled, and the
// library's extended message box unloaded.
BOOL CALLBACK cancel_dialog(HWND window, LPARAM) noexcept
{
    char kind[16] = {};
    GetClassNameA(window, kind, sizeof kind);
    if (IsWindowVisible(window) && std::string_view(kind) == "#32770") {
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    return TRUE;
}
void CALLBACK end_menus(HWND, UINT, UINT_PTR, DWORD)
{
    EndMenu();
    EnumThreadWindows(GetCurrentThreadId(), cancel_dialog, 0);
    VN_UNLOADFORM(SysAllocStringByteLen("{MSGBOX}", 8));
}

void install_guards()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    SetUnhandledExceptionFilter(on_crash);
    AddVectoredExceptionHandler(1, on_trap);
    CloseHandle(CreateThread(nullptr, 0, watchdog, nullptr, 0, nullptr));
}

// ---- Routines handed to exports that take one ------------------------------------------------------

void VN_CALL start_stub(int32_t *) {}
void VN_CALL event_stub(VNTEXT *, int32_t *, int32_t *, int32_t *, int32_t *) {}
void VN_CALL design_stub(VNTEXT *) {}
void VN_CALL form_event_stub(int32_t *, int32_t *, int32_t *, int32_t *) {}
void VN_CALL form_design_stub() {}
int32_t VN_CALL thread_stub(int32_t) { return 0; }
int32_t VN_CALL canvas_paint_stub(HWND, HDC, HDC, HBITMAP, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                  int32_t)
{
    return 0;
}
int32_t VN_CALL loop_hook_stub(HWND, MSG *) { return 0; }
LRESULT VN_CALL dialog_hook_stub(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT VN_CALL dialog_hook_ex_stub(HWND, UINT, WPARAM, LPARAM, LRESULT *) { return 0; }
INT_PTR CALLBACK dlgproc_stub(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT CALLBACK wndproc_stub(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// ---- Argument values -------------------------------------------------------------------------------

// One argument of one call. Texts are made just before the call (the export frees them); a slot is
// a VNTEXT variable the export may replace; a buffer is valid memory refilled before every call.
struct Arg {
    enum Kind { Word, Text, NullText, Slot, Buffer } kind = Word;
    uint32_t word = 0; // Word; for Buffer the first 32 bits (with has_word)
    std::string text;  // Text, Slot
    int fill = 0;      // Buffer
    bool has_word = false;
    std::string label;
};

Arg word(uint32_t value, std::string label)
{
    Arg a;
    a.word = value;
    a.label = std::move(label);
    return a;
}
Arg int_arg(int32_t value) { return word(static_cast<uint32_t>(value), std::to_string(value)); }
Arg float_arg(float value, const char *label)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return word(bits, label);
}
Arg text_arg(std::string text, std::string label = {})
{
    Arg a;
    a.kind = Arg::Text;
    a.label = label.empty() ? "\"" + text + "\"" : std::move(label);
    a.text = std::move(text);
    return a;
}
Arg null_text()
{
    Arg a;
    a.kind = Arg::NullText;
    a.label = "null text";
    return a;
}
Arg slot_arg(std::string text, bool null)
{
    Arg a;
    a.kind = Arg::Slot;
    a.text = std::move(text);
    a.has_word = null; // a slot holding no text
    a.label = null ? "&null text" : "&\"" + a.text.substr(0, 20) + "\"";
    return a;
}
Arg buffer_arg(int fill, std::string label)
{
    Arg a;
    a.kind = Arg::Buffer;
    a.fill = fill;
    a.label = std::move(label);
    return a;
}
Arg buffer_with(uint32_t first, std::string label)
{
    Arg a = buffer_arg(0, std::move(label));
    a.has_word = true;
    a.word = first;
    return a;
}
template <class F> uint32_t address(F *routine) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(routine)); }

const std::string &big_text()
{
    // 100,000 bytes of letters, digits and separators (no "M", which would make a form modal). One
    // "|" in 81 bytes: a list of about 1,200 items. (With one in 19, the tab control alone takes longer
    // than the watchdog allows under emulated Wine: its insertions cost the number of tabs each.)
    static const std::string text = [] {
        const std::string pattern = "Ab1;,{}=-+.(0)xZ9 abcdefghijklnopqrstuvwxyz0123456789ABCDEFGHIJKLNOPQRSTUVWXYZ,;|";
        std::string t;
        while (t.size() < 100000)
            t += pattern;
        t.resize(100000);
        return t;
    }();
    return text;
}

// What exists now: the sweep's form and its controls, and handles of every kind, good and dead.
struct World {
    bool in_run = false;
    std::string form = "SWEEP";
    HWND form_window = nullptr;
    std::vector<int32_t> ids;
    std::vector<HWND> controls;
    HWND destroyed = nullptr;
    HDC dc = nullptr, deleted_dc = nullptr;
    HBITMAP bitmap = nullptr, deleted_bitmap = nullptr;
    HFONT deleted_font = nullptr;
    HMENU menu = nullptr, destroyed_menu = nullptr;
    VNTEXT array_texts[3] = {};
    unsigned char array_record[32] = {};
};
World g_world;

bool is_form_param(const std::string &param)
{
    return param.find("form") != std::string::npos || param == "parent" || param == "reference";
}
bool is_id_param(const std::string &param) { return param == "id" || param == "id2" || param == "rebar_id"; }

// The values for an argument: the first is a good one, the others are the bad ones. An empty list
// means the sweep knows no values for this type.
std::vector<Arg> values_for(const std::string &routine, const std::string &type, const std::string &param)
{
    const World &w = g_world;
    // Values the library uses as given (an address or a length it is told to trust).
    if (routine == "VN_CALLSUPERPROC" && param == "procedure")
        return {word(0, "no procedure"), word(address(&DefWindowProcA), "DefWindowProcA")};
    if (routine == "VN_MOVEMEM" && param == "length")
        return {int_arg(16), int_arg(0), int_arg(-1), int_arg(INT32_MIN)};
    // Help starts the system's help viewer, which waits for a user in a process of its own: the
    // help exports are given no form and no help file, so that no viewer is asked to show one.
    if ((routine == "VN_WINHELP" || routine == "VN_HHELP") && type == "VNTEXT" &&
        (is_form_param(param) || param == "file"))
        return {null_text(), text_arg("")};
    // Waits by design (up to 10 and 120 seconds): short ones only, and the bad floats.
    if ((routine == "VN_SLEEP" || routine == "VN_DELAY") && type == "float")
        return {float_arg(0.01f, "0.01"), float_arg(0, "0"), float_arg(-1, "-1"),
                float_arg(std::numeric_limits<float>::quiet_NaN(), "NaN"),
                float_arg(-std::numeric_limits<float>::infinity(), "-inf")};
    if (routine == "LIBMAIN" && param == "module")
        return {word(address(GetModuleHandleA("vorna45.dll")), "the module")};
    if (routine == "LIBMAIN" && param == "reason")
        return {int_arg(DLL_THREAD_ATTACH), int_arg(DLL_PROCESS_ATTACH), int_arg(DLL_THREAD_DETACH), int_arg(-1)};

    if (type == "VNTEXT") {
        std::vector<Arg> v;
        v.push_back(is_form_param(param) ? text_arg(w.form) : text_arg(""));
        v.push_back(null_text());
        v.push_back(text_arg(""));
        v.push_back(text_arg("UNKNOWN_9"));
        v.push_back(text_arg(big_text(), "100,000 bytes"));
        v.push_back(text_arg(std::string("A\0\1B", 4), "\"A\\0\\1B\""));
        v.push_back(text_arg("{ME}"));
        v.push_back(text_arg("-2147483649"));
        v.push_back(text_arg("&HFFFFFFFFFF"));
        v.push_back(text_arg("1E999"));
        v.push_back(text_arg(",;|{}[]()=-+#"));
        v.push_back(text_arg(w.form));
        return v;
    }
    if (type == "int32_t" || type == "UINT" || type == "uint32_t" || type == "DWORD" || type == "COLORREF" ||
        type == "WPARAM" || type == "LPARAM" || type == "BOOL") {
        // A message number 1 (creation) would carry a pointer in its parameters: it is left out of
        // the values of message arguments, as any message that carries an address.
        const bool message = type == "UINT" || param == "message";
        std::vector<Arg> v{int_arg(is_id_param(param) && !w.ids.empty() ? w.ids[0] : (message ? 0 : 1)),
                           int_arg(0),
                           int_arg(-1),
                           int_arg(INT32_MIN),
                           int_arg(INT32_MAX),
                           int_arg(100000)};
        if (!message)
            v.push_back(int_arg(1));
        return v;
    }
    if (type == "float")
        return {float_arg(2, "2"),
                float_arg(std::numeric_limits<float>::quiet_NaN(), "NaN"),
                float_arg(std::numeric_limits<float>::infinity(), "+inf"),
                float_arg(-std::numeric_limits<float>::infinity(), "-inf"),
                float_arg(3.4e38f, "3.4e38"),
                float_arg(-3.4e38f, "-3.4e38"),
                float_arg(0, "0"),
                float_arg(-1, "-1"),
                float_arg(1e-40f, "1e-40")};
    if (type == "HWND") {
        const HWND good = w.form_window ? w.form_window : GetDesktopWindow();
        return {word(address(good), "a form"), word(0, "null window"), word(address(w.destroyed), "destroyed window"),
                word(address(GetDesktopWindow()), "desktop"),
                word(address(w.controls.empty() ? good : w.controls[0]), "a control")};
    }
    if (type == "HDC")
        return {word(address(w.dc), "memory DC"), word(0, "null DC"), word(address(w.deleted_dc), "deleted DC")};
    if (type == "HBITMAP")
        return {word(address(w.bitmap), "bitmap"), word(0, "null bitmap"),
                word(address(w.deleted_bitmap), "deleted bitmap")};
    if (type == "HFONT")
        return {word(address(GetStockObject(DEFAULT_GUI_FONT)), "stock font"), word(0, "null font"),
                word(address(w.deleted_font), "deleted font")};
    if (type == "HICON")
        return {word(address(LoadIconA(nullptr, IDI_APPLICATION)), "icon"), word(0, "null icon")};
    if (type == "HMENU")
        return {word(address(w.menu), "menu"), word(0, "null menu"), word(address(w.destroyed_menu), "destroyed menu")};
    if (type == "HINSTANCE" || type == "HMODULE")
        return {word(address(GetModuleHandleA(nullptr)), "the program"), word(0, "null module")};
    if (type == "HANDLE" || type == "LPVOID")
        return {word(0, "null handle")};
    if (type == "VNTEXT*")
        return {slot_arg("", true), slot_arg("", false), slot_arg(big_text(), false),
                slot_arg("{{G 1,2,3}}(x,y)A,1|", false)};
    // Out-arguments and records the library reads or writes as given: valid memory, zero and all ones.
    if (type == "int32_t*" || type == "float*" || type == "int16_t*" || type == "HDC*" || type == "HWND*" ||
        type == "HMENU*" || type == "const char**" || type == "void*" || type == "VNGUISTATS*" || type == "const void*")
        return {buffer_arg(0, "buffer"), buffer_arg(0xFF, "buffer of ones")};
    if (type == "const int32_t*")
        return {buffer_with(1, "&1"), buffer_with(static_cast<uint32_t>(-1), "&-1"),
                buffer_with(static_cast<uint32_t>(INT32_MIN), "&INT_MIN"), buffer_with(INT32_MAX, "&INT_MAX")};
    if (type == "const VNOWNERDRAW*" || type == "VNOWNERSIZE*" || type == "const VNOWNERSIZE*" ||
        type == "const VNERASEBG*" || type == "VNSUBCLASSRECORD*" || type == "const VNSUBCLASSRECORD*" ||
        type == "const NMHDR*")
        return {buffer_arg(0, "zero record"), buffer_arg(0xFF, "record of ones")};
    // Records the library checks before reading them: null too.
    if (type == "const VNCUSTOMDRAW*" || type == "VNCUSTOMDRAW*" || type == "MINMAXINFO*" ||
        type == "const VNSELECTION*" || type == "VNSELECTION*" || type == "const VNLVCLICK*" ||
        type == "const VNRICHLINK*" || type == "const VNLIMITS*")
        return {buffer_arg(0, "zero record"), buffer_arg(0xFF, "record of ones"), word(0, "null record")};
    // Printing and page-setup records are read and written as given: valid memory only.
    if (type == "VNPRINTRECORD*" || type == "VNPAGESETUP*")
        return {buffer_arg(0, "zero record"), buffer_arg(0xFF, "record of ones")};
    // The hook is called: only no hook or a null one.
    if (type == "const VNCOMDLGHOOK*")
        return {word(0, "null address"), buffer_arg(0, "no hook")};
    if (type == "const VNTEXTARRAY*")
        return {word(address(w.array_record), "array of three"), buffer_arg(0, "undimensioned array")};
    if (type == "const char*")
        return {word(address(""), "\"\""), word(0, "null"), word(address("{#PARENT#}-1"), "\"{#PARENT#}-1\"")};
    // Routines: a harmless one of the right kind; variables holding one are checked, so null too.
    if (type == "VNSTARTPROC")
        return {word(address(start_stub), "start routine"), word(0, "null routine")};
    if (type == "VNEVENTPROC")
        return {word(address(event_stub), "event routine"), word(0, "null routine")};
    if (type == "VNDESIGNPROC")
        return {word(address(design_stub), "design routine"), word(0, "null routine")};
    if (type == "VNFORMEVENTPROC")
        return {word(address(form_event_stub), "form event routine"), word(0, "null routine")};
    if (type == "VNFORMDESIGNPROC")
        return {word(address(form_design_stub), "form design routine"), word(0, "null routine")};
    if (type == "VNTHREADPROC")
        return {word(address(thread_stub), "thread routine"), word(0, "null routine")};
    if (type == "VNCANVASPAINTHOOK")
        return {word(address(canvas_paint_stub), "paint hook"), word(0, "null routine")};
    if (type == "WNDPROC")
        return {word(address(wndproc_stub), "window procedure"), word(0, "null routine")};
    if (type == "const VNMSGLOOPHOOK*")
        return {buffer_with(address(loop_hook_stub), "&hook"), buffer_arg(0, "&null"), word(0, "null")};
    if (type == "const VNDIALOGHOOK*")
        return {buffer_with(address(dialog_hook_stub), "&hook"), buffer_arg(0, "&null"), word(0, "null")};
    if (type == "const VNDIALOGHOOKEX*")
        return {buffer_with(address(dialog_hook_ex_stub), "&hook"), buffer_arg(0, "&null"), word(0, "null")};
    if (type == "const DLGPROC*")
        return {buffer_with(address(dlgproc_stub), "&procedure"), buffer_arg(0, "&null"), word(0, "null")};
    return {};
}

// ---- One call ----------------------------------------------------------------------------------------

constexpr size_t kBufferSize = 4096;
alignas(16) unsigned char g_buffers[16][kBufferSize];

struct Failure {
    std::string call, what;
};
std::vector<Failure> g_failures;
long g_calls = 0;

std::string describe(const Row &row, const std::vector<const Arg *> &args)
{
    std::string d = std::string(row.name) + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        std::string label = args[i]->label;
        if (label.size() > 40)
            label = label.substr(0, 40) + "...";
        d += (i ? ", " : "") + label;
    }
    return d + ")";
}

void call(const Row &row, const void *routine, const std::vector<const Arg *> &args)
{
    uint32_t words[16] = {};
    VNTEXT slots[16] = {};
    int buffers = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const Arg &a = *args[i];
        switch (a.kind) {
        case Arg::Word: words[i] = a.word; break;
        case Arg::Text:
            words[i] = address(SysAllocStringByteLen(a.text.data(), static_cast<UINT>(a.text.size())));
            break;
        case Arg::NullText: words[i] = 0; break;
        case Arg::Slot:
            slots[i] = a.has_word ? nullptr : SysAllocStringByteLen(a.text.data(), static_cast<UINT>(a.text.size()));
            words[i] = address(&slots[i]);
            break;
        case Arg::Buffer: {
            unsigned char *b = g_buffers[buffers++];
            std::memset(b, a.fill, kBufferSize);
            if (a.has_word)
                std::memcpy(b, &a.word, 4);
            words[i] = address(b);
            break;
        }
        }
    }
    const std::string d = describe(row, args);
    std::snprintf(g_current, sizeof g_current, "%s", d.c_str());
    const std::string result = row.result;
    int32_t esp_error = 0;
    InterlockedExchange(&g_call_started, static_cast<LONG>(GetTickCount() | 1));
    const uint64_t answer = vt_call_stdcall(routine, words, static_cast<int32_t>(args.size()), &esp_error,
                                            result == "float" || result == "double");
    InterlockedExchange(&g_call_started, 0);
    ++g_calls;
    if (esp_error != 0)
        g_failures.push_back({d, "stack left " + std::to_string(esp_error) + " bytes off"});
    if (result == "VNTEXT")
        SysFreeString(reinterpret_cast<BSTR>(static_cast<uintptr_t>(static_cast<uint32_t>(answer))));
    for (size_t i = 0; i < args.size(); ++i) {
        // A replaced text was freed by the export; an untouched one is still ours.
        if (args[i]->kind == Arg::Slot)
            SysFreeString(slots[i]);
    }
}

// ---- The sweep -----------------------------------------------------------------------------------------

struct Plan {
    const Row *row;
    const void *routine;
    std::vector<std::vector<Arg>> values; // per argument: good first
    std::vector<std::string> params, types;
};

HMODULE library() { return GetModuleHandleA("vorna45.dll"); }

// The rows, with the values of each argument; a row without values for one of its types (or whose
// routine the module does not export) is reported.
std::vector<Plan> plans(std::vector<std::string> &missing)
{
    std::vector<Plan> out;
    for (const Row &row : kRows) {
        Plan p{
            &row, reinterpret_cast<const void *>(GetProcAddress(library(), row.name)), {}, split_list(row.params), {}};
        if (!p.routine) {
            missing.push_back(std::string(row.name) + ": not exported");
            continue;
        }
        const auto types = split_list(row.types);
        p.types = types;
        bool known = true;
        for (size_t i = 0; i < types.size(); ++i) {
            p.values.push_back(values_for(row.name, types[i], p.params[i]));
            if (p.values.back().empty()) {
                missing.push_back(std::string(row.name) + ": no values for argument type " + types[i]);
                known = false;
            }
        }
        if (known)
            out.push_back(std::move(p));
    }
    return out;
}

void sweep_row(const Plan &p)
{
    const size_t n = p.values.size();
    std::vector<const Arg *> args(n);
    auto good = [&] {
        for (size_t i = 0; i < n; ++i)
            args[i] = &p.values[i][0];
    };
    // All good, once per control for a routine of a form's control.
    size_t id_arg = n;
    for (size_t i = 0; i < n; ++i)
        if (is_id_param(p.params[i]) && p.types[i] == "int32_t" && id_arg == n)
            id_arg = i;
    std::vector<Arg> id_values;
    if (id_arg < n)
        for (int32_t id : g_world.ids)
            id_values.push_back(int_arg(id));
    good();
    if (id_values.empty()) {
        call(*p.row, p.routine, args);
    } else {
        for (const Arg &id : id_values) {
            args[id_arg] = &id;
            call(*p.row, p.routine, args);
        }
    }
    // One bad argument at a time.
    for (size_t i = 0; i < n; ++i) {
        for (size_t k = 1; k < p.values[i].size(); ++k) {
            good();
            if (i != id_arg && !id_values.empty())
                args[id_arg] = &id_values[(i * 7 + k) % id_values.size()];
            args[i] = &p.values[i][k];
            call(*p.row, p.routine, args);
        }
    }
    // Every argument bad at once.
    for (size_t round = 0; round < 4 && n > 1; ++round) {
        for (size_t i = 0; i < n; ++i) {
            const size_t bad = p.values[i].size() - 1;
            args[i] = &p.values[i][bad ? 1 + (round + i) % bad : 0];
        }
        call(*p.row, p.routine, args);
    }
}

// ---- The world -------------------------------------------------------------------------------------------

void make_handles()
{
    World &w = g_world;
    if (w.dc)
        return;
    HDC screen = GetDC(nullptr);
    w.dc = CreateCompatibleDC(screen);
    w.bitmap = CreateCompatibleBitmap(screen, 64, 64);
    SelectObject(w.dc, CreateCompatibleBitmap(screen, 64, 64));
    w.deleted_dc = CreateCompatibleDC(screen);
    DeleteDC(w.deleted_dc);
    w.deleted_bitmap = CreateCompatibleBitmap(screen, 8, 8);
    DeleteObject(w.deleted_bitmap);
    ReleaseDC(nullptr, screen);
    w.deleted_font = CreateFontA(12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    DeleteObject(w.deleted_font);
    w.menu = CreatePopupMenu();
    AppendMenuA(w.menu, MF_STRING, 1, "One");
    w.destroyed_menu = CreatePopupMenu();
    DestroyMenu(w.destroyed_menu);
    w.destroyed = CreateWindowA("STATIC", "gone", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(w.destroyed);
    for (int i = 0; i < 3; ++i)
        w.array_texts[i] = SysAllocStringByteLen("item", 4);
    VNTEXTARRAY array{};
    array.elements = w.array_texts;
    array.flags = VN_ARRAY_DIMENSIONED;
    array.lower = 0;
    array.upper = 2;
    std::memcpy(w.array_record, &array, sizeof array);
}

// The sweep's form with one control of every kind, and a hidden form that keeps the run alive
// whatever the sweep closes.
void build_fixture()
{
    World &w = g_world;
    w.ids.clear();
    w.controls.clear();
    VN_FORM(T("KEEP"), T(""), T("Keep"), 1, 1, 10, 5, T("H"));
    VN_UNLOADFORM(T(w.form));
    VN_FORM(T(w.form), T(""), T("Sweep"), 1, 1, 120, 60, T(""));
    w.form_window = VN_HANDLE(T(w.form), 0);
    REQUIRE(w.form_window != nullptr);
    // Every constructor of a control at a place: id, x, y, width, height, then texts (empty) or numbers (0).
    int32_t id = 1;
    for (const Row &row : kRows) {
        if (std::strncmp(row.params, "id,x,y,width,height", 19) != 0)
            continue;
        const auto types = split_list(row.types);
        std::vector<Arg> values;
        for (size_t i = 0; i < types.size(); ++i) {
            if (i == 0)
                values.push_back(int_arg(id));
            else if (i <= 4)
                values.push_back(float_arg(i == 1   ? static_cast<float>((id % 10) * 12)
                                           : i == 2 ? static_cast<float>((id / 10) * 6 + 3)
                                           : i == 3 ? 11.0f
                                                    : 5.0f,
                                           "place"));
            else if (types[i] == "VNTEXT")
                values.push_back(text_arg(""));
            else
                values.push_back(int_arg(0));
        }
        std::vector<const Arg *> args;
        for (const Arg &a : values)
            args.push_back(&a);
        call(row, reinterpret_cast<const void *>(GetProcAddress(library(), row.name)), args);
        if (HWND control = VN_HANDLE(T(w.form), id)) {
            w.ids.push_back(id);
            w.controls.push_back(control);
        }
        ++id;
    }
    VN_STATUSBAR(id, T("status"), T(""));
    if (HWND control = VN_HANDLE(T(w.form), id)) {
        w.ids.push_back(id);
        w.controls.push_back(control);
    }
    ++id;
    VN_TOOLBAR(id, T(""), T("One|Two"), T(""));
    if (HWND control = VN_HANDLE(T(w.form), id)) {
        w.ids.push_back(id);
        w.controls.push_back(control);
    }
}

bool fixture_alive()
{
    const World &w = g_world;
    if (!IsWindow(w.form_window) || VN_HANDLE(T(w.form), 0) != w.form_window || !VN_HANDLE(T("KEEP"), 0))
        return false;
    for (HWND control : w.controls)
        if (!IsWindow(control))
            return false;
    return true;
}

// Every row in turn; inside a run the fixture is rebuilt whenever a row took part of it away, and
// queued messages are handled now and then so that posted work runs too.
// slice and slices split the rows between programs, to keep each run short.
void sweep_all(size_t slice = 0, size_t slices = 1)
{
    std::vector<std::string> missing;
    const std::vector<Plan> all = plans(missing);
    int since_settle = 0;
    for (size_t index = slice; index < all.size(); index += slices) {
        const Plan &p = all[index];
        sweep_row(p);
        if (g_world.in_run) {
            if (++since_settle == 25) {
                since_settle = 0;
                std::snprintf(g_current, sizeof g_current, "messages queued after %s", p.row->name);
                InterlockedExchange(&g_call_started, static_cast<LONG>(GetTickCount() | 1));
                VN_DOEVENTS(255);
                InterlockedExchange(&g_call_started, 0);
            }
            if (!fixture_alive()) {
                MESSAGE("the fixture was rebuilt after " << std::string(p.row->name));
                build_fixture();
            }
        }
    }
}

void check_no_failures()
{
    for (const Failure &f : g_failures)
        FAIL_CHECK(f.call << ": " << f.what);
    g_failures.clear();
    MESSAGE(g_calls << " calls so far");
}

// The names in the module's export table.
std::vector<std::string> exported_names()
{
    std::vector<std::string> names;
    const auto *base = reinterpret_cast<const unsigned char *>(library());
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS32 *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto *exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY *>(base + dir.VirtualAddress);
    const auto *name_rvas = reinterpret_cast<const DWORD *>(base + exports->AddressOfNames);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        names.emplace_back(reinterpret_cast<const char *>(base + name_rvas[i]));
    return names;
}

// The sweep leaves forms of many names behind; the run ends when the last is gone.
void close_all_forms()
{
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) WINAPI -> BOOL {
            reinterpret_cast<std::vector<HWND> *>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows)
        if (IsWindow(window))
            DestroyWindow(window);
}

// One slice of the rows inside a run, beside the fixture.
void sweep_in_run(size_t slice, size_t slices)
{
    install_guards();
    make_handles();
    vt::in_start([&] {
        g_world.in_run = true;
        const UINT_PTR menu_timer = SetTimer(nullptr, 0, 200, end_menus);
        build_fixture();
        CHECK(g_world.ids.size() >= 30); // a control of (nearly) every kind was made
        sweep_all(slice, slices);
        g_world.in_run = false;
        KillTimer(nullptr, menu_timer);
        close_all_forms();
    });
    check_no_failures();
}

} // namespace sweep
