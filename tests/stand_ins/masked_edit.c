/* A stand-in for the masked-edit module: an edit class that keeps what the library gives it
 * (messages 1124 and 1125) as window properties a test can read. */
#include <windows.h>

#include <string.h>

#include "edit_class.h"

#define MASK_BUFFER 256

static const char class_name[] = "VORNA40_MASKEDIT32";

/* STANDIN_MASK: a copy of the mask; STANDIN_BUFFER: 1 when the bytes after the mask were zeros up
 * to the buffer's end; STANDIN_MODE: text mode + 1. */
static LRESULT CALLBACK masked_edit(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == 1124 && wparam) {
        const char *buffer = (const char *)wparam;
        size_t length = strnlen(buffer, MASK_BUFFER);
        char *copy = (char *)HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, length + 1);
        int zeros = length < MASK_BUFFER;
        size_t i;
        for (i = length; i < MASK_BUFFER && zeros; ++i)
            zeros = buffer[i] == 0;
        if (copy)
            memcpy(copy, buffer, length);
        HeapFree(GetProcessHeap(), 0, RemovePropA(window, "STANDIN_MASK"));
        SetPropA(window, "STANDIN_MASK", copy);
        SetPropA(window, "STANDIN_BUFFER", (HANDLE)(INT_PTR)zeros);
        return 1;
    }
    if (message == 1125) {
        SetPropA(window, "STANDIN_MODE", (HANDLE)(wparam + 1));
        return 1;
    }
    if (message == WM_NCDESTROY) {
        HeapFree(GetProcessHeap(), 0, RemovePropA(window, "STANDIN_MASK"));
        RemovePropA(window, "STANDIN_BUFFER");
        RemovePropA(window, "STANDIN_MODE");
    }
    return CallWindowProcA(edit_procedure, window, message, wparam, lparam);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)reserved;
    return edit_class_module_main(instance, reason, class_name, masked_edit);
}
