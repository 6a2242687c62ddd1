/* The dialogs page: a button for each common dialog and for the two message boxes; what was chosen is
 * shown in the status line. */
#include "gallery.h"

#include <stdio.h>

/* Builds a grid of buttons from a table and answers each press by opening one system dialog or
   message box. A press arrives in event, goes to click, and ends in a helper that turns the answer
   into one line for the status bar. Find and replace take a second path: click only opens their
   dialog, and the searches come back later as events of their own. The one choice kept between
   presses is the colour. */
#define PAGE "dialogs"

/* IDs of their own: the gallery test looks controls up by ID across the pages. */
enum {
    /* The ten buttons count up from here, 300 to 309, which leaves 310 to 319 free before the
       note. */
    OPEN_ID = 300,
    SAVE_ID,
    COLOR_ID,
    FONT_ID,
    FIND_ID,
    REPLACE_ID,
    PAGE_SETUP_ID,
    FOLDER_ID,
    MESSAGE_BOX_ID,
    EXTENDED_BOX_ID,
    NOTE_ID = 320
};

/* The position in this table decides the place in the grid, and the ID decides what click does. A
   new row also needs a case there, or its button does nothing. */
static const struct {
    int id;
    const char *caption;
} buttons[] = {{OPEN_ID, "Open files..."},
               {SAVE_ID, "Save as..."},
               {COLOR_ID, "Colour..."},
               {FONT_ID, "Font..."},
               {FIND_ID, "Find..."},
               {REPLACE_ID, "Replace..."},
               {PAGE_SETUP_ID, "Page setup..."},
               {FOLDER_ID, "Folder..."},
               {MESSAGE_BOX_ID, "Message box..."},
               {EXTENDED_BOX_ID, "Extended box..."}};

/* Red is in the lowest byte, then green, then blue: this start value is red 64, green 128, blue
   192. It changes only when the colour dialog is confirmed. */
static int32_t chosen_color = 0x00C08040;

static void design(void)
{
    /* Three buttons to a row: index 4 lands in column 1, row 1, at 22 across and 3.4 down. The
       tenth button ends at 10 down, just above the note at 11; a fifth row would run into it. */
    for (int i = 0; i < (int)(sizeof buttons / sizeof buttons[0]); ++i)
        VN_BUTTON(buttons[i].id, 1 + 21.0f * (float)(i % 3), 1 + 2.4f * (float)(i / 3), 19, 1.8f,
                  text(buttons[i].caption), text("T"));
    VN_LABEL(NOTE_ID, 1, 11, 61, 6,
             text("Each button opens a dialog of the system for this page. The dialog's controls raise "
                  "their events under its own name while it is open, and the status line below tells "
                  "what was chosen. Find and Replace stay open beside the page until they are closed. "
                  "The extended message box is a form of the library's own, {MSGBOX}."),
             text("L"));
}

static void show_file(const char *what, VNTEXT chosen)
{
    /* The line is 76 bytes longer than the name, which leaves room for the words around it. An
       empty name means that nothing was chosen; that format has a single %s, so the name passed
       after it is ignored. */
    char name[1024], line[1100];
    take(chosen, name, sizeof name);
    snprintf(line, sizeof line, name[0] ? "%s: %s" : "%s: nothing chosen.", what, name);
    status(line);
}

/* Call this only after VN_CHOOSEFONT has reported a choice, because the font is fetched here by a
   separate call. */
static void show_font(void)
{
    VNTEXT face = NULL, letters = NULL;
    int32_t points = 0;
    char face_text[64], letter_text[32], line[160];
    VN_GETSFONT(&face, &points, &letters);
    take(face, face_text, sizeof face_text);
    take(letters, letter_text, sizeof letter_text);
    snprintf(line, sizeof line, "Font chosen: %s, %d points, letters \"%s\".", face_text, points, letter_text);
    status(line);
}

static void show_find(const char *what, int32_t options)
{
    /* Even the longest text fits: two strings of 299 characters and at most 65 around them make
       664 bytes with the terminator. */
    char find[300], replace[300], line[700];
    take(VN_GETFINDTEXT(), find, sizeof find);
    take(VN_GETREPLACETEXT(), replace, sizeof replace);
    /* An empty replacement drops the word "with" too, so one format serves all three events.
       "colour" and "color" with no options set give: Replace "colour" with color, searching down. */
    snprintf(line, sizeof line, "%s \"%s\"%s%s, searching %s%s%s.", what, find, replace[0] ? " with " : "", replace,
             VN_FINDDLGVAL(options, text("^")) ? "up" : "down",
             VN_FINDDLGVAL(options, text("M")) ? ", matching case" : "",
             VN_FINDDLGVAL(options, text("W")) ? ", whole words" : "");
    status(line);
}

static void page_setup(void)
{
    /* The dialog gets these values by address, and the line below prints what they hold
       afterwards. */
    VNPAGESETUP margins = {0, 0, 0, 1.0f, 0.75f, 1.0f, 0.75f};
    char line[160];
    if (!VN_PAGESETUP(text(PAGE), &margins)) {
        status("Page setup: cancelled.");
        return;
    }
    snprintf(line, sizeof line, "Margins in inches: left %.2f, top %.2f, right %.2f, bottom %.2f.", margins.left,
             margins.top, margins.right, margins.bottom);
    status(line);
}

/* The result of a message box: 1..3 the button, -1 Escape or Cancel, 0 the others. */
static void show_box(const char *what, int32_t result)
{
    char line[80];
    snprintf(line, sizeof line, "%s: %d.", what, (int)result);
    status(line);
}

static void click(int32_t id)
{
    char line[120];
    /* The dialogs work on a copy, so a cancelled colour dialog leaves the stored colour alone, and
       a colour picked in the font dialog is dropped. */
    int32_t color = chosen_color;
    switch (id) {
    case OPEN_ID:
        show_file("Opened", VN_OPENFILE(text(PAGE), text("Open files"), text(""),
                                        text("Text files|*.txt|All files|*.*"), text("MZ")));
        break;
    case SAVE_ID:
        show_file("Save to", VN_SAVEFILE(text(PAGE), text("Save as"), text(""), text("notes.txt"),
                                         text("Text files|*.txt|All files|*.*"), text("txt"), text("P")));
        break;
    case COLOR_ID:
        if (VN_CHOOSECOLOR(text(PAGE), &color, text("F"))) {
            chosen_color = color;
            snprintf(line, sizeof line, "Colour chosen: red %d, green %d, blue %d.", (int)(color & 255),
                     (int)((color >> 8) & 255), (int)((color >> 16) & 255));
            status(line);
        } else {
            status("Colour: cancelled.");
        }
        break;
    case FONT_ID:
        if (VN_CHOOSEFONT(text(PAGE), &color, text("C")))
            show_font();
        else
            status("Font: cancelled.");
        break;
    /* No result is shown here or in the next case: the dialog stays open, and its searches reach
       event as VNE_FIND_NEXT, VNE_REPLACE and VNE_REPLACE_ALL. */
    case FIND_ID: VN_FINDTEXTDLG(text(PAGE), text("gallery"), text(""), text("W")); break;
    case REPLACE_ID: VN_FINDTEXTDLG(text(PAGE), text("colour"), text("color"), text("R{--H}")); break;
    case PAGE_SETUP_ID: page_setup(); break;
    case FOLDER_ID:
        show_file("Folder", VN_BROWSEFOLDERDLG(text(PAGE), text("Choose a folder|Where shall the files go?"), text(""),
                                               text("D")));
        break;
    case MESSAGE_BOX_ID:
        show_box("Message box",
                 VN_MSGBOX(text("gallery"), text("Save the changes to the notes?|They were changed a minute ago.{?}"),
                           text("Vorna gallery"), text("YNC")));
        break;
    case EXTENDED_BOX_ID:
        show_box("Extended box",
                 VN_MSGBOXEX(text("gallery"), text("The report is ready.|Print it now, look at it first, or later?"),
                             text("Extended message box"), text("Print"), text("Preview"), text("Later"), text(""),
                             text("{BC4}{BTC15}E2C"), 0, 0));
        break;
    default: break;
    }
}

/* For the three search events the value holds the option bits that show_find tests; the other
   cases do not read it. */
static void event(int32_t cid, int32_t code, int32_t *value, int32_t *cancel)
{
    (void)cancel;
    switch (code) {
    case VNE_CLICK: click(cid); break;
    case VNE_FIND_NEXT: show_find("Find next:", *value); break;
    case VNE_REPLACE: show_find("Replace", *value); break;
    case VNE_REPLACE_ALL: show_find("Replace all", *value); break;
    case VNE_FIND_CLOSED: status("The find dialog was closed."); break;
    default: break;
    }
}

const struct page dialogs_page = {PAGE, "Dialogs", design, event};
