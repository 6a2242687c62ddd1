// The page-setup dialog, which exchanges margins with the application and hands the chosen printer
// to the next print job, and the folder-browse dialog of the shell with named root folders.
#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

#include <array>
#include <cmath>
#include <string>

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "graphics/print_settings.h"
#include "resources/common_dialogs.h"
#include "vorna.h"

namespace vn {
namespace {

// ---- Page setup ----

bool readable_record(VNPAGESETUP *record) noexcept { return record && !IsBadWritePtr(record, sizeof(VNPAGESETUP)); }

int32_t page_setup(std::string_view form, VNPAGESETUP &record)
{
    const HWND owner = FORMHANDLEBYNAME(form);
    if (!owner)
        return 0;
    const float scale = record.units == 0 ? 1000.0f : 100.0f;
    const bool disabled = record.margins_disabled != 0;
    PAGESETUPDLGA dialog{};
    dialog.lStructSize = sizeof(PAGESETUPDLGA);
    dialog.hwndOwner = owner;
    if (record.no_margins == 0) {
        dialog.Flags = PSD_MARGINS;
        const auto at = [scale](float margin) { return static_cast<LONG>(std::floor(margin * scale)); };
        dialog.rtMargin = {at(record.left), at(record.top), at(record.right), at(record.bottom)};
    }
    if (disabled)
        dialog.Flags = PSD_DISABLEMARGINS;
    dialog.Flags |= record.units == 0 ? PSD_INTHOUSANDTHSOFINCHES : PSD_INHUNDREDTHSOFMILLIMETERS;
    dialog.Flags |= PSD_ENABLEPAGESETUPHOOK;
    dialog.lpfnPageSetupHook = COMDLGHOOKPROC;
    BOOL chosen = FALSE;
    {
        CommonDialogRun run(DialogKind::page_setup, form);
        chosen = PageSetupDlgA(&dialog);
        RESETFPUMASK();
        if (chosen) {
            RELEASEPRINTER(1);
            adopt_printer_settings(dialog.hDevMode, dialog.hDevNames);
        } else {
            // Blocks the dialog made before it was cancelled are still ours.
            if (dialog.hDevMode)
                GlobalFree(dialog.hDevMode);
            if (dialog.hDevNames)
                GlobalFree(dialog.hDevNames);
        }
    }
    if (!chosen)
        return 0;
    if (!disabled) {
        record.left = static_cast<float>(dialog.rtMargin.left) / scale;
        record.top = static_cast<float>(dialog.rtMargin.top) / scale;
        record.right = static_cast<float>(dialog.rtMargin.right) / scale;
        record.bottom = static_cast<float>(dialog.rtMargin.bottom) / scale;
    }
    return 1;
}

// ---- Folder browse ----

constexpr size_t kPromptLimit = 255;
constexpr size_t kPathLimit = 259;
constexpr int kConnections = 49; // CSIDL_CONNECTIONS
constexpr int kLastFolderNumber = 49;

struct BrowseState {
    std::string caption;
    WNDPROC old_procedure = nullptr;
};
BrowseState g_browse;

struct BrowseLetter {
    char letter;
    int root;
    UINT flags;
    bool start_path, full_path;
};
// The first letter found decides; without one the desktop, no flags and the display name.
constexpr BrowseLetter kBrowseLetters[] = {
    {'F', CSIDL_DRIVES, BIF_RETURNONLYFSDIRS | BIF_BROWSEINCLUDEFILES, true, true},
    {'D', CSIDL_DRIVES, BIF_RETURNONLYFSDIRS, true, true},
    {'P', CSIDL_PRINTERS, BIF_BROWSEINCLUDEFILES, false, false},
    {'N', kConnections, BIF_BROWSEINCLUDEFILES, false, false},
};
constexpr BrowseLetter kNoLetter = {'\0', CSIDL_DESKTOP, 0, true, false};

struct LetterFlag {
    char letter;
    UINT flag;
};
constexpr LetterFlag kBrowseExtras[] = {{'X', BIF_NEWDIALOGSTYLE}, {'E', BIF_EDITBOX}};

struct RootName {
    std::string_view name;
    int folder;
};
constexpr RootName kRootNames[] = {
    {"DESK", CSIDL_DESKTOP}, {"SMENU", CSIDL_PROGRAMS}, {"MYDOCS", CSIDL_PERSONAL},    {"FONTS", CSIDL_FONTS},
    {"WIN", CSIDL_WINDOWS},  {"SYS", CSIDL_SYSTEM},     {"PROG", CSIDL_PROGRAM_FILES}, {"NET", kConnections},
};

int root_of_name(std::string_view name)
{
    for (const RootName &entry : kRootNames)
        if (entry.name == name)
            return entry.folder;
    const double number = read_number(name);
    return number >= 0 && number <= kLastFolderNumber ? static_cast<int>(number) : CSIDL_DESKTOP;
}

LRESULT CALLBACK BROWSEDLGPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    const WNDPROC old = g_browse.old_procedure;
    if (message == WM_DESTROY && old) {
        SetWindowLongA(window, GWL_WNDPROC, static_cast<LONG>(reinterpret_cast<INT_PTR>(old)));
        g_browse.old_procedure = nullptr;
    }
    if (const UINT_PTR answer = COMDLGHOOKPROC(window, message, wparam, lparam))
        return static_cast<LRESULT>(answer);
    return old ? CallWindowProcA(old, window, message, wparam, lparam)
               : DefWindowProcA(window, message, wparam, lparam);
}

int CALLBACK BROWSECALLBACK(HWND dialog, UINT message, LPARAM, LPARAM data)
{
    if (message != BFFM_INITIALIZED)
        return 0;
    try {
        if (const auto *start = reinterpret_cast<const char *>(data); start && *start)
            SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, data);
        if (!g_browse.caption.empty())
            SetWindowTextA(dialog, g_browse.caption.c_str());
        g_browse.old_procedure = reinterpret_cast<WNDPROC>(
            SetWindowLongA(dialog, GWL_WNDPROC, static_cast<LONG>(reinterpret_cast<INT_PTR>(&BROWSEDLGPROC))));
        SendMessageA(dialog, WM_INITDIALOG, 0, 0); // the hook registers "{BROWSEDLG}"
    } catch (...) {
    }
    return 0;
}

std::string browse_folder(std::string_view form, std::string_view text, std::string_view start_path,
                          std::string_view letters_text)
{
    std::string letters = upper(letters_text);
    int root = -1;
    if (const size_t open = letters.find('{'); open != std::string::npos) {
        const size_t close = letters.find('}', open + 1);
        const size_t end = close == std::string::npos ? letters.size() : close;
        root = root_of_name(trim(std::string_view(letters).substr(open + 1, end - open - 1)));
        letters.erase(open, close == std::string::npos ? std::string::npos : end - open + 1);
    }
    BrowseLetter kind = kNoLetter;
    for (const BrowseLetter &entry : kBrowseLetters)
        if (has_letter(letters, entry.letter)) {
            kind = entry;
            break;
        }
    if (root < 0)
        root = kind.root;
    UINT flags = kind.flags;
    for (const LetterFlag &extra : kBrowseExtras)
        if (has_letter(letters, extra.letter))
            flags |= extra.flag;

    std::string prompt(text);
    g_browse.caption.clear();
    if (const size_t bar = prompt.find('|'); bar != std::string::npos) {
        g_browse.caption = prompt.substr(0, bar);
        prompt.erase(0, bar + 1);
    }
    prompt.resize(std::min(prompt.size(), kPromptLimit));

    const HWND owner = CONTROLHANDLE(form, 0, true);
    std::string owner_name(form);
    if (upper_trim(form) == "{ME}")
        owner_name = FORMNAMEBYHANDLE(mestack_top());
    const std::string start = kind.start_path ? std::string(start_path.substr(0, kPathLimit)) : std::string();

    LPITEMIDLIST root_items = nullptr;
    if (root != CSIDL_DESKTOP && FAILED(SHGetSpecialFolderLocation(owner, root, &root_items)))
        root_items = nullptr;
    std::array<char, MAX_PATH> buffer{};
    BROWSEINFOA browse{};
    browse.hwndOwner = owner;
    browse.pidlRoot = root_items;
    browse.pszDisplayName = buffer.data();
    browse.lpszTitle = prompt.c_str();
    browse.ulFlags = flags;
    browse.lpfn = BROWSECALLBACK;
    browse.lParam = reinterpret_cast<LPARAM>(start.c_str());
    LPITEMIDLIST chosen = nullptr;
    {
        CommonDialogRun run(DialogKind::browse, owner_name);
        set_common_dialog_window(kBrowseDialog, nullptr);
        chosen = SHBrowseForFolderA(&browse);
    }
    std::string result;
    if (chosen) {
        if (kind.full_path) {
            buffer.fill('\0');
            SHGetPathFromIDListA(chosen, buffer.data());
        }
        result.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
        CoTaskMemFree(chosen);
    }
    if (root_items)
        CoTaskMemFree(root_items);
    g_browse.caption.clear();
    return result;
}

} // namespace
} // namespace vn

using namespace vn;

VN_EXPORT(int32_t) VN_PAGESETUP(VNTEXT form, VNPAGESETUP *record)
{
    TextArg name(form);
    return guarded(0,
                   [&] { return on_gui_thread() && readable_record(record) ? page_setup(name.view(), *record) : 0; });
}

VN_EXPORT(VNTEXT) VN_BROWSEFOLDERDLG(VNTEXT form, VNTEXT text, VNTEXT start, VNTEXT letters)
{
    TextArg name(form), caption(text), path(start), letter_text(letters);
    return make_text(guarded(std::string(), [&] {
        return on_gui_thread() ? browse_folder(name.view(), caption.view(), path.view(), letter_text.view())
                               : std::string();
    }));
}
