// The sprite operations: names and their keys, frames, opacity and attributes by list and by slot,
// queries, hit and collision tests, pictures as sprites, assigning, and the frame clock.
#include <doctest/doctest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "harness/harness.h"

using vt::S;
using vt::T;

namespace {

constexpr const char *kForm = "ops";
constexpr int32_t kCanvas = 10, kButton = 11;

void set_up()
{
    VN_FORM(T(kForm), T(""), T(kForm), 1, 1, 40, 20, T(""));
    CreateWindowExA(0, "VORNA_CANVAS_32", "", WS_CHILD | WS_VISIBLE | 8 | 6, 0, 0, 100, 80, VN_HANDLE(T(kForm), 0),
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCanvas)), GetModuleHandleA(nullptr), nullptr);
    VN_SETFORM(T(kForm), 0);
    VN_BUTTON(kButton, 20, 1, 8, 2, T("b"), T(""));
    VN_INITSPRITEBUFFERS(50, 0, 0);
}

// A sprite of one frame whose pixels (pixel order) come from `solid` (x, y): solid red or transparent.
template <class Solid> void define_shape(const char *name, int width, int height, Solid solid)
{
    VN_DEFSPRITE(T(name), width, height, 1, -1);
    HDC dc = nullptr;
    int32_t x1, y1, x2, y2;
    REQUIRE(VN_STARTSPRITEDRAW(T(name), 1, &dc, &x1, &y1, &x2, &y2) == 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(dc, x, y, solid(x, y) ? RGB(255, 0, 0) : RGB(255, 0, 255));
    VN_ENDSPRITEDRAW(0);
    VN_ASSIGNSPRITES(T(kForm), kCanvas, T(name));
    VN_SHOWSPRITES(T(name), 1);
}

int32_t frame_of(const char *name)
{
    int32_t frames = 0, frame = 0;
    VN_GETSPRITEFR(T(name), &frames, &frame);
    return frame;
}

} // namespace

TEST_CASE("names, frames, opacity and attributes by list and by slot")
{
    vt::in_start([] {
        set_up();
        // Names count by their first eight characters in upper case.
        VN_DEFSPRITE(T("Longername"), 1, 3, 4, -1);
        const int32_t slot = VN_GETFASTSPINDEX();
        CHECK(slot == 1);
        VN_DEFSPRITE(T("LONGERNAMES"), 4, 4, 1, -1);
        CHECK(VN_GETFASTSPINDEX() == 0);
        int32_t a = -1, b = -1;
        CHECK(VN_GETSPRITEWH(T("longerna"), &a, &b) == 1);
        CHECK(a == 2); // frame width 1 becomes 2
        CHECK(b == 3);
        CHECK(VN_GETSPRITEFR(T("longername"), &a, &b) == 1);
        CHECK(a == 4);
        CHECK(b == 1);
        for (auto query : {VN_GETSPRITEXY, VN_GETSPRITEWH, VN_GETSPRITEFR}) {
            a = b = 7;
            CHECK(query(T("nobody"), &a, &b) == 0);
            CHECK(a == 0);
            CHECK(b == 0);
        }
        VN_DEFSPRITE(T(""), 4, 4, 1, -1);
        VN_DEFSPRITE(T("flat"), 4, 0, 1, -1);
        CHECK(VN_GETFASTSPINDEX() == 0);

        // Frames wrap round both ways, by list (blanks around items, unknown names skipped).
        struct Step {
            int32_t frame, relative, expected;
        };
        const Step steps[] = {{4, 0, 4}, {1, 1, 1}, {-1, 1, 4}, {0, 0, 4}, {9, 0, 1}, {-6, 1, 4}, {-2, 1, 2}};
        for (const Step &step : steps) {
            CAPTURE(step.frame);
            VN_SETSPRITESFRAME(T(" nobody | longername "), step.frame, step.relative, 1);
            CHECK(frame_of("longername") == step.expected);
        }
        // Opacity: 0 and 100 both opaque, 25 stores 75; the key is read trimmed and in any case.
        struct Opacity {
            int32_t percent, stored;
        };
        for (const Opacity o :
             {Opacity{0, 0}, Opacity{100, 0}, Opacity{25, 75}, Opacity{-5, 0}, Opacity{150, 0}, Opacity{1, 99}}) {
            VN_SETSPRITESEFFECT(T("longername"), o.percent, 0);
            CHECK(VN_GETSPRITEST(T("longername"), T(" e ")) == o.stored);
        }
        VN_SETSPRITESFLIP(T("longername"), 5, 0, 0);
        CHECK(VN_GETSPRITEST(T("longername"), T(">")) == 1);
        CHECK(VN_GETSPRITEST(T("longername"), T("^")) == 0);
        CHECK(VN_GETSPRITEST(T("longername"), T("x")) == 0);
        CHECK(VN_GETSPRITEST(T("nobody"), T("V")) == 0);

        // By slot: -1 leaves an attribute; frame mode -1 leaves the frame whatever the frame argument.
        VN_SETSPATTR(slot, -1, 3, -1, -1, -1, -1, 1);
        CHECK(frame_of("longername") == 2);
        VN_SETSPATTR(slot, 1, 3, 0, 0, 1, 40, 1);
        CHECK(frame_of("longername") == 3);
        CHECK(VN_GETSPRITEST(T("longername"), T("V")) == 1);
        CHECK(VN_GETSPRITEST(T("longername"), T(">")) == 0);
        CHECK(VN_GETSPRITEST(T("longername"), T("^")) == 1);
        CHECK(VN_GETSPRITEST(T("longername"), T("E")) == 60);
        VN_SETSPATTR(slot, -1, 2, 1, -1, -1, -1, 0);
        CHECK(frame_of("longername") == 1);
        VN_MOVESP(slot, 5, 6, 0);
        VN_MOVESP(slot, -1, 1, 1);
        VN_MOVESP(0, 50, 50, 0); // slot 0 is no sprite
        VN_MOVESP(51, 50, 50, 0);
        CHECK(VN_GETSPRITEXY(T("longername"), &a, &b) == 1);
        CHECK(a == 4);
        CHECK(b == 7);

        // Assigning hides; a form and ID that is no canvas assigns nothing; an empty form assigns none.
        VN_ASSIGNSPRITES(T(kForm), kCanvas, T("longername"));
        CHECK(VN_GETSPRITEST(T("longername"), T("V")) == 0);
        VN_SHOWSPRITES(T("longername"), 1);
        VN_ASSIGNSPRITES(T(kForm), kButton, T("longername"));
        CHECK(VN_GETSPRITEST(T("longername"), T("V")) == 1);
        VN_ASSIGNSPRITES(T(""), 0, T("longername"));
        CHECK(VN_GETSPRITEST(T("longername"), T("V")) == 0);
        VN_UNLOADFORM(T(kForm));
    });
}

TEST_CASE("clicks find the topmost solid pixel, collisions compare solid pixels of the current frames")
{
    vt::in_start([] {
        set_up();
        // A full 10 x 10 block below, a ring above it (transparent in the middle).
        define_shape("BLOCK", 10, 10, [](int, int) { return true; });
        define_shape("ringsprite", 10, 10, [](int x, int y) { return x < 2 || y < 2 || x > 7 || y > 7; });
        VN_MOVESPRITES(T("block|ringsprite"), 20, 20, 0);
        CHECK(S(VN_TESTSPRITECLICK(T(kForm), kCanvas, 20, 20)) == "RINGSPRI");
        CHECK(S(VN_TESTSPRITECLICK(T(kForm), kCanvas, 25, 25)) == "BLOCK");
        CHECK(S(VN_TESTSPRITECLICK(T(kForm), kCanvas, 30, 25)).empty());
        CHECK(S(VN_TESTSPRITECLICK(T(kForm), kButton, 25, 25)).empty());
        VN_SHOWSPRITES(T("ringsprite"), 0);
        CHECK(S(VN_TESTSPRITECLICK(T(kForm), kCanvas, 20, 20)) == "BLOCK");
        VN_SHOWSPRITES(T("ringsprite"), 1);

        // A small dot inside the ring's hole overlaps its rectangle but touches only the block.
        define_shape("dot", 2, 2, [](int, int) { return true; });
        VN_MOVESPRITES(T("dot"), 24, 24, 0);
        CHECK(S(VN_TESTSPRITECOLL(T("dot"))) == "BLOCK");
        CHECK(S(VN_TESTSPRITECOLL(T("block"))) == "RINGSPRI|DOT");
        VN_MOVESPRITES(T("dot"), 21, 21, 0);
        CHECK(S(VN_TESTSPRITECOLL(T("dot"))) == "BLOCK|RINGSPRI");
        // Mirroring is not applied; an invisible or unknown sprite touches nothing; far away, nothing.
        VN_SHOWSPRITES(T("dot"), 0);
        CHECK(S(VN_TESTSPRITECOLL(T("dot"))).empty());
        CHECK(S(VN_TESTSPRITECOLL(T("block"))) == "RINGSPRI");
        CHECK(S(VN_TESTSPRITECOLL(T("nobody"))).empty());
        VN_SHOWSPRITES(T("dot"), 1);
        VN_MOVESPRITES(T("dot"), 90, 70, 0);
        CHECK(S(VN_TESTSPRITECOLL(T("dot"))).empty());

        // Clones draw and test with their parent's pixels; freeing the parent removes them.
        VN_CLONESPRITE(T("twin"), T("dot"));
        VN_MOVESPRITES(T("twin"), 91, 71, 0);
        VN_SHOWSPRITES(T("twin"), 1);
        CHECK(S(VN_TESTSPRITECOLL(T("dot"))) == "TWIN");
        VN_FREESPRITE(T("dot"));
        CHECK(S(VN_TESTSPRITECLICK(T(kForm), kCanvas, 91, 71)).empty());
        int32_t w = 0, h = 0;
        CHECK(VN_GETSPRITEWH(T("twin"), &w, &h) == 0);
        VN_UNLOADFORM(T(kForm));
    });
}

TEST_CASE("a picture becomes a sprite cut into frames, with its edges smoothed")
{
    vt::in_start([] {
        set_up();
        const std::string picture = S(VN_CREATEPICTURE(40, 10));
        HDC dc = VN_STARTPICTUREDRAW(T(picture));
        REQUIRE(dc);
        RECT left{0, 0, 20, 10}, right{20, 0, 40, 10};
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255)), green = CreateSolidBrush(RGB(0, 255, 0));
        FillRect(dc, &left, blue);
        FillRect(dc, &right, green);
        DeleteObject(blue);
        DeleteObject(green);
        VN_ENDPICTUREDRAW();

        VN_DEFSPRITEBYPICT(T("pict"), T(picture), 2, -1, 0);
        int32_t a = 0, b = 0;
        CHECK(VN_GETSPRITEWH(T("pict"), &a, &b) == 1);
        CHECK(a == 20);
        CHECK(b == 10);
        CHECK(VN_GETSPRITEFR(T("pict"), &a, &b) == 1);
        CHECK(a == 2);
        VN_ASSIGNSPRITES(T(kForm), kCanvas, T("pict"));
        VN_SHOWSPRITES(T("pict"), 1);
        VN_MOVESPRITES(T("pict"), 0, 0, 0);
        VN_DRAWSPRITES(T(kForm), kCanvas, 1, 0);
        VN_STARTDRAWBYPTR(T(kForm), kCanvas, 0);
        CHECK((VN_DIBGET32(5, 5) & 0xFFFFFF) == 0xFF);
        VN_SETSPRITESFRAME(T("pict"), 2, 0, 0);
        VN_ENDDRAWBYPTR();
        VN_DRAWSPRITES(T(kForm), kCanvas, 1, 1); // and hidden afterwards
        VN_STARTDRAWBYPTR(T(kForm), kCanvas, 0);
        CHECK((VN_DIBGET32(5, 5) & 0xFFFFFF) == 0xFF00);
        VN_ENDDRAWBYPTR();
        CHECK(VN_GETSPRITEST(T("pict"), T("V")) == 0);

        // Too many frames for the width, an unknown picture or an empty name define nothing.
        VN_DEFSPRITEBYPICT(T("thin"), T(picture), 50, -1, 0);
        CHECK(VN_GETSPRITEWH(T("thin"), &a, &b) == 0);
        VN_DEFSPRITEBYPICT(T("none"), T("NOPICTURE"), 1, -1, 0);
        CHECK(VN_GETSPRITEWH(T("none"), &a, &b) == 0);
        VN_FREEIMAGE(T(picture));
        VN_UNLOADFORM(T(kForm));
    });
}

TEST_CASE("the frame clock waits out the frame and reports what the work achieved")
{
    vt::in_start([] {
        const double t0 = VN_GETPTIME();
        Sleep(30);
        const double t1 = VN_GETPTIME();
        CHECK(t1 - t0 >= 0.025);
        CHECK(t1 - t0 < 1.0);
        CHECK(VN_ESTIMATECPUSPEED() > 0);

        VN_STARTFRAME();
        for (int item = 0; item <= 5; ++item)
            CHECK(VN_GETFRAMEINFO(item) == (item == 0 ? 1 : 0)); // no rate yet: nothing to skip
        const double start = VN_GETPTIME();
        VN_ENDFRAME(50, 0);
        CHECK(VN_GETPTIME() - start >= 0.0195);
        CHECK(VN_GETFRAMEINFO(0) == 0);
        CHECK(VN_GETFRAMEINFO(1) == 0);
        CHECK(VN_GETFRAMEINFO(2) >= 50);
        CHECK(VN_GETFRAMEINFO(4) >= 15);

        // Work longer than the frame: the rate falls short and frames are to be skipped.
        VN_STARTFRAME();
        Sleep(25);
        VN_ENDFRAME(200, 1);
        const int32_t rate = VN_GETFRAMEINFO(2);
        CHECK(VN_GETFRAMEINFO(0) == 1);
        CHECK(rate >= 1);
        CHECK(rate <= 41);
        CHECK(VN_GETFRAMEINFO(1) >= 4);
        CHECK(VN_GETFRAMEINFO(3) >= 24);
        CHECK(VN_GETFRAMEINFO(4) == 0);

        // While it waits, a pumping frame end handles messages (and so raises events); a quiet one not.
        set_up();
        const HWND form = VN_HANDLE(T(kForm), 0), button = VN_HANDLE(T(kForm), kButton);
        const auto clicks = [] { return vt::count("OPS", VNE_CLICK); };
        const int before = clicks();
        VN_STARTFRAME();
        PostMessageA(form, WM_COMMAND, MAKEWPARAM(kButton, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        VN_ENDFRAME(50, 0);
        CHECK(clicks() == before);
        VN_STARTFRAME();
        VN_ENDFRAME(50, 1);
        CHECK(clicks() == before + 1);
        VN_UNLOADFORM(T(kForm));
    });
}
