/* The gallery: one application that shows what the library makes. Each page is a page form of the
 * main form, with a design routine and an event handler of its own. */
#ifndef GALLERY_H
#define GALLERY_H

#include <vorna.h>

/* A new text for an export (the export frees it). */
VNTEXT text(const char *s);
/* The bytes of a text an export returned, copied into buffer; the text is freed. */
const char *take(VNTEXT t, char *buffer, int size);
/* Writes a line into the gallery's status label. */
void status(const char *line);

/* A page: its form name, the caption of its button, and its routines. */
struct page {
    const char *form;
    const char *button;
    void (*design)(void);
    void (*event)(int32_t cid, int32_t code, int32_t *value, int32_t *cancel);
};

extern const struct page bars_page;
extern const struct page controls_page;
extern const struct page dates_page;
extern const struct page designer_page;
extern const struct page dialogs_page;
extern const struct page drawing_page;
extern const struct page layers_page;
extern const struct page lists_page;
extern const struct page owner_draw_page;
extern const struct page print_preview_page;
extern const struct page rich_text_page;
extern const struct page sprites_page;
extern const struct page turtle_page;

/* The pages in the order of their buttons. */
extern const struct page *const gallery_pages[];
extern const int gallery_page_count;

/* The gallery's routines for VN_GUIRUN (a test runs them in its own process). */
void VN_CALL gallery_start(int32_t *value);
void VN_CALL gallery_design(VNTEXT *form);
void VN_CALL gallery_event(VNTEXT *form, int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel);

#endif
