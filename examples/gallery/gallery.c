/* The gallery's main form: a column of page buttons, the pages beside it, a status line below. */
#include "gallery.h"

#include <stdio.h>
#include <string.h>

/* The page buttons take IDs of their own, clear of the pages' controls. */
enum { STATUS_ID = 90, FIRST_PAGE_BUTTON = 901 };

const struct page *const gallery_pages[] = {
    &controls_page, &layers_page,  &drawing_page,  &bars_page,       &dates_page,   &rich_text_page,    &turtle_page,
    &lists_page,    &sprites_page, &designer_page, &owner_draw_page, &dialogs_page, &print_preview_page};
const int gallery_page_count = (int)(sizeof gallery_pages / sizeof gallery_pages[0]);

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
    for (int i = 0; i < gallery_page_count; ++i)
        if (_stricmp(gallery_pages[i]->form, form) == 0)
            return gallery_pages[i];
    return NULL;
}

/* ---- The menu bar: a Pages menu that shows each page (F2, F3 ...) and leaves (Ctrl+Q) ---- */

enum { MENU_PAGES = 200, MENU_FIRST_PAGE = 201, MENU_SEPARATOR = 298, MENU_EXIT = 299 };

static HMENU page_menu;

/* The item of page i: its name and, right-aligned, its key. */
static VNTEXT page_item(int i)
{
    char item[64];
    snprintf(item, sizeof item, "%s<R>F%d", gallery_pages[i]->button, i + 2);
    return text(item);
}

/* Made before the main form, which takes the bar; the keys are the form's accelerators. */
static void define_menu_bar(void)
{
    HMENU bar = VN_DEFMAINMENU(MENU_PAGES, text("&Pages"), text(""));
    page_menu = VN_DEFSUBMENU(MENU_FIRST_PAGE, page_item(0), text("X"));
    for (int i = 1; i < gallery_page_count; ++i)
        VN_ADDMENUITEM(page_menu, MENU_FIRST_PAGE + i, 0, page_item(i), text(""));
    VN_ADDMENUITEM(page_menu, MENU_SEPARATOR, 0, text("-"), text(""));
    VN_ADDMENUITEM(page_menu, MENU_EXIT, 0, text("E&xit<R>Ctrl+Q"), text(""));
    VN_SETSUBMENU(bar, MENU_PAGES, page_menu);
}

static void define_keys(void)
{
    char keys[256];
    snprintf(keys, sizeof keys, "^Q,%d|", MENU_EXIT);
    for (int i = 0; i < gallery_page_count; ++i) {
        char key[24];
        snprintf(key, sizeof key, "F%d,%d|", i + 2, MENU_FIRST_PAGE + i);
        strncat(keys, key, sizeof keys - strlen(keys) - 1);
    }
    VN_DEFACCEL(text("gallery"), text(keys));
}

/* Shows a page; its menu item alone is checked. */
static void show_page(int shown)
{
    VN_SHOWPAGE(text(gallery_pages[shown]->form));
    for (int i = 0; i < gallery_page_count; ++i)
        VN_SETMENUITEM(page_menu, MENU_FIRST_PAGE + i, page_item(i), text(i == shown ? "X" : ""));
}

/* A command of the menu bar or its keys (other clicks are no commands). */
static void menu_command(int32_t id)
{
    if (id >= MENU_FIRST_PAGE && id < MENU_FIRST_PAGE + gallery_page_count)
        show_page(id - MENU_FIRST_PAGE);
    else if (id == MENU_EXIT)
        VN_UNLOADFORM(text("gallery"));
}

/* ---- The main form ---- */

void VN_CALL gallery_start(int32_t *value)
{
    (void)value;
    define_menu_bar();
    VN_COLOR(-1, 31);
    VN_FORM(text("gallery"), text(""), text("Vorna gallery"), 0, 0, 78, 28, text("C^_Z"));
    define_keys();
    for (int i = 0; i < gallery_page_count; ++i) {
        VN_COLOR(-1, -1);
        VN_FORM(text(gallery_pages[i]->form), text("gallery"), text(""), 14, 0.5f, 63, 24, text("PH"));
    }
    VN_SHOWPAGE(text(gallery_pages[0]->form));
}

void VN_CALL gallery_design(VNTEXT *form)
{
    char name[40];
    const char *form_name = copy(*form, name, sizeof name);
    if (_stricmp(form_name, "gallery") == 0) {
        /* The buttons share the column above the status line, two rows each while they fit. */
        float step = 23.7f / (float)gallery_page_count;
        if (step > 2.0f)
            step = 2.0f;
        for (int i = 0; i < gallery_page_count; ++i)
            VN_BUTTON(FIRST_PAGE_BUTTON + i, 1, 1 + step * (float)i, 12, step - 0.3f, text(gallery_pages[i]->button),
                      text("T"));
        VN_LABEL(STATUS_ID, 1, 25.5f, 76, 1.2f, text("Ready."), text("SL"));
        return;
    }
    const struct page *page = page_of(form_name);
    if (page)
        page->design();
}

void VN_CALL gallery_event(VNTEXT *form, int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel)
{
    char name[40];
    const char *form_name = copy(*form, name, sizeof name);
    if (_stricmp(form_name, "gallery") == 0) {
        if (*cmsg == VNE_CLICK && *cid >= FIRST_PAGE_BUTTON && *cid < FIRST_PAGE_BUTTON + gallery_page_count)
            show_page(*cid - FIRST_PAGE_BUTTON);
        else if (*cmsg == VNE_CLICK)
            menu_command(*cid);
        return;
    }
    const struct page *page = page_of(form_name);
    if (page)
        page->event(*cid, *cmsg, cval, cancel);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show)
{
    (void)previous;
    return VN_GUIRUN(instance, 0, command_line, show, gallery_start, gallery_event, gallery_design, NULL);
}
