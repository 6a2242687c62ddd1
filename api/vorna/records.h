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

/* Value of event VNE_CUSTOMDRAW_ITEM: an item of a list view, tree view or toolbar about to be
 * drawn. The numbers the handler leaves (VN_SETCDRAWITEM, VN_SETCDRAWITEMEX, or written here)
 * are applied when it returns; -1 leaves the control's own colour or font. */
typedef struct VNCUSTOMDRAW {
    int32_t item;        /* list view: item index; tree view: item handle; toolbar: command ID */
    int32_t sub_item;    /* list view: column; tree view: level; toolbar: command ID - toolbar ID - 1 */
    int32_t text_color;  /* colour number of the text */
    int32_t back_color;  /* colour number behind the text (toolbar: the button face) */
    int32_t font;        /* font slot (list and tree views) */
    int32_t extra_color; /* toolbar: the hot-tracking highlight */
    int32_t extra_flags; /* tree view and toolbar: non-zero colours selected, focused and hot items too;
                          * toolbar with an extra colour: 2 no edges, 4 no etched effect, 8 no offset */
    int32_t state;       /* CDIS_* bits of the item: 1 selected, 2 grayed, 4 disabled, 8 checked,
                          * 16 focus, 32 default, 64 hot, 128 marked, 256 indeterminate */
} VNCUSTOMDRAW;

/* Value of events VNE_LV_CLICK and VNE_LV_DBLCLICK. Right of the last column the first five are 0. */
typedef struct VNLVCLICK {
    int32_t x, y;     /* the click in the list view's client area */
    int32_t column_x; /* x within the clicked column */
    int32_t item_y;   /* y within the clicked item */
    int32_t column;   /* column index */
    int32_t item;     /* item index, -1 for none */
} VNLVCLICK;

/* Value of event VNE_RICH_LINK: a mouse or cursor message over a link of a rich-edit control. */
typedef struct VNRICHLINK {
    int32_t kind;  /* VNE_SET_CURSOR, VNE_MOUSE_MOVE, VNE_CLICK (left button down), VNE_LBUTTON_UP,
                    * VNE_RBUTTON_UP, VNE_DBLCLICK (left), or VNE_COMMAND for any other message */
    int32_t value; /* 1 for VNE_SET_CURSOR, the message's lParam for the mouse kinds, else the message */
    int32_t window, message, wparam, lparam;
    int32_t start, end; /* the link's character positions */
} VNRICHLINK;

#pragma pack(pop)

VN_STATIC_ASSERT(sizeof(VNLIMITS) == 24, "VNLIMITS is six int32");
VN_STATIC_ASSERT(sizeof(VNOWNERDRAW) == 60, "VNOWNERDRAW is fifteen int32");
VN_STATIC_ASSERT(sizeof(VNOWNERSIZE) == 20, "VNOWNERSIZE is five int32");
VN_STATIC_ASSERT(sizeof(VNERASEBG) == 12, "VNERASEBG is three int32");
VN_STATIC_ASSERT(sizeof(VNSUBCLASSRECORD) == 28, "VNSUBCLASSRECORD is seven int32");
VN_STATIC_ASSERT(sizeof(VNSELECTION) == 12, "VNSELECTION is three int32");
VN_STATIC_ASSERT(sizeof(VNCUSTOMDRAW) == 32, "VNCUSTOMDRAW is eight int32");
VN_STATIC_ASSERT(sizeof(VNLVCLICK) == 24, "VNLVCLICK is six int32");
VN_STATIC_ASSERT(sizeof(VNRICHLINK) == 32, "VNRICHLINK is eight int32");

#endif
