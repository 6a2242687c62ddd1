// VN_FORM: the form letters, DEFINEFORM, and the one-shot settings of the next form.
#include "core/form_definition.h"

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/form_window.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/message_loop.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "core/window_table.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "resources/image_table.h"
#include "resources/menu_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr std::string_view kMdiFrameMacro = "{MDI-P}";
constexpr std::string_view kMdiChildMacro = "{MDI-C}";
constexpr std::string_view kMdiClientClass = "VORNA_MDICLIENT";

struct NextForm {
    HBITMAP shape_picture = nullptr;
    COLORREF shape_key = 0;
    bool double_buffer = false;
    bool popup_into_parent = false;
    int32_t nesting = 0;
    bool component = false;
};

NextForm g_next;
std::string g_current_form;

bool is_mdi_frame_with_client(std::string_view parent)
{
    const FormRecord *frame = form_record(FORMSLOTBYNAME(parent));
    return frame && frame->type == kMdiFrame && frame->containers[0] &&
           WINDOWCLASSNAME(frame->containers[0]) == kMdiClientClass;
}

struct Translation {
    std::string internal; // the letters DEFINEFORM reads
    bool modal = false;
    bool shown = true;
    bool page = false;
    bool has_o = false; // the application's letters hold "O"
};

// The application's letters (upper case) as the internal letter text.
Translation translate_letters(std::string letters, std::string_view parent)
{
    Translation out;
    std::string &in = out.internal;
    auto has = [&](char letter) { return has_letter(letters, letter); };
    auto add_present = [&](std::string_view each) {
        for (char letter : each)
            if (has(letter))
                in += letter;
    };
    if (take_macro(letters, kMdiFrameMacro))
        in += '4';
    if (take_macro(letters, kMdiChildMacro) && is_mdi_frame_with_client(parent))
        in += '5';
    out.modal = has('M');
    out.has_o = has('O');

    if (g_next.shape_picture) {
        in += 'G';
        if (has('P'))
            in += "&O";
        else if (has('T'))
            in += 'T';
        if (has('C'))
            in += 'C';
        if (has('R'))
            in += 'O';
    } else {
        if (!has('N'))
            in += 'X';
        add_present("T^_VBC");
        if (has('R'))
            in += 'O';
        add_present("?D=");
        if (has_letter(in, '5') && !has_letter(in, 'O'))
            in += 'O';
        // An MDI frame or child (from its macro) stays out of the page and pop-up rules: their
        // restarts would drop its type, and "O" would move a child out of its MDI client.
        const bool mdi = has_letter(in, '4') || has_letter(in, '5');
        if (!mdi && has('P')) {
            out.page = true;
            out.modal = false;
            in = "&";
            if (!has('N'))
                in += 'X';
            add_present("VBF");
            if (has('Z'))
                in += 'R';
            add_present("=T^_");
            in += has('C') ? "CO" : "O";
            if (has('S')) {
                in += '!';
                std::erase(letters, 'S');
            }
        }
        if (!mdi && has('S')) {
            in = "S";
            add_present("VBC");
            if (has('R'))
                in += 'O';
            if (has('F'))
                in += 'F';
            else if (has('!'))
                in += '!';
            if (has('T'))
                in += 'T';
        }
        if (has('Z'))
            in += 'R';
        out.shown = out.modal || !has('H');
        if (!out.modal && has('O') && !has('P') && !has('T') && !has('S') && !mdi) {
            in += 'O';
            g_next.popup_into_parent = true;
        }
    }
    if (has('#')) {
        in += '#';
        if (has('|'))
            in += '|';
    }
    add_present("K+");
    return out;
}

struct Styles {
    DWORD style = WS_POPUP | DS_MODALFRAME;
    DWORD ex_style = 0;
    int32_t embedding = kNotEmbedded;
    bool keep_menu = true;
};

Styles form_styles(std::string_view in, bool has_parent, bool captioned)
{
    auto has = [&](char letter) { return has_letter(in, letter); };
    Styles out;
    if (has('S')) {
        if (has('!')) {
            out.style = WS_POPUP;
            out.ex_style |= WS_EX_CLIENTEDGE;
        } else {
            out.style = has('F') ? WS_POPUP | WS_BORDER : WS_POPUP;
        }
    } else if (has('G')) {
        out.style = has('&') ? WS_CHILD : WS_POPUP;
        out.embedding = has('&') ? kPage : kNotEmbedded;
    } else if (has('&') && has_parent) {
        out.style = WS_CHILD | (has('F') ? WS_BORDER : 0);
        out.ex_style = WS_EX_CONTROLPARENT | (has('!') && !has('F') ? WS_EX_CLIENTEDGE : 0);
        out.embedding = kPage;
        out.keep_menu = false;
    }
    if (!has('&')) {
        if (has('5')) {
            out.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
            out.ex_style = WS_EX_CONTROLPARENT | WS_EX_MDICHILD;
        }
        if (has('S')) {
            if (!has('F'))
                out.style |= WS_BORDER;
        } else {
            out.ex_style |= WS_EX_WINDOWEDGE;
        }
    }
    if (captioned && !has('G')) {
        out.ex_style |= has('=') ? WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW
                                 : WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        out.style |= WS_CAPTION;
        if (has('_'))
            out.style |= WS_MINIMIZEBOX;
        if (has('^'))
            out.style |= WS_MAXIMIZEBOX;
        if (has('X'))
            out.style |= WS_SYSMENU;
    }
    if (has('R'))
        out.style |= WS_THICKFRAME;
    if (has('V'))
        out.style |= WS_VSCROLL;
    if (has('?') && !has('^') && !has('_'))
        out.ex_style |= WS_EX_CONTEXTHELP;
    if (has('B'))
        out.style |= WS_HSCROLL;
    if (has('K'))
        out.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!has('&') && has('T'))
        out.ex_style |= WS_EX_TOPMOST;
    return out;
}

// Takes a slot and fills its record and the form's own window row; false when no slot was free.
bool DEFINEFORM(std::string name, std::string parent, std::string_view caption, float x, float y, float width,
                float height, std::string_view in, bool modal, bool component)
{
    const int32_t slot = ALLOCFORMSLOT(name);
    FormRecord *form = form_record(slot);
    if (!form)
        return false;
    if (!parent.empty()) {
        parent = key_form(parent);
        if (!FORMHANDLEBYNAME(parent))
            parent.clear();
    }
    auto has = [&](char letter) { return has_letter(in, letter); };
    const bool captioned = !component && !caption.empty();
    Styles styles = form_styles(in, !parent.empty(), captioned);
    if (g_next.double_buffer) {
        styles.ex_style |= WS_EX_COMPOSITED;
        g_next.double_buffer = false;
    }
    int32_t type = has('D') ? kNoCloseForm : kPlainForm;
    if (component)
        type = kComponentForm;
    if (has('4'))
        type = kMdiFrame;
    if (has('5'))
        type = kMdiChild;
    if (g_next.popup_into_parent) {
        g_next.popup_into_parent = false;
        if (!has('T') && !has('&'))
            styles.embedding = kPopupIntoParent;
    }
    int32_t placement = kGivenPosition;
    if (has('C'))
        placement = kCentreOnWorkArea;
    if (has('O') && !parent.empty())
        placement = has('C') ? kCentreOnParent : kRelativeToParent;
    // An internal page leaves the pending menu bar to the next form.
    const HMENU menu = styles.keep_menu ? take_pending_main_menu() : nullptr;

    const CharCell cell = char_cell();
    *form = FormRecord{};
    form->type = type;
    form->parent = parent.substr(0, kFormNameLength);
    form->name = name.substr(0, kFormNameLength);
    form->menu = menu;
    form->caption = std::string(caption.substr(0, 255));
    form->pixel_width = width * cell.width;
    form->pixel_height = height * cell.height;
    form->pixel_x = x * cell.width;
    form->pixel_y = y * cell.height;
    form->width = width;
    form->height = height;
    form->x = x;
    form->y = y;
    form->placement = placement;
    form->modal = modal;
    form->style = styles.style;
    form->ex_style = styles.ex_style;
    form->embedding = styles.embedding;
    form->background = current_background();
    form->resizable = has('R');
    form->grid_display = has('#') ? (has('|') ? 2 : 1) : 0;
    form->size_snapping = has('+');
    if (has('G')) {
        form->region_picture = g_next.shape_picture;
        form->key_color = g_next.shape_key;
    }
    form->close_query_pending = true;
    if (const int32_t row = ALLOCWINDOWROW())
        STOREWINDOWROW(row, slot, 0, current_foreground(), current_background(), current_font(), nullptr, nullptr,
                       form->parent, current_layer(), false);
    return true;
}

} // namespace

void form_definition_start() noexcept
{
    g_next = {};
    g_current_form.clear();
}

const std::string &current_form_name() noexcept { return g_current_form; }
void set_current_form_name(std::string_view name) { g_current_form = std::string(name); }
void set_component_flag(bool on) noexcept { g_next.component = on; }

void make_form(FormArguments args)
{
    if (!running())
        return;
    std::string name = upper_trim(args.name);
    if (name.starts_with('[') && !g_next.component)
        return;
    if (loading_mode() != 0) {
        LoadingValues values{args.x, args.y, args.width, args.height, {}, args.caption, args.letters};
        SENDLOADINGEVENT(name, 0, values);
        args.x = values.column;
        args.y = values.row;
        args.width = values.width;
        args.height = values.height;
        args.caption = values.text;
        args.letters = values.letters;
    }
    set_container_choice(0);
    const std::string parent = upper_trim(args.parent);
    const int32_t saved_foreground = current_foreground(), saved_background = current_background();
    const int32_t saved_font = current_font(), saved_layer = current_layer();
    const std::string saved_form = g_current_form;
    REGISTERFORMCLASSES();
    if (row_column_order())
        std::swap(args.x, args.y);
    Translation letters = translate_letters(upper(args.letters), parent);

    struct Nesting {
        Nesting() noexcept { ++g_next.nesting; }
        ~Nesting() { --g_next.nesting; }
    } nesting;
    if (letters.has_o && (g_next.nesting > 1 || start_routine_running())) {
        // A pop-up-into-parent form cannot be made here; its one-shot flag must not reach the next form.
        g_next.popup_into_parent = false;
        return;
    }
    set_current_layer(0);
    const bool defined = DEFINEFORM(name, parent, args.caption, args.x, args.y, args.width, args.height,
                                    letters.internal, letters.modal, g_next.component);
    g_next.shape_picture = nullptr;
    g_next.shape_key = 0;
    if (letters.shown)
        SHOWFORMWINDOW(name, -1);
    else
        CREATEFORMWINDOW(name);
    set_current_colors(saved_foreground, saved_background);
    set_current_font(saved_font);
    set_current_layer(saved_layer);
    g_next.popup_into_parent = false;
    if (letters.page) {
        g_current_form = saved_form;
        set_form(saved_form, false);
    } else {
        g_current_form = name;
    }
    if (defined && letters.modal)
        run_modal_loop(FORMHANDLEBYNAME(name));
}

} // namespace vn

using namespace vn;

namespace {

FormArguments form_arguments(const TextArg &name, const TextArg &parent, const TextArg &caption, float x, float y,
                             float width, float height, const TextArg &letters)
{
    return {name.str(), parent.str(), caption.str(), letters.str(), x, y, width, height};
}

} // namespace

VN_EXPORT(void)
VN_FORM(VNTEXT name, VNTEXT parent, VNTEXT caption, float x, float y, float width, float height, VNTEXT letters)
{
    TextArg n(name), p(parent), c(caption), l(letters);
    guarded([&] { make_form(form_arguments(n, p, c, x, y, width, height, l)); });
}

VN_EXPORT(void)
VN_FORMEX(VNTEXT name, VNTEXT parent, VNTEXT caption, float x, float y, float width, float height, VNTEXT letters,
          VNFORMDESIGNPROC design, VNFORMEVENTPROC event)
{
    TextArg n(name), p(parent), c(caption), l(letters);
    guarded([&] {
        set_pending_form_routines({design, event});
        make_form(form_arguments(n, p, c, x, y, width, height, l));
    });
}

VN_EXPORT(void) VN_SHAPEFORMTOPICTURE(VNTEXT picture, COLORREF key_color)
{
    TextArg name(picture);
    guarded([&] {
        g_next.shape_picture = static_cast<HBITMAP>(image_handle(name.view()));
        if (g_next.shape_picture)
            g_next.shape_key = key_color;
    });
}

VN_EXPORT(void) VN_USEDOUBLEBUFFER(void) { g_next.double_buffer = true; }
