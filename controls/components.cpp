// Components: compound controls written with the library itself, registered by name (often by a
// plug-in module) and placed on a form as a child form of their own; the host talks to them through
// numbered attributes and command texts.
#include "controls/components.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/form_proc.h"
#include "core/form_table.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kMaxComponents = 100, kMaxModules = 100;
constexpr size_t kModuleNameLength = 255;
constexpr int kNameTries = 9999;
constexpr char kFieldSeparator = '\x01';
constexpr std::string_view kComponentClass = "VORNA_TYPE3_32";
// The host's letters that the component form takes over, in this order.
constexpr std::string_view kPassedLetters = "SHFZVBK#|+";

using InitComponent = void(VN_CALL *)(BSTR parameter);

struct Component {
    std::string name;       // trimmed, upper case
    std::string properties; // fields separated by the character 1, ending with one
    VNFORMDESIGNPROC design = nullptr;
    VNFORMEVENTPROC event = nullptr;
};

struct Components {
    std::vector<Component> table; // COMPONENTTABLE
    std::vector<HMODULE> modules;
    // Valid only while a command message is handled.
    std::string command, data;
};
Components g_components;

const Component *component_named(std::string_view name) noexcept
{
    for (const Component &entry : g_components.table)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// COMPONENTROUTINE: "[" name "|" number "]" gives the named component's routine.
void *COMPONENTROUTINE(std::string_view form, int kind)
{
    const size_t bar = form.find('|');
    if (form.size() < 2 || bar == std::string_view::npos)
        return nullptr;
    const Component *entry = component_named(form.substr(1, bar - 1));
    if (!entry)
        return nullptr;
    return kind == 1 ? reinterpret_cast<void *>(entry->event) : reinterpret_cast<void *>(entry->design);
}

HWND component_window(std::string_view form, int32_t id)
{
    const HWND window = CONTROLHANDLE(form, id, true);
    return window && ISCOMPONENTWINDOW(window) ? window : nullptr;
}

void DEFCOMPONENT(std::string_view name, std::string_view properties, VNFORMDESIGNPROC design, VNFORMEVENTPROC event)
{
    if (g_components.table.size() >= kMaxComponents)
        return;
    std::string stored(properties);
    if (stored.empty() || stored.back() != '|')
        stored += '|';
    std::replace(stored.begin(), stored.end(), '|', kFieldSeparator);
    g_components.table.push_back({upper_trim(name), std::move(stored), design, event});
}

int32_t LOADCOMPONENT(std::string_view file, std::string_view parameter)
{
    if (g_components.table.size() >= kMaxComponents || g_components.modules.size() >= kMaxModules)
        return 0;
    const std::string name(file.substr(0, kModuleNameLength));
    const HMODULE module = LoadLibraryA(name.c_str());
    if (!module)
        return 0;
    const auto entry =
        reinterpret_cast<InitComponent>(reinterpret_cast<void *>(GetProcAddress(module, "VN_INITCOMPONENT")));
    if (!entry) {
        FreeLibrary(module);
        return 0;
    }
    g_components.modules.push_back(module);
    const auto count = static_cast<int32_t>(g_components.modules.size());
    // Passed by value: the module reads the copy during the call and the library frees it afterwards.
    TextVar copy(parameter);
    entry(*copy.ref());
    return count;
}

std::string free_component_name(std::string_view component)
{
    std::mt19937 random(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> number(1, kNameTries);
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        std::string name = "[" + std::string(component) + "|" + std::to_string(number(random)) + "]";
        if (!FORMHANDLEBYNAME(name))
            return name;
    }
    return {};
}

struct Placement {
    std::string host, component, caption, letters;
    int32_t id = 0;
    float x = 0, y = 0, width = 0, height = 0;
};

void ADDCOMPONENT(Placement place)
{
    const std::string component = upper_trim(place.component);
    const std::string form_name = free_component_name(component);
    if (form_name.empty())
        return;
    if (loading_mode() != 0) {
        LoadingValues values{place.x, place.y, place.width, place.height, {}, place.caption, place.letters};
        SENDLOADINGEVENT(place.host, place.id, values);
        place.x = values.column;
        place.y = values.row;
        place.width = values.width;
        place.height = values.height;
        place.caption = std::move(values.text);
        place.letters = std::move(values.letters);
    }
    std::string letters = "P";
    for (char letter : kPassedLetters)
        if (has_letter(place.letters, letter))
            letters += letter;
    if (const Component *entry = component_named(component))
        letters += entry->properties.substr(0, entry->properties.find(kFieldSeparator));

    // The component form raises its own loading event, and keeps the colours and font it was made
    // with; the application's state is as before afterwards.
    const int32_t foreground = current_foreground(), background = current_background(), font = current_font();
    const int32_t mode = loading_mode();
    set_component_flag(true);
    set_next_component_id(place.id);
    set_loading_mode(2);
    make_form({form_name, place.host, place.caption, letters, place.x, place.y, place.width, place.height});
    set_component_flag(false);
    set_next_component_id(0);
    set_loading_mode(mode);
    set_current_colors(foreground, background);
    set_current_font(font);

    int32_t value = 0, cancel = 0;
    raise_event(upper_trim(place.host), place.id, VNE_CREATED, value, cancel);
}

// Attribute n of the component whose routine runs now ("{ME}").
int32_t own_attribute(WPARAM n)
{
    const HWND me = mestack_top();
    return me && ISCOMPONENTWINDOW(me) ? static_cast<int32_t>(SendMessageA(me, kComponentGet, n, 0)) : 0;
}

} // namespace

bool ISCOMPONENTWINDOW(HWND window) { return ISCHILDWINDOW(window) && WINDOWCLASSNAME(window) == kComponentClass; }

void components_start()
{
    g_components = {};
    set_component_lookup(COMPONENTROUTINE);
}

void components_end() noexcept
{
    set_component_lookup(nullptr);
    for (const HMODULE module : g_components.modules)
        FreeLibrary(module);
    g_components = {};
}

} // namespace vn

using namespace vn;

VN_EXPORT(void)
VN_DEFCOMPONENT(VNTEXT name, VNTEXT properties, VNFORMDESIGNPROC design_routine, VNFORMEVENTPROC event_routine)
{
    TextArg component(name), fields(properties);
    guarded([&] {
        if (on_gui_thread())
            DEFCOMPONENT(component.view(), fields.view(), design_routine, event_routine);
    });
}

VN_EXPORT(int32_t) VN_LOADCOMPONENT(VNTEXT file, VNTEXT parameter)
{
    TextArg module(file), text(parameter);
    return guarded(0, [&] { return on_gui_thread() ? LOADCOMPONENT(module.view(), text.view()) : 0; });
}

VN_EXPORT(void)
VN_ADDCOMPONENT(VNTEXT host, int32_t id, VNTEXT component, VNTEXT caption, float x, float y, float width, float height,
                VNTEXT letters)
{
    TextArg form(host), name(component), text(caption), kept(letters);
    guarded([&] {
        if (on_gui_thread() && running())
            ADDCOMPONENT({form.str(), name.str(), text.str(), kept.str(), id, x, y, width, height});
    });
}

VN_EXPORT(void) VN_GETCOMPONENTDATA(int32_t index, VNTEXT *name, VNTEXT *properties)
{
    guarded([&] {
        const bool inside = index >= 1 && static_cast<size_t>(index) <= g_components.table.size();
        const Component *entry = inside ? &g_components.table[static_cast<size_t>(index - 1)] : nullptr;
        if (name)
            replace_text(name, entry ? std::string_view(entry->name) : std::string_view());
        if (properties)
            replace_text(properties, entry ? std::string_view(entry->properties) : std::string_view());
    });
}

VN_EXPORT(VNTEXT) VN_E(void) { return make_text(std::string_view(&kFieldSeparator, 1)); }

VN_EXPORT(void) VN_SETCMPATTR(VNTEXT form, int32_t id, int32_t n, int32_t value)
{
    TextArg name(form);
    guarded([&] {
        const HWND window = component_window(name.view(), id);
        if (!window)
            return;
        SendMessageA(window, kComponentSet, static_cast<WPARAM>(n), value);
        // The handler of the first message may have closed the component.
        if (id != 0 && IsWindow(window))
            SendMessageA(window, kComponentChanged, static_cast<WPARAM>(n), 0);
    });
}

VN_EXPORT(int32_t) VN_GETCMPATTR(VNTEXT form, int32_t id, int32_t n)
{
    TextArg name(form);
    return guarded(0, [&] {
        const HWND window = component_window(name.view(), id);
        return window ? static_cast<int32_t>(SendMessageA(window, kComponentGet, static_cast<WPARAM>(n), 0)) : 0;
    });
}

VN_EXPORT(int32_t) VN_CMPFG(void)
{
    return guarded(0, [] { return own_attribute(1); });
}
VN_EXPORT(int32_t) VN_CMPBG(void)
{
    return guarded(0, [] { return own_attribute(2); });
}
VN_EXPORT(int32_t) VN_CMPFONT(void)
{
    return guarded(0, [] { return own_attribute(3); });
}

VN_EXPORT(void) VN_SETCMP(VNTEXT form, int32_t *id, VNTEXT command, VNTEXT data)
{
    TextArg name(form), verb(command), text(data);
    guarded([&] {
        if (!id || *id == 0)
            return;
        g_components.command = upper(verb.view());
        g_components.data = text.str();
        if (const HWND window = component_window(name.view(), *id))
            SendMessageA(window, kComponentCommandSet, 0, 0);
        g_components.command.clear();
        g_components.data.clear();
    });
}

VN_EXPORT(VNTEXT) VN_GETCMP(VNTEXT form, int32_t *id, VNTEXT command)
{
    TextArg name(form), verb(command);
    return guarded<BSTR>(nullptr, [&] {
        g_components.command = upper(verb.view());
        g_components.data.clear();
        if (id && *id != 0)
            if (const HWND window = component_window(name.view(), *id))
                SendMessageA(window, kComponentCommandGet, 0, 0);
        const std::string reply = std::exchange(g_components.data, {});
        g_components.command.clear();
        return make_text(reply);
    });
}

VN_EXPORT(void) VN_CMPGETDATA(VNTEXT *command, VNTEXT *data)
{
    guarded([&] {
        if (command)
            replace_text(command, g_components.command);
        if (data)
            replace_text(data, g_components.data);
    });
}

VN_EXPORT(void) VN_CMPSETDATA(VNTEXT data)
{
    TextArg text(data);
    guarded([&] { g_components.data = text.str(); });
}

VN_EXPORT(VNTEXT) VN_CMPNAME(VNTEXT form, int32_t id)
{
    TextArg name(form);
    return guarded<BSTR>(nullptr, [&] {
        const HWND window = component_window(name.view(), id);
        return make_text(window ? FORMNAMEBYHANDLE(window) : std::string());
    });
}
