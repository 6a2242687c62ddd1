// COMDLGSTATE and COMDLGHOOKPROC: the one common dialog that runs at a time and the hook that every
// common dialog of the library shares (open, save, colour, font, print, page setup, find/replace,
// folder browse). A dialog's controls raise their events under the dialog's pseudo-form name
// ("{OPENDLG}", "{PRINTDLG}" ...; core/form_table.h keeps the windows under those names).
//
// A modal dialog for a form runs inside a CommonDialogRun:
//
//     PRINTDLGA dialog{...};
//     dialog.Flags |= PD_ENABLEPRINTHOOK;
//     dialog.lpfnPrintHook = COMDLGHOOKPROC;
//     CommonDialogRun run(DialogKind::print, form_name);
//     PrintDlgA(&dialog);
//
// The run's end (its destructor, on every path) clears the dialog's windows, the kind and the
// running flag, and for the modal kinds 1..6 also resets the current and common-dialog colours
// (VN_COLOR (-1, -1)) and clears the application's common-dialog hook.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

enum class DialogKind : int32_t {
    none = 0,
    open = 1,
    save = 2,
    color = 3,
    font = 4,
    print = 5,
    page_setup = 6,
    find = 7,
    browse = 8,
};

void common_dialogs_start() noexcept;
void common_dialogs_end() noexcept;

// The hook of every common dialog; its signature fits each dialog's hook field.
UINT_PTR CALLBACK COMDLGHOOKPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// One common dialog from its start to its end: kind, running flag and the owner form's name (kept
// upper case until the dialog registers under its pseudo-form name).
class CommonDialogRun {
public:
    CommonDialogRun(DialogKind kind, std::string_view owner_form);
    ~CommonDialogRun();
    CommonDialogRun(const CommonDialogRun &) = delete;
    CommonDialogRun &operator=(const CommonDialogRun &) = delete;

    // An open or save dialog in explorer style registers when its initialisation is done.
    void set_explorer(bool explorer) noexcept;
    // The find dialog is modeless: its kind and window are cleared as soon as it exists.
    void forget_kind() noexcept;

private:
    DialogKind kind_, previous_kind_;
    bool previous_running_;
};

// The application's common-dialog hook and the button shape for the next dialog.
void clear_common_dialog_hook() noexcept;

// FINDREPLACENOTIFY for the form window procedure: the registered find/replace message (0 before the
// first find dialog) and its handling, whose result is the message's result.
UINT find_replace_message() noexcept;
LRESULT FINDREPLACENOTIFY(HWND form, WPARAM wparam, LPARAM lparam);
// The deferred close of a form that owns the open find dialog: true when the close request went to
// the dialog instead, and the form must stay open for now.
bool close_find_dialog_of(HWND form);

} // namespace vn
