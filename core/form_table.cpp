// FORMTABLE: form slots, their release, and forms by name and by window.
#include "core/form_table.h"

#include <shellapi.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/dispatch.h"
#include "core/lookup.h"
#include "core/strings.h"
#include "core/window_table.h"

namespace vn {
namespace {

constexpr std::string_view kMe = "{ME}";

// Index 0 is unused: slots count from 1.
std::vector<FormRecord> g_forms;
int32_t g_highest = 0;

constexpr std::array<std::string_view, kCommonDialogCount> kDialogNames = {
    "{OPENDLG}", "{OPENDLGX}", "{SAVEDLG}", "{SAVEDLGX}", "{COLORDLG}",
    "{FONTDLG}", "{PRINTDLG}", "{PAGEDLG}", "{FINDDLG}",  "{BROWSEDLG}",
};
std::array<HWND, kCommonDialogCount> g_dialogs{};

// Slots by the stored names that were asked for. Names are unique among the slots (ALLOCFORMSLOT
// refuses one in use), so a slot found for a name stays the answer while it still carries that name.
std::unordered_map<std::string, int32_t> g_slot_by_name;

bool slot_is_free(const FormRecord &form) noexcept { return form.name.empty() && !form.window; }

std::string truncated_key(std::string_view name)
{
    std::string key = key_form(name);
    if (key.size() > kFormNameLength)
        key.resize(kFormNameLength);
    return key;
}

// The slot whose stored name equals the key, 0 when none.
int32_t slot_with_name(const std::string &key)
{
    if (key.empty())
        return 0;
    if (const auto known = g_slot_by_name.find(key); known != g_slot_by_name.end()) {
        if (known->second <= g_highest && g_forms[static_cast<size_t>(known->second)].name == key)
            return known->second;
        g_slot_by_name.erase(known);
    }
    for (int32_t slot = 1; slot <= g_highest; ++slot)
        if (g_forms[static_cast<size_t>(slot)].name == key) {
            // Names of forms long gone are dropped now and then.
            if (g_slot_by_name.size() > 2 * static_cast<size_t>(g_highest))
                g_slot_by_name.clear();
            g_slot_by_name.emplace(key, slot);
            return slot;
        }
    return 0;
}

} // namespace

void form_table_start(int32_t slots)
{
    g_forms.assign(static_cast<size_t>(slots) + 1, FormRecord{});
    g_highest = 0;
    g_dialogs = {};
    g_slot_by_name.clear();
}

void form_table_end() noexcept
{
    g_forms.clear();
    g_forms.shrink_to_fit();
    g_highest = 0;
    g_dialogs = {};
    g_slot_by_name.clear();
}

FormRecord *form_record(int32_t slot) noexcept
{
    if (slot < 1 || static_cast<size_t>(slot) >= g_forms.size())
        return nullptr;
    return &g_forms[static_cast<size_t>(slot)];
}

int32_t form_slot_limit() noexcept { return g_forms.empty() ? 0 : static_cast<int32_t>(g_forms.size()) - 1; }
int32_t highest_form_slot() noexcept { return g_highest; }

int32_t ALLOCFORMSLOT(std::string &name)
{
    name = key_form(name);
    if (name.empty() || FORMSLOTBYNAME(name) != 0)
        return 0;
    for (int32_t slot = 1; slot <= g_highest; ++slot)
        if (slot_is_free(g_forms[static_cast<size_t>(slot)]))
            return slot;
    if (g_highest >= form_slot_limit())
        return 0;
    return ++g_highest;
}

int32_t FORMSLOTBYNAME(std::string_view name)
{
    std::string resolved;
    if (name == kMe) {
        resolved = FORMNAMEBYHANDLE(mestack_top());
        name = resolved;
    }
    // Stored names are key forms cut to 32 characters, so this is the padded 32-byte comparison.
    return slot_with_name(truncated_key(name));
}

HWND FORMHANDLEBYNAME(std::string_view name)
{
    const std::string wanted = upper_trim(name);
    if (wanted == kMe) {
        const HWND top = mestack_top();
        if (top && IsWindow(top))
            return top;
    }
    if (const int32_t slot = slot_with_name(wanted))
        if (const HWND window = g_forms[static_cast<size_t>(slot)].window)
            return window;
    for (size_t i = 0; i < kDialogNames.size(); ++i)
        if (wanted == kDialogNames[i])
            return g_dialogs[i];
    return nullptr;
}

int32_t FORMSLOTBYHANDLE(HWND window)
{
    if (!window || g_forms.empty())
        return 0;
    if (IsWindow(window)) {
        // The extra bytes are only a hint: a foreign window could hold anything there.
        const int32_t slot = GETFORMLONG(window, 1);
        if (const FormRecord *form = form_record(slot); form && form->window == window)
            return slot;
    }
    for (int32_t slot = 1; slot <= g_highest; ++slot)
        if (g_forms[static_cast<size_t>(slot)].window == window)
            return slot;
    return 0;
}

FormRecord *form_of_window(HWND window) noexcept
{
    if (!window || g_forms.empty())
        return nullptr;
    // The extra bytes are only a hint: a foreign window could hold anything there.
    if (FormRecord *form = form_record(GETFORMLONG(window, 1)); form && form->window == window)
        return form;
    for (int32_t slot = 1; slot <= g_highest; ++slot)
        if (g_forms[static_cast<size_t>(slot)].window == window)
            return &g_forms[static_cast<size_t>(slot)];
    return nullptr;
}

std::string FORMNAMEBYHANDLE(HWND window)
{
    if (!window)
        return {};
    if (const FormRecord *form = form_of_window(window); form && !form->name.empty())
        return form->name;
    for (size_t i = 0; i < kDialogNames.size(); ++i)
        if (g_dialogs[i] == window)
            return std::string(kDialogNames[i]);
    return {};
}

int32_t COUNTOPENFORMS() noexcept
{
    int32_t count = 0;
    for (int32_t slot = 1; slot <= g_highest; ++slot)
        if (g_forms[static_cast<size_t>(slot)].window)
            ++count;
    return count;
}

void RELEASEFORMSLOT(HWND window)
{
    const int32_t slot = FORMSLOTBYHANDLE(window);
    FormRecord *form = form_record(slot);
    if (!form)
        return;
    form->autosize.clear();
    for (std::string &text : form->user_strings)
        text.clear();
    form->name.clear();
    form->window = nullptr;
    form->routines = {};
    form->background = 0;
    if (form->region_picture)
        DeleteObject(form->region_picture);
    form->region_picture = nullptr;
    form->region = nullptr; // the system owns a region given to a window
    form->key_color = 0;
    if (form->menu && IsMenu(form->menu))
        DestroyMenu(form->menu);
    form->menu = nullptr;
    clear_form_rows(slot);
    if (form->accelerators)
        DestroyAcceleratorTable(form->accelerators);
    form->accelerators = nullptr;
    if (form->tray.cbSize != 0)
        Shell_NotifyIconA(NIM_DELETE, &form->tray);
    form->tray = {};
    form->longs = {};
}

void set_common_dialog_window(CommonDialog dialog, HWND window) noexcept
{
    if (dialog >= 0 && dialog < kCommonDialogCount)
        g_dialogs[static_cast<size_t>(dialog)] = window;
}

std::string_view common_dialog_name(CommonDialog dialog) noexcept
{
    return dialog >= 0 && dialog < kCommonDialogCount ? kDialogNames[static_cast<size_t>(dialog)] : std::string_view();
}

bool common_dialog_open() noexcept
{
    return std::any_of(g_dialogs.begin(), g_dialogs.end(), [](HWND dialog) { return dialog != nullptr; });
}

} // namespace vn
