// The list-type controls as other modules see them: finding one, style tests, the item search and
// the text of a list box item.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vn {

void list_operations_start() noexcept; // forgets the remembered control
void list_operations_end() noexcept;

// A control that the list operations address, with the shortest road for the messages they send:
// a list is often sent thousands of messages in one call.
class ListControl {
public:
    ListControl() = default;
    explicit ListControl(HWND window);

    HWND window() const noexcept { return window_; }
    const std::string &class_name() const noexcept { return class_name_; } // WINDOWCLASSNAME
    explicit operator bool() const noexcept { return window_ != nullptr; }

    // As SendMessageA; while the control is under ZSUBCLASSPROC in mode 0, which would only hand the
    // message on, the procedure it hands messages to is called directly.
    LRESULT send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const;
    int32_t send_int(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const
    {
        return static_cast<int32_t>(send(message, wparam, lparam));
    }
    template <class T> LRESULT send_record(UINT message, WPARAM wparam, T &record) const
    {
        return send(message, wparam, reinterpret_cast<LPARAM>(&record));
    }

private:
    HWND window_ = nullptr;
    std::string class_name_;
    WNDPROC direct_ = nullptr;
};

// CONTROLHANDLE (flag 1) and WINDOWCLASSNAME. The last control found by form name and ID is
// remembered while it stays a control of that ID within that form: finding a control is a round
// trip to the window server under some systems, dearer than the message a call then sends.
ListControl find_list_control(std::string_view form, int32_t id);

// How FINDLISTITEM compares an item's text with the text.
enum class FindMode : int32_t {
    last_index = -1, // the index of the last item; the text and start are not used
    equal = 0,
    begins = 1,
    begins_nocase = 2,
    contains = 3,
    contains_nocase = 4,
    equal_nocase = 5,
    selected = 9, // the next selected item; the text is not used
};

// The first index from start on that passes the test, or -1 (list and combo boxes, list views;
// tab controls only for last_index).
int32_t FINDLISTITEM(std::string_view form, int32_t id, std::string_view text, int32_t start, FindMode mode);

// The text of one item of a list box (its own class or one built on it); empty outside the list.
std::string list_item_text(HWND list, int32_t index);

} // namespace vn
