/* What the stand-ins of the modules that add an edit-based class share: the class is the system's
 * edit class under another name, global, with the stand-in's procedure in front of the edit
 * procedure; it is registered when the module loads and removed when it unloads. */
#pragma once

#include <windows.h>

static WNDPROC edit_procedure;
static HINSTANCE module;

static BOOL edit_class_module_main(HINSTANCE instance, DWORD reason, const char *class_name, WNDPROC procedure)
{
    if (reason == DLL_PROCESS_ATTACH) {
        WNDCLASSA edit;
        module = instance;
        if (!GetClassInfoA(NULL, "EDIT", &edit))
            return FALSE;
        edit_procedure = edit.lpfnWndProc;
        edit.style |= CS_GLOBALCLASS;
        edit.lpfnWndProc = procedure;
        edit.hInstance = instance;
        edit.lpszClassName = class_name;
        return RegisterClassA(&edit) != 0;
    }
    if (reason == DLL_PROCESS_DETACH)
        UnregisterClassA(class_name, module);
    return TRUE;
}
