/* Colours: the colour numbers, the current colours and recolouring.
 *
 * A colour number names a brush and an RGB value (red in the low byte) of the library's table:
 * -58 transparent, -57..-2 tones (or the pattern library's brushes), -1 the default colour,
 * 0..31 the fixed palette, 32 up to the colours limit the application's own. Palette colours and
 * tones are made on first use; a number keeps its first definition until it is freed. Brushes
 * handed out stay the library's. */
#ifndef VORNA_COLORS_H
#define VORNA_COLORS_H

#include "base.h"

/* The palette colour of *number (0..31), black for any other number; needs no run. */
VN_EXPORT(COLORREF) QBCOLOR(const int32_t *number);

/* Defines an empty number 0..limit as a solid colour; r, g and b are clamped to 0..255. */
VN_EXPORT(void) VN_DEFCOLOR(int32_t number, int32_t r, int32_t g, int32_t b);
/* VN_DEFCOLOR with an RGB value. */
VN_EXPORT(void) VN_DEFCOLORL(int32_t number, COLORREF rgb);
/* Defines an empty number 0..limit + 25 as a hatched colour; hatch 0 horizontal .. 5 diagonal cross
 * (clamped to 0..7; 6 and 7 are solid). */
VN_EXPORT(void) VN_DEFHCOLOR(int32_t number, int32_t hatch, int32_t r, int32_t g, int32_t b);
/* Defines an empty number with the system colour index (0..24; other indexes do nothing). */
VN_EXPORT(void) VN_DEFSYSTEMCOLOR(int32_t number, int32_t index);
/* Defines first .. first + 24 with the system colours 0..24 (each only when empty). */
VN_EXPORT(void) VN_FILLWITHSYSTEMCOLORS(int32_t first);
/* Frees a number above 15 (palette 16..31 are made again on their next use). */
VN_EXPORT(void) VN_FREECOLOR(int32_t number);

/* The current colours that the next forms and controls take; an invalid number becomes -1. Also
 * ends the RGB drawing mode. */
VN_EXPORT(void) VN_COLOR(int32_t foreground, int32_t background);
/* RGB drawing mode: the drawing calls use these two RGB values until the next VN_COLOR. */
VN_EXPORT(void) VN_COLORRGB(COLORREF foreground, COLORREF background);
/* The current foreground and background colour numbers, and the current font slot (-1 = default). */
VN_EXPORT(int32_t) VN_FG(void);
VN_EXPORT(int32_t) VN_BG(void);
VN_EXPORT(int32_t) VN_FONT(void);

/* The RGB value of a defined number 0 and above; otherwise the system button-text colour with
 * flag 1, else the button-face colour. */
VN_EXPORT(COLORREF) VN_COLORVAL(int32_t number, int32_t flag);
/* The brush of a number (the button-face brush for -1), 0 when undefined; the library keeps it. */
VN_EXPORT(HBRUSH) VN_BRUSHHANDLE(int32_t number);
/* The defined number in first..last whose RGB equals rgb, else the nearest one of the same hue;
 * -1 when the range holds none (first > last finds none). */
VN_EXPORT(int32_t) VN_GETBESTCOLORMATCH(COLORREF rgb, int32_t first, int32_t last);

/* Moves the colours a..b (both above 15, either order) out of the table until VN_RESTORECOLORS;
 * one backup at a time, a second call meanwhile does nothing. */
VN_EXPORT(void) VN_SAVECOLORS(int32_t a, int32_t b);
/* Puts the saved colours back, freeing what was defined in their place. */
VN_EXPORT(void) VN_RESTORECOLORS(void);
/* Pushes the current foreground, background and font slot (100 deep; further pushes are ignored). */
VN_EXPORT(void) VN_SAVESTATE(void);
/* Pops them back; with nothing pushed it does nothing. */
VN_EXPORT(void) VN_RESTORESTATE(void);

/* Recolours a form (id 0) or one of its controls and repaints it. */
VN_EXPORT(void) VN_SETCOLOR(VNTEXT form, int32_t id, int32_t foreground, int32_t background);
/* Loads the pattern library (an empty name: "VNPATLIB.DLL"), whose bitmaps VN_BRUSH1..VN_BRUSH56
 * become the tones -2..-57 made afterwards. Options: S maps its greys to the 3-D system colours.
 * Once loaded it stays until the end of the run; a failed load changes nothing. */
VN_EXPORT(void) VN_LOADPATTERNLIB(VNTEXT file, VNTEXT options);

#endif
