// The open and save dialogs (FILEDIALOG), with the preview variants of the video module.
#include <windows.h>

#include <commdlg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/creation.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/common_dialogs.h"
#include "resources/dialog_calls.h"
#include "resources/dialog_parts.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kTextLimit = 264; // filter, folder and title
constexpr size_t kFileBuffer = 2048;
constexpr size_t kTitleBuffer = 265;
constexpr DWORD kSmallRecord = 76; // OPENFILENAMEA before the places bar
constexpr int kPlacesBarVersion = 500;

using FileDialogCall = BOOL(WINAPI *)(OPENFILENAMEA *);

// The preview module: 0 not tried, 1 loaded with both entry points, -1 unavailable.
struct Preview {
    int32_t state = 0;
    HMODULE module = nullptr;
    FileDialogCall open = nullptr, save = nullptr;
};
Preview g_preview;

bool load_preview()
{
    if (g_preview.state == 0) {
        g_preview.state = -1;
        if (const HMODULE module = LoadLibraryA("MSVFW32.DLL")) {
            const auto open = reinterpret_cast<FileDialogCall>(
                reinterpret_cast<void *>(GetProcAddress(module, "GetOpenFileNamePreviewA")));
            const auto save = reinterpret_cast<FileDialogCall>(
                reinterpret_cast<void *>(GetProcAddress(module, "GetSaveFileNamePreviewA")));
            if (open && save)
                g_preview = {1, module, open, save};
            else
                FreeLibrary(module);
        }
    }
    return g_preview.state == 1;
}

// The system's version as major × 100 + minor.
int windows_version() noexcept
{
    const DWORD version = GetVersion();
    return LOBYTE(LOWORD(version)) * 100 + HIBYTE(LOWORD(version));
}

struct LetterFlag {
    char letter;
    DWORD open, save;
};
// Letters that add flags as they stand; "S", "Z", "I", "A" and "R" are read on their own.
constexpr LetterFlag kLetterFlags[] = {
    {'M', OFN_ALLOWMULTISELECT, 0},
    {'P', OFN_CREATEPROMPT, OFN_OVERWRITEPROMPT},
    {'N', OFN_NOCHANGEDIR, OFN_NOCHANGEDIR},
};

std::string filter_pairs(std::string_view filter)
{
    std::string pairs(filter.substr(0, kTextLimit));
    std::replace(pairs.begin(), pairs.end(), '|', '\0');
    pairs.append(2, '\0');
    return pairs;
}

std::string bounded(std::string_view text, size_t limit) { return std::string(text.substr(0, limit)); }

// The chosen names: one path, or with multiple selection the folder and the names separated by the
// item delimiter.
std::string chosen_files(const std::vector<char> &buffer, bool multiple)
{
    const auto end = buffer.end() - 1; // the buffer always ends in a zero the dialog left alone
    auto stop = std::find(buffer.begin(), end, '\0');
    if (multiple)
        while (stop + 1 < end && stop[1] != '\0')
            stop = std::find(stop + 1, end, '\0');
    std::string result(buffer.begin(), stop);
    std::replace(result.begin(), result.end(), '\0', item_delimiter());
    return result;
}

struct FileDialogArguments {
    std::string_view form, title, folder, file, filter, extension, letters;
    bool save = false;
};

std::string FILEDIALOG(const FileDialogArguments &arguments)
{
    const HWND owner = FORMHANDLEBYNAME(arguments.form);
    if (!owner)
        return {};
    const std::string letters = upper(arguments.letters);
    const bool save = arguments.save;
    const bool explorer = !has_letter(letters, 'S');
    const bool places = windows_version() >= kPlacesBarVersion;

    const std::string filter = filter_pairs(arguments.filter);
    const std::string folder = bounded(arguments.folder, kTextLimit);
    const std::string title = bounded(arguments.title, kTextLimit);
    const std::string extension(arguments.extension);
    std::vector<char> file(kFileBuffer, '\0');
    if (save)
        std::copy_n(arguments.file.begin(), std::min(arguments.file.size(), kFileBuffer - 1), file.begin());
    std::vector<char> file_title(kTitleBuffer, '\0');

    OPENFILENAMEA dialog{};
    dialog.lStructSize = places ? sizeof(OPENFILENAMEA) : kSmallRecord;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = arguments.filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = kFileBuffer - 1; // the last zero stays, whatever the dialog writes
    dialog.lpstrFileTitle = file_title.data();
    dialog.nMaxFileTitle = kTitleBuffer;
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.lpstrDefExt = extension.size() == 3 ? extension.c_str() : nullptr;
    dialog.lpfnHook = COMDLGHOOKPROC;
    // A file to save need not exist yet.
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_LONGNAMES | OFN_ENABLEHOOK | (save ? 0 : OFN_FILEMUSTEXIST);
    if (explorer) {
        dialog.Flags |= OFN_EXPLORER;
        if (has_letter(letters, 'Z'))
            dialog.Flags |= OFN_ENABLESIZING;
        if (places && !has_letter(letters, 'I'))
            dialog.FlagsEx = OFN_EX_NOPLACESBAR;
    }
    for (const LetterFlag &entry : kLetterFlags)
        if (has_letter(letters, entry.letter))
            dialog.Flags |= save ? entry.save : entry.open;
    if (save || !has_letter(letters, 'R'))
        dialog.Flags |= OFN_HIDEREADONLY | OFN_NOREADONLYRETURN;
    else
        dialog.Flags |= OFN_HIDEREADONLY;

    CommonDialogRun run(save ? DialogKind::save : DialogKind::open, arguments.form);
    run.set_explorer(explorer);
    // RUNFILEDIALOG
    FileDialogCall call = save ? GetSaveFileNameA : GetOpenFileNameA;
    if (has_letter(letters, 'A') && load_preview())
        call = save ? g_preview.save : g_preview.open;
    if (!call(&dialog))
        return {};
    return chosen_files(file, !save && (dialog.Flags & OFN_ALLOWMULTISELECT));
}

BSTR file_dialog_result(const FileDialogArguments &arguments)
{
    return make_text(guarded(std::string(), [&] { return on_gui_thread() ? FILEDIALOG(arguments) : std::string(); }));
}

} // namespace

std::string open_file_dialog(std::string_view form, std::string_view title, std::string_view folder,
                             std::string_view filter, std::string_view letters)
{
    return FILEDIALOG({form, title, folder, {}, filter, {}, letters, false});
}

void file_dialogs_reset() noexcept
{
    if (g_preview.module)
        FreeLibrary(g_preview.module);
    g_preview = {};
}

} // namespace vn

using namespace vn;

VN_EXPORT(VNTEXT) VN_OPENFILE(VNTEXT form, VNTEXT title, VNTEXT folder, VNTEXT filter, VNTEXT letters)
{
    TextArg name(form), caption(title), start(folder), types(filter), letter_text(letters);
    return file_dialog_result(
        {name.view(), caption.view(), start.view(), {}, types.view(), {}, letter_text.view(), false});
}

VN_EXPORT(VNTEXT)
VN_SAVEFILE(VNTEXT form, VNTEXT title, VNTEXT folder, VNTEXT file, VNTEXT filter, VNTEXT extension, VNTEXT letters)
{
    TextArg name(form), caption(title), start(folder), default_file(file), types(filter), default_extension(extension),
        letter_text(letters);
    return file_dialog_result({name.view(), caption.view(), start.view(), default_file.view(), types.view(),
                               default_extension.view(), letter_text.view(), true});
}
