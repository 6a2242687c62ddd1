// Rich edit controls, asked through their own messages: the character and paragraph formats they
// hold, the text streamed in and out (a megabyte of it, plain and as RTF), link detection, and the
// records of the link and notify events.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <functional>
#include <string>

#include "harness/checks.h"
#include "harness/harness.h"

using vt::S;
using vt::T;

namespace {

// A form "main" with the rich edit 10 of the given module version (1 or 2) and letters.
void with_rich_edit(int version, const char *letters, const std::function<void(HWND form, HWND rich)> &body,
                    vt::Handler handler = {})
{
    vt::on_main_form(
        60, 24,
        [&](HWND form) {
            if (version == 1)
                VN_RICHTEXT1(10, 1, 1, 56, 20, T(letters));
            else
                VN_RICHTEXT2(10, 1, 1, 56, 20, T(letters));
            body(form, vt::control(10));
        },
        std::move(handler));
}

void select(HWND rich, LONG first, LONG last)
{
    CHARRANGE range{first, last};
    SendMessageA(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

CHARRANGE selection(HWND rich)
{
    CHARRANGE range{};
    SendMessageA(rich, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
}

// The character format of the selection as the control reports it.
CHARFORMAT2A char_format(HWND rich)
{
    CHARFORMAT2A format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_ALL2;
    SendMessageA(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format;
}

PARAFORMAT para_format(HWND rich)
{
    PARAFORMAT format{};
    format.cbSize = sizeof format;
    format.dwMask = PFM_ALL;
    SendMessageA(rich, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
    return format;
}

std::string plain_text(HWND rich)
{
    GETTEXTLENGTHEX length{GTL_USECRLF | GTL_NUMCHARS, CP_ACP};
    const auto count = SendMessageA(rich, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
    std::string text(static_cast<size_t>(count) + 1, '\0');
    GETTEXTEX get{static_cast<DWORD>(text.size()), GT_USECRLF, CP_ACP, nullptr, nullptr};
    const auto got =
        SendMessageA(rich, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(got));
    return text;
}

struct Font {
    std::string face, letters;
    float size = 0;
    int32_t color = 0;
};
Font read_font(int32_t mode)
{
    VNTEXT face = nullptr, letters = nullptr;
    Font font;
    VN_GETRICHFONT(T("main"), 10, &face, &font.size, &letters, &font.color, mode);
    font.face = S(face);
    font.letters = S(letters);
    return font;
}

// Equal texts, or where the first difference lies (a megabyte is too much to print).
std::string difference(const std::string &got, const std::string &wanted)
{
    const auto at = std::mismatch(got.begin(), got.end(), wanted.begin(), wanted.end());
    if (at.first == got.end() && at.second == wanted.end())
        return "same";
    const auto offset = static_cast<size_t>(at.first - got.begin());
    return "lengths " + std::to_string(got.size()) + " and " + std::to_string(wanted.size()) +
           ", first difference at " + std::to_string(offset) + ": \"" + got.substr(offset, 20) + "\" / \"" +
           wanted.substr(offset, 20) + "\"";
}

bool has(const std::string &text, char letter) { return text.find(letter) != std::string::npos; }

} // namespace

TEST_CASE("outside a run the rich-edit exports do nothing and read nothing")
{
    VN_SETRICHTEXT(T("main"), 10, T("text"), 0, 0);
    CHECK(S(VN_GETRICHTEXT(T("main"), 10, 0, 0)).empty());
    CHECK(VN_GETRICHTEXTLEN(T("main"), 10, 0, 0) == 0);
    VN_SETRICHFONT(T("main"), 10, T("Arial"), 10, T("B"), 0, T("B"), 3);
    VN_DEFRICHFONTEX(5);
    int32_t kind = 7, value = 7;
    VNRICHLINK record{};
    VN_RTFLINKMSG(&record, &kind, &value);
    CHECK(kind == 0);
    CHECK(value == 0);
    CHECK(S(VN_RTFLINKGETTEXT(&record)).empty());
    CHECK(vt::events().empty());
}

TEST_CASE("a megabyte of text goes in and comes out unchanged, plain and as RTF")
{
    with_rich_edit(2, "ME", [](HWND, HWND rich) {
        CHECK_OR_RETURN(rich);
        std::string text;
        text.reserve(1 << 20);
        for (int line = 0; text.size() < (1 << 20); ++line)
            text += "Line " + std::to_string(line) + ": the quick brown fox jumps over the lazy dog {\\}.\r\n";
        VN_SETRICHTEXTLEN(T("main"), 10, 4 << 20);
        VN_SETRICHTEXT(T("main"), 10, T(text), 0, 0);
        CHECK(difference(plain_text(rich), text) == "same"); // the control holds it all
        CHECK(VN_GETRICHTEXTLEN(T("main"), 10, 0, 0) == static_cast<int32_t>(text.size()));
        CHECK(difference(S(VN_GETRICHTEXT(T("main"), 10, 0, 0)), text) == "same");

        // As RTF it reaches a second control whole.
        const std::string rtf = S(VN_GETRICHTEXT(T("main"), 10, 1, 0));
        CHECK(rtf.starts_with("{\\rtf"));
        CHECK(VN_GETRICHTEXTLEN(T("main"), 10, 1, 0) == static_cast<int32_t>(rtf.size()));
        VN_RICHTEXT2(11, 1, 1, 20, 5, T("ME"));
        VN_SETRICHTEXTLEN(T("main"), 11, 4 << 20);
        VN_SETRICHTEXT(T("main"), 11, T(rtf), 1, 0);
        CHECK(difference(S(VN_GETRICHTEXT(T("main"), 11, 0, 0)), text) == "same");
    });
}

TEST_CASE("text in and out: RTF, the selection, and other classes")
{
    with_rich_edit(2, "ME", [](HWND form, HWND rich) {
        CHECK_OR_RETURN(rich);
        VN_SETRICHTEXT(T("main"), 10, T("{\\rtf1 Hello {\\b bold} world}"), 1, 0);
        CHECK(plain_text(rich) == "Hello bold world");
        select(rich, 6, 10);
        CHECK((char_format(rich).dwEffects & CFE_BOLD) != 0);
        CHECK(S(VN_GETRICHTEXT(T("main"), 10, 0, 1)) == "bold");
        CHECK(VN_GETRICHTEXTLEN(T("main"), 10, 0, 1) == 4);
        const std::string selected_rtf = S(VN_GETRICHTEXT(T("main"), 10, 1, 1));
        CHECK(selected_rtf.find("bold") != std::string::npos);
        CHECK(selected_rtf.find("Hello") == std::string::npos);
        // The selection is replaced, plain or as RTF.
        VN_SETRICHTEXT(T("main"), 10, T("strong"), 0, 1);
        CHECK(plain_text(rich) == "Hello strong world");
        select(rich, 0, 5);
        VN_SETRICHTEXT(T("main"), 10, T("{\\rtf1 {\\i Goodbye}}"), 1, 1);
        CHECK(plain_text(rich) == "Goodbye strong world");
        select(rich, 1, 2);
        CHECK((char_format(rich).dwEffects & CFE_ITALIC) != 0);
        // An empty control gives an empty text.
        VN_SETRICHTEXT(T("main"), 10, T(""), 0, 0);
        CHECK(S(VN_GETRICHTEXT(T("main"), 10, 0, 0)).empty());
        CHECK(VN_GETRICHTEXTLEN(T("main"), 10, 0, 0) == 0);

        // A plain edit is no rich edit: nothing is streamed to or from it.
        CreateWindowExA(0, "EDIT", "plain", WS_CHILD, 0, 0, 50, 20, form, reinterpret_cast<HMENU>(20), nullptr,
                        nullptr);
        VN_SETRICHTEXT(T("main"), 20, T("changed"), 0, 0);
        CHECK(S(VN_GETTEXT(T("main"), 20)) == "plain");
        CHECK(S(VN_GETRICHTEXT(T("main"), 20, 0, 0)).empty());
        CHECK(VN_GETRICHTEXTLEN(T("main"), 20, 0, 0) == 0);
        CHECK(S(VN_GETRICHTEXT(T("other"), 10, 0, 0)).empty());
    });
}

TEST_CASE("character formats of the version-2 module")
{
    with_rich_edit(2, "ME", [](HWND form, HWND rich) {
        CHECK_OR_RETURN(rich);
        VN_SETRICHTEXT(T("main"), 10, T("Some text to format"), 0, 0);
        select(rich, 0, 4);

        // Weights: the mask says that the weight changes, the effects which one.
        struct Weight {
            const char *effects, *mask;
            WORD weight;
        };
        const Weight weights[] = {{"B", "B", 700}, {"l+", "b", 400}, {"M+", "B", 600},
                                  {"", "B", 400},  {"T", "B", 100},  {"B", "", 100}};
        for (const Weight &w : weights) {
            CAPTURE(std::string(w.effects));
            CAPTURE(std::string(w.mask));
            VN_SETRICHFONT(T("main"), 10, T(""), 0, T(w.effects), -2, T(w.mask), 1);
            CHECK(char_format(rich).wWeight == w.weight);
        }

        VN_DEFRICHFONTEX(RGB(255, 255, 0));
        VN_SETRICHFONT(T("main"), 10, T("Courier New"), 12, T("IU-@"), RGB(200, 0, 0), T("IU-@B"), 1);
        CHARFORMAT2A format = char_format(rich);
        CHECK(std::string(format.szFaceName) == "Courier New");
        CHECK(format.yHeight == 240);
        CHECK((format.dwEffects & (CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_LINK)) ==
              (CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_LINK));
        CHECK(format.crTextColor == RGB(200, 0, 0));
        CHECK(format.crBackColor == RGB(255, 255, 0));
        CHECK((format.dwEffects & (CFE_AUTOCOLOR | CFE_AUTOBACKCOLOR)) == 0);
        Font font = read_font(1);
        CHECK(font.face == "Courier New");
        CHECK(font.size == 12);
        CHECK(font.letters.starts_with("L+I@U-")); // weight 400, italic, link, underline, strike-out
        CHECK(font.color == static_cast<int32_t>(RGB(200, 0, 0)));
        int32_t back = 0, second = 5;
        VN_GETRICHFONTEX(&back, &second);
        CHECK(back == static_cast<int32_t>(RGB(255, 255, 0)));
        CHECK(second == 0);

        // Colour -2 leaves the colour, -1 makes it automatic; the background likewise.
        VN_DEFRICHFONTEX(-2);
        VN_SETRICHFONT(T("main"), 10, T(""), 0, T(""), -2, T("I"), 1);
        format = char_format(rich);
        CHECK(format.crTextColor == RGB(200, 0, 0));
        CHECK(format.crBackColor == RGB(255, 255, 0));
        CHECK((format.dwEffects & CFE_ITALIC) == 0);
        VN_DEFRICHFONTEX(-1);
        VN_SETRICHFONT(T("main"), 10, T(""), 0, T(""), -1, T(""), 1);
        format = char_format(rich);
        CHECK((format.dwEffects & (CFE_AUTOCOLOR | CFE_AUTOBACKCOLOR)) == (CFE_AUTOCOLOR | CFE_AUTOBACKCOLOR));
        CHECK(read_font(1).color == -1);
        VN_GETRICHFONTEX(&back, &second);
        CHECK(back == -1);

        // Raised and lowered text is three quarters high; its size reads as set except in mode 2.
        VN_SETRICHFONT(T("main"), 10, T(""), 10, T("^"), -2, T("^"), 1);
        format = char_format(rich);
        CHECK(format.yHeight == 150);
        CHECK(format.yOffset == 50);
        font = read_font(1);
        CHECK(font.size == 10);
        CHECK(has(font.letters, '^'));
        CHECK(read_font(2).size == 7.5f);
        VN_SETRICHFONT(T("main"), 10, T(""), 16, T("_"), -2, T("^"), 1);
        format = char_format(rich);
        CHECK(format.yHeight == 240);
        CHECK(format.yOffset == -40);
        CHECK(has(read_font(1).letters, '_'));
        VN_SETRICHFONT(T("main"), 10, T(""), 0, T(""), -2, T("^"), 1);
        CHECK(char_format(rich).yOffset == 0);

        // Character set and the scope of the change.
        VN_SETRICHFONT(T("main"), 10, T(""), 0, T("S"), -2, T(""), 1);
        CHECK(char_format(rich).bCharSet == SYMBOL_CHARSET);
        CHECK(has(read_font(1).letters, 'S'));
        select(rich, 0, 0);
        VN_SETRICHFONT(T("main"), 10, T(""), 20, T(""), -2, T(""), 2); // the word at the caret
        select(rich, 0, 4);
        CHECK(char_format(rich).yHeight == 400);
        select(rich, 5, 9);
        CHECK(char_format(rich).yHeight != 400);
        VN_SETRICHFONT(T("main"), 10, T("Arial"), 9, T(""), -2, T(""), 3); // everything
        select(rich, 12, 19);
        CHECK(std::string(char_format(rich).szFaceName) == "Arial");
        CHECK(char_format(rich).yHeight == 180);

        // Nothing for other classes: the reader gives its empty values.
        CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 50, 20, form, reinterpret_cast<HMENU>(20), nullptr, nullptr);
        VNTEXT face = nullptr, letters = nullptr;
        float size = 5;
        int32_t color = 5;
        VN_DEFRICHFONTEX(RGB(1, 2, 3));
        VN_SETRICHFONT(T("main"), 10, T(""), 0, T(""), -2, T(""), 1);
        VN_GETRICHFONT(T("main"), 10, &face, &size, &letters, &color, 1);
        S(face);
        S(letters);
        VN_GETRICHFONTEX(&back, &second);
        CHECK(back == static_cast<int32_t>(RGB(1, 2, 3)));
        VN_GETRICHFONT(T("main"), 20, &face, &size, &letters, &color, 1);
        CHECK(S(face).empty());
        CHECK(S(letters).empty());
        CHECK(size == 0);
        CHECK(color == -2);
        VN_GETRICHFONTEX(&back, &second);
        CHECK(back == 0);
    });
}

TEST_CASE("character formats of the version-1 module")
{
    with_rich_edit(1, "ME", [](HWND, HWND rich) {
        CHECK_OR_RETURN(rich);
        VN_SETRICHTEXT(T("main"), 10, T("Old style"), 0, 0);
        select(rich, 0, 3);
        VN_SETRICHFONT(T("main"), 10, T(""), 0, T("BI"), -2, T("BI"), 1);
        CHARFORMATA format{};
        format.cbSize = sizeof format;
        format.dwMask = CFM_BOLD | CFM_ITALIC;
        SendMessageA(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        CHECK((format.dwEffects & (CFE_BOLD | CFE_ITALIC)) == (CFE_BOLD | CFE_ITALIC));
        CHECK(read_font(1).letters.starts_with("BI"));
        // Version 2's own kinds of format are not there.
        VN_SETRICHAUTOURL(T("main"), 10, 1);
        CHECK(SendMessageA(rich, EM_GETAUTOURLDETECT, 0, 0) == 0);
    });
}

TEST_CASE("VN_SETCOLOR gives a rich edit its background, -1 the system's")
{
    with_rich_edit(2, "ME", [](HWND, HWND rich) {
        CHECK_OR_RETURN(rich);
        // EM_SETBKGNDCOLOR answers the colour it replaces.
        const auto replaced = [&] {
            return static_cast<COLORREF>(SendMessageA(rich, EM_SETBKGNDCOLOR, 0, RGB(1, 2, 3)));
        };
        VN_SETCOLOR(T("main"), 10, 2, 14);
        CHECK(replaced() == VN_COLORVAL(14, 0));
        VN_SETCOLOR(T("main"), 10, 2, -1);
        CHECK(replaced() == GetSysColor(COLOR_WINDOW));
    });
}

TEST_CASE("paragraph formats")
{
    with_rich_edit(2, "ME", [](HWND, HWND rich) {
        CHECK_OR_RETURN(rich);
        VN_SETRICHTEXT(T("main"), 10, T("A paragraph\r\nAnother"), 0, 0);
        select(rich, 0, 3);
        VN_SETRICHPAR(T("main"), 10, 0, 0.5f, 1, 0.25f, T(""), T(""), T("i"));
        PARAFORMAT format = para_format(rich);
        CHECK(format.dxStartIndent == 720);
        CHECK(format.dxOffset == 720);
        CHECK(format.dxRightIndent == 360);
        VN_SETRICHPAR(T("main"), 10, 5, 0, 0, 0, T("center"), T("0.5|1.25|2|"), T("BAT"));
        format = para_format(rich);
        CHECK(format.dxStartIndent == 720); // not selected: kept
        CHECK(format.wNumbering == PFN_BULLET);
        CHECK(format.wAlignment == PFA_CENTER);
        CHECK(format.cTabCount == 3);
        CHECK(format.rgxTabs[0] == 720);
        CHECK(format.rgxTabs[1] == 1800);
        CHECK(format.rgxTabs[2] == 2880);

        int32_t bullet = 0;
        float first = 0, following = 0, right = 0;
        VNTEXT alignment = nullptr, tabs = nullptr;
        VN_GETRICHPAR(T("main"), 10, &bullet, &first, &following, &right, &alignment, &tabs);
        CHECK(bullet == 1);
        CHECK(first == 0.5f);
        CHECK(following == 1);
        CHECK(right == 0.25f);
        CHECK(S(alignment) == "C");
        CHECK(S(tabs) == ".5|1.25|2");

        VN_SETRICHPAR(T("main"), 10, 0, 0, 0, 0, T("r"), T(""), T("ta"));
        format = para_format(rich);
        CHECK(format.cTabCount == 0); // an empty list removes every tab stop
        CHECK(format.wAlignment == PFA_RIGHT);
        std::string many;
        for (int i = 1; i <= 40; ++i)
            many += std::to_string(i) + "|";
        VN_SETRICHPAR(T("main"), 10, 0, 0, 0, 0, T(""), T(many), T("T"));
        CHECK(para_format(rich).cTabCount == 32); // at most 32
        // The other paragraph was not selected.
        select(rich, 14, 16);
        CHECK(para_format(rich).wNumbering == 0);

        // Another control gives zeros and empty texts.
        bullet = 3;
        first = following = right = 3;
        VN_GETRICHPAR(T("main"), 99, &bullet, &first, &following, &right, &alignment, &tabs);
        CHECK(bullet == 0);
        CHECK(first == 0);
        CHECK(right == 0);
        CHECK(S(alignment).empty());
        CHECK(S(tabs).empty());
    });
}

TEST_CASE("links: detection, the record of event 70 and the link's text")
{
    struct Seen {
        int32_t kind = -5, value = -5;
        std::string text;
        CHARRANGE selection_after{};
        int events = 0;
    } seen;
    const VNRICHLINK *kept = nullptr;
    HWND rich_window = nullptr;
    with_rich_edit(
        2, "ME@",
        [&](HWND form, HWND rich) {
            CHECK_OR_RETURN(rich);
            rich_window = rich;
            VN_SETRICHAUTOURL(T("main"), 10, 1);
            CHECK(SendMessageA(rich, EM_GETAUTOURLDETECT, 0, 0) != 0);
            VN_SETRICHTEXT(T("main"), 10, T("go to http://example.com/x now"), 0, 0);
            select(rich, 1, 2);
            // The control reports a click on the link as the system would.
            ENLINK link{};
            link.nmhdr = {rich, 10, EN_LINK};
            link.msg = WM_LBUTTONDOWN;
            link.lParam = MAKELPARAM(30, 8);
            link.chrg = {6, 26};
            SendMessageA(form, WM_NOTIFY, 10, reinterpret_cast<LPARAM>(&link));
            CHECK(seen.events == 1);
            CHECK(seen.kind == VNE_CLICK);
            CHECK(seen.value == static_cast<int32_t>(MAKELPARAM(30, 8)));
            CHECK(seen.text == "http://example.com/x");
            CHECK(seen.selection_after.cpMin == 1); // the selection is left as it was
            CHECK(seen.selection_after.cpMax == 2);
            // Outside the event the record is not read, even where it still lies.
            VNRICHLINK record{VNE_CLICK, 1, static_cast<int32_t>(reinterpret_cast<INT_PTR>(rich)), 0, 0, 0, 6, 26};
            int32_t kind = 9, value = 9;
            VN_RTFLINKMSG(&record, &kind, &value);
            CHECK(kind == 0);
            CHECK(value == 0);
            CHECK(S(VN_RTFLINKGETTEXT(&record)).empty());
            VN_SETRICHAUTOURL(T("main"), 10, 0);
            CHECK(SendMessageA(rich, EM_GETAUTOURLDETECT, 0, 0) == 0);
        },
        [&](const vt::Event &event, int32_t &value, int32_t &) {
            if (event.code != VNE_RICH_LINK)
                return;
            ++seen.events;
            const auto *record = reinterpret_cast<const VNRICHLINK *>(static_cast<INT_PTR>(value));
            kept = record;
            VN_RTFLINKMSG(record, &seen.kind, &seen.value);
            seen.text = S(VN_RTFLINKGETTEXT(record));
            seen.selection_after = selection(rich_window);
            int32_t kind = 9, read = 9;
            VN_RTFLINKMSG(nullptr, &kind, &read); // no record: zeros
            CHECK(kind == 0);
            CHECK(read == 0);
            CHECK(S(VN_RTFLINKGETTEXT(reinterpret_cast<const VNRICHLINK *>(16))).empty());
        });
    CHECK(kept != nullptr);
}

TEST_CASE("the header of an untranslated notification")
{
    struct {
        int32_t window = 0, id = 0, code = 0;
    } read;
    HWND button = nullptr;
    vt::Run run;
    run.start = [&] {
        VN_FORM(T("main"), T(""), T("Main"), 2, 2, 30, 10, T(""));
        const HWND form = VN_HANDLE(T("main"), 0);
        button = CreateWindowExA(0, "BUTTON", "", WS_CHILD, 0, 0, 50, 20, form, reinterpret_cast<HMENU>(7), nullptr,
                                 nullptr);
        VN_ALLOWNOTIFYEVENTS(1);
        NMHDR header{button, 7, 4242};
        SendMessageA(form, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header));
        int32_t window = 5, id = 5, code = 5;
        VN_GETNOTIFY(&header, &window, &id, &code); // outside event 10: zeros
        CHECK(window == 0);
        CHECK(id == 0);
        CHECK(code == 0);
        VN_UNLOADFORM(T("main"));
    };
    run.on_event = [&](const vt::Event &event, int32_t &value, int32_t &) {
        if (event.code == VNE_NOTIFY)
            VN_GETNOTIFY(reinterpret_cast<const NMHDR *>(static_cast<INT_PTR>(value)), &read.window, &read.id,
                         &read.code);
    };
    vt::run(run);
    CHECK(read.window == static_cast<int32_t>(reinterpret_cast<INT_PTR>(button)));
    CHECK(read.id == 7);
    CHECK(read.code == 4242);
}
