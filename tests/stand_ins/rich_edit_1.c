/* A stand-in for the version-1 rich-edit module, for the folder where the version-2 module refuses
 * to load: its "RICHEDIT" class is an edit field that keeps the event mask it is given. */
#include <windows.h>

#include <richedit.h>

static const char class_name[] = "RICHEDIT";
static WNDPROC edit_procedure;
static HINSTANCE module;

static LRESULT CALLBACK rich_edit(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case EM_GETEVENTMASK: return (LRESULT)GetPropA(window, "STANDIN_EVENTS");
    case EM_SETEVENTMASK: {
        LRESULT old = (LRESULT)GetPropA(window, "STANDIN_EVENTS");
        SetPropA(window, "STANDIN_EVENTS", (HANDLE)lparam);
        return old;
    }
    case EM_SETBKGNDCOLOR: return 0;
    case WM_NCDESTROY: RemovePropA(window, "STANDIN_EVENTS"); break;
    default: break;
    }
    return CallWindowProcA(edit_procedure, window, message, wparam, lparam);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
        WNDCLASSA edit;
        module = instance;
        if (!GetClassInfoA(NULL, "EDIT", &edit))
            return FALSE;
        edit_procedure = edit.lpfnWndProc;
        edit.style |= CS_GLOBALCLASS;
        edit.lpfnWndProc = rich_edit;
        edit.hInstance = instance;
        edit.lpszClassName = class_name;
        return RegisterClassA(&edit) != 0;
    }
    if (reason == DLL_PROCESS_DETACH)
        UnregisterClassA(class_name, module);
    return TRUE;
}
