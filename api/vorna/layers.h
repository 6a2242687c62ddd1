/* Layers, z-order and redrawing.
 *
 * Every control carries a layer: the current layer when it was made (VN_SETLAYER), or the one given
 * to VN_SETONLAYER. Layer 0 holds the controls that belong to every page; layers 1 .. the highest
 * layer (99 at start) are pages or modes that VN_DISPLAYLAYER shows and hides at once; a control on
 * layer -1 is never shown or hidden by it. VN_DISPLAYLAYER works on the layer group (1..99 at start)
 * and layer 0 only. */
#ifndef VORNA_LAYERS_H
#define VORNA_LAYERS_H

#include "base.h"

/* The layer of the next controls: -1 (outside every layer), else n within 0 .. the highest layer. */
VN_EXPORT(void) VN_SETLAYER(int32_t n);
/* Raises the highest layer to n (below 1000), which also becomes the group's last layer; a lower n
 * is ignored. */
VN_EXPORT(void) VN_DEFMAXLAYER(int32_t n);
/* Puts a control the library knows on a layer (0 .. the highest layer). */
VN_EXPORT(void) VN_SETONLAYER(VNTEXT form, int32_t id, int32_t layer);
/* Hands a foreign control (ID not 0) to the library, with the current subclass mode; a control
 * without a layer gets the current one. */
VN_EXPORT(void) VN_PUTONLAYER(VNTEXT form, int32_t id);
/* The layer group first .. last (0 means 1 and the highest layer); refused unless 1 <= first <=
 * last <= the highest layer. redraw_mode non-zero repaints only what VN_DISPLAYLAYER changed. */
VN_EXPORT(void) VN_DEFLAYERGROUP(int32_t first, int32_t last, int32_t redraw_mode);
/* Shows and hides a form's controls of layer 0 and the group by layer. mode AND 0x1F: 0 shows the
 * layer and layer 0 and hides the rest; 1 shows the layer alone and hides the rest (layer 0 too);
 * 2 shows the layer, 3 hides it, leaving the rest; 4 shows the whole group; other actions change
 * nothing. Adding 0x20 disables what is hidden and enables what is shown, except a control the
 * application had disabled. The focus, when it is inside the form, stays where it was if that
 * control is still shown, else moves to the next tab stop. */
VN_EXPORT(void) VN_DISPLAYLAYER(VNTEXT form, int32_t layer, int32_t mode);

/* Puts the listed controls on top, each following one right behind the one before. The list is
 * "12,7,9": numbers separated by commas, ended by the first one below 1 (or an empty item). */
VN_EXPORT(void) VN_SETZORDER(VNTEXT form, VNTEXT ids);
/* Moves the listed controls (as for VN_SETZORDER) by dx, dy pixels. */
VN_EXPORT(void) VN_MOVECONTROLS(VNTEXT form, VNTEXT ids, int32_t dx, int32_t dy);
/* The z-order of one control (ID 0: the form): where (any case) "F" on top, "B" at the bottom,
 * "DB" (drag handles) right above their attached control, else the ID of the control to lie
 * right behind. */
VN_EXPORT(void) VN_SETDEPTH(VNTEXT form, int32_t id, VNTEXT where);

/* Repaints a visible form (an empty name: the desktop) at once, with frame and children. */
VN_EXPORT(void) VN_REDRAWFORM(VNTEXT form);
/* Repaints a visible form (ID 0) or control at once, with frame and children. */
VN_EXPORT(void) VN_REDRAWCONTROL(VNTEXT form, int32_t id);
/* Marks a visible form or control's client area for repainting later. */
VN_EXPORT(void) VN_DELAYDRAWCLIENT(VNTEXT form, int32_t id);
/* Switches a form's or control's drawing off (flag 0) or on (WM_SETREDRAW). */
VN_EXPORT(void) VN_SETREDRAWSTATE(VNTEXT form, int32_t id, int32_t flag);
/* Whether the designer repaints by itself after it moved or sized a control (non-zero, the start
 * value) or raises VNE_DESIGN_CHANGE instead (0). */
VN_EXPORT(void) VN_SETAUTOREDRAWSTATE(int32_t flag);

#endif
