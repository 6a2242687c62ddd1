/* A library that an application loads and calls by name: one function for each call form, and a
 * record of what the last call received. */
#include <windows.h>

#include <oleauto.h>
#include <stdint.h>
#include <string.h>

static char last_text[64];
static int32_t calls;

__declspec(dllexport) int32_t __stdcall vt_none(void)
{
    ++calls;
    return 41;
}

__declspec(dllexport) int32_t __stdcall vt_number(int32_t value)
{
    ++calls;
    return value * 2;
}

/* A text by value: the library still owns it; its bytes are copied here. */
__declspec(dllexport) int32_t __stdcall vt_text(BSTR text)
{
    ++calls;
    const UINT length = text ? SysStringByteLen(text) : 0;
    const UINT kept = length < sizeof last_text - 1 ? length : sizeof last_text - 1;
    memcpy(last_text, text ? (const char *)text : "", kept);
    last_text[kept] = '\0';
    return (int32_t)length;
}

__declspec(dllexport) int32_t __stdcall vt_instance(HMODULE module) { return module == GetModuleHandleA(NULL) ? 1 : 0; }

__declspec(dllexport) const char *__stdcall vt_last_text(void) { return last_text; }
__declspec(dllexport) int32_t __stdcall vt_calls(void) { return calls; }
