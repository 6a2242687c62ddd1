/* The designer page: a form under design. Its controls sit on a dotted grid; in design mode a
 * press on one of them puts the drag handles around it and the same press drags it, its edges on
 * the grid; the handles' squares size it; a press on the empty form draws a rubber band. Beside it
 * a property list describes the selected control and a file list shows the gallery's folder, with a
 * splitter bar between the two that shares the room between them. */
#include "gallery.h"

#include <stdio.h>
#include <string.h>

#define PAGE "designer"

enum {
    DESIGN_MODE_ID = 300,
    FIRST_DESIGNED_ID = 310, /* the controls under design: 310 .. 315 */
    OK_ID = FIRST_DESIGNED_ID,
    CANCEL_ID,
    NAME_LABEL_ID,
    NAME_ID,
    REMEMBER_ID,
    GROUP_ID,
    LAST_DESIGNED_ID = GROUP_ID,
    HANDLES_ID = 320,
    PROPERTIES_ID = 330,
    SPLITTER_ID,
    FILES_ID
};

/* The designer sub-mode in which a press on a control selects it and the handles do the dragging. */
enum { SELECT_AND_DRAG = 3 };

static int designing;

static int designed(int32_t cid) { return cid >= FIRST_DESIGNED_ID && cid <= LAST_DESIGNED_ID; }

static void design(void)
{
    VN_SETGRID(8, 8);
    VN_SETGRIDCOLOR(8, 0);
    VN_CHECKBOX(DESIGN_MODE_ID, 1, 0.5f, 45, 1.4f, text("Design mode (drag the controls below)"), text("T"));
    /* Mode 1: designable, and still an ordinary control while design mode is off. */
    VN_SUBCLASS(1);
    VN_LABEL(NAME_LABEL_ID, 3, 4.5f, 8, 1.4f, text("Name:"), text(""));
    VN_TEXT(NAME_ID, 11, 4.3f, 20, 1.6f, text("Ada"), text("TS"));
    VN_CHECKBOX(REMEMBER_ID, 3, 7, 20, 1.4f, text("Remember me"), text("T"));
    VN_BUTTON(OK_ID, 3, 10, 10, 1.8f, text("OK"), text("T"));
    VN_BUTTON(CANCEL_ID, 15, 10, 10, 1.8f, text("Cancel"), text("T"));
    /* Made last, so that it lies beneath the controls it frames. */
    VN_FRAME(GROUP_ID, 1, 2.5f, 34, 12, text("Sign in"), text(""));
    VN_HANDLECTRL(HANDLES_ID, 0, 0, 1, 1, text("H"));
    VN_SUBCLASS(0);
    VN_SETGRIDDISPLAY(text(PAGE), 1);
    VN_SETHCTRLBUDDY(text(PAGE), HANDLES_ID, OK_ID, 0);

    VN_PLISTBOX(PROPERTIES_ID, 38, 2.5f, 24, 9.5f,
                text("Control{T}OK|Left{N}3|Top{N}10|Colour{C}255|Font{T}Tahoma|Visible{B}1"), text("S"));
    /* A bar that takes the mouse ("A"), drawn in the page's colours, between the two lists. */
    VN_SHAPE(SPLITTER_ID, 38, 12, 24, 0.6f, text(""), text("A"));
    char folder[MAX_PATH + 4];
    take(VN_APPPATH(), folder, MAX_PATH);
    strcat(folder, "*.*");
    VN_FLISTBOX(FILES_ID, 38, 12.6f, 24, 11, text(folder), text("S"));
    VN_SETSPLITTERMODE(text(PAGE), SPLITTER_ID, PROPERTIES_ID, FILES_ID, text("V"));
}

/* The property list follows the selected control. */
static void describe(int32_t cid)
{
    char caption[64], number[16];
    take(VN_GETTEXT(text(PAGE), cid), caption, sizeof caption);
    VN_SETPLPROP(text(PAGE), PROPERTIES_ID, text("Control"), text(caption[0] ? caption : "(no caption)"));
    RECT box;
    GetWindowRect(VN_HANDLE(text(PAGE), cid), &box);
    MapWindowPoints(HWND_DESKTOP, VN_HANDLE(text(PAGE), 0), (POINT *)&box, 2);
    snprintf(number, sizeof number, "%ld", (long)box.left);
    VN_SETPLPROP(text(PAGE), PROPERTIES_ID, text("Left"), text(number));
    snprintf(number, sizeof number, "%ld", (long)box.top);
    VN_SETPLPROP(text(PAGE), PROPERTIES_ID, text("Top"), text(number));
}

static void set_design_mode(int on)
{
    designing = on;
    VN_SUBCLASSMODE(on ? SELECT_AND_DRAG : 0);
    status(on ? "Design mode: press a control to select and drag it; drag a square to size it."
              : "Design mode is off: the controls work as usual.");
}

static void event(int32_t cid, int32_t code, int32_t *value, int32_t *cancel)
{
    char line[120];
    if (code == VNE_CLICK && cid == DESIGN_MODE_ID) {
        set_design_mode(VN_GETCHECK(text(PAGE), DESIGN_MODE_ID));
    } else if (!designing) {
        return;
    } else if (code == VNE_LBUTTON_DOWN && designed(cid)) {
        /* The press that selects a control goes on as a drag of its new handles. */
        VN_SETHCTRLBUDDY(text(PAGE), HANDLES_ID, cid, 1);
        describe(cid);
    } else if (code == VNE_SIZING_ZONE_QUERY && cid == HANDLES_ID) {
        *cancel = 1; /* the handles answer with their sizing zones */
    } else if (code == VNE_DRAG_END && cid == HANDLES_ID) {
        snprintf(line, sizeof line, "Placed at %d, %d.", *value & 0xFFFF, *value >> 16);
        status(line);
    } else if (code == VNE_LBUTTON_DOWN && cid == 0) {
        VN_SETHCTRLBUDDY(text(PAGE), HANDLES_ID, 0, 0);
        VN_SETCAPTURED(text(PAGE));
    } else if (code == VNE_DRAG_END && cid == 0) {
        snprintf(line, sizeof line, "Rubber band to %d, %d.", *value & 0xFFFF, *value >> 16);
        status(line);
    }
}

const struct page designer_page = {PAGE, "Designer", design, event};
