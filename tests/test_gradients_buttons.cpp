// The owner-drawn button renderers: 3-D buttons of three shapes and the flat colour button, in every
// state (normal, focused, pressed, disabled), with caption macros, the colours and font they give
// back, and the GDI objects and reserved colour numbers they leave behind (none).
#include <doctest/doctest.h>

#include <functional>
#include <string>

#include "harness/harness.h"

using vt::T;

namespace {

// The first limit handed to the run in with_button. on_event counts the seven numbers just past
// it, 101 to 107, as the reserved ones.
constexpr int32_t kColorsLimit = 100;
// with_button defines this slot as bold Tahoma and on_event passes it to the renderer, while the
// current font is set to -1. A renderer that left its caption font selected would show up in
// g_drawing.font.
constexpr int32_t kFontSlot = 40;
constexpr int32_t kRed = 12, kYellow = 14, kWhite = 15, kBlue = 9;
constexpr COLORREF kWhiteRgb = RGB(255, 255, 255), kBlackRgb = RGB(0, 0, 0);
// The shades of pure red: n = m = 127.
constexpr COLORREF kDarkest = RGB(128, 0, 0), kDark = RGB(192, 0, 0), kBase = RGB(255, 0, 0), kLight = RGB(255, 63, 63),
                   kLightest = RGB(255, 127, 127);

using Renderer = void(VN_CALL *)(VNTEXT, int32_t, const VNOWNERDRAW *, int32_t, int32_t, int32_t);

// What the owner-draw handler of button 1 draws with; set by each case.
struct Drawing {
    // with_button puts these defaults back before each run, so the first drawing of a run uses
    // them. A case that changes them inside its body needs a redraw to see the effect.
    Renderer renderer = VN_DRAW3DBUTTON;
    int32_t face = kRed, text = kWhite;
    // Counts finished drawings: on_event raises it as its last step, after the readings below are
    // taken.
    int drawn = 0;
    // Read inside the event, after the renderer.
    int32_t foreground = 0, background = 0, font = 0, reserved_left = 0;
} g_drawing;

// Looked up at each call because every run makes its own form, so no window handle may be kept
// from one run to the next.
HWND button() { return VN_HANDLE(T("main"), 1); }

// Forces one drawing before it returns: UpdateWindow sends the paint message directly instead of
// leaving it in the queue. The count is read here, so drawings set off earlier by a focus or state
// change are not mistaken for this one.
void redraw()
{
    const int before = g_drawing.drawn;
    InvalidateRect(button(), nullptr, FALSE);
    UpdateWindow(button());
    CHECK(g_drawing.drawn == before + 1);
}

void on_event(const vt::Event &event, int32_t &value, int32_t &)
{
    // Both buttons of the form report here; button 2 exists only to take the focus and is ignored.
    if (event.cid != 1 || event.code != VNE_OWNERDRAW)
        return;
    // Known colours and font go in before the renderer runs, so the values read after it tell
    // whether it gave them back.
    VN_COLOR(kBlue, kYellow);
    VN_USEFONT(-1);
    // The event value carries the address of the drawing record, which is usable only for the
    // length of this event.
    g_drawing.renderer(T("main"), 1, reinterpret_cast<const VNOWNERDRAW *>(value), g_drawing.face, g_drawing.text,
                       kFontSlot);
    g_drawing.foreground = VN_FG();
    g_drawing.background = VN_BG();
    g_drawing.font = VN_FONT();
    g_drawing.reserved_left = 0;
    // A number that still has a brush after the renderer adds one, so 0 means that all seven were
    // released.
    for (int32_t n = kColorsLimit + 1; n <= kColorsLimit + 7; ++n)
        g_drawing.reserved_left += VN_BRUSHHANDLE(n) != nullptr;
    ++g_drawing.drawn;
}

// Runs the body on a fresh form with the owner-drawn button 1 and a plain button 2. The body
// starts after the first drawing, which was made with the default renderer and colours.
void with_button(const char *caption, const std::function<void()> &body)
{
    g_drawing = {};
    static VNLIMITS limits{kColorsLimit, 700, 300, 1500, 150, 200};
    vt::Run run;
    run.limits = &limits;
    run.start = [caption] {
        VN_DEFCHARSIZE(8, 16);
        VN_FORM(T("main"), T(""), T("Buttons"), 2, 2, 30, 10, T(""));
        VN_DEFFONT(kFontSlot, T("Tahoma"), 10, T("B"));
        VN_ODBUTTON(1, 2, 2, 15, 3, T(caption), T(""));
        VN_BUTTON(2, 2, 6, 15, 2, T("other"), T(""));
    };
    run.on_event = on_event;
    CHECK(vt::in_ready_form(run, [&] {
              vt::wait_until([] { return g_drawing.drawn > 0; });
              // Moves the focus off button 1, so each body starts from the unfocused state.
              SetFocus(VN_HANDLE(T("main"), 2));
              body();
          }) == 0);
}

// Inclusive right and bottom of the button.
POINT corner()
{
    RECT client{};
    GetClientRect(button(), &client);
    return {client.right - 1, client.bottom - 1};
}

// The button's pixels as the window holds them (the screen copy of a window may lag a frame behind).
COLORREF at(int x, int y)
{
    const HDC dc = GetDC(button());
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(button(), dc);
    return color;
}

// A screenshot of the form once the screen shows what the button holds.
void shot(const char *file)
{
    const POINT c = corner();
    // The result of the wait is not checked: pixels that never agree affect the picture, not the
    // outcome of the case.
    vt::wait_until([&] {
        for (const POINT p : {POINT{1, 1}, POINT{c.x / 2, c.y / 2}, POINT{c.x / 3, c.y / 3}, POINT{c.x - 1, c.y - 1}})
            if (vt::pixel(button(), p.x, p.y) != at(p.x, p.y))
                return false;
        return true;
    });
    vt::save_screenshot(file, VN_HANDLE(T("main"), 0));
}

// Samples every row but only every second column, leaving out 4 rows and 8 columns at the edges so
// that outlines and bevels do not count. The limits of 5 in the cases are numbers of such samples.
int count_in_button(COLORREF color)
{
    const POINT c = corner();
    int n = 0;
    for (int y = 4; y < c.y - 4; y += 1)
        for (int x = 8; x < c.x - 8; x += 2)
            n += at(x, y) == color;
    return n;
}

} // namespace

TEST_CASE("3-D rectangle: the shades of the face in each state, colours and font given back")
{
    with_button("Press", [] {
        const POINT c = corner();
        const int middle = (c.y + 1) / 2; // round(bottom / 2) for these even heights
        // The formula for the middle relies on an even height: 48 rows give a bottom of 47 and a
        // middle of 24.
        REQUIRE(c.y % 2 == 1);
        redraw();
        CHECK(at(0, 0) == kDarkest);
        CHECK(at(1, 1) == kDarkest);
        CHECK(at(c.x, c.y) == kDarkest);
        // The face is shaded from top to bottom: the light shade is met in the middle row, but not
        // yet in row 2 of the same column.
        CHECK(at(4, middle) == kLight);
        CHECK(at(4, 2) != kLight);
        CHECK(count_in_button(kWhiteRgb) > 5); // the caption in the text colour
        shot("button3d_normal.bmp");
        CHECK(g_drawing.foreground == kBlue);
        CHECK(g_drawing.background == kYellow);
        CHECK(g_drawing.font == -1);
        CHECK(g_drawing.reserved_left == 0);

        SetFocus(button());
        redraw();
        CHECK(at(0, 0) == kDarkest);
        CHECK(at(1, 1) == kDark);
        CHECK(at(4, middle) == kLightest);

        // Sets the pressed look without a mouse or a click. The button keeps the focus, so this is
        // pressed and focused together.
        SendMessageA(button(), BM_SETSTATE, TRUE, 0);
        redraw();
        CHECK(at(0, 0) == kDarkest);
        CHECK(at(1, 1) != kDark);
        CHECK(at(4, middle) == kDark);
        shot("button3d_pressed.bmp");
        SendMessageA(button(), BM_SETSTATE, FALSE, 0);

        // Disabled: embossed in the lightest and base shades instead of the text colour.
        CHECK(count_in_button(kBase) == 0);
        // No sample had the base shade just before this, so those counted below come from the
        // disabled caption.
        EnableWindow(button(), FALSE);
        redraw();
        CHECK(count_in_button(kWhiteRgb) == 0);
        CHECK(count_in_button(kBase) > 5);
        CHECK(count_in_button(kLightest) > 5);
        shot("button3d_disabled.bmp");
        CHECK(g_drawing.reserved_left == 0);
    });
}

TEST_CASE("round and elliptic 3-D buttons stay inside their shape")
{
    for (const Renderer renderer : {VN_DRAW3DBUTTONRR, VN_DRAW3DBUTTONE}) {
        with_button("Round", [renderer] {
            g_drawing.renderer = renderer;
            const COLORREF face = GetSysColor(COLOR_BTNFACE);
            const POINT c = corner();
            const int middle = (c.y + 1) / 2;
            redraw();
            // The first drawing of the run was the rectangle, which colours this corner darkest
            // red. The check therefore also shows that the round shapes do not leave old corner
            // pixels behind.
            CHECK(at(0, 0) == face);
            CHECK(at(c.x, c.y) == face);
            CHECK(at(c.x / 2, 0) == kDark); // the outline
            CHECK(at(c.x / 2, middle) == kBase);
            SetFocus(button());
            redraw();
            CHECK(at(0, 0) == face);
            CHECK(at(c.x / 2, middle) == kLightest);
            CHECK(at(c.x / 2, 2) == kLightest); // the inner outline
            SendMessageA(button(), BM_SETSTATE, TRUE, 0);
            redraw();
            CHECK(at(0, 0) == face);
            CHECK(at(c.x / 2, middle - 4) == kLightest);
            shot(renderer == VN_DRAW3DBUTTONE ? "button3d_ellipse.bmp" : "button3d_round.bmp");
        });
    }
}

TEST_CASE("caption macros: a shape in place of the text, a light beside it")
{
    with_button("{{ arrowrt }}", [] {
        const POINT c = corner();
        redraw();
        CHECK(at(c.x / 2, (c.y + 1) / 2) == kWhiteRgb); // the arrow filled in the text colour
        CHECK(at(c.x / 4, 3) != kWhiteRgb);
        EnableWindow(button(), FALSE);
        redraw();
        CHECK(at(c.x / 2, (c.y + 1) / 2) == kBase);
        shot("button3d_arrow.bmp");
    });
    with_button("[[10]]Go", [] {
        const POINT c = corner();
        redraw();
        const int left = 2 * GetSystemMetrics(SM_CXEDGE);
        // Four pixels in from the light's left side is past its frame. Colour number 10 is the
        // pure green expected here.
        CHECK(at(left + 4, (c.y + 1) / 2) == RGB(0, 255, 0));
        CHECK(count_in_button(kWhiteRgb) > 5);
        shot("button3d_light.bmp");
    });
}

TEST_CASE("face -1 draws the push button of the button's visual style")
{
    with_button("Themed", [] {
        g_drawing.face = -1;
        g_drawing.text = 0;
        redraw();
        const POINT c = corner();
        shot("button3d_themed.bmp");
        // The same as the library's themed push-button glyph, drawn in the button's style.
        const HDC screen = GetDC(nullptr);
        const HDC dc = CreateCompatibleDC(screen);
        const HBITMAP bitmap = CreateCompatibleBitmap(screen, c.x + 1, c.y + 1);
        const HGDIOBJ old = SelectObject(dc, bitmap);
        RECT area{0, 0, c.x + 1, c.y + 1};
        // Fills the bitmap with the brush the form supplies for this button, so that parts the
        // theme leaves uncovered, such as rounded corners, compare equal.
        FillRect(
            dc, &area,
            reinterpret_cast<HBRUSH>(SendMessageA(VN_HANDLE(T("main"), 0), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                                  reinterpret_cast<LPARAM>(button()))));
        VN_STARTTHEME(T("main"), 1);
        VN_DCDRAW(dc, 20, 0, 0, c.x, c.y, 1, 1);
        VN_ENDTHEME();
        // The points keep to the edges, because the reference bitmap has no caption.
        for (const POINT p : {POINT{0, 0}, POINT{4, (c.y + 1) / 2}, POINT{c.x, c.y}, POINT{c.x - 1, 1}})
            CHECK(at(p.x, p.y) == GetPixel(dc, p.x, p.y));
        // The bitmap has to leave the DC first; GDI does not delete one that is still selected.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        CHECK(g_drawing.reserved_left == 0);
    });
}

TEST_CASE("the colour button: a bevel of the edge width, white lightest for a bright green face")
{
    with_button("Colour", [] {
        g_drawing.renderer = VN_DRAWCOLORBUTTON;
        g_drawing.face = kYellow; // green 255: the lightest shade is white
        g_drawing.text = 0;
        const int bevel = GetSystemMetrics(SM_CXEDGE);
        const POINT c = corner();
        constexpr COLORREF kYellowRgb = RGB(255, 255, 0), kDarkestYellow = RGB(128, 128, 0);
        redraw();
        CHECK(at(0, 0) == kWhiteRgb);
        CHECK(at(bevel - 1, c.y / 2) == kWhiteRgb);
        CHECK(at(c.x, c.y) == kDarkestYellow);
        // With an edge width of 2 and a right column of 119, columns 118 and 119 are dark and 117
        // is already face.
        CHECK(at(c.x - bevel + 1, c.y / 2) == kDarkestYellow);
        CHECK(at(c.x - bevel, c.y / 2) == kYellowRgb);
        CHECK(count_in_button(kBlackRgb) > 5); // the caption
        shot("button_color_normal.bmp");

        SetFocus(button());
        redraw();
        CHECK(at(0, 0) == kBlackRgb);
        CHECK(at(bevel, c.y / 2) == kWhiteRgb); // one more bevel pixel with the focus
        // This column was face colour without the focus; the black frame pushes the bevel one
        // pixel inwards.
        CHECK(at(c.x - bevel, c.y / 2) == kDarkestYellow);
        shot("button_color_focus.bmp");

        SendMessageA(button(), BM_SETSTATE, TRUE, 0);
        redraw();
        CHECK(at(0, 0) == kBlackRgb);
        CHECK(at(1, 1) == kYellowRgb);
        CHECK(at(c.x, c.y) == kBlackRgb);
        SendMessageA(button(), BM_SETSTATE, FALSE, 0);

        // Disabled: the second print in the dark shade.
        EnableWindow(button(), FALSE);
        redraw();
        CHECK(count_in_button(kBlackRgb) == 0);
        CHECK(count_in_button(RGB(192, 192, 0)) > 5);
        shot("button_color_disabled.bmp");
    });
}

TEST_CASE("outside an owner-draw event nothing is drawn; 1,000 drawings keep no GDI object")
{
    with_button("Count", [] {
        VNOWNERDRAW fake{};
        // The record is filled by hand with a real DC, so only the absence of an event can keep
        // the renderers from drawing. Window handles and DCs fit in 32 bits, which lets the field
        // hold one.
        fake.dc = static_cast<int32_t>(reinterpret_cast<INT_PTR>(GetDC(button())));
        fake.width = 50;
        fake.height = 20;
        VN_COLOR(kRed, kWhite);
        VN_DRAW3DBUTTON(T("main"), 1, &fake, kYellow, 0, 0);
        VN_DRAWCOLORBUTTON(T("main"), 1, &fake, kYellow, 0, 0);
        VN_DRAW3DBUTTONE(T("main"), 1, nullptr, kYellow, 0, 0);
        CHECK(VN_FG() == kRed);
        // The middle of the 50 by 20 area, which a yellow face would have covered.
        CHECK(at(25, 10) != RGB(255, 255, 0));
        ReleaseDC(button(), reinterpret_cast<HDC>(static_cast<INT_PTR>(fake.dc)));

        const Renderer renderers[] = {VN_DRAW3DBUTTON, VN_DRAW3DBUTTONRR, VN_DRAW3DBUTTONE, VN_DRAWCOLORBUTTON};
        // Mixes renderer, face, pressed state and focus by different divisors. Round 35, for
        // example, is the colour button with face -1, released, with the focus moved to it.
        auto round = [&](int i) {
            g_drawing.renderer = renderers[i % 4];
            g_drawing.face = i % 7 == 0 ? -1 : i % 16;
            SendMessageA(button(), BM_SETSTATE, i % 3 == 0, 0);
            if (i % 5 == 0)
                SetFocus(i % 2 ? button() : VN_HANDLE(T("main"), 2));
            redraw();
        };
        for (int i = 0; i < 40; ++i) // palette brushes are made once and stay for the run
            round(i);
        // Taken after 40 rounds, by which time each face number from 0 to 15 and the themed face
        // have been drawn.
        const int before = vt::gdi_objects();
        for (int i = 40; i < 1040; ++i)
            round(i);
        CHECK(vt::gdi_objects() == before);
        // on_event overwrites these readings at each drawing, so they speak for the last round;
        // the object count covers all of them.
        CHECK(g_drawing.reserved_left == 0);
        CHECK(g_drawing.foreground == kBlue);
        CHECK(g_drawing.background == kYellow);
        CHECK(g_drawing.font == -1);
    });
}
