/* The shortest honest Vorna application: one coloured form that answers a click and ends when it is closed. */
#include <vorna.h>

static VNTEXT text(const char *s) { return SysAllocStringByteLen(s, (UINT)lstrlenA(s)); }

static void VN_CALL start(int32_t *value)
{
    (void)value;
    VN_COLOR(-1, 25); /* a light blue background for the next form */
    VN_FORM(text("main"), text(""), text("Hello from Vorna"), 0, 0, 40, 12, text("C^_Z"));
}

static void VN_CALL event(VNTEXT *form, int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel)
{
    (void)form, (void)cid, (void)cval, (void)cancel;
    /* A click on the form turns its background pale yellow. */
    if (*cmsg == VNE_LBUTTON_DOWN)
        VN_SETCOLOR(text("main"), 0, -1, 30);
}

static void VN_CALL design(VNTEXT *form) { (void)form; }

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show)
{
    (void)previous;
    return VN_GUIRUN(instance, 0, command_line, show, start, event, design, NULL);
}
