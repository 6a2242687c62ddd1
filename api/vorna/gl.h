/* The OpenGL canvas of the module "vorna5gl.dll" (class "VNGLCANVAS32"), driven through texts: a
 * command text goes to the canvas as its window text, one command per line (lines separated by
 * carriage returns), and the canvas's reply is its window text. The commands are the module's own. */
#ifndef VORNA_GL_H
#define VORNA_GL_H

#include "base.h"

/* The class name of a window as the system gives it (at most 29 characters), upper-cased; empty
 * for 0 or no window. New text, the caller's. */
VN_EXPORT(VNTEXT) VN_GETREALCLASS(HWND window);
/* Sends a command text to the OpenGL canvas (form, ID) at once; nothing for any other control. */
VN_EXPORT(void) VN_DOGL(VNTEXT form, int32_t id, VNTEXT commands);
/* Selects the OpenGL canvas (form, ID) for the buffered calls below and empties the buffer (what was
 * buffered is dropped). 1, or 0 with nothing changed when it is no OpenGL canvas. */
VN_EXPORT(int32_t) VN_STARTGL(VNTEXT form, int32_t id);
/* Adds a line to the buffer while a canvas is selected; ignored otherwise. */
VN_EXPORT(void) VN_GL(VNTEXT line);
/* Sends the buffer to the selected canvas when there is something to send and the canvas still
 * exists; the buffer is empty afterwards in every case. */
VN_EXPORT(void) VN_EXECGL(void);
/* VN_EXECGL, then the selected canvas's reply (new text, the caller's); empty without one. */
VN_EXPORT(VNTEXT) VN_GETGL(void);
/* VN_EXECGL, then no canvas is selected. */
VN_EXPORT(void) VN_ENDGL(void);

#endif
