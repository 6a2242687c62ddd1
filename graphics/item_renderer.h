// The item renderer: ready-made measuring and drawing of owner-drawn menu items, list-box and
// combo-box items and list-view rows from a text of item letters and the macros of the item text
// (graphics/item_macros.h). It runs inside an owner-size or owner-draw event, on the record the
// event handed over.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "graphics/drawing_state.h"
#include "vorna/records.h"

namespace vn {

// The current colours, font and text format for the length of a renderer's call: what the call
// changes is put back as it found it. (The library's VN_SAVESTATE stack is the application's and
// holds only so many entries, so the renderers keep their own copy.)
class DrawingStateScope {
public:
    DrawingStateScope() noexcept;
    ~DrawingStateScope();
    DrawingStateScope(const DrawingStateScope &) = delete;
    DrawingStateScope &operator=(const DrawingStateScope &) = delete;

private:
    int32_t foreground_, background_, font_;
    TextFormat format_;
};

enum class ItemMode : int32_t { menu = 1, list_box = 2, combo_box = 3, list_view = 4 };

// MEASUREODITEM: the size of a menu item from its text and letters; the lists' item height.
void MEASUREODITEM(VNOWNERSIZE *record, int32_t font, std::string_view text, std::string_view letters, ItemMode mode);

// DRAWODITEM: one item (a list view: its row, column by column). Menu items bring their text and
// image number; the lists' items are read from the control named by form and ID. For a list view
// the letters are the column letters joined by the item delimiter (entry c + 1 for column c) and
// image is the number of columns.
void DRAWODITEM(std::string_view form, int32_t id, const VNOWNERDRAW *record, int32_t font, std::string_view text,
                int32_t image_list, int32_t image, std::string_view letters, ItemMode mode);

// ODFILLBACKGROUND: the rectangle in the current colours, as a gradient with "G" (type 6, or 0 with
// ">", 1 with "<", 3 with "^"; the last of them found wins), else filled with the background.
void ODFILLBACKGROUND(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::string_view letters);

} // namespace vn
