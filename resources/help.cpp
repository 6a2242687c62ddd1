// Help: WinHelp and HTML Help commands by keyword. The HTML Help module is loaded on first use.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/services.h"
#include "vorna.h"

namespace vn {
namespace {

// Both help calls cut a longer file name to this many characters.
constexpr size_t kHelpFileLength = 255;

// Tells what the command's last argument is made from: nothing (0), a pointer to the data text, or
// the number read from it.
enum class HelpData { kNone, kText, kNumber };

struct WinHelpCommand {
    std::string_view short_name, name;
    UINT command;
    HelpData data;
};
constexpr WinHelpCommand kWinHelpCommands[] = {
    {"Q", "QUIT", HELP_QUIT, HelpData::kNone},
    {"M", "MACRO", HELP_COMMAND, HelpData::kText},
    {"K", "KEY", HELP_KEY, HelpData::kText},
    {"I", "ID", HELP_CONTEXT, HelpData::kNumber},
    {"P", "POPUP", HELP_CONTEXTPOPUP, HelpData::kNumber},
};

// The HTML Help commands (from the module's interface).
constexpr UINT kDisplayTopic = 0x0000, kDisplayIndex = 0x0002, kHelpContext = 0x000F, kCloseAll = 0x0012;

struct HtmlHelpCommand {
    std::string_view short_name, name;
    UINT command;
    HelpData data;
};
// The row with empty names matches an empty command and opens the file without naming a topic.
// kWinHelpCommands has no such row, so there an empty command counts as unknown.
constexpr HtmlHelpCommand kHtmlHelpCommands[] = {
    {"", "", kDisplayTopic, HelpData::kNone},     {"T", "TOPIC", kDisplayTopic, HelpData::kText},
    {"I", "ID", kHelpContext, HelpData::kNumber}, {"K", "KEY", kDisplayIndex, HelpData::kText},
    {"Q", "QUIT", kCloseAll, HelpData::kNone},
};

using HtmlHelpEntry = HWND(WINAPI *)(HWND, LPCSTR, UINT, DWORD_PTR);
struct HtmlHelp {
    HMODULE module = nullptr;
    HtmlHelpEntry entry = nullptr;
};
HtmlHelp g_html_help;

// Taking the table by reference keeps its array type, which the range search and std::end need.
// The result points into the constant table, so it stays valid; null means that neither name
// matched.
template <class Table> const auto *find_command(const Table &table, std::string_view command)
{
    const std::string wanted = upper(command);
    const auto found = std::ranges::find_if(
        table, [&](const auto &entry) { return wanted == entry.short_name || wanted == entry.name; });
    return found == std::end(table) ? nullptr : &*found;
}

int32_t win_help(std::string_view form, std::string_view file, std::string_view data, std::string_view command)
{
    const HWND window = FORMHANDLEBYNAME(form);
    if (!window)
        return 0;
    // The views need not end in a zero, but WinHelpA reads C strings, hence the copies. text must
    // also outlive the call, because argument may point into it.
    const std::string path(file.substr(0, kHelpFileLength));
    const std::string text(data);
    const WinHelpCommand *found = find_command(kWinHelpCommands, command);
    // An unknown or empty command opens the help finder with an argument of 0.
    const UINT code = found ? found->command : HELP_FINDER;
    ULONG_PTR argument = 0;
    if (found && found->data == HelpData::kText)
        argument = reinterpret_cast<ULONG_PTR>(text.c_str());
    else if (found && found->data == HelpData::kNumber)
        argument = static_cast<ULONG_PTR>(floor_int(read_number(text)));
    return WinHelpA(window, path.c_str(), code, argument);
}

// Loads the module and its entry point; a failed load is tried again next time.
bool load_html_help()
{
    if (!g_html_help.module)
        g_html_help.module = LoadLibraryA("hhctrl.ocx");
    // The module and the entry are tested separately, so if the module loaded but the entry was
    // not found, a later call repeats just the second step.
    if (g_html_help.module && !g_html_help.entry)
        g_html_help.entry =
            reinterpret_cast<HtmlHelpEntry>(reinterpret_cast<void *>(GetProcAddress(g_html_help.module, "HtmlHelpA")));
    return g_html_help.entry != nullptr;
}

void html_help(std::string_view form, std::string_view file, std::string_view data, std::string_view command)
{
    if (!load_html_help())
        return;
    const HtmlHelpCommand *found = find_command(kHtmlHelpCommands, command);
    // An unknown keyword does nothing here, unlike in win_help, which falls back to the finder.
    if (!found)
        return;
    const std::string text(trim(data));
    const std::string path(file.substr(0, kHelpFileLength));
    DWORD_PTR argument = 0;
    if (found->data == HelpData::kText)
        argument = reinterpret_cast<DWORD_PTR>(text.c_str());
    else if (found->data == HelpData::kNumber)
        argument = static_cast<DWORD_PTR>(round_even(read_number(text)));
    // Closing concerns every HTML Help window of the program, so form, file and data are ignored
    // for it.
    if (found->command == kCloseAll)
        g_html_help.entry(nullptr, nullptr, kCloseAll, 0);
    else
        g_html_help.entry(CONTROLHANDLE(form, 0, true), path.c_str(), found->command, argument);
}

} // namespace

// The help windows run code from the module, so they are closed before it is unloaded. Clearing
// both fields afterwards lets load_html_help start afresh instead of calling into an unloaded
// module.
void HTMLHELPSHUTDOWN() noexcept
{
    if (!g_html_help.module)
        return;
    if (g_html_help.entry)
        g_html_help.entry(nullptr, nullptr, kCloseAll, 0);
    FreeLibrary(g_html_help.module);
    g_html_help = {};
}

} // namespace vn

using namespace vn;

VN_EXPORT(int32_t) VN_WINHELP(VNTEXT form, VNTEXT file, VNTEXT data, VNTEXT command)
{
    TextArg f(form), path(file), d(data), c(command);
    // On a thread other than the GUI thread nothing is called and the result is 0, the same as for
    // an unknown form.
    return guarded(0, [&] { return on_gui_thread() ? win_help(f.view(), path.view(), d.view(), c.view()) : 0; });
}

VN_EXPORT(void) VN_HHELP(VNTEXT form, VNTEXT file, VNTEXT data, VNTEXT command)
{
    TextArg f(form), path(file), d(data), c(command);
    guarded([&] {
        if (on_gui_thread())
            html_help(f.view(), path.view(), d.view(), c.view());
    });
}
