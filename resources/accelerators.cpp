// Key names (PARSEKEYNAME) and the accelerator tables of forms (VN_DEFACCEL).
#include <string>
#include <string_view>
#include <vector>

#include "core/edge.h"
#include "core/form_table.h"
#include "core/message_loop.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

enum KeyNameMode : int32_t { kKeyOnly = 0, kAccelerator = 1 };

struct Prefix {
    char prefix;
    BYTE flags;  // accelerator mode: added to the flags
    int32_t key; // key mode: the key code it sets
};
constexpr Prefix kPrefixes[] = {
    {'$', FSHIFT, VK_SHIFT},
    {'^', FCONTROL, VK_CONTROL},
    {'%', FALT, VK_MENU},
    {'&', FALT | FNOINVERT, 0},
};

struct KeyName {
    std::string_view name;
    int32_t key;
};
// Names of two characters and more (single letters are their own codes).
constexpr KeyName kKeyNames[] = {
    {"UP", VK_UP},       {"F1", VK_F1},         {"F2", VK_F2},       {"F3", VK_F3},     {"F4", VK_F4},
    {"F5", VK_F5},       {"F6", VK_F6},         {"F7", VK_F7},       {"F8", VK_F8},     {"F9", VK_F9},
    {"DEL", VK_DELETE},  {"INS", VK_INSERT},    {"TAB", VK_TAB},     {"END", VK_END},   {"ESC", VK_ESCAPE},
    {"F10", VK_F10},     {"F11", VK_F11},       {"F12", VK_F12},     {"LEFT", VK_LEFT}, {"DOWN", VK_DOWN},
    {"BACK", VK_BACK},   {"HOME", VK_HOME},     {"PGUP", VK_PRIOR},  {"PGDN", VK_NEXT}, {"RIGHT", VK_RIGHT},
    {"PRINT", VK_PRINT}, {"RETURN", VK_RETURN}, {"SPACE", VK_SPACE},
};
constexpr char kKeyCodeMark = '#';

constexpr size_t kMaxAccelerators = 400;
constexpr int32_t kMaxCommand = 32000;

// The key code of a name without prefixes; 0 when it names no key.
int32_t key_of_name(std::string_view rest)
{
    if (rest.size() == 1)
        return rest[0] >= 'A' && rest[0] <= 'Z' ? rest[0] : 0;
    for (const KeyName &entry : kKeyNames)
        if (entry.name == rest)
            return entry.key;
    if (rest.size() >= 2 && rest[0] == kKeyCodeMark)
        return round_even(read_number(rest.substr(1)));
    return 0;
}

const Prefix *prefix_of(char c) noexcept
{
    for (const Prefix &entry : kPrefixes)
        if (entry.prefix == c)
            return &entry;
    return nullptr;
}

// In accelerator mode the flags collect the prefixes (a repeated prefix counts once) and always get
// FVIRTKEY; in key mode the last prefix sets the key, which a key name then replaces.
void PARSEKEYNAME(std::string_view text, int32_t &flags, int32_t &key, int32_t mode)
{
    flags = 0;
    key = 0;
    size_t at = 0;
    for (; at < text.size(); ++at) {
        const Prefix *prefix = prefix_of(text[at]);
        if (!prefix)
            break;
        if (mode == kAccelerator)
            flags |= prefix->flags;
        else
            key = prefix->key;
    }
    if (const int32_t named = key_of_name(text.substr(at)))
        key = named;
    if (mode == kAccelerator)
        flags |= FVIRTKEY;
}

std::vector<ACCEL> read_accelerators(std::string list)
{
    std::erase(list, ' ');
    if (!list.empty() && list.back() != '|')
        list += '|';
    std::vector<ACCEL> entries;
    size_t at = 0;
    for (size_t read = 0; read < kMaxAccelerators; ++read) {
        const size_t comma = list.find(',', at);
        if (comma == std::string::npos || comma == at)
            break;
        const size_t bar = list.find('|', comma + 1);
        if (bar == std::string::npos)
            break;
        const int32_t command = round_even(read_number(std::string_view(list).substr(comma + 1, bar - comma - 1)));
        if (command <= 0 || command > kMaxCommand)
            break;
        int32_t flags = 0, key = 0;
        PARSEKEYNAME(upper_trim(std::string_view(list).substr(at, comma - at)), flags, key, kAccelerator);
        // A key that does not fit the entry's word names no key either.
        if (key > 0 && key <= 0xFFFF)
            entries.push_back(ACCEL{static_cast<BYTE>(flags), static_cast<WORD>(key), static_cast<WORD>(command)});
        at = bar + 1;
    }
    return entries;
}

void define_accelerators(std::string_view form_name, std::string_view list)
{
    std::vector<ACCEL> entries = read_accelerators(std::string(list));
    FormRecord *form = form_record(FORMSLOTBYNAME(form_name));
    if (!form)
        return;
    if (form->accelerators)
        DestroyAcceleratorTable(form->accelerators);
    form->accelerators = nullptr;
    if (!entries.empty())
        form->accelerators = CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size()));
    // The message loops hold the active form's table; they take the new one at once.
    if (form->window && form->window == active_form())
        SETACTIVEFORM(form->window);
}

} // namespace
} // namespace vn

using namespace vn;

VN_EXPORT(int32_t) VN_GETVKEY(VNTEXT name)
{
    TextArg text(name);
    return guarded(0, [&] {
        int32_t flags = 0, key = 0;
        PARSEKEYNAME(text.view(), flags, key, kKeyOnly);
        return key;
    });
}

VN_EXPORT(void) VN_DEFACCEL(VNTEXT form, VNTEXT list)
{
    TextArg name(form), entries(list);
    guarded([&] { define_accelerators(name.view(), entries.view()); });
}
