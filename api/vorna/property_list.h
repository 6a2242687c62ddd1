/* The property list (VN_PLISTBOX): property items, the current property of event VNE_PLIST_BUTTON. */
#ifndef VORNA_PROPERTY_LIST_H
#define VORNA_PROPERTY_LIST_H

#include "base.h"

/* Splits a property item name{T}value[list] into four new texts (each output emptied first; the
 * caller owns what is written). The type comes back upper case. */
VN_EXPORT(void) VN_GETPLINFO(VNTEXT item, VNTEXT *name, VNTEXT *value, VNTEXT *list, VNTEXT *type);
/* Builds a property item from its parts (type letters T N D C F ? E B; any other gives the name
 * alone); a non-zero append flag adds the item delimiter. */
VN_EXPORT(VNTEXT) VN_DEFPLINFO(VNTEXT name, VNTEXT value, VNTEXT list, VNTEXT type, int32_t append);
/* Gives one property of a property list a new value; item is "#" + index or a property name (any case). */
VN_EXPORT(void) VN_SETPLPROP(VNTEXT form, int32_t id, VNTEXT item, VNTEXT value);
/* Inside VNE_PLIST_BUTTON: the value the pressed property takes when the event returns. */
VN_EXPORT(void) VN_SETCURRENTPROP(VNTEXT value);
/* The value, name and item index of the property whose button raised VNE_PLIST_BUTTON; empty
 * (index 0) outside the event. */
VN_EXPORT(VNTEXT) VN_GETCURRENTPROP(void);
VN_EXPORT(VNTEXT) VN_GETCURRENTPROPNAME(void);
VN_EXPORT(int32_t) VN_GETCURRENTPROPINDEX(void);

#endif
