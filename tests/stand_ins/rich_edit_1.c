/* A stand-in for the version-1 rich-edit module, for the folder where the version-2 module refuses
 * to load: its "RICHEDIT" class is an edit field that keeps the event mask it is given. */
#include <windows.h>

#include <richedit.h>

#include "edit_class.h"

static const char class_name[] = "RICHEDIT";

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
    return edit_class_module_main(instance, reason, class_name, rich_edit);
}
