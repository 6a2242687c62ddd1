/* The layers page: a three-step wizard whose steps are layers of one form, three overlapping cards
 * whose z-order changes, and an MDI window with documents to open, arrange and close. */
#include "gallery.h"

#include <stdio.h>

/* Shows three ways of stacking things: layers within a form, overlapping labels, and child windows
   in an MDI frame. The page's own clicks go through event, while the frame has separate design and
   event routines that are handed over when it is created. Two counters carry state between clicks:
   which card is on top, and how many documents have been made. The frame must exist before its
   documents, since each names it as its parent. */
#define PAGE "layers"
#define FRAME "mdidemo"

/* The handlers turn IDs into indexes by subtraction, so the step and card IDs must stay
   consecutive and clear of the IDs that follow them. */
enum {
    STEP_FIRST_ID = 10, /* the step buttons 10, 11, 12 show layers 1, 2, 3 */
    WIZARD_ID = 20,
    NAME_LABEL_ID = 30,
    NAME_ID,
    COFFEE_ID = 40,
    TEA_ID,
    SUMMARY_ID = 50,
    FINISH_ID,
    CARD_FIRST_ID = 60, /* the cards 60, 61, 62 */
    CARD_BUTTON_ID = 65,
    MDI_BUTTON_ID = 70,
    DEPTH_NOTE_ID = 71
};

/* Another step needs more than a higher count: a caption in design and a layer with its controls
   as well. */
enum { STEPS = 3, CARDS = 3 };

/* The MDI window's buttons above its client. */
enum { NEW_ID = 1, CASCADE_ID, SIDE_ID, STACKED_ID, ICONS_ID, WHICH_ID };

/* Index of the card, 0 to 2. It starts at 0, so the first press raises card B. */
static int card_on_top;
/* Counts documents ever created and is not lowered when one closes, so a name such as doc3 is not
   given out twice. */
static int documents;

static void show_step(int step)
{
    char line[80];
    /* 0x20: what is hidden is disabled too, so the tab key never reaches it. */
    VN_DISPLAYLAYER(text(PAGE), step, 0x20);
    snprintf(line, sizeof line, "Step %d of %d: layer %d is shown, the other steps are hidden.", step, STEPS, step);
    status(line);
}

/* VN_SETLAYER applies to the controls created after it, so the order of the calls decides which
   step a control belongs to. */
static void design(void)
{
    static const char *const steps[STEPS] = {"1. Name", "2. Drink", "3. Finish"};
    static const int card_colors[CARDS] = {12, 10, 9};

    /* Layer 0: what every step shows. */
    VN_SETLAYER(0);
    VN_FRAME(WIZARD_ID, 1, 0.5f, 30, 13, text("A wizard on layers 1 to 3"), text(""));
    for (int i = 0; i < STEPS; ++i)
        VN_BUTTON(STEP_FIRST_ID + i, 2 + 9.5f * (float)i, 2, 9, 1.6f, text(steps[i]), text("T"));

    VN_SETLAYER(1);
    VN_LABEL(NAME_LABEL_ID, 2, 5, 26, 1.2f, text("Your name:"), text(""));
    VN_TEXT(NAME_ID, 2, 6.5f, 26, 1.5f, text(""), text("TSE"));

    VN_SETLAYER(2);
    VN_CHECKBOX(COFFEE_ID, 2, 5, 26, 1.2f, text("Coffee"), text("T"));
    VN_CHECKBOX(TEA_ID, 2, 6.5f, 26, 1.2f, text("Tea"), text("T"));

    VN_SETLAYER(3);
    VN_LABEL(SUMMARY_ID, 2, 5, 26, 3, text("Press Finish to see your answers."), text(""));
    VN_BUTTON(FINISH_ID, 2, 9, 12, 1.6f, text("Finish"), text("T"));

    /* Three overlapping cards, and a button that brings the next one to the top. */
    VN_SETLAYER(0);
    VN_LABEL(DEPTH_NOTE_ID, 33, 0.5f, 28, 1.2f, text("Z-order of overlapping cards:"), text(""));
    for (int i = 0; i < CARDS; ++i) {
        char caption[16];
        snprintf(caption, sizeof caption, "Card %c", 'A' + i);
        /* The colours hold for what is created next, hence the reset to -1 after the loop; without
           it the buttons below would be created under the last card's colours. */
        VN_COLOR(15, card_colors[i]);
        /* Each card is shifted by 4 across and 1.5 down. At 14 by 5 in size, neighbours overlap by
           10 by 3.5, which makes a change of z-order visible. */
        VN_LABEL(CARD_FIRST_ID + i, 34 + 4 * (float)i, 2.5f + 1.5f * (float)i, 14, 5, text(caption), text("F"));
    }
    VN_COLOR(-1, -1);
    VN_BUTTON(CARD_BUTTON_ID, 34, 11, 20, 1.6f, text("Next card on top"), text("T"));

    VN_BUTTON(MDI_BUTTON_ID, 1, 15, 30, 1.6f, text("Open an MDI window"), text("T"));
    /* Comes last, when the controls of all the layers exist, so that the page opens at step 1 with
       steps 2 and 3 hidden. */
    VN_DISPLAYLAYER(text(PAGE), 1, 0x20);
}

/* ---- The MDI window: its own design and event routines ---- */

static void VN_CALL document_design(void)
{
    /* Reads the shared counter, so new_document has to raise it before it creates the form. */
    char caption[40];
    snprintf(caption, sizeof caption, "This is document %d.", documents);
    VN_LABEL(10, 1, 1, 22, 1.2f, text(caption), text(""));
}

static void new_document(void)
{
    char name[16], caption[32];
    ++documents;
    snprintf(name, sizeof name, "doc%d", documents);
    snprintf(caption, sizeof caption, "Document %d", documents);
    /* The offset repeats after eight documents: number 1 is placed at 1.5 and 0.8, number 8 at 0
       and 0, and number 9 again where number 1 was. Documents have no event routine. */
    VN_FORMEX(text(name), text(FRAME), text(caption), 1.5f * (float)(documents % 8), 0.8f * (float)(documents % 8), 26,
              6, text("{MDI-C}Z^_"), document_design, NULL);
}

/* The client lies below the button row and follows the frame's size. */
static void place_client(void)
{
    float width = 0, height = 0;
    VN_GETSIZE(text(FRAME), &width, &height, 0);
    /* The client starts 2 units down, below buttons that end at 1.8, and gives up the same 2 units
       of height: 22 becomes 20. */
    VN_RESIZEMDI(text(FRAME), 0, 2, width, height - 2, 0);
}

static void VN_CALL frame_design(void)
{
    /* In the order of the IDs from NEW_ID to WHICH_ID, because the loop numbers the buttons by
       position. */
    static const char *const captions[] = {"New", "Cascade", "Side by side", "Stacked", "Icons", "Which?"};
    for (int i = 0; i < (int)(sizeof captions / sizeof captions[0]); ++i)
        VN_BUTTON(NEW_ID + i, 0.5f + 10.5f * (float)i, 0.2f, 10, 1.6f, text(captions[i]), text("T"));
    /* The client is the frame's default container from here on, so the buttons come first. */
    VN_MDICLIENT();
    place_client();
}

static void VN_CALL frame_event(int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel)
{
    /* Indexed by the distance from CASCADE_ID: the Stacked button, ID 4, takes entry 2, "TV". */
    static const char *const arrangements[] = {"C", "TH", "TV", "A"};
    char line[80], name[40];
    (void)cval;
    (void)cancel;
    /* Control ID 0 stands for the frame itself, so only its own change of size moves the client. */
    if (*cmsg == VNE_SIZED && *cid == 0) {
        place_client();
    } else if (*cmsg == VNE_CLICK && *cid == NEW_ID) {
        new_document();
    } else if (*cmsg == VNE_CLICK && *cid >= CASCADE_ID && *cid <= ICONS_ID) {
        VN_ARRANGEMDI(text(FRAME), text(arrangements[*cid - CASCADE_ID]));
    } else if (*cmsg == VNE_CLICK && *cid == WHICH_ID) {
        take(VN_ACTIVEMDICHILD(), name, sizeof name);
        if (name[0]) {
            snprintf(line, sizeof line, "The active document is %s.", name);
            status(line);
        } else {
            status("No document is open.");
        }
    }
}

static void open_mdi_window(void)
{
    /* A frame that is already open is brought up again instead of being created twice under one
       name. After it has been closed, a new one starts with the next document number, not with 1. */
    if (VN_HANDLE(text(FRAME), 0)) {
        VN_SHOWFORM(text(FRAME));
        return;
    }
    VN_FORMEX(text(FRAME), text(""), text("An MDI window"), 4, 3, 66, 22, text("{MDI-P}Z^_"), frame_design,
              frame_event);
    for (int i = 0; i < 3; ++i)
        new_document();
    VN_ARRANGEMDI(text(FRAME), text("C"));
    status("An MDI window with three documents: open more, arrange them, close them.");
}

static void event(int32_t cid, int32_t code, int32_t *value, int32_t *cancel)
{
    char line[160], name[60];
    (void)value;
    (void)cancel;
    if (code != VNE_CLICK)
        return;
    if (cid >= STEP_FIRST_ID && cid < STEP_FIRST_ID + STEPS) {
        show_step(cid - STEP_FIRST_ID + 1);
    } else if (cid == FINISH_ID) {
        /* The name and the drinks belong to layers 1 and 2, which are hidden while Finish can be
           pressed; their controls still exist and can be read. */
        take(VN_GETTEXT(text(PAGE), NAME_ID), name, sizeof name);
        snprintf(line, sizeof line, "%s likes %s%s%s.", name[0] ? name : "Nobody",
                 VN_GETCHECK(text(PAGE), COFFEE_ID) ? "coffee" : "",
                 VN_GETCHECK(text(PAGE), COFFEE_ID) && VN_GETCHECK(text(PAGE), TEA_ID) ? " and " : "",
                 VN_GETCHECK(text(PAGE), TEA_ID) ? "tea" : "");
        VN_SETTEXT(text(PAGE), SUMMARY_ID, text(line));
        status(line);
    } else if (cid == CARD_BUTTON_ID) {
        char id[8];
        card_on_top = (card_on_top + 1) % CARDS;
        /* VN_SETZORDER is given the control as text, so the ID is printed first: card 1 becomes
           "61". */
        snprintf(id, sizeof id, "%d", CARD_FIRST_ID + card_on_top);
        VN_SETZORDER(text(PAGE), text(id));
        snprintf(line, sizeof line, "Card %c is on top.", 'A' + card_on_top);
        status(line);
    } else if (cid == MDI_BUTTON_ID) {
        open_mdi_window();
    }
}

const struct page layers_page = {PAGE, "Layers", design, event};
