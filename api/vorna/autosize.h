/* Auto-size lists: controls that follow their form's client area when the form is sized.
 *
 * A form lists windows with the rectangle each had when it was listed (pixels, form client
 * coordinates). When the form's client area changes, the form gets event 59; only when the handler
 * sets the cancel flag are the listed windows moved. Letters (any case, anywhere): V scales top and
 * height, H left and width, in proportion to the client area; FT, FB, FL, FR keep the distance the
 * window had to that form edge when it was listed; CT, CB, CL, CR keep that edge of the window
 * where it stands now. Without any letter a window keeps its position and gets back its listed
 * size. A window listed twice is moved twice, in order; a destroyed one is skipped. */
#ifndef VORNA_AUTOSIZE_H
#define VORNA_AUTOSIZE_H

#include "base.h"

/* The next control or page form made is listed on its form with these letters (once). */
VN_EXPORT(void) VN_USEAUTOSIZE(VNTEXT letters);
/* Lists the form's control of this ID (not 0) on the form. */
VN_EXPORT(void) VN_ADDAUTOSIZE(VNTEXT form, int32_t id, VNTEXT letters);
/* Lists any window on the form, a foreign one too; not the form itself or a window that holds it. */
VN_EXPORT(void) VN_ADDAUTOSIZEW(VNTEXT form, HWND window, VNTEXT letters);

#endif
