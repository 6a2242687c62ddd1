/* A stand-in for the HTML Help module, beside the test programs where a load by name finds it first:
 * it records the calls it receives. */
#include <windows.h>

#include <stdint.h>
#include <string.h>

typedef struct VTHELPCALL {
    HWND window;
    char file[300];
    UINT command;
    DWORD_PTR data;
    char text[300]; /* the data as a text, for the commands that pass one */
} VTHELPCALL;

static VTHELPCALL last_call;
static int32_t calls;

static void copy_text(char *target, const char *text)
{
    target[0] = '\0';
    if (text)
        lstrcpynA(target, text, 300);
}

__declspec(dllexport) HWND __stdcall HtmlHelpA(HWND window, LPCSTR file, UINT command, DWORD_PTR data)
{
    ++calls;
    last_call.window = window;
    copy_text(last_call.file, file);
    last_call.command = command;
    last_call.data = data;
    /* Topics and keywords are texts. */
    copy_text(last_call.text, (command == 0x0000 || command == 0x0002) && data ? (const char *)data : NULL);
    return NULL;
}

__declspec(dllexport) const VTHELPCALL *__stdcall vt_last_help_call(void) { return &last_call; }
__declspec(dllexport) int32_t __stdcall vt_help_calls(void) { return calls; }
