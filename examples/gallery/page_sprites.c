/* The sprites page: a canvas with a painted scene, balls of four spinning frames (one sprite and two
 * clones sharing its frames), a translucent ghost and a fish that turns round by mirroring. A
 * reflection of the title is blended in with the effect capture. Clicks name the sprite hit; the
 * ghost reports what it touches. */
#include "gallery.h"

#include <stdio.h>
#include <string.h>

#define PAGE "sprites"

enum { CANVAS_ID = 700, ANIMATE_ID = 701, STEP_ID = 702, FLIP_ID = 703, GLASS_ID = 704, HINT_ID = 705, TIMER_ID = 719 };
enum { BLACK = 0, NAVY = 1, GREEN = 2, GREY = 8, YELLOW = 14, WHITE = 15, CLEAR = 5, TITLE_FONT = 42 };
enum { BALL = 28, BALL_FRAMES = 4, BALLS = 3 };
/* Canvas messages: the last press position. */
enum { CANVAS_PRESS_X = 1124, CANVAS_PRESS_Y = 1125 };

static const char *const ball_names[BALLS] = {"ball", "ball2", "ball3"};
static int32_t ball_x[BALLS] = {40, 150, 250}, ball_y[BALLS] = {60, 120, 40};
static int32_t ball_dx[BALLS] = {5, -4, 3}, ball_dy[BALLS] = {3, 5, -4};
static int32_t fish_x = 20, fish_dx = 6, ghost_x = 200, ghost_step = 0;
static int32_t canvas_width, canvas_height;
static int animating, glassy = 1;
static char last_touch[64];

static void design(void)
{
    VN_CANVAS(CANVAS_ID, 1, 0.5f, 44, 19.5f, text("S{DIB}"));
    VN_BUTTON(ANIMATE_ID, 47, 0.5f, 15, 1.8f, text("Animate"), text("T"));
    VN_BUTTON(STEP_ID, 47, 2.7f, 15, 1.8f, text("Step"), text("T"));
    VN_BUTTON(FLIP_ID, 47, 4.9f, 15, 1.8f, text("Turn the fish"), text("T"));
    VN_BUTTON(GLASS_ID, 47, 7.1f, 15, 1.8f, text("Ghost: glass"), text("T"));
    VN_LABEL(HINT_ID, 1, 20.3f, 61, 3.4f,
             text("Sprites are drawn over the canvas without changing it. Click a sprite to name it; the ghost is "
                  "50 % translucent, and the title's reflection is blended in by an effect capture."),
             text("L"));
}

/* The scene in the canvas's buffer: sky, sea, a sun, the title and its reflection. */
static void draw_scene(void)
{
    int32_t y;
    const int32_t horizon = canvas_height / 2; /* the reflection mirrors about the middle */
    VN_STARTDRAW(text(PAGE), CANVAS_ID, 0, 0, text(""));
    for (y = 0; y < canvas_height; y += 4) {
        const COLORREF band = y < horizon ? RGB(110 + y * 100 / horizon, 160 + y * 60 / horizon, 235)
                                          : RGB(20, 80 + (y - horizon) / 2, 140 + (y - horizon) / 3);
        VN_COLORRGB(band, band);
        VN_CDRAW(4, 0, y, canvas_width - 1, y + 3, 1, 1);
    }
    VN_COLOR(YELLOW, YELLOW);
    VN_CDRAW(3, canvas_width - 70, 14, canvas_width - 22, 62, 1, 1);

    VN_DEFFONT(TITLE_FONT, text("Tahoma"), 26, text("B"));
    VN_USEFONT(TITLE_FONT);
    VN_SETPRINTFORMAT(0, 0, 0, 0, 0);
    VN_COLOR(WHITE, -1);
    VN_CPRINT(16, horizon - 44, text("Vorna sprites"));
    /* The same title again, captured and blended in upside down at 35 % as its reflection. */
    VN_CSTARTEFFECTS(-1);
    VN_COLOR(WHITE, -1);
    VN_CPRINT(16, horizon - 44, text("Vorna sprites"));
    VN_CENDEFFECTS(0, 1, 35, 60);
    VN_USEFONT(-1);
    VN_COLOR(-1, -1);
    VN_ENDDRAW();
}

/* Opens frame n of a sprite for drawing; the DC and the frame's left edge, or 0. */
static HDC open_frame(const char *name, int32_t frame, int32_t *left)
{
    HDC dc = NULL;
    int32_t y1, x2, y2;
    return VN_STARTSPRITEDRAW(text(name), frame, &dc, left, &y1, &x2, &y2) ? dc : NULL;
}

static void make_sprites(void)
{
    int32_t f, left, i;
    HDC dc;
    /* The ball: a red disc whose highlight goes round frame by frame, edges smoothed. */
    VN_DEFSPRITE(text("ball"), BALL, BALL, BALL_FRAMES, CLEAR);
    for (f = 1; f <= BALL_FRAMES; ++f) {
        static const int32_t spot_x[BALL_FRAMES] = {6, 14, 14, 6}, spot_y[BALL_FRAMES] = {6, 6, 14, 14};
        if (!(dc = open_frame("ball", f, &left)))
            continue;
        VN_COLOR(4, 12);
        VN_DCDRAW(dc, 3, left + 1, 1, left + BALL - 2, BALL - 2, 2, 1);
        VN_COLOR(WHITE, WHITE);
        VN_DCDRAW(dc, 3, left + spot_x[f - 1], spot_y[f - 1], left + spot_x[f - 1] + 7, spot_y[f - 1] + 7, 1, 1);
        VN_ENDSPRITEDRAW(40);
    }
    VN_CLONESPRITE(text("ball2"), text("ball"));
    VN_CLONESPRITE(text("ball3"), text("ball"));

    /* The ghost: white with dark eyes, seen through. */
    VN_DEFSPRITE(text("ghost"), 36, 40, 1, CLEAR);
    if ((dc = open_frame("ghost", 1, &left))) {
        VN_COLOR(GREY, WHITE);
        VN_DEFCORNER(30);
        VN_DCDRAW(dc, 2, 0, 0, 35, 39, 1, 1);
        VN_DEFCORNER(0);
        VN_COLOR(NAVY, NAVY);
        VN_DCDRAW(dc, 3, 8, 10, 14, 18, 1, 1);
        VN_DCDRAW(dc, 3, 21, 10, 27, 18, 1, 1);
        VN_ENDSPRITEDRAW(50);
    }

    /* The fish: two frames of a wagging tail; it faces right and is mirrored to swim left. */
    VN_DEFSPRITE(text("fish"), 44, 22, 2, CLEAR);
    for (f = 1; f <= 2; ++f) {
        if (!(dc = open_frame("fish", f, &left)))
            continue;
        VN_COLOR(6, 14);
        VN_DEFPOLY(text(f == 1 ? "[0,0.1][0.35,0.5][0,0.9]" : "[0,0.3][0.35,0.5][0,0.7]"));
        VN_DCDRAW(dc, 50, left, 0, left + 14, 21, 1, 1);
        VN_DCDRAW(dc, 3, left + 10, 2, left + 43, 19, 1, 1);
        VN_COLOR(BLACK, BLACK);
        VN_DCDRAW(dc, 3, left + 34, 7, left + 37, 10, 1, 1);
        VN_ENDSPRITEDRAW(40);
    }
    VN_COLOR(-1, -1);

    VN_ASSIGNSPRITES(text(PAGE), CANVAS_ID, text("ball|ball2|ball3|ghost|fish"));
    for (i = 0; i < BALLS; ++i) {
        VN_MOVESPRITES(text(ball_names[i]), ball_x[i], ball_y[i], 0);
        VN_SETSPRITESFRAME(text(ball_names[i]), i + 1, 0, 0);
    }
    VN_MOVESPRITES(text("fish"), fish_x, canvas_height - 40, 0);
    VN_MOVESPRITES(text("ghost"), ghost_x, 30, 0);
    VN_SETSPRITESEFFECT(text("ghost"), 50, 0);
    VN_SHOWSPRITES(text("ball|ball2|ball3|ghost|fish"), 1);
}

/* One frame of the animation: balls bounce and spin, the fish swims and turns, the ghost floats. */
static void step(void)
{
    static const int32_t float_y[8] = {0, 2, 4, 5, 4, 2, 0, -1};
    char touch[64], line[96];
    int i;
    for (i = 0; i < BALLS; ++i) {
        ball_x[i] += ball_dx[i];
        ball_y[i] += ball_dy[i];
        if (ball_x[i] < 0 || ball_x[i] > canvas_width - BALL)
            ball_dx[i] = -ball_dx[i];
        if (ball_y[i] < 0 || ball_y[i] > canvas_height - BALL)
            ball_dy[i] = -ball_dy[i];
        VN_MOVESPRITES(text(ball_names[i]), ball_x[i], ball_y[i], 0);
        VN_SETSPRITESFRAME(text(ball_names[i]), 1, 1, 1);
    }
    fish_x += fish_dx;
    if (fish_x < 0 || fish_x > canvas_width - 44) {
        fish_dx = -fish_dx;
        VN_SETSPRITESFLIP(text("fish"), fish_dx < 0, 0, 1);
    }
    VN_MOVESPRITES(text("fish"), fish_x, canvas_height - 40, 0);
    VN_SETSPRITESFRAME(text("fish"), 1, 1, 1);
    ghost_step = (ghost_step + 1) % 8;
    VN_MOVESPRITES(text("ghost"), 0, float_y[ghost_step] - float_y[(ghost_step + 7) % 8], 1);

    take(VN_TESTSPRITECOLL(text("ghost")), touch, sizeof touch);
    if (strcmp(touch, last_touch) != 0) {
        strcpy(last_touch, touch);
        if (touch[0]) {
            snprintf(line, sizeof line, "The ghost touches %s.", touch);
            status(line);
        }
    }
}

static void event(int32_t cid, int32_t code, int32_t *value, int32_t *cancel)
{
    char name[16], line[64];
    (void)value;
    (void)cancel;
    if (code == VNE_READY && cid == 0) {
        VN_INITSPRITEBUFFERS(64, 0, 0);
        VN_GETCANVASSIZE(text(PAGE), CANVAS_ID, &canvas_width, &canvas_height);
        draw_scene();
        make_sprites();
    } else if (code == VNE_TIMER && cid == TIMER_ID) {
        step();
    } else if (code == VNE_CLICK && cid == STEP_ID) {
        step();
    } else if (code == VNE_CLICK && cid == ANIMATE_ID) {
        animating = !animating;
        if (animating)
            VN_STARTTIMER(text(PAGE), TIMER_ID, 0.04f);
        else
            VN_STOPTIMER(text(PAGE), TIMER_ID);
        VN_SETTEXT(text(PAGE), ANIMATE_ID, text(animating ? "Stop" : "Animate"));
    } else if (code == VNE_CLICK && cid == FLIP_ID) {
        fish_dx = -fish_dx;
        VN_SETSPRITESFLIP(text("fish"), fish_dx < 0, 0, 1);
    } else if (code == VNE_CLICK && cid == GLASS_ID) {
        glassy = !glassy;
        VN_SETSPRITESEFFECT(text("ghost"), glassy ? 50 : 100, 1);
        VN_SETTEXT(text(PAGE), GLASS_ID, text(glassy ? "Ghost: glass" : "Ghost: solid"));
    } else if (code == VNE_CLICK && cid == CANVAS_ID) {
        const int32_t x = (int32_t)VN_SENDMESSAGER(text(PAGE), CANVAS_ID, CANVAS_PRESS_X, 0, 0);
        const int32_t y = (int32_t)VN_SENDMESSAGER(text(PAGE), CANVAS_ID, CANVAS_PRESS_Y, 0, 0);
        take(VN_TESTSPRITECLICK(text(PAGE), CANVAS_ID, x, y), name, sizeof name);
        if (name[0])
            snprintf(line, sizeof line, "You clicked %s.", name);
        else
            snprintf(line, sizeof line, "No sprite at %d, %d.", x, y);
        status(line);
    }
}

const struct page sprites_page = {PAGE, "Sprites", design, event};
