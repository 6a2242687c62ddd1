/* Pictures: making, measuring and drawing them with pixel effects, tiles, icons and image-list images,
 * alpha from colour keys, block copies, the bitmap file, blending, rotation and window regions.
 *
 * VN_DC* exports draw on a DC and take bitmap or icon handles; VN_C* ones draw on the open canvas and
 * VN_L* ones on the page being printed, and take stored picture names (vorna/images.h) instead. The
 * 32-bit pixels of the library's pictures are stored blue, green, red and a fourth byte. Pictures made
 * here are named "$BMP_n" and owned by the library until VN_FREEIMAGE. */
#ifndef VORNA_PICTURES_H
#define VORNA_PICTURES_H

#include "base.h"

/* A new bitmap compatible with the screen; its name, empty when it cannot be made. */
VN_EXPORT(VNTEXT) VN_CREATEPICTURE(int32_t width, int32_t height);
/* A new DIB section of 16, 24 or 32 bits (others: 32), top-down unless the letters hold "{BU}";
 * *pixels gets its pixel address (0 on failure). Its name, or empty. */
VN_EXPORT(VNTEXT) VN_CREATEDIBPICTURE(int32_t bits, int32_t width, int32_t height, VNTEXT letters, int32_t *pixels);
/* Gives a bitmap (or icon) of the application to the library under a new name; empty when the handle
 * is none or no slot is free (the handle stays the caller's then). */
VN_EXPORT(VNTEXT) VN_NAMEPICTURE(HBITMAP bitmap);
VN_EXPORT(VNTEXT) VN_NAMEICON(HICON icon);
/* Width and height of a picture or bitmap; 0, 0 when it is none. */
VN_EXPORT(void) VN_GETPICTURESIZE(VNTEXT picture, int32_t *width, int32_t *height);
VN_EXPORT(void) VN_GETBITMAPSIZE(HBITMAP bitmap, int32_t *width, int32_t *height);
/* Width, height, bits per pixel and bytes per row; all 0 when it is no bitmap. */
VN_EXPORT(void)
VN_GETBITMAPINFO(HBITMAP bitmap, int32_t *width, int32_t *height, int32_t *bits, int32_t *bytes_per_row);
VN_EXPORT(void)
VN_GETPICTUREINFO(VNTEXT picture, int32_t *width, int32_t *height, int32_t *bits, int32_t *bytes_per_row);
/* A DC with the picture selected, until VN_ENDPICTUREDRAW; 0 for a name that is no picture, and 0
 * (the open one staying) while one is open. */
VN_EXPORT(HDC) VN_STARTPICTUREDRAW(VNTEXT picture);
VN_EXPORT(void) VN_ENDPICTUREDRAW(void);

/* Draws a whole bitmap stretched into x, y, width, height, with the drawing mode's stretch mode and
 * raster operation. Effects: -1 grey (parameter 0..32 darkens), -2 inverted grey, -3 red only, -4 blue
 * only, -5 green only, -6 no red, -7 no blue, -8 no green, -9 negative, -10..-17 tinted by the
 * parameter as an RGB colour (-10/-11 by grey, -12/-13 brightened, -14..-17 the same by the plain
 * average; odd ones inverted first), -18 black and white, -19/-20/-21 four/eight/sixteen greys,
 * -22 a reduced palette; any other effect changes nothing. */
VN_EXPORT(void) VN_DCDRAWPICTURE(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap);
VN_EXPORT(void)
VN_DCDRAWPICTUREEX(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, int32_t effect,
                   int32_t parameter);
/* The same for a named picture on the canvas or the printed page; the text is not used. */
VN_EXPORT(void) VN_CDRAWPICTURE(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, VNTEXT unused);
VN_EXPORT(void) VN_LDRAWPICTURE(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, VNTEXT unused);
VN_EXPORT(void)
VN_CDRAWPICTUREEX(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, VNTEXT unused, int32_t effect,
                  int32_t parameter);
VN_EXPORT(void)
VN_LDRAWPICTUREEX(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, VNTEXT unused, int32_t effect,
                  int32_t parameter);
/* Fills x1, y1 .. x2, y2 (inclusive, either order) with copies of a bitmap from its top-left corner. */
VN_EXPORT(void) VN_DCTILEPICTURE(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, HBITMAP bitmap);
VN_EXPORT(void) VN_CTILEPICTURE(int32_t x1, int32_t y1, int32_t x2, int32_t y2, VNTEXT picture);
/* Draws image n (from 0) of an image list at its size. Style 1/2: blended 50/25 %, 3/4 the same with
 * the current foreground colour; others plain (transparent where masked). */
VN_EXPORT(void) VN_DCDRAWIMAGE(HDC dc, int32_t x, int32_t y, int32_t list, int32_t image, int32_t style);
VN_EXPORT(void) VN_CDRAWIMAGE(int32_t x, int32_t y, int32_t list, int32_t image, int32_t style);
/* Draws an icon in width x height (0: its own size); letters "I" the image only, "M" the mask only. */
VN_EXPORT(void) VN_DCDRAWICON(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HICON icon, VNTEXT letters);
VN_EXPORT(void) VN_CDRAWICON(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, VNTEXT letters);

/* A new 32-bit top-down picture with a picture's pixels, an effect (keeping pixels of key 1) and alpha
 * from RGB keys (-1 = none): key 1..4 give alpha 0, 64, 128, 192, other pixels 255; colours are then
 * premultiplied. With an effect only key 1 counts. Its name, and *pixels its pixel address (or 0). */
VN_EXPORT(VNTEXT)
VN_COPYPICTTODIB(VNTEXT picture, int32_t *pixels, int32_t effect, int32_t parameter, int32_t key1, int32_t key2,
                 int32_t key3, int32_t key4);
/* Copies a block with the drawing mode's raster operation: between bitmaps, between pictures, and
 * between canvas buffers (1 or 2) and pictures while no canvas is open. */
VN_EXPORT(void)
VN_BCOPYBLOCK(HBITMAP source, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP target, int32_t x2,
              int32_t y2);
VN_EXPORT(void)
VN_PCOPYBLOCK(VNTEXT source, int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT target, int32_t x2,
              int32_t y2);
VN_EXPORT(void)
VN_CCOPYBLOCKC(VNTEXT form, int32_t id, int32_t buffer, int32_t x, int32_t y, int32_t width, int32_t height,
               VNTEXT form2, int32_t id2, int32_t buffer2, int32_t x2, int32_t y2);
VN_EXPORT(void)
VN_CCOPYBLOCKP(VNTEXT form, int32_t id, int32_t buffer, int32_t x, int32_t y, int32_t width, int32_t height,
               VNTEXT picture, int32_t x2, int32_t y2);
VN_EXPORT(void)
VN_PCOPYBLOCKC(VNTEXT picture, int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT form, int32_t id,
               int32_t buffer, int32_t x2, int32_t y2);
/* Writes a picture as an uncompressed 32-bit bitmap file. The file is replaced only once the new one is
 * complete; a read-only file stays as it is. */
VN_EXPORT(void) VN_SAVEPICTURE(VNTEXT picture, VNTEXT file);

/* Draws a bitmap (or a block of it: sw or sh below 1 = the whole width or height) with alpha: percent
 * 0..100; a negative percent also uses the alpha of a 32-bit bitmap's pixels. */
VN_EXPORT(void)
VN_DCBLENDPICTURE(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, int32_t percent);
VN_EXPORT(void)
VN_DCBLENDBLOCK(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, int32_t sx, int32_t sy,
                int32_t sw, int32_t sh, int32_t percent);
VN_EXPORT(void) VN_CBLENDPICTURE(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, int32_t percent);
VN_EXPORT(void)
VN_CBLENDBLOCK(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, int32_t sx, int32_t sy, int32_t sw,
               int32_t sh, int32_t percent);
/* The same, leaving out the pixels of one RGB colour. */
VN_EXPORT(void)
VN_DCDRAWTPICTURE(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, COLORREF color);
VN_EXPORT(void)
VN_DCDRAWTBLOCK(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, int32_t sx, int32_t sy,
                int32_t sw, int32_t sh, COLORREF color);
VN_EXPORT(void) VN_CDRAWTPICTURE(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, COLORREF color);
VN_EXPORT(void)
VN_CDRAWTBLOCK(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, int32_t sx, int32_t sy, int32_t sw,
               int32_t sh, COLORREF color);

/* Frees the rotation buffer; with both sides above 0 the next one is a square as wide as their diagonal. */
VN_EXPORT(void) VN_DEFROTATEBUFFER(int32_t width, int32_t height);
/* Draws a bitmap turned by angle degrees (clockwise on the screen) about the centre of its rectangle,
 * on the colour, and scaled by x and y percent (1..100; other values: full size) about that centre.
 * Letters: "T" the colour transparent, "F" the area filled with the colour first, "A" + number alpha
 * percent (negative: with the pixels' alpha), "+" a square area wide enough for the whole turned picture. */
VN_EXPORT(void)
VN_DCROTATESCALEPICTURE(HDC dc, HBITMAP bitmap, int32_t x, int32_t y, float angle, int32_t x_percent, int32_t y_percent,
                        COLORREF color, VNTEXT letters);
VN_EXPORT(void)
VN_CROTATESCALEPICTURE(VNTEXT picture, int32_t x, int32_t y, float angle, int32_t x_percent, int32_t y_percent,
                       COLORREF color, VNTEXT letters);

/* The picture VN_SETREGION type 0 traces for every window; an empty or unknown name clears it. */
VN_EXPORT(void) VN_SETDEFAULTRGNPICT(VNTEXT picture);
/* Shapes a form (id 0) or control: type 1 ellipse, 2 rounded rectangle, -2 with corner 6 unless a
 * corner size is set, 3 the region handle given as value (the system owns it then), 4 the polygon
 * definition, 0 the pixels of its picture that differ from the RGB key given as value (-1: the top-left
 * pixel's colour). Other types do nothing. */
VN_EXPORT(void) VN_SETREGION(VNTEXT form, int32_t id, int32_t type, int32_t value);

#endif
