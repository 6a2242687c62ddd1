/* The gallery's main form: a column of page buttons, the pages beside it, a status line below. */
#include "gallery.h"

#include <stdio.h>
#include <string.h>

enum { STATUS_ID = 90, FIRST_PAGE_BUTTON = 1 };

static const struct page *const pages[] = {&controls_page, &layers_page,    &drawing_page, &bars_page,
                                           &dates_page,    &rich_text_page, &turtle_page};
static const int page_count = (int)(sizeof pages / sizeof pages[0]);

VNTEXT text(const char *s) { return SysAllocStringByteLen(s, (UINT)strlen(s)); }

/* The bytes of a text, copied into a buffer. */
static const char *copy(VNTEXT t, char *buffer, int size)
{
    UINT length = t ? SysStringByteLen(t) : 0;
    if ((int)length >= size)
        length = (UINT)size - 1;
    if (length)
        memcpy(buffer, t, length);
    buffer[length] = 0;
    return buffer;
}

const char *take(VNTEXT t, char *buffer, int size)
{
    copy(t, buffer, size);
    SysFreeString(t);
    return buffer;
}

void status(const char *line) { VN_SETTEXT(text("gallery"), STATUS_ID, text(line)); }

static const struct page *page_of(const char *form)
{
    for (int i = 0; i < page_count; ++i)
        if (_stricmp(pages[i]->form, form) == 0)
            return pages[i];
    return NULL;
}

static void VN_CALL start(int32_t *value)
{
    (void)value;
    VN_COLOR(-1, 31);
    VN_FORM(text("gallery"), text(""), text("Vorna gallery"), 0, 0, 78, 28, text("C^_Z"));
    for (int i = 0; i < page_count; ++i) {
        VN_COLOR(-1, -1);
        VN_FORM(text(pages[i]->form), text("gallery"), text(""), 14, 0.5f, 63, 24, text("PH"));
    }
    VN_SHOWPAGE(text(pages[0]->form));
}

static void VN_CALL design(VNTEXT *form)
{
    char name[40];
    const char *form_name = copy(*form, name, sizeof name);
    if (_stricmp(form_name, "gallery") == 0) {
        for (int i = 0; i < page_count; ++i)
            VN_BUTTON(FIRST_PAGE_BUTTON + i, 1, 1 + 2.0f * (float)i, 12, 1.6f, text(pages[i]->button), text("T"));
        VN_LABEL(STATUS_ID, 1, 25.5f, 76, 1.2f, text("Ready."), text("SL"));
        return;
    }
    const struct page *page = page_of(form_name);
    if (page)
        page->design();
}

static void VN_CALL event(VNTEXT *form, int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel)
{
    char name[40];
    const char *form_name = copy(*form, name, sizeof name);
    if (_stricmp(form_name, "gallery") == 0) {
        if (*cmsg == VNE_CLICK && *cid >= FIRST_PAGE_BUTTON && *cid < FIRST_PAGE_BUTTON + page_count)
            VN_SHOWPAGE(text(pages[*cid - FIRST_PAGE_BUTTON]->form));
        return;
    }
    const struct page *page = page_of(form_name);
    if (page)
        page->event(*cid, *cmsg, cval, cancel);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show)
{
    (void)previous;
    return VN_GUIRUN(instance, 0, command_line, show, start, event, design, NULL);
}
