// List views as other modules see them: columns and extended styles for the constructor, item
// states, cells and the row texts that searching and sorting compare. The view as a whole and its
// columns are list_view.cpp; items, states, row texts and sorting are list_view_items.cpp.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "controls/list_control_calls.h"
#include "controls/list_operations.h"

namespace vn {

constexpr size_t kLongestListViewText = 255; // item, sub-item and column texts

// ---- The view and its columns ----

// The list view with ID id of a form; none when that control is no list view.
ListControl list_view(std::string_view form, int32_t id);
// Runs an export's operation on the list view of the form's name (see with_list_control).
template <class... Arguments> auto with_list(BSTR form, int32_t id, Arguments &&...arguments) noexcept
{
    return with_list_control(list_view, form, id, std::forward<Arguments>(arguments)...);
}

HWND list_view_header(const ListControl &list); // 0 when the list view has none
int32_t list_view_column_count(const ListControl &list);

// VN_GETLVCOLORDER and VN_GETLVCOLWIDTH, for the library's own use.
std::string list_view_column_order(std::string_view form, int32_t id, int32_t count);
int32_t list_view_column_width(std::string_view form, int32_t id, int32_t column);

// VN_ADDLVCOLUMN (insert) and VN_SETLVCOLUMN: the title with its macros {C}, {R}, {O} and {width}.
void SETLISTVIEWCOLUMN(std::string_view form, int32_t id, std::string_view text, int32_t column, bool insert);
// The extended list-view styles of the letters ("#" grid lines, "-" full-row select, "X" check boxes ...).
void LISTVIEWEXSTYLES(std::string_view form, int32_t id, std::string_view letters);

// ---- Items ----

void list_view_start() noexcept; // search columns 0
void list_view_end() noexcept;

// VN_GETLVITEM (a cell's text and image; false when the list view cannot read it) and VN_SETLVITEM,
// for the library's own use.
bool read_list_view_cell(std::string_view form, int32_t id, int32_t item, int32_t sub_item, std::string &text,
                         int32_t &image);
void set_list_view_cell(std::string_view form, int32_t id, std::string_view text, int32_t image, int32_t item,
                        int32_t sub_item, std::string_view letters);

// Which item state LVSETITEMSTATE and LVGETITEMSTATE address (also the tree view's kinds).
enum class ItemState : int32_t { focus = 0, selection = 1, drop_highlight = 2, state_image = 3 };

// Sets (value non-zero) or clears a state of one item (-1: every item); state_image takes 0..15.
void LVSETITEMSTATE(const ListControl &list, int32_t item, int32_t value, ItemState kind);
// 1 or 0 for the flag states, the state image 0..15; -1 for an item the list view does not have.
int32_t LVGETITEMSTATE(const ListControl &list, int32_t item, ItemState kind);

// The texts of the search columns of one row, joined by the item delimiter.
std::string LISTVIEWROWTEXT(const ListControl &list, int32_t item);

// The state image that "X" asks for: the highest of the digits 1..8 in the letters, 0 when none.
int32_t state_image_digit(std::string_view letters) noexcept;

} // namespace vn
