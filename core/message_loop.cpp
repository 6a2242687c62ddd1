// The main loop, the modal loops, VN_DOEVENTS and PROCESSMESSAGE, which they all share.
#include "core/message_loop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr std::string_view kFormClassPrefix = "VORNA_TYPE";
constexpr int kMaxDoEvents = 255;
constexpr UINT kLastKeyMessage = 264;

enum KeyMode : int32_t { kKeysOff = 0, kKeys = 1, kKeysAndSystemKeys = 2 };

struct ActiveForm {
    HWND window = nullptr;
    HACCEL accelerators = nullptr;
    HWND mdi_client = nullptr;
    HWND mdi_child = nullptr;
};

struct Switches {
    int32_t key_mode = kKeysOff;
    bool mouse_moves = false;
    bool dialog_mode = true;
    bool escape_trap = false;
    bool cursor_events = false;
    MessageLoopHook hook = nullptr;
};

struct MouseMemory {
    HWND window = nullptr;
    std::string form;
    int32_t cid = 0;
};

struct ModalLevel {
    HWND form;
    bool ended;
};

struct GameLoop {
    bool on = false;
    std::string form;
    int32_t id = 0, limit = 0, counter = 0;
};

ActiveForm g_active;
Switches g_switches;
MouseMemory g_mouse;
std::vector<ModalLevel> g_modal; // innermost last
GameLoop g_game;
// A WM_QUIT that a nested loop took; the main loop ends on it once control is back there.
bool g_quit_pending = false;
WPARAM g_quit_code = 0;

void note_quit(const MSG &message) noexcept
{
    if (message.message == WM_QUIT && !g_quit_pending) {
        g_quit_pending = true;
        g_quit_code = message.wParam;
    }
}

// The control ID an input message reports: 0 for the form, the ID of a direct child, else the
// ID of the window's parent (the edit field of a combo box reports as the combo box).
int32_t input_control_id(HWND form, HWND window)
{
    if (window == form)
        return 0;
    if (GetParent(window) == form)
        return GetDlgCtrlID(window);
    return GetDlgCtrlID(GetParent(window));
}

// Key events 30..32 and 40..42; false when the handler dropped the message.
bool raise_key_event(MSG &message)
{
    const HWND form = FINDFORMANCESTOR(message.hwnd);
    if (!form)
        return true;
    int32_t code = 0;
    switch (message.message) {
    case WM_KEYDOWN: code = VNE_KEY_DOWN; break;
    case WM_KEYUP: code = VNE_KEY_UP; break;
    case WM_CHAR: code = VNE_CHAR; break;
    case WM_SYSKEYDOWN: code = VNE_SYSKEY_DOWN; break;
    case WM_SYSKEYUP: code = VNE_SYSKEY_UP; break;
    case WM_SYSCHAR: code = VNE_SYSCHAR; break;
    default: return true;
    }
    if (code >= VNE_SYSKEY_DOWN && g_switches.key_mode != kKeysAndSystemKeys)
        return true;
    int32_t value = static_cast<int32_t>(message.wParam), cancel = 0;
    raise_event(FORMNAMEBYHANDLE(form), input_control_id(form, message.hwnd), code, value, cancel);
    message.wParam = static_cast<WPARAM>(value);
    return cancel == 0;
}

void raise_mouse_move_events(const MSG &message)
{
    const HWND form = FINDFORMANCESTOR(message.hwnd);
    if (!form)
        return;
    const std::string name = FORMNAMEBYHANDLE(form);
    const int32_t cid = input_control_id(form, message.hwnd);
    if (message.hwnd != g_mouse.window) {
        if (g_mouse.window) {
            int32_t value = 0, cancel = 0;
            raise_event(g_mouse.form, g_mouse.cid, VNE_MOUSE_LEAVE, value, cancel);
        }
        g_mouse = {message.hwnd, name, cid};
        int32_t value = 0, cancel = 0;
        raise_event(name, cid, VNE_MOUSE_ENTER, value, cancel);
    }
    int32_t value = static_cast<int32_t>(message.lParam), keys = static_cast<int32_t>(message.wParam);
    raise_event(name, cid, VNE_MOUSE_MOVE, value, keys);
}

bool is_edit_class(const std::string &name) { return name == "EDIT" || name == "RICHEDIT" || name == "RICHEDIT20A"; }

void GAMELOOPTICK()
{
    if (++g_game.counter > g_game.limit)
        g_game.counter = 1;
    int32_t value = g_game.counter, cancel = 0;
    raise_event(g_game.form, g_game.id, VNE_IDLE, value, cancel);
}

} // namespace

void message_loop_start() noexcept
{
    g_active = {};
    g_switches = {};
    g_mouse = {};
    g_modal.clear();
    g_game = {};
    g_quit_pending = false;
    g_quit_code = 0;
}

void message_loop_end() noexcept
{
    g_active = {};
    g_switches.hook = nullptr;
    g_mouse = {};
    g_modal.clear();
    g_game = {};
}

void PROCESSMESSAGE(MSG &message)
{
    note_quit(message);
    if (g_switches.hook && g_switches.hook(g_active.window, &message) != 0)
        return;
    if (g_switches.key_mode != kKeysOff && message.message >= WM_KEYFIRST && message.message <= kLastKeyMessage)
        if (!raise_key_event(message))
            return;
    if (g_switches.mouse_moves && message.message == WM_MOUSEMOVE)
        raise_mouse_move_events(message);
    if (!g_active.window) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
        return;
    }
    if (g_active.mdi_client && TranslateMDISysAccel(g_active.mdi_client, &message))
        return;
    if (g_active.accelerators && TranslateAcceleratorA(g_active.window, g_active.accelerators, &message))
        return;
    HWND target = g_active.window;
    if (g_active.mdi_client) {
        const auto child = reinterpret_cast<HWND>(SendMessageA(g_active.mdi_client, WM_MDIGETACTIVE, 0, 0));
        if (child) {
            target = child;
            if (message.message >= WM_KEYFIRST && message.message <= kLastKeyMessage &&
                SENDFORMEVENT(g_active.window, VNE_MDI_KEY, static_cast<int32_t>(message.wParam)))
                target = g_active.window;
        }
    }
    if (g_switches.escape_trap && (message.message == WM_KEYDOWN || message.message == WM_KEYUP) &&
        message.wParam == VK_ESCAPE && is_edit_class(WINDOWCLASSNAME(message.hwnd))) {
        if (message.message == WM_KEYUP)
            if (const HWND form = FINDFORMANCESTOR(message.hwnd)) {
                int32_t value = VK_ESCAPE, cancel = 0;
                raise_event(FORMNAMEBYHANDLE(form), input_control_id(form, message.hwnd), VNE_CHAR, value, cancel);
            }
        return;
    }
    if (g_switches.dialog_mode && IsWindow(target) && IsDialogMessageA(target, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

int32_t run_main_loop()
{
    MSG message{};
    for (;;) {
        if (g_quit_pending)
            return static_cast<int32_t>(g_quit_code);
        if (g_game.on) {
            if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT)
                    return static_cast<int32_t>(message.wParam);
                PROCESSMESSAGE(message);
            } else {
                GAMELOOPTICK();
            }
            continue;
        }
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0)
            return static_cast<int32_t>(message.wParam);
        if (got == -1)
            return 0;
        PROCESSMESSAGE(message);
    }
}

void run_modal_loop(HWND form)
{
    if (!form || !IsWindow(form))
        return;
    g_modal.push_back({form, false});
    const size_t level = g_modal.size() - 1;
    MSG message{};
    while (level < g_modal.size() && !g_modal[level].ended) {
        if (GetMessageA(&message, nullptr, 0, 0) == -1)
            break;
        PROCESSMESSAGE(message);
    }
    // This level and any left above it are over.
    if (level < g_modal.size())
        g_modal.resize(level);
}

void end_modal_level(HWND form) noexcept
{
    for (size_t i = 0; i < g_modal.size(); ++i)
        if (g_modal[i].form == form && !g_modal[i].ended) {
            for (size_t j = i; j < g_modal.size(); ++j)
                g_modal[j].ended = true;
            return;
        }
}

void do_events(int32_t n)
{
    n = std::clamp(n, 1, kMaxDoEvents);
    MSG message{};
    for (int32_t i = 0; i < n; ++i) {
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            return;
        PROCESSMESSAGE(message);
    }
}

void CLEARACTIVEFORM() noexcept { g_active = {}; }

void SETACTIVEFORM(HWND window)
{
    if (!window) {
        CLEARACTIVEFORM();
        return;
    }
    const HWND top = TOPLEVELWINDOW(window);
    const FormRecord *form = form_record(FORMSLOTBYHANDLE(top));
    if (!form) {
        // A window that is no form (a common dialog) still gets dialog navigation.
        g_active = {window, nullptr, nullptr, nullptr};
        return;
    }
    g_active = {top, form->accelerators, nullptr, nullptr};
    if (form->type == kMdiFrame && form->containers[0]) {
        g_active.mdi_client = form->containers[0];
        g_active.mdi_child = reinterpret_cast<HWND>(SendMessageA(form->containers[0], WM_MDIGETACTIVE, 0, 0));
    }
}

HWND active_form() noexcept { return g_active.window; }
HWND active_mdi_child() noexcept { return g_active.mdi_child; }
void set_active_mdi_child(HWND child) noexcept { g_active.mdi_child = child; }

HWND TOPLEVELWINDOW(HWND window) noexcept
{
    while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD))
        window = GetParent(window);
    return window;
}

HWND FINDFORMANCESTOR(HWND window)
{
    for (; window; window = GetParent(window))
        if (WINDOWCLASSNAME(window).starts_with(kFormClassPrefix))
            return window;
    return nullptr;
}

bool set_cursor_events() noexcept { return g_switches.cursor_events; }
void set_mouse_move_events(bool on) noexcept { g_switches.mouse_moves = on; }
void set_message_loop_hook(MessageLoopHook hook) noexcept { g_switches.hook = hook; }

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_DOEVENTS(int32_t n)
{
    guarded([&] { do_events(n); });
}

VN_EXPORT(void) VN_ALLOWKEYEVENTS(int32_t mode)
{
    if (mode >= kKeysOff && mode <= kKeysAndSystemKeys)
        g_switches.key_mode = mode;
}

VN_EXPORT(void) VN_ALLOWCURSOREVENTS(int32_t flag)
{
    if (flag == 0 || flag == 1)
        g_switches.cursor_events = flag == 1;
}

namespace vn {
bool dialog_mode() noexcept { return g_switches.dialog_mode; }
} // namespace vn

VN_EXPORT(void) VN_SETDLGMSGMODE(int32_t flag) { g_switches.dialog_mode = flag != 0; }
VN_EXPORT(void) VN_TRAPESC(int32_t flag) { g_switches.escape_trap = flag != 0; }

VN_EXPORT(int32_t) VN_GETKEYSTATE(int32_t virtual_key, int32_t async)
{
    SHORT state = 0;
    if (async) {
        if (GetSystemMetrics(SM_SWAPBUTTON) && (virtual_key == VK_LBUTTON || virtual_key == VK_RBUTTON))
            virtual_key = virtual_key == VK_LBUTTON ? VK_RBUTTON : VK_LBUTTON;
        state = GetAsyncKeyState(virtual_key);
    } else {
        state = GetKeyState(virtual_key);
    }
    // Rotated left by one bit: the down bit (15) becomes bit 0, the toggle bit (0) becomes bit 1.
    const auto bits = static_cast<uint16_t>(state);
    return static_cast<int32_t>(((bits << 1) | (bits >> 15)) & 3);
}

VN_EXPORT(void) VN_DEFGAMELOOP(VNTEXT form, int32_t id, int32_t limit)
{
    TextArg text(form);
    guarded([&] {
        std::string name = upper_trim(text.view());
        if (!name.empty() && CONTROLHANDLE(name, 0, true)) {
            if (name == "{ME}")
                name = FORMNAMEBYHANDLE(mestack_top());
            g_game = {true, name, id, limit, 0};
        } else {
            g_game = {};
        }
    });
}
