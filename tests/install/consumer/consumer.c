/* Makes a form, closes it once it is ready, and says through its exit status whether the run went
 * as an application expects: created (87), ready (86), destroyed (88), then the end of the run. */
#include <vorna.h>

enum { SAW_CREATED = 1, SAW_READY = 2, SAW_DESTROYED = 4, SAW_END = 8, SAW_ALL = 15 };
static int seen;

static VNTEXT text(const char *s) { return SysAllocStringByteLen(s, (UINT)lstrlenA(s)); }

static void VN_CALL start(int32_t *value)
{
    (void)value;
    VN_FORM(text("main"), text(""), text("Installed Vorna"), 0, 0, 30, 8, text("C"));
}

static void VN_CALL event(VNTEXT *form, int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel)
{
    (void)form, (void)cval, (void)cancel;
    if (*cid != 0)
        return;
    switch (*cmsg) {
    case VNE_CREATED: seen |= SAW_CREATED; break;
    case VNE_READY:
        seen |= SAW_READY;
        VN_UNLOADFORM(text("main"));
        break;
    case VNE_DESTROYED: seen |= SAW_DESTROYED; break;
    case VNE_APP_END: seen |= SAW_END; break;
    default: break;
    }
}

static void VN_CALL design(VNTEXT *form) { (void)form; }

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show)
{
    (void)previous;
    int status = VN_GUIRUN(instance, 0, command_line, show, start, event, design, NULL);
    return status == 0 && seen == SAW_ALL ? 0 : 100 + seen;
}
