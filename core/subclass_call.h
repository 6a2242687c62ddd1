// One message of a subclassed control as the parts of ZSUBCLASSPROC see it: the subclass modes, the
// running invocations of the procedure and the Call that the control events, the forwarding of event
// 99 and the design-mode steps are given. Internal to core/subclass*.cpp and core/control_events.cpp.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace vn {

// Subclass modes after normalisation. Modes 1 and 2 forward; 1 and 3 are the designable ones.
enum SubclassMode : int32_t { kPassOn = 0, kDesignForward = 1, kAllForward = 2, kDesign = 3, kAll = 4 };

// One invocation of ZSUBCLASSPROC. A handler may destroy the window (or its form) inside any event;
// the destruction marks every invocation of that window, which then stops touching it.
struct Invocation {
    HWND window;
    UINT message;
    bool alive = true;
    Invocation *outer = nullptr;
};

// One message of a control in modes 1..4.
struct Call {
    HWND window;
    HWND parent;
    WNDPROC previous;
    int32_t row;
    int32_t mode;
    const Invocation &invocation;

    bool gone() const noexcept { return !invocation.alive; }
    bool forwards() const noexcept { return mode == kDesignForward || mode == kAllForward; }
    bool designable() const noexcept { return mode == kDesignForward || mode == kDesign; }
    bool all_buttons() const noexcept { return mode == kAllForward || mode == kAll; }
    bool designing() const noexcept; // designable, with design mode on
    bool drag_handles() const;       // the control is a drag-handle control
    int32_t id() const noexcept;
    // The form name the row keeps; read only while the window is still subclassed.
    std::string row_form() const;
    int32_t window_event(int32_t code, int32_t value) const;
    // Slot 2 directly, with the parent's form name alone (events 750, 800, 801, 920).
    int32_t parent_event(int32_t code, int32_t &value) const;
    int32_t control_event(int32_t code, int32_t value) const;
    LRESULT previous_proc(UINT message, WPARAM wparam, LPARAM lparam) const;
};

} // namespace vn
