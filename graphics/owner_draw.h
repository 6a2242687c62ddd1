// Owner drawing: the form's WM_MEASUREITEM, WM_DRAWITEM and WM_COMPAREITEM, the records that the
// owner-size and owner-draw events hand over, and their typed accessors for the library's renderers.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "vorna/records.h"

namespace vn {

// The control whose owner-draw or owner-size event is being handled; null outside such an event
// and for menu items.
HWND owner_draw_control() noexcept;

// The form window procedure's handlers; each result is the message's result.
LRESULT ONMEASUREITEM(HWND form, WPARAM wparam, LPARAM lparam);
LRESULT ONDRAWITEM(HWND form, WPARAM wparam, LPARAM lparam);
LRESULT ONCOMPAREITEM(HWND form, WPARAM wparam, LPARAM lparam);

// VN_STARTOWNERDRAW: what a renderer draws with. Right and bottom are inclusive.
struct OwnerDrawTarget {
    HDC dc = nullptr;
    int32_t right = 0, bottom = 0;
    bool selected = false, grayed = false, disabled = false, checked = false, focus = false, is_default = false;
};
// False (target untouched) for a null or unreadable record, or outside an owner-draw event.
bool start_owner_draw(const VNOWNERDRAW *record, OwnerDrawTarget &target) noexcept;

// VN_GETODITEM: where the item lies in the DC and which item it is.
struct OwnerDrawItem {
    int32_t left = 0, top = 0, item_id = 0;
    bool combo_edit = false;
};
bool owner_draw_item(const VNOWNERDRAW *record, OwnerDrawItem &item) noexcept;

// VN_ENDOWNERDRAW: the end of a renderer's drawing. The DC is the handler's to copy and release.
void end_owner_draw() noexcept;

// VN_STARTOWNERSIZE and VN_ENDOWNERSIZE.
struct OwnerSize {
    int32_t width = 0, height = 0, item_id = 0, item_data = 0;
};
bool start_owner_size(const VNOWNERSIZE *record, OwnerSize &size) noexcept;
// False (nothing written) for a null or unwritable record, or outside an owner-size event.
bool end_owner_size(VNOWNERSIZE *record, int32_t width, int32_t height) noexcept;

// VN_GETCOMPAREVAL: the item IDs and data of the last WM_COMPAREITEM (zeros before the first).
struct CompareValues {
    int32_t item_id1 = 0, item_id2 = 0, item_data1 = 0, item_data2 = 0;
};
CompareValues compare_values() noexcept;
// A run starts and ends without the compare values of an earlier one.
void owner_draw_start() noexcept;
void owner_draw_end() noexcept;

// The reserved colour numbers (colours limit + 1 .. + 25) and font slot (fonts limit + 101) of the
// renderers, held for the drawing of one item: the colour and font tables accept definitions there
// while one is held. A renderer entered again from a nested event (an event raised while the outer
// item draws) takes the numbers over for its own item and gives the outer one's definitions back
// when it ends, so the outer item goes on in its own colours and font. Every definition made
// through a hold is freed when it ends.
class ReservedSlots {
public:
    ReservedSlots() noexcept;
    ~ReservedSlots();
    ReservedSlots(const ReservedSlots &) = delete;
    ReservedSlots &operator=(const ReservedSlots &) = delete;

    static constexpr int32_t kColors = 25;
    int32_t color(int32_t n) const noexcept; // limit + n for n = 1..25
    int32_t font() const noexcept;           // the reserved font slot
    // VN_DEFCOLORL of number limit + n (n = 1..25), replacing this hold's earlier definition.
    void define_color(int32_t n, COLORREF rgb) noexcept;
    // VN_DEFFONT of the reserved slot, replacing this hold's earlier font.
    void define_font(std::string_view face, float points, std::string_view letters) noexcept;

private:
    struct Saved {
        bool defined = false;
        COLORREF rgb = 0;
    };
    Saved outer_colors_[kColors];
    LOGFONTA outer_font_{};
    bool outer_has_font_ = false;
    bool colors_were_open_ = false, font_was_open_ = false;
    int32_t color_base_ = 0, font_slot_ = -1;
};

} // namespace vn
