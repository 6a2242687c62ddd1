// The modules and lazily registered classes that some control kinds need: rich edit, masked edit,
// MCI, dialog box, OpenGL canvas and turtle picture, each loaded by name when first needed and
// released at the end of the run; and the message number of drag lists.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

void sibling_modules_start() noexcept;
// Releases what the run loaded: dialog box, rich edit, masked edit, MCI, then OpenGL (FREEGLCLASS
// first). A module whose windows still exist stays mapped, so that they keep a window procedure.
void sibling_modules_end() noexcept;

// Rich edit, tried once per run: version 1 "RICHED32.DLL", any other version "RICHED20.DLL" and
// then "RICHED32.DLL". The first attempt of the run decides for the whole run. True when loaded.
bool LOADRICHEDITLIBRARY(int32_t version);
int32_t rich_edit_version() noexcept;             // 1 or 2 once loaded, else 0
std::string_view rich_edit_class_name() noexcept; // "RichEdit20A" or "RICHEDIT"; empty when none is loaded

// Masked edit (the file of VN_LOADMASKEDITLIB): tried again after a failure. True when loaded.
bool load_masked_edit_module();
bool masked_edit_module_loaded() noexcept;

bool LOADMCILIBRARY();         // "vorna4mm.dll", once per run
bool load_dialog_box_module(); // "vorna4bx.dll", tried again after a failure
bool LOADGLLIBRARY();          // "vorna5gl.dll", once per run; INITGLCLASS is called after the load
bool ENSURETURTLECLASS();      // once per run; the turtle renderer is connected when the class exists

// "commctrl_DragListMsg", registered when the first drag list is made; 0 before.
void note_drag_list();
UINT drag_list_message() noexcept;

} // namespace vn
