/* A stand-in for the MCI module: it registers the MCI control class, whose window text is the last
 * command it was given. */
#include <windows.h>

static const char class_name[] = "VORNA40_MCI_32";
static HINSTANCE module;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
        WNDCLASSA mci = {0};
        module = instance;
        mci.style = CS_GLOBALCLASS;
        mci.lpfnWndProc = DefWindowProcA;
        mci.hInstance = instance;
        mci.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        mci.lpszClassName = class_name;
        return RegisterClassA(&mci) != 0;
    }
    if (reason == DLL_PROCESS_DETACH)
        UnregisterClassA(class_name, module);
    return TRUE;
}
