/* Fonts: the font table by slot number, the current font, named fonts, installed fonts and text measuring.
 *
 * Slots 0..5 hold the predefined fonts (the six stock fonts; scaled fonts of their own once
 * VN_DEFCHARSIZEA has changed the character cell). The library owns every font in the table. */
#ifndef VORNA_FONTS_H
#define VORNA_FONTS_H

#include "base.h"

/* Makes a font into an empty slot (a defined or out-of-range slot is left alone); slot -1 fills the
 * description the font dialog starts from instead. Letters (any case): T/L/M/B/X weight 100/300/500/700/900,
 * + adds 100, I italic, U underline, - strike-out, D/S/O default/symbol/OEM character set, Q proof quality,
 * A antialiased, F/V fixed/variable pitch, P sized for the printer, C for the open drawing DC;
 * "{v}" angle in degrees, "[v%]" width in percent of the height, "[v#]" width in pixels. */
VN_EXPORT(void) VN_DEFFONT(int32_t slot, VNTEXT face, float points, VNTEXT letters);
/* Deletes a slot's font; the stock fonts in slots 0..5 stay. */
VN_EXPORT(void) VN_FREEFONT(int32_t slot);
/* The slot that the next forms and controls take; an invalid slot means -1 (their own default font). */
VN_EXPORT(void) VN_USEFONT(int32_t slot);
/* The font in a slot (the library keeps owning it); 0 for an empty or invalid slot. */
VN_EXPORT(HFONT) VN_FONTHANDLE(int32_t slot);
/* Gives a form (ID 0) or control the font of a slot, redrawing it; nothing for an empty slot. */
VN_EXPORT(void) VN_SETFONT(VNTEXT form, int32_t id, int32_t slot);
/* Makes current a font named by face, points and letters (as VN_DEFFONT), made once and kept in a
 * cache of 100 names; with the cache full, slot 0 becomes current. */
VN_EXPORT(void) VN_USEIFONT(VNTEXT face, float points, VNTEXT letters);
/* The slot of a cached font with this face, size and letters (case does not matter); 0 when none. */
VN_EXPORT(int32_t) VN_IFONTNUM(VNTEXT face, float points, VNTEXT letters);
/* Inside an owner-draw or owner-size event: the slot of the control's font; 0 otherwise. */
VN_EXPORT(int32_t) VN_ODIFONT(void);
/* The face name of a slot's font; empty for an empty or invalid slot. */
VN_EXPORT(VNTEXT) VN_GETFONTNAME(int32_t slot);
/* Installed fonts. n <= 1 enumerates again: face empty = every family, else the styles of that face
 * by full name; letters O/S/D character set (D adds the script in brackets), V variable pitch only,
 * F fixed pitch only. Gives the n-th name for n >= 1 (n >= 2 reads the last enumeration), the whole
 * list with a delimiter after each name for n = -1, else an empty text. */
VN_EXPORT(VNTEXT) VN_GETFONT(int32_t n, VNTEXT face, VNTEXT letters);
/* Measures a text with a font on a DC (0 = the screen): *width the extent, *height the font's tmHeight.
 * Mode 0 pixels, 1 character units, 2 on the page being printed, 3 on the open drawing DC (2 and 3
 * fall back to 0 when there is none); mode + 10 ignores the DC's extra character spacing. */
VN_EXPORT(void) VN_GETAPITEXTSIZE(HDC dc, HFONT font, VNTEXT text, float *width, float *height, int32_t mode);
/* VN_GETAPITEXTSIZE with DC 0 and the font of a slot; an empty or invalid slot leaves both outputs as they were. */
VN_EXPORT(void) VN_GETTEXTSIZE(int32_t slot, VNTEXT text, float *width, float *height, int32_t mode);

#endif
