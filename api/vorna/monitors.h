/* Monitors, animated showing and hiding, layered forms, and ANSI / UTF-16 conversions.
 *
 * Monitors are numbered from 1 in the order the system enumerates them. Without the system's
 * multiple-monitor functions every monitor export gives 0 or an empty text, and the effects do
 * nothing where the system lacks them. */
#ifndef VORNA_MONITORS_H
#define VORNA_MONITORS_H

#include "base.h"

/* The number of display monitors. */
VN_EXPORT(int32_t) VN_VDISPLAYCOUNT(void);
/* The device name of monitor n; empty when there is none. */
VN_EXPORT(VNTEXT) VN_VDISPLAYNAME(int32_t n);
/* The rectangle of monitor n: mode 1 the whole monitor in character units, 2 in pixels, 3 its work
 * area in character units, 4 in pixels (screen coordinates). All four 0 for another mode or monitor. */
VN_EXPORT(void) VN_GETVDISPLAYAREA(int32_t n, float *x, float *y, float *width, float *height, int32_t mode);
/* The number of the monitor that holds the form or control; 0 when it lies on none. */
VN_EXPORT(int32_t) VN_GETFORMVDISPLAY(VNTEXT form);
VN_EXPORT(int32_t) VN_GETCTRLVDISPLAY(VNTEXT form, int32_t id);

/* Shows a hidden form, or hides a visible one, animated. Letters (any case; a later letter of a group
 * wins): S slide, X from the centre, B blend (a child window opens from the centre instead), else it
 * rolls; L (default), R, U, D the direction of a roll or slide; each + adds 100 ms to 200 ms. */
VN_EXPORT(void) VN_ANIMATEFORM(VNTEXT form, VNTEXT letters);
/* The same for a control (nothing for ID 0). */
VN_EXPORT(void) VN_ANIMATECONTROL(VNTEXT form, int32_t id, VNTEXT letters);
/* Layered attributes of a top-level form. Letters (any case): A opacity alpha (percent, 0..100),
 * T the colour key (RGB) becomes transparent, R repaint. Without A and T the form is no longer layered. */
VN_EXPORT(void) VN_SETFORMATTREX(VNTEXT form, COLORREF key, float alpha, VNTEXT letters);

/* An ANSI text (one trailing NUL byte dropped) as UTF-16: two bytes per byte of the text; with flag
 * non-zero a NUL code unit follows. */
VN_EXPORT(VNTEXT) VN_ANSITOUNICODE(VNTEXT text, int32_t flag);
/* UTF-16 code units (one trailing NUL unit dropped; an odd last byte ignored) as an ANSI text of one
 * byte per unit; with flag non-zero a NUL byte follows. */
VN_EXPORT(VNTEXT) VN_UNICODETOANSI(VNTEXT text, int32_t flag);

#endif
