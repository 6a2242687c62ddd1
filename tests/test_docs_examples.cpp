// The examples that docs/ gives, run as written, so that the user documentation stays true: texts
// and names, caption macros, property items and the turtle drawings.
#include <doctest/doctest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "harness/harness.h"
#include "harness/pixels.h"

using vt::S;
using vt::Surface;
using vt::T;

namespace {

// Pixels are compared with these values exactly, with no tolerance, so the points tested below
// have to lie well inside a shape or on an edge whose position is certain.
constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0),
                   kCyan = RGB(0, 255, 255), kYellow = RGB(255, 255, 0);

} // namespace

TEST_CASE("texts and names: failures give an empty text, form names ignore case and outer blanks")
{
    // Outside a run nothing is found, and the result is still a text the caller frees.
    VNTEXT none = VN_GETME();
    // SysStringByteLen also gives 0 for a null pointer, so this check is what tells an empty text
    // from no text at all.
    CHECK(none != nullptr);
    CHECK(SysStringByteLen(none) == 0);
    SysFreeString(none);

    vt::in_start([] {
        VN_FORM(T("main"), T(""), T("Docs"), 0, 0, 30, 8, T("H"));
        const HWND form = VN_HANDLE(T("main"), 0);
        CHECK(form != nullptr);
        CHECK(VN_HANDLE(T(" Main "), 0) == form);
        CHECK(VN_HANDLE(T("MAIN"), 0) == form);
        CHECK(VN_HANDLE(T("other"), 0) == nullptr);
        // A text written through a pointer replaces the one the variable held.
        VNTEXT name = vt::T("left over");
        // Starts at -1, a value the call is not expected to give, so that the 0 checked below
        // proves it was written.
        int32_t id = -1;
        // VN_GETCC reads what VN_STARTCC has set for the form, so it must come before VN_ENDCC.
        VN_STARTCC(T("main"), 0);
        VN_GETCC(&name, &id);
        VN_ENDCC();
        CHECK(S(name) == "main");
        CHECK(id == 0);
        VN_UNLOADFORM(T("main"));
    });
}

TEST_CASE("caption macros of docs/languages.md")
{
    // The results are sums: BIG adds 256 to the 7 of the arrow. The next check adds 512 and 1024
    // for its two leading words to the 2 of the ellipse, 1538 in all, and shows that case does not
    // matter.
    CHECK(VN_GETDRAWMACRO(T("{{BIG ARROWRT}}")) == 7 + 256);
    CHECK(VN_GETDRAWMACRO(T("{{double_same ellipse}}")) == 2 + 512 + 1024);
    CHECK(VN_GETDRAWMACRO(T("{{ELLIPSE BIG}}")) == 0); // the leading words come first

    vt::in_start([] {
        // The call takes the variable's address because it cuts the macro off in place, leaving
        // only the title in it.
        VNTEXT caption = vt::T("[[1,15,2]]Title");
        CHECK(VN_CHECKGRADMACRO(&caption) == 1);
        CHECK(S(caption) == "Title");

        VNTEXT light = vt::T("[[10]]Power");
        int32_t colour = -1;
        CHECK(VN_CHECKLIGHT(&light, &colour) == 1);
        CHECK(colour == 10);
        CHECK(S(light) == "Power");
    });
}

TEST_CASE("property items of docs/languages.md split and build as shown")
{
    // An empty string stands for a part the item does not have. The fields follow the order in the
    // item's text, not the argument order of the calls below.
    struct Case {
        const char *item, *name, *type, *value, *list;
    } cases[] = {
        {"Caption{T}Hello", "Caption", "T", "Hello", ""},
        {"Width{N}40", "Width", "N", "40", ""},
        {"Align{D}Left[Left;Centre;Right]", "Align", "D", "Left", "Left;Centre;Right"},
        {"Colour{C}&H00FF00", "Colour", "C", "&H00FF00", ""},
        {"Script{F}(None)[Scripts;*.txt;All files;*.*]", "Script", "F", "(None)", "Scripts;*.txt;All files;*.*"},
        {"Font{?}Arial, 10", "Font", "?", "Arial, 10", ""},
        {"Appearance", "Appearance", "", "", ""},
    };
    for (const Case &c : cases) {
        CAPTURE(c.item);
        VNTEXT name = nullptr, value = nullptr, list = nullptr, type = nullptr;
        // The order here is name, value, list, type, with the type last. All four are texts, so
        // swapping two would still compile.
        VN_GETPLINFO(T(c.item), &name, &value, &list, &type);
        CHECK(S(name) == c.name);
        CHECK(S(type) == c.type);
        CHECK(S(value) == c.value);
        CHECK(S(list) == c.list);
        // A bare name such as "Appearance" has no type, so it is only split and not built again.
        if (*c.type)
            CHECK(S(VN_DEFPLINFO(T(c.name), T(c.value), T(c.list), T(c.type), 0)) == c.item);
    }
    // A type given in lower case comes out as a capital in the item.
    CHECK(S(VN_DEFPLINFO(T("Align"), T("Left"), T("Left;Right"), T("d"), 0)) == "Align{D}Left[Left;Right]");
}

TEST_CASE("turtle examples of docs/languages.md draw what the page says")
{
    SUBCASE("a rectangle")
    {
        Surface s(200, 100);
        CHECK(s.turtle("M10,10;R80,40;") == 0);
        CHECK(s.at(10, 10) == kBlack);
        // The size counts pixels from the turtle's position: 10 + 80 - 1 = 89 across and 10 + 40 -
        // 1 = 49 down.
        CHECK(s.at(89, 49) == kBlack);
        CHECK(s.at(50, 30) == kWhite);
    }
    SUBCASE("a red star outline")
    {
        Surface s(200, 100);
        CHECK(s.turtle("P5;W3;M50,50;L40,90,144,5;") == 0);
        CHECK(s.at(70, 50) == kRed); // the first line runs right from 50, 50
        // A loose lower bound, so the test does not depend on how slanted lines are rasterised.
        CHECK(s.count(kRed) > 100);
    }
    SUBCASE("a yellow ellipse centred on the turtle")
    {
        Surface s(200, 100);
        CHECK(s.turtle("X1;B7;M60,40;E100,60;") == 0);
        CHECK(s.at(60, 40) == kYellow);
        // A width of 100 centred on x = 60 spans about 10 to 110, so 20 lies inside on the middle
        // row and 5 outside.
        CHECK(s.at(20, 40) == kYellow);
        CHECK(s.at(5, 40) == kWhite);
    }
    SUBCASE("a gradient green at both edges, cyan in the middle")
    {
        Surface s(200, 100);
        CHECK(s.turtle("G3,4,4;") == 0);
        CHECK(s.at(0, 50) == kGreen);
        CHECK(s.at(199, 50) == kGreen);
        CHECK(s.at(100, 50) == kCyan);
    }
    SUBCASE("a text as large as fits its box")
    {
        Surface s(200, 100);
        CHECK(s.turtle("M0,0;T Arial,B|Hello;R200,50;") == 0);
        CHECK(s.count(kBlack) > 200);
        for (int x = 0; x < 200; ++x)
            CHECK(s.at(x, 70) == kWhite); // nothing below the box
    }
    SUBCASE("a blank between commands stops the drawing")
    {
        Surface s(200, 100);
        // The result is 1 here, where the complete drawings above give 0. What came before the
        // blank stays drawn, so the first rectangle is there and the second is not.
        CHECK(s.turtle("M10,10;R80,40; M100,10;R80,40;") == 1);
        CHECK(s.at(10, 10) == kBlack);
        CHECK(s.at(100, 10) == kWhite);
    }
}
