/* Commands and notifications of controls: which untranslated ones reach the application, and the
 * record of a custom-drawn item. */
#ifndef VORNA_NOTIFICATIONS_H
#define VORNA_NOTIFICATIONS_H

#include "base.h"
#include "records.h"

/* While on (the default), a command notification that no event stands for arrives as VNE_COMMAND
 * with its code as value; flag 0 turns that off. */
VN_EXPORT(void) VN_ALLOWCOMMANDEVENTS(int32_t flag);
/* While on (off by default), a notify message that no event stands for arrives as VNE_NOTIFY with
 * the address of its header as value; cancel then answers the control with the value left. */
VN_EXPORT(void) VN_ALLOWNOTIFYEVENTS(int32_t flag);

/* The item of a custom-draw record and, through sub_item (may be null), its sub-item; -1 and -1
 * when the record cannot be read. */
VN_EXPORT(int32_t) VN_GETCDRAWITEM(const VNCUSTOMDRAW *record, int32_t *sub_item);
/* Stores a font slot and text and background colour numbers (-1 leaves each) into the record of
 * the VNE_CUSTOMDRAW_ITEM being handled; any other address is left alone. Palette colours 0..31
 * and tones are made when first used; the current colours do not change. */
VN_EXPORT(void) VN_SETCDRAWITEM(VNCUSTOMDRAW *record, int32_t font, int32_t text_color, int32_t back_color);
/* Stores the extra colour number and extra flags, as VN_SETCDRAWITEM does. */
VN_EXPORT(void) VN_SETCDRAWITEMEX(VNCUSTOMDRAW *record, int32_t extra_color, int32_t extra_flags);
/* The record's item-state bits as nine 0/1 values (null pointers are skipped); nothing when the
 * record cannot be written. */
VN_EXPORT(void)
VN_GETCDRAWITEMSTATE(const VNCUSTOMDRAW *record, int32_t *selected, int32_t *grayed, int32_t *disabled,
                     int32_t *checked, int32_t *focus, int32_t *is_default, int32_t *hot, int32_t *marked,
                     int32_t *indeterminate);

#endif
