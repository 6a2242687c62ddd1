/* A plug-in module with one component, "clock": a label that shows the time it is given. It answers
 * the command "TIME" with the text it shows, takes "SET" with a new text, and counts the attribute
 * changes it is told of in its attribute 10. Built without VN_INITCOMPONENT when NO_ENTRY is set. */
#include <vorna.h>

#include <string.h>

static VNTEXT text(const char *s) { return SysAllocStringByteLen(s, (UINT)strlen(s)); }

static char shown[64] = "12:00";

static void VN_CALL design(void) { VN_LABEL(1, 0, 0, 12, 1, text(shown), text("")); }

static int same(VNTEXT t, const char *s)
{
    return t && SysStringByteLen(t) == strlen(s) && memcmp(t, s, strlen(s)) == 0;
}

static void VN_CALL event(int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel)
{
    (void)cid;
    (void)cval;
    (void)cancel;
    VNTEXT command = NULL, data = NULL;
    if (*cmsg == 238 || *cmsg == 239)
        VN_CMPGETDATA(&command, &data);
    if (*cmsg == 239 && same(command, "TIME"))
        VN_CMPSETDATA(text(shown));
    if (*cmsg == 238 && same(command, "SET") && data) {
        UINT length = SysStringByteLen(data);
        if (length >= sizeof shown)
            length = sizeof shown - 1;
        memcpy(shown, data, length);
        shown[length] = 0;
    }
    if (*cmsg == 231) {
        VNTEXT me = text("{ME}");
        VN_SETCMPATTR(me, 0, 10, VN_GETCMPATTR(text("{ME}"), 0, 10) + 1);
    }
    SysFreeString(command);
    SysFreeString(data);
}

#ifndef NO_ENTRY
__declspec(dllexport) void VN_CALL VN_INITCOMPONENT(VNTEXT parameter)
{
    /* The parameter names the component's extra form letters. */
    (void)parameter;
    VN_DEFCOMPONENT(text(" clock "), text("#|Time"), design, event);
}
#endif
