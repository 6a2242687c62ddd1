/* Message boxes: the system's box with text macros, and the library's own extended box.
 *
 * Text macros of VN_MSGBOX (each removed from the text): the item delimiter is a line break; {S}
 * stop, {!} exclamation, {i} information, {?} question icon; {1} {2} {3} the default button; {C0}
 * .. {C9} icon 2000 .. 2009 of the image library (while it is loaded); {E1} .. {E4} the library's
 * own icons. Later macros of this list win over earlier ones.
 *
 * The extended box is the modal form "{MSGBOX}": the application's routines see its events and its
 * design. Style macros and letters: {BCn} 3-D buttons in colour n (0..31), else {O} owner-drawn, {OE}
 * ellipses, {ORR} and {ORRD} round rectangles; {BTCn} the button text colour; {TP} the picture tiles
 * the background; E Escape gives -1; 1 2 3 the default button; T the message in a read-only text
 * field; C centred; L left-aligned; + F S R for the picture. */
#ifndef VORNA_MESSAGE_BOXES_H
#define VORNA_MESSAGE_BOXES_H

#include "base.h"

/* Shows the system message box owned by the form (none for ""); buttons "OK", "OKC", "RC", "YN",
 * "YNC", "ARI" (any case; anything else is "OK"). 1 for OK, Retry, Yes; -1 for Cancel, Abort; 0 for No, Ignore. */
VN_EXPORT(int32_t) VN_MSGBOX(VNTEXT form, VNTEXT text, VNTEXT caption, VNTEXT buttons);
/* Shows the extended box over the parent form: up to three buttons (all empty: one "OK"), an image
 * by name, style macros and letters, the font slots of the message and of the buttons. 1..3 for the
 * button chosen, -1 for Escape with "E", 0 when closed otherwise or when a box is open already. */
VN_EXPORT(int32_t)
VN_MSGBOXEX(VNTEXT parent, VNTEXT message, VNTEXT title, VNTEXT button1, VNTEXT button2, VNTEXT button3, VNTEXT picture,
            VNTEXT style, int32_t text_font, int32_t button_font);

#endif
