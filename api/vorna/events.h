/* Event codes: the third argument of the event routine. "Cancel" says what a set cancel flag does. */
#ifndef VORNA_EVENTS_H
#define VORNA_EVENTS_H

enum VNEVENT {
    VNE_APP_END = -100,       /* the run ends, on "{APP}", after the message loop */
    VNE_PRIVATE_TIMER = -12,  /* a control's private timer elapsed; value = tick count */
    VNE_SYSTEM_CHANGE = -11,  /* value 1 compacting .. 10 setting changes */
    VNE_WORKAREA_QUERY = -10, /* cancel = use the whole virtual screen */
    VNE_APP_START_QUERY = -9, /* on "{APP}"; cancel = load the theme library */
    VNE_ERROR = -1,           /* print abort, file-list drive, turtle command error */
    VNE_CLOSE_QUERY = 0,      /* cancel keeps the form */
    VNE_CLICK = 1,
    VNE_DBLCLICK = 2,
    VNE_ACTIVATE = 3,   /* form activated, control got the focus */
    VNE_DEACTIVATE = 4, /* form deactivated, control lost the focus */
    VNE_STATIC_DISABLED = 5,
    VNE_CHANGE = 6,
    VNE_TIMER = 7, /* form timer; control ID = timer ID */
    VNE_TOOLTIP_TEXT = 8,
    VNE_COMMAND = 9,        /* untranslated command notification; value = code */
    VNE_NOTIFY = 10,        /* notify message; value = its address */
    VNE_DESIGN_CHANGE = 11, /* designer: control moved (107) or sized (102) */
    VNE_BEGIN_LABEL_EDIT = 20,
    VNE_CAPTION_LEFT_DOWN = 21,
    VNE_CAPTION_RIGHT = 22,
    VNE_CAPTION_DBLCLICK = 23,
    VNE_OWNERDRAW_DBLCLICK = 24,
    VNE_MDI_KEY = 28,  /* cancel gives the frame the dialog navigation */
    VNE_IDLE = 29,     /* game-loop tick; value = counter */
    VNE_KEY_DOWN = 30, /* value = key, writable; cancel drops the message */
    VNE_KEY_UP = 31,
    VNE_CHAR = 32,
    VNE_HELP_CONTROL = 35,
    VNE_HELP_WINDOW = 36,
    VNE_HELP_MENU = 37,
    VNE_HELP_CONTEXT = 38,
    VNE_SYSKEY_DOWN = 40,
    VNE_SYSKEY_UP = 41,
    VNE_SYSCHAR = 42,
    VNE_MOUSE_ACTIVATE = 43,
    VNE_MCI_NOTIFY = 50,
    VNE_MCI_NOTIFY2 = 51,
    VNE_AUTOSIZE_QUERY = 59,
    VNE_ZORDER_CHANGING = 60, /* cancel forbids the change */
    VNE_SIZE_CHANGING = 61,
    VNE_POS_CHANGING = 62,
    VNE_DLGCODE_QUERY = 63,
    VNE_FOCUS_QUERY = 64, /* cancel keeps the focus */
    VNE_CAPTURE_CHANGED = 65,
    VNE_INITIAL_FOCUS_QUERY = 66, /* cancel skips the library's choice */
    VNE_RICH_LINK = 70,           /* value = VNRICHLINK; cancel = the rich edit ignores the message */
    VNE_FILE_OPENED = 75,
    VNE_MOUSE_POS_QUERY = 77,
    VNE_COMPARE = 81,
    VNE_PLIST_BUTTON = 82,
    VNE_LOADING = 85, /* before a form or control is made; cancel keeps the given values */
    VNE_READY = 86,
    VNE_CREATED = 87, /* value = the new window */
    VNE_DESTROYED = 88,
    VNE_LBUTTON_DOWN = 89, /* value = packed position */
    VNE_LBUTTON_UP = 90,
    VNE_LBUTTON_DBLCLK = 93,
    VNE_MBUTTON_UP = 94,
    VNE_RBUTTON_UP = 95,
    VNE_FORWARDED = 99, /* value = subclass record */
    VNE_DRAG_START = 100,
    VNE_DRAG_END = 101,
    VNE_SIZED = 102,
    VNE_FILES_DROPPED = 103,
    VNE_SIZING_ZONE_QUERY = 105,
    VNE_DRAG_QUERY = 106,
    VNE_MOVED = 107,
    VNE_DESIGN_DRAG_END = 108,
    VNE_DROP = 109,
    VNE_MAXIMIZED = 110,
    VNE_MINIMIZED = 111,
    VNE_RESTORED = 112,
    VNE_MOUSE_MOVE = 120, /* value = packed position, cancel argument = key-state flags */
    VNE_MOUSE_ENTER = 122,
    VNE_MOUSE_LEAVE = 123,
    VNE_SIZING = 125,
    VNE_SET_CURSOR = 130, /* value = hit-test code; cancel = the application set the cursor */
    VNE_TRAY_LEFT_DOWN = 200,
    VNE_TRAY_LEFT_UP = 205,
    VNE_TRAY_RIGHT_DOWN = 210,
    VNE_TRAY_RIGHT_UP = 215,
    VNE_TRAY_LEFT_DBLCLK = 220,
    VNE_COMPONENT_PROPERTY = 230, /* 230 .. 239: component host notifications */
    VNE_COMPONENT_ATTRIBUTE = 231,
    VNE_COMPONENT_COLORS = 232,
    VNE_COMPONENT_FONT = 233,
    VNE_COMPONENT_SELECTION = 234,
    VNE_COMPONENT_NOTIFY = 235,
    VNE_COMPONENT_BITMAP = 236,
    VNE_COMPONENT_ICON = 237,
    VNE_COMPONENT_COMMAND_SET = 238,
    VNE_COMPONENT_COMMAND_GET = 239,
    VNE_OWNERDRAW = 300,           /* value = VNOWNERDRAW */
    VNE_OWNERSIZE = 310,           /* value = VNOWNERSIZE */
    VNE_CUSTOMDRAW_PREPAINT = 315, /* cancel = ask for each item (event 316) */
    VNE_CUSTOMDRAW_ITEM = 316,     /* value = VNCUSTOMDRAW; cancel = draw the item unchanged */
    VNE_ERASE_BACKGROUND = 320,    /* value = VNERASEBG; cancel = painted */
    VNE_THREAD_SENT = 400,
    VNE_THREAD_TEXT = 405,
    VNE_WORKER_TICK = 407, /* raised on the worker thread */
    VNE_POSTED = 410,
    VNE_TV_COLLAPSING = 500,
    VNE_TV_EXPANDING = 510,
    VNE_SEL_CHANGING = 520, /* also a highlighted menu item */
    VNE_SYSMENU_SELECT = 522,
    VNE_MENU_CLOSED = 523,
    VNE_POPUP_OPENING = 524,
    VNE_SEL_CHANGED = 530,
    VNE_SCROLL = 600,
    VNE_NAV_KEY = 610,
    VNE_DRAG_OVER = 611,
    VNE_DRAG_IMAGE_STATE = 612,
    VNE_EDGE_LEFT = 700,
    VNE_EDGE_RIGHT = 701,
    VNE_EDGE_TOP = 702,
    VNE_EDGE_BOTTOM = 703,
    VNE_MINMAX_QUERY = 750,
    VNE_EDIT_FOCUS = 800,
    VNE_EDIT_BLUR = 801,
    VNE_LV_CLICK = 900,    /* value = VNLVCLICK */
    VNE_LV_DBLCLICK = 910, /* value = VNLVCLICK */
    VNE_OWNER_MESSAGE = 920,
    VNE_FIND_CLOSED = 950,
    VNE_FIND_NEXT = 951,
    VNE_REPLACE = 952,
    VNE_REPLACE_ALL = 953,
    VNE_DIALOG_OPENED = 960,
    VNE_PLIST_EDITOR_FOCUS = 970,
    VNE_PLIST_EDITOR_BLUR = 971,
    VNE_PLIST_EDITOR_ENTER = 972,
    VNE_PLIST_EDITOR_ESCAPE = 973,
    VNE_PLIST_EDITOR_SHOWN = 974,
    VNE_PLIST_EDITOR_HIDDEN = 975
};

#endif
