/* Printing and print preview. VN_CHOOSEPRINTER opens a printer (by name, the default one or the
 * print dialog); VN_STARTDOC, VN_STARTPAGE, VN_ENDPAGE and VN_ENDDOC (or VN_ABORTDOC) run one
 * document on it, and the VN_L... drawing calls draw on the page that is open. After VN_ENDDOC or
 * VN_ABORTDOC the printer is released: the next document needs VN_CHOOSEPRINTER again.
 *
 * While a document runs, the form "{ABORTDLG}" (a child of the form given to VN_CHOOSEPRINTER, with a
 * Cancel button of ID 2) is shown unless the document's name held "{HIDE}". Messages are handled while
 * pages are spooled; a spooler error raises VNE_ERROR on "{ABORTDLG}" (value: the error), and the
 * document is aborted unless the handler sets the cancel flag.
 *
 * VN_CHOOSECANVAS turns a canvas control into a preview of one page of the size a VNPRINTRECORD
 * describes. Until VN_ENDDOC the same job calls then act on the preview: VN_STARTPAGE counts pages,
 * and only what is drawn on the page to show (the record's from page) reaches the canvas. */
#ifndef VORNA_PRINTING_H
#define VORNA_PRINTING_H

#include "base.h"

#pragma pack(push, 1)

/* The application's printer record, byte-packed. "In" fields are read by the library, "out" fields
 * written by it. Units: 1 = 0.01 inch, 2 = 0.001 inch, 3 = 0.1 mm, 4 = 0.01 mm, 5 = 1/1440 inch,
 * other = device pixels. */
typedef struct VNPRINTRECORD {
    int32_t dc;                      /* out: the printer DC (preview: the canvas DC) */
    int16_t from_page, to_page;      /* in/out; preview: from_page is the page to show */
    int16_t min_page, max_page;      /* in/out; 0 becomes the from and to page */
    int16_t copies;                  /* in/out */
    int32_t range_mode;              /* in/out: 0 default printer without dialog, 1 all, 2 pages, 3 selection */
    int32_t allow_page_numbers;      /* in: 0 disables the page choice (range mode 2 becomes 1) */
    int32_t allow_selection;         /* in: 0 disables the selection choice (range mode 3 becomes 1) */
    int32_t collate;                 /* in/out */
    int32_t units;                   /* in: the units of the fields below and of the page's coordinates */
    int32_t page_width, page_height; /* out: the physical page */
    int32_t printable_width, printable_height; /* out: the printable area */
    int32_t per_inch_x, per_inch_y;            /* out: units per inch */
    char printer[256];                         /* in/out: zero-terminated; empty = ask with the print dialog */
    int32_t settings_mode;                     /* in: 1 the driver's own settings dialog, 2 apply the fields below */
    int32_t orientation;                       /* in/out: 1 portrait, 2 landscape, 0 leave */
    int32_t paper;                             /* in/out: paper code, 0 leave */
    int32_t paper_width;                       /* in/out: custom size in 0.1 mm, used when both are above 0 */
    int32_t paper_length;
    int32_t bin;        /* in/out: paper bin code, 0 leave */
    int32_t quality;    /* in/out: 1..4 draft, low, medium, high; above 4 dots per inch; 0 leave */
    int32_t color;      /* in/out: 2 colour, other non-zero monochrome, 0 leave */
    int32_t check_name; /* in: non-zero = use the name only when it is an installed printer */
} VNPRINTRECORD;

#pragma pack(pop)

VN_STATIC_ASSERT(sizeof(VNPRINTRECORD) == 350, "VNPRINTRECORD is byte-packed");

/* Installed printers: an index of 1 or less reads the list again; -1 gives all names joined by the
 * item delimiter, 1..500 one name; empty when there is none (and for 0). */
VN_EXPORT(VNTEXT) VN_GETPRINTER(int32_t index);
/* Opens the printer the record names (or the default one, or the one chosen in the print dialog)
 * for the form's document and fills the record; 1 when a printer DC was made. The previous printer
 * is released in any case. */
VN_EXPORT(int32_t) VN_CHOOSEPRINTER(VNTEXT form, VNPRINTRECORD *record);
/* The next successful VN_CHOOSEPRINTER starts a document of this name at once, with the current
 * font and colours; ignored when empty or when a name is pending already. */
VN_EXPORT(void) VN_DEFAUTOSTARTDOC(VNTEXT name);
/* Starts a document on the chosen printer and shows "{ABORTDLG}"; "{HIDE}" in the name keeps it
 * hidden. The name is cut to 255 characters. Preview: the page counter starts again. */
VN_EXPORT(void) VN_STARTDOC(VNTEXT name);
/* Starts a page (applying the record of VN_SETPAGEATTR); preview: counts a page. */
VN_EXPORT(void) VN_STARTPAGE(void);
/* Ends the open page; nothing during a preview. */
VN_EXPORT(void) VN_ENDPAGE(void);
/* Ends the document (and an open page) and releases the printer; ends a preview and shows its page. */
VN_EXPORT(void) VN_ENDDOC(void);
/* Aborts the document and releases the printer; nothing during a preview. */
VN_EXPORT(void) VN_ABORTDOC(void);
/* The record's units, orientation, paper, bin, quality and colour apply from the next page on; the
 * record must stay valid until then, and gets that page's metrics. */
VN_EXPORT(void) VN_SETPAGEATTR(VNPRINTRECORD *record);
/* The DC that page drawing goes to: the open page, or the preview canvas on the page shown; else 0. */
VN_EXPORT(HDC) VN_ACTIVEPRINTERDC(void);

/* Makes the canvas a preview page of the record's paper and units and opens it for drawing; 1 when
 * it did. The record gets the page size and units per inch; nothing while a canvas is open. */
VN_EXPORT(int32_t) VN_CHOOSECANVAS(VNTEXT form, int32_t id, VNPRINTRECORD *record);
/* Units per inch that rich-text printing and font sizes use on drawing DCs (0, 0 = the DC's own). */
VN_EXPORT(void) VN_DEFDPI(int32_t per_inch_x, int32_t per_inch_y);
/* Formats characters first..last of a rich edit into the rectangle of the DC (logical units). Mode 0
 * draws, -1 only measures, other modes release the control's formatting cache (result 0). Result:
 * the first character that did not fit, -1 when all did or on error. */
VN_EXPORT(int32_t)
VN_DCPRINTRICHTEXT(HDC dc, VNTEXT form, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, int32_t first,
                   int32_t last, int32_t mode);
/* The same on the open page; during a preview, pages not shown are measured without drawing. */
VN_EXPORT(int32_t)
VN_LPRINTRICHTEXT(VNTEXT form, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, int32_t first,
                  int32_t last, int32_t mode);
/* The selection of a rich edit (character positions); the outputs stay as they are for other controls. */
VN_EXPORT(void) VN_GETRICHSEL(VNTEXT form, int32_t id, int32_t *start, int32_t *end);
/* Selects characters start..end of a rich edit (-1 as end: to the end). */
VN_EXPORT(void) VN_SETRICHSEL(VNTEXT form, int32_t id, int32_t start, int32_t end);

#endif
