/* Custom control classes: an application's own kind of combo box, list box, label, tab control or
 * list view, with an event routine and default letters of its own. Each control of the class gets
 * its events in the class's routine first, and seven private values (VN_GETCUSTCTRLPDATA). */
#ifndef VORNA_CUSTOM_CONTROLS_H
#define VORNA_CUSTOM_CONTROLS_H

#include "base.h"

/* Defines custom class index (1..50) on a base: 1 combo box, 2 list box, 3 label, 4 tab control,
 * 5 list view. The class is named "VNC_" + two digits of the base + "_" + the name (trimmed, upper
 * case), with "_1".."_10" added when the name is taken. The default letters go in front of every
 * control's letters; the routine (or 0) takes each control's events first, with the five arguments
 * of the application's own event routine, the form name first. Nothing for an index already
 * defined or out of range, or another base. */
VN_EXPORT(void)
VN_DEFCUSTOMCONTROL(int32_t index, VNTEXT name, int32_t base_type, VNTEXT letters, VNEVENTPROC event_routine);
/* Makes a control of custom class index on the current form, as its base's constructor does, with
 * those of the letters that the base allows (combo box "DGHTV", list box "DGHTVRSF", label
 * "DGHTRSF", tab control "DGHTRSF!", list view "DGHTVRSF!"). Its messages are forwarded as event 99. */
VN_EXPORT(void)
VN_CUSTCONTROL(int32_t index, int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters);

#endif
