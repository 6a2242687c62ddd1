// Toolbars and toolbar strips, asked through their own messages: the buttons a definition makes
// (command IDs, kinds, images, texts), the styles of the letters, the sizes, and the button
// operations.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "harness/checks.h"
#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::control;
using vt::S;
using vt::style_of;
using vt::T;

namespace {

// Fixes the form at 60 by 20 for every test here. The handler is optional: a test that does not
// look at events leaves it empty.
void on_main_form(const std::function<void(HWND form)> &body, vt::Handler handler = {})
{
    vt::on_main_form(60, 20, body, std::move(handler));
}

// A new form of that name, current, for one more toolbar.
HWND new_form(const char *name)
{
    // The name also serves as the caption. The handle is then asked for with ID 0, which stands
    // for the form itself and not for a control on it.
    VN_FORM(T(name), T(""), T(name), 0, 0, 50, 16, T(""));
    return VN_HANDLE(T(name), 0);
}

// What the control reports of one button. There is no comparison operator: the tests turn whole
// lists into text with described() and compare those.
struct Button {
    int command, image, style, state;
    std::string text; // "-" when it has none
};

// Reads the buttons back from the control and not from the library, so the tests see what was
// really made. Separators are listed too, which means that an index into the result is the
// control's own button index.
std::vector<Button> buttons(HWND toolbar)
{
    std::vector<Button> list;
    const auto count = SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        TBBUTTON button{};
        SendMessageA(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
        std::string text = "-";
        // TB_GETBUTTON goes by index but TB_GETBUTTONTEXTA by command ID. Separators have ID 0
        // here and could not be told apart by it, so their text is not asked for.
        if (button.idCommand != 0) {
            // With no buffer the message only returns the length, without the terminator, or -1
            // for a button that has no text. Both -1 and 0 leave the "-" in place.
            const auto length = SendMessageA(toolbar, TB_GETBUTTONTEXTA, static_cast<WPARAM>(button.idCommand), 0);
            if (length > 0) {
                // One more character makes room for the terminator the control writes, and the
                // resize below drops it again: for "Open" the length is 4, the buffer 5 and the
                // final text 4.
                text.assign(static_cast<size_t>(length) + 1, '\0');
                SendMessageA(toolbar, TB_GETBUTTONTEXTA, static_cast<WPARAM>(button.idCommand),
                             reinterpret_cast<LPARAM>(text.data()));
                text.resize(static_cast<size_t>(length));
            }
        }
        list.push_back({button.idCommand, button.iBitmap, button.fsStyle, button.fsState, text});
    }
    return list;
}

// Buttons as one readable text: command/image/style/state/text; ...
std::string described(const std::vector<Button> &list)
{
    // The button {201, 0, BTNS_GROUP, kEnabled, "New"} becomes "201/0/4/4/New; ". Comparing such
    // texts lets a failed check show both lists in full.
    std::string text;
    for (const Button &b : list)
        text += std::to_string(b.command) + "/" + std::to_string(b.image) + "/" + std::to_string(b.style) + "/" +
                std::to_string(b.state) + "/" + b.text + "; ";
    return text;
}

// Takes the zero-based index, separators counted, unlike TB_GETRECT, which takes a command ID. The
// rectangle is in the toolbar's client coordinates.
RECT item_rect(HWND toolbar, int index)
{
    RECT rect{};
    SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// The outer size in pixels, borders included; taking differences makes the screen position drop
// out.
SIZE window_size(HWND window)
{
    RECT outline{};
    GetWindowRect(window, &outline);
    return {outline.right - outline.left, outline.bottom - outline.top};
}

// The state of a button that is enabled and nothing else. A separator that ends a row has
// TBSTATE_WRAP added to it.
constexpr int kEnabled = TBSTATE_ENABLED;

// A 24-bit bitmap file of `count` squares of side 16, side by side.
std::string write_strip_bitmap(int count)
{
    // Bitmap rows are padded to a multiple of 4 bytes. For a count of 2 the width is 32, so a row
    // is 96 bytes, and (96 + 3) & ~3 leaves it at 96; with 16 rows the pixels take 1536 bytes.
    const int width = 16 * count, height = 16, row = (width * 3 + 3) & ~3;
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = static_cast<DWORD>(row * height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // A 24-bit bitmap has no colour table, so the pixels start right after the two headers.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::string bytes(reinterpret_cast<const char *>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char *>(&info), sizeof info);
    // Every pixel byte is the same, because the tests only count the images and never look at
    // their contents.
    bytes.append(info.biSizeImage, '\x60');
    // GetTempPathA ends the folder with a backslash, so the file name can be joined on directly.
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "vorna_strip" + std::to_string(count) + ".bmp";
    // Binary mode keeps the bytes from being changed as line ends. The stream is a temporary, so
    // the file is written out and closed by the end of this statement. The caller has to delete
    // it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Asks the control for its image list, the normal one unless another message is given, and counts
// the images in it. This is how the tests see how many images a picture added.
int image_count(HWND toolbar, UINT message = TB_GETIMAGELIST)
{
    return ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, message, 0, 0)));
}

} // namespace

// None of these calls is wrapped in on_main_form, so no run is active. The two functions that give
// something back are checked for -1 and for an untouched variable, and no event may have been
// recorded.
TEST_CASE("outside a run the toolbar exports do nothing")
{
    VN_TOOLBAR(1, T(""), T("BB"), T(""));
    VN_TOOLBARSTRIP(2, 0, 0, 10, 2, T(""), T("BB"), T(""));
    VN_APPENDTBPICT(T("x"));
    VN_SETTBBUTTONS(T("main"), 1, 2, T("B"));
    VN_SETTBLONG(T("main"), 1, 2, 5);
    CHECK(VN_GETTBLONG(T("main"), 1, 2) == -1);
    // One variable stands in for all four results: a write through any of them would replace the
    // 7.
    float left = 7;
    VN_GETTBPOS(T("main"), 1, 2, T(""), &left, &left, &left, &left);
    CHECK(left == 7);
    CHECK(vt::events().empty());
}

TEST_CASE("the form's toolbar: buttons, command IDs, images and texts from the definition")
{
    // Declared outside both lambdas, as the handler fills it while the body waits on it.
    std::vector<int32_t> clicked; // the IDs of the click events
    on_main_form(
        [&](HWND form) {
            // Five kinds, then the images after "|" and the texts in braces. The blank makes a
            // separator, which uses up no command ID, image or text: the buttons around it are
            // 201, 202, 203 and 204 with images 0 to 3. Only three texts are given, so the last
            // button has none.
            VN_TOOLBAR(200, T(""), T("BB BX|0123{New|Open|Save}"), T("L"));
            const HWND toolbar = VN_HANDLE(T("main"), 200);
            CHECK_OR_RETURN(toolbar);
            CHECK(GetParent(toolbar) == form);
            CHECK(vt::count_for(200, VNE_CREATED) == 1);
            const std::vector<Button> expected{{201, 0, BTNS_GROUP, kEnabled, "New"},
                                               {202, 1, BTNS_GROUP, kEnabled, "Open"},
                                               {0, 0, BTNS_SEP, 0, "-"},
                                               {203, 2, BTNS_GROUP, kEnabled, "Save"},
                                               {204, 3, BTNS_CHECK, kEnabled, "-"}};
            CHECK(described(buttons(toolbar)) == described(expected));
            // Docked at the top, across the form.
            RECT outline{}, client{};
            // GetWindowRect answers in screen coordinates, so both corners are mapped into the
            // form's client area before they are compared with it. The checks are inequalities,
            // which also allows a border that reaches past the client area.
            GetWindowRect(toolbar, &outline);
            MapWindowPoints(nullptr, form, reinterpret_cast<POINT *>(&outline), 2);
            GetClientRect(form, &client);
            CHECK(outline.top <= 0);
            CHECK(outline.right - outline.left >= client.right);
            // Each of these bits must be set; comparing with the whole mask fails if even one is
            // absent. Only TBSTYLE_LIST goes with the letter "L" given here, the others are there
            // without being asked for.
            CHECK((style_of(toolbar) &
                   (CCS_TOP | TBSTYLE_WRAPABLE | TBSTYLE_LIST | WS_BORDER | WS_VISIBLE | WS_CLIPSIBLINGS)) ==
                  (CCS_TOP | TBSTYLE_WRAPABLE | TBSTYLE_LIST | WS_BORDER | WS_VISIBLE | WS_CLIPSIBLINGS));

            // A second toolbar is not made.
            VN_TOOLBAR(300, T(""), T("B"), T(""));
            CHECK_FALSE(VN_HANDLE(T("main"), 300));
            CHECK(vt::count_for(300, VNE_CREATED) == 0);

            // A click on a button is a command of its command ID.
            const RECT first = item_rect(toolbar, 1);
            vt::click(toolbar, (first.left + first.right) / 2, (first.top + first.bottom) / 2);
            // The handler below records the click, so the test waits until 202 stands in the list
            // exactly once.
            CHECK(vt::wait_until([&] { return std::ranges::count(clicked, 202) == 1; }));
        },
        [&](const vt::Event &event, int32_t &, int32_t &) {
            // Events carry the form's name in capitals, although the calls here write it in small
            // letters. The ID is not filtered, so a click reported for another button would be
            // recorded under that button's ID.
            if (event.code == VNE_CLICK && event.form == "MAIN")
                clicked.push_back(event.cid);
        });
}

TEST_CASE("definitions: kinds, image characters, texts and wrong ones")
{
    on_main_form([](HWND) {
        struct Case {
            const char *definition;
            std::vector<Button> expected;
        };
        // In the first row "a" is image 36 and "Z" is 35: digits come first, then capitals, then
        // small letters. In the second, the blank before the 9 takes no button's place, so 9 goes
        // to button 11, "*" leaves button 12 at its default 1, and button 13, past the end, gets
        // 2. The braces may stand between the kinds, as there.
        const Case cases[] = {
            // Base-62 images, "-" none of its own, a short list leaves the rest at their number.
            {"bbbbb|a-Z",
             {{11, 36, BTNS_GROUP, kEnabled, "-"},
              {12, -1, BTNS_GROUP, kEnabled, "-"},
              {13, 35, BTNS_GROUP, kEnabled, "-"},
              {14, 3, BTNS_GROUP, kEnabled, "-"},
              {15, 4, BTNS_GROUP, kEnabled, "-"}}},
            // An empty text is a single blank; any other character of the images leaves the default.
            {"X{A||C}R<D| 9*",
             {{11, 9, BTNS_CHECK, kEnabled, "A"},
              {12, 1, BTNS_CHECKGROUP, kEnabled, " "},
              {0, 0, BTNS_SEP, kEnabled | TBSTATE_WRAP, "-"},
              {13, 2, BTNS_DROPDOWN | BTNS_GROUP, kEnabled, "C"}}},
            // Letters of no kind are skipped; "A" is a whole drop-down; leading empty texts keep their place.
            {"Q?A B{|second}",
             {{11, 0, BTNS_WHOLEDROPDOWN | BTNS_GROUP, kEnabled, " "},
              {0, 0, BTNS_SEP, 0, "-"},
              {12, 1, BTNS_GROUP, kEnabled, "second"}}},
        };
        // A form takes just one toolbar, so each case gets a form of its own, numbered by n. The
        // toolbar's ID is 10 on each of them, which makes the first command ID 11.
        int n = 0;
        for (const Case &c : cases) {
            CAPTURE(std::string(c.definition));
            const std::string form = "form" + std::to_string(n++);
            new_form(form.c_str());
            VN_TOOLBAR(10, T(""), T(c.definition), T("L-")); // not wrapped: the control keeps the rows given
            const HWND toolbar = VN_HANDLE(T(form), 10);
            CHECK_OR_RETURN(toolbar);
            CHECK(described(buttons(toolbar)) == described(c.expected));
            VN_UNLOADFORM(T(form));
        }
        // At most 100 buttons.
        new_form("many");
        // 150 kinds are asked for, so the count of 100 can only come from the limit.
        VN_TOOLBAR(10, T(""), T(std::string(150, 'B')), T(""));
        CHECK(SendMessageA(VN_HANDLE(T("many"), 10), TB_BUTTONCOUNT, 0, 0) == 100);
        VN_UNLOADFORM(T("many"));
        // No kind at all, or a bitmap text that names no picture: nothing, and no event 87.
        new_form("none");
        // The toolbars made above have already raised this event, so the test compares with the
        // count at this point and not with zero.
        const int before = vt::count(VNE_CREATED);
        VN_TOOLBAR(10, T(""), T("qz|012"), T(""));
        // The letters do give an image size, so what refuses this toolbar is the unknown name and
        // not a missing size.
        VN_TOOLBAR(11, T("nopicture"), T("BB"), T("16X16"));
        VN_TOOLBARSTRIP(12, 1, 1, 10, 2, T("nopicture"), T("BB"), T(""));
        CHECK_FALSE(VN_HANDLE(T("none"), 10));
        CHECK_FALSE(VN_HANDLE(T("none"), 11));
        CHECK_FALSE(VN_HANDLE(T("none"), 12));
        CHECK(vt::count(VNE_CREATED) == before);
        VN_UNLOADFORM(T("none"));
    });
}

TEST_CASE("the letters' styles and sizes")
{
    on_main_form([](HWND) {
        // The bits in "with" must all be set and those in "without" must all be clear; bits in
        // neither are not looked at.
        struct Case {
            const char *letters;
            DWORD with, without;
        };
        // A toolbar with just "L" has WS_BORDER, WS_VISIBLE and TBSTYLE_WRAPABLE, so the "without"
        // column also shows which letters take a default away. CCS_BOTTOM is 3 and contains
        // CCS_TOP, which is 1; the last row therefore tests only bit 2 to tell the top from the
        // bottom.
        const Case cases[] = {
            {"!FT", TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | WS_TABSTOP | WS_BORDER, TBSTYLE_LIST},
            {"-BN", CCS_BOTTOM | CCS_NODIVIDER, TBSTYLE_WRAPABLE},
            {"AOD", TBSTYLE_ALTDRAG | CCS_ADJUSTABLE | WS_DISABLED, WS_BORDER | WS_DLGFRAME},
            {"RH", WS_DLGFRAME, WS_VISIBLE | WS_BORDER},
            {"b", CCS_TOP, CCS_BOTTOM & ~CCS_TOP}, // case-sensitive
        };
        int n = 0;
        for (const Case &c : cases) {
            CAPTURE(std::string(c.letters));
            const std::string form = "styles" + std::to_string(n++);
            new_form(form.c_str());
            VN_TOOLBAR(10, T(""), T("BB"), T(c.letters));
            const HWND toolbar = VN_HANDLE(T(form), 10);
            CHECK_OR_RETURN(toolbar);
            // Comparing with the mask itself matters: a test for non-zero would pass with just one
            // of the bits set.
            CHECK((style_of(toolbar) & c.with) == c.with);
            CHECK((style_of(toolbar) & c.without) == 0);
            VN_UNLOADFORM(T(form));
        }
        // The loop made other forms current. The strip below has to land on "main", so that form
        // is made current again first.
        VN_SETFORM(T("main"), 0);

        // A strip is placed where it is asked, not docked, and sized to its buttons.
        VN_SETNEXTNOCLIP();
        VN_APPENDSTYLE(TBSTYLE_TRANSPARENT);
        // A strip numbers its buttons from 1 and not from its own ID: the expected IDs are 1, 2
        // and 3, not 21 to 23. The "[32]" in the letters gives buttons of 32 by 32 pixels.
        VN_TOOLBARSTRIP(20, 2, 5, 30, 4, T("#smallstd"), T("DA B"), T("[32]"));
        const HWND strip = VN_HANDLE(T("main"), 20);
        CHECK_OR_RETURN(strip);
        CHECK((style_of(strip) & (CCS_NORESIZE | CCS_NOPARENTALIGN | TBSTYLE_WRAPABLE | TBSTYLE_TRANSPARENT)) ==
              (CCS_NORESIZE | CCS_NOPARENTALIGN | TBSTYLE_WRAPABLE | TBSTYLE_TRANSPARENT));
        CHECK((style_of(strip) & WS_CLIPSIBLINGS) == 0);
        const std::vector<Button> plain{{1, 0, BTNS_GROUP, kEnabled, "-"},
                                        {2, 1, BTNS_GROUP, kEnabled, "-"},
                                        {0, 0, BTNS_SEP, 0, "-"},
                                        {3, 2, BTNS_GROUP, kEnabled, "-"}};
        CHECK(described(buttons(strip)) == described(plain)); // a strip's drop-downs are push buttons
        CHECK(SendMessageA(strip, TB_GETBUTTONSIZE, 0, 0) == MAKELONG(32, 32));
        RECT outline{};
        GetWindowRect(strip, &outline);
        // The strip's position is asked for in the form's units, so its screen rectangle is mapped
        // into the form's client area and compared with VN_X and VN_Y of the same numbers.
        MapWindowPoints(nullptr, VN_HANDLE(T("main"), 0), reinterpret_cast<POINT *>(&outline), 2);
        CHECK(outline.left == VN_X(2));
        CHECK(outline.top == VN_Y(5));
        // The low word is the horizontal padding and the high word the vertical one.
        const auto padding = static_cast<DWORD>(SendMessageA(strip, TB_GETPADDING, 0, 0));
        // In a single row the widths add up and the tallest item sets the height, with the padding
        // added once each way. Were the items 32, 32, 8 and 32 wide and the padding 7, the strip
        // would be 111 wide. The separator counts as an item, hence four.
        int widths = 0, tallest = 0;
        for (int i = 0; i < 4; ++i) {
            const RECT item = item_rect(strip, i);
            widths += item.right - item.left;
            tallest = std::max(tallest, static_cast<int>(item.bottom - item.top));
        }
        const SIZE size = window_size(strip);
        CHECK(size.cx == widths + LOWORD(padding));
        CHECK(size.cy == tallest + HIWORD(padding));

        // VN_AUTOSIZETBSTRIP stacks the buttons of a strip that was not sized.
        VN_TOOLBARSTRIP(21, 2, 10, 30, 2, T(""), T("BXB"), T("?"));
        const HWND column = VN_HANDLE(T("main"), 21);
        CHECK(window_size(column).cx == VN_X(30));
        VN_AUTOSIZETBSTRIP(T("main"), 21, 1);
        // Stacked, the roles are swapped: the heights add up and the widest item sets the width,
        // again with the padding added once each way.
        int heights = 0, widest = 0;
        for (int i = 0; i < 3; ++i) {
            const RECT item = item_rect(column, i);
            heights += item.bottom - item.top;
            widest = std::max(widest, static_cast<int>(item.right - item.left));
        }
        const auto column_padding = static_cast<DWORD>(SendMessageA(column, TB_GETPADDING, 0, 0));
        CHECK(window_size(column).cx == widest + LOWORD(column_padding));
        CHECK(window_size(column).cy == heights + HIWORD(column_padding));
    });
}

TEST_CASE("buttons as wide as their texts, however long")
{
    on_main_form([](HWND) {
        // A text far longer than a usual fixed buffer shows that it is neither cut when it is
        // stored nor left out when the button is measured.
        const std::string longer(1000, 'm');
        VN_TOOLBARSTRIP(30, 0, 0, 40, 3, T(""), T("BB{Go|" + longer + "}"), T("L?"));
        const HWND toolbar = VN_HANDLE(T("main"), 30);
        CHECK_OR_RETURN(toolbar);
        CHECK(buttons(toolbar)[1].text == longer);
        // Works out the expected width by itself: the text's extent in the toolbar's own font, the
        // horizontal padding on both sides, and 4 pixels more.
        const auto width_of = [&](const std::string &text) {
            const HDC screen = GetDC(nullptr);
            // A fresh screen context has the system's font, which would measure differently. The
            // old font is selected back before the context is released.
            const HGDIOBJ old = SelectObject(screen, reinterpret_cast<HFONT>(SendMessageA(toolbar, WM_GETFONT, 0, 0)));
            SIZE extent{};
            GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &extent);
            SelectObject(screen, old);
            ReleaseDC(nullptr, screen);
            return static_cast<int>(extent.cx + 2 * LOWORD(SendMessageA(toolbar, TB_GETPADDING, 0, 0)) + 4);
        };
        const RECT go = item_rect(toolbar, 0), wide = item_rect(toolbar, 1);
        CHECK(go.right - go.left == width_of("Go"));
        // A button's width is a 16-bit word in TBBUTTONINFO, so the expected width stops at 65535
        // where the text would need more.
        CHECK(wide.right - wide.left == std::min(width_of(longer), 65535));
    });
}

TEST_CASE("buttons per row size the form")
{
    on_main_form([](HWND) {
        const HWND form = new_form("rows");
        // Two buttons to a row and three rows: five buttons fill them as 2, 2 and 1.
        VN_TOOLBAR(10, T(""), T("BBBBB"), T("{2}V{3}"));
        const HWND toolbar = VN_HANDLE(T("rows"), 10);
        CHECK_OR_RETURN(toolbar);
        const RECT first = item_rect(toolbar, 0);
        RECT client{};
        GetClientRect(form, &client);
        // The pixels go to units and back, so the expected size passes through the same rounding
        // as a form sized in units. The height below allows one pixel more for each row.
        CHECK(client.right == VN_X(VN_CX(2 * (first.right - first.left))));
        CHECK(client.bottom == VN_Y(VN_CY(3 * (first.bottom - first.top + 1))));
        // The toolbar wraps after two buttons.
        CHECK(item_rect(toolbar, 2).top > first.top);
        VN_UNLOADFORM(T("rows"));
    });
}

TEST_CASE("changing buttons, their values, colours and places")
{
    on_main_form([](HWND form) {
        VN_TOOLBAR(10, T(""), T("XXB|012"), T(""));
        const HWND toolbar = VN_HANDLE(T("main"), 10);
        CHECK_OR_RETURN(toolbar);
        // Changing starts at command ID 11 and goes on button by button. "b" turns 11 into a push
        // button with image 5, "<" is passed over, and "x" keeps 12 a check button. The images end
        // there, so 12 keeps its image 1, and 13 is not reached.
        VN_SETTBBUTTONS(T("main"), 10, 11, T("b<x|5"));
        const std::vector<Button> changed{
            {11, 5, BTNS_GROUP, kEnabled, "-"}, {12, 1, BTNS_CHECK, kEnabled, "-"}, {13, 2, BTNS_GROUP, kEnabled, "-"}};
        CHECK(described(buttons(toolbar)) == described(changed));
        // Starting at 12, "D" with "-" takes that button's image away, and "A" with "Z" gives 13
        // the image 35. Here the drop-down kinds are kept, unlike on a strip.
        VN_SETTBBUTTONS(T("main"), 10, 12, T("DA|-Z"));
        CHECK(buttons(toolbar)[1].style == (BTNS_DROPDOWN | BTNS_GROUP));
        CHECK(buttons(toolbar)[1].image == -1);
        CHECK(buttons(toolbar)[2].style == (BTNS_WHOLEDROPDOWN | BTNS_GROUP));
        CHECK(buttons(toolbar)[2].image == 35);

        // The value is negative but not -1, so it cannot be taken for the failure result. A button
        // without a value gives 0, while an unknown button or an unknown toolbar gives -1.
        VN_SETTBLONG(T("main"), 10, 12, -77);
        VN_SETTBLONG(T("main"), 10, 99, 5); // no such button
        CHECK(VN_GETTBLONG(T("main"), 10, 12) == -77);
        CHECK(VN_GETTBLONG(T("main"), 10, 11) == 0);
        CHECK(VN_GETTBLONG(T("main"), 10, 99) == -1);
        CHECK(VN_GETTBLONG(T("main"), 11, 12) == -1);
        // Reads the value straight from the control. Without TBIF_BYINDEX the 12 is a command ID,
        // and the cast below brings the pointer-sized lParam back to 32 bits.
        TBBUTTONINFOA info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_LPARAM;
        SendMessageA(toolbar, TB_GETBUTTONINFOA, 12, reinterpret_cast<LPARAM>(&info));
        CHECK(static_cast<int32_t>(info.lParam) == -77);

        // The control needs the structure's size filled in to accept it; the two colours are then
        // overwritten by the answer.
        COLORSCHEME scheme{sizeof scheme, 0, 0};
        VN_SETTBBUTTONCOLORS(T("main"), 10, 4, 5);
        SendMessageA(toolbar, CCM_GETCOLORSCHEME, 0, reinterpret_cast<LPARAM>(&scheme));
        CHECK(scheme.clrBtnHighlight == static_cast<COLORREF>(VN_COLORVAL(4, 0)));
        CHECK(scheme.clrBtnShadow == static_cast<COLORREF>(VN_COLORVAL(5, 0)));
        VN_SETTBBUTTONCOLORS(T("main"), 10, -1, -1); // the system's again
        SendMessageA(toolbar, CCM_GETCOLORSCHEME, 0, reinterpret_cast<LPARAM>(&scheme));
        CHECK(scheme.clrBtnHighlight == GetSysColor(COLOR_BTNHIGHLIGHT));
        CHECK(scheme.clrBtnShadow == GetSysColor(COLOR_BTNSHADOW));

        // A button's place: in the toolbar's own units, or in another form's.
        RECT rect{};
        // TB_GETRECT takes the command ID and answers in the toolbar's client pixels, which VN_CX
        // and VN_CY turn into the units that VN_GETTBPOS reports.
        SendMessageA(toolbar, TB_GETRECT, 12, reinterpret_cast<LPARAM>(&rect));
        float left = -1, top = -1, right = -1, bottom = -1;
        VN_GETTBPOS(T("main"), 10, 12, T(""), &left, &top, &right, &bottom);
        CHECK(left == VN_CX(rect.left));
        CHECK(top == VN_CY(rect.top));
        CHECK(right == VN_CX(rect.right));
        CHECK(bottom == VN_CY(rect.bottom));
        VN_TOOLBARSTRIP(20, 12, 6, 30, 2, T(""), T("BB"), T(""));
        const HWND strip = VN_HANDLE(T("main"), 20);
        // A second form at another place makes the mapping visible: the same button has other
        // coordinates there than in the strip.
        VN_FORM(T("other"), T(""), T("Other"), 30, 10, 20, 10, T(""));
        RECT mapped{};
        SendMessageA(strip, TB_GETRECT, 2, reinterpret_cast<LPARAM>(&mapped));
        // The expected rectangle goes from the strip's client area to that of the other form, and
        // only then into units.
        MapWindowPoints(strip, VN_HANDLE(T("other"), 0), reinterpret_cast<POINT *>(&mapped), 2);
        VN_GETTBPOS(T("main"), 20, 2, T("other"), &left, &top, &right, &bottom);
        CHECK(left == VN_CX(mapped.left));
        CHECK(top == VN_CY(mapped.top));
        CHECK(right == VN_CX(mapped.right));
        CHECK(bottom == VN_CY(mapped.bottom));
        // The toolbar's own form, or no button: nothing is mapped, or nothing written.
        VN_GETTBPOS(T("main"), 20, 2, T("main"), &left, &top, &right, &bottom);
        SendMessageA(strip, TB_GETRECT, 2, reinterpret_cast<LPARAM>(&rect));
        CHECK(left == VN_CX(rect.left));
        // A value no earlier call left behind: it must survive both an unknown button on a real
        // strip and an unknown toolbar.
        left = 123;
        VN_GETTBPOS(T("main"), 20, 9, T(""), &left, &top, &right, &bottom);
        VN_GETTBPOS(T("main"), 99, 2, T(""), &left, &top, &right, &bottom);
        CHECK(left == 123);
        VN_UNLOADFORM(T("other"));
        // Other classes: nothing.
        CreateWindowExA(0, "BUTTON", "", WS_CHILD, 0, 0, 50, 20, form, reinterpret_cast<HMENU>(40), nullptr, nullptr);
        VN_SETTBLONG(T("main"), 40, 0, 5);
        CHECK(VN_GETTBLONG(T("main"), 40, 0) == -1);
    });
}

TEST_CASE("the system's images and the toolbar's tooltips")
{
    on_main_form([](HWND) {
        // The sets fix the image size whatever the letters say (the control gives the large ones 24).
        struct Case {
            const char *bitmap, *letters;
            int size;
        };
        // Each row with a size in its letters asks for the other one: 24 where the set has 16, and
        // 16 where it has 24. The names are written in both cases on purpose, as case does not
        // matter in them.
        const Case cases[] = {
            {"", "!24X24", 16}, {"#SMALLVIEW", "!24X24", 16}, {"#largestd", "!16X16", 24}, {"#LARGEVIEW", "!", 24}};
        int n = 0;
        // Set before the toolbars are made, so that their tooltip windows are created with it; the
        // "B" is what shows as TTS_BALLOON below.
        VN_DEFTOOLTIPPROP(-1, -1, T("B"));
        for (const Case &c : cases) {
            CAPTURE(std::string(c.bitmap));
            const std::string form = "images" + std::to_string(n++);
            new_form(form.c_str());
            VN_TOOLBAR(10, T(c.bitmap), T("BBB"), T(c.letters));
            const HWND toolbar = VN_HANDLE(T(form), 10);
            CHECK_OR_RETURN(toolbar);
            const auto images = reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0));
            CHECK_OR_RETURN(images);
            int width = 0, height = 0;
            ImageList_GetIconSize(images, &width, &height);
            CHECK(width == c.size);
            CHECK(height == c.size);
            CHECK(ImageList_GetImageCount(images) >= 3);
            const auto tips = reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
            CHECK_OR_RETURN(tips);
            CHECK((style_of(tips) & TTS_BALLOON) != 0);
            VN_UNLOADFORM(T(form));
        }
    });
}

TEST_CASE("the loading event may change a toolbar's texts")
{
    on_main_form(
        [](HWND) {
            // Loading events are allowed for this one toolbar only and switched off again right
            // after it.
            VN_ALLOWLOADINGEVENT(1);
            VN_TOOLBAR(10, T("#LARGESTD"), T("B"), T(""));
            VN_ALLOWLOADINGEVENT(0);
            const HWND toolbar = VN_HANDLE(T("main"), 10);
            CHECK_OR_RETURN(toolbar);
            // The definition passed in would make one button. Three buttons, and the flat style
            // below, show that the texts changed by the handler were the ones used.
            CHECK(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0) == 3);
            CHECK((style_of(toolbar) & TBSTYLE_FLAT) != 0);
        },
        [](const vt::Event &event, int32_t &, int32_t &) {
            // The handler sees every event of the run; only the loading event of toolbar 10 may
            // touch the texts.
            if (event.code != VNE_LOADING || event.cid != 10)
                return;
            // "I" is the bitmap text and "T" the definition, both still as they were passed to
            // VN_TOOLBAR. "P" below is the letters. The handler has to change them during the
            // event, before the toolbar is built from them.
            CHECK(S(VN_GETLOADSTR(T("I"))) == "#LARGESTD");
            CHECK(S(VN_GETLOADSTR(T("T"))) == "B");
            VN_SETLOADSTR(T("T"), T("BXR"));
            VN_SETLOADSTR(T("P"), T("F"));
        });
}

TEST_CASE("pictures, appended pictures and image lists")
{
    // Four and two images, so the counts below tell which picture was used.
    const std::string four = write_strip_bitmap(4), two = write_strip_bitmap(2);
    on_main_form([&](HWND) {
        const std::string picture = S(VN_LOADPICTURE(T(four))), extra = S(VN_LOADPICTURE(T(two)));
        CHECK_OR_RETURN(!picture.empty());
        CHECK_OR_RETURN(!extra.empty());
        // A picture needs the image size letters; its width gives the number of images.
        new_form("sizeless");
        VN_SETNEXTNOCLIP(); // taken by the refused toolbar, not left for the next one
        VN_TOOLBAR(10, T(picture), T("BBBB"), T(""));
        CHECK_FALSE(VN_HANDLE(T("sizeless"), 10));
        // The picture is 64 pixels wide, so images of 16 make four, although the toolbar has only
        // two buttons.
        VN_TOOLBAR(10, T(picture), T("BB"), T("16X16"));
        HWND toolbar = VN_HANDLE(T("sizeless"), 10);
        CHECK_OR_RETURN(toolbar);
        CHECK(image_count(toolbar) == 4);
        CHECK((style_of(toolbar) & WS_CLIPSIBLINGS) != 0);
        VN_UNLOADFORM(T("sizeless"));

        // The appended picture's images follow the toolbar's own, once.
        new_form("plain");
        VN_TOOLBAR(10, T(""), T("B"), T(""));
        // How many images a toolbar has by default is not assumed but counted here, and the
        // appended ones are measured against it.
        const int standard = image_count(VN_HANDLE(T("plain"), 10));
        VN_UNLOADFORM(T("plain"));
        // Used up by the next toolbar that can take it: "appended" has two images more, and
        // "again" is back at the standard number.
        VN_APPENDTBPICT(T(extra));
        new_form("appended");
        VN_TOOLBAR(10, T(""), T("B"), T(""));
        CHECK(image_count(VN_HANDLE(T("appended"), 10)) == standard + 2);
        VN_UNLOADFORM(T("appended"));
        new_form("again");
        VN_TOOLBAR(10, T(""), T("B"), T(""));
        CHECK(image_count(VN_HANDLE(T("again"), 10)) == standard);
        VN_UNLOADFORM(T("again"));

        // Image lists by number: normal, hot, disabled; an undefined one is left out. A toolbar of
        // image lists leaves the appended picture for the next one.
        VN_DEFIMAGELIST(1, 24, 4);
        VN_DEFIMAGELIST(3, 16, 4);
        CHECK(VN_ADDIMAGE(1, T(picture), RGB(255, 0, 255)) >= 0);
        VN_APPENDTBPICT(T(extra));
        new_form("lists");
        VN_TOOLBAR(10, T("[1][2][3]"), T("BB"), T(""));
        toolbar = VN_HANDLE(T("lists"), 10);
        CHECK_OR_RETURN(toolbar);
        // The handles must be the same, not just the contents: the toolbar shows the library's own
        // list and not a copy.
        CHECK(reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0)) == VN_IMGLISTHANDLE(1));
        CHECK(SendMessageA(toolbar, TB_GETHOTIMAGELIST, 0, 0) == 0);
        CHECK(reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETDISABLEDIMAGELIST, 0, 0)) ==
              VN_IMGLISTHANDLE(3));
        VN_UNLOADFORM(T("lists"));
        new_form("after");
        VN_TOOLBAR(10, T(""), T("B"), T(""));
        CHECK(image_count(VN_HANDLE(T("after"), 10)) == standard + 2);
        VN_UNLOADFORM(T("after"));
    });
    // The files are loaded inside the run, so they can only go after it.
    DeleteFileA(four.c_str());
    DeleteFileA(two.c_str());
}
