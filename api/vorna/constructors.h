/* Control constructors of the basic kinds, item lists, rebar bands and the sibling modules.
 *
 * Every constructor acts on the current form (the one made or selected last) and takes the control
 * ID (above 0), then x, y, width and height in character units, then its texts. It raises the
 * loading event VNE_LOADING first when that is on (texts "I", "T" and "P"), keeps only the letters
 * its kind allows (upper and lower case differ), and raises VNE_CREATED when the window exists.
 * A constructor that makes no window (ID 0 or less, no current form, a module that is missing) does
 * nothing else and reports nothing. Common letters: H hidden, F thin border, else R dialog frame,
 * Z sizing frame, S sunken edge; G group, T tab stop, D disabled, I transparent. The item delimiter
 * (VN_DCHAR, "|" at first) separates items and caption lines. */
#ifndef VORNA_CONSTRUCTORS_H
#define VORNA_CONSTRUCTORS_H

#include "base.h"

/* Push button. Letters: @ default button, X push-like check box, O push-like radio button,
 * L text on the left, 2 flat, A notify. A caption with the delimiter has several lines. */
VN_EXPORT(void) VN_BUTTON(int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters);
/* Owner-drawn push button; letters A (notify) and the common ones. */
VN_EXPORT(void) VN_ODBUTTON(int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters);
/* Push button showing a named picture ("I" of the loading event); letters as VN_BUTTON. */
VN_EXPORT(void) VN_PBUTTON(int32_t id, float x, float y, float width, float height, VNTEXT picture, VNTEXT letters);
/* Push button showing a named icon ("I" of the loading event); letters as VN_BUTTON. */
VN_EXPORT(void) VN_IBUTTON(int32_t id, float x, float y, float width, float height, VNTEXT icon, VNTEXT letters);
/* Group box; letters A notify, 2 flat. */
VN_EXPORT(void) VN_FRAME(int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters);
/* Radio button and check box; letters L text on the left, A notify, 2 flat. */
VN_EXPORT(void) VN_RADIO(int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters);
VN_EXPORT(void) VN_CHECKBOX(int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters);

/* Combo box filled with the items of the list. Letters: E editable, A sorted, V vertical scroll bar,
 * J integral height, O owner-drawn (with ? variable height, with $ keeping texts). */
VN_EXPORT(void) VN_COMBOBOX(int32_t id, float x, float y, float width, float height, VNTEXT items, VNTEXT letters);
/* List box filled with the items. Letters: M multiple selection, A sorted, E simple combo box,
 * V vertical scroll bar, > multi-column, J integral height, ^ drag list (not with A, >, M or E). */
VN_EXPORT(void) VN_LISTBOX(int32_t id, float x, float y, float width, float height, VNTEXT items, VNTEXT letters);
/* Owner-drawn list box: # items are numbers kept as item data, $ items are texts, ? variable
 * height, else a list without data; N, A, J, M, V and ^ as VN_LISTBOX. */
VN_EXPORT(void) VN_ODLISTBOX(int32_t id, float x, float y, float width, float height, VNTEXT items, VNTEXT letters);
/* Property list filled with property items; letters A sorted, J integral height, V scroll bar. */
VN_EXPORT(void) VN_PLISTBOX(int32_t id, float x, float y, float width, float height, VNTEXT items, VNTEXT letters);
/* File list showing the folder of path (when not empty); letters as VN_PLISTBOX and M multiple selection. */
VN_EXPORT(void) VN_FLISTBOX(int32_t id, float x, float y, float width, float height, VNTEXT path, VNTEXT letters);
/* Adds items to a list box, property list, file list, combo box or tab control: one item per piece
 * before a delimiter (empty pieces too), or the whole text as one item. An owner-drawn list without
 * texts gets each item's number as its item data. Any other control: nothing. */
VN_EXPORT(void) VN_ADDITEMS(VNTEXT form, int32_t id, VNTEXT items);

/* Edit field with the caption as its text. Letters: E editable (else read-only), M several lines
 * (with E Enter makes a new line, V and B scroll bars), C centred, > right-aligned, U upper case,
 * N digits only, * password; "{mask}" a masked edit (needs the masked-edit module), "[n]" at most
 * n characters (without a mask). */
VN_EXPORT(void) VN_TEXT(int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters);
/* Rich edit, version 1 ("RICHED32.DLL") or 2 ("RICHED20.DLL", else version 1); the first rich edit
 * of a run decides the version for the run. Several lines unless the letters hold 1. Letters:
 * E editable, V and B scroll bars (with A always shown), ] selection bar (the given size is kept),
 * C centred, > right-aligned, @ link events (version 2), ? change events. Nothing without a module. */
VN_EXPORT(void) VN_RICHTEXT1(int32_t id, float x, float y, float width, float height, VNTEXT letters);
VN_EXPORT(void) VN_RICHTEXT2(int32_t id, float x, float y, float width, float height, VNTEXT letters);
/* Names the masked-edit module file (at most 254 characters are used) and, when not empty, its
 * class, for a module not yet loaded; an empty file name changes neither. */
VN_EXPORT(void) VN_LOADMASKEDITLIB(VNTEXT file, VNTEXT class_name);

/* Label; the delimiter starts a new line. Letters: C centred, L left (else right-aligned),
 * _ "&" marks a mnemonic, ^ centred vertically, O owner-drawn, A notify. */
VN_EXPORT(void) VN_LABEL(int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters);
/* Static control showing a named picture or icon ("I" of the loading event). Letters: C centred,
 * A notify, + keep the given size (else the control takes the image's size). */
VN_EXPORT(void) VN_PICTURE(int32_t id, float x, float y, float width, float height, VNTEXT picture, VNTEXT letters);
VN_EXPORT(void) VN_ICON(int32_t id, float x, float y, float width, float height, VNTEXT icon, VNTEXT letters);
/* Shape: V vertical line, \ and / diagonals, [ rectangle ([( rounded), ( ellipse, ? nothing drawn,
 * else a horizontal line; 2, 3, 4 line width; I not filled; A takes mouse clicks. */
VN_EXPORT(void) VN_SHAPE(int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters);

/* Scroll bars (range 1..100 at 50) and trackbars (range 1..20 at 10). Trackbar letters: = ticks,
 * B both sides, L left, U top, ! tooltips, 1..9 thumb length 1.5 .. 5.5 character widths. */
VN_EXPORT(void) VN_HSCROLL(int32_t id, float x, float y, float width, float height, VNTEXT letters);
VN_EXPORT(void) VN_VSCROLL(int32_t id, float x, float y, float width, float height, VNTEXT letters);
VN_EXPORT(void) VN_HTRACKBAR(int32_t id, float x, float y, float width, float height, VNTEXT letters);
VN_EXPORT(void) VN_VTRACKBAR(int32_t id, float x, float y, float width, float height, VNTEXT letters);
/* Progress bar with range 0..100 at 0; letters - smooth, V vertical. */
VN_EXPORT(void) VN_PROGRESSBAR(int32_t id, float x, float y, float width, float height, VNTEXT letters);
/* Tree view. Letters: - lines, + lines at the root, X check boxes, E label editing, V or B scroll
 * bars, ! tooltips, N no drag and drop. */
VN_EXPORT(void) VN_TREEVIEW(int32_t id, float x, float y, float width, float height, VNTEXT letters);

/* Canvas; letters in any case: + cross cursor, < the size is the client size (with C the border
 * lies outside the position), "{DIB}" DIB buffers ("{24}" 24-bit, "{16}" 16-bit, else 32-bit),
 * "{DBUF}" a second buffer. */
VN_EXPORT(void) VN_CANVAS(int32_t id, float x, float y, float width, float height, VNTEXT letters);
/* Canvas of the OpenGL module ("vorna5gl.dll"); nothing without the module. */
VN_EXPORT(void) VN_GLCANVAS(int32_t id, float x, float y, float width, float height, VNTEXT letters);
/* Loads the OpenGL module without making a control. */
VN_EXPORT(void) VN_PRELOADGL(void);
/* Turtle picture drawing the command text; letters + and the common ones. Nothing until the
 * turtle class can be registered. */
VN_EXPORT(void)
VN_TURTLEPICTURE(int32_t id, float x, float y, float width, float height, VNTEXT commands, VNTEXT letters);
/* MCI control of the MCI module ("vorna4mm.dll"); nothing without the module. */
VN_EXPORT(void) VN_MCICONTROL(int32_t id, float x, float y, float width, float height, VNTEXT letters);
/* Loads the dialog-box module ("vorna4bx.dll"); makes no window. */
VN_EXPORT(void) VN_DBOX(int32_t id, float x, float y, float width, float height, VNTEXT letters);

/* Rebar using image list image_list (when defined). Letters: A auto-size, [ band borders, ? bands
 * can be moved, V variable height, N no divider, < left, > right, B bottom, ^ top. */
VN_EXPORT(void)
VN_REBAR(int32_t id, float x, float y, float width, float height, int32_t image_list, VNTEXT letters);
/* Adds a band to a rebar of the parent form ("{ME}" the form whose event runs) whose child is a new
 * page form child_form of width x height. image and header_size below 0 are not used; picture is
 * the band's background. Letters (any case): S, K, #, F for the page form; . new row, E child edge,
 * ? sizable, > chevron, | gripper (else none), H hidden, V variable height. Nothing when the
 * control is no rebar or the page form cannot be made. */
VN_EXPORT(void)
VN_ADDRBFORM(VNTEXT parent_form, int32_t rebar_id, float width, float height, VNTEXT child_form, VNTEXT band_text,
             int32_t image, int32_t header_size, VNTEXT picture, VNTEXT letters);
/* Pager. Letters: V vertical, A auto-scroll; any case: M, W, N border 3, 5, 0 (+ doubled; else 1),
 * a digit n buttons n units wide (a unit is half a character height with V, else one width). */
VN_EXPORT(void) VN_PAGER(int32_t id, float x, float y, float width, float height, VNTEXT letters);

#endif
