// The font table: fonts described by letters, slots and their limits, the predefined and scaled fonts,
// named fonts, fonts of windows, installed fonts and text measuring.
#include <doctest/doctest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"

using vt::S;
using vt::T;

namespace {

constexpr int32_t kLimit = 50; // the fonts value of the runs below: slots 0 .. 151
constexpr int32_t kTop = kLimit + 101;
const VNLIMITS kLimits{800, kLimit, 300, 1500, 150, 200};

int32_t in_run(const std::function<void()> &body)
{
    vt::Run run;
    run.start = body;
    run.limits = &kLimits;
    return vt::run(run);
}

LOGFONTA described(int32_t slot)
{
    LOGFONTA font{};
    const HFONT handle = VN_FONTHANDLE(slot);
    // Called inside runs: CHECK, since an exception must not cross the library.
    CHECK(handle);
    CHECK(GetObjectA(handle, sizeof font, &font) == sizeof font);
    return font;
}

int screen_dpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// Exports of other areas, looked up by name so that this program also runs before they exist.
template <class Function> Function library_export(const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(GetModuleHandleA("vorna45.dll"), name)));
}
using FontSlotFn = int32_t(VN_CALL *)();
using CharSizeFn = void(VN_CALL *)(int32_t, int32_t);
using PixelsToUnitsFn = float(VN_CALL *)(int32_t);

struct FoundFonts {
    int pitch; // 0 any, else the pitch bits a font must have
    bool full; // a face was given: its styles by full name
    std::vector<std::string> names;
};

int CALLBACK found_font(const LOGFONTA *font, const TEXTMETRICA *, DWORD, LPARAM parameter)
{
    auto &into = *reinterpret_cast<FoundFonts *>(parameter);
    if (into.pitch == 0 || (font->lfPitchAndFamily & 3) == into.pitch)
        into.names.push_back(
            into.full ? reinterpret_cast<const char *>(reinterpret_cast<const ENUMLOGFONTEXA *>(font)->elfFullName)
                      : font->lfFaceName);
    return 1;
}

// The families (or, for a face, its styles by full name) as the system enumerates them.
std::vector<std::string> installed_fonts(const std::string &face, int pitch)
{
    FoundFonts found{pitch, !face.empty(), {}};
    LOGFONTA wanted{};
    lstrcpynA(wanted.lfFaceName, face.c_str(), LF_FACESIZE);
    wanted.lfCharSet = ANSI_CHARSET;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(screen, &wanted, found_font, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found.names;
}

std::string joined(const std::vector<std::string> &names)
{
    std::string out;
    for (const std::string &name : names)
        out += name + "|";
    return out;
}

// WM_SETFONT messages sent while the hook below is set.
std::vector<CWPSTRUCT> g_set_font;

LRESULT CALLBACK watch_set_font(int code, WPARAM wparam, LPARAM lparam)
{
    if (const auto *message = reinterpret_cast<const CWPSTRUCT *>(lparam); message->message == WM_SETFONT)
        g_set_font.push_back(*message);
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

// What a component's window was told through the component host message.
struct ComponentMessages {
    int count = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
} g_component;

LRESULT CALLBACK component_stand_in(HWND, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == 1429)
        g_component = {g_component.count + 1, wparam, lparam};
    return 0;
}

} // namespace

TEST_CASE("letters describe the font: height, weight, angle, width, style, character set, quality and pitch")
{
    struct Case {
        float points;
        const char *letters;
        LONG height, width, escapement, weight;
        BYTE italic, underline, strike_out, charset, quality, pitch;
    };
    // At 96 dpi (Wine's screen): 10 points are 13 pixels, 15 points 20.
    const Case cases[] = {
        {10, "B", -13, 0, 0, 700, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {10, "", -13, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {10, "BX", -13, 0, 0, 900, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {10, "XB", -13, 0, 0, 900, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {10, "B+", -13, 0, 0, 800, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {10, "tl", -13, 0, 0, 300, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {10, "m+", -13, 0, 0, 600, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {10, "{45}", -13, 0, 450, 400, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {10, "{12.39}", -13, 0, 123, 400, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        // The sign of an angle is no strike-out letter.
        {10, "{-0.5}", -13, 0, -5, 400, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {10, "{}B", -13, 0, 0, 700, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {10, "{45", -13, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {15, "[50%]", -20, 10, 0, 400, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {15, "[ -50 %]", -20, 10, 0, 400, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {10, "[7#]", -13, 7, 0, 400, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {10, "[%]", -13, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {10, "iu-", -13, 0, 0, 400, 1, 1, 1, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {10, "D", -13, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, DRAFT_QUALITY, 0},
        {10, "S", -13, 0, 0, 400, 0, 0, 0, SYMBOL_CHARSET, DRAFT_QUALITY, 0},
        {10, "OD", -13, 0, 0, 400, 0, 0, 0, OEM_CHARSET, DRAFT_QUALITY, 0},
        {10, "Q", -13, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, PROOF_QUALITY, 0},
        {10, "A", -13, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, ANTIALIASED_QUALITY, 0},
        {10, "AQ", -13, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, ANTIALIASED_QUALITY, 0},
        // For the printer (none here, so the screen resolution) antialiasing is not asked for.
        {10, "PA", -13, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {10, "CA", -13, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, ANTIALIASED_QUALITY, 0},
        {10, "F", -13, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, FIXED_PITCH},
        {10, "VF", -13, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, VARIABLE_PITCH},
        {8, "", -11, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
        {-10, "", 13, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, DRAFT_QUALITY, 0},
    };
    CHECK(screen_dpi() == 96);
    if (!(screen_dpi() == 96))
        return;
    in_run([&] {
        int32_t slot = 10;
        for (const Case &c : cases) {
            CAPTURE(c.letters);
            CAPTURE(c.points);
            VN_DEFFONT(slot, T("Tahoma"), c.points, T(c.letters));
            const LOGFONTA font = described(slot++);
            CHECK(font.lfHeight == c.height);
            CHECK(font.lfWidth == c.width);
            CHECK(font.lfEscapement == c.escapement);
            CHECK(font.lfOrientation == c.escapement);
            CHECK(font.lfWeight == c.weight);
            CHECK(font.lfItalic == c.italic);
            CHECK(font.lfUnderline == c.underline);
            CHECK(font.lfStrikeOut == c.strike_out);
            CHECK(font.lfCharSet == c.charset);
            CHECK(font.lfQuality == c.quality);
            CHECK(font.lfPitchAndFamily == c.pitch);
            CHECK(std::string(font.lfFaceName) == "Tahoma");
        }
        // Faces are cut to 31 characters.
        VN_DEFFONT(slot, T(std::string(40, 'W')), 10, T(""));
        CHECK(std::string(described(slot).lfFaceName) == std::string(31, 'W'));
        // The font really is of that face, size and weight on a DC.
        VN_DEFFONT(70, T("Tahoma"), 15, T("B"));
        HDC screen = GetDC(nullptr);
        const HGDIOBJ old = SelectObject(screen, VN_FONTHANDLE(70));
        TEXTMETRICA metrics{};
        char face[64]{};
        GetTextMetricsA(screen, &metrics);
        GetTextFaceA(screen, sizeof face, face);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        CHECK(metrics.tmHeight - metrics.tmInternalLeading == 20);
        CHECK(metrics.tmWeight == 700);
        CHECK(std::string(face) == "Tahoma");
        CHECK(S(VN_GETFONTNAME(70)) == "Tahoma");
    });
}

TEST_CASE("slots: defined once, within the table, the stock fonts first, freed on request and at the end")
{
    const int before = vt::gdi_objects();
    in_run([] {
        // Slots 0..5 hold the stock fonts, in this order.
        const int stock[] = {SYSTEM_FONT,     SYSTEM_FIXED_FONT, ANSI_VAR_FONT,
                             ANSI_FIXED_FONT, DEFAULT_GUI_FONT,  OEM_FIXED_FONT};
        for (int slot = 0; slot < 6; ++slot)
            CHECK(VN_FONTHANDLE(slot) == GetStockObject(stock[slot]));
        CHECK(S(VN_GETFONTNAME(0)) == "System");

        // A second definition of a slot keeps the first font.
        VN_DEFFONT(20, T("Tahoma"), 10, T("B"));
        const HFONT first = VN_FONTHANDLE(20);
        CHECK(first);
        if (!first)
            return;
        VN_DEFFONT(20, T("Tahoma"), 30, T(""));
        CHECK(VN_FONTHANDLE(20) == first);
        CHECK(described(20).lfHeight == -13);
        // The stock slots are taken too.
        VN_DEFFONT(3, T("Tahoma"), 10, T(""));
        CHECK(VN_FONTHANDLE(3) == GetStockObject(ANSI_FIXED_FONT));

        // Definable slots end at limit + 100; limit + 101 is the owner-draw renderer's, and the table ends there.
        const int32_t refused[] = {-2, kTop, kTop + 1, 100000};
        for (int32_t slot : refused) {
            CAPTURE(slot);
            const int objects = vt::gdi_objects();
            VN_DEFFONT(slot, T("Tahoma"), 10, T(""));
            CHECK(VN_FONTHANDLE(slot) == nullptr);
            CHECK(vt::gdi_objects() == objects);
        }
        VN_DEFFONT(kTop - 1, T("Tahoma"), 10, T(""));
        CHECK(VN_FONTHANDLE(kTop - 1));
        VN_DEFFONT(6, T("Tahoma"), 10, T(""));
        CHECK(VN_FONTHANDLE(6));
        // Slot -1 describes the font dialog's start and makes no font.
        const int objects = vt::gdi_objects();
        VN_DEFFONT(-1, T("Tahoma"), 10, T("B"));
        CHECK(vt::gdi_objects() == objects);

        // Freeing deletes the font; the stock fonts stay while the fonts are not scaled.
        VN_FREEFONT(20);
        CHECK(VN_FONTHANDLE(20) == nullptr);
        CHECK(GetObjectType(first) == 0);
        CHECK(vt::gdi_objects() == objects - 1);
        VN_FREEFONT(3);
        CHECK(VN_FONTHANDLE(3) == GetStockObject(ANSI_FIXED_FONT));
        VN_FREEFONT(-1); // not "every slot"
        VN_FREEFONT(kTop + 1);
        CHECK(VN_FONTHANDLE(6));
        CHECK(vt::gdi_objects() == objects - 1);
        // A freed slot can be defined again.
        VN_DEFFONT(20, T("Tahoma"), 12, T(""));
        CHECK(described(20).lfHeight == -16);
        CHECK(VN_ODIFONT() == 0); // no owner-draw event is being handled
        for (int slot = 30; slot < 60; ++slot)
            VN_DEFFONT(slot, T("Tahoma"), 10, T(""));
    });
    // Everything the run made is gone; the stock fonts are untouched.
    CHECK(vt::gdi_objects() == before);
    CHECK(GetObjectType(GetStockObject(SYSTEM_FONT)) == OBJ_FONT);

    // Outside a run nothing is made or found.
    VN_DEFFONT(20, T("Tahoma"), 10, T(""));
    CHECK(VN_FONTHANDLE(20) == nullptr);
    CHECK(VN_FONTHANDLE(0) == nullptr);
    CHECK(vt::gdi_objects() == before);
    VN_USEIFONT(T("Tahoma"), 10, T(""));
    CHECK(VN_IFONTNUM(T("Tahoma"), 10, T("")) == 0);
    CHECK(S(VN_GETFONT(-1, T(""), T(""))).empty());
    CHECK(S(VN_GETFONTNAME(0)).empty());
    VN_FREEFONT(0);
    VN_SETFONT(T("F"), 0, 0);
}

TEST_CASE("the current font and named fonts through the cache")
{
    const auto current_font = library_export<FontSlotFn>("VN_FONT");
    if (!current_font)
        MESSAGE("VN_FONT is not in this module yet: the current slot is checked through VN_IFONTNUM only");
    auto current_is = [&](int32_t slot) { return !current_font || current_font() == slot; };
    const int before = vt::gdi_objects();
    in_run([&] {
        CHECK(current_is(-1));
        VN_USEFONT(kTop + 1);
        CHECK(current_is(-1));
        VN_USEFONT(30); // empty, but inside the table
        CHECK(current_is(30));
        VN_USEFONT(kTop);
        CHECK(current_is(kTop));
        VN_USEFONT(-3);
        CHECK(current_is(-1));

        // The key ignores case: one entry, in the first cache slot (the limit).
        VN_USEIFONT(T("tahoma"), 10, T("b"));
        CHECK(current_is(kLimit));
        const HFONT cached = VN_FONTHANDLE(kLimit);
        CHECK(cached);
        if (!cached)
            return;
        CHECK(described(kLimit).lfWeight == 700);
        const int objects = vt::gdi_objects();
        VN_USEFONT(-1);
        VN_USEIFONT(T("TAHOMA"), 10, T("B"));
        CHECK(current_is(kLimit));
        CHECK(VN_FONTHANDLE(kLimit) == cached);
        CHECK(vt::gdi_objects() == objects);
        CHECK(VN_IFONTNUM(T("Tahoma"), 10, T("B")) == kLimit);
        CHECK(VN_IFONTNUM(T("Tahoma"), 10.5f, T("B")) == 0);
        // Face, size and letters are kept apart: "Tahoma" 1 "0B" is not "Tahoma" 10 "B".
        CHECK(VN_IFONTNUM(T("Tahoma"), 1, T("0B")) == 0);
        CHECK(VN_IFONTNUM(T("Tahoma1"), 0, T("B")) == 0);
        VN_USEIFONT(T("Tahoma"), 1, T("0B"));
        CHECK(VN_IFONTNUM(T("Tahoma"), 1, T("0B")) == kLimit + 1);

        // Keys stay for the run: a freed cached font's key selects its now empty slot.
        VN_FREEFONT(kLimit);
        CHECK(VN_FONTHANDLE(kLimit) == nullptr);
        VN_USEIFONT(T("Tahoma"), 10, T("B"));
        CHECK(current_is(kLimit));
        CHECK(VN_FONTHANDLE(kLimit) == nullptr);

        // A font already in a cache slot is kept.
        VN_DEFFONT(kLimit + 2, T("Tahoma"), 20, T(""));
        const HFONT defined = VN_FONTHANDLE(kLimit + 2);
        VN_USEIFONT(T("Tahoma"), 11, T(""));
        CHECK(VN_FONTHANDLE(kLimit + 2) == defined);

        // 100 entries: the 100th key takes limit + 99, the 101st makes slot 0 current.
        for (int size = 3; size < 100; ++size)
            VN_USEIFONT(T("Tahoma"), static_cast<float>(size), T("I"));
        CHECK(VN_IFONTNUM(T("Tahoma"), 99, T("I")) == kLimit + 99);
        CHECK(VN_FONTHANDLE(kLimit + 99));
        VN_USEIFONT(T("Tahoma"), 200, T("I"));
        CHECK(current_is(0));
        CHECK(VN_IFONTNUM(T("Tahoma"), 200, T("I")) == 0);
        if (current_font) {
            VN_USEIFONT(T("tahoma"), 99, T("i"));
            CHECK(current_font() == kLimit + 99);
        }
    });
    CHECK(vt::gdi_objects() == before);
}

namespace {

// VN_SETFONT on a plain control, on the form itself and on a component window of the form.
void check_window_fonts(HWND form)
{
    const HWND button = CreateWindowExA(0, "BUTTON", "Text", WS_CHILD | WS_VISIBLE, 4, 4, 120, 30, form,
                                        reinterpret_cast<HMENU>(100), GetModuleHandleA(nullptr), nullptr);
    CHECK(button);
    if (!button)
        return;
    VN_DEFFONT(20, T("Tahoma"), 14, T("B"));
    VN_SETFONT(T("f"), 100, 20);
    CHECK(reinterpret_cast<HFONT>(SendMessageA(button, WM_GETFONT, 0, 0)) == VN_FONTHANDLE(20));
    // An empty slot, a slot outside the table or a missing control change nothing.
    VN_SETFONT(T("F"), 100, 21);
    VN_SETFONT(T("F"), 100, kTop + 1);
    VN_SETFONT(T("F"), 101, 0);
    VN_SETFONT(T("NOFORM"), 100, 0);
    CHECK(reinterpret_cast<HFONT>(SendMessageA(button, WM_GETFONT, 0, 0)) == VN_FONTHANDLE(20));
    VN_SETFONT(T("F"), 100, 4);
    CHECK(reinterpret_cast<HFONT>(SendMessageA(button, WM_GETFONT, 0, 0)) == GetStockObject(DEFAULT_GUI_FONT));
    // ID 0 is the form itself; the font comes with the redraw flag.
    const HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, watch_set_font, nullptr, GetCurrentThreadId());
    CHECK(hook);
    if (!hook)
        return;
    VN_SETFONT(T("F"), 0, 20);
    VN_SETFONT(T("F"), 100, 20);
    UnhookWindowsHookEx(hook);
    CHECK(g_set_font.size() == 2);
    const HWND receivers[] = {form, button};
    for (size_t i = 0; i < g_set_font.size() && i < 2; ++i) {
        CHECK(g_set_font[i].hwnd == receivers[i]);
        CHECK(g_set_font[i].wParam == reinterpret_cast<WPARAM>(VN_FONTHANDLE(20)));
        CHECK(g_set_font[i].lParam == 1);
    }

    // A component's window (a child of the component form class) gets the slot number instead.
    const HWND component = CreateWindowExA(0, "VORNA_TYPE3_32", "", WS_CHILD, 0, 40, 50, 20, form,
                                           reinterpret_cast<HMENU>(200), GetModuleHandleA(nullptr), nullptr);
    CHECK(component);
    if (!component)
        return;
    SetWindowLongPtrA(component, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(component_stand_in));
    VN_SETFONT(T("F"), 200, 20);
    CHECK(g_component.count == 1);
    CHECK(g_component.wparam == 2);
    CHECK(g_component.lparam == 20);
    VN_SETFONT(T("F"), 200, 21);
    CHECK(g_component.count == 1);
    DestroyWindow(component);
}

} // namespace

TEST_CASE("a window takes the font of a slot; a component is told the slot")
{
    in_run([] {
        VN_FORM(T("F"), T(""), T("Fonts"), 1, 1, 30, 10, T(""));
        const HWND form = VN_HANDLE(T("F"), 0);
        CHECK(form);
        if (form)
            check_window_fonts(form);
        VN_UNLOADFORM(T("F"));
    });
    CHECK(vt::count("F", VNE_CLOSE_QUERY) == 1);
}

TEST_CASE("installed fonts: families, styles of a face, pitch filters and the kept list")
{
    const std::vector<std::string> families = installed_fonts("", 0);
    const std::vector<std::string> fixed = installed_fonts("", FIXED_PITCH);
    const std::vector<std::string> variable = installed_fonts("", VARIABLE_PITCH);
    const std::vector<std::string> styles = installed_fonts("Tahoma", 0);
    REQUIRE(fixed.size() >= 3);
    REQUIRE(variable.size() >= 3);
    CHECK(styles.size() >= 1);
    if (!(styles.size() >= 1))
        return;
    in_run([&] {
        CHECK(S(VN_GETFONT(-1, T(""), T(""))) == joined(families));
        // n = 1 enumerates again.
        CHECK(S(VN_GETFONT(1, T(""), T("F"))) == fixed[0]);
        CHECK(S(VN_GETFONT(1, T(""), T(""))) == families[0]);
        CHECK(S(VN_GETFONT(-1, T(""), T("v"))) == joined(variable));
        CHECK(S(VN_GETFONT(-1, T(""), T("FV"))) == joined(variable));
        // n = 0 enumerates and gives nothing; n >= 2 reads that list without enumerating again.
        CHECK(S(VN_GETFONT(0, T(""), T("F"))).empty());
        CHECK(S(VN_GETFONT(3, T(""), T("V"))) == fixed[2]);
        CHECK(S(VN_GETFONT(static_cast<int32_t>(fixed.size()), T(""), T(""))) == fixed.back());
        CHECK(S(VN_GETFONT(static_cast<int32_t>(fixed.size()) + 1, T(""), T(""))).empty());
        CHECK(S(VN_GETFONT(-2, T(""), T(""))).empty());
        // A face gives its styles by full name.
        CHECK(S(VN_GETFONT(-1, T("Tahoma"), T(""))) == joined(styles));
        CHECK(S(VN_GETFONT(-1, T("No Such Face"), T(""))).empty());
        // "D": every character set, each name followed by its script.
        const std::string scripts = S(VN_GETFONT(-1, T("Tahoma"), T("D")));
        CHECK(scripts.find("Tahoma     (") == 0);
        CHECK(scripts.find(")|") != std::string::npos);
        CHECK(scripts.back() == '|');
    });
    // The kept list belongs to its run: the next run reads nothing until it enumerates again.
    in_run([&] { CHECK(S(VN_GETFONT(2, T(""), T(""))).empty()); });
}

TEST_CASE("measuring a text on the screen, on a given DC, in character units and without extra spacing")
{
    const auto pixels_to_x = library_export<PixelsToUnitsFn>("VN_CX");
    const auto pixels_to_y = library_export<PixelsToUnitsFn>("VN_CY");
    const std::string text = "Measure me, 0123456789!";
    in_run([&] {
        VN_DEFFONT(20, T("Tahoma"), 12, T("B"));
        const HFONT font = VN_FONTHANDLE(20);
        CHECK(font);
        if (!font)
            return;
        HDC screen = GetDC(nullptr);
        const HGDIOBJ old = SelectObject(screen, font);
        SIZE extent{};
        TEXTMETRICA metrics{};
        GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &extent);
        GetTextMetricsA(screen, &metrics);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        CHECK(extent.cx > 50);
        if (!(extent.cx > 50))
            return;
        CHECK(extent.cy >= metrics.tmHeight);
        if (!(extent.cy >= metrics.tmHeight))
            return;

        float width = -1, height = -1;
        VN_GETTEXTSIZE(20, T(text), &width, &height, 0);
        CHECK(width == static_cast<float>(extent.cx));
        CHECK(height == static_cast<float>(metrics.tmHeight));
        VN_GETAPITEXTSIZE(nullptr, font, T(text), &width, &height, 0);
        CHECK(width == static_cast<float>(extent.cx));
        CHECK(height == static_cast<float>(metrics.tmHeight));
        // Modes 2 and 3 (page and drawing DC) fall back to mode 0 while there is none.
        for (int32_t mode : {2, 3, 12, 13}) {
            CAPTURE(mode);
            width = height = -1;
            VN_GETTEXTSIZE(20, T(text), &width, &height, mode);
            CHECK(width == static_cast<float>(extent.cx));
            CHECK(height == static_cast<float>(metrics.tmHeight));
        }
        // Mode 1 gives character units.
        VN_GETTEXTSIZE(20, T(text), &width, &height, 1);
        CHECK(width == doctest::Approx(pixels_to_x ? pixels_to_x(extent.cx) : extent.cx / 8.0f));
        CHECK(height == doctest::Approx(pixels_to_y ? pixels_to_y(metrics.tmHeight) : metrics.tmHeight / 16.0f));

        // A DC of the caller, with extra spacing between characters: counted in mode 0, left out in mode 10;
        // the DC's own font and spacing are put back.
        HDC reference = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(reference);
        ReleaseDC(nullptr, reference);
        const HGDIOBJ own_font = GetCurrentObject(memory, OBJ_FONT);
        SetTextCharacterExtra(memory, 3);
        VN_GETAPITEXTSIZE(memory, font, T(text), &width, &height, 0);
        CHECK(width == static_cast<float>(extent.cx + 3 * static_cast<LONG>(text.size())));
        CHECK(height == static_cast<float>(metrics.tmHeight));
        VN_GETAPITEXTSIZE(memory, font, T(text), &width, &height, 10);
        CHECK(width == static_cast<float>(extent.cx));
        VN_GETAPITEXTSIZE(memory, font, T(text), &width, &height, 2);
        CHECK(width == static_cast<float>(extent.cx + 3 * static_cast<LONG>(text.size())));
        CHECK(GetTextCharacterExtra(memory) == 3);
        CHECK(GetCurrentObject(memory, OBJ_FONT) == own_font);
        DeleteDC(memory);

        // An empty or invalid slot leaves the outputs as they were; null outputs are allowed.
        width = height = -7;
        VN_GETTEXTSIZE(21, T(text), &width, &height, 0);
        VN_GETTEXTSIZE(kTop + 1, T(text), &width, &height, 0);
        CHECK(width == -7);
        CHECK(height == -7);
        VN_GETTEXTSIZE(20, T(text), nullptr, nullptr, 0);
        VN_GETAPITEXTSIZE(nullptr, font, T(text), nullptr, &height, 0);
        CHECK(height == static_cast<float>(metrics.tmHeight));
        VN_GETAPITEXTSIZE(nullptr, font, T(""), &width, &height, 0);
        CHECK(width == 0);
        CHECK(height == static_cast<float>(metrics.tmHeight));
    });
    // Outside a run both outputs are 0.
    float width = -1, height = -1;
    VN_GETAPITEXTSIZE(nullptr, static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), T(text), &width, &height, 0);
    CHECK(width == 0);
    CHECK(height == 0);
}

TEST_CASE("a changed character cell turns to scaled predefined fonts, once")
{
    const auto define_cell = library_export<CharSizeFn>("VN_DEFCHARSIZEA");
    if (!define_cell) {
        MESSAGE("VN_DEFCHARSIZEA is not in this module yet: scaled fonts are not exercised");
        return;
    }
    const int before = vt::gdi_objects();
    in_run([&] {
        const HFONT stock_courier = VN_FONTHANDLE(3);
        // A cell 24 pixels high scales the resolution to 96 x 24 / 16 = 144 dpi.
        define_cell(9, 24);
        const HFONT courier = VN_FONTHANDLE(3);
        CHECK(courier);
        if (!courier)
            return;
        CHECK(courier != stock_courier);
        struct Expected {
            const char *face;
            LONG height, weight;
            BYTE charset, pitch;
        };
        const Expected expected[] = {{"System", -20, 700, ANSI_CHARSET, VARIABLE_PITCH},
                                     {"Fixedsys", -18, 400, ANSI_CHARSET, FIXED_PITCH},
                                     {"MS Sans Serif", -16, 400, ANSI_CHARSET, VARIABLE_PITCH},
                                     {"Courier", -20, 400, ANSI_CHARSET, FIXED_PITCH},
                                     {"MS Sans Serif", -16, 400, ANSI_CHARSET, VARIABLE_PITCH},
                                     {"Terminal", -18, 400, OEM_CHARSET, FIXED_PITCH}};
        for (int slot = 0; slot < 6; ++slot) {
            CAPTURE(slot);
            const LOGFONTA font = described(slot);
            CHECK(std::string(font.lfFaceName) == expected[slot].face);
            CHECK(font.lfHeight == expected[slot].height);
            CHECK(font.lfWeight == expected[slot].weight);
            CHECK(font.lfCharSet == expected[slot].charset);
            CHECK(font.lfPitchAndFamily == expected[slot].pitch);
        }
        VN_DEFFONT(20, T("Tahoma"), 10, T(""));
        CHECK(described(20).lfHeight == -20);
        // A second change keeps the scaled fonts made the first time.
        define_cell(10, 32);
        CHECK(VN_FONTHANDLE(3) == courier);
        // Now slots 0..5 may be freed.
        VN_FREEFONT(3);
        CHECK(VN_FONTHANDLE(3) == nullptr);
        CHECK(GetObjectType(courier) == 0);
    });
    CHECK(vt::gdi_objects() == before);
}
