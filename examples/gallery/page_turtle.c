/* The turtle page: a turtle picture control with scenes to pick, a line to type turtle commands into,
 * and the click position read back in the picture's own 0..99 coordinates. */
#include "gallery.h"

#include <stdio.h>

#define PAGE "turtle"

enum {
    PICTURE_ID = 600,
    SCENE_FIRST_ID = 610, /* the scene buttons 610 .. 614 */
    CLEAR_ID = 620,
    COMMANDS_ID = 621,
    DRAW_ID = 622,
    HINT_ID = 623
};

/* Every scene draws in a logical 100 x 100 (V1,100,100;), so it fills the control at any size. */
static const struct scene {
    const char *button;
    const char *commands;
} scenes[] = {
    {"Star", "B16;F0;V1,100,100;G10,16,6;W3;P5;M50,50;L38,90,144,5,2;X1;P2;M50,50;E30,30,17;"},
    {"Polygons", "B16;F0;V1,100,100;W2;P2;M10,35;L24,90,120,3;P3;M40,15;L20,90,90,4;P5;M75,15;L16,90,72,5;"
                 "P6;M20,60;L14,90,60,6;P4;M60,60;L12,90,45,8;"},
    {"Sunset", "V1,100,100;G5,15,2;X1;B7;P7;M50,62;E36,36;X0;B2;P2;M0,70;R100,30;P16;M10,80;L80,90,0,1;"
               "M20,88;L60,90,0,1;"},
    {"Lettering", "B16;F0;V1,100,100;Tarial,B|Vorna;M5,5;R90,40;Ttimes new roman,I|turtle graphics;P2;M5,48;"
                  "R90,20;Tcourier new|L len,heading,turn,count;P9;M5,75;R90,15;"},
    {"Hatches", "B16;F0;V1,100,100;B11;H8;P3;M8,8;R38,38;H12;P5;M54,8;R38,38,6,6;H0;W2;P1;M8,72;"
                "L10,45,90,16,1;"},
};
enum { SCENES = (int)(sizeof scenes / sizeof scenes[0]) };

static void show_commands(const char *commands)
{
    VN_SENDMESSAGE(text(PAGE), PICTURE_ID, VNM_TURTLE_CLEAR, 0, 0);
    VN_SETTEXT(text(PAGE), COMMANDS_ID, text(commands));
    VN_SETTEXT(text(PAGE), PICTURE_ID, text(commands));
}

static void design(void)
{
    VN_TURTLEPICTURE(PICTURE_ID, 1, 0.5f, 44, 17, text(scenes[0].commands), text("F+"));
    for (int i = 0; i < SCENES; ++i)
        VN_BUTTON(SCENE_FIRST_ID + i, 47, 0.5f + 2.2f * (float)i, 15, 1.8f, text(scenes[i].button), text("T"));
    VN_BUTTON(CLEAR_ID, 47, 0.5f + 2.2f * SCENES, 15, 1.8f, text("Clear"), text("T"));
    VN_TEXT(COMMANDS_ID, 1, 18.5f, 48, 1.5f, text(scenes[0].commands), text("TS"));
    VN_SETEDITLEN(text(PAGE), COMMANDS_ID, 65530);
    VN_BUTTON(DRAW_ID, 50, 18.3f, 12, 1.8f, text("Draw over"), text("T"));
    VN_LABEL(HINT_ID, 1, 20.5f, 61, 3,
             text("Pick a scene or type commands and draw them over the picture. Click the picture to read "
                  "the position in its 0..99 coordinates."),
             text("L"));
}

static void event(int32_t cid, int32_t code, int32_t *value, int32_t *cancel)
{
    char line[160];
    (void)value;
    (void)cancel;
    if (code == VNE_CLICK && cid >= SCENE_FIRST_ID && cid < SCENE_FIRST_ID + SCENES) {
        show_commands(scenes[cid - SCENE_FIRST_ID].commands);
        snprintf(line, sizeof line, "The scene \"%s\" is drawn.", scenes[cid - SCENE_FIRST_ID].button);
        status(line);
    } else if (code == VNE_CLICK && cid == CLEAR_ID) {
        show_commands("");
        status("The picture is clear.");
    } else if (code == VNE_CLICK && cid == DRAW_ID) {
        VN_SETTEXT(text(PAGE), PICTURE_ID, VN_GETTEXT(text(PAGE), COMMANDS_ID));
    } else if (code == VNE_CLICK && cid == PICTURE_ID) {
        const LRESULT x = VN_SENDMESSAGER(text(PAGE), PICTURE_ID, VNM_TURTLE_CLICKX, 100, 1);
        const LRESULT y = VN_SENDMESSAGER(text(PAGE), PICTURE_ID, VNM_TURTLE_CLICKY, 100, 1);
        snprintf(line, sizeof line, "Clicked at %ld, %ld of 100 x 100.", (long)x, (long)y);
        status(line);
    } else if (code == VNE_ERROR && cid == PICTURE_ID) {
        status("The commands stop at something that is no command; what came before is drawn.");
    }
}

const struct page turtle_page = {PAGE, "Turtle", design, event};
