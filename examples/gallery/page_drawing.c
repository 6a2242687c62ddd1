/* The drawing page: every primitive and text format on a canvas, a DIB canvas filled pixel by pixel
 * in its back buffer, gradients, and owner-drawn 3-D and colour buttons. A click on the large canvas
 * leaves a ring where it landed. */
#include "gallery.h"

#include <stdio.h>

enum { SHAPES_ID = 10, PIXELS_ID = 11, NOTE_ID = 12, GRADIENTS_ID = 13 };
enum { BUTTON_3D_ID = 20, BUTTON_ROUND_ID = 21, BUTTON_ELLIPSE_ID = 22, BUTTON_COLOUR_ID = 23 };
enum {
    BLACK = 0,
    NAVY = 1,
    DARK_RED = 4,
    GREY = 8,
    BLUE = 9,
    GREEN = 10,
    CYAN = 11,
    RED = 12,
    YELLOW = 14,
    WHITE = 15
};
enum { OUTLINE_FONT = 40, SMALL_FONT = 41 };

/* Messages of the canvas: the last press position, x and y. */
enum { CANVAS_PRESS_X = 1124, CANVAS_PRESS_Y = 1125 };
/* The shapes canvas is drawn in these logical units, whatever its size in pixels. */
enum { SHAPES_WIDTH = 328, SHAPES_HEIGHT = 360 };

static void design(void)
{
    VN_CANVAS(SHAPES_ID, 1, 0.5f, 41, 22.5f, text("S+"));
    VN_CANVAS(PIXELS_ID, 43, 0.5f, 19, 9, text("S{DIB}{DBUF}"));
    VN_LABEL(NOTE_ID, 43, 10, 19, 4, text("Above: a 32-bit canvas, pixel by pixel. Left: shapes and text; click it."),
             text("L"));
    VN_CANVAS(GRADIENTS_ID, 43, 14.5f, 19, 4, text("S"));
    VN_ODBUTTON(BUTTON_3D_ID, 43, 19, 9, 2, text("3-D"), text(""));
    VN_ODBUTTON(BUTTON_ROUND_ID, 53, 19, 9, 2, text("Round"), text(""));
    VN_ODBUTTON(BUTTON_ELLIPSE_ID, 43, 21.5f, 9, 2, text("{{ double arrowrt }}"), text(""));
    VN_ODBUTTON(BUTTON_COLOUR_ID, 53, 21.5f, 9, 2, text("[[10]]Colour"), text(""));
}

/* Four gradients side by side, each from the foreground to the background colour; the last mitred. */
static void draw_gradients(void)
{
    int32_t width = 0, height = 0, quarter;
    VN_GETCANVASSIZE(text("drawing"), GRADIENTS_ID, &width, &height);
    quarter = width / 4;
    VN_STARTDRAW(text("drawing"), GRADIENTS_ID, 0, 0, text(""));
    VN_COLOR(WHITE, WHITE);
    VN_CDRAW(4, 0, 0, width - 1, height - 1, 0, 1);
    VN_COLOR(NAVY, CYAN);
    VN_CDRAWGRADIENT(0, 0, quarter - 1, height - 1, 0);
    VN_COLOR(DARK_RED, YELLOW);
    VN_CDRAWGRADIENT(quarter, 0, 2 * quarter - 1, height - 1, 2);
    VN_COLOR(GREEN, BLACK);
    VN_CDRAWGRADIENT(2 * quarter, 0, 3 * quarter - 1, height - 1, 5);
    VN_COLOR(BLUE, WHITE);
    VN_USEGRADIENTANGLE(1);
    VN_CDRAWGRADIENT(3 * quarter, 0, width - 1, height - 1, 6);
    VN_ENDDRAW();
}

/* The owner-drawn buttons: three 3-D shapes shaded from one face colour, and a flat colour button. */
static void draw_button(int32_t cid, const VNOWNERDRAW *record)
{
    switch (cid) {
    case BUTTON_3D_ID: VN_DRAW3DBUTTON(text("drawing"), cid, record, BLUE, WHITE, SMALL_FONT); break;
    case BUTTON_ROUND_ID: VN_DRAW3DBUTTONRR(text("drawing"), cid, record, GREEN, BLACK, SMALL_FONT); break;
    case BUTTON_ELLIPSE_ID: VN_DRAW3DBUTTONE(text("drawing"), cid, record, RED, YELLOW, SMALL_FONT); break;
    case BUTTON_COLOUR_ID: VN_DRAWCOLORBUTTON(text("drawing"), cid, record, YELLOW, BLACK, SMALL_FONT); break;
    default: break;
    }
}

static void draw_shapes(void)
{
    static const int32_t glyphs[] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                                     32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
    int32_t i, x, y;

    VN_STARTDRAW(text("drawing"), SHAPES_ID, SHAPES_WIDTH, SHAPES_HEIGHT, text(""));
    VN_COLOR(WHITE, WHITE);
    VN_CDRAW(4, 0, 0, SHAPES_WIDTH - 1, SHAPES_HEIGHT - 1, 0, 1);

    /* Shapes: outline in the foreground colour, filled with the background colour. */
    VN_COLOR(NAVY, CYAN);
    VN_CDRAW(1, 8, 8, 52, 48, 2, 1);
    VN_DEFCORNER(16);
    VN_CDRAW(2, 60, 8, 104, 48, 2, 1);
    VN_DEFCORNER(0);
    VN_COLOR(DARK_RED, YELLOW);
    VN_CDRAW(3, 112, 8, 156, 48, 3, 1);
    VN_DEFPOLY(text("[0.5,0][0.62,0.38][1,0.38][0.69,0.62][0.81,1][0.5,0.76][0.19,1][0.31,0.62][0,0.38][0.38,0.38]"));
    VN_COLOR(GREEN, GREEN);
    VN_CDRAW(50, 164, 8, 208, 48, 1, 1);
    VN_DEFPOLYEX(text("(0,100)(30,0)(70,200)(100,100)"), 100);
    VN_COLOR(BLUE, -1);
    VN_CDRAW(51, 216, 8, 260, 48, 2, 0);
    VN_COLOR(BLACK, -1);
    VN_CDRAW(257, 268, 8, 318, 48, 0, 0);
    VN_CDRAW(0, 272, 14, 314, 42, 0, 0);

    /* Edges and the system glyphs. */
    for (i = 0; i < 4; ++i)
        VN_CDRAW(10 + i, 8 + i * 40, 60, 40 + i * 40, 84, 0, 0);
    for (i = 0; i < (int32_t)(sizeof glyphs / sizeof glyphs[0]); ++i) {
        x = 8 + (i % 12) * 26;
        y = 94 + (i / 12) * 26;
        VN_CDRAW(glyphs[i], x, y, x + 19, y + 19, 0, 1);
    }
    for (i = 0; i < 4; ++i)
        VN_CDRAW(43 + i, 168 + i * 38, 60, 200 + i * 38, 84, 0, 0);

    /* A compass rose of lines, every 30 degrees. */
    VN_COLOR(GREY, -1);
    for (i = 0; i < 360; i += 30) {
        VN_CALCPOINT(268, 200, 46, i, &x, &y);
        VN_CDRAW(0, 268, 200, x, y, 0, 0);
    }
    VN_COLOR(RED, RED);
    VN_CDRAW(3, 264, 196, 272, 204, 0, 1);

    /* Text: plain on a background, outlined, and centred in boxes. */
    VN_USEFONT(SMALL_FONT);
    VN_SETPRINTFORMAT(0, 0, 0, 0, 0);
    VN_COLOR(WHITE, NAVY);
    VN_CPRINT(8, 160, text(" Plain text on a background "));
    VN_USEFONT(OUTLINE_FONT);
    VN_SETPRINTFORMAT(1, 1, 0, 0, 0);
    VN_COLOR(DARK_RED, YELLOW);
    VN_CPRINT(8, 182, text("Outlined"));
    VN_USEFONT(SMALL_FONT);
    VN_COLOR(BLACK, -1);
    VN_CDRAW(13, 8, 240, 208, 300, 0, 0);
    VN_SETPRINTFORMAT(2, 208, 300, 16 + 32, 0);
    VN_CPRINT(8, 240, text("Centred in a box"));
    VN_SETPRINTFORMAT(3, 200, 44, 8 + 32, 0);
    VN_COLOR(BLUE, -1);
    VN_CPRINT(8, 306, text("Two lines, right,\r\nmeasured and centred"));
    VN_SETPRINTFORMAT(0, 0, 0, 0, 0);
    VN_USEFONT(-1);
    VN_ENDDRAW();
}

/* A gradient written straight into the back buffer of the DIB canvas, then copied to the front. */
static void draw_pixels(void)
{
    int32_t width = 0, height = 0, x, y;
    VN_GETCANVASSIZE(text("drawing"), PIXELS_ID, &width, &height);
    if (VN_STARTDRAWBYPTR(text("drawing"), PIXELS_ID, 1)) {
        for (y = 0; y < height; ++y)
            for (x = 0; x < width; ++x)
                VN_DIBPUT32(x, y, (int32_t)VN_DIBCOL(RGB(255 * x / width, 255 * y / height, 160)));
        VN_ENDDRAWBYPTR();
    }
    VN_STARTDRAW(text("drawing"), PIXELS_ID, 0, 0, text(""));
    VN_CSELECTBUFFER(2);
    VN_USEFONT(SMALL_FONT);
    VN_COLOR(WHITE, -1);
    VN_SETPRINTFORMAT(3, width, height, 16 + 32, 0);
    VN_CPRINT(0, 0, text("DIB pixels"));
    VN_SETPRINTFORMAT(0, 0, 0, 0, 0);
    VN_USEFONT(-1);
    VN_CCOPYBUFFER(2, 1, 0);
    VN_ENDDRAW();
}

static void ring_at_press(void)
{
    char line[80];
    /* The press in logical units: scaled to 0 .. width - 1 and 0 .. height - 1. */
    const int32_t x = (int32_t)VN_SENDMESSAGER(text("drawing"), SHAPES_ID, CANVAS_PRESS_X, SHAPES_WIDTH, 1);
    const int32_t y = (int32_t)VN_SENDMESSAGER(text("drawing"), SHAPES_ID, CANVAS_PRESS_Y, SHAPES_HEIGHT, 1);
    VN_STARTDRAW(text("drawing"), SHAPES_ID, SHAPES_WIDTH, SHAPES_HEIGHT, text(""));
    VN_COLOR(RED, -1);
    VN_CDRAW(3, x - 6, y - 6, x + 6, y + 6, 2, 0);
    VN_CSHOWRECT(x - 6, y - 6, x + 6, y + 6);
    VN_ENDDRAW();
    snprintf(line, sizeof line, "Pressed at %d, %d.", x, y);
    status(line);
}

static void event(int32_t cid, int32_t code, int32_t *value, int32_t *cancel)
{
    (void)cancel;
    if (code == VNE_READY && cid == 0) {
        VN_DEFFONT(OUTLINE_FONT, text("Tahoma"), 22, text("B"));
        VN_DEFFONT(SMALL_FONT, text("Tahoma"), 9, text(""));
        draw_shapes();
        draw_pixels();
        draw_gradients();
    } else if (code == VNE_OWNERDRAW) {
        draw_button(cid, (const VNOWNERDRAW *)(intptr_t)*value);
    } else if (code == VNE_CLICK && cid >= BUTTON_3D_ID && cid <= BUTTON_COLOUR_ID) {
        status("An owner-drawn button was pressed.");
    } else if (code == VNE_CLICK && cid == SHAPES_ID) {
        ring_at_press();
    }
}

const struct page drawing_page = {"drawing", "Drawing", design, event};
