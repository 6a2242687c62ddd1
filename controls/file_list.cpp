// The file list: its class procedure, the listing of a folder, the opening of an entry (the parent
// folder, a drive, a folder), its icons, the table of images by file extension and the exports
// that choose what a list shows and with which images.
#include "controls/file_list.h"
#include "controls/custom_classes.h"

#include <commctrl.h>
#include <shellapi.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "controls/control_text.h"
#include "controls/own_list_class.h"
#include "controls/own_lists.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "core/window_data.h"
#include "graphics/owner_draw.h"
#include "resources/image_lists.h"
#include "vorna.h"

namespace vn {
namespace {

// Declared ahead because g_class needs the procedure's address while the procedure itself hands
// g_class on.
LRESULT CALLBACK FLISTCLASSWNDPROC(HWND list, UINT message, WPARAM wparam, LPARAM lparam);

OwnListClass g_class{"VORNA_FLIST32", FLISTCLASSWNDPROC, kFileListSlot};

enum : UINT {
    kImageList = 1124,
    kUseImages = 1125,  // wParam non-zero: the system's images; 0: the list in lParam
    kListing = 1126,    // lParam 0: folder and drive selection, else file attributes
    kSetListing = 1127, // (selection, attributes)
    kOpenItem = 1128,   // lParam: item index
    kIconMode = 1129,
    kSetSkipDrive = 1130,
    kSkipDrive = 1131,
};

constexpr int32_t kMeasureMode = 4; // how owner drawing measures the items (MEASURELISTITEM)

enum IconMode : int32_t { kNoIcons = 0, kSystemIcons = -1, kOwnIcons = 1 };
// These equal DDL_DIRECTORY and DDL_DRIVES, so FILLFLIST can test the stored selection for the
// same bits that LB_DIR takes.
constexpr int32_t kListFolders = 0x10, kListDrives = 0x4000;
constexpr int32_t kDefaultSelection = DDL_EXCLUSIVE | DDL_DIRECTORY;

// The seven private values: icon mode, image list, selection, file attributes, skip-drive flag.
struct ListState {
    int32_t icons = kNoIcons;
    // Only the handle is kept and nothing here destroys it, so an application's image list must
    // outlive its use by the file list.
    HIMAGELIST images = nullptr;
    int32_t selection = kDefaultSelection;
    // -1 lists no files; 0, the value a new list starts with, lists ordinary files.
    int32_t attributes = 0;
    int32_t skip_drive = 0;
};

// Empty when the block cannot be read; the query messages then answer 0.
std::optional<ListState> read_state(HWND list) noexcept
{
    DataValues values{};
    if (!GETWINDOWDATABLOCK(list, values, DataBlock::kPrivate))
        return std::nullopt;
    return ListState{values[0], reinterpret_cast<HIMAGELIST>(static_cast<INT_PTR>(values[1])), values[2], values[3],
                     values[4]};
}

void write_state(HWND list, const ListState &state) noexcept
{
    const DataValues values{state.icons,
                            static_cast<int32_t>(reinterpret_cast<INT_PTR>(state.images)),
                            state.selection,
                            state.attributes,
                            state.skip_drive,
                            0,
                            0};
    SETWINDOWDATABLOCK(list, values, DataBlock::kPrivate);
}

// The change works on a copy that is written back as a whole, so anything stored in the block
// meanwhile, for instance by a message the change sends, is overwritten. The answer is 1 even when
// there was no state to change.
template <class Change> LRESULT change_state(HWND list, Change change)
{
    if (auto state = read_state(list)) {
        change(*state);
        write_state(list, *state);
    }
    return 1;
}

// FILETYPETABLE: image indexes by the key of a file extension. Sized for a run only.
struct FileType {
    uint32_t key = 0; // 0: free
    int32_t image = 0;
};
// Once every slot is taken, new extensions are ignored, while known ones can still be given
// another image.
constexpr size_t kFileTypes = 50;
std::vector<FileType> g_file_types;

// The last four characters (at most) after the name's last ".", upper case, at the top end of a
// 32-bit value; 0 without an extension.
uint32_t file_type_key(std::string_view name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return 0;
    std::string extension = upper(name.substr(dot + 1));
    // Only the end of a long extension counts: JSONX becomes SONX, and extensions with the same
    // last four characters share a key.
    if (extension.size() > 4)
        extension.erase(0, extension.size() - 4);
    uint32_t key = 0;
    // Shorter extensions leave the low bytes zero: for "a.txt" shift is 1, the letters T, X, T go
    // to bits 8, 16 and 24, and the key is 0x54585400. A name ending in "." adds no letters and
    // keeps key 0.
    const size_t shift = 4 - extension.size();
    for (size_t i = 0; i < extension.size(); ++i)
        key |= static_cast<uint32_t>(static_cast<unsigned char>(extension[i])) << (8 * (shift + i));
    return key;
}

// -1 when the extension is absent or not registered; draw_entry turns that into image 0. The test
// for key 0 keeps a name without an extension from matching a free slot.
int32_t registered_image(std::string_view name)
{
    const uint32_t key = file_type_key(name);
    for (const FileType &type : g_file_types)
        if (key != 0 && type.key == key)
            return type.image;
    return -1;
}

char lower_char(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// LB_DIR writes drive C as "[-c-]": five characters, with the letter at index 2, where the callers
// read it.
bool is_drive_entry(std::string_view entry) noexcept
{
    return entry.size() == 5 && entry.starts_with("[-") && entry.ends_with("-]");
}
// Drives are ruled out first because their entries have the same outer brackets. "[..]" passes as
// a folder here, so open_item must test for it earlier.
bool is_folder_entry(std::string_view entry) noexcept
{
    return !is_drive_entry(entry) && entry.size() >= 2 && entry.front() == '[' && entry.back() == ']';
}

// LB_DIR adds to the entries already in the list, which lets FILLFLIST call this several times; a
// negative answer means failure.
LRESULT list_directory(HWND list, int32_t attributes, const std::string &spec)
{
    return SendMessageA(list, LB_DIR, static_cast<WPARAM>(attributes), reinterpret_cast<LPARAM>(spec.c_str()));
}

// FILLFLIST: drives, folders and files in that order; false when a listing failed.
bool FILLFLIST(HWND list, std::string_view text)
{
    // Cleared before anything is listed, so a listing that fails later leaves only what was added
    // up to then.
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    const auto selection = static_cast<int32_t>(SendMessageA(list, kListing, 0, 0));
    const auto attributes = static_cast<int32_t>(SendMessageA(list, kListing, 0, 1));
    // Folders and drives ignore the mask: with the text C:\docs\*.txt only the files are matched
    // against *.txt, since folder names would rarely fit it.
    const std::string everything = folder_of(text) + "*.*";
    const std::string spec(text);
    // The steps sit in a lambda so that an early failure still reaches the repaint below.
    const bool ok = [&] {
        // A selection of -1 means neither folders nor drives. It has to be excluded first, because
        // -1 has all bits set and would pass the bit test.
        if (selection >= 0 && (selection & kListDrives)) {
            if (list_directory(list, DDL_EXCLUSIVE | DDL_DRIVES, everything) < 0)
                return false;
            // The exclusion holds whether or not files are listed.
            if (SendMessageA(list, kSkipDrive, 0, 0) && !text.empty() && !text.starts_with("\\\\")) {
                // The text D:\work\*.* gives "[-d-]", the form LB_DIR uses. A network path
                // starting with two backslashes has no drive letter and removes nothing.
                const std::string own = std::string("[-") + lower_char(text[0]) + "-]";
                const auto found = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(own.c_str()));
                if (found >= 0)
                    SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(found), 0);
            }
        }
        if (selection >= 0 && (selection & kListFolders))
            if (list_directory(list, DDL_EXCLUSIVE | DDL_DIRECTORY, everything) < 0)
                return false;
        // Negative attributes ask for no files, which counts as success.
        return attributes < 0 || list_directory(list, attributes, spec) >= 0;
    }();
    InvalidateRect(list, nullptr, TRUE);
    return ok;
}

// A drive letter with a colon but no backslash resolves to that drive's current folder. The
// attribute query then fails for a drive that is not ready, such as one without a disc.
bool drive_has_folder(char letter)
{
    const std::string drive = std::string(1, letter) + ":";
    char folder[MAX_PATH]{};
    const DWORD length = GetFullPathNameA(drive.c_str(), MAX_PATH, folder, nullptr);
    // A length of MAX_PATH or more means the path did not fit and the buffer is not usable.
    if (length == 0 || length >= MAX_PATH)
        return false;
    const DWORD found = GetFileAttributesA(folder);
    return found != INVALID_FILE_ATTRIBUTES && (found & FILE_ATTRIBUTE_DIRECTORY);
}

// Message 1128: the parent folder, a drive or a folder becomes the list's folder; a file does nothing.
void open_item(HWND list, int32_t index)
{
    const std::string entry = list_item_text(list, index), text = WINDOWTEXT(list, kWholeText);
    if (entry.empty() || text.empty())
        return;
    const std::string folder = folder_of(text), mask = file_part_of(text);
    std::string next;
    if (entry == "[..]") {
        next = folder_of(std::string_view(folder).substr(0, folder.empty() ? 0 : folder.size() - 1)) + mask;
    } else if (is_drive_entry(entry)) {
        // Checked before the text changes: a drive that cannot be read raises the error event at
        // the parent and the list stays as it is.
        if (!drive_has_folder(entry[2])) {
            SENDWINDOWEVENT(GetParent(list), VNE_ERROR, list, 0);
            return;
        }
        next = std::string(1, entry[2]) + ":\\" + mask;
    } else if (is_folder_entry(entry)) {
        next = folder;
        if (!next.ends_with('\\'))
            next += '\\';
        // With the text C:\*.txt, the entry "[docs]" leads to C:\docs\*.txt.
        next += entry.substr(1, entry.size() - 2) + "\\" + mask;
    } else {
        return;
    }
    SendMessageA(list, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(next.c_str()));
}

// The system's image list that fits the item height: large, small, or none.
HIMAGELIST system_images(HWND list)
{
    const int32_t height = own_item_height(list, kMeasureMode);
    UINT flags = SHGFI_SYSICONINDEX;
    if (height < GetSystemMetrics(SM_CYICON)) {
        if (height < GetSystemMetrics(SM_CYSMICON))
            return nullptr;
        flags |= SHGFI_SMALLICON;
    }
    char module[MAX_PATH]{};
    // The program's own path serves only as an existing file to ask about; the call's return value
    // is the image list, not anything about that file.
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    SHFILEINFOA info{};
    return reinterpret_cast<HIMAGELIST>(SHGetFileInfoA(module, 0, &info, sizeof info, flags));
}

enum class EntryKind { file = 0, drive = 1, folder = 2 };

// SYSICONINDEXOF: the system image of a drive root, a folder or a file's extension.
int32_t SYSICONINDEXOF(std::string_view text, EntryKind kind)
{
    std::string path(text);
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (kind == EntryKind::drive) {
        attributes = FILE_ATTRIBUTE_DEVICE;
    } else if (kind == EntryKind::folder) {
        attributes = FILE_ATTRIBUTE_DIRECTORY;
    } else {
        const size_t dot = text.rfind('.');
        // "readme.txt" is asked about as ".txt", and a name without a dot gets one in front.
        path = dot == std::string_view::npos ? "." + path : std::string(text.substr(dot));
    }
    SHFILEINFOA info{};
    SHGetFileInfoA(path.c_str(), attributes, &info, sizeof info,
                   SHGFI_SYSICONINDEX | SHGFI_ICON | SHGFI_USEFILEATTRIBUTES);
    // SHGFI_ICON creates an icon with each call; without this, each row drawn would leak one.
    if (info.hIcon)
        DestroyIcon(info.hIcon);
    return info.iIcon;
}

// Together with draw_entry this fixes the order of an application's image list: 0 for files
// without a registered image, 1 for folders, 2 for fixed and other drives, 3 to 6 for the kinds
// below.
int32_t drive_image(char letter)
{
    const std::string root = std::string(1, letter) + ":\\";
    switch (GetDriveTypeA(root.c_str())) {
    case DRIVE_REMOVABLE: return 3;
    case DRIVE_CDROM: return 4;
    case DRIVE_REMOTE: return 5;
    case DRIVE_RAMDISK: return 6;
    default: return 2;
    }
}

// Draws one row: background, then picture, then text. The target's right and bottom are the last
// pixels inside the row, hence the + 1 wherever a RECT is built.
void draw_entry(HWND list, const OwnerDrawTarget &target, const OwnerDrawItem &where)
{
    const HDC dc = target.dc;
    const int32_t left = where.left, top = where.top, right = target.right, bottom = target.bottom;
    const auto mode = static_cast<int32_t>(SendMessageA(list, kIconMode, 0, 0));
    const std::string entry = list_item_text(list, where.item_id);
    int32_t image = -1, indent = 8;
    std::string shown = entry;
    const bool drive = is_drive_entry(entry), folder = is_folder_entry(entry);
    if (mode != kNoIcons) {
        if (folder) {
            shown = entry.substr(1, entry.size() - 2);
            image = mode == kOwnIcons ? 1 : SYSICONINDEXOF(shown, EntryKind::folder);
        } else if (drive) {
            image = mode == kOwnIcons ? drive_image(entry[2])
                                      : SYSICONINDEXOF(std::string(1, entry[2]) + ":\\", EntryKind::drive);
            shown = std::string(1, entry[2]) + " drive";
        }
    } else if (folder) {
        // Without icons the brackets mark the kind: "[docs]" is shown as "[ docs ]" and "[-c-]" as
        // "[ c drive ]", with a smaller indent than files.
        shown = "[ " + entry.substr(1, entry.size() - 2) + " ]";
        indent = 4;
    } else if (drive) {
        shown = std::string("[ ") + entry[2] + " drive ]";
        indent = 4;
    }

    // Font, colours and background mode are changed below; RestoreDC puts them all back for the
    // caller.
    const int saved = SaveDC(dc);
    SelectObject(dc, list_font(list));
    // The parent is asked for the colours as for an ordinary list box and may set the text colour
    // in the DC, so the selection colours must come after this. The brush is not ours to delete,
    // whichever branch supplies it.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(list), WM_CTLCOLORLISTBOX,
                                                       reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list)));
    if (!brush) {
        brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        SetTextColor(dc, RGB(0, 0, 0));
    }
    SetBkMode(dc, TRANSPARENT);
    if (target.selected) {
        brush = GetSysColorBrush(COLOR_HIGHLIGHT);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    const RECT row{left, top, right + 1, bottom + 1};
    FillRect(dc, &row, brush);

    int32_t text_indent = indent;
    if (const auto images = reinterpret_cast<HIMAGELIST>(SendMessageA(list, kImageList, 0, 0))) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images, &cx, &cy);
        const int32_t image_y = round_even((bottom - top + 1 - cy) / 2.0);
        // The indent is used on both sides of the picture: with 16-pixel images and an indent of
        // 8, the picture starts at 8 and the text at 32.
        text_indent = cx + 2 * indent;
        // A file's image is looked up only now, so a list without images spares the shell call.
        if (!drive && !folder)
            image = mode == kOwnIcons ? registered_image(entry) : SYSICONINDEXOF(entry, EntryKind::file);
        if (image < 0)
            image = 0;
        // An index beyond the end of the list draws no picture, but the text keeps its place.
        if (image < ImageList_GetImageCount(images))
            ImageList_DrawEx(images, image, dc, left + indent, top + image_y, 0, 0, CLR_NONE, CLR_NONE,
                             ILD_TRANSPARENT);
    }
    RECT area{left + text_indent, top, right + 1, bottom + 1};
    DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &area,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    RestoreDC(dc, saved);
}

LRESULT handle(HWND list, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_CREATE: {
        RemovePropA(list, "VORNACUSPRIDATA");
        // Written before the base procedure handles WM_CREATE, so that messages arriving during
        // creation already find the defaults.
        write_state(list, ListState{});
        return call_base(g_class, list, message, wparam, lparam);
    }
    case WM_DESTROY: FREEWINDOWDATABLOCK(list, DataBlock::kPrivate); break;
    case WM_SETTEXT: {
        const std::string_view text = lparam ? reinterpret_cast<const char *>(lparam) : "";
        // The base procedure stores the text only after a successful listing; otherwise the
        // previous text stays. Filling sends messages, during which the list may be destroyed,
        // hence the IsWindow test.
        if (!FILLFLIST(list, text) || !IsWindow(list))
            return 0;
        return call_base(g_class, list, message, wparam, lparam);
    }
    case WM_ERASEBKGND:
        // Each row paints its own background, so erasing under a full list would only cause
        // flicker.
        if (items_fill_client(list))
            return 1;
        break;
    case WM_SETFONT: {
        // The base procedure takes the font first, since the item height measured afterwards
        // decides between large and small system icons. An application's own image list is left
        // alone.
        const LRESULT result = call_base(g_class, list, message, wparam, lparam);
        if (const auto state = read_state(list); state && state->icons == kSystemIcons)
            change_state(list, [&](ListState &s) { s.images = system_images(list); });
        return result;
    }
    case kImageList: {
        const auto state = read_state(list);
        return state ? reinterpret_cast<LRESULT>(state->images) : 0;
    }
    case kUseImages:
        return change_state(list, [&](ListState &s) {
            s.icons = wparam ? kSystemIcons : kOwnIcons;
            s.images = wparam ? system_images(list) : reinterpret_cast<HIMAGELIST>(lparam);
        });
    case kListing: {
        const auto state = read_state(list);
        return state ? (lparam ? state->attributes : state->selection) : 0;
    }
    case kSetListing:
        // Only stores the choice; the entries change when the text is next set.
        return change_state(list, [&](ListState &s) {
            s.selection = static_cast<int32_t>(wparam);
            s.attributes = static_cast<int32_t>(lparam);
        });
    case kOpenItem: open_item(list, static_cast<int32_t>(lparam)); return 1;
    case kIconMode: {
        const auto state = read_state(list);
        return state ? state->icons : 0;
    }
    case kSetSkipDrive: return change_state(list, [&](ListState &s) { s.skip_drive = static_cast<int32_t>(lparam); });
    case kSkipDrive: {
        const auto state = read_state(list);
        return state ? state->skip_drive : 0;
    }
    default: break;
    }
    return call_base(g_class, list, message, wparam, lparam);
}

LRESULT CALLBACK FLISTCLASSWNDPROC(HWND list, UINT message, WPARAM wparam, LPARAM lparam)
{
    return own_list_message(g_class, handle, list, message, wparam, lparam);
}

// ---- The application's settings ----

// The control of that form and ID when it is a file list, else an empty one.
ListControl file_list_named(std::string_view form, int32_t id)
{
    ListControl control = find_list_control(form, id);
    return control.class_name() == g_class.name ? control : ListControl{};
}

// System files use "$" because "S" already selects folders.
constexpr struct {
    char letter;
    int32_t attribute;
} kFileAttributes[] = {{'R', DDL_READONLY}, {'H', DDL_HIDDEN}, {'$', DDL_SYSTEM}, {'A', DDL_ARCHIVE}};

// "SD" gives folders and drives (0xC010) and no files (-1). "F" alone gives attributes 0, ordinary
// files. "FRH" gives 1 + 2 with DDL_EXCLUSIVE, 0x8003. Attribute letters without "F" have no
// effect.
void set_file_list_style(std::string_view form, int32_t id, std::string_view letters)
{
    const ListControl control = file_list_named(form, id);
    if (!control)
        return;
    const std::string wanted = upper(letters);
    const bool folders = has_letter(wanted, 'S'), drives = has_letter(wanted, 'D');
    int32_t kinds = -1;
    if (folders)
        kinds = DDL_EXCLUSIVE | DDL_DIRECTORY;
    if (drives)
        kinds = folders ? kinds | DDL_DRIVES : DDL_EXCLUSIVE | DDL_DRIVES;
    int32_t attributes = -1;
    if (has_letter(wanted, 'F')) {
        attributes = 0;
        for (const auto &entry : kFileAttributes)
            if (has_letter(wanted, entry.letter))
                attributes += entry.attribute;
        // Without DDL_EXCLUSIVE, LB_DIR would add the ordinary files to those with the wanted
        // attributes.
        if (attributes != 0)
            attributes |= DDL_EXCLUSIVE;
    }
    control.send(kSetListing, static_cast<WPARAM>(kinds), attributes);
    // "X" counts only together with "D", as there is no drive entry to leave out otherwise.
    control.send(kSetSkipDrive, 0, drives && has_letter(wanted, 'X') ? 1 : 0);
}

void use_file_list_images(std::string_view form, int32_t id, int32_t list)
{
    const ListControl control = file_list_named(form, id);
    if (!control)
        return;
    // -1 selects the system's images. Any other number outside 1 to kLastImageList, or one without
    // an image list, leaves the setting unchanged.
    if (list == -1) {
        control.send(kUseImages, 1, 0);
    } else if (list >= 1 && list <= kLastImageList) {
        if (const HIMAGELIST images = image_list_handle(list))
            control.send(kUseImages, 0, reinterpret_cast<LPARAM>(images));
    }
}

} // namespace

void file_list_start()
{
    // The slots exist only between start and end; outside that time a registration finds no free
    // entry and is dropped.
    g_file_types.assign(kFileTypes, FileType{});
    register_own_list(g_class);
}

void file_list_end() noexcept
{
    release_own_list(g_class);
    g_file_types.clear();
}

void DRAWFLISTITEM(std::string_view, int32_t, int32_t, int32_t value, int32_t &) { draw_own_item(value, draw_entry); }

} // namespace vn

using namespace vn;

// The name needs its dot: ".txt" and "a.txt" register the same type, while "txt" has key 0 and is
// ignored.
VN_EXPORT(void) VN_REGISTERFILETYPE(VNTEXT name, int32_t image)
{
    TextArg text(name);
    guarded([&] {
        const uint32_t key = file_type_key(text.view());
        if (key == 0 || !on_gui_thread())
            return;
        FileType *free_entry = nullptr;
        for (FileType &type : g_file_types) {
            // A known extension is updated in place, so it never takes a second slot.
            if (type.key == key) {
                type.image = image;
                return;
            }
            if (!free_entry && type.key == 0)
                free_entry = &type;
        }
        if (free_entry)
            *free_entry = {key, image};
    });
}

VN_EXPORT(void) VN_FLUSEIMAGELIST(VNTEXT form, int32_t id, int32_t list)
{
    TextArg name(form);
    guarded([&] { use_file_list_images(name.view(), id, list); });
}

// To take effect on a list already filled, the style must be followed by setting the control's
// text again.
VN_EXPORT(void) VN_FLSETSTYLE(VNTEXT form, int32_t id, VNTEXT letters)
{
    TextArg name(form), wanted(letters);
    guarded([&] { set_file_list_style(name.view(), id, wanted.view()); });
}
