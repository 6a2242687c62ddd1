// The modeless find/replace dialog, run in a message loop of its own inside VN_FINDTEXTDLG; its
// actions reach the owner form as events 950..953.
#include <windows.h>

#include <commdlg.h>

#include <array>
#include <cstring>
#include <string>

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/lookup.h"
#include "core/message_loop.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/common_dialogs.h"
#include "resources/dialog_parts.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kBufferSize = 256; // the dialog edits at most 255 characters and the zero
constexpr const char *kErrorText = "Error !";
constexpr const char *kErrorCaption = "Find Dialog";

struct FindState {
    std::string find_text, replace_text;
    std::array<char, kBufferSize> find_buffer{}, replace_buffer{};
    UINT message = 0; // "commdlg_FindReplace", registered by the first VN_FINDTEXTDLG
    bool open = false;
    HWND window = nullptr;
    HWND deferred_close = nullptr; // the form whose close request went to the dialog
    std::string error_text, error_caption;
    FINDREPLACEA record{}; // the dialog reads it while it is open
};
FindState g_find;

// Letters outside the braces; between them three characters for direction, match case and whole word.
struct ControlLetters {
    DWORD hide, disable;
};
constexpr ControlLetters kControlLetters[] = {
    {FR_HIDEUPDOWN, FR_NOUPDOWN},
    {FR_HIDEMATCHCASE, FR_NOMATCHCASE},
    {FR_HIDEWHOLEWORD, FR_NOWHOLEWORD},
};
struct OptionLetter {
    char letter;
    DWORD flag;
};
constexpr OptionLetter kOptionLetters[] = {{'M', FR_MATCHCASE}, {'W', FR_WHOLEWORD}};

DWORD find_flags(std::string_view letters_text, bool &replace)
{
    std::string letters = upper(letters_text);
    std::string controls;
    if (const size_t open = letters.find('{'); open != std::string::npos) {
        const size_t close = letters.find('}', open + 1);
        const size_t end = close == std::string::npos ? letters.size() : close;
        controls = letters.substr(open + 1, end - open - 1);
        letters.erase(open, close == std::string::npos ? std::string::npos : end - open + 1);
    }
    controls.resize(std::size(kControlLetters), '-');
    DWORD flags = FR_ENABLEHOOK;
    replace = has_letter(letters, 'R');
    if (!has_letter(letters, '^'))
        flags |= FR_DOWN;
    for (const OptionLetter &option : kOptionLetters)
        if (has_letter(letters, option.letter))
            flags |= option.flag;
    for (size_t i = 0; i < std::size(kControlLetters); ++i) {
        if (controls[i] == 'H')
            flags |= kControlLetters[i].hide;
        else if (controls[i] == 'D')
            flags |= kControlLetters[i].disable;
    }
    return flags;
}

void fill_buffer(std::array<char, kBufferSize> &buffer, std::string &current, std::string_view text)
{
    current.assign(text.substr(0, kBufferSize - 1));
    buffer.fill('\0');
    std::memcpy(buffer.data(), current.data(), current.size());
}

// The text the dialog holds: the record may point elsewhere and claim any length, so at most the
// buffer's 255 characters are read, and no further than the first zero byte.
void take_text(const char *source, WORD claimed, std::array<char, kBufferSize> &buffer, std::string &current)
{
    if (source && source != buffer.data()) {
        const size_t length = strnlen(source, std::min<size_t>(claimed, kBufferSize - 1));
        buffer.fill('\0');
        std::memcpy(buffer.data(), source, length);
    }
    current.assign(buffer.data(), strnlen(buffer.data(), kBufferSize - 1));
}

bool belongs_to_dialog(HWND window, HWND dialog) noexcept
{
    return window && (window == dialog || IsChild(dialog, window));
}

// FINDDLGLOOP: waits for messages while the dialog is open; the same messages are handled in the same
// order as by a loop that polls, but an idle application takes no processor time.
void FINDDLGLOOP(HWND dialog)
{
    MSG message{};
    while (g_find.open && IsWindow(dialog)) {
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!g_find.open)
                break;
            WaitMessage();
            continue;
        }
        if (message.message == WM_QUIT) {
            PROCESSMESSAGE(message); // the main loop still learns of it
            break;
        }
        if (belongs_to_dialog(message.hwnd, dialog)) {
            if (dialog_mode() && IsDialogMessageA(dialog, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            PROCESSMESSAGE(message);
        }
    }
    if (const HWND form = g_find.deferred_close; form && IsWindow(form))
        PostMessageA(form, WM_CLOSE, 0, 0);
}

struct FindCommand {
    DWORD command;
    int32_t code;
};
constexpr FindCommand kFindCommands[] = {
    {FR_DIALOGTERM, VNE_FIND_CLOSED},
    {FR_FINDNEXT, VNE_FIND_NEXT},
    {FR_REPLACE, VNE_REPLACE},
    {FR_REPLACEALL, VNE_REPLACE_ALL},
};
constexpr DWORD kCommandBits = 0x78, kOptionMask = 7;

// The options of an event value: down 1, whole word 2, match case 4; "^" asks for searching up.
struct OptionBit {
    char letter;
    int32_t bit;
    bool when_set;
};
constexpr OptionBit kOptionBits[] = {{'^', FR_DOWN, false}, {'M', FR_MATCHCASE, true}, {'W', FR_WHOLEWORD, true}};

void show_find_dialog(std::string_view form, std::string_view find, std::string_view replace_text,
                      std::string_view letters)
{
    if (g_find.open)
        return;
    if (!g_find.message)
        g_find.message = RegisterWindowMessageA(FINDMSGSTRINGA);
    const HWND owner = CONTROLHANDLE(form, 0, true);
    fill_buffer(g_find.find_buffer, g_find.find_text, find);
    fill_buffer(g_find.replace_buffer, g_find.replace_text, replace_text);
    if (!owner)
        return;
    bool replace = false;
    FINDREPLACEA &record = g_find.record;
    record = FINDREPLACEA{};
    record.lStructSize = sizeof(FINDREPLACEA);
    record.hwndOwner = owner;
    record.Flags = find_flags(letters, replace);
    record.lpstrFindWhat = g_find.find_buffer.data();
    record.wFindWhatLen = kBufferSize;
    record.lpstrReplaceWith = g_find.replace_buffer.data();
    record.wReplaceWithLen = kBufferSize;
    record.lpfnHook = COMDLGHOOKPROC;

    struct Closing { // every path out leaves the find state closed
        ~Closing()
        {
            g_find.window = nullptr;
            g_find.error_text.clear();
            g_find.error_caption.clear();
            g_find.open = false;
            g_find.deferred_close = nullptr;
        }
    } closing;
    g_find.open = true;
    g_find.error_text = kErrorText;
    g_find.error_caption = kErrorCaption;
    CommonDialogRun run(DialogKind::find, form);
    const HWND dialog = replace ? ReplaceTextA(&record) : FindTextA(&record);
    run.forget_kind();
    g_find.window = dialog;
    if (dialog)
        FINDDLGLOOP(dialog);
}

} // namespace

void find_dialog_reset() noexcept
{
    // The record is the dialog's while one is open; a run ends only after its loop ended.
    g_find.find_text.clear();
    g_find.replace_text.clear();
    g_find.find_buffer.fill('\0');
    g_find.replace_buffer.fill('\0');
    g_find.message = 0;
    g_find.open = false;
    g_find.window = nullptr;
    g_find.deferred_close = nullptr;
    g_find.error_text.clear();
    g_find.error_caption.clear();
}

UINT find_replace_message() noexcept { return g_find.message; }

LRESULT FINDREPLACENOTIFY(HWND form, WPARAM, LPARAM lparam)
{
    const auto *record = reinterpret_cast<const FINDREPLACEA *>(lparam);
    if (!record || IsBadReadPtr(record, sizeof(FINDREPLACEA)))
        return 0;
    const DWORD command = record->Flags & kCommandBits;
    const auto options = static_cast<int32_t>(record->Flags & kOptionMask);
    take_text(record->lpstrFindWhat, record->wFindWhatLen, g_find.find_buffer, g_find.find_text);
    take_text(record->lpstrReplaceWith, record->wReplaceWithLen, g_find.replace_buffer, g_find.replace_text);
    const FindCommand *known = nullptr;
    for (const FindCommand &entry : kFindCommands)
        if (entry.command == command)
            known = &entry;
    if (!known)
        return 0;
    if (known->code == VNE_FIND_CLOSED)
        g_find.open = false;
    const int32_t cancel = SENDWINDOWEVENT(form, known->code, nullptr, options);
    if (known->code == VNE_FIND_CLOSED) {
        g_find.find_text.clear();
        g_find.replace_text.clear();
    } else if (cancel) {
        // Copies: the handler's texts may change while the box is up.
        const std::string text = g_find.error_text, caption = g_find.error_caption;
        MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_TASKMODAL | MB_TOPMOST);
    }
    return 0;
}

bool close_find_dialog_of(HWND form)
{
    const HWND dialog = g_find.window;
    if (!g_find.open || !dialog || !IsWindow(dialog) || GetParent(dialog) != form)
        return false;
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    g_find.window = nullptr;
    g_find.deferred_close = form;
    return true;
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_FINDTEXTDLG(VNTEXT form, VNTEXT find, VNTEXT replace, VNTEXT letters)
{
    TextArg name(form), find_text(find), replace_text(replace), letter_text(letters);
    guarded([&] {
        if (on_gui_thread())
            show_find_dialog(name.view(), find_text.view(), replace_text.view(), letter_text.view());
    });
}

// The texts belong to the forms' thread, like the dialog that fills them.
VN_EXPORT(VNTEXT) VN_GETFINDTEXT(void) { return make_text(on_gui_thread() ? g_find.find_text : std::string_view()); }

VN_EXPORT(VNTEXT) VN_GETREPLACETEXT(void)
{
    return make_text(on_gui_thread() ? g_find.replace_text : std::string_view());
}

VN_EXPORT(void) VN_SETFINDTEXTERROR(VNTEXT text1, VNTEXT text2)
{
    TextArg first(text1), second(text2);
    guarded([&] {
        if (!on_gui_thread())
            return;
        g_find.find_text = first.str();
        g_find.replace_text = second.str();
    });
}

VN_EXPORT(int32_t) VN_FINDDLGVAL(int32_t value, VNTEXT letter)
{
    TextArg text(letter);
    return guarded(0, [&] {
        const std::string_view view = text.view();
        if (view.empty())
            return 0;
        const char letter = upper(view.substr(0, 1)).front();
        for (const OptionBit &option : kOptionBits)
            if (option.letter == letter)
                return ((value & option.bit) != 0) == option.when_set ? 1 : 0;
        return 0;
    });
}
