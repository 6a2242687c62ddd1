/* The rich-text page: a rich edit filled with RTF, buttons that change the character and paragraph
 * format of the selection, and links that are detected and answer a click. */
#include "gallery.h"

#include <stdio.h>
#include <string.h>

#define PAGE "richtext"

enum { RICH_ID = 10, BOLD_ID = 20, ITALIC_ID, RED_ID, CENTRE_ID, BULLET_ID, SIZE_ID };

static const char document[] = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
                               "{\\colortbl;\\red0\\green0\\blue128;\\red160\\green0\\blue0;}"
                               "\\f0\\fs32\\cf1\\b Rich text\\b0\\cf0\\fs20\\par "
                               "Select some words and use the buttons above: they change the format of the selection, "
                               "or of the paragraph it is in.\\par "
                               "{\\f1 Courier New} and {\\i italics}, {\\ul underlined}, {\\strike struck out}, "
                               "H{\\dn4 2}O and E = mc{\\up6 2}.\\par "
                               "\\pard\\li360\\fi-360\\tx360 -\\tab A hanging line with a tab stop\\par "
                               "\\pard A link, found by the control itself: http://example.com/vorna \\par }";

static void design(void)
{
    VN_BUTTON(BOLD_ID, 1, 0.4f, 9, 1.6f, text("Bold"), text("T"));
    VN_BUTTON(ITALIC_ID, 11, 0.4f, 9, 1.6f, text("Italic"), text("T"));
    VN_BUTTON(RED_ID, 21, 0.4f, 9, 1.6f, text("Red"), text("T"));
    VN_BUTTON(CENTRE_ID, 31, 0.4f, 9, 1.6f, text("Centre"), text("T"));
    VN_BUTTON(BULLET_ID, 41, 0.4f, 9, 1.6f, text("Bullets"), text("T"));
    VN_BUTTON(SIZE_ID, 51, 0.4f, 11, 1.6f, text("How big?"), text("T"));
    VN_RICHTEXT2(RICH_ID, 1, 2.5f, 61, 21, text("MEVS@"));
    /* Detection is on before the text goes in, so that the control finds the link in it. */
    VN_SETRICHAUTOURL(text(PAGE), RICH_ID, 1);
    VN_SETRICHTEXT(text(PAGE), RICH_ID, text(document), 1, 0);
}

/* Whether the selection's letters (VN_GETRICHFONT) hold a letter. */
static int selection_has(const char *letter)
{
    VNTEXT face = NULL, letters = NULL;
    float size = 0;
    int32_t color = 0;
    char buffer[40];
    VN_GETRICHFONT(text(PAGE), RICH_ID, &face, &size, &letters, &color, 1);
    SysFreeString(face);
    take(letters, buffer, sizeof buffer);
    return strstr(buffer, letter) != NULL;
}

static void event(int32_t cid, int32_t code, int32_t *value, int32_t *cancel)
{
    char line[160], link[100];
    (void)cancel;
    if (code == VNE_CLICK && cid == BOLD_ID) {
        VN_SETRICHFONT(text(PAGE), RICH_ID, text(""), 0, text(selection_has("B") ? "" : "B"), -2, text("B"), 1);
    } else if (code == VNE_CLICK && cid == ITALIC_ID) {
        VN_SETRICHFONT(text(PAGE), RICH_ID, text(""), 0, text(selection_has("I") ? "" : "I"), -2, text("I"), 1);
    } else if (code == VNE_CLICK && cid == RED_ID) {
        VN_SETRICHFONT(text(PAGE), RICH_ID, text(""), 0, text(""), 0x0000C0, text(""), 1);
    } else if (code == VNE_CLICK && cid == CENTRE_ID) {
        VN_SETRICHPAR(text(PAGE), RICH_ID, 0, 0, 0, 0, text("C"), text(""), text("A"));
    } else if (code == VNE_CLICK && cid == BULLET_ID) {
        VN_SETRICHPAR(text(PAGE), RICH_ID, 1, 0.25f, 0.25f, 0, text(""), text(""), text("BI"));
    } else if (code == VNE_CLICK && cid == SIZE_ID) {
        snprintf(line, sizeof line, "The text is %d bytes as plain text and %d bytes as RTF.",
                 (int)VN_GETRICHTEXTLEN(text(PAGE), RICH_ID, 0, 0), (int)VN_GETRICHTEXTLEN(text(PAGE), RICH_ID, 1, 0));
        status(line);
    } else if (code == VNE_RICH_LINK) {
        const VNRICHLINK *record = (const VNRICHLINK *)(INT_PTR)*value;
        int32_t kind = 0, where = 0;
        VN_RTFLINKMSG(record, &kind, &where);
        if (kind == VNE_CLICK) {
            snprintf(line, sizeof line, "The link %s was clicked.", take(VN_RTFLINKGETTEXT(record), link, sizeof link));
            status(line);
        }
    }
}

const struct page rich_text_page = {PAGE, "Rich text", design, event};
