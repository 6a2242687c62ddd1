// Message boxes: the system's box with its text macros (SHOWMESSAGEBOX), and the extended box, a modal
// form of the library's own whose routines sit in front of the application's while it is open.
#include "resources/message_box.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "controls/creation.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/form_table.h"
#include "core/form_window.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "core/window_geometry.h"
#include "graphics/owner_buttons.h"
#include "graphics/picture_drawing.h"
#include "graphics/regions.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "resources/image_table.h"
#include "resources/service_texts.h"
#include "vorna.h"

namespace vn {
namespace {

// ---- The system box ----

constexpr size_t kBoxTextLength = 511;
// The caption is only cut; macros and line breaks are handled in the body alone.
constexpr size_t kBoxCaptionLength = 127;
constexpr DWORD kBoxLanguage = 0x10009;

struct ButtonKeyword {
    std::string_view keyword;
    int32_t type;
};
// The numbers are indexes into kButtonStyles, so both tables must change together: "YN" gives 4,
// which selects MB_YESNO.
constexpr ButtonKeyword kButtonKeywords[] = {{"OK", 1}, {"OKC", 2}, {"RC", 3}, {"YN", 4}, {"YNC", 5}, {"ARI", 6}};
// Index 0 repeats MB_OK only to let the types count from 1; SHOWMESSAGEBOX replaces a type outside
// 1..6 by 1.
constexpr UINT kButtonStyles[] = {MB_OK,    MB_OK,          MB_OKCANCEL,        MB_RETRYCANCEL,
                                  MB_YESNO, MB_YESNOCANCEL, MB_ABORTRETRYIGNORE};

// The icon and default-button macros, in the order they are handled: a later one that sets the same
// thing wins.
struct StyleMacro {
    std::string_view macro;
    bool icon; // else a default button
    UINT style;
};
// Table order decides, not text order: "{?} Delete {S}" shows the question icon. Icon and default
// button are kept apart, so "{S}{2}" sets both.
constexpr StyleMacro kStyleMacros[] = {
    {"{S}", true, MB_ICONSTOP},     {"{!}", true, MB_ICONEXCLAMATION}, {"{i}", true, MB_ICONINFORMATION},
    {"{?}", true, MB_ICONQUESTION}, {"{1}", false, MB_DEFBUTTON1},     {"{2}", false, MB_DEFBUTTON2},
    {"{3}", false, MB_DEFBUTTON3},
};

// A null module means that no icon macro took effect, and the standard icon, if there is one, is
// used.
struct UserIcon {
    HINSTANCE module = nullptr;
    WORD id = 0;
};

// "{C0}".."{C9}" (icons 2000.. of the image library) and then "{E1}".."{E4}" (the library's own
// 1000..); every one is removed, and a later one wins when its module is there.
UserIcon take_user_icons(std::string &text)
{
    // "{C3}" selects icon 2003 and "{E2}" icon 1001. With both in the text, the second loop lets
    // "{E2}" win.
    UserIcon icon;
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string macro = "{C" + std::to_string(digit) + "}";
        // The macro is taken out before the module is looked for, so it never shows in the box
        // even when the image library is not loaded.
        if (take_macro(text, macro))
            if (const HMODULE library = loaded_image_library())
                icon = {library, static_cast<WORD>(2000 + digit)};
    }
    for (int digit = 1; digit <= 4; ++digit) {
        const std::string macro = "{E" + std::to_string(digit) + "}";
        if (take_macro(text, macro))
            if (const HINSTANCE module = module_instance())
                icon = {module, static_cast<WORD>(1000 + digit - 1)};
    }
    return icon;
}

// The case of the keyword does not matter. An empty or unknown one gives 1, a box with just OK.
int32_t button_type(std::string_view keyword)
{
    const std::string wanted = upper(keyword);
    const auto found = std::ranges::find(kButtonKeywords, wanted, &ButtonKeyword::keyword);
    return found == std::end(kButtonKeywords) ? 1 : found->type;
}

// ---- The extended box ----

constexpr std::string_view kBoxForm = "{MSGBOX}";
// The three buttons have the IDs 200..202, from which the event routine computes the result.
// kFocusEventId belongs to no control; it marks the posted event that moves the focus.
constexpr int32_t kMessageId = 100, kPictureId = 120, kFirstButtonId = 200, kFocusEventId = 500;
// Three buttons fill the width evenly: they start at 1, 14.5 and 28, and the last one ends at 39
// of 40.
constexpr float kBoxWidth = 40, kBoxHeight = 8.5f, kButtonRow = 6.625f, kButtonWidth = 11, kButtonHeight = 1.5f;
constexpr float kButtonStep = 13.5f;
constexpr int32_t kWhite = 15;

// Every kind except kPushButtons is made as an owner-drawn button. MSGBOXEVENTPROC itself paints
// only k3dButtons; for the other kinds the draw event goes to the application's routine.
enum BoxButtons : int32_t {
    kPushButtons = 0,
    k3dButtons = 1,
    kOwnerDrawn = 2,
    kEllipses = 3,
    kRoundRects = 4,
    kSmallRoundRects = 5
};
struct ShapeMacro {
    std::string_view macro;
    BoxButtons shape;
};
// Tested in this order when no "{BC" macro was found; the last one found wins.
constexpr ShapeMacro kShapeMacros[] = {
    {"{O}", kOwnerDrawn}, {"{OE}", kEllipses}, {"{ORR}", kRoundRects}, {"{ORRD}", kSmallRoundRects}};
struct ShapeRegion {
    BoxButtons shape;
    int32_t region_type;
};
// kOwnerDrawn has no entry, so its buttons get no region and keep their rectangular window.
constexpr ShapeRegion kShapeRegions[] = {{kEllipses, 1}, {kRoundRects, 2}, {kSmallRoundRects, -2}};

// Everything the callbacks need while the box is open. show_extended_box resets it for each box,
// and the texts are copies of the arguments.
struct BoxState {
    bool running = false;
    EventDispatcher saved_event = nullptr;
    DesignDispatcher saved_design = nullptr;
    std::string message, picture, picture_letters;
    std::array<std::string, 3> buttons;
    int32_t text_font = 0, button_font = 0;
    // Stays 0 when the box closes by another way than a button or the escape option.
    int32_t result = 0;
    BoxButtons shape = kPushButtons;
    int32_t button_color = 0, button_text_color = 0;
    HBITMAP tile = nullptr;
    bool escape = false, text_field = false, centred = false, left = false;
    int default_digit = 0; // 0 none, else 1..3
};
// Global because the dispatch routines have fixed parameters and no place for a pointer to the
// box. This is why only one extended box can be open at a time.
BoxState g_box;

// "{" + prefix + a colour number 0..31 + "}": every such macro is removed, and the first one's number
// is given (-1 when there is none).
int32_t take_color_macro(std::string &style, std::string_view prefix)
{
    // "{BC7}{BC12}" gives 7 and loses both macros. "{BC40}" is out of range, so it stays in the
    // text and does not count.
    int32_t first = -1;
    size_t from = 0;
    for (size_t at; (at = style.find(prefix, from)) != std::string::npos;) {
        // Without a closing brace the number is empty, which the checks below refuse.
        const size_t digits = at + prefix.size(), close = style.find('}', digits);
        const std::string_view number =
            close == std::string::npos ? std::string_view{} : std::string_view(style).substr(digits, close - digits);
        // At most two digits are accepted, so "{BC007}" is refused even though its value would be
        // in range.
        const bool digits_only = !number.empty() && number.size() <= 2 &&
                                 std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; });
        const int32_t color = digits_only ? saturate(read_number(number)) : -1;
        if (color < 0 || color > 31) {
            // Moves past the refused prefix; searching again from the same place would find it
            // forever.
            from = digits;
            continue;
        }
        if (first < 0)
            first = color;
        style.erase(at, close + 1 - at);
        // The next macro may now stand exactly where the erased one began.
        from = at;
    }
    return first;
}

// Expects upper-case text. Macros are taken out before single letters are tested, since their
// names contain option letters: the "T" of "{TP}" would otherwise turn on the text field. The
// picture must already be stored in g_box.
void read_style(std::string style)
{
    // A valid colour macro settles the button kind, and the shape macros are then not looked at.
    if (const int32_t color = take_color_macro(style, "{BC"); color >= 0) {
        g_box.shape = k3dButtons;
        g_box.button_color = color;
    } else {
        for (const ShapeMacro &entry : kShapeMacros)
            if (take_macro(style, entry.macro))
                g_box.shape = entry.shape;
    }
    // Used only when 3D buttons are drawn.
    if (const int32_t color = take_color_macro(style, "{BTC"); color >= 0)
        g_box.button_text_color = color;
    // The picture becomes the tiled background. Its name is cleared after the handle was fetched,
    // so that MSGBOXLAYOUT does not also make a picture control of it.
    if (take_macro(style, "{TP}")) {
        if (!g_box.picture.empty())
            g_box.tile = image_handle(g_box.picture);
        g_box.picture.clear();
    }
    g_box.escape = has_letter(style, 'E');
    // Counts down so that the lowest digit wins: "13" makes button 1 the default.
    for (char digit : {'3', '2', '1'})
        if (has_letter(style, digit))
            g_box.default_digit = digit - '0';
    g_box.text_field = has_letter(style, 'T');
    g_box.centred = has_letter(style, 'C');
    g_box.left = has_letter(style, 'L');
    if (has_letter(style, '+'))
        g_box.picture_letters += '+';
    // "F" excludes the other two: "FS" passes on just "F", while "SR" passes on both letters.
    if (has_letter(style, 'F'))
        g_box.picture_letters += 'F';
    else
        for (char letter : {'S', 'R'})
            if (has_letter(style, letter))
                g_box.picture_letters += letter;
}

// Looked up by name each time, so no window handle is kept beyond the life of the box.
HWND box_window() { return FORMHANDLEBYNAME(kBoxForm); }

void close_box()
{
    set_current_form_name({});
    CLOSEFORMWINDOW(kBoxForm);
}

// Fills the new form from g_box: first the three buttons, then the picture, then the message in
// the room that is left. Control constructors work on the current font and colours, so those are
// set before each group.
void MSGBOXLAYOUT()
{
    fit_form_in_screen(kBoxForm, false);
    const auto &buttons = g_box.buttons;
    const bool present[3] = {!buttons[0].empty(), !buttons[1].empty(), !buttons[2].empty()};
    // The highest button given decides, not how many there are. With only button 3 the row is
    // still laid out for three, and that button stands at column 28. A row for two starts at (40 -
    // 24.5) / 2 = 7.75, a row for one at 14.5.
    const int count = present[2] ? 3 : present[1] ? 2 : 1;
    const float first_column = count == 3 ? 1.0f : count == 2 ? (kBoxWidth - 24.5f) / 2 : (kBoxWidth - 11) / 2;
    // The buttons are made with both colours at -1; the message gets the application's foreground
    // back further down.
    const int32_t kept_foreground = current_foreground();
    set_current_colors(-1, -1);

    const int digit = g_box.default_digit;
    // Every button is made, even one without a caption, which keeps the letter "H". The positions
    // and IDs of the others therefore do not depend on which are present.
    std::array<std::string_view, 3> letters{"H", "H", "H"};
    // How many times the focus must move on from the first button present to reach the default
    // one. Digit 3 needs two steps with all three buttons and one step when only buttons 2 and 3
    // exist.
    int32_t focus_steps = 0;
    if (present[0])
        letters[0] = digit == 1 || digit == 0 ? "T@" : "T";
    if (present[1]) {
        if (present[0]) {
            letters[1] = "T";
            if (digit == 2)
                focus_steps = 1;
        } else {
            letters[1] = digit == 3 ? "T" : "T@";
        }
    }
    if (present[2]) {
        letters[2] = !present[0] && !present[1] ? "T@" : "T";
        if (digit == 3)
            focus_steps = int32_t{present[0]} + int32_t{present[1]};
    }

    set_current_font(g_box.button_font);
    const OwnControl button_kind = g_box.shape == kPushButtons ? OwnControl::kButton : OwnControl::kOwnerDrawnButton;
    for (int k = 0; k < 3; ++k) {
        const int32_t id = kFirstButtonId + k;
        make_own_control(button_kind, id, first_column + kButtonStep * static_cast<float>(k), kButtonRow, kButtonWidth,
                         kButtonHeight, buttons[static_cast<size_t>(k)], std::string(letters[static_cast<size_t>(k)]));
        // Only the three rounded kinds match an entry; other buttons are left as they are.
        for (const ShapeRegion &entry : kShapeRegions)
            if (entry.shape == g_box.shape)
                set_region(kBoxForm, id, entry.region_type, 0);
    }

    set_current_font(g_box.text_font);
    // The message starts at column 1, or two columns plus the picture's width further on when
    // there is a picture.
    float column = 1;
    if (!g_box.picture.empty()) {
        // A name the image table knows becomes a picture; any other name is taken as an icon.
        const OwnControl kind = image_handle(g_box.picture) ? OwnControl::kPicture : OwnControl::kIcon;
        make_own_control(kind, kPictureId, 1, 1, 11, 5, g_box.picture, g_box.picture_letters);
        column = 2;
        if (const HWND box = box_window())
            if (const HWND picture = FINDCONTROL(box, kPictureId)) {
                // The width is measured because the control need not keep the 11 columns asked
                // for. At 11 units the message starts at column 13 and is 39 - 13 = 26 wide, so
                // its right edge is at 39 in every case.
                RECT area{};
                GetWindowRect(picture, &area);
                column += x_units(area.right - area.left);
            }
    }
    // A text control gets a white background, while a label leaves the background colour at -1.
    if (g_box.text_field) {
        set_current_colors(kept_foreground, kWhite);
        make_own_control(OwnControl::kText, kMessageId, column, 1, 39 - column, 5, g_box.message,
                         g_box.centred ? "MSVC" : "MSV");
    } else {
        set_current_colors(kept_foreground, -1);
        std::string label = "I";
        if (g_box.left)
            label += 'L';
        if (g_box.centred)
            label += 'C';
        make_own_control(OwnControl::kLabel, kMessageId, column, 1, 39 - column, 5, g_box.message, label);
    }
    // Posted rather than done here, so the focus moves only after the form has been built and
    // messages run again. MSGBOXEVENTPROC receives the step count as the event's value.
    if (const HWND box = box_window())
        PostMessageA(box, kPostedEvent, kFocusEventId, focus_steps);
}

// Stands in for the application's design routine for all forms, so it must pass every call on. For
// the box the layout runs first, and the application's routine then finds its controls in place.
void VN_CALL MSGBOXDESIGNPROC(BSTR *form)
{
    if (form && key_form(text_view(*form)) == kBoxForm)
        MSGBOXLAYOUT();
    if (const DesignDispatcher saved = g_box.saved_design)
        saved(form);
}

// Stands in for the application's event routine while the box is open and sees the events of all
// forms. The application's routine is called first, and the box reacts only to its own events and
// only if that routine left cancel at 0.
void VN_CALL MSGBOXEVENTPROC(BSTR *form, int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel)
{
    // The name as it came: the application's routine may change the text it is lent.
    const std::string name = form ? key_form(text_view(*form)) : std::string();
    if (const EventDispatcher saved = g_box.saved_event)
        saved(form, cid, cmsg, cval, cancel);
    if (name != kBoxForm || !cid || !cmsg || !cval || !cancel || *cancel != 0)
        return;
    const int32_t id = *cid, code = *cmsg;
    if (code == VNE_ERASE_BACKGROUND && id == 0 && g_box.tile) {
        // The event value carries the address of the record.
        const auto *record = reinterpret_cast<const VNERASEBG *>(static_cast<INT_PTR>(*cval));
        if (!record || IsBadReadPtr(record, sizeof *record))
            return;
        tile_picture(reinterpret_cast<HDC>(static_cast<INT_PTR>(record->dc)), 0, 0, record->width - 1,
                     record->height - 1, g_box.tile);
        *cancel = 1;
    } else if (id == IDCANCEL && code == VNE_CLICK && g_box.escape) {
        // Without the letter "E" in the style this event is ignored here, so the cancel key does
        // not close the box.
        g_box.result = -1;
        close_box();
    } else if (id >= kFirstButtonId && id < kFirstButtonId + 3) {
        if (code == VNE_CLICK) {
            // ID 201 gives result 2. The result is stored before closing, because closing ends the
            // modal form and show_extended_box then reads it.
            g_box.result = id - kFirstButtonId + 1;
            close_box();
        } else if (code == VNE_OWNERDRAW && g_box.shape == k3dButtons) {
            DRAW3DBUTTONITEM(kBoxForm, id, reinterpret_cast<const VNOWNERDRAW *>(static_cast<INT_PTR>(*cval)),
                             g_box.button_color, g_box.button_text_color, g_box.button_font, kButtonRectangle);
        }
    } else if (id == kFocusEventId && code == VNE_POSTED) {
        // Each WM_NEXTDLGCTL with zero parameters moves the focus to the next control with a tab
        // stop, so two steps lead from the first button to the third. With a value of 0 nothing is
        // posted.
        if (const HWND box = box_window())
            for (int32_t step = 0; step < *cval; ++step)
                PostMessageA(box, WM_NEXTDLGCTL, 0, 0);
    }
}

// MSGBOXHOOKS and MSGBOXUNHOOK, as one scope: the saved routines go back whatever happens.
class BoxHooks {
public:
    // The old routines are saved before they are replaced. In the other order the box's own
    // routine would be saved and would call itself without end.
    BoxHooks() noexcept
    {
        CallbackTable &table = callback_table();
        g_box.saved_event = table.event;
        g_box.saved_design = table.design;
        table.event = MSGBOXEVENTPROC;
        table.design = MSGBOXDESIGNPROC;
        g_box.running = true;
    }
    // Runs on every way out of show_extended_box, an exception included, and also allows the next
    // box.
    ~BoxHooks()
    {
        CallbackTable &table = callback_table();
        table.event = g_box.saved_event;
        table.design = g_box.saved_design;
        g_box.running = false;
    }
    // A copy would put the routines back a second time when it is destroyed.
    BoxHooks(const BoxHooks &) = delete;
    BoxHooks &operator=(const BoxHooks &) = delete;
};

// Holds views only; the owners of the texts must outlive the call.
struct BoxArguments {
    std::string_view parent, message, title, b1, b2, b3, picture, style;
    int32_t text_font, button_font;
};

// Gives 1..3 for the button clicked, -1 for the escape option, and 0 when the box was refused or
// closed in another way.
int32_t show_extended_box(const BoxArguments &args)
{
    // A second box opened from an event of the first would overwrite its state and save the box's
    // own routines as the application's, so it is refused.
    if (g_box.running || !on_gui_thread())
        return 0;
    // Must come before the hooks, which store the saved routines in g_box; a reset after them
    // would lose those.
    g_box = {};
    const BoxHooks hooks;
    g_box.message = line_breaks(args.message);
    g_box.buttons = {std::string(args.b1), std::string(args.b2), std::string(args.b3)};
    // A box without captions gets "OK" as its third button, so clicking it gives 3.
    if (g_box.buttons[0].empty() && g_box.buttons[1].empty() && g_box.buttons[2].empty())
        g_box.buttons[2] = "OK";
    g_box.picture = args.picture;
    g_box.text_font = args.text_font;
    g_box.button_font = args.button_font;
    // Needs the picture name stored above, and must be done before make_form, whose design event
    // lays the box out from these settings.
    read_style(upper(args.style));
    // The box becomes the current form while it is made; afterwards the constructors act on the
    // application's form again.
    const std::string current = current_form_name();
    // The form is modal, so this returns after the box has closed and the result is final.
    make_form({std::string(kBoxForm), std::string(args.parent), std::string(args.title), "CMRN", 0, 0, kBoxWidth,
               kBoxHeight});
    // The application may have closed that form while the box was open; its name is set again only
    // if the form still has a slot.
    if (FORMSLOTBYNAME(current) != 0)
        set_current_form_name(current);
    return g_box.result;
}

} // namespace

// Gives 1 for agreement, -1 for cancelling and 0 otherwise. Macros may stand anywhere in the text
// and are removed before it is shown.
int32_t SHOWMESSAGEBOX(std::string_view form, std::string_view text, std::string_view caption, int32_t type)
{
    const HWND owner = form.empty() ? nullptr : FORMHANDLEBYNAME(form);
    std::string body = line_breaks(text, item_delimiter());
    UINT icon = 0, default_button = 0;
    for (const StyleMacro &entry : kStyleMacros)
        if (take_macro(body, entry.macro))
            (entry.icon ? icon : default_button) = entry.style;
    const UserIcon user = take_user_icons(body);
    // An icon macro with a module overrides "{S}", "{!}", "{i}" and "{?}".
    if (user.module)
        icon = MB_USERICON;
    // Cut after the macros are gone, so they do not use up any of the 511 characters.
    body.resize(std::min(body.size(), kBoxTextLength));
    const std::string title(caption.substr(0, kBoxCaptionLength));
    const size_t style_index = type >= 1 && type <= 6 ? static_cast<size_t>(type) : 1;

    MSGBOXPARAMSA box{};
    box.cbSize = sizeof box;
    box.hwndOwner = owner;
    box.hInstance = user.module;
    box.lpszText = body.c_str();
    box.lpszCaption = title.c_str();
    // MB_TASKMODAL blocks the thread's other top-level windows even when no owner is given.
    box.dwStyle = kButtonStyles[style_index] | icon | default_button | MB_TASKMODAL | MB_SETFOREGROUND;
    box.lpszIcon = user.module ? MAKEINTRESOURCEA(user.id) : nullptr;
    box.dwLanguageId = kBoxLanguage;
    // No, Ignore and a box that could not be shown all end in 0, so a caller cannot tell them
    // apart.
    switch (MessageBoxIndirectA(&box)) {
    case IDOK:
    case IDRETRY:
    case IDYES: return 1;
    case IDCANCEL:
    case IDABORT: return -1;
    default: return 0;
    }
}

} // namespace vn

using namespace vn;

VN_EXPORT(int32_t) VN_MSGBOX(VNTEXT form, VNTEXT text, VNTEXT caption, VNTEXT buttons)
{
    TextArg name(form), body(text), title(caption), keyword(buttons);
    return guarded(0, [&] {
        // Called from another thread, no box appears and the result is 0, the same as for No.
        if (!on_gui_thread())
            return 0;
        return SHOWMESSAGEBOX(name.view(), body.view(), title.view(), button_type(keyword.view()));
    });
}

VN_EXPORT(int32_t)
VN_MSGBOXEX(VNTEXT parent, VNTEXT message, VNTEXT title, VNTEXT button1, VNTEXT button2, VNTEXT button3, VNTEXT picture,
            VNTEXT style, int32_t text_font, int32_t button_font)
{
    // These own the texts for the whole call; BoxArguments and the lambda only refer to them.
    TextArg p(parent), m(message), t(title), b1(button1), b2(button2), b3(button3), image(picture), s(style);
    return guarded(0, [&] {
        return show_extended_box({p.view(), m.view(), t.view(), b1.view(), b2.view(), b3.view(), image.view(), s.view(),
                                  text_font, button_font});
    });
}
