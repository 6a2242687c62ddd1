/* The application header is valid C; a C program links with the import library. */
#include <vorna.h>

static void VN_CALL start(int32_t *value) { (void)value; }
static void VN_CALL event(VNTEXT *form, int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel)
{
    (void)form, (void)cid, (void)cmsg, (void)cval, (void)cancel;
}
static void VN_CALL design(VNTEXT *form) { (void)form; }

int main(void)
{
    /* No form is made, so the run ends at once with 0. */
    return VN_GUIRUN(GetModuleHandleA(NULL), 0, "", SW_SHOWNORMAL, start, event, design, NULL);
}
