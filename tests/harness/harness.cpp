/*
 * Runs a test scenario inside VN_GUIRUN and records the events the library raises. run() keeps the
 * caller's routines in g_run, where the plain callbacks handed to the library find them, so a test
 * can write its routines as lambdas. The other ways to start a run fill in a Run and end in run().
 * Input goes through the system's own cursor and keyboard, so messages must be handled before its
 * effect shows; settle() and wait_until() do that. Pixels and screenshots are read from the screen
 * itself.
 */
#include "harness/harness.h"

#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace vt {
namespace {

std::vector<Event> g_events;
// Borrowed from the caller of run() for the length of that call and null outside any run, so the
// callbacks test it first.
const Run *g_run = nullptr;
DWORD g_run_thread = 0;

void VN_CALL start_routine(int32_t *)
{
    if (g_run && g_run->start)
        g_run->start();
}

void VN_CALL event_routine(VNTEXT *form, int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel)
{
    Event event;
    if (form && *form)
        event.form.assign(reinterpret_cast<const char *>(*form), SysStringByteLen(*form));
    event.cid = *cid;
    event.code = *cmsg;
    event.value = *cval;
    // The list belongs to the run's thread; a worker's events go to their own handler.
    if (GetCurrentThreadId() != g_run_thread) {
        if (g_run && g_run->on_worker_event)
            g_run->on_worker_event(event, *cval, *cancel);
        return;
    }
    // Recorded before the handler runs: a handler that counts events already finds this one, and
    // the record keeps the value from before any change the handler makes.
    g_events.push_back(event);
    if (g_run && g_run->on_event)
        g_run->on_event(event, *cval, *cancel);
}

void VN_CALL design_routine(VNTEXT *form)
{
    if (g_run && g_run->design) {
        std::string name;
        if (form && *form)
            name.assign(reinterpret_cast<const char *>(*form), SysStringByteLen(*form));
        g_run->design(name);
    }
}

bool same_name(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

// The library's forms among the top-level windows of this thread.
BOOL CALLBACK collect_form(HWND window, LPARAM list)
{
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string_view(name).starts_with("VORNA_TYPE"))
        reinterpret_cast<std::vector<HWND> *>(list)->push_back(window);
    return TRUE;
}

POINT to_screen(HWND window, int x, int y)
{
    // Without a window the coordinates are taken as screen coordinates already.
    POINT point{x, y};
    if (window)
        ClientToScreen(window, &point);
    return point;
}

} // namespace

int32_t run(const Run &routines)
{
    g_events.clear();
    // A run started from within another's callback gets its own routines, and the outer ones are
    // put back when it ends. The event list is shared, so the inner run starts by emptying it.
    const Run *outer = g_run;
    g_run = &routines;
    g_run_thread = GetCurrentThreadId();
    const int32_t result = VN_GUIRUN(GetModuleHandleA(nullptr), 0, routines.command_line.c_str(), routines.show,
                                     start_routine, event_routine, design_routine, routines.limits);
    g_run = outer;
    return result;
}

int32_t in_start(const std::function<void()> &body)
{
    Run routines;
    routines.start = body;
    return run(routines);
}

int32_t in_ready_form(Run routines, const std::function<void()> &body, std::string_view form)
{
    bool done = false;
    // Copied out first, because the lambda below takes its place in the same Run and would
    // otherwise call itself.
    const auto on_event = routines.on_event;
    routines.on_event = [&](const Event &event, int32_t &value, int32_t &cancel) {
        if (on_event)
            on_event(event, value, cancel);
        if (event.code == VNE_READY && !done && same_name(event.form, form)) {
            // Set before the body, which may handle messages: another ready event arriving
            // meanwhile must not start the body again.
            done = true;
            body();
            VN_UNLOADFORM(T(form));
        }
    };
    return run(routines);
}

int32_t on_main_form(float width, float height, const std::function<void(HWND form)> &body, Handler on_event,
                     const char *letters)
{
    Run routines;
    routines.on_event = std::move(on_event);
    routines.start = [&] {
        VN_FORM(T("main"), T(""), T("Main"), 2, 2, width, height, T(letters));
        body(form_window("main"));
        VN_UNLOADFORM(T("main"));
    };
    return run(routines);
}

void close_forms()
{
    // The windows are gathered first and destroyed afterwards, so that the enumeration does not
    // run over windows that are disappearing.
    std::vector<HWND> forms;
    EnumThreadWindows(GetCurrentThreadId(), collect_form, reinterpret_cast<LPARAM>(&forms));
    for (HWND window : forms)
        DestroyWindow(window);
}

HWND form_window(std::string_view name) { return VN_HANDLE(T(name), 0); }
HWND control(int32_t id, std::string_view form) { return VN_HANDLE(T(form), id); }

const std::vector<Event> &events() { return g_events; }
void clear_events() { g_events.clear(); }

int count(std::string_view form, int32_t code)
{
    int n = 0;
    // The name must match in case too, unlike in ready_seen(): an event recorded for "Main" does
    // not count for "main".
    for (const Event &event : g_events)
        n += event.form == form && event.code == code;
    return n;
}

int count(int32_t code)
{
    int n = 0;
    for (const Event &event : g_events)
        n += event.code == code;
    return n;
}

int count_for(int32_t cid, int32_t code)
{
    int n = 0;
    for (const Event &event : g_events)
        n += event.cid == cid && event.code == code;
    return n;
}

std::vector<Event> events_with(int32_t code)
{
    std::vector<Event> found;
    for (const Event &event : g_events)
        if (event.code == code)
            found.push_back(event);
    return found;
}

bool ready_seen(std::string_view form)
{
    for (const Event &event : g_events)
        if (event.code == VNE_READY && same_name(event.form, form))
            return true;
    return false;
}

int find(std::string_view form, int32_t code, size_t from)
{
    // Index `from` is itself examined, so to go on after a hit at 4, pass 5.
    for (size_t i = from; i < g_events.size(); ++i)
        if (g_events[i].form == form && g_events[i].code == code)
            return static_cast<int>(i);
    return -1;
}

// The bytes are stored unconverted with their length, so a text may hold zero bytes; S() reads it
// back by that length.
VNTEXT T(std::string_view text) { return SysAllocStringByteLen(text.data(), static_cast<UINT>(text.size())); }

std::string S(VNTEXT text)
{
    std::string bytes;
    if (text)
        bytes.assign(reinterpret_cast<const char *>(text), SysStringByteLen(text));
    SysFreeString(text);
    return bytes;
}

bool wait_until(const std::function<bool()> &condition, int timeout_ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition())
            return true;
        // The unsigned difference stays right when the tick count wraps round to 0. The condition
        // is asked once more at the end, as it may have come true since the last test.
        if (static_cast<int>(GetTickCount() - start) > timeout_ms)
            return condition();
        VN_DOEVENTS(255);
        // Wakes for new input or after 10 ms, so a condition that depends on time or another
        // thread is asked again even when no message comes.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void settle()
{
    // Repeats until the queue stays empty for a few rounds: painting and posted messages are done.
    int quiet = 0;
    const DWORD start = GetTickCount();
    // Five empty rounds in a row, about 50 ms, count as quiet; any message starts the count over.
    // The 3 second limit ends the wait for a window that keeps producing messages, such as one
    // with a fast timer.
    while (quiet < 5 && GetTickCount() - start < 3000) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            quiet = 0;
            VN_DOEVENTS(255);
        } else {
            ++quiet;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
}

void move_mouse(HWND window, int x, int y)
{
    // A program that is still handling the pointer reports of its own windows can move the cursor back to
    // where an earlier report had it, after SetCursorPos: put it there again until it stays, or a click
    // lands elsewhere.
    const POINT at = to_screen(window, x, y);
    const DWORD start = GetTickCount();
    // The cursor must be found in place five times running, 10 ms apart; one miss resets the
    // count. After 3 seconds the loop gives up, so a point the cursor cannot reach does not hang
    // the test.
    for (int held = 0; held < 5 && GetTickCount() - start < 3000; Sleep(10)) {
        POINT now{};
        GetCursorPos(&now);
        if (now.x == at.x && now.y == at.y) {
            ++held;
            continue;
        }
        held = 0;
        SetCursorPos(at.x, at.y);
        mouse_event(MOUSEEVENTF_MOVE, 0, 0, 0, 0);
    }
}

void click(HWND window, int x, int y)
{
    // Nothing is handled after the button events here: the caller has to settle() or wait before
    // it looks at the result.
    move_mouse(window, x, y);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}

void right_click(HWND window, int x, int y)
{
    move_mouse(window, x, y);
    mouse_event(MOUSEEVENTF_RIGHTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_RIGHTUP, 0, 0, 0, 0);
}

void mouse_down(HWND window, int x, int y)
{
    move_mouse(window, x, y);
    settle();
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    settle();
}

void mouse_move_to(HWND window, int x, int y)
{
    move_mouse(window, x, y);
    settle();
}

void mouse_up(HWND window, int x, int y)
{
    move_mouse(window, x, y);
    settle();
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    settle();
}

void drag(HWND window, int x0, int y0, int x1, int y1, int steps)
{
    mouse_down(window, x0, y0);
    // At least one step, which also keeps the division below from dividing by 0.
    steps = steps < 1 ? 1 : steps;
    // From 10 to 40 in 3 steps the mouse goes to 20, 30 and 40. Multiplying before dividing makes
    // the last step land exactly on the end point.
    for (int i = 1; i <= steps; ++i)
        mouse_move_to(window, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    mouse_up(window, x1, y1);
}

void press_key(BYTE virtual_key)
{
    keybd_event(virtual_key, 0, 0, 0);
    keybd_event(virtual_key, 0, KEYEVENTF_KEYUP, 0);
}

void drop_files(HWND window, std::initializer_list<std::string_view> paths)
{
    // The names follow the header, each ended by a zero, the list by one more.
    size_t size = sizeof(DROPFILES) + 1;
    for (std::string_view path : paths)
        size += path.size() + 1;
    // GHND clears the block, so the ending zeros are there without being written, and the zero
    // fWide field marks the names as ANSI. For "a.txt" and "b.txt" 6 + 6 + 1 bytes follow the
    // header.
    HGLOBAL block = GlobalAlloc(GHND, size);
    auto *drop = static_cast<DROPFILES *>(GlobalLock(block));
    drop->pFiles = sizeof(DROPFILES);
    char *at = reinterpret_cast<char *>(drop) + sizeof(DROPFILES);
    for (std::string_view path : paths) {
        std::memcpy(at, path.data(), path.size());
        at += path.size() + 1;
    }
    GlobalUnlock(block);
    // Sent rather than posted, so the window has dealt with the drop when this returns.
    SendMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
}

COLORREF pixel(HWND window, int x, int y)
{
    // Read from the screen, not from the window: whatever covers the point is what gets measured.
    const POINT at = to_screen(window, x, y);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

int gdi_objects()
{
    // The process's shared GDI handle table: 65,536 entries of 24 bytes, in use when byte 14 is not 0.
    const unsigned char *peb = nullptr;
    // On 32-bit Windows fs:0x30 holds the address of the process environment block, so this works
    // in an x86 build only.
    asm("movl %%fs:0x30, %0" : "=r"(peb));
    const auto *table = *reinterpret_cast<const unsigned char *const *>(peb + 0x94);
    if (!table)
        return -1;
    int used = 0;
    for (int i = 0; i < 65536; ++i)
        used += table[i * 24 + 14] != 0;
    return used;
}

bool save_screenshot(const std::string &path, HWND window)
{
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (window)
        GetWindowRect(window, &area);
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // The positive height makes the rows run from the bottom up, the usual order in a bitmap file,
    // so the bits can be written as they are.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    // GDI may batch its drawing; the copy has to be finished before the bits are read directly.
    GdiFlush();
    // Each row is padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives
    // 16.
    const DWORD row = (static_cast<DWORD>(width) * 3 + 3) & ~3u, size = row * static_cast<DWORD>(height);
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0, 0,
                          sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    std::string where = path;
    // A leading slash or a colon anywhere, as in a drive letter, leaves the path as given.
    const bool relative = !path.empty() && path[0] != '\\' && path[0] != '/' && path.find(':') == std::string::npos;
    if (relative) {
        char program[MAX_PATH] = {};
        const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
        std::string folder(program, length);
        where = folder.substr(0, folder.find_last_of("\\/") + 1) + path;
    }
    bool written = false;
    if (FILE *out = std::fopen(where.c_str(), "wb")) {
        written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                  std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                  std::fwrite(bits, size, 1, out) == 1;
        std::fclose(out);
    }
    // The bitmap has to be out of the device context before it can be deleted. This part is
    // reached after a failed write too, so nothing stays behind.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return written;
}

} // namespace vt
