/* Toolbars: a form's own toolbar along its top or bottom edge, and toolbar strips placed anywhere.
 *
 * Bitmap text: empty or "#SMALLSTD", "#LARGESTD", "#SMALLVIEW", "#LARGEVIEW" the system's images;
 * "[n]" up to three times the image lists n (normal, hot, disabled); else the stored name of a
 * picture, which needs the image size letters. Definition: kinds, "|", images, and the texts in
 * braces anywhere, e.g. "BB BX|0123{New|Open|Save}". Kinds: B push button, X check button,
 * R radio button, D drop-down, A whole drop-down (strips make D and A push buttons), blank
 * separator, < separator that ends a row; at most 100. Images: one character per button in base
 * 62 (0-9, A-Z, a-z), "-" none; a missing one is the button's own number. Buttons are addressed by
 * command ID: a toolbar of ID n numbers them n + 1, n + 2, ..., a strip 1, 2, ... */
#ifndef VORNA_TOOLBAR_H
#define VORNA_TOOLBAR_H

#include "base.h"

/* The current form's toolbar (none when it has one). Letters: ! tooltips, - no wrapping, B bottom,
 * N no divider, A user-adjustable, L texts beside the images, F flat, T tab stop, H hidden,
 * O no border (else R raised, or a thin border), D disabled; X16 X24 X32 image height, 16X 24X
 * 32X 64X 96X 128X image width, 1X1 both 1; [24] [32] [40] [48] button size; {1}..{9} buttons per
 * row (the form is made that wide; with V as high as all rows); L with ? each button as wide as its text. */
VN_EXPORT(void) VN_TOOLBAR(int32_t id, VNTEXT bitmap, VNTEXT definition, VNTEXT letters);
/* A toolbar strip at this place, sized to its buttons in a row (V a column; ? not sized). */
VN_EXPORT(void)
VN_TOOLBARSTRIP(int32_t id, float x, float y, float width, float height, VNTEXT bitmap, VNTEXT definition,
                VNTEXT letters);
/* The picture whose images the next toolbar adds after its own (used once). */
VN_EXPORT(void) VN_APPENDTBPICT(VNTEXT picture);
/* Changes the kind, and the image where one is given, of the buttons from first_command on
 * (definition: kinds "|" images, as above, without separators or texts). */
VN_EXPORT(void) VN_SETTBBUTTONS(VNTEXT form, int32_t id, int32_t first_command, VNTEXT definition);
/* The buttons' highlight and shadow colour numbers (-1 the system's). */
VN_EXPORT(void) VN_SETTBBUTTONCOLORS(VNTEXT form, int32_t id, int32_t highlight, int32_t shadow);
/* Sizes a strip (a toolbar whose buttons are numbered from 1) to its shown buttons: in a row, or a
 * column when flag is non-zero. */
VN_EXPORT(void) VN_AUTOSIZETBSTRIP(VNTEXT form, int32_t id, int32_t flag);
/* A button's rectangle in character units: in the toolbar's own coordinates, or in those of
 * target_form when that names another form. Nothing is written when there is no such button. */
VN_EXPORT(void)
VN_GETTBPOS(VNTEXT form, int32_t id, int32_t command, VNTEXT target_form, float *left, float *top, float *right,
            float *bottom);
/* A value of the application's kept with a button; VN_GETTBLONG gives -1 when there is no such button. */
VN_EXPORT(void) VN_SETTBLONG(VNTEXT form, int32_t id, int32_t command, int32_t value);
VN_EXPORT(int32_t) VN_GETTBLONG(VNTEXT form, int32_t id, int32_t command);

#endif
