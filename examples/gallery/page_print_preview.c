/* The print-preview page: a document of three letter pages, drawn by one routine that both previews
 * a page on a canvas and prints the whole document on the default printer. */
#include "gallery.h"

#include <stdio.h>
#include <string.h>

enum { PREVIEW_ID = 260, PREVIOUS_ID = 261, NEXT_ID = 262, PRINT_ID = 263, PAGE_LABEL_ID = 264, NOTE_ID = 265 };
enum { PAGES = 3, TITLE_FONT = 42, BODY_FONT = 43 };

static int shown_page = 1;

/* A record for letter paper in hundredths of an inch; the page to show for the preview. */
static VNPRINTRECORD letter_record(int16_t page)
{
    VNPRINTRECORD record;
    memset(&record, 0, sizeof record);
    record.units = 1;
    record.paper = 1;
    record.from_page = page;
    record.to_page = PAGES;
    record.allow_page_numbers = 1;
    record.range_mode = 0; /* the default printer, no dialog */
    return record;
}

/* The document, in hundredths of an inch from the printable area's corner. */
static void draw_page(int page)
{
    static const COLORREF blocks[PAGES] = {RGB(190, 40, 40), RGB(40, 70, 190), RGB(30, 140, 60)};
    char line[64];
    int i;

    VN_USEFONT(TITLE_FONT);
    VN_COLORRGB(RGB(0, 0, 0), RGB(255, 255, 255));
    snprintf(line, sizeof line, "Vorna report, page %d of %d", page, PAGES);
    VN_LPRINT(50, 40, text(line));
    VN_LDRAW(0, 50, 110, 750, 110, 3, 0);

    VN_COLORRGB(RGB(0, 0, 0), blocks[page - 1]);
    VN_LDRAW(1, 50, 150, 750, 400, 4, 1);
    VN_COLORRGB(RGB(90, 60, 0), RGB(235, 185, 20));
    VN_LDRAW(3, 250, 450, 550, 750, 4, 1);

    VN_USEFONT(BODY_FONT);
    VN_COLORRGB(RGB(0, 0, 0), RGB(255, 255, 255));
    for (i = 0; i < 4; ++i) {
        snprintf(line, sizeof line, "Line %d of page %d: the same code draws preview and print.", i + 1, page);
        VN_LPRINT(50, 790 + 40 * i, text(line));
    }
    VN_COLORRGB(RGB(0, 0, 0), RGB(0, 0, 0));
    for (i = 0; i < page; ++i)
        VN_LDRAW(1, 50 + 80 * i, 960, 110 + 80 * i, 1020, 0, 1);
}

/* One run of the document: on the printer, or on the preview, which keeps only its page. */
static void run_document(void)
{
    int page;
    VN_STARTDOC(text("Vorna report"));
    for (page = 1; page <= PAGES; ++page) {
        VN_STARTPAGE();
        draw_page(page);
        VN_ENDPAGE();
    }
    VN_ENDDOC();
}

static void show_preview(void)
{
    char line[32];
    VNPRINTRECORD record = letter_record((int16_t)shown_page);
    if (VN_CHOOSECANVAS(text("print_preview"), PREVIEW_ID, &record)) {
        /* The fonts are sized for the page while it is set up: a point is 100/72 of its units. */
        VN_DEFFONT(TITLE_FONT, text("Arial"), 20, text("BP"));
        VN_DEFFONT(BODY_FONT, text("Times New Roman"), 12, text("P"));
        /* White paper on the preview alone: a canvas call, which the printer never sees. */
        VN_COLORRGB(RGB(255, 255, 255), RGB(255, 255, 255));
        VN_CDRAW(4, 0, 0, record.page_width - 1, record.page_height - 1, 0, 1);
        VN_COLOR(-1, -1);
        run_document();
    }
    snprintf(line, sizeof line, "Page %d of %d", shown_page, PAGES);
    VN_SETTEXT(text("print_preview"), PAGE_LABEL_ID, text(line));
}

/* The canvas takes the shape of the paper, so that the page is not distorted. */
static void fit_canvas_to_letter(void)
{
    HWND canvas = VN_HANDLE(text("print_preview"), PREVIEW_ID);
    RECT outer;
    if (!canvas || !GetWindowRect(canvas, &outer))
        return;
    SetWindowPos(canvas, NULL, 0, 0, (outer.bottom - outer.top) * 85 / 110, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

static void print_document(void)
{
    VNPRINTRECORD record = letter_record(1);
    if (!VN_CHOOSEPRINTER(text("print_preview"), &record)) {
        status("No printer: nothing was printed.");
        return;
    }
    run_document();
    status("The report went to the default printer.");
}

static void design(void)
{
    /* A letter page is 8.5 by 11 inches: the canvas keeps that shape. */
    VN_CANVAS(PREVIEW_ID, 1, 0.5f, 34, 23, text("F"));
    VN_BUTTON(PREVIOUS_ID, 37, 1, 12, 1.6f, text("< Previous"), text("T"));
    VN_BUTTON(NEXT_ID, 50, 1, 12, 1.6f, text("Next >"), text("T"));
    VN_LABEL(PAGE_LABEL_ID, 37, 3.5f, 25, 1.2f, text(""), text("C"));
    VN_BUTTON(PRINT_ID, 37, 5.5f, 25, 1.6f, text("Print on the default printer"), text("T"));
    VN_LABEL(NOTE_ID, 37, 8, 25, 8,
             text("The preview is the document's own printing code: while the canvas stands for the page, the "
                  "pages that are not shown are dropped."),
             text("L"));
}

static void event(int32_t cid, int32_t code, int32_t *value, int32_t *cancel)
{
    (void)value;
    (void)cancel;
    if (code == VNE_READY) {
        fit_canvas_to_letter();
        show_preview();
    } else if (code == VNE_CLICK && (cid == PREVIOUS_ID || cid == NEXT_ID)) {
        shown_page += cid == NEXT_ID ? 1 : -1;
        if (shown_page < 1)
            shown_page = PAGES;
        if (shown_page > PAGES)
            shown_page = 1;
        show_preview();
    } else if (code == VNE_CLICK && cid == PRINT_ID) {
        print_document();
    }
}

const struct page print_preview_page = {"print_preview", "Print preview", design, event};
