// The control constructors. Each VN_<kind> export is one recipe of the table below, and one road
// makes them all: the loading event, the kind's letters, MAKECONTROL, the follow-ups on the window
// just made, FINISHNEWCONTROL.
#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "controls/base_constructors.h"
#include "controls/common_controls.h"
#include "controls/control_images.h"
#include "controls/control_text.h"
#include "controls/creation.h"
#include "controls/designer.h"
#include "controls/item_lists.h"
#include "controls/sibling_modules.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/geometry.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/color_table.h"
#include "resources/image_lists.h"
#include "vorna.h"

namespace vn {
namespace {

// One constructor call on its way along the road. Its text is the caption, image name, item list,
// path or command text, as the recipe says; its letters are those left by the loading event,
// before the filter.
struct Call : KindCall {
    std::string form;      // the current form when the control was made
    HWND window = nullptr; // the window this call made
};

// What the constructor's text is, and how the loading event offers it.
enum class Text {
    kNone,    // no text argument
    kCaption, // offered as "T"; the caption
    kLabel,   // offered as "T"; the caption, each item delimiter a line break
    kImage,   // offered as "I"; no caption
    kData,    // offered as "T" (an item list or a path); no caption
};

// Follow-ups on the new window, run in the order of their bits.
enum FollowUp : unsigned {
    kDragListFirst = 1u << 0, // "^" in the letters: a drag list, before the items
    kItems = 1u << 1,         // the text as item list
    kDragListAfter = 1u << 2, // "^": a drag list, after the items
    kImage = 1u << 3,         // the text names the picture or icon to show
    kGivenSize = 1u << 4,     // "+": the given geometry again (a static control takes its image's size)
    kPercentRange = 1u << 5,  // range 0..100 at 0
    kFolder = 1u << 6,        // the path becomes the control's text, which shows that folder
};

struct Recipe {
    ControlKind kind;
    std::string_view allowed;                 // FILTERSTYLELETTERS
    std::string_view before = {}, after = {}; // fixed letters around the filtered ones
    Text text = Text::kNone;
    unsigned follow_ups = 0;
    UINT tooltips = 0;             // after the follow-ups: the message that asks for the kind's tooltip window
    bool (*available)() = nullptr; // what the kind needs; without it, nothing at all
    std::string (*prepare)(const Call &) = nullptr; // the letters to filter, from the letters as passed
    const char *superclass = nullptr;               // the one-shot class the window is made of
    void (*finish)(const Call &) = nullptr;         // the kind's own follow-ups
};

// ---- The kinds' own steps ----

// What VN_RESIZEC (current form, ID, x, y, width, height) does, on the new window: the given
// geometry again, rounded down to pixels.
void move_to_given(const Call &call)
{
    float x = call.x, y = call.y;
    if (row_column_order())
        std::swap(x, y);
    RECT now{};
    GetWindowRect(call.window, &now);
    const int32_t width = call.width < 0 ? now.right - now.left : x_pixels(call.width);
    const int32_t height = call.height < 0 ? now.bottom - now.top : y_pixels(call.height);
    MoveWindow(call.window, x_pixels(x), y_pixels(y), width, height, TRUE);
}

// "{mask}" with something between the braces: the edit will be a masked edit.
bool has_mask(std::string_view letters) noexcept
{
    const size_t open = letters.find('{'), close = letters.find('}');
    return open != std::string_view::npos && close != std::string_view::npos && close > open + 1;
}

std::string text_letters(const Call &call)
{
    // Nothing is made for these IDs, and a mask taken now would wait for an unrelated edit.
    if (call.id <= 0)
        return call.letters;
    std::string rest = SPLITTEXTMACROS(call.letters);
    if (has_mask(call.letters) && !masked_edit_module_loaded())
        load_masked_edit_module();
    return rest;
}

// A rich edit has several lines unless "1" is given.
std::string rich_text_letters(const Call &call)
{
    return has_letter(call.letters, '1') ? call.letters : call.letters + 'M';
}

void rich_text_follow_ups(const Call &call)
{
    auto mask = static_cast<DWORD>(SendMessageA(call.window, EM_GETEVENTMASK, 0, 0));
    if (rich_edit_version() == 2 && has_letter(call.letters, '@'))
        mask |= ENM_LINK;
    if (has_letter(call.letters, '?'))
        mask |= ENM_CHANGE;
    SendMessageA(call.window, EM_SETEVENTMASK, 0, static_cast<LPARAM>(mask));
    if (has_letter(call.letters, ']'))
        move_to_given(call);
}

// The buffer options are reachable only through their macros; the bare letters are dropped.
std::string canvas_letters(const Call &call)
{
    std::string letters = upper(call.letters);
    std::erase_if(letters, [](char c) { return c == '@' || c == '#' || c == '*' || c == '&'; });
    if (take_macro(letters, "{DIB}")) {
        letters += '@';
        if (take_macro(letters, "{24}"))
            letters += '#';
        else if (take_macro(letters, "{16}"))
            letters += '*';
    }
    if (take_macro(letters, "{DBUF}"))
        letters += '&';
    return letters;
}

std::string dialog_box_letters(const Call &call)
{
    load_dialog_box_module();
    return call.letters;
}

struct PagerBorder {
    char letter;
    int32_t border;
};
constexpr std::array kPagerBorders{PagerBorder{'M', 3}, PagerBorder{'W', 5}, PagerBorder{'N', 0}}; // later ones win

void pager_follow_ups(const Call &call)
{
    const std::string letters = upper(call.letters);
    const int32_t unit = has_letter(letters, 'V') ? y_pixels(0.5f) : x_pixels(1.0f);
    int32_t border = 1;
    for (const PagerBorder &entry : kPagerBorders)
        if (has_letter(letters, entry.letter))
            border = entry.border;
    if (has_letter(letters, '+'))
        border *= 2;
    int32_t buttons = -1; // the highest digit wins
    for (char digit = '0'; digit <= '9'; ++digit)
        if (has_letter(letters, digit))
            buttons = digit - '0';
    if (current_background() >= 0)
        SendMessageA(call.window, PGM_SETBKCOLOR, 0, static_cast<LPARAM>(color_value(current_background(), false)));
    SendMessageA(call.window, PGM_SETBORDER, 0, border);
    if (buttons >= 0 && unit * buttons >= 0)
        SendMessageA(call.window, PGM_SETBUTTONSIZE, 0, unit * buttons);
}

void rebar_follow_ups(const Call &call)
{
    REBARINFO info{};
    info.cbSize = sizeof info;
    if (const HIMAGELIST list = image_list_handle(round_even(read_number(call.text)))) {
        info.fMask = RBIM_IMAGELIST;
        info.himl = list;
    }
    SendMessageA(call.window, RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
}
static_assert(sizeof(REBARINFO) == 12);

// ---- The recipes ----

constexpr Recipe kButtonRecipe{.kind = kPushButton, .allowed = "GTDHZ-LXO@RSFA2", .text = Text::kCaption};
constexpr Recipe kOwnerDrawnButtonRecipe{
    .kind = kPushButton, .allowed = "AGTDHZFRS-I", .after = "#", .text = Text::kCaption};
constexpr Recipe kPictureButtonRecipe{
    .kind = kPushButton, .allowed = "GTDHZ-XO@FRSA2", .before = "P", .text = Text::kImage, .follow_ups = kImage};
constexpr Recipe kIconButtonRecipe{
    .kind = kPushButton, .allowed = "GTDHZ-XO@FRSA2", .before = "!", .text = Text::kImage, .follow_ups = kImage};
constexpr Recipe kFrameRecipe{.kind = kGroupBox, .allowed = "GTDHZ-A2", .text = Text::kCaption};
constexpr Recipe kRadioRecipe{.kind = kRadioButton, .allowed = "GTDHZFRS-LA2I", .text = Text::kCaption};
constexpr Recipe kCheckBoxRecipe{.kind = kCheckBox, .allowed = "GTDHZFRS-LA2I", .text = Text::kCaption};
constexpr Recipe kComboBoxRecipe{
    .kind = kComboBox, .allowed = "GTDHZ-AEVJO?$", .text = Text::kData, .follow_ups = kItems};
constexpr Recipe kListBoxRecipe{
    .kind = kListBox, .allowed = "GTDHZFRS-MAEV>J", .text = Text::kData, .follow_ups = kItems | kDragListAfter};
constexpr Recipe kOwnerDrawnListRecipe{.kind = kListBox,
                                       .allowed = "NGTDHZFRS-?$AJMV#",
                                       .after = "&",
                                       .text = Text::kData,
                                       .follow_ups = kDragListFirst | kItems};
constexpr Recipe kPropertyListRecipe{
    .kind = kPropertyList, .allowed = "GTDHZFRSAJV>", .text = Text::kData, .follow_ups = kItems};
constexpr Recipe kFileListRecipe{
    .kind = kFileList, .allowed = "GTDHZFRSAJV>M", .text = Text::kData, .follow_ups = kFolder};
constexpr Recipe kTextRecipe{
    .kind = kEdit, .allowed = "GTDHZFRS-ECBVMUN*>", .text = Text::kCaption, .prepare = text_letters};
constexpr Recipe kRichText1Recipe{.kind = kRichEdit,
                                  .allowed = "GTDHZS-EBVM]AC>",
                                  .available = [] { return LOADRICHEDITLIBRARY(1); },
                                  .prepare = rich_text_letters,
                                  .finish = rich_text_follow_ups};
constexpr Recipe kRichText2Recipe{.kind = kRichEdit,
                                  .allowed = "GTDHZS-EBVM]AC>",
                                  .available = [] { return LOADRICHEDITLIBRARY(2); },
                                  .prepare = rich_text_letters,
                                  .finish = rich_text_follow_ups};
constexpr Recipe kLabelRecipe{.kind = kLabel, .allowed = "^GTDHZFRS-LCIAO_", .text = Text::kLabel};
constexpr Recipe kPictureRecipe{.kind = kPicture,
                                .allowed = "GTDHZFRS-+CA",
                                .before = "P",
                                .text = Text::kImage,
                                .follow_ups = kImage | kGivenSize};
constexpr Recipe kIconRecipe{
    .kind = kPicture, .allowed = "GTDHZFRS-+A", .text = Text::kImage, .follow_ups = kImage | kGivenSize};
constexpr Recipe kHScrollRecipe{.kind = kHorizontalScrollBar, .allowed = "GTDHZ-"};
constexpr Recipe kVScrollRecipe{.kind = kVerticalScrollBar, .allowed = "GTDHZ-"};
constexpr Recipe kProgressBarRecipe{.kind = kProgressBar, .allowed = "GTDH-V", .follow_ups = kPercentRange};
constexpr Recipe kTurtleRecipe{
    .kind = kTurtlePicture, .allowed = "GTDHZSFRI+", .text = Text::kCaption, .available = ENSURETURTLECLASS};
constexpr Recipe kDragHandlesRecipe{.kind = kDragHandles, .allowed = "H", .available = ENSUREDRAGHANDLECLASS};
constexpr Recipe kTreeViewRecipe{.kind = kTreeView, .allowed = "NBGTDHZFRSE-+VX!", .tooltips = TVM_GETTOOLTIPS};
constexpr Recipe kListViewRecipe{
    .kind = kListView, .allowed = "GTDHZFRS-PIEMV#AXO?!NJ", .text = Text::kCaption, .tooltips = LVM_GETTOOLTIPS};
constexpr Recipe kVTrackbarRecipe{
    .kind = kVerticalTrackbar, .allowed = "GTDHZ-=BFSRLU!123456789", .tooltips = TBM_GETTOOLTIPS};
constexpr Recipe kHTrackbarRecipe{
    .kind = kHorizontalTrackbar, .allowed = "GTDHZ-=BFSRLU!123456789", .tooltips = TBM_GETTOOLTIPS};
constexpr Recipe kCanvasRecipe{.kind = kCanvas, .allowed = "GTDHZSFR+@#*&C<", .prepare = canvas_letters};
constexpr Recipe kGlCanvasRecipe{.kind = kCanvas,
                                 .allowed = "GTDHZSFR+@#*&C<",
                                 .available = LOADGLLIBRARY,
                                 .prepare = canvas_letters,
                                 .superclass = "VNGLCANVAS32"};
constexpr Recipe kMciRecipe{.kind = kMciControl, .allowed = "GTFRDHZS", .available = LOADMCILIBRARY};
constexpr Recipe kDialogBoxRecipe{.kind = kDialogBox, .allowed = "GTDHZS", .prepare = dialog_box_letters};
constexpr Recipe kShapeRecipe{.kind = kShape, .allowed = "THV/\\[(234IA?", .text = Text::kCaption};
constexpr Recipe kRebarRecipe{
    .kind = kRebar, .allowed = "TGFRZSDHA[?VB<>N^", .text = Text::kImage, .finish = rebar_follow_ups};
constexpr Recipe kPagerRecipe{.kind = kPager, .allowed = "DHAVTG", .finish = pager_follow_ups};

// ---- The road ----

std::string caption_of(const Recipe &recipe, const Call &call)
{
    switch (recipe.text) {
    case Text::kCaption: return call.text;
    case Text::kLabel: {
        std::string caption;
        for (char c : call.text)
            caption += c == item_delimiter() ? std::string("\r\n") : std::string(1, c);
        return caption;
    }
    default: return {};
    }
}

// The window this call made; 0 when none (so that no follow-up reaches an older control of that ID).
HWND made_window(int32_t id) noexcept
{
    const HWND window = LASTCREATEDWINDOW();
    return window && IsWindow(window) && GetDlgCtrlID(window) == id ? window : nullptr;
}

void run_follow_ups(const Recipe &recipe, const Call &call)
{
    const unsigned steps = recipe.follow_ups;
    const bool drag_list = has_letter(call.letters, '^');
    if ((steps & kDragListFirst) && drag_list)
        MAKEDRAGLISTBOX(call.window, call.letters);
    if ((steps & kItems) && !call.text.empty())
        add_items(call.window, call.text);
    if ((steps & kDragListAfter) && drag_list && IsWindow(call.window))
        MAKEDRAGLISTBOX(call.window, call.letters);
    if ((steps & kImage) && !call.text.empty())
        set_control_image(call.form, call.id, call.text);
    if ((steps & kGivenSize) && has_letter(call.letters, '+') && IsWindow(call.window))
        move_to_given(call);
    if (steps & kPercentRange) {
        SendMessageA(call.window, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
        SendMessageA(call.window, PBM_SETPOS, 0, 0);
    }
    if ((steps & kFolder) && !call.text.empty())
        SETCONTROLTEXT(call.form, call.id, call.text);
    if (recipe.tooltips)
        SETUPCONTROLTOOLTIP(call.id, recipe.tooltips);
}

void build(const Recipe &recipe, KindCall given)
{
    if (!running())
        return;
    if (recipe.available && !recipe.available())
        return;
    Call call{std::move(given), {}, nullptr};
    offer_loading_event(call, recipe.text == Text::kImage ? Offered::kImage : Offered::kCaption);
    const std::string prepared = recipe.prepare ? recipe.prepare(call) : call.letters;
    const std::string filtered =
        std::string(recipe.before) + FILTERSTYLELETTERS(prepared, recipe.allowed) + std::string(recipe.after);
    call.form = current_form_name();
    clear_last_created_window();
    if (recipe.superclass)
        set_superclass_name(recipe.superclass);
    MAKECONTROL(call.id, recipe.kind, call.x, call.y, call.width, call.height, caption_of(recipe, call), filtered);
    // Taken when a window was made; a call that made none must not leave it for another control.
    if (recipe.superclass)
        set_superclass_name({});
    call.window = made_window(call.id);
    if (call.window) {
        run_follow_ups(recipe, call);
        if (recipe.finish && IsWindow(call.window))
            recipe.finish(call);
    }
    FINISHNEWCONTROL();
}

void construct(const Recipe &recipe, int32_t id, float x, float y, float width, float height, BSTR text,
               BSTR letters) noexcept
{
    TextArg t(text), l(letters);
    guarded([&] { build(recipe, {id, x, y, width, height, t.str(), l.str()}); });
}

} // namespace

void make_abort_cancel_button()
{
    guarded([] { build(kButtonRecipe, {2, 10, 3.5f, 10, 1.5f, "Cancel", "T"}); });
}

void make_own_control(OwnControl kind, int32_t id, float x, float y, float width, float height, std::string text,
                      std::string letters)
{
    static constexpr const Recipe *kRecipes[] = {&kButtonRecipe, &kOwnerDrawnButtonRecipe, &kTextRecipe,
                                                 &kLabelRecipe,  &kPictureRecipe,          &kIconRecipe};
    build(*kRecipes[static_cast<size_t>(kind)], {id, x, y, width, height, std::move(text), std::move(letters)});
}

void construct_combo_box(KindCall call) { build(kComboBoxRecipe, std::move(call)); }
void construct_list_box(KindCall call) { build(kListBoxRecipe, std::move(call)); }
void construct_owner_drawn_list(KindCall call) { build(kOwnerDrawnListRecipe, std::move(call)); }
void construct_label(KindCall call) { build(kLabelRecipe, std::move(call)); }
void construct_list_view(KindCall call) { build(kListViewRecipe, std::move(call)); }

} // namespace vn

using namespace vn;

// Each constructor export hands its arguments to its recipe; the two shapes differ only in whether
// the constructor takes a text before its letters.
#define CONSTRUCTOR_WITH_TEXT(name, recipe)                                                                            \
    VN_EXPORT(void) name(int32_t id, float x, float y, float width, float height, VNTEXT text, VNTEXT letters)         \
    {                                                                                                                  \
        construct(recipe, id, x, y, width, height, text, letters);                                                     \
    }
#define CONSTRUCTOR(name, recipe)                                                                                      \
    VN_EXPORT(void) name(int32_t id, float x, float y, float width, float height, VNTEXT letters)                      \
    {                                                                                                                  \
        construct(recipe, id, x, y, width, height, nullptr, letters);                                                  \
    }

CONSTRUCTOR_WITH_TEXT(VN_BUTTON, kButtonRecipe)
CONSTRUCTOR_WITH_TEXT(VN_ODBUTTON, kOwnerDrawnButtonRecipe)
CONSTRUCTOR_WITH_TEXT(VN_PBUTTON, kPictureButtonRecipe)
CONSTRUCTOR_WITH_TEXT(VN_IBUTTON, kIconButtonRecipe)
CONSTRUCTOR_WITH_TEXT(VN_FRAME, kFrameRecipe)
CONSTRUCTOR_WITH_TEXT(VN_RADIO, kRadioRecipe)
CONSTRUCTOR_WITH_TEXT(VN_CHECKBOX, kCheckBoxRecipe)
CONSTRUCTOR_WITH_TEXT(VN_COMBOBOX, kComboBoxRecipe)
CONSTRUCTOR_WITH_TEXT(VN_LISTBOX, kListBoxRecipe)
CONSTRUCTOR_WITH_TEXT(VN_ODLISTBOX, kOwnerDrawnListRecipe)
CONSTRUCTOR_WITH_TEXT(VN_PLISTBOX, kPropertyListRecipe)
CONSTRUCTOR_WITH_TEXT(VN_FLISTBOX, kFileListRecipe)
CONSTRUCTOR_WITH_TEXT(VN_TEXT, kTextRecipe)
CONSTRUCTOR(VN_RICHTEXT1, kRichText1Recipe)
CONSTRUCTOR(VN_RICHTEXT2, kRichText2Recipe)
CONSTRUCTOR_WITH_TEXT(VN_LABEL, kLabelRecipe)
CONSTRUCTOR_WITH_TEXT(VN_PICTURE, kPictureRecipe)
CONSTRUCTOR_WITH_TEXT(VN_ICON, kIconRecipe)
CONSTRUCTOR_WITH_TEXT(VN_SHAPE, kShapeRecipe)
CONSTRUCTOR(VN_HSCROLL, kHScrollRecipe)
CONSTRUCTOR(VN_VSCROLL, kVScrollRecipe)
CONSTRUCTOR(VN_HTRACKBAR, kHTrackbarRecipe)
CONSTRUCTOR(VN_VTRACKBAR, kVTrackbarRecipe)
CONSTRUCTOR(VN_PROGRESSBAR, kProgressBarRecipe)
CONSTRUCTOR(VN_TREEVIEW, kTreeViewRecipe)
CONSTRUCTOR_WITH_TEXT(VN_LISTVIEW, kListViewRecipe)
CONSTRUCTOR(VN_CANVAS, kCanvasRecipe)
CONSTRUCTOR(VN_GLCANVAS, kGlCanvasRecipe)
CONSTRUCTOR_WITH_TEXT(VN_TURTLEPICTURE, kTurtleRecipe)
CONSTRUCTOR(VN_HANDLECTRL, kDragHandlesRecipe)
CONSTRUCTOR(VN_MCICONTROL, kMciRecipe)
CONSTRUCTOR(VN_DBOX, kDialogBoxRecipe)
CONSTRUCTOR(VN_PAGER, kPagerRecipe)

#undef CONSTRUCTOR_WITH_TEXT
#undef CONSTRUCTOR

VN_EXPORT(void) VN_LOADMASKEDITLIB(VNTEXT file, VNTEXT class_name)
{
    TextArg f(file), c(class_name);
    guarded([&] {
        if (running())
            set_masked_edit_library(f.view(), c.view());
    });
}

VN_EXPORT(void) VN_PRELOADGL(void)
{
    guarded([] {
        if (running())
            LOADGLLIBRARY();
    });
}

VN_EXPORT(void)
VN_REBAR(int32_t id, float x, float y, float width, float height, int32_t image_list, VNTEXT letters)
{
    TextArg l(letters);
    guarded([&] { build(kRebarRecipe, {id, x, y, width, height, number_text(image_list), l.str()}); });
}
