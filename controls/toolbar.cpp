// Toolbars: the form's own toolbar, docked at its top or bottom edge, and freely placed toolbar
// strips, both built from a bitmap text, a button definition and style letters (read by
// controls/toolbar_definition.h); the button operations and the exports that size and query them.
//
// Buttons are addressed by command ID: those of a toolbar with control ID n are n + 1, n + 2, ...,
// those of a strip 1, 2, ... (separators have none).
#include "controls/toolbar.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "controls/common_controls.h"
#include "controls/creation.h"
#include "controls/toolbar_definition.h"
#include "controls/tooltips.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/form_table.h"
#include "core/form_window.h"
#include "core/gdi.h"
#include "core/geometry.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/color_table.h"
#include "resources/image_lists.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr std::string_view kToolbarClass = "TOOLBARWINDOW32";
// Size in form units of the form's own toolbar at creation; a strip replaces both with the size
// the caller gave.
constexpr float kToolbarWidth = 12, kToolbarHeight = 6;
// These are the 32-bit sizes. Both records hold pointer-sized fields, so a 64-bit build stops here
// instead of sending buttons in another layout.
static_assert(sizeof(TBBUTTON) == 20 && sizeof(TBBUTTONINFOA) == 32, "the records the toolbar messages take");

// The one-shot picture of VN_APPENDTBPICT whose images follow the next toolbar's own.
HBITMAP g_appended_picture = nullptr;

// ---- The images ----

enum class ImageSource { kBitmap, kImageLists };

// What read_images found and give_images sends. With kBitmap the fields bitmap and count matter,
// with kImageLists the list numbers do. As usable starts false, an early return from read_images
// makes TOOLBARBUILD refuse the toolbar.
struct Images {
    ImageSource source = ImageSource::kBitmap;
    TBADDBITMAP bitmap{};
    int32_t count = 0;
    std::array<int32_t, 3> lists{}; // normal, hot, disabled; 0 = none
    int32_t width = 0, height = 0;
    bool usable = false;
};

struct StandardImages {
    std::string_view name;
    UINT_PTR id;
    int32_t size;
};
constexpr std::array kStandardImages{
    StandardImages{"", IDB_STD_SMALL_COLOR, 16}, StandardImages{"#SMALLSTD", IDB_STD_SMALL_COLOR, 16},
    StandardImages{"#LARGESTD", IDB_STD_LARGE_COLOR, 32}, StandardImages{"#SMALLVIEW", IDB_VIEW_SMALL_COLOR, 16},
    StandardImages{"#LARGEVIEW", IDB_VIEW_LARGE_COLOR, 32}};

// Tries the text as a standard set, then as image list numbers in brackets, then as the name of a
// picture. The sizes from the style letters hold unless the chosen source sets its own.
Images read_images(std::string_view text, const ToolbarLetters &letters, const ToolbarDefinition &definition)
{
    Images images;
    images.width = letters.image_width;
    images.height = letters.image_height;
    const std::string key = upper(text);
    // The whole text has to match, in either case, because it is compared in upper case.
    const auto standard = std::ranges::find(kStandardImages, std::string_view(key), &StandardImages::name);
    if (standard != kStandardImages.end()) {
        // With HINST_COMMCTRL the second field is the number of a built-in set, not a bitmap
        // handle. The set's own size replaces what the letters asked for.
        images.bitmap = {HINST_COMMCTRL, standard->id};
        images.width = images.height = standard->size;
        images.count = static_cast<int32_t>(definition.button_count);
    } else if (key.starts_with('[')) {
        images.source = ImageSource::kImageLists;
        size_t at = 0;
        // "[4][5]" gives the lists 4, 5 and 0: the search for the next pair starts behind the last
        // "]", and the first missing bracket ends the loop with the remaining lists at 0.
        for (int32_t &list : images.lists) {
            const size_t open = key.find('[', at), close = open == std::string::npos ? open : key.find(']', open);
            if (close == std::string::npos)
                break;
            list = round_even(read_number(std::string_view(key).substr(open + 1, close - open - 1)));
            at = close + 1;
        }
        // The width alone decides: without a width letter both sizes become 24, even if the
        // letters gave a height.
        if (letters.image_width == 0)
            images.width = images.height = 24;
    } else {
        const auto picture = static_cast<HBITMAP>(image_handle(text));
        BITMAP shape{};
        if (!picture || !GetObjectA(picture, sizeof shape, &shape))
            return images;
        // A null instance tells the toolbar that the second field is a bitmap handle.
        images.bitmap = {nullptr, reinterpret_cast<UINT_PTR>(picture)};
        // A picture 160 pixels wide with images 16 wide holds 10 images. A width of 0 or 1 can't
        // be used to count them, so one image per button is assumed.
        images.count = images.width > 1 ? round_even(static_cast<double>(shape.bmWidth) / images.width)
                                        : static_cast<int32_t>(definition.button_count);
    }
    // A picture needs both a width and a height from the letters, as in "16X16"; with one of them
    // 0 the toolbar is not built.
    images.usable = images.width != 0 && images.height != 0;
    return images;
}

// APPENDTBBITMAP: the one-shot picture's images follow the toolbar's own.
void APPENDTBBITMAP(HWND toolbar)
{
    // Cleared before the checks, so a picture that can't be used is not tried again on a later
    // toolbar.
    const HBITMAP picture = std::exchange(g_appended_picture, nullptr);
    BITMAP shape{};
    if (!picture || !GetObjectA(picture, sizeof shape, &shape) || shape.bmWidth <= 0 || shape.bmHeight <= 0)
        return;
    TBADDBITMAP added{nullptr, reinterpret_cast<UINT_PTR>(picture)};
    // The images are taken to be square: a picture of 96 by 16 pixels adds 6.
    const int32_t count = round_even(static_cast<double>(shape.bmWidth) / shape.bmHeight);
    SendMessageA(toolbar, TB_ADDBITMAP, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&added));
}

// Has to run before the buttons are added, and after TB_BUTTONSTRUCTSIZE. The images must have
// passed the usable check.
void give_images(HWND toolbar, Images &images)
{
    if (images.source == ImageSource::kImageLists) {
        // The messages stand in the order of Images::lists: normal, hot, disabled. A list without
        // a handle is passed over, and the toolbar gets no message for it.
        constexpr std::array<UINT, 3> kMessages{TB_SETIMAGELIST, TB_SETHOTIMAGELIST, TB_SETDISABLEDIMAGELIST};
        for (size_t i = 0; i < kMessages.size(); ++i)
            if (const HIMAGELIST list = image_list_handle(images.lists[i]))
                SendMessageA(toolbar, kMessages[i], 0, reinterpret_cast<LPARAM>(list));
        return;
    }
    // The size has to be set before the first bitmap is added, because the toolbar cuts the
    // bitmaps into images by it.
    SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(images.width, images.height));
    SendMessageA(toolbar, TB_ADDBITMAP, static_cast<WPARAM>(images.count), reinterpret_cast<LPARAM>(&images.bitmap));
    // Comes after the toolbar's own bitmap, so the added images continue its numbering: behind 10
    // own images the first added one is image 10.
    APPENDTBBITMAP(toolbar);
}

// ---- Sizes ----

int32_t padding(HWND toolbar, bool vertical) noexcept
{
    // One value carries both paddings, the horizontal one in the low word and the vertical one in
    // the high word.
    const auto both = static_cast<DWORD>(SendMessageA(toolbar, TB_GETPADDING, 0, 0));
    return vertical ? HIWORD(both) : LOWORD(both);
}

int32_t button_count(HWND toolbar) noexcept
{
    return static_cast<int32_t>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
}

// The index of the button with this command ID, or -1.
int32_t button_index(HWND toolbar, int32_t command) noexcept
{
    const auto index = static_cast<int32_t>(SendMessageA(toolbar, TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0));
    return index >= 0 && index < button_count(toolbar) ? index : -1;
}

// TBSETBUTTONWIDTH: a width of its own, or (negative) the width of the button's text.
void TBSETBUTTONWIDTH(HWND toolbar, int32_t command, int32_t width)
{
    TBBUTTONINFOA info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_SIZE;
    if (width < 0) {
        // The text is asked for its length first: no text is too long for the buffer.
        const auto length = SendMessageA(toolbar, TB_GETBUTTONTEXTA, static_cast<WPARAM>(command), 0);
        // The length leaves out the closing null, hence the extra character. A failed query gives
        // -1, which becomes an empty text in a buffer of one character.
        std::string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
        if (length > 0)
            SendMessageA(toolbar, TB_GETBUTTONTEXTA, static_cast<WPARAM>(command),
                         reinterpret_cast<LPARAM>(text.data()));
        // Cuts the text at its null, so that the terminator is not measured as a character.
        text.resize(strnlen(text.c_str(), text.size()));
        WindowDc screen;
        // The text has to be measured in the toolbar's own font. Being declared after screen, the
        // selection ends before the device context does.
        const Selection font(screen.get(), reinterpret_cast<HFONT>(SendMessageA(toolbar, WM_GETFONT, 0, 0)));
        SetTextCharacterExtra(screen.get(), 0);
        SIZE extent{};
        GetTextExtentPoint32A(screen.get(), text.c_str(), static_cast<int>(text.size()), &extent);
        // Padding on both sides and 4 pixels more: a text 40 pixels wide with a padding of 7 gives
        // 40 + 14 + 4 = 58.
        width = extent.cx + 2 * padding(toolbar, false) + 4;
    }
    // The field has 16 bits. Without the clamp a width of 70000 would wrap round to 4464; with it
    // the button gets 65535.
    info.cx = static_cast<WORD>(std::clamp(width, 0, 0xFFFF));
    SendMessageA(toolbar, TB_SETBUTTONINFOA, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&info));
}

enum class Layout { kNone, kHorizontal, kVertical };

// AUTOSIZETOOLBARSTRIP: the strip just large enough for its shown buttons and separators, in a row
// or a column.
void AUTOSIZETOOLBARSTRIP(HWND toolbar, Layout layout)
{
    if (layout == Layout::kNone || !IsWindow(toolbar))
        return;
    const bool vertical = layout == Layout::kVertical;
    int32_t width = 0, height = 0;
    const int32_t count = button_count(toolbar);
    for (int32_t i = 0; i < count; ++i) {
        // Asked by index: with separators among them, button i is not command i + 1.
        TBBUTTON button{};
        SendMessageA(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
        // A hidden button takes no room in the strip, so it must not add to the size.
        if (button.fsState & TBSTATE_HIDDEN)
            continue;
        RECT item{};
        SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        const int32_t w = item.right - item.left, h = item.bottom - item.top;
        // The sizes add up along the layout and the largest counts across it. Three buttons of 24
        // by 22 and a separator of 8 by 22 make 80 by 22 in a row, or 24 by 88 in a column.
        if (vertical) {
            width = std::max(width, w);
            height += h;
        } else {
            height = std::max(height, h);
            width += w;
        }
    }
    // The padding is added once per direction for the whole strip, not once per button.
    width += padding(toolbar, false);
    height += padding(toolbar, true);
    SetWindowPos(toolbar, nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOOWNERZORDER);
}

// A toolbar with n buttons per row makes its form n buttons wide, and with "V" as high as its rows.
void size_form_to_rows(HWND form_window, HWND toolbar, const ToolbarLetters &letters, size_t kinds)
{
    // The first button stands for all: its width and height are multiplied by the buttons per row
    // and the rows. The caller makes sure that per_row is above 0, since it is a divisor below.
    RECT first{};
    SendMessageA(toolbar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    FormRecord *form = form_of_window(form_window);
    if (!form)
        return;
    // The record holds form units, so the pixels are converted: 4 buttons of 24 pixels ask for 96
    // pixels.
    form->width = x_units(letters.per_row * (first.right - first.left));
    if (letters.vertical) {
        // Division rounded up: 10 entries at 4 per row give (10 + 3) / 4 = 3 rows. Separators
        // count as entries too.
        const auto rows = static_cast<int32_t>((kinds + static_cast<size_t>(letters.per_row) - 1) /
                                               static_cast<size_t>(letters.per_row));
        // Each row gets one pixel more than the button's height: 3 rows of 22 make 69 pixels.
        form->height = y_units(rows * (first.bottom - first.top + 1));
    }
    // Name and placement are copied first, so nothing is read from the record once PLACEFORM has
    // begun to work on the form.
    const std::string name = form->name;
    const int32_t placement = form->placement;
    // The first call applies the new size to the client area, the second puts the form back under
    // its own placement.
    PLACEFORM(name, kClientSizeOnly, true);
    PLACEFORM(name, placement, true);
}

// ---- TOOLBARBUILD ----

struct ToolbarCall {
    // The exports fill this record by position, so the order of the fields matters. VN_TOOLBAR
    // stops after the letters, which leaves strip false and the place and size 0.
    int32_t id = 0;
    std::string bitmap, definition, letters;
    bool strip = false;
    float x = 0, y = 0, width = 0, height = 0;
};

// Builds either kind of toolbar in the current form. The order is fixed: settle the values, read
// the texts, check, create the window, then give it images, buttons, texts and at last its size,
// as each step relies on the one before.
void TOOLBARBUILD(ToolbarCall call)
{
    // The event may replace every value but the ID, so it has to come before anything is read from
    // the texts. The image travels as the bitmap text and the text as the button definition.
    if (loading_mode() != 0) {
        LoadingValues values{call.x, call.y, call.width, call.height, call.bitmap, call.definition, call.letters};
        SENDLOADINGEVENT({}, call.id, values);
        call.x = values.column;
        call.y = values.row;
        call.width = values.width;
        call.height = values.height;
        call.bitmap = std::move(values.image);
        call.definition = std::move(values.text);
        call.letters = std::move(values.letters);
    }
    const ToolbarDefinition definition =
        parse_toolbar_definition(call.definition, call.strip, call.strip ? 0 : call.id);
    const std::string form = current_form_name();
    const HWND form_window = FORMHANDLEBYNAME(form);
    if (!form_window)
        return;
    // VN_SETNEXTNOCLIP is meant for this toolbar, even one that its images or its form refuse.
    const bool clip = take_clipping();
    if (definition.buttons.empty())
        return;
    // A view into call.letters, which must stay unchanged while it is in use.
    const std::string_view letters = call.letters;
    const ToolbarLetters read = read_toolbar_letters(letters);
    Images images = read_images(call.bitmap, read, definition);
    // A form has one toolbar of its own: a second is refused while the window in the record still
    // exists. Strips are not limited this way.
    const FormRecord *record = form_record(FORMSLOTBYNAME(form));
    if (!images.usable || !record || (!call.strip && IsWindow(record->toolbar)))
        return;

    DWORD style = toolbar_window_style(letters, call.strip);
    if (clip)
        style |= WS_CLIPSIBLINGS;
    style |= take_appended_style();
    int32_t x = 0, y = 0, width = x_pixels(kToolbarWidth), height = y_pixels(kToolbarHeight);
    if (call.strip) {
        // Swapped while still in form units, because x and y are converted to pixels by different
        // functions.
        if (row_column_order())
            std::swap(call.x, call.y);
        x = x_pixels(call.x);
        y = y_pixels(call.y);
        width = x_pixels(call.width);
        height = y_pixels(call.height);
    }
    const HWND toolbar = CREATECONTROLWINDOW(form, call.id, "ToolbarWindow32", x, y, width, height, {}, style, 0,
                                             current_subclass_mode(), {});
    // FINISHNEWCONTROL runs on both ways out once a creation was tried, whether it worked or not.
    if (!toolbar) {
        FINISHNEWCONTROL();
        return;
    }
    // Stores the window that the check above looks at when the next toolbar is asked for. A strip
    // is not entered there.
    if (!call.strip)
        if (FormRecord *owner = form_of_window(form_window))
            owner->toolbar = toolbar;

    // Tells the control which TBBUTTON layout the program uses; it has to come before bitmaps and
    // buttons are added.
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    give_images(toolbar, images);
    if (read.button_size > 0)
        SendMessageA(toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(read.button_size, read.button_size));
    SendMessageA(toolbar, TB_ADDBUTTONSA, definition.buttons.size(),
                 reinterpret_cast<LPARAM>(definition.buttons.data()));
    // Each button's iString is its number among the buttons. These are the first strings the new
    // toolbar gets, so string 0 belongs to the first button, string 1 to the second.
    if (definition.has_texts) {
        SendMessageA(toolbar, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(definition.texts.data()));
        // Each button gets a width from its own text. Separators are left out because they have no
        // command ID to address them by.
        if (read.list && read.no_autosize)
            for (const TBBUTTON &button : definition.buttons)
                if (button.fsStyle != kSeparatorStyle)
                    TBSETBUTTONWIDTH(toolbar, button.idCommand, -1);
    }
    // Comes after the texts, because they change the button sizes that are added up here.
    if (call.strip && !read.no_autosize)
        AUTOSIZETOOLBARSTRIP(toolbar, read.vertical ? Layout::kVertical : Layout::kHorizontal);
    if (!call.strip && read.per_row > 0)
        size_form_to_rows(form_window, toolbar, read, definition.buttons.size());
    // Resizing sends messages that may run other code, so the window is checked again before its
    // last layout.
    if (IsWindow(toolbar)) {
        SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
        APPLYTOOLTIPSETTINGS(reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0)),
                             TooltipOwner::kControl);
    }
    FINISHNEWCONTROL();
}

// ---- Operations on existing buttons ----

// VN_SETTBBUTTONS: the kind, and the image when one is given, of a run of buttons.
void set_buttons(HWND toolbar, int32_t first_command, std::string_view text)
{
    // Separators yield no change, so they use up no command ID: "B X" from command 5 on changes
    // buttons 5 and 6.
    int32_t command = first_command;
    for (const ButtonChange &change : parse_button_changes(text)) {
        TBBUTTONINFOA info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_STYLE;
        info.fsStyle = change.style;
        // Without an image in the change, TBIF_IMAGE stays out of the mask and the button keeps
        // the one it has.
        if (change.image) {
            info.dwMask |= TBIF_IMAGE;
            info.iImage = *change.image;
        }
        SendMessageA(toolbar, TB_SETBUTTONINFOA, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&info));
        ++command;
    }
}

// -1 asks for the system's default colour; other numbers go through the colour table.
COLORREF scheme_color(int32_t number) noexcept { return number == -1 ? CLR_DEFAULT : color_value(number, false); }

// TOOLBARITEMDATA: the application value of a button; false when there is no such button.
bool TOOLBARITEMDATA(HWND toolbar, int32_t command, int32_t &value, bool set)
{
    if (button_index(toolbar, command) < 0)
        return false;
    TBBUTTONINFOA info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_LPARAM;
    info.lParam = static_cast<DWORD_PTR>(static_cast<uint32_t>(value));
    const auto message = set ? TB_SETBUTTONINFOA : TB_GETBUTTONINFOA;
    // The two messages report failure differently: setting returns 0, getting returns -1.
    if (SendMessageA(toolbar, message, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&info)) == (set ? 0 : -1))
        return false;
    value = static_cast<int32_t>(info.lParam);
    return true;
}

struct ButtonPlace {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The rectangle of a button, in the toolbar's client coordinates or, for another form, in its.
bool button_place(std::string_view form, int32_t id, int32_t command, std::string_view target, ButtonPlace &place)
{
    const HWND toolbar = control_of_class(form, id, kToolbarClass);
    RECT rect{};
    // TB_GETRECT takes the command ID, not the index that TB_GETITEMRECT takes.
    if (!toolbar || !SendMessageA(toolbar, TB_GETRECT, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&rect)))
        return false;
    if (!target.empty()) {
        // The rectangle is the toolbar's, so it is mapped from the toolbar, wherever that sits.
        const HWND other = FORMHANDLEBYNAME(target);
        // An unknown target, or the toolbar's own form, leaves the rectangle in toolbar
        // coordinates. A RECT is laid out as two points, hence the count of 2.
        if (other && other != FORMHANDLEBYNAME(form))
            MapWindowPoints(toolbar, other, reinterpret_cast<POINT *>(&rect), 2);
    }
    place = {x_units(rect.left), y_units(rect.top), x_units(rect.right), y_units(rect.bottom)};
    return true;
}

} // namespace

void toolbar_start() noexcept { g_appended_picture = nullptr; }

// Looks for command 1. A strip with at least one button has it; a toolbar with ID 100 starts at
// 101 and doesn't. A strip of separators alone gives false.
bool numbers_its_buttons(HWND toolbar) { return SendMessageA(toolbar, TB_COMMANDTOINDEX, 1, 0) >= 0; }

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_TOOLBAR(int32_t id, VNTEXT bitmap, VNTEXT definition, VNTEXT letters)
{
    TextArg b(bitmap), d(definition), l(letters);
    guarded([&] {
        if (on_gui_thread())
            TOOLBARBUILD({id, b.str(), d.str(), l.str()});
    });
}

VN_EXPORT(void)
VN_TOOLBARSTRIP(int32_t id, float x, float y, float width, float height, VNTEXT bitmap, VNTEXT definition,
                VNTEXT letters)
{
    TextArg b(bitmap), d(definition), l(letters);
    guarded([&] {
        if (on_gui_thread())
            TOOLBARBUILD({id, b.str(), d.str(), l.str(), true, x, y, width, height});
    });
}

// A second call before the next toolbar replaces the waiting picture, and a name that gives no
// handle leaves none waiting.
VN_EXPORT(void) VN_APPENDTBPICT(VNTEXT picture)
{
    TextArg name(picture);
    guarded([&] {
        if (on_gui_thread())
            g_appended_picture = static_cast<HBITMAP>(image_handle(name.view()));
    });
}

VN_EXPORT(void) VN_SETTBBUTTONS(VNTEXT form, int32_t id, int32_t first_command, VNTEXT definition)
{
    TextArg name(form), d(definition);
    guarded([&] {
        if (!on_gui_thread())
            return;
        if (const HWND toolbar = control_of_class(name.view(), id, kToolbarClass))
            set_buttons(toolbar, first_command, d.view());
    });
}

VN_EXPORT(void) VN_SETTBBUTTONCOLORS(VNTEXT form, int32_t id, int32_t highlight, int32_t shadow)
{
    TextArg name(form);
    guarded([&] {
        if (!on_gui_thread())
            return;
        if (const HWND toolbar = control_of_class(name.view(), id, kToolbarClass)) {
            COLORSCHEME scheme{sizeof(COLORSCHEME), scheme_color(highlight), scheme_color(shadow)};
            SendMessageA(toolbar, CCM_SETCOLORSCHEME, 0, reinterpret_cast<LPARAM>(&scheme));
        }
    });
}

VN_EXPORT(void) VN_AUTOSIZETBSTRIP(VNTEXT form, int32_t id, int32_t flag)
{
    TextArg name(form);
    guarded([&] {
        if (!on_gui_thread())
            return;
        // The form's own toolbar usually fails the number check and keeps its size, since its
        // commands start behind its control ID.
        const HWND toolbar = control_of_class(name.view(), id, kToolbarClass);
        if (toolbar && numbers_its_buttons(toolbar))
            AUTOSIZETOOLBARSTRIP(toolbar, flag != 0 ? Layout::kVertical : Layout::kHorizontal);
    });
}

VN_EXPORT(void)
VN_GETTBPOS(VNTEXT form, int32_t id, int32_t command, VNTEXT target_form, float *left, float *top, float *right,
            float *bottom)
{
    TextArg name(form), target(target_form);
    guarded([&] {
        // The four results are written only when the button was found; otherwise the caller's
        // variables keep their values.
        ButtonPlace place;
        if (!on_gui_thread() || !button_place(name.view(), id, command, target.view(), place))
            return;
        put(left, place.left);
        put(top, place.top);
        put(right, place.right);
        put(bottom, place.bottom);
    });
}

VN_EXPORT(void) VN_SETTBLONG(VNTEXT form, int32_t id, int32_t command, int32_t value)
{
    TextArg name(form);
    guarded([&] {
        if (!on_gui_thread())
            return;
        if (const HWND toolbar = control_of_class(name.view(), id, kToolbarClass))
            TOOLBARITEMDATA(toolbar, command, value, true);
    });
}

// -1 stands for a wrong thread, a missing toolbar or a missing button, and is also returned when
// -1 was the value stored.
VN_EXPORT(int32_t) VN_GETTBLONG(VNTEXT form, int32_t id, int32_t command)
{
    TextArg name(form);
    return guarded(-1, [&] {
        const HWND toolbar = on_gui_thread() ? control_of_class(name.view(), id, kToolbarClass) : nullptr;
        int32_t value = 0;
        return toolbar && TOOLBARITEMDATA(toolbar, command, value, false) ? value : -1;
    });
}
