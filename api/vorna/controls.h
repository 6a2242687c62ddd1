/* Controls: the settings that steer how the next controls are made, a control of any window class,
 * and unloading a control. */
#ifndef VORNA_CONTROLS_H
#define VORNA_CONTROLS_H

#include "base.h"

/* Window style bits ORed into the next control made by a constructor (or the next status bar or
 * toolbar); 0 means none. Used up by that control. */
VN_EXPORT(void) VN_APPENDSTYLE(int32_t style);
/* The next control made by a constructor (or the next status bar or toolbar) gets neither
 * WS_CLIPSIBLINGS nor WS_CLIPCHILDREN. */
VN_EXPORT(void) VN_SETNEXTNOCLIP(void);
/* The subclass mode of the controls made from now on: 1..4, any other value 0 (the default: only
 * the help and private-timer events). */
VN_EXPORT(void) VN_SUBCLASS(int32_t mode);
/* Design mode: 0 off; any other value on, with the designer sub-mode mode for 2..5, else 0. */
VN_EXPORT(void) VN_SUBCLASSMODE(int32_t mode);
/* The text mode handed to every masked edit made from now on. */
VN_EXPORT(void) VN_SETTEXTMODE(int32_t mode);
/* The item delimiter of item lists, tab lists, multi-line captions and the library's lists: the
 * first character of the text; an empty text gives "|" again. */
VN_EXPORT(void) VN_DCHAR(VNTEXT character);
/* Destroys a control of a form (an empty form name: the control made current by VN_STARTCC);
 * control ID 0 does nothing. A toolbar that is the form's toolbar, or any status bar, is first
 * dropped from the form's record. */
VN_EXPORT(void) VN_UNLOADCONTROL(VNTEXT form, int32_t id);
/* Makes a control of any window class on a form (empty name: the current form) with exactly the
 * given style and extended style. Position and size in character units, each rounded down to
 * pixels. Raises the loading event when it is on and event 87 when the window was made. Returns
 * the window, 0 when none was made. */
VN_EXPORT(HWND)
VN_CONTROLEX(VNTEXT form, int32_t id, VNTEXT class_name, float x, float y, float width, float height, VNTEXT caption,
             int32_t style, int32_t ex_style);

#endif
