/* A stand-in for the OpenGL module: INITGLCLASS registers the canvas class "VNGLCANVAS32" and
 * FREEGLCLASS removes it. STANDIN_CALLS tells a test how often each was called (0 INITGLCLASS,
 * 1 FREEGLCLASS). A canvas takes a command text as its window text and replies "ok" and the number
 * of lines it got, which it answers as its window text; STANDIN_SENDS counts the command texts of
 * every canvas and STANDIN_LAST gives the last one. */
#include <stdio.h>
#include <windows.h>

static const char class_name[] = "VNGLCANVAS32";
static HINSTANCE module;
static LONG calls[2];
static LONG sends;
static char last[4096];

static LRESULT CALLBACK canvas_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_SETTEXT && lparam) {
        const char *commands = (const char *)lparam;
        char reply[32];
        int lines = commands[0] ? 1 : 0;
        for (const char *c = commands; *c; ++c)
            lines += *c == '\r';
        ++sends;
        lstrcpynA(last, commands, sizeof last);
        snprintf(reply, sizeof reply, "ok %d", lines);
        return DefWindowProcA(window, WM_SETTEXT, 0, (LPARAM)reply);
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

__declspec(dllexport) void WINAPI INITGLCLASS(void)
{
    WNDCLASSA canvas = {0};
    ++calls[0];
    canvas.style = CS_GLOBALCLASS | CS_OWNDC;
    canvas.lpfnWndProc = canvas_proc;
    canvas.hInstance = module;
    canvas.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    canvas.lpszClassName = class_name;
    RegisterClassA(&canvas);
}

__declspec(dllexport) void WINAPI FREEGLCLASS(void)
{
    ++calls[1];
    UnregisterClassA(class_name, module);
}

__declspec(dllexport) LONG WINAPI STANDIN_CALLS(LONG which) { return which >= 0 && which < 2 ? calls[which] : -1; }
__declspec(dllexport) LONG WINAPI STANDIN_SENDS(void) { return sends; }
__declspec(dllexport) const char *WINAPI STANDIN_LAST(void) { return last; }

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH)
        module = instance;
    return TRUE;
}
