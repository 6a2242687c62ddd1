/* A stand-in for the OpenGL module: INITGLCLASS registers the canvas class "VNGLCANVAS32" and
 * FREEGLCLASS removes it. STANDIN_CALLS tells a test how often each was called (0 INITGLCLASS,
 * 1 FREEGLCLASS). */
#include <windows.h>

static const char class_name[] = "VNGLCANVAS32";
static HINSTANCE module;
static LONG calls[2];

__declspec(dllexport) void WINAPI INITGLCLASS(void)
{
    WNDCLASSA canvas = {0};
    ++calls[0];
    canvas.style = CS_GLOBALCLASS | CS_OWNDC;
    canvas.lpfnWndProc = DefWindowProcA;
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

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH)
        module = instance;
    return TRUE;
}
