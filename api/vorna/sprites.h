/* Sprites: named 32-bit pictures, each a strip of equally sized frames side by side, that belong to
 * a canvas control and are drawn over what it shows whenever it paints, without changing its
 * buffer. A sprite in a higher slot is drawn over those in lower ones. A pixel equal to the
 * sprite's transparent colour is not drawn; translucency, mirroring and edge smoothing apply to the
 * rest. Sprites are named by text and told apart by the first 8 characters, upper-cased; name
 * lists separate names with the item delimiter (VN_DCHAR). Positions are buffer pixels.
 *
 * The frame clock paces an animation loop: VN_STARTFRAME at the start of a frame, VN_ENDFRAME at
 * its end waits for the rest of the frame's share of a second. */
#ifndef VORNA_SPRITES_H
#define VORNA_SPRITES_H

#include "base.h"

/* Sets up the engine once per run: room for max(10, min(sprites, 5000)) sprites (earlier ones are
 * discarded) and a composition buffer of the screen's size, or of width x height character units
 * when larger. Nothing is drawn before this. */
VN_EXPORT(void) VN_INITSPRITEBUFFERS(int32_t sprites, float width, float height);
/* The transparent colour (RGB) of sprites defined with a negative colour number; magenta at first. */
VN_EXPORT(void) VN_SETSPRITEDEFTCOLOR(COLORREF rgb);

/* Defines a sprite of frames x (width x height) pixels (at least 2 x 2, one frame) whose transparent
 * colour is a colour number's (negative: the default). Nothing when the name is empty or taken or
 * the table is full. */
VN_EXPORT(void) VN_DEFSPRITE(VNTEXT name, int32_t width, int32_t height, int32_t frames, int32_t color);
/* Defines a sprite that shares the frames of a sprite that is no clone itself; it starts as a copy
 * of its position, frame and effects. */
VN_EXPORT(void) VN_CLONESPRITE(VNTEXT name, VNTEXT parent);
/* Defines a sprite from a named picture cut into frames (1..100) across its width, and draws the
 * picture into it (into an existing sprite of that name too), with edge smoothing 0..100 percent. */
VN_EXPORT(void) VN_DEFSPRITEBYPICT(VNTEXT name, VNTEXT picture, int32_t frames, int32_t color, int32_t smoothing);
/* Opens a DC on frame n of a sprite (0: the whole strip), cleared with colour number 5, and gives the
 * frame's inclusive rectangle on it. 1, or 0 when a sprite DC is open already or the name is unknown.
 * The current colours are kept. */
VN_EXPORT(int32_t)
VN_STARTSPRITEDRAW(VNTEXT name, int32_t frame, HDC *dc, int32_t *x1, int32_t *y1, int32_t *x2, int32_t *y2);
/* Closes the sprite DC and builds the sprite's edge smoothing of 0..100 percent (0 = none). */
VN_EXPORT(void) VN_ENDSPRITEDRAW(int32_t smoothing);
/* Frees a sprite; a sprite with clones takes its clones with it. */
VN_EXPORT(void) VN_FREESPRITE(VNTEXT name);
/* Swaps the slots, and so the drawing order, of two sprites. */
VN_EXPORT(void) VN_SWAPSPRITEORDER(VNTEXT name1, VNTEXT name2);
/* Gives the listed sprites to the canvas (form, id), hidden; an empty form name gives them to none. */
VN_EXPORT(void) VN_ASSIGNSPRITES(VNTEXT form, int32_t id, VNTEXT names);
/* The slot of the sprite defined last, 0 when the last definition made none. */
VN_EXPORT(int32_t) VN_GETFASTSPINDEX(void);

/* Each listed sprite: moved to (x, y), or by it when relative <> 0; shown or hidden; opacity
 * 0..100 percent (0 and 100 both opaque); frame set or, relative, advanced (wrapping round); mirrored.
 * The affected rectangles are repainted (for the last three only when redraw <> 0). */
VN_EXPORT(void) VN_MOVESPRITES(VNTEXT names, int32_t x, int32_t y, int32_t relative);
VN_EXPORT(void) VN_SHOWSPRITES(VNTEXT names, int32_t show);
VN_EXPORT(void) VN_SETSPRITESEFFECT(VNTEXT names, int32_t percent, int32_t redraw);
VN_EXPORT(void) VN_SETSPRITESFRAME(VNTEXT names, int32_t frame, int32_t relative, int32_t redraw);
VN_EXPORT(void) VN_SETSPRITESFLIP(VNTEXT names, int32_t mirror_h, int32_t mirror_v, int32_t redraw);
/* The same by slot number (VN_GETFASTSPINDEX). VN_SETSPATTR leaves each attribute given as -1;
 * frame mode 0 sets the frame, any other value but -1 advances it. */
VN_EXPORT(void) VN_MOVESP(int32_t slot, int32_t x, int32_t y, int32_t relative);
VN_EXPORT(void)
VN_SETSPATTR(int32_t slot, int32_t show, int32_t frame, int32_t frame_mode, int32_t mirror_h, int32_t mirror_v,
             int32_t percent, int32_t redraw);

/* Position, frame size, and frame count with the current frame: 1, or 0 with both 0 for an unknown
 * name. */
VN_EXPORT(int32_t) VN_GETSPRITEXY(VNTEXT name, int32_t *x, int32_t *y);
VN_EXPORT(int32_t) VN_GETSPRITEWH(VNTEXT name, int32_t *width, int32_t *height);
VN_EXPORT(int32_t) VN_GETSPRITEFR(VNTEXT name, int32_t *frames, int32_t *frame);
/* By key: "V" visible, "E" translucency (100 - opacity; 0 opaque), ">" mirrored left to right, "^"
 * top to bottom; 0 for another key or an unknown name. */
VN_EXPORT(int32_t) VN_GETSPRITEST(VNTEXT name, VNTEXT key);
/* The "|"-separated names (first 8 characters, upper case) of the visible sprites of the same canvas
 * whose solid pixels touch the named sprite's in their current frames; new text, the caller's. */
VN_EXPORT(VNTEXT) VN_TESTSPRITECOLL(VNTEXT name);
/* The name of the topmost visible sprite of the canvas with a solid pixel at x, y; new text, the
 * caller's; empty when none. */
VN_EXPORT(VNTEXT) VN_TESTSPRITECLICK(VNTEXT form, int32_t id, int32_t x, int32_t y);
/* Paints what is pending on a visible control now. */
VN_EXPORT(void) VN_UPDATECLIENT(VNTEXT form, int32_t id);

/* Effects on the open canvas: drawing after VN_CSTARTEFFECTS goes into a layer filled with a colour
 * number's colour (negative: the default transparent colour), which becomes the current colours;
 * VN_CENDEFFECTS blends the layer onto the canvas mirrored, with opacity 0..100 percent (0 and 100
 * opaque) and edge smoothing 0..100 percent. VN_ENDDRAW ends a running capture without effects. */
VN_EXPORT(void) VN_CSTARTEFFECTS(int32_t color);
VN_EXPORT(void) VN_CENDEFFECTS(int32_t mirror_h, int32_t mirror_v, int32_t percent, int32_t smoothing);

/* Seconds from an arbitrary origin, from the finest timer there is. */
VN_EXPORT(double) VN_GETPTIME(void);
/* A rough figure of the processor's speed (an empty loop timed). */
VN_EXPORT(int32_t) VN_ESTIMATECPUSPEED(void);
/* Starts a frame. */
VN_EXPORT(void) VN_STARTFRAME(void);
/* Waits until 1 / fps seconds have passed since VN_STARTFRAME, handling one message per turn when
 * pump <> 0 (event routines can run meanwhile), and records the frame's figures. */
VN_EXPORT(void) VN_ENDFRAME(int32_t fps, int32_t pump);
/* The last frame's figures: 0 1 when the achievable rate is below the one asked for; 1 frames to
 * skip to keep up (0 before a frame was measured); 2 the achievable rate; 3 the work time and 4 the
 * wait time in milliseconds; 0 for another item. */
VN_EXPORT(int32_t) VN_GETFRAMEINFO(int32_t item);

#endif
