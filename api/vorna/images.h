/* Named images, cursors, image lists and the tables' statistics.
 *
 * Image names: "{M}" monochrome, "{T}" transparent and "{S}" 3-D colours (any case, anywhere) are
 * load options; then "%" + name is a resource of the image library (VNIMGLIB.DLL), "$" + name a
 * resource of the application, "#" + code a system icon or cursor, anything else a file (found in the
 * image folder when it holds no backslash). A loading export returns the stored name, which the other
 * exports take: the resource name upper-cased (LOGO, or LOGO{MT} with options), "$BMP_n" or "$ICO_n"
 * for a file, "%ICO_code" for a system icon. A stored name already loaded is not loaded again. The
 * library owns every image, cursor and image list it hands out. */
#ifndef VORNA_IMAGES_H
#define VORNA_IMAGES_H

#include "base.h"

#include <commctrl.h>

#pragma pack(push, 1)

/* What VN_GETGUISTATS reports: 22 int32 in this order. */
typedef struct VNGUISTATS {
    int32_t pictures;           /* bitmaps among the named images */
    int32_t picture_kilobytes;  /* their memory, rounded up */
    int32_t icons;              /* icons and system icons */
    int32_t free_images;        /* images limit minus pictures and icons */
    int32_t fonts;              /* font slots in use */
    int32_t shared_cursors;     /* cursor slots -2..50 in use */
    int32_t loaded_cursors;     /* cursor slots 51..100 in use */
    int32_t image_lists;        /* image lists defined */
    int32_t list_images;        /* images in all image lists */
    int32_t colors;             /* colour numbers 0..colours limit defined */
    int32_t sprites;            /* sprites defined */
    int32_t form_rows;          /* window rows of forms (component forms aside) */
    int32_t component_rows;     /* window rows of component forms */
    int32_t control_rows;       /* window rows of other windows */
    int32_t forms_limit;        /* form slots */
    int32_t extra_rows;         /* window rows beyond one per form */
    int32_t images_limit;       /* named image slots */
    int32_t fonts_limit;        /* font limit */
    int32_t highest_cursor;     /* 100 */
    int32_t colors_limit;       /* highest application colour number */
    int32_t highest_image_list; /* 100 */
    int32_t highest_sprite;     /* highest sprite slot, 0 until the sprite buffers are set up */
} VNGUISTATS;

#pragma pack(pop)

VN_STATIC_ASSERT(sizeof(VNGUISTATS) == 88, "VNGUISTATS is twenty-two int32");

/* Loads a bitmap by image name; the stored name, empty on failure (also with the table full). */
VN_EXPORT(VNTEXT) VN_LOADPICTURE(VNTEXT name);
/* VN_LOADPICTURE as a DIB section. */
VN_EXPORT(VNTEXT) VN_LOADDIBPICTURE(VNTEXT name);
/* Loads an icon by image name at its own size. "#" codes: APPICON, STOPICON, ?ICON, !ICON, INFOICON,
 * WINICON; "%VN" + STOP1, STOPH, YIELD, GO, SUNSET, MTN, INFO2, PTR, GLASS or LIGHT are the image
 * library's icons 2000..2009. The stored name, empty on failure. */
VN_EXPORT(VNTEXT) VN_LOADICON(VNTEXT name);
/* Releases the image of a stored name; an empty name releases every image. System icons stay. */
VN_EXPORT(void) VN_FREEIMAGE(VNTEXT name);
/* The bitmap of a stored name, 0 unless it is a picture. */
VN_EXPORT(HBITMAP) VN_IMAGEHANDLE(VNTEXT name);
/* The icon of a stored name, 0 unless it is an icon or system icon. */
VN_EXPORT(HICON) VN_ICONHANDLE(VNTEXT name);
/* The stored name of a bitmap (or icon) in the table; empty for 0 or none. */
VN_EXPORT(VNTEXT) VN_GETBITMAPNAME(HBITMAP bitmap);
VN_EXPORT(VNTEXT) VN_GETICONNAME(HICON icon);
/* Sets the image folder: a path without a backslash is taken relative to the application folder; a
 * path that names nothing gives the application folder. */
VN_EXPORT(void) VN_DEFIMAGEFOLDER(VNTEXT path);
/* Loads another image library (empty: VNIMGLIB.DLL) unless one is loaded; a failure changes nothing. */
VN_EXPORT(void) VN_LOADIMAGELIB(VNTEXT file);
/* Shows a named image in a button, a static control or a component; other controls stay as they are. */
VN_EXPORT(void) VN_SETIMAGE(VNTEXT form, int32_t id, VNTEXT name);
/* Shows image 2 when the control shows image 1 now, else image 1. */
VN_EXPORT(void) VN_SWAPIMAGE(VNTEXT form, int32_t id, VNTEXT first, VNTEXT second);

/* Loads a cursor into an empty slot. Slots -2..50 hold shared cursors ("%", "$", a file, or "#" with
 * A, I, W, +, UP, \, /, -, |, <+>, N, H, AW, ?); slots 51..100 cursor images ("%", "$" or a file as
 * given, no system codes). Slots 1..7 hold the library's own cursors. */
VN_EXPORT(void) VN_LOADCURSOR(VNTEXT name, int32_t slot);
/* Destroys the cursor of a slot 51..100 and empties it; other slots stay. */
VN_EXPORT(void) VN_FREECURSOR(int32_t slot);
/* Shows the cursor of a slot in a static control with the SS_ICON style. */
VN_EXPORT(void) VN_SETICONCURSOR(VNTEXT form, int32_t id, int32_t slot);

/* Defines image list 1..100 of square images of 16..256 pixels, 24-bit with a mask, growing by
 * 4..100; a defined list stays as it is. */
VN_EXPORT(void) VN_DEFIMAGELIST(int32_t list, int32_t size, int32_t growth);
/* The handle of a list 1..100, 0 when it is not defined. */
VN_EXPORT(HIMAGELIST) VN_IMGLISTHANDLE(int32_t list);
/* The number of images in a list, 0 when it is not defined. */
VN_EXPORT(int32_t) VN_GETIMAGELISTCOUNT(int32_t list);
/* Destroys a list. */
VN_EXPORT(void) VN_FREEIMAGELIST(int32_t list);
/* Adds a named picture (a masked copy, mask = the RGB colour left out) or icon; its index, or -1. */
VN_EXPORT(int32_t) VN_ADDIMAGE(int32_t list, VNTEXT name, COLORREF mask);
/* Cuts a named picture into cells of the list's size, row by row, partial cells included; the index
 * of the last cell added, or -1. */
VN_EXPORT(int32_t) VN_ADDPICTTOIMGLIST(int32_t list, VNTEXT name, COLORREF mask);

/* The first free font slot, colour number (32 and above), shared cursor slot, loaded cursor slot or
 * image list; -1 when there is none. */
VN_EXPORT(int32_t) VN_GETFREEFONT(void);
VN_EXPORT(int32_t) VN_GETFREECOLOR(void);
VN_EXPORT(int32_t) VN_GETFREESCURSOR(void);
VN_EXPORT(int32_t) VN_GETFREEDCURSOR(void);
VN_EXPORT(int32_t) VN_GETFREEIMGLIST(void);
/* Fills the record with how full the library's tables are. */
VN_EXPORT(void) VN_GETGUISTATS(VNGUISTATS *stats);

#endif
