// The control creation road that every constructor shares, and the settings that steer how the
// next control is made.
//
// A constructor raises the loading event (SENDLOADINGEVENT, core/dispatch.h), keeps the letters its
// kind allows (FILTERSTYLELETTERS), calls MAKECONTROL, sends its follow-ups to LASTCREATEDWINDOW ()
// or CONTROLHANDLE, and ends with FINISHNEWCONTROL. The current form is current_form_name ()
// (core/form_definition.h).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vn {

// CONTROLKIND: what a constructor asks MAKECONTROL to make. Kind 24 and every other number have no
// window class, so MAKECONTROL makes nothing for them.
enum ControlKind : int32_t {
    kPushButton = 1,
    kGroupBox = 2,
    kRadioButton = 3,
    kCheckBox = 4,
    kComboBox = 5,
    kListBox = 6,
    kEdit = 7,
    kRichEdit = 8,
    kLabel = 9,
    kPicture = 10,
    kHorizontalScrollBar = 11,
    kVerticalScrollBar = 12,
    kTabControl = 13,
    kProgressBar = 14,
    kUpDown = 15,
    kTurtlePicture = 16,
    kDragHandles = 17,
    kListView = 18,
    kTreeView = 19,
    kVerticalTrackbar = 20,
    kHorizontalTrackbar = 21,
    kCanvas = 22,
    kMciControl = 23,
    kDialogBox = 24,
    kAnimation = 25,
    kDateTimePicker = 26,
    kShape = 27,
    kRebar = 28,
    kPager = 29,
    kMonthCalendar = 30,
    kPropertyList = 50,
    kFileList = 51,
};

void creation_start();        // NEXTCONTROLSETTINGS to their start values
void creation_end() noexcept; // frees the check-box trees' shared state images

// The characters of the letters, in order and repeats kept, that occur in the allowed set
// (case-sensitive).
std::string FILTERSTYLELETTERS(std::string_view letters, std::string_view allowed);

// VN_TEXT's letters without the edit macros: "{mask}" becomes the pending edit mask and, only
// without one, "[n]" the pending maximum edit length.
std::string SPLITTEXTMACROS(std::string_view letters);

// Makes a control of a kind on the current form; x, y, width and height in character units.
void MAKECONTROL(int32_t id, ControlKind kind, float x, float y, float width, float height, std::string_view caption,
                 std::string_view letters);

// Takes a row, makes the window, subclasses it and gives it font and colours; the window, or 0.
// Also used by VN_CONTROLEX and by the status bar and toolbar constructors.
HWND CREATECONTROLWINDOW(std::string_view form, int32_t id, std::string_view class_name, int32_t x, int32_t y,
                         int32_t width, int32_t height, std::string_view caption, DWORD style, DWORD ex_style,
                         int32_t subclass_mode, std::string_view mask);

// The last step of every constructor: event 87 and the auto-size entry for the control just made.
void FINISHNEWCONTROL();

// The one-shot styles of VN_APPENDSTYLE and VN_SETNEXTNOCLIP, for the controls made without
// MAKECONTROL (status bar, toolbar): each is taken, and so cleared.
DWORD take_appended_style() noexcept;
bool take_clipping() noexcept; // false once after VN_SETNEXTNOCLIP

// The window of the last CreateWindowExA of CREATECONTROLWINDOW (0 after a failure). A constructor
// with follow-ups clears it before MAKECONTROL and sends to it afterwards when it is not 0.
HWND LASTCREATEDWINDOW() noexcept;
void clear_last_created_window() noexcept;

// Applies the tooltip settings to the tooltip window that the current form's control of that ID
// answers to the get-tooltips message (TBM_GETTOOLTIPS, TVM_GETTOOLTIPS ...).
void SETUPCONTROLTOOLTIP(int32_t id, UINT get_tooltips_message);

// NEXTCONTROLSETTINGS that other modules read or set.
char item_delimiter() noexcept;           // VN_DCHAR
int32_t current_subclass_mode() noexcept; // VN_SUBCLASS: 0..4
void set_current_subclass_mode(int32_t mode) noexcept;
// The masked-edit module (VN_LOADMASKEDITLIB): file and class name.
const std::string &masked_edit_file() noexcept;
const std::string &masked_edit_class_name() noexcept;
void set_masked_edit_library(std::string_view file, std::string_view class_name);
// VN_CUSTCONTROL: the one-shot class of the next control and the custom flag SUBCLASSWINDOW reads.
void set_custom_class(std::string_view class_name);
int32_t custom_flag() noexcept;
// VN_USESUPERCLASS: the one-shot superclass of the next control.
void set_superclass_name(std::string_view class_name);

// The print abort form's Cancel button (control ID 2).
void make_abort_cancel_button();

// The constructors that the library's own forms (the extended message box) call, along the same road
// as VN_BUTTON, VN_ODBUTTON, VN_TEXT, VN_LABEL, VN_PICTURE and VN_ICON.
enum class OwnControl { kButton, kOwnerDrawnButton, kText, kLabel, kPicture, kIcon };
void make_own_control(OwnControl kind, int32_t id, float x, float y, float width, float height, std::string text,
                      std::string letters);

} // namespace vn
