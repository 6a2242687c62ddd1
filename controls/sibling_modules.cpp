// The sibling modules: loaded by name the first time a control kind needs one, kept to the end of
// the run, and released in a fixed order. Their inner working is theirs; the library relies only on
// the classes they register and, for OpenGL, on two entry points.
#include "controls/sibling_modules.h"

#include <array>
#include <string>

#include "controls/creation.h"
#include "core/runtime.h"
#include "graphics/turtle_picture.h"

namespace vn {
namespace {

// In the order of release at the end of a run.
enum ModuleId : size_t { kDialogBoxModule, kRichEditModule, kMaskedEditModule, kMciModule, kOpenGlModule, kModules };

constexpr const char *kDialogBoxFile = "vorna4bx.dll";
constexpr const char *kMciFile = "vorna4mm.dll";
constexpr const char *kOpenGlFile = "vorna5gl.dll";
constexpr const char *kMciClass = "VORNA40_MCI_32";
constexpr const char *kOpenGlClass = "VNGLCANVAS32";
constexpr size_t kMaskedEditFileLength = 254;

struct RichEditModule {
    const char *file;
    const char *class_name;
    int32_t version;
};
constexpr RichEditModule kRichEdit1{"RICHED32.DLL", "RICHEDIT", 1};
constexpr RichEditModule kRichEdit2{"RICHED20.DLL", "RichEdit20A", 2};

using GlEntry = void(WINAPI *)();

struct LoadedModule {
    HMODULE handle = nullptr;
    bool attempted = false;
};

struct Modules {
    std::array<LoadedModule, kModules> modules{};
    int32_t rich_version = 0;
    std::string rich_class;
    GlEntry init_gl = nullptr, free_gl = nullptr;
    bool turtle_attempted = false, turtle_registered = false;
    UINT drag_list_message = 0;
};

Modules g_modules;

LoadedModule &module(ModuleId id) noexcept { return g_modules.modules[id]; }

// For the modules that are tried once per run: a failure is final until the next run.
bool load_once(ModuleId id, const char *file)
{
    LoadedModule &entry = module(id);
    if (!entry.attempted) {
        entry.attempted = true;
        entry.handle = LoadLibraryA(file);
    }
    return entry.handle != nullptr;
}

// For the modules that are tried again until they load.
bool load_until_loaded(ModuleId id, const char *file)
{
    LoadedModule &entry = module(id);
    if (!entry.handle)
        entry.handle = LoadLibraryA(file);
    return entry.handle != nullptr;
}

// Whether a window of the class lives on this thread, at any depth.
struct ClassSearch {
    const char *name;
    bool found;
};

BOOL CALLBACK match_window(HWND window, LPARAM data)
{
    auto &search = *reinterpret_cast<ClassSearch *>(data);
    char name[80] = {};
    if (GetClassNameA(window, name, sizeof name) && lstrcmpiA(name, search.name) == 0)
        search.found = true;
    return !search.found;
}

BOOL CALLBACK match_top_window(HWND window, LPARAM data)
{
    if (match_window(window, data))
        EnumChildWindows(window, match_window, data); // every descendant
    return !reinterpret_cast<ClassSearch *>(data)->found;
}

bool thread_has_window_of_class(const std::string &class_name) noexcept
{
    if (class_name.empty())
        return false;
    ClassSearch search{class_name.c_str(), false};
    EnumThreadWindows(GetCurrentThreadId(), match_top_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The window class whose live windows keep a module mapped.
std::string class_of(ModuleId id)
{
    switch (id) {
    case kRichEditModule: return g_modules.rich_class;
    case kMaskedEditModule: return masked_edit_class_name();
    case kMciModule: return kMciClass;
    case kOpenGlModule: return kOpenGlClass;
    default: return {};
    }
}

} // namespace

void sibling_modules_start() noexcept { g_modules = {}; }

void sibling_modules_end() noexcept
{
    try {
        for (size_t i = 0; i < kModules; ++i) {
            const auto id = static_cast<ModuleId>(i);
            LoadedModule &entry = module(id);
            if (!entry.handle || thread_has_window_of_class(class_of(id)))
                continue;
            if (id == kOpenGlModule && g_modules.free_gl)
                g_modules.free_gl();
            FreeLibrary(entry.handle);
        }
    } catch (...) {
    }
    g_modules = {};
}

bool LOADRICHEDITLIBRARY(int32_t version)
{
    LoadedModule &entry = module(kRichEditModule);
    if (entry.attempted)
        return entry.handle != nullptr;
    entry.attempted = true;
    // Version 2 falls back to version 1 when its module is missing.
    const std::array<const RichEditModule *, 2> candidates =
        version == 1 ? std::array{&kRichEdit1, static_cast<const RichEditModule *>(nullptr)}
                     : std::array{&kRichEdit2, &kRichEdit1};
    for (const RichEditModule *candidate : candidates) {
        if (!candidate)
            break;
        if ((entry.handle = LoadLibraryA(candidate->file))) {
            g_modules.rich_version = candidate->version;
            g_modules.rich_class = candidate->class_name;
            break;
        }
    }
    return entry.handle != nullptr;
}

int32_t rich_edit_version() noexcept { return g_modules.rich_version; }
std::string_view rich_edit_class_name() noexcept { return g_modules.rich_class; }

bool load_masked_edit_module()
{
    const std::string &file = masked_edit_file();
    return load_until_loaded(kMaskedEditModule, file.substr(0, kMaskedEditFileLength).c_str());
}

bool masked_edit_module_loaded() noexcept { return module(kMaskedEditModule).handle != nullptr; }

bool LOADMCILIBRARY() { return load_once(kMciModule, kMciFile); }

bool load_dialog_box_module() { return load_until_loaded(kDialogBoxModule, kDialogBoxFile); }

bool LOADGLLIBRARY()
{
    const bool first = !module(kOpenGlModule).attempted;
    if (!load_once(kOpenGlModule, kOpenGlFile))
        return false;
    if (first) {
        const HMODULE handle = module(kOpenGlModule).handle;
        g_modules.init_gl = reinterpret_cast<GlEntry>(reinterpret_cast<void *>(GetProcAddress(handle, "INITGLCLASS")));
        g_modules.free_gl = reinterpret_cast<GlEntry>(reinterpret_cast<void *>(GetProcAddress(handle, "FREEGLCLASS")));
        if (g_modules.init_gl)
            g_modules.init_gl();
    }
    return true;
}

bool ENSURETURTLECLASS()
{
    if (!g_modules.turtle_attempted) {
        g_modules.turtle_attempted = true;
        g_modules.turtle_registered = REGISTERTURTLECLASS();
        if (g_modules.turtle_registered)
            connect_turtle_renderer();
    }
    return g_modules.turtle_registered;
}

void note_drag_list()
{
    if (!g_modules.drag_list_message)
        g_modules.drag_list_message = RegisterWindowMessageA("commctrl_DragListMsg");
}

UINT drag_list_message() noexcept { return g_modules.drag_list_message; }

} // namespace vn
