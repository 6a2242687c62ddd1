// Menu bars and pop-up menus: the item core BUILDMENUITEM with its letters and text markers, the menu
// exports and the pop-up menus shown at a form.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "controls/creation.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/geometry.h"
#include "core/message_loop.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/menu_table.h"
#include "vorna.h"

namespace vn {
namespace {

// BUILDMENUITEM accepts its item operations by the range kInsertItem..kAttachSubmenu, so those
// values must stay contiguous. The two creating operations sit below the range because they need
// no existing menu.
enum MenuOp : int32_t {
    kNewMenuBar = 1,
    kNewPopup = 2,
    kInsertItem = 3,
    kInsertSeparator = 4,
    kAppendItem = 5,
    kAppendSeparator = 6,
    kChangeItem = 7,
    kAttachSubmenu = 8,
};

// The structure as it was before it carried an item bitmap: no check bitmaps, item data 0.
constexpr UINT kItemInfoSize = offsetof(MENUITEMINFOA, hbmpItem);
// Applied on the append path; inserted and changed items keep their full text.
constexpr size_t kAppendedTextLength = 127;
// Counts the terminating null, so at most 255 characters of an item's text are read back.
constexpr int kReadTextBuffer = 256;
constexpr std::string_view kSeparatorText = "-";
// Compared after upper_trim, so "<<empty>>" with blanks around it matches too.
constexpr std::string_view kEmptyMenuText = "<<EMPTY>>";
constexpr char kWindowMenuLetter = 'M';

// One table serves both directions: read_letters turns letters into bits, read_item_letters turns
// bits back into letters.
struct LetterBit {
    char letter;
    UINT bit;
};
// State letters, read upper-cased (and reported by VN_GETMENUITEM in this order); "O" counts only
// as written in upper case.
constexpr LetterBit kStateLetters[] = {{'X', MF_CHECKED}, {'D', MF_GRAYED}, {'H', MF_HILITE}};
constexpr char kOwnerDrawnLetter = 'O';
constexpr char kPopupLetter = 'P';

struct TextMarker {
    std::string_view marker;
    UINT break_type;
};
// Column breaks, in order of precedence; each is removed from the text.
constexpr TextMarker kBreakMarkers[] = {{"<NB>", MFT_MENUBARBREAK}, {"<N>", MFT_MENUBREAK}};
// Becomes a tab, which a menu uses to set the rest of the text in a second column, such as a
// shortcut.
constexpr std::string_view kRightMarker = "<R>";

// The state bits are used both as AppendMenuA flags and as the fState of a MENUITEMINFOA.
struct ItemLetters {
    UINT state = 0;
    bool owner_drawn = false;
    bool popup = false;
};

// Order and repetition of letters do not matter, and unknown letters are ignored: "xD" gives
// MF_CHECKED | MF_GRAYED, with neither owner_drawn nor popup set.
ItemLetters read_letters(std::string_view letters)
{
    const std::string upper_letters = upper(letters);
    ItemLetters out;
    for (const LetterBit &entry : kStateLetters)
        if (has_letter(upper_letters, entry.letter))
            out.state |= entry.bit;
    out.owner_drawn = has_letter(letters, kOwnerDrawnLetter);
    out.popup = has_letter(upper_letters, kPopupLetter);
    return out;
}

// The search resumes behind the inserted text, so a replacement is never scanned again. With an
// empty replacement the joined remains are not rescanned from the start: removing "<N>" from
// "<<N>N>" leaves "<N>". The searched text must not be empty, because it would match at every
// position and the loop would not end.
void replace_all(std::string &text, std::string_view from, std::string_view to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

struct ItemText {
    std::string text;
    UINT break_type = 0;
};

// "Open<R>Ctrl+O" becomes "Open", a tab and "Ctrl+O". "<N><NB>View" becomes "View" with
// MFT_MENUBARBREAK: the order of kBreakMarkers decides, not the order in the text. The markers are
// matched case-sensitively.
ItemText read_item_text(std::string_view given)
{
    ItemText out{std::string(given), 0};
    replace_all(out.text, kRightMarker, "\t");
    for (const TextMarker &entry : kBreakMarkers)
        if (out.text.find(entry.marker) != std::string::npos) {
            // The first marker of the table that is found sets the break; a later one is still
            // removed from the text but changes nothing else.
            if (!out.break_type)
                out.break_type = entry.break_type;
            replace_all(out.text, entry.marker, "");
        }
    return out;
}

// The system looks only at the members named by the mask, so an operation leaves everything else
// about an existing item as it was.
MENUITEMINFOA item_info(UINT mask) noexcept
{
    MENUITEMINFOA info{};
    info.cbSize = kItemInfoSize;
    info.fMask = mask;
    return info;
}

// Inserting or changing a text item. Owner-drawn items keep no text: the system would take the
// text's address as the item's data.
MENUITEMINFOA text_item(UINT id, const ItemLetters &letters, ItemText &text) noexcept
{
    // MIIM_TYPE covers the type and the text together. State and ID are always written as well, so
    // changing an item without its "X" letter also takes its check mark away.
    MENUITEMINFOA info = item_info(MIIM_STATE | MIIM_ID | MIIM_TYPE);
    info.fType = (letters.owner_drawn ? MFT_OWNERDRAW : MFT_STRING) | text.break_type;
    info.fState = letters.state;
    info.wID = id;
    if (!letters.owner_drawn) {
        // Points into the caller's string, which must stay alive and unchanged until the menu call
        // that uses this record has returned.
        info.dwTypeData = text.text.data();
        info.cch = static_cast<UINT>(text.text.size());
    }
    return info;
}

// Whether a menu (or one of its submenus) holds an item with this command ID.
bool has_item(HMENU menu, int32_t id) noexcept
{
    // The test is against -1 and not 0, because 0 is the valid state of a plain enabled item.
    return GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) != static_cast<UINT>(-1);
}

// Only the two creating operations give a handle. Every other operation returns null whether or
// not it succeeded, so callers cannot read success from the result.
HMENU BUILDMENUITEM(HMENU menu, int32_t id, int32_t before_id, std::string_view text, HMENU submenu, int32_t op,
                    std::string_view letters)
{
    // Creation comes before the IsMenu test because callers pass a null menu for it.
    if (op == kNewMenuBar)
        return CreateMenu();
    if (op == kNewPopup)
        return CreatePopupMenu();
    if (op < kInsertItem || op > kAttachSubmenu || !IsMenu(menu))
        return nullptr;
    const ItemLetters item = read_letters(letters);
    ItemText item_text = read_item_text(text);
    const auto command = static_cast<UINT>(id);
    switch (op) {
    case kInsertItem: {
        // By command the system would append when before_id names no item; nothing is inserted then.
        if (!has_item(menu, before_id))
            break;
        // The record borrows the buffer of item_text, which lives until the switch is left.
        const MENUITEMINFOA info = text_item(item.popup ? 0 : command, item, item_text);
        InsertMenuItemA(menu, static_cast<UINT>(before_id), FALSE, &info);
        break;
    }
    case kInsertSeparator: {
        if (!has_item(menu, before_id))
            break;
        // MIIM_STATE is not in the mask, so of the letters only "O" has an effect on a separator,
        // and the text is not used.
        MENUITEMINFOA info = item_info(MIIM_ID | MIIM_TYPE);
        info.fType = MFT_SEPARATOR | (item.owner_drawn ? MFT_OWNERDRAW : 0);
        info.wID = command;
        InsertMenuItemA(menu, static_cast<UINT>(before_id), FALSE, &info);
        break;
    }
    case kAppendItem: {
        // AppendMenuA takes type, state and column break in a single flags word; the MFT_ break
        // bits have the same values as their MF_ counterparts.
        UINT flags = MF_STRING | item.state | item_text.break_type;
        if (item.owner_drawn)
            flags |= MF_OWNERDRAW;
        if (item.popup)
            flags |= MF_POPUP;
        // The cut comes after the markers were replaced, so "<N>" does not count towards the 127
        // characters and "<R>" counts as one.
        if (item_text.text.size() > kAppendedTextLength)
            item_text.text.resize(kAppendedTextLength);
        // For an owner-drawn item the last argument is stored as the item's data, so null is
        // passed in place of the address of a string that is gone after this call.
        AppendMenuA(menu, flags, item.popup ? 0 : command, item.owner_drawn ? nullptr : item_text.text.c_str());
        break;
    }
    case kAppendSeparator:
        AppendMenuA(menu, MF_SEPARATOR | (item.owner_drawn ? MF_OWNERDRAW : 0), command,
                    item.owner_drawn ? nullptr : "");
        break;
    case kChangeItem: {
        // The ID is the search key and also the ID written back, so the item keeps its number.
        const MENUITEMINFOA info = text_item(command, item, item_text);
        SetMenuItemInfoA(menu, command, FALSE, &info);
        break;
    }
    case kAttachSubmenu: {
        // Type, text and state are left out of the mask, so the item keeps its look when the
        // submenu is attached.
        MENUITEMINFOA info = item_info(MIIM_ID | MIIM_SUBMENU);
        info.wID = command;
        info.hSubMenu = submenu;
        SetMenuItemInfoA(menu, command, FALSE, &info);
        break;
    }
    default: break;
    }
    return nullptr;
}

// One bar can wait at a time: a second call gives null until a form has taken the first.
HMENU define_main_menu(int32_t id, std::string_view text, std::string_view letters)
{
    if (pending_main_menu())
        return nullptr;
    const HMENU menu = BUILDMENUITEM(nullptr, 0, 0, {}, nullptr, kNewMenuBar, {});
    if (!menu)
        return nullptr;
    BUILDMENUITEM(menu, id, 0, text, nullptr, kAppendItem, letters);
    // The bar gets no table row here. The pending slot holds it until a form takes it, and
    // menu_table_end destroys one that is still waiting.
    set_pending_main_menu(menu);
    return menu;
}

// Makes a pop-up with its first item. It is registered without parent or owner; VN_SETSUBMENU
// fills those in when the pop-up is attached to an item.
HMENU define_submenu(int32_t id, std::string_view text, std::string_view given_letters)
{
    std::string letters = upper(given_letters);
    // The window-menu letter concerns the whole pop-up, not its first item, so "xM" sets the flag
    // and leaves "X" for the item.
    const bool window_menu = has_letter(letters, kWindowMenuLetter);
    if (window_menu)
        std::erase(letters, kWindowMenuLetter);
    const HMENU popup = BUILDMENUITEM(nullptr, 0, 0, {}, nullptr, kNewPopup, {});
    if (!popup)
        return nullptr;
    // A window menu given the placeholder text starts with no items. Without the letter "M" the
    // same text makes an ordinary item.
    if (!(window_menu && upper_trim(text) == kEmptyMenuText))
        BUILDMENUITEM(popup, id, 0, text, nullptr, kAppendItem, letters);
    // kKeepWindowMenu is enough for an ordinary pop-up, since the flag of a free row is already
    // false.
    REGISTERMENU(popup, nullptr, nullptr, window_menu ? kSetWindowMenu : kKeepWindowMenu);
    return popup;
}

// A before_id of 0 means append. The text "-" with before_id 30 inserts a separator before item
// 30, and with 0 appends one. The match is exact, so "-<N>" makes a text item.
void add_menu_item(HMENU menu, int32_t id, int32_t before_id, std::string_view text, std::string_view letters)
{
    if (!menu)
        return;
    const bool separator = text == kSeparatorText;
    const int32_t op =
        separator ? (before_id ? kInsertSeparator : kAppendSeparator) : (before_id ? kInsertItem : kAppendItem);
    BUILDMENUITEM(menu, id, before_id, text, nullptr, op, letters);
}

// TrackPopupMenuEx at a point in pixels: client coordinates of the form, or the screen with "S".
void show_popup(HMENU menu, HWND form, POINT at, std::string_view letters)
{
    if (!IsMenu(menu) || !form || !IsWindow(form))
        return;
    // Left alignment is the default, and "C" wins when both "C" and "R" are given.
    UINT flags = TPM_LEFTALIGN;
    if (has_letter(letters, 'C'))
        flags = TPM_CENTERALIGN;
    else if (has_letter(letters, 'R'))
        flags = TPM_RIGHTALIGN;
    if (!has_letter(letters, 'S'))
        ClientToScreen(form, &at);
    // A tray icon's menu closes when the user clicks elsewhere only while its window is in front.
    const bool tray = has_letter(letters, 'T');
    if (tray)
        SetForegroundWindow(form);
    // Returns only when the menu has closed. Without TPM_RETURNCMD the choice reaches the form as
    // WM_COMMAND. Messages are handled meanwhile, so the form may be gone afterwards, hence the
    // second IsWindow test.
    TrackPopupMenuEx(menu, flags, at.x, at.y, form, nullptr);
    // The empty message makes the next tray menu stay open; without it that menu can vanish as
    // soon as it appears.
    if (tray && IsWindow(form))
        PostMessageA(form, WM_NULL, 0, 0);
}

// Gives "O" first and then the letters of kStateLetters: an owner-drawn item that is checked and
// greyed reads "OXD". The letters "P" and "M" are never reported.
std::string read_item_letters(const MENUITEMINFOA &info)
{
    std::string letters;
    if (info.fType & MFT_OWNERDRAW)
        letters += kOwnerDrawnLetter;
    for (const LetterBit &entry : kStateLetters)
        if (info.fState & entry.bit)
            letters += entry.letter;
    return letters;
}

} // namespace
} // namespace vn

using namespace vn;

VN_EXPORT(HMENU) VN_DEFMAINMENU(int32_t id, VNTEXT text, VNTEXT letters)
{
    // Constructed outside the lambda, so the views handed down stay valid for the whole call.
    TextArg item(text), item_letters(letters);
    return guarded<HMENU>(nullptr, [&]() -> HMENU {
        // Outside a run no form could take it, and nothing would destroy it.
        if (!running())
            return nullptr;
        return define_main_menu(id, item.view(), item_letters.view());
    });
}

VN_EXPORT(HMENU) VN_DEFSUBMENU(int32_t id, VNTEXT text, VNTEXT letters)
{
    TextArg item(text), item_letters(letters);
    return guarded<HMENU>(nullptr, [&]() -> HMENU {
        // Outside a run the menu table is empty, so the pop-up would get no row and menu_table_end
        // would not destroy it.
        if (!running())
            return nullptr;
        return define_submenu(id, item.view(), item_letters.view());
    });
}

VN_EXPORT(void) VN_SETSUBMENU(HMENU menu, int32_t id, HMENU submenu)
{
    guarded([&] {
        if (!IsMenu(menu) || !IsMenu(submenu))
            return;
        BUILDMENUITEM(menu, id, 0, {}, submenu, kAttachSubmenu, {});
        // The submenu belongs to the form that owns the menu above it. A menu that has no owner
        // yet falls back to the active form.
        HWND owner = registered_owner(menu);
        if (!owner)
            owner = active_form();
        // Registering again updates the row made by define_submenu. kKeepWindowMenu preserves a
        // flag set there by the letter "M", and an owner is passed on to the registered menus
        // below.
        REGISTERMENU(submenu, menu, owner, kKeepWindowMenu);
    });
}

VN_EXPORT(void) VN_ADDMENUITEM(HMENU menu, int32_t id, int32_t before_id, VNTEXT text, VNTEXT letters)
{
    TextArg item(text), item_letters(letters);
    guarded([&] { add_menu_item(menu, id, before_id, item.view(), item_letters.view()); });
}

// Replaces text, type and state together, so the letters must describe the whole wanted state and
// not just the difference.
VN_EXPORT(void) VN_SETMENUITEM(HMENU menu, int32_t id, VNTEXT text, VNTEXT letters)
{
    TextArg item(text), item_letters(letters);
    guarded([&] {
        if (menu)
            BUILDMENUITEM(menu, id, 0, item.view(), nullptr, kChangeItem, item_letters.view());
    });
}

VN_EXPORT(void) VN_DELMENUITEM(HMENU menu, int32_t id)
{
    guarded([&] {
        if (!IsMenu(menu))
            return;
        // A submenu on the item goes with it; its row must not outlive it.
        DeleteMenu(menu, static_cast<UINT>(id), MF_BYCOMMAND);
        forget_destroyed_menus();
    });
}

VN_EXPORT(void) VN_DELMENU(HMENU menu)
{
    guarded([&] { destroy_registered_menu(menu); });
}

// Changes to a visible menu bar are not painted until DrawMenuBar is called, so a program calls
// this after altering the bar.
VN_EXPORT(void) VN_UPDATEMENU(VNTEXT form)
{
    TextArg name(form);
    guarded([&] {
        if (const HWND window = FORMHANDLEBYNAME(name.view()))
            DrawMenuBar(window);
    });
}

VN_EXPORT(int32_t) VN_GETMENUCOUNT(HMENU menu)
{
    if (!menu || !IsMenu(menu))
        return 0;
    // Separators are counted. The system reports failure as -1, which becomes 0 here.
    const int count = GetMenuItemCount(menu);
    return count > 0 ? count : 0;
}

// The item argument goes in as a position or an ID and comes back as the item's ID: position 0 may
// return as 101. A loop over positions must therefore set it anew each time. The result is 1 for
// an item found and 0 otherwise.
VN_EXPORT(int32_t)
VN_GETMENUITEM(HMENU menu, int32_t *item, VNTEXT *text, VNTEXT *letters, HMENU *submenu, int32_t by_position)
{
    return guarded(0, [&] {
        // Position 0 is the first item, while an ID must be above 0.
        if (!item || !IsMenu(menu) || (by_position ? *item < 0 : *item <= 0))
            return 0;
        // Both texts are emptied before the lookup, so an item that does not exist leaves them
        // empty; arguments refused above leave them untouched.
        replace_text(text, "");
        replace_text(letters, "");
        char buffer[kReadTextBuffer] = {};
        MENUITEMINFOA info = item_info(MIIM_TYPE | MIIM_SUBMENU | MIIM_ID | MIIM_STATE);
        info.dwTypeData = buffer;
        // Going in, cch is the room in the buffer including the terminating null.
        info.cch = sizeof buffer;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(*item), by_position != 0, &info))
            return 0;
        *item = static_cast<int32_t>(info.wID);
        // A separator reads back as "-", the text VN_ADDMENUITEM takes for one. Owner-drawn and
        // bitmap items have no string here, so their text stays empty. A right-aligned part comes
        // back with its tab, not as "<R>".
        if (info.fType & MFT_SEPARATOR)
            replace_text(text, kSeparatorText);
        else if (!(info.fType & (MFT_OWNERDRAW | MFT_BITMAP)))
            replace_text(text, std::string_view(buffer, strnlen(buffer, sizeof buffer - 1)));
        replace_text(letters, read_item_letters(info));
        put(submenu, info.hSubMenu);
        return 1;
    });
}

VN_EXPORT(void) VN_POPUPMENU(HMENU menu, VNTEXT form, float x, float y, VNTEXT letters)
{
    TextArg name(form), flags(letters);
    guarded([&] {
        if (!IsMenu(menu))
            return;
        show_popup(menu, FORMHANDLEBYNAME(name.view()), POINT{x_pixels(x), y_pixels(y)}, flags.view());
    });
}

// Each usable entry takes the next ID, separators included: with first_id 100, the entries
// "Open,D", "-" and "Close" get 100, 101 and 102, and Open is greyed. The menu exists only for
// this call.
VN_EXPORT(void) VN_DOPOPUPMENU(VNTEXT form, int32_t position, int32_t first_id, VNTEXT items, VNTEXT letters)
{
    TextArg name(form), list(items), flags(letters);
    guarded([&] {
        if (!running())
            return;
        HMENU popup = nullptr;
        int32_t id = first_id;
        for (const std::string_view entry : split(list.view(), item_delimiter())) {
            const std::string_view piece = trim(entry);
            // An entry that is blank altogether ends the list, while one with letters but no text,
            // such as ",X", is skipped and uses up no ID.
            if (piece.empty())
                break;
            // Only the first comma divides text from letters. Without a comma, substr(0, npos)
            // gives the whole piece.
            const size_t comma = piece.find(',');
            const std::string_view text = trim(piece.substr(0, comma));
            const std::string_view item_letters = comma == std::string_view::npos ? "" : trim(piece.substr(comma + 1));
            if (text.empty())
                continue;
            // The pop-up is created with the first usable entry, so an empty list creates nothing
            // and shows nothing.
            if (!popup) {
                popup = define_submenu(id, text, item_letters);
                if (!popup)
                    return;
            } else {
                add_menu_item(popup, id, 0, text, item_letters);
            }
            if (id == INT32_MAX)
                break; // no ID left for another item
            ++id;
        }
        if (!popup)
            return;
        // The packed position is in client pixels already; no trip through character units.
        show_popup(popup, FORMHANDLEBYNAME(name.view()), unpack_position(position), flags.view());
        // show_popup has returned, so the menu is closed. define_submenu gave it a row, which this
        // call frees together with the menu.
        destroy_registered_menu(popup);
    });
}
