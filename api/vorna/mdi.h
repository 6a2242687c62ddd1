/* The MDI client of an MDI frame ("{MDI-P}"). The design routine of the frame asks for it with
 * VN_MDICLIENT; MDI children ("{MDI-C}") are then made inside it. The client is the frame's default
 * container, so the frame's own controls must be placed before it or on another container. */
#ifndef VORNA_MDI_H
#define VORNA_MDI_H

#include "base.h"

/* Makes the MDI client of the form being designed, when it is an MDI frame without one: it fills
 * the frame between toolbar and status bar, raises VNE_CREATED on the frame (value = the client)
 * and is shown. */
VN_EXPORT(void) VN_MDICLIENT(void);
/* The control ID (above 0; 25 at start) of the next MDI clients. */
VN_EXPORT(void) VN_DEFMDIDEFAULTID(int32_t id);
/* Places a frame's MDI client in character units, rounded to the nearest pixel; width and height
 * both 0 fill the frame from x on. With flag non-zero the toolbar and status bar are kept free.
 * Call it when the frame is sized (VNE_SIZED). (R/C) */
VN_EXPORT(void) VN_RESIZEMDI(VNTEXT form, float x, float y, float width, float height, int32_t flag);
/* Arranges a frame's MDI children (letters, any case): "C" cascade, "TV" tiled one below another,
 * "TH" tiled side by side, "A" the icons of minimized children. */
VN_EXPORT(void) VN_ARRANGEMDI(VNTEXT form, VNTEXT letters);
/* The MDI client of a frame; 0 when it has none. */
VN_EXPORT(HWND) VN_MDICLIENTHANDLE(VNTEXT form);
/* The name of the active MDI child; empty when none. */
VN_EXPORT(VNTEXT) VN_ACTIVEMDICHILD(void);

#endif
