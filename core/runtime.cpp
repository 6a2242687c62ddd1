// VN_GUIRUN: start-up, the main loop and clean-up; LIBMAIN.
#include "core/runtime.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "controls/autosize.h"
#include "controls/components.h"
#include "controls/control_lists.h"
#include "controls/control_text.h"
#include "controls/creation.h"
#include "controls/custom_classes.h"
#include "controls/date_time.h"
#include "controls/designer.h"
#include "controls/file_list.h"
#include "controls/item_drag.h"
#include "controls/list_operations.h"
#include "controls/list_view.h"
#include "controls/property_list.h"
#include "controls/rich_edit_formats.h"
#include "controls/shape.h"
#include "controls/sibling_modules.h"
#include "controls/superclasses.h"
#include "controls/toolbar.h"
#include "controls/tooltips.h"
#include "core/command_events.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/form_input.h"
#include "core/form_proc.h"
#include "core/form_state.h"
#include "core/form_table.h"
#include "core/form_window.h"
#include "core/geometry.h"
#include "core/layers.h"
#include "core/lookup.h"
#include "core/mdi_client.h"
#include "core/message_loop.h"
#include "core/monitors.h"
#include "core/notifications.h"
#include "core/properties.h"
#include "core/strings.h"
#include "core/subclass.h"
#include "core/threads.h"
#include "core/window_data.h"
#include "core/window_table.h"
#include "graphics/blending.h"
#include "graphics/canvas.h"
#include "graphics/drawing_state.h"
#include "graphics/gl_channel.h"
#include "graphics/gradients.h"
#include "graphics/owner_draw.h"
#include "graphics/pictures.h"
#include "graphics/print_job.h"
#include "graphics/regions.h"
#include "graphics/rotation.h"
#include "graphics/sprites.h"
#include "graphics/text_macros.h"
#include "resources/color_table.h"
#include "resources/common_dialogs.h"
#include "resources/cursor_table.h"
#include "resources/font_list.h"
#include "resources/font_table.h"
#include "resources/image_lists.h"
#include "resources/image_table.h"
#include "resources/menu_table.h"
#include "resources/services.h"
#include "resources/themes.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kStartValue = 458;
// Written in capitals because the command line is upper-cased before the comparison.
constexpr std::string_view kParentMarker = "{#PARENT#}";

// The module that holds this code, while g_instance is the one the application passes to
// VN_GUIRUN.
HINSTANCE g_module = nullptr; // kept by LIBMAIN
HINSTANCE g_instance = nullptr;
Limits g_limits;
bool g_running = false;
bool g_start_routine_running = false;
DWORD g_gui_thread = 0;

// Finds the window that the command line names as parent. The marker must come first, apart from
// spaces, and a number follows in decimal or &H form: "{#parent#}&H1A2B" gives the handle 6699.
// Anything else gives null.
HWND command_line_parent(const char *command_line)
{
    // A pointer that cannot be read is treated like a missing command line.
    if (!command_line || IsBadStringPtrA(command_line, 4096))
        return nullptr;
    const std::string line = upper_trim(command_line);
    if (!line.starts_with(kParentMarker))
        return nullptr;
    const auto window =
        reinterpret_cast<HWND>(static_cast<INT_PTR>(round_even(read_number(line.substr(kParentMarker.size())))));
    // A missing number reads as 0, and a window may have closed since the command line was
    // written; both end as null here.
    return IsWindow(window) ? window : nullptr;
}

// Brings up every part of the library for one run. The order matters: limits come before the
// tables sized by them, and the dispatcher and tables come before anything that can raise an
// event.
void start_up(HINSTANCE instance, const char *command_line, int32_t show_command, VNSTARTPROC start, VNEVENTPROC event,
              VNDESIGNPROC design, const VNLIMITS *record)
{
    // Taken first, so that on_gui_thread answers correctly during the rest of the start-up.
    g_gui_thread = GetCurrentThreadId();
    const HWND parent = command_line_parent(command_line);
    // Must come before the tables below, which take their sizes from it.
    g_limits = read_limits(record);
    form_table_start(g_limits.forms);
    color_table_start(g_limits.colors);
    font_table_start(g_limits.fonts);
    font_list_start();
    image_table_start(g_limits.images);
    menu_table_start(g_limits.menus);
    g_instance = instance;
    // LIBMAIN has normally stored the module already. If it never ran, the application's instance
    // stands in.
    if (!g_module)
        g_module = instance;
    cursor_table_start(); // loads the module's own cursors, so after the instance fallback
    // One row for each possible form plus the extra rows: 150 + 1500 = 1650 with the defaults.
    window_table_start(g_limits.window_rows());
    dispatch_start(start, event, design);
    lookup_start();
    geometry_start();
    form_definition_start();
    autosize_start();
    control_lists_start();
    creation_start();
    sibling_modules_start();
    // Registers common control classes, which must exist before a window of such a class can be
    // created.
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), 0x1FFF};
    InitCommonControlsEx(&classes);
    form_window_start(show_command, parent);
    form_proc_reset();
    properties_start();
    window_data_start();
    subclass_start();
    custom_classes_start();
    components_start();
    INITPREDEFINEDFONTS(false);
    image_lists_start();
    pictures_start();
    measure_char_cell();
    designer_start();
    message_loop_start();
    form_input_start();
    command_events_start();
    notifications_start();
    mdi_client_start();
    form_state_start();
    layers_start();
    REGISTERMDICLIENTCLASS();
    canvas_start();
    shape_start();
    sprites_start();
    critical_sections_start();
    drawing_state_start();
    gradients_start();
    text_macros_start();
    owner_draw_start();
    print_job_start();
    INITTHREADTABLE();
    tooltips_start();
    date_time_start();
    rich_edit_formats_start();
    toolbar_start();
    property_list_start();
    file_list_start();
    os_version_start();
    clipboard_start();
    libraries_start();
    debug_window_start();
    common_dialogs_start();
    ALLOCMESTACK();
    ALLOCCCSTACK();
    control_text_start();
    list_operations_start();
    list_view_start();
    item_drag_start();
    gl_channel_start();
    // May raise event -9 before the start routine: every table and default its handler may use
    // is ready by now, and none is reset after it.
    LOADTHEMELIBRARY();
    LOADMONITORFUNCTIONS();
    superclasses_start();
}

// Takes the run down again, also after a start-up that an exception cut short, so the routines
// called here must cope with parts that were never started. It is noexcept: an exception escaping
// from one of them would end the process.
void clean_up() noexcept
{
    superclasses_end();
    FREEMONITORFUNCTIONS();
    FREETHEMELIBRARY();
    FREEMESTACK();
    FREECCSTACK();
    CLOSEALLTHREADS();
    FREETHREADTABLE();
    // Raised while the dispatcher and the form and window tables still stand, because the
    // application's handler may use them.
    SENDEXITEVENT();
    HTMLHELPSHUTDOWN();
    // After the exit event, whose handler may still draw.
    FREEROTATEBUFFER();
    BLENDBLIT(nullptr, kFreeBlending, nullptr, {}, 0, 0, false);
    common_dialogs_end();
    pictures_end();
    regions_end();
    designer_end();
    subclass_end();
    custom_classes_end();
    window_data_end();
    property_list_end();
    file_list_end();
    control_lists_end();
    autosize_end();
    control_text_end();
    list_view_end();
    item_drag_end();
    list_operations_end();
    gl_channel_end();
    tooltips_end();
    properties_end();
    critical_sections_end();
    form_proc_reset();
    form_state_end();
    form_input_end();
    command_events_end();
    notifications_end();
    message_loop_end();
    form_window_end();
    sibling_modules_end();
    creation_end();
    print_job_end();
    shape_end();
    sprites_end(); // before the canvases let go of a capture's layer
    canvas_end();
    drawing_state_end();
    gradients_end();
    text_macros_end();
    owner_draw_end();
    cursor_table_end();
    color_table_end();
    image_table_end();
    font_list_end();
    font_table_end();
    menu_table_end();
    image_lists_end();
    components_end();
    lookup_end();
    // The dispatcher and the two tables under it go late, since the steps above may still look up
    // forms and windows. The form table was the first to be set up and is the last table to go.
    dispatch_end();
    window_table_end();
    form_table_end();
    // Last: the application's own modules may still have served the exit event or its forms.
    libraries_end();
    // A WM_QUIT that no loop took would end the next run's loop at once.
    MSG stray;
    // The null window makes the search cover messages of the thread itself, which is where a quit
    // request sits. The filter leaves other posted messages in the queue.
    while (PeekMessageA(&stray, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

} // namespace

// Without a record the defaults of Limits stay. With one, each field replaces its default and is
// then clamped, so 0 does not mean "default": 0 colours stays 0, -5 fonts becomes 0, 0 forms
// becomes 150 and 2000 forms becomes 999.
Limits read_limits(const void *record) noexcept
{
    Limits limits;
    // A record that cannot be read in full counts as none.
    if (!record || IsBadReadPtr(record, sizeof(VNLIMITS)))
        return limits;
    const auto &given = *static_cast<const VNLIMITS *>(record);
    limits.colors = std::clamp(given.colors, 0, 65535);
    limits.fonts = std::clamp(given.fonts, 0, 65535);
    limits.images = std::clamp(given.images, 0, 65535);
    limits.extra_rows = std::clamp(given.extra_rows, 0, 100000);
    limits.forms = std::clamp(given.forms, 150, 999);
    limits.menus = std::clamp(given.menus, 0, 65535);
    return limits;
}

// Holds the defaults before the first run and keeps the last run's values after it ends.
const Limits &limits() noexcept { return g_limits; }
bool running() noexcept { return g_running; }
bool start_routine_running() noexcept { return g_start_routine_running; }
// The thread ID is kept after a run, so the running flag is tested as well.
bool on_gui_thread() noexcept { return g_running && GetCurrentThreadId() == g_gui_thread; }
HINSTANCE app_instance() noexcept { return g_instance; }
HINSTANCE module_instance() noexcept { return g_module; }

} // namespace vn

using namespace vn;

// Only the process attach matters, for the module handle; thread notices are ignored. The answer 1
// lets the load go on.
VN_EXPORT(BOOL) LIBMAIN(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        g_module = module;
    return 1;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved)
{
    return LIBMAIN(module, reason, reserved);
}

// Runs the application from start-up to clean-up and returns the main loop's result. The result is
// 0 when a run is already active, when no form is open after the start routine, or when an
// exception ended the run.
VN_EXPORT(int32_t)
VN_GUIRUN(HINSTANCE instance, int32_t, const char *command_line, int32_t show_command, VNSTARTPROC start,
          VNEVENTPROC event, VNDESIGNPROC design, const VNLIMITS *limits)
{
    // One run at a time. A routine given as 0 is simply never called: an application without a
    // designer need not supply a design routine.
    if (g_running)
        return 0;
    return guarded(0, [&] {
        // Set before the start-up, because event -9 may be raised there and its handler may ask
        // for the running state or call VN_GUIRUN again.
        g_running = true;
        int32_t result = 0;
        // This inner block is what guarantees the clean-up: an exception that went straight to the
        // outer guard would skip it and leave the running flag set.
        try {
            start_up(instance, command_line, show_command, start, event, design, limits);
            g_start_routine_running = true;
            // A local copy, because the start routine receives its address. What the routine
            // leaves in it is not read.
            int32_t value = kStartValue;
            CALLSTARTROUTINE(&value);
            g_start_routine_running = false;
            // A start routine that opened no form, or closed them all again, ends the run without
            // entering the loop.
            if (COUNTOPENFORMS() > 0)
                result = run_main_loop();
        } catch (...) {
            // The exception skipped the reset after the call, so the flag is cleared here too.
            g_start_routine_running = false;
        }
        // The flag stays set during the clean-up, so an exit handler still sees a running library
        // and cannot start a nested run.
        clean_up();
        g_running = false;
        return result;
    });
}
