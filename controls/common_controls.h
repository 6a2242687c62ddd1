// What the common-control modules (toolbar, status bar, tabs, pickers, rich edit) share: the control
// an export works on, and the short constructor road of the kinds they make.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/creation.h"

namespace vn {

// The control with ID id (not 0) of a form, when its class (WINDOWCLASSNAME, upper case) is the
// one given; else 0.
HWND control_of_class(std::string_view form, int32_t id, std::string_view class_name);

// A constructor call on its way: what the loading event may change.
struct KindCall {
    int32_t id = 0;
    float x = 0, y = 0, width = 0, height = 0;
    std::string text;    // the list or file name the kind takes
    std::string letters; // as passed
};

// Where the loading event offers the call's text: as the caption ("T") or as the image ("I").
enum class Offered { kCaption, kImage };

// The loading event, while loading events are on: the handler may change ID, place, text and letters.
void offer_loading_event(KindCall &call, Offered offered);

// MAKECONTROL with these letters and an empty caption on the current form; the window this call
// made, or 0 (so that no follow-up reaches an older control of that ID).
HWND make_kind(const KindCall &call, ControlKind kind, std::string_view letters);

} // namespace vn
