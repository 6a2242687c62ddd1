// FORMTABLE: one record per form slot, and the look-ups of forms by name and window.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/dispatch.h"

namespace vn {

enum FormType : int32_t { kPlainForm = 1, kNoCloseForm = 2, kComponentForm = 3, kMdiFrame = 4, kMdiChild = 5 };

// How a form is placed when it is made (PLACEFORM modes).
enum Placement : int32_t {
    kCentreOnParent = 1,
    kCentreOnWorkArea = 2,
    kClientSizeThenCentre = 3,
    kRelativeToParent = 4,
    kGivenPosition = 5,
    kClientSizeOnly = 6,
};

enum Embedding : int32_t { kNotEmbedded = 0, kPage = 1, kPopupIntoParent = 2 };

constexpr int kFormLongSlots = 101; // 1..26 saved menus, 27..101 user values
constexpr int kUserStrings = 50;
constexpr int kContainers = 5;

// One entry of a form's auto-size list (controls/autosize.h): a window, its rectangle in the form's
// client coordinates and the form's client size, in pixels, when it was listed.
struct AutosizeEntry {
    HWND window = nullptr;
    int32_t left = 0, top = 0, width = 0, height = 0;
    int32_t flags = 0;
    int32_t form_width = 0, form_height = 0;
};

struct FormRecord {
    int32_t type = 0;
    HWND window = nullptr;
    std::string parent; // key form, at most 32 characters
    std::string name;   // key form, at most 32 characters; empty = free slot
    HMENU menu = nullptr;
    std::string caption;
    float pixel_width = 0, pixel_height = 0, pixel_x = 0, pixel_y = 0;
    float width = 0, height = 0, x = 0, y = 0; // character units
    int32_t placement = kGivenPosition;
    bool modal = false;
    DWORD style = 0, ex_style = 0;
    int32_t embedding = kNotEmbedded;
    int32_t background = -1;
    HACCEL accelerators = nullptr;
    HWND toolbar = nullptr, status_bar = nullptr;
    bool resizable = false;
    HWND tooltip = nullptr;
    int32_t grid_display = 0; // 0 none, 1 dots, 2 lines
    std::array<HWND, kContainers> containers{};
    bool size_snapping = false;
    NOTIFYICONDATAA tray{};
    HBITMAP region_picture = nullptr;
    HRGN region = nullptr;
    COLORREF key_color = 0;
    int32_t min_track_width = 0, min_track_height = 0, max_track_width = 0, max_track_height = 0;
    std::array<int32_t, kFormLongSlots + 1> longs{}; // index 1..101
    bool close_query_pending = false;
    std::vector<AutosizeEntry> autosize;
    std::array<std::string, kUserStrings + 1> user_strings; // index 1..50
    // The routines of VN_FORMEX that the properties "VORNA_FormItem1" and "VORNA_FormItem2" hold,
    // kept here as well: every event of the form looks for its own routine.
    FormRoutines routines;
};

void form_table_start(int32_t slots);
void form_table_end() noexcept;

FormRecord *form_record(int32_t slot) noexcept; // null outside 1..slots
int32_t form_slot_limit() noexcept;
int32_t highest_form_slot() noexcept;

// The form names' significant length.
constexpr size_t kFormNameLength = 32;

int32_t ALLOCFORMSLOT(std::string &name); // rewrites the name into key form
void RELEASEFORMSLOT(HWND form);
int32_t FORMSLOTBYNAME(std::string_view name);
HWND FORMHANDLEBYNAME(std::string_view name);
int32_t FORMSLOTBYHANDLE(HWND window);
std::string FORMNAMEBYHANDLE(HWND window);
int32_t COUNTOPENFORMS() noexcept;

// The record of a live form window, or null.
FormRecord *form_of_window(HWND window) noexcept;

// Windows of the open common dialogs, by pseudo-form name ("{OPENDLG}" ...).
enum CommonDialog : int {
    kOpenDialog,
    kOpenDialogEx,
    kSaveDialog,
    kSaveDialogEx,
    kColorDialog,
    kFontDialog,
    kPrintDialog,
    kPageDialog,
    kFindDialog,
    kBrowseDialog,
    kCommonDialogCount
};
void set_common_dialog_window(CommonDialog dialog, HWND window) noexcept;
std::string_view common_dialog_name(CommonDialog dialog) noexcept;
// Whether any common dialog is open.
bool common_dialog_open() noexcept;

} // namespace vn
