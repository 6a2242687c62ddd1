/* The owner-draw page: a check list, a combo box, a list view, tabs, a label, a pop-up menu and
 * 3-D buttons, all owner-drawn and all drawn by the library's renderers from a few item letters
 * and colour numbers. */
#include "gallery.h"

#include <stdio.h>
#include <string.h>

#define PAGE "ownerdraw"

enum {
    TITLE_ID = 400,
    TASKS_ID,
    COLOURS_ID,
    FILES_ID,
    TABS_ID,
    BANNER_ID,
    MENU_BUTTON_ID,
    FIRST_BUTTON_ID = 420,
    /* The pop-up menu's command IDs. */
    FIRST_MENU_ID = 450
};

static const char *const tab_texts = "General|Colours|Fonts";
static const char *const banner = "[[1,11,0]]Owner-drawn|label";

/* The pop-up's items: owner-drawn items keep no text of their own, so the page keeps it. */
static const struct menu_entry {
    const char *text;
    const char *item_letters;   /* the menu's: O owner-drawn, X checked, D grayed */
    const char *render_letters; /* the renderer's */
} menu_entries[] = {
    {"Open<R>Ctrl+O", "O", "G1"},
    {"Save<R>Ctrl+S", "OX", "G1"},
    {"Print", "OD", "G1"},
    {"", "O", "-"},
    {"<#12>Red", "O", "C"},
    {"<#10>Green", "OX", "C"},
    {"Times New Roman,0,I,", "O", "F+"},
};
enum { MENU_ENTRIES = (int)(sizeof menu_entries / sizeof menu_entries[0]) };
static HMENU menu;

/* The buttons: shaded from one face colour number, in the shape of their renderer. */
static const struct button {
    const char *caption;
    const char *letters;
    int32_t face, text_color;
    void(VN_CALL *render)(VNTEXT, int32_t, const VNOWNERDRAW *, int32_t, int32_t, int32_t);
} buttons[] = {
    {"Square", "T", 9, 15, VN_DRAW3DBUTTON},    {"Rounded", "T", 2, 15, VN_DRAW3DBUTTONRR},
    {"Oval", "T", 12, 15, VN_DRAW3DBUTTONE},    {"Flat", "T", 14, 0, VN_DRAWCOLORBUTTON},
    {"Disabled", "TD", 9, 15, VN_DRAW3DBUTTON},
};
enum { BUTTONS = (int)(sizeof buttons / sizeof buttons[0]) };

static const struct button *button_of(int32_t cid)
{
    return cid >= FIRST_BUTTON_ID && cid < FIRST_BUTTON_ID + BUTTONS ? &buttons[cid - FIRST_BUTTON_ID] : NULL;
}

static const struct menu_entry *entry_of(int32_t cid)
{
    return cid >= FIRST_MENU_ID && cid < FIRST_MENU_ID + MENU_ENTRIES ? &menu_entries[cid - FIRST_MENU_ID] : NULL;
}

static void make_menu(void)
{
    menu = VN_DEFSUBMENU(FIRST_MENU_ID, text(menu_entries[0].text), text(menu_entries[0].item_letters));
    for (int i = 1; i < MENU_ENTRIES; ++i)
        VN_ADDMENUITEM(menu, FIRST_MENU_ID + i, 0, text(menu_entries[i].text), text(menu_entries[i].item_letters));
}

static void design(void)
{
    VN_LABEL(TITLE_ID, 1, 0.5f, 60, 1.2f, text("Everything here is owner-drawn by the library's renderers."),
             text("L"));
    VN_ODLISTBOX(TASKS_ID, 1, 2, 20, 8, text("Plan the page|Draw the items|Test the states|Ship it"), text("$T"));
    VN_COMBOBOX(COLOURS_ID, 1, 11, 20, 8, text("Meadow<R>2|Sky<R>1|Rose<R>4"), text("O$T"));
    VN_LISTVIEW(FILES_ID, 23, 2, 39, 8, text("Task{14}|Done{8}|Owner{12}"), text("O-T"));
    static const char *const rows[][3] = {
        {"Measure", "{X}yes", "Ann"}, {"Draw", "{X}yes", "Bob"}, {"Review", "{_}no", "Cy"}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            VN_ADDLVITEM(text(PAGE), FILES_ID, text(rows[row][column]), 0, row, column, text(""));
    VN_TABCONTROL(TABS_ID, 23, 11, 39, 2.5f, text(tab_texts), text("OT"));
    VN_LABEL(BANNER_ID, 23, 14.5f, 20, 3, text(banner), text("O"));
    VN_BUTTON(MENU_BUTTON_ID, 1, 14, 12, 1.6f, text("Menu..."), text("T"));
    for (int i = 0; i < BUTTONS; ++i)
        VN_ODBUTTON(FIRST_BUTTON_ID + i, 1 + 12.2f * (float)i, 19.5f, 11, 2.6f, text(buttons[i].caption),
                    text(buttons[i].letters));
    make_menu();
}

static void measure(int32_t cid, VNOWNERSIZE *record)
{
    const struct menu_entry *item = entry_of(cid);
    if (item)
        VN_SIZEMENU(record, 0, text(item->text), text(item->render_letters));
    else if (cid == TASKS_ID)
        VN_SIZELISTBOX(record, 0);
    else if (cid == COLOURS_ID)
        VN_SIZECOMBOBOX(record, 0);
    else if (cid == FILES_ID)
        VN_SIZELISTVIEW(record, 0);
}

static void draw(int32_t cid, const VNOWNERDRAW *record)
{
    const struct menu_entry *item = entry_of(cid);
    const struct button *button = button_of(cid);
    if (button)
        button->render(text(PAGE), cid, record, button->face, button->text_color, 0);
    else if (item)
        VN_DRAWMENU(record, 0, text(item->text), 0, -1, text(item->render_letters));
    else if (cid == TASKS_ID)
        VN_DRAWLISTBOX(text(PAGE), TASKS_ID, record, 0, 0, text("X"));
    else if (cid == COLOURS_ID)
        VN_DRAWCOMBOBOX(text(PAGE), COLOURS_ID, record, 0, 0, text("B2"));
    else if (cid == FILES_ID)
        VN_DRAWLISTVIEW(text(PAGE), FILES_ID, record, 0, 0, text("G3|X|+"), 3);
    else if (cid == TABS_ID)
        VN_DRAWTAB(record, 17, 23, 0, 0, text(tab_texts), 0, text("G"));
    else if (cid == BANNER_ID)
        VN_DRAWLABEL(record, 15, 1, text(banner));
}

static void event(int32_t cid, int32_t code, int32_t *value, int32_t *cancel)
{
    char line[120], item[64];
    (void)cancel;
    if (code == VNE_OWNERSIZE) {
        measure(cid, (VNOWNERSIZE *)(INT_PTR)*value);
    } else if (code == VNE_OWNERDRAW) {
        draw(cid, (const VNOWNERDRAW *)(INT_PTR)*value);
    } else if (code == VNE_CLICK && cid == MENU_BUTTON_ID) {
        VN_POPUPMENU(menu, text(PAGE), 1, 16, text(""));
    } else if (code == VNE_CLICK && entry_of(cid)) {
        snprintf(line, sizeof line, "Menu item %d chosen.", cid - FIRST_MENU_ID + 1);
        status(line);
    } else if (code == VNE_CLICK && button_of(cid)) {
        snprintf(line, sizeof line, "Pressed: %s", button_of(cid)->caption);
        status(line);
    } else if (code == VNE_CHANGE && cid == TASKS_ID) {
        snprintf(line, sizeof line, "Checked: %s",
                 take(VN_GETITEMTEXT(text(PAGE), TASKS_ID, *value), item, sizeof item));
        status(line);
    }
}

const struct page owner_draw_page = {PAGE, "Owner draw", design, event};
