/* The bars page: the page's own toolbar and status bar, a vertical toolbar strip, tooltips on
 * buttons, a tab control, an up-down control and a pager that scrolls a row of buttons. */
#include "gallery.h"

#include <stdio.h>

#define PAGE "bars"
#define ROW "barsrow"

enum {
    TOOLBAR_ID = 10, /* its buttons are the commands 11..16 */
    STRIP_ID = 20,   /* its buttons are the commands 1..4 */
    TABS_ID = 30,
    TAB_NOTE_ID,
    UPDOWN_LABEL_ID = 40,
    UPDOWN_ID,
    TIP_BUTTON_ID = 50,
    PAGER_LABEL_ID = 60,
    PAGER_ID,
    STATUS_BAR_ID = 70,
    ROW_FIRST_ID = 100
};
enum { ROW_BUTTONS = 14 };

static const char *const tab_notes[] = {
    "General: the tab control takes its tabs from one list, and says which tab is chosen.",
    "Details: each tab text may be up to 79 characters long.",
    "Notes: the arrows of the pager below scroll a row of buttons wider than the page."};
static const char *const toolbar_tips[] = {"New|a blank document",          "Open|a document from a file",
                                           "Save|the document to its file", "Bold|on or off",
                                           "Left|align the text left",      "Right|align the text right"};
static const char *const strip_tips[] = {"Large icons", "Small icons", "List", "Details"};

static void design(void)
{
    char caption[24];

    /* The page's toolbar along its top: the system's images, texts beside them, tooltips. */
    VN_TOOLBAR(TOOLBAR_ID, text(""), text("BBB X RR|0127 89{New|Open|Save|Bold|Left|Right}"), text("!FL"));
    /* A strip sized to a column of its buttons. */
    VN_TOOLBARSTRIP(STRIP_ID, 1, 3, 4, 12, text("#SMALLVIEW"), text("RRRR|0123"), text("!FV"));

    /* The note is made first, so that it lies above the tab control made after it. */
    VN_COLOR(-1, 15);
    VN_LABEL(TAB_NOTE_ID, 9, 6, 30, 4, text(tab_notes[0]), text("L"));
    VN_COLOR(-1, -1);
    VN_TABCONTROL(TABS_ID, 7, 3, 34, 8, text("General|Details|Notes"), text("T!"));

    VN_LABEL(UPDOWN_LABEL_ID, 44, 3.4f, 10, 1.2f, text("Value: 0"), text("L"));
    VN_UPDOWN(UPDOWN_ID, 55, 3, 2.5f, 2, text("T"));
    VN_BUTTON(TIP_BUTTON_ID, 44, 6, 17, 1.6f, text("Hover for a tip"), text("T"));
    VN_ADDTOOLTIP(text(PAGE), TIP_BUTTON_ID);

    /* A pager holding a form of its own, wider than the pager. */
    VN_LABEL(PAGER_LABEL_ID, 7, 12.5f, 30, 1.2f, text("A pager with a row of buttons:"), text("L"));
    VN_PAGER(PAGER_ID, 7, 14, 54, 2.6f, text(""));
    VN_ADDPGFORM(text(PAGE), PAGER_ID, 12.0f * ROW_BUTTONS + 1, 2.4f, text(ROW), text(""));
    VN_SETFORM(text(ROW), 0);
    for (int i = 0; i < ROW_BUTTONS; ++i) {
        snprintf(caption, sizeof caption, "Item %d", i + 1);
        VN_BUTTON(ROW_FIRST_ID + i, 0.5f + 12.0f * (float)i, 0.3f, 11.5f, 1.8f, text(caption), text(""));
    }
    VN_SETFORM(text(PAGE), 0);

    /* The status bar along the page's bottom: a message, the tab and the up-down's value. */
    VN_STATUSBAR(STATUS_BAR_ID, text(""), text("3"));
    VN_SETSBPARTS(text(PAGE), STATUS_BAR_ID, 3, text("55|?|@14"));
    VN_SETSBTEXT(text(PAGE), STATUS_BAR_ID, 1, text("Point at a button to see its tip."), text(""));
    VN_SETSBTEXT(text(PAGE), STATUS_BAR_ID, 2, text("Tab: General"), text(""));
    VN_SETSBTEXT(text(PAGE), STATUS_BAR_ID, 3, text("Value: 0"), text("P"));
}

static void bar_text(int part, const char *line)
{
    VN_SETSBTEXT(text(PAGE), STATUS_BAR_ID, part, text(line), text(""));
}

static void event(int32_t cid, int32_t code, int32_t *value, int32_t *cancel)
{
    static const char *const tabs[] = {"General", "Details", "Notes"};
    char line[120];
    (void)cancel;
    if (code == VNE_TOOLTIP_TEXT) {
        if (cid == STRIP_ID && *value >= 1 && *value <= 4)
            VN_SETTOOLTIP(text(strip_tips[*value - 1]));
        else if (cid > TOOLBAR_ID && cid <= TOOLBAR_ID + 6)
            VN_SETTOOLTIP(text(toolbar_tips[cid - TOOLBAR_ID - 1]));
        else if (cid == TIP_BUTTON_ID)
            VN_SETTOOLTIP(text("A tip of two lines:|its text comes from the application."));
    } else if (code == VNE_CLICK && cid > TOOLBAR_ID && cid <= TOOLBAR_ID + 6) {
        snprintf(line, sizeof line, "Toolbar button %d pressed.", cid - TOOLBAR_ID);
        bar_text(1, line);
    } else if (code == VNE_CLICK && cid == STRIP_ID) {
        snprintf(line, sizeof line, "View: %s.", strip_tips[(*value - 1) & 3]);
        bar_text(1, line);
    } else if (code == VNE_SEL_CHANGING && cid == TABS_ID && *value >= 1 && *value <= 3) {
        VN_SETTEXT(text(PAGE), TAB_NOTE_ID, text(tab_notes[*value - 1]));
        snprintf(line, sizeof line, "Tab: %s", tabs[*value - 1]);
        bar_text(2, line);
    } else if (code == VNE_CHANGE && cid == UPDOWN_ID) {
        snprintf(line, sizeof line, "Value: %d", (int)*value);
        VN_SETTEXT(text(PAGE), UPDOWN_LABEL_ID, text(line));
        VN_SETSBTEXT(text(PAGE), STATUS_BAR_ID, 3, text(line), text("P"));
    }
}

const struct page bars_page = {PAGE, "Bars and tabs", design, event};
