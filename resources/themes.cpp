// Visual themes: the theme library's entry points, the status queries, controls without visual
// style, and themed drawing of edges and frame controls.
#include "resources/themes.h"

#include <string>
#include <string_view>

#include "controls/control_lists.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/lookup.h"
#include "core/monitors.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "resources/resource_queries.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr const char *kThemeModule = "UXTHEME.dll";
constexpr const char *kThemeFile = "uxtheme.dll";
constexpr std::string_view kWindowClass = "WINDOW";
constexpr const char *kManifestName = "#1";
constexpr int32_t kManifestType = 24; // RT_MANIFEST
constexpr std::string_view kManifestSuffix = ".manifest";
constexpr int kWindowEdgePart = 38;
constexpr int kWindowEdgeState = 1;

using HTHEMEDATA = HANDLE;
using IsAppThemedFn = BOOL(WINAPI *)();
using IsThemeActiveFn = BOOL(WINAPI *)();
using SetWindowThemeFn = HRESULT(WINAPI *)(HWND, LPCWSTR, LPCWSTR);
using OpenThemeDataFn = HTHEMEDATA(WINAPI *)(HWND, LPCWSTR);
using CloseThemeDataFn = HRESULT(WINAPI *)(HTHEMEDATA);
using DrawThemeBackgroundFn = HRESULT(WINAPI *)(HTHEMEDATA, HDC, int, int, const RECT *, const RECT *);
using DrawThemeEdgeFn = HRESULT(WINAPI *)(HTHEMEDATA, HDC, int, int, const RECT *, UINT, UINT, RECT *);

// The theme table: an entry that is 0 is not available, and whatever needs it does nothing.
struct ThemeTable {
    bool manifest = false;
    IsAppThemedFn is_app_themed = nullptr;
    IsThemeActiveFn is_theme_active = nullptr;
    SetWindowThemeFn set_window_theme = nullptr;
    OpenThemeDataFn open_theme_data = nullptr;
    CloseThemeDataFn close_theme_data = nullptr;
    DrawThemeBackgroundFn draw_theme_background = nullptr;
    DrawThemeEdgeFn draw_theme_edge = nullptr;
};

struct ThemedDrawing {
    bool on = false;
    HWND window = nullptr;
};

ThemeTable g_table;
HMODULE g_loaded = nullptr; // the theme library when this run loaded it
bool g_no_theme_request = false;
ThemedDrawing g_drawing;

template <class Function> Function theme_entry(const char *name)
{
    return entry_point<Function>(GETSYSTEMPROC(kThemeModule, name));
}

struct ThemeClass {
    std::string_view kind;
    std::string_view theme_class;
    int code;
};
// Control kinds with a visual-style class of their own; every other kind draws as a "WINDOW".
constexpr ThemeClass kThemeClasses[] = {
    {"BUTTON", "BUTTON", 1},         {"FRAME", "BUTTON", 2},       {"RADIO", "BUTTON", 3},
    {"CHECKBOX", "BUTTON", 4},       {"LISTBOX", "LISTBOX", 6},    {"FLISTBOX", "LISTBOX", 6},
    {"PLISTBOX", "LISTBOX", 6},      {"TEXT", "EDIT", 7},          {"MASKEDIT", "EDIT", 7},
    {"RICHTEXT1", "EDIT", 7},        {"RICHTEXT2", "EDIT", 7},     {"TABCONTROL", "TAB", 13},
    {"PROGRESSBAR", "PROGRESS", 14}, {"UPDOWN", "SPIN", 15},       {"LISTVIEW", "LISTVIEW", 18},
    {"TREEVIEW", "TREEVIEW", 19},    {"TRACKBAR", "TRACKBAR", 21}, {"REBAR", "REBAR", 28},
    {"TOOLBAR", "TOOLBAR", 31},      {"HEADER", "HEADER", 32},     {"STATUSBAR", "STATUS", 0},
};

std::wstring wide(std::string_view text)
{
    std::wstring out;
    if (text.empty())
        return out;
    const int length = static_cast<int>(text.size());
    const int units = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    if (units <= 0)
        return out;
    out.resize(static_cast<size_t>(units));
    MultiByteToWideChar(CP_ACP, 0, text.data(), length, out.data(), units);
    return out;
}

bool themed() noexcept { return THEMEISAPPTHEMED() && THEMEISACTIVE(); }

// A theme of the window's class with the class list around it: a list starting with ";" gets the
// class in front, one ending with ";" gets it appended, and an empty list is the class alone.
HTHEMEDATA THEMEOPEN(HWND window, std::string_view list)
{
    if (!g_table.open_theme_data)
        return nullptr;
    int code = 0;
    const std::string own = THEMECLASSOF(window, code);
    std::string classes;
    if (list.empty()) {
        classes = own;
    } else {
        if (list.front() == ';')
            classes = own;
        classes += list;
        if (list.back() == ';')
            classes += own;
    }
    return g_table.open_theme_data(window, wide(classes).c_str());
}

void THEMECLOSE(HTHEMEDATA theme) noexcept
{
    if (theme && g_table.close_theme_data)
        g_table.close_theme_data(theme);
}

void STARTTHEMEDRAW(HWND window) noexcept
{
    g_drawing = {};
    if (themed())
        g_drawing = {true, window};
}

bool manifest_file_exists()
{
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(GetModuleHandleA(nullptr), path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    const std::string file = std::string(path, length) + std::string(kManifestSuffix);
    const DWORD attributes = GetFileAttributesA(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

enum ThemeStatus : int32_t {
    kAll = 0,
    kWithoutFile = -1,
    kManifestResource = 1,
    kManifestFile = 2,
    kAppThemed = 3,
    kThemeActive = 4,
};

bool theme_status(int32_t code)
{
    switch (code) {
    case kManifestResource: return g_table.manifest;
    case kManifestFile: return manifest_file_exists();
    case kAppThemed: return THEMEISAPPTHEMED();
    case kThemeActive: return THEMEISACTIVE();
    case kAll: return g_table.manifest && manifest_file_exists() && themed();
    case kWithoutFile: return g_table.manifest && themed();
    default: return false;
    }
}

} // namespace

void start_themed_drawing(HWND window) noexcept { STARTTHEMEDRAW(window); }
void end_themed_drawing() noexcept { g_drawing = {}; }

void LOADTHEMELIBRARY()
{
    g_table = {};
    g_loaded = nullptr;
    g_no_theme_request = false;
    g_drawing = {};
    auto is_app_themed = theme_entry<IsAppThemedFn>("IsAppThemed");
    if (!is_app_themed) {
        // The application decides whether a theme library that nothing mapped is worth loading.
        int32_t value = 0, cancel = 0;
        SENDAPPEVENT(VNE_APP_START_QUERY, value, cancel);
        if (cancel) {
            g_loaded = LoadLibraryA(kThemeFile);
            is_app_themed = theme_entry<IsAppThemedFn>("IsAppThemed");
        }
    }
    if (!is_app_themed)
        return;
    g_table.manifest = app_resource_exists(kManifestName, kManifestType);
    g_table.is_app_themed = is_app_themed;
    g_table.is_theme_active = theme_entry<IsThemeActiveFn>("IsThemeActive");
    g_table.set_window_theme = theme_entry<SetWindowThemeFn>("SetWindowTheme");
    g_table.open_theme_data = theme_entry<OpenThemeDataFn>("OpenThemeData");
    g_table.close_theme_data = theme_entry<CloseThemeDataFn>("CloseThemeData");
    g_table.draw_theme_background = theme_entry<DrawThemeBackgroundFn>("DrawThemeBackground");
    g_table.draw_theme_edge = theme_entry<DrawThemeEdgeFn>("DrawThemeEdge");
}

void FREETHEMELIBRARY() noexcept
{
    g_table = {};
    g_no_theme_request = false;
    g_drawing = {};
    if (g_loaded)
        FreeLibrary(g_loaded);
    g_loaded = nullptr;
}

bool THEMEISAPPTHEMED() noexcept { return g_table.is_app_themed && g_table.is_app_themed(); }
bool THEMEISACTIVE() noexcept { return g_table.is_theme_active && g_table.is_theme_active(); }

// The sub-ID list names no class, so no theme section matches the window. It is written as one
// blank, the documented form: some theme managers refuse an empty string and change nothing.
void THEMEOFFWINDOW(HWND window) noexcept
{
    if (window && IsWindow(window) && g_table.set_window_theme && themed())
        g_table.set_window_theme(window, nullptr, L" ");
}

void APPLYNOTHEME(HWND window)
{
    if (g_no_theme_request)
        THEMEOFFWINDOW(window);
    g_no_theme_request = false;
}

std::string THEMECLASSOF(HWND window, int &kind_code)
{
    kind_code = 0;
    const std::string kind = CONTROLKINDNAME(window, true);
    for (const ThemeClass &entry : kThemeClasses)
        if (entry.kind == kind) {
            kind_code = entry.code;
            return std::string(entry.theme_class);
        }
    return std::string(kWindowClass);
}

void THEMEDDRAWEDGE(HDC dc, RECT &rect, UINT edge, UINT flags)
{
    if (g_drawing.on && g_table.draw_theme_edge)
        if (const HTHEMEDATA theme = THEMEOPEN(g_drawing.window, kWindowClass)) {
            g_table.draw_theme_edge(theme, dc, kWindowEdgePart, kWindowEdgeState, &rect, edge, flags, nullptr);
            THEMECLOSE(theme);
            return;
        }
    DrawEdge(dc, &rect, edge, flags);
}

void THEMEDFRAMECONTROL(HDC dc, RECT &rect, int type, int state, int part, int theme_state, const char *classes)
{
    if (g_drawing.on && g_table.draw_theme_background && part != 0)
        if (const HTHEMEDATA theme = THEMEOPEN(g_drawing.window, classes ? classes : "")) {
            g_table.draw_theme_background(theme, dc, part, theme_state, &rect, nullptr);
            THEMECLOSE(theme);
            return;
        }
    if (type != -1)
        DrawFrameControl(dc, &rect, static_cast<UINT>(type), static_cast<UINT>(state));
    else if (state == -1)
        Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    else
        RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 8, 8);
}

} // namespace vn

using namespace vn;

VN_EXPORT(int32_t) VN_GETTHEMESTATUS(int32_t code)
{
    return guarded(0, [&] { return theme_status(code) ? 1 : 0; });
}

VN_EXPORT(void) VN_USENOTHEME(void) { g_no_theme_request = true; }

VN_EXPORT(void) VN_SETTHEMEOFF(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] { THEMEOFFWINDOW(CONTROLHANDLE(name.view(), id, true)); });
}

VN_EXPORT(VNTEXT) VN_GETTHEMECLASS(VNTEXT form, int32_t id)
{
    TextArg name(form);
    return guarded<BSTR>(nullptr, [&] {
        const HWND window = CONTROLHANDLE(name.view(), id, true);
        int code = 0;
        return make_text(window ? THEMECLASSOF(window, code) : std::string());
    });
}

VN_EXPORT(void) VN_STARTTHEME(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] {
        if (name.view().empty())
            return;
        if (const HWND window = CONTROLHANDLE(name.view(), id, true); window && IsWindow(window))
            STARTTHEMEDRAW(window);
    });
}

VN_EXPORT(void) VN_ENDTHEME(void) { g_drawing = {}; }

VN_EXPORT(HANDLE) VN_STARTTHEMEEX(HWND window, VNTEXT classes)
{
    TextArg list(classes);
    return guarded<HANDLE>(nullptr, [&]() -> HANDLE {
        if (!window || !IsWindow(window))
            return nullptr;
        return THEMEOPEN(window, list.view());
    });
}

VN_EXPORT(void) VN_ENDTHEMEEX(HANDLE theme)
{
    guarded([&] { THEMECLOSE(theme); });
}
