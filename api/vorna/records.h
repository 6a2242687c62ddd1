/* Records that cross the interface. All fields are 32 bits wide and packed without gaps. */
#ifndef VORNA_RECORDS_H
#define VORNA_RECORDS_H

#include "base.h"

#pragma pack(push, 1)

/* Optional table sizes for VN_GUIRUN. Without the record: 800, 700, 300, 1500, 150, 200. */
typedef struct VNLIMITS {
    int32_t colors;     /* highest application colour number */
    int32_t fonts;      /* font slots */
    int32_t images;     /* named images */
    int32_t extra_rows; /* window rows beyond one per form */
    int32_t forms;      /* form slots, clamped to 150..999 */
    int32_t menus;      /* menu rows */
} VNLIMITS;

/* Value of event VNE_OWNERDRAW. */
typedef struct VNOWNERDRAW {
    int32_t dc, left, top, width, height;
    int32_t selected, grayed, disabled, checked, focus;
    int32_t control_id, control_window, item_id, combo_edit, is_default;
} VNOWNERDRAW;

/* Value of event VNE_OWNERSIZE. */
typedef struct VNOWNERSIZE {
    int32_t width, height, control_id, item_id, item_data;
} VNOWNERSIZE;

/* Value of event VNE_ERASE_BACKGROUND. */
typedef struct VNERASEBG {
    int32_t dc, width, height;
} VNERASEBG;

/* Value of event VNE_FORWARDED: the message a forwarding control received. It lives while the event
 * is handled; set handled and result (or use VN_SETSUBCLASSRVAL) to answer the message yourself. */
typedef struct VNSUBCLASSRECORD {
    int32_t message, wparam, lparam;
    int32_t window;   /* the control */
    int32_t previous; /* its previous window procedure */
    int32_t handled;  /* 0 when raised; non-zero: result is the message's answer */
    int32_t result;
} VNSUBCLASSRECORD;

/* Value of events VNE_EDIT_FOCUS and VNE_EDIT_BLUR: the edit control's selection. A changed flag set
 * by the handler (VN_SETSELVAL sets it) makes the control take start .. end as its selection. */
typedef struct VNSELECTION {
    int32_t start, end;
    int32_t changed; /* 0 when raised */
} VNSELECTION;

#pragma pack(pop)

VN_STATIC_ASSERT(sizeof(VNLIMITS) == 24, "VNLIMITS is six int32");
VN_STATIC_ASSERT(sizeof(VNOWNERDRAW) == 60, "VNOWNERDRAW is fifteen int32");
VN_STATIC_ASSERT(sizeof(VNOWNERSIZE) == 20, "VNOWNERSIZE is five int32");
VN_STATIC_ASSERT(sizeof(VNERASEBG) == 12, "VNERASEBG is three int32");
VN_STATIC_ASSERT(sizeof(VNSUBCLASSRECORD) == 28, "VNSUBCLASSRECORD is seven int32");
VN_STATIC_ASSERT(sizeof(VNSELECTION) == 12, "VNSELECTION is three int32");

#endif
