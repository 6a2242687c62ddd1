/* The controls page: the standard controls with their letters, answering clicks and typing. */
#include "gallery.h"

#include <stdio.h>

enum {
    BUTTON_ID = 10,
    CHECK_ID,
    RADIO_A_ID,
    RADIO_B_ID,
    EDIT_ID = 20,
    LIST_ID,
    COMBO_ID,
    FRAME_ID = 30,
    HSCROLL_ID,
    TRACK_ID,
    PROGRESS_ID,
    TREE_ID,
    LABEL_ID,
    NOTE_ID
};

static int clicks;

static void design(void)
{
    VN_FRAME(FRAME_ID, 1, 0.5f, 28, 9, text("Buttons"), text(""));
    VN_BUTTON(BUTTON_ID, 2, 2, 12, 1.8f, text("Press me"), text("T"));
    VN_CHECKBOX(CHECK_ID, 2, 4.5f, 24, 1.2f, text("A check box"), text("T"));
    VN_RADIO(RADIO_A_ID, 2, 6, 12, 1.2f, text("Radio A"), text("GT"));
    VN_RADIO(RADIO_B_ID, 15, 6, 12, 1.2f, text("Radio B"), text(""));
    VN_LABEL(LABEL_ID, 15, 2.3f, 13, 1.2f, text("0 clicks"), text("L"));

    VN_LABEL(NOTE_ID, 31, 0.5f, 30, 1.2f, text("Type below:"), text("L"));
    VN_TEXT(EDIT_ID, 31, 2, 30, 1.5f, text(""), text("TSE"));
    VN_LISTBOX(LIST_ID, 31, 4, 14, 6, text("Apple|Banana|Cherry|Damson|Elderberry"), text("TS"));
    VN_COMBOBOX(COMBO_ID, 47, 4, 14, 8, text("Red|Green|Blue"), text("T"));

    VN_HSCROLL(HSCROLL_ID, 1, 11, 28, 1, text(""));
    VN_SETHSCROLL(text("controls"), HSCROLL_ID, 0, 100, 25, 10);
    VN_HTRACKBAR(TRACK_ID, 1, 13, 28, 2, text("T"));
    VN_SETTBAR(text("controls"), TRACK_ID, 0, 10, 3);
    VN_PROGRESSBAR(PROGRESS_ID, 1, 16, 28, 1.2f, text(""));
    VN_TREEVIEW(TREE_ID, 31, 11, 30, 10, text("S"));
}

static void event(int32_t cid, int32_t code, int32_t *value, int32_t *cancel)
{
    char line[160], buffer[100];
    (void)cancel;
    if (code == VNE_CLICK && cid == BUTTON_ID) {
        ++clicks;
        snprintf(line, sizeof line, "%d clicks", clicks);
        VN_SETTEXT(text("controls"), LABEL_ID, text(line));
        VN_SETPBAR(text("controls"), PROGRESS_ID, 0, 10, clicks % 11);
        status("The button was pressed.");
    } else if (code == VNE_CLICK && cid == CHECK_ID) {
        status(VN_GETCHECK(text("controls"), CHECK_ID) ? "Checked." : "Not checked.");
    } else if (code == VNE_CHANGE && cid == EDIT_ID) {
        snprintf(line, sizeof line, "You typed: %s",
                 take(VN_GETTEXT(text("controls"), EDIT_ID), buffer, sizeof buffer));
        status(line);
    } else if (code == VNE_CHANGE && (cid == LIST_ID || cid == COMBO_ID)) {
        snprintf(line, sizeof line, "Item %d chosen.", *value);
        status(line);
    }
}

const struct page controls_page = {"controls", "Controls", design, event};
