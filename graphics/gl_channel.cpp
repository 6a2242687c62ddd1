// The OpenGL canvas command channel: command texts sent to a canvas of the OpenGL module at once or
// gathered line by line and sent together, and the canvas's reply read back as its window text.
#include "graphics/gl_channel.h"

#include <algorithm>
#include <string>

#include "controls/control_text.h"
#include "core/edge.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr std::string_view kGlCanvasClass = "VNGLCANVAS32";
constexpr int kLongestClassName = 29;
constexpr char kLineBreak = '\r';

// The canvas selected by VN_STARTGL (null = none) and the lines gathered for it.
struct Channel {
    HWND canvas = nullptr;
    std::string buffer;
} g_channel;

bool is_gl_canvas(HWND window) { return window && IsWindow(window) && real_class(window) == kGlCanvasClass; }

// FINDGLCANVAS: the control (form, id) when it is an OpenGL canvas.
HWND FINDGLCANVAS(std::string_view form, int32_t id)
{
    const HWND window = CONTROLHANDLE(form, id, true);
    return is_gl_canvas(window) ? window : nullptr;
}

void send_commands(HWND canvas, const std::string &commands)
{
    SendMessageA(canvas, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(commands.c_str()));
}

// VN_EXECGL. A selected canvas that was destroyed, or whose handle now names another window, gets
// nothing.
void execute()
{
    if (!g_channel.buffer.empty() && is_gl_canvas(g_channel.canvas))
        send_commands(g_channel.canvas, g_channel.buffer);
    g_channel.buffer.clear();
}

} // namespace

std::string real_class(HWND window)
{
    char name[kLongestClassName + 1] = {};
    if (!window || !IsWindow(window))
        return {};
    const int length = GetClassNameA(window, name, sizeof name);
    return upper(std::string_view(name, static_cast<size_t>(std::max(length, 0))));
}

void gl_channel_start() noexcept { g_channel = {}; }
void gl_channel_end() noexcept { g_channel = {}; }

} // namespace vn

using namespace vn;

VN_EXPORT(VNTEXT) VN_GETREALCLASS(HWND window)
{
    return guarded<BSTR>(nullptr, [&] { return make_text(real_class(window)); });
}

VN_EXPORT(void) VN_DOGL(VNTEXT form, int32_t id, VNTEXT commands)
{
    TextArg name(form), text(commands);
    guarded([&] {
        if (!on_gui_thread())
            return;
        if (const HWND canvas = FINDGLCANVAS(name.view(), id))
            send_commands(canvas, text.str());
    });
}

VN_EXPORT(int32_t) VN_STARTGL(VNTEXT form, int32_t id)
{
    TextArg name(form);
    return guarded(0, [&] {
        const HWND canvas = on_gui_thread() ? FINDGLCANVAS(name.view(), id) : nullptr;
        if (!canvas)
            return 0;
        g_channel.canvas = canvas;
        g_channel.buffer.clear();
        return 1;
    });
}

VN_EXPORT(void) VN_GL(VNTEXT line)
{
    TextArg text(line);
    guarded([&] {
        if (!on_gui_thread() || !g_channel.canvas)
            return;
        if (!g_channel.buffer.empty())
            g_channel.buffer += kLineBreak;
        g_channel.buffer += text.view();
    });
}

VN_EXPORT(void) VN_EXECGL(void)
{
    guarded([] {
        if (on_gui_thread())
            execute();
    });
}

VN_EXPORT(VNTEXT) VN_GETGL(void)
{
    return guarded<BSTR>(nullptr, [] {
        if (!on_gui_thread())
            return make_text({});
        execute();
        return make_text(is_gl_canvas(g_channel.canvas) ? WINDOWTEXT(g_channel.canvas, kWholeText) : std::string());
    });
}

VN_EXPORT(void) VN_ENDGL(void)
{
    guarded([] {
        if (!on_gui_thread())
            return;
        execute();
        g_channel.canvas = nullptr;
    });
}
