// The control constructors. Each VN_<kind> export is one recipe of the table below, and one road
// makes them all: the loading event, the kind's letters, MAKECONTROL, the follow-ups on the window
// just made, FINISHNEWCONTROL. Also item lists (VN_ADDITEMS), drag lists and rebar bands.
#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "controls/base_constructors.h"
#include "controls/control_text.h"
#include "controls/creation.h"
#include "controls/designer.h"
#include "controls/sibling_modules.h"
#include "controls/tab_control.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/form_table.h"
#include "core/form_window.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/color_table.h"
#include "resources/image_lists.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

struct Geometry {
    float x = 0, y = 0, width = 0, height = 0;
};

// One constructor call on its way along the road.
struct Call {
    int32_t id = 0;
    Geometry at;
    std::string text;      // caption, image name, item list, path or command text, as the recipe says
    std::string letters;   // as passed: after the loading event, before the filter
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
    kTreeTooltips = 1u << 6,
    kTrackbarTooltips = 1u << 7,
    kFolder = 1u << 8, // the path becomes the control's text, which shows that folder
};

struct Recipe {
    ControlKind kind;
    std::string_view allowed;                 // FILTERSTYLELETTERS
    std::string_view before = {}, after = {}; // fixed letters around the filtered ones
    Text text = Text::kNone;
    unsigned follow_ups = 0;
    bool (*available)() = nullptr;                  // what the kind needs; without it, nothing at all
    std::string (*prepare)(const Call &) = nullptr; // the letters to filter, from the letters as passed
    const char *superclass = nullptr;               // the one-shot class the window is made of
    void (*finish)(const Call &) = nullptr;         // the kind's own follow-ups
};

// ---- The kinds' own steps ----

// Removes every occurrence of the macro; true when there was one.
bool take_macro(std::string &text, std::string_view macro)
{
    bool found = false;
    for (size_t at; (at = text.find(macro)) != std::string::npos; found = true)
        text.erase(at, macro.size());
    return found;
}

// What VN_RESIZEC (current form, ID, x, y, width, height) does, on the new window: the given
// geometry again, rounded down to pixels.
void move_to_given(const Call &call)
{
    Geometry at = call.at;
    if (row_column_order())
        std::swap(at.x, at.y);
    RECT now{};
    GetWindowRect(call.window, &now);
    const int32_t width = at.width < 0 ? now.right - now.left : x_pixels(at.width);
    const int32_t height = at.height < 0 ? now.bottom - now.top : y_pixels(at.height);
    MoveWindow(call.window, x_pixels(at.x), y_pixels(at.y), width, height, TRUE);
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
constexpr Recipe kTreeViewRecipe{.kind = kTreeView, .allowed = "NBGTDHZFRSE-+VX!", .follow_ups = kTreeTooltips};
constexpr Recipe kVTrackbarRecipe{
    .kind = kVerticalTrackbar, .allowed = "GTDHZ-=BFSRLU!123456789", .follow_ups = kTrackbarTooltips};
constexpr Recipe kHTrackbarRecipe{
    .kind = kHorizontalTrackbar, .allowed = "GTDHZ-=BFSRLU!123456789", .follow_ups = kTrackbarTooltips};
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

void offer_loading_event(const Recipe &recipe, Call &call)
{
    if (loading_mode() == 0)
        return;
    LoadingValues values{call.at.x, call.at.y, call.at.width, call.at.height, {}, {}, call.letters};
    std::string &offered = recipe.text == Text::kImage ? values.image : values.text;
    offered = call.text;
    SENDLOADINGEVENT({}, call.id, values);
    call.at = {values.column, values.row, values.width, values.height};
    call.text = std::move(offered);
    call.letters = std::move(values.letters);
}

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

void add_items(HWND window, std::string_view list);
void MAKEDRAGLISTBOX(HWND list, std::string_view letters);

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
    if (steps & kTreeTooltips)
        SETUPCONTROLTOOLTIP(call.id, TVM_GETTOOLTIPS);
    if (steps & kTrackbarTooltips)
        SETUPCONTROLTOOLTIP(call.id, TBM_GETTOOLTIPS);
    if ((steps & kFolder) && !call.text.empty())
        SETCONTROLTEXT(call.form, call.id, call.text);
}

void build(const Recipe &recipe, int32_t id, Geometry at, std::string text, std::string letters)
{
    if (!running())
        return;
    if (recipe.available && !recipe.available())
        return;
    Call call{id, at, std::move(text), std::move(letters), {}, nullptr};
    offer_loading_event(recipe, call);
    const std::string prepared = recipe.prepare ? recipe.prepare(call) : call.letters;
    const std::string filtered =
        std::string(recipe.before) + FILTERSTYLELETTERS(prepared, recipe.allowed) + std::string(recipe.after);
    call.form = current_form_name();
    clear_last_created_window();
    if (recipe.superclass)
        set_superclass_name(recipe.superclass);
    MAKECONTROL(call.id, recipe.kind, call.at.x, call.at.y, call.at.width, call.at.height, caption_of(recipe, call),
                filtered);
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
    guarded([&] { build(recipe, id, {x, y, width, height}, t.str(), l.str()); });
}

// ---- Item lists and drag lists ----

struct ItemList {
    std::string_view class_name;
    UINT add;
    DWORD owner_drawn, has_strings;
};
constexpr std::array kItemLists{
    ItemList{"LISTBOX", LB_ADDSTRING, LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE, LBS_HASSTRINGS},
    ItemList{"VORNA_PLIST32", LB_ADDSTRING, LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE, LBS_HASSTRINGS},
    ItemList{"VORNA_FLIST32", LB_ADDSTRING, LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE, LBS_HASSTRINGS},
    ItemList{"COMBOBOX", CB_ADDSTRING, CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE, CBS_HASSTRINGS},
};
constexpr std::string_view kTabClass = "SYSTABCONTROL32";

void add_items(HWND window, std::string_view list)
{
    const std::string class_name = WINDOWCLASSNAME(window);
    if (class_name == kTabClass) {
        ADDTABITEMS(window, list, static_cast<int32_t>(SendMessageA(window, TCM_GETITEMCOUNT, 0, 0)));
        return;
    }
    const auto target = std::ranges::find(kItemLists, class_name, &ItemList::class_name);
    if (target == kItemLists.end())
        return;
    // An owner-drawn list without texts keeps each item's number as its item data.
    const auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    const bool numbers = (style & target->owner_drawn) && !(style & target->has_strings);
    auto add = [&](std::string_view item) {
        if (numbers) {
            SendMessageA(window, target->add, 0, round_even(read_number(item)));
        } else {
            const std::string text(item);
            SendMessageA(window, target->add, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    };
    const char delimiter = item_delimiter();
    if (!has_letter(list, delimiter)) {
        add(list);
        return;
    }
    const bool quiet = IsWindowVisible(window);
    if (quiet)
        SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    for (std::string_view item : split(list, delimiter)) {
        if (!IsWindow(window)) // an owner-draw event may have unloaded it
            return;
        add(item);
    }
    if (quiet && IsWindow(window)) {
        SendMessageA(window, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(window, nullptr, FALSE);
    }
}

// A drag list can be neither sorted, multi-column, multiple-selection nor a combo box.
void MAKEDRAGLISTBOX(HWND list, std::string_view letters)
{
    if (upper(letters).find_first_of("A>ME") != std::string::npos)
        return;
    if (MakeDragList(list))
        note_drag_list();
}

// ---- Rebar bands ----

struct BandLetter {
    char letter;
    UINT with, without;
};
constexpr std::array kBandLetters{
    BandLetter{'.', RBBS_BREAK, 0},
    BandLetter{'E', RBBS_CHILDEDGE, 0},
    BandLetter{'?', 0, RBBS_FIXEDSIZE},
    BandLetter{'>', RBBS_USECHEVRON, 0},
    BandLetter{'|', RBBS_GRIPPERALWAYS, RBBS_NOGRIPPER},
    BandLetter{'H', RBBS_HIDDEN, 0},
    BandLetter{'V', RBBS_VARIABLEHEIGHT, 0},
};
constexpr std::string_view kPageFormLetters = "SK#F"; // passed on to the page form, in this order
constexpr std::string_view kRebarClass = "REBARWINDOW32";
constexpr UINT kBandInfoSize = 80; // the band fields up to the header size
static_assert(offsetof(REBARBANDINFOA, cxHeader) + sizeof(UINT) == kBandInfoSize);

struct BandArguments {
    std::string parent;
    int32_t rebar_id = 0;
    float width = 0, height = 0;
    std::string child, text;
    int32_t image = -1, header = -1;
    std::string picture, letters;
};

void add_rebar_form(BandArguments band)
{
    if (!running())
        return;
    const HWND rebar = CONTROLHANDLE(band.parent, band.rebar_id, true);
    if (!rebar || WINDOWCLASSNAME(rebar) != kRebarClass)
        return;
    if (upper_trim(band.parent) == "{ME}")
        band.parent = FORMNAMEBYHANDLE(mestack_top());
    std::string letters = upper(band.letters);
    const int32_t foreground = current_foreground(), background = current_background();
    std::string form_letters = "P";
    for (char letter : kPageFormLetters) {
        if (has_letter(letters, letter)) {
            form_letters += letter;
            std::erase(letters, letter);
        }
    }
    const bool existed = FORMHANDLEBYNAME(band.child) != nullptr;
    set_band_parent(rebar);
    make_form({band.child, band.parent, {}, form_letters, 0, 0, band.width, band.height});
    // A refused form leaves the one-shot parent set; the next, unrelated form must not take it.
    set_band_parent(nullptr);
    // The design routine of the page may have unloaded the rebar.
    const HWND page = FORMHANDLEBYNAME(band.child);
    if (existed || !page || !IsWindow(rebar) || GetParent(page) != rebar)
        return;

    REBARBANDINFOA info{};
    info.cbSize = kBandInfoSize;
    info.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID | RBBIM_IDEALSIZE;
    if (foreground != -1 && background != -1)
        info.fMask |= RBBIM_COLORS;
    if (band.image >= 0)
        info.fMask |= RBBIM_IMAGE;
    if (!band.text.empty())
        info.fMask |= RBBIM_TEXT;
    if (band.header >= 0)
        info.fMask |= RBBIM_HEADERSIZE;
    const auto picture = static_cast<HBITMAP>(image_handle(band.picture));
    if (picture)
        info.fMask |= RBBIM_BACKGROUND;
    for (const BandLetter &entry : kBandLetters)
        info.fStyle |= has_letter(letters, entry.letter) ? entry.with : entry.without;
    info.clrFore = color_value(foreground, true);
    info.clrBack = color_value(background, false);
    info.lpText = band.text.data();
    info.cch = 0;
    info.iImage = band.image;
    info.hwndChild = page;
    info.cxMinChild = static_cast<UINT>(x_pixels(band.width));
    info.cyMinChild = static_cast<UINT>(y_pixels(band.height));
    info.cx = static_cast<UINT>(x_pixels(band.width));
    info.hbmBack = picture;
    const auto bands = static_cast<UINT>(SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0));
    info.wID = bands + static_cast<UINT>(band.rebar_id) + 1;
    info.cyChild = static_cast<UINT>(y_pixels(band.height));
    info.cyMaxChild = static_cast<UINT>(y_pixels(3 * band.height));
    info.cyIntegral = static_cast<UINT>(y_pixels(0.5f));
    info.cxIdeal = static_cast<UINT>(x_pixels(band.width));
    info.lParam = 0;
    info.cxHeader = static_cast<UINT>(band.header);
    SendMessageA(rebar, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info));
}

} // namespace

void make_abort_cancel_button()
{
    guarded([] { build(kButtonRecipe, 2, {10, 3.5f, 10, 1.5f}, "Cancel", "T"); });
}

void make_own_control(OwnControl kind, int32_t id, float x, float y, float width, float height, std::string text,
                      std::string letters)
{
    static constexpr const Recipe *kRecipes[] = {&kButtonRecipe, &kOwnerDrawnButtonRecipe, &kTextRecipe,
                                                 &kLabelRecipe,  &kPictureRecipe,          &kIconRecipe};
    build(*kRecipes[static_cast<size_t>(kind)], id, {x, y, width, height}, std::move(text), std::move(letters));
}

void construct_combo_box(KindCall call)
{
    build(kComboBoxRecipe, call.id, {call.x, call.y, call.width, call.height}, std::move(call.text),
          std::move(call.letters));
}
void construct_list_box(KindCall call)
{
    build(kListBoxRecipe, call.id, {call.x, call.y, call.width, call.height}, std::move(call.text),
          std::move(call.letters));
}
void construct_owner_drawn_list(KindCall call)
{
    build(kOwnerDrawnListRecipe, call.id, {call.x, call.y, call.width, call.height}, std::move(call.text),
          std::move(call.letters));
}
void construct_label(KindCall call)
{
    build(kLabelRecipe, call.id, {call.x, call.y, call.width, call.height}, std::move(call.text),
          std::move(call.letters));
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_BUTTON(int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters)
{
    construct(kButtonRecipe, id, x, y, width, height, caption, letters);
}

VN_EXPORT(void) VN_ODBUTTON(int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters)
{
    construct(kOwnerDrawnButtonRecipe, id, x, y, width, height, caption, letters);
}

VN_EXPORT(void) VN_PBUTTON(int32_t id, float x, float y, float width, float height, VNTEXT picture, VNTEXT letters)
{
    construct(kPictureButtonRecipe, id, x, y, width, height, picture, letters);
}

VN_EXPORT(void) VN_IBUTTON(int32_t id, float x, float y, float width, float height, VNTEXT icon, VNTEXT letters)
{
    construct(kIconButtonRecipe, id, x, y, width, height, icon, letters);
}

VN_EXPORT(void) VN_FRAME(int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters)
{
    construct(kFrameRecipe, id, x, y, width, height, caption, letters);
}

VN_EXPORT(void) VN_RADIO(int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters)
{
    construct(kRadioRecipe, id, x, y, width, height, caption, letters);
}

VN_EXPORT(void) VN_CHECKBOX(int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters)
{
    construct(kCheckBoxRecipe, id, x, y, width, height, caption, letters);
}

VN_EXPORT(void) VN_COMBOBOX(int32_t id, float x, float y, float width, float height, VNTEXT items, VNTEXT letters)
{
    construct(kComboBoxRecipe, id, x, y, width, height, items, letters);
}

VN_EXPORT(void) VN_LISTBOX(int32_t id, float x, float y, float width, float height, VNTEXT items, VNTEXT letters)
{
    construct(kListBoxRecipe, id, x, y, width, height, items, letters);
}

VN_EXPORT(void) VN_ODLISTBOX(int32_t id, float x, float y, float width, float height, VNTEXT items, VNTEXT letters)
{
    construct(kOwnerDrawnListRecipe, id, x, y, width, height, items, letters);
}

VN_EXPORT(void) VN_PLISTBOX(int32_t id, float x, float y, float width, float height, VNTEXT items, VNTEXT letters)
{
    construct(kPropertyListRecipe, id, x, y, width, height, items, letters);
}

VN_EXPORT(void) VN_FLISTBOX(int32_t id, float x, float y, float width, float height, VNTEXT path, VNTEXT letters)
{
    construct(kFileListRecipe, id, x, y, width, height, path, letters);
}

VN_EXPORT(void) VN_ADDITEMS(VNTEXT form, int32_t id, VNTEXT items)
{
    TextArg name(form), list(items);
    guarded([&] {
        if (const HWND window = CONTROLHANDLE(name.view(), id, true))
            add_items(window, list.view());
    });
}

VN_EXPORT(void) VN_TEXT(int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters)
{
    construct(kTextRecipe, id, x, y, width, height, caption, letters);
}

VN_EXPORT(void) VN_RICHTEXT1(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    construct(kRichText1Recipe, id, x, y, width, height, nullptr, letters);
}

VN_EXPORT(void) VN_RICHTEXT2(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    construct(kRichText2Recipe, id, x, y, width, height, nullptr, letters);
}

VN_EXPORT(void) VN_LOADMASKEDITLIB(VNTEXT file, VNTEXT class_name)
{
    TextArg f(file), c(class_name);
    guarded([&] {
        if (running())
            set_masked_edit_library(f.view(), c.view());
    });
}

VN_EXPORT(void) VN_LABEL(int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters)
{
    construct(kLabelRecipe, id, x, y, width, height, caption, letters);
}

VN_EXPORT(void) VN_PICTURE(int32_t id, float x, float y, float width, float height, VNTEXT picture, VNTEXT letters)
{
    construct(kPictureRecipe, id, x, y, width, height, picture, letters);
}

VN_EXPORT(void) VN_ICON(int32_t id, float x, float y, float width, float height, VNTEXT icon, VNTEXT letters)
{
    construct(kIconRecipe, id, x, y, width, height, icon, letters);
}

VN_EXPORT(void) VN_SHAPE(int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters)
{
    construct(kShapeRecipe, id, x, y, width, height, caption, letters);
}

VN_EXPORT(void) VN_HSCROLL(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    construct(kHScrollRecipe, id, x, y, width, height, nullptr, letters);
}

VN_EXPORT(void) VN_VSCROLL(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    construct(kVScrollRecipe, id, x, y, width, height, nullptr, letters);
}

VN_EXPORT(void) VN_HTRACKBAR(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    construct(kHTrackbarRecipe, id, x, y, width, height, nullptr, letters);
}

VN_EXPORT(void) VN_VTRACKBAR(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    construct(kVTrackbarRecipe, id, x, y, width, height, nullptr, letters);
}

VN_EXPORT(void) VN_PROGRESSBAR(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    construct(kProgressBarRecipe, id, x, y, width, height, nullptr, letters);
}

VN_EXPORT(void) VN_TREEVIEW(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    construct(kTreeViewRecipe, id, x, y, width, height, nullptr, letters);
}

VN_EXPORT(void) VN_CANVAS(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    construct(kCanvasRecipe, id, x, y, width, height, nullptr, letters);
}

VN_EXPORT(void) VN_GLCANVAS(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    construct(kGlCanvasRecipe, id, x, y, width, height, nullptr, letters);
}

VN_EXPORT(void) VN_PRELOADGL(void)
{
    guarded([] {
        if (running())
            LOADGLLIBRARY();
    });
}

VN_EXPORT(void)
VN_TURTLEPICTURE(int32_t id, float x, float y, float width, float height, VNTEXT commands, VNTEXT letters)
{
    construct(kTurtleRecipe, id, x, y, width, height, commands, letters);
}

VN_EXPORT(void) VN_HANDLECTRL(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    construct(kDragHandlesRecipe, id, x, y, width, height, nullptr, letters);
}

VN_EXPORT(void) VN_MCICONTROL(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    construct(kMciRecipe, id, x, y, width, height, nullptr, letters);
}

VN_EXPORT(void) VN_DBOX(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    construct(kDialogBoxRecipe, id, x, y, width, height, nullptr, letters);
}

VN_EXPORT(void)
VN_REBAR(int32_t id, float x, float y, float width, float height, int32_t image_list, VNTEXT letters)
{
    TextArg l(letters);
    guarded([&] { build(kRebarRecipe, id, {x, y, width, height}, number_text(image_list), l.str()); });
}

VN_EXPORT(void)
VN_ADDRBFORM(VNTEXT parent_form, int32_t rebar_id, float width, float height, VNTEXT child_form, VNTEXT band_text,
             int32_t image, int32_t header_size, VNTEXT picture, VNTEXT letters)
{
    TextArg parent(parent_form), child(child_form), text(band_text), name(picture), l(letters);
    guarded([&] {
        add_rebar_form(
            {parent.str(), rebar_id, width, height, child.str(), text.str(), image, header_size, name.str(), l.str()});
    });
}

VN_EXPORT(void) VN_PAGER(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    construct(kPagerRecipe, id, x, y, width, height, nullptr, letters);
}
