// List-view items: items and sub-items with their letters, application values, item states, the
// row texts that searching and sorting compare, and sorting.
#include "controls/list_view.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/creation.h"
#include "controls/list_control_calls.h"
#include "core/edge.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

// Search columns: 65536 + a mask of the columns 0..15.
constexpr int32_t kColumnMaskMode = 65536;
constexpr int32_t kMaskColumns = 16;
constexpr int32_t kMostColumns = 256; // beyond any header when the list view has none

int32_t g_search_columns = 0; // VN_SEARCHLVCOL

int32_t item_count(const ListControl &list) { return list.send_int(LVM_GETITEMCOUNT); }

// The text a read left: the control may point the record at its own copy instead of our buffer.
std::string text_read(const char *text)
{
    if (!text || text == LPSTR_TEXTCALLBACKA)
        return {};
    return std::string(text, strnlen(text, kLongestListViewText));
}

// One sub-item's text; false when the list view refuses the read.
bool sub_item_text(const ListControl &list, int32_t item, int32_t sub_item, std::string &text)
{
    char buffer[kLongestListViewText + 1] = {};
    LVITEMA read{};
    read.mask = LVIF_TEXT;
    read.iItem = item;
    read.iSubItem = sub_item;
    read.pszText = buffer;
    read.cchTextMax = sizeof buffer;
    if (!list.send_record(LVM_GETITEMA, 0, read))
        return false;
    text = text_read(read.pszText);
    return true;
}

// LISTVIEWITEMDATA: an item's application value (its lParam).
bool item_value(const ListControl &list, int32_t item, LPARAM &value)
{
    LVITEMA read{};
    read.mask = LVIF_PARAM;
    read.iItem = item;
    if (!list.send_record(LVM_GETITEMA, 0, read))
        return false;
    value = read.lParam;
    return true;
}

void set_item_value(const ListControl &list, int32_t item, LPARAM value)
{
    LVITEMA write{};
    write.mask = LVIF_PARAM;
    write.iItem = item;
    write.lParam = value;
    list.send_record(LVM_SETITEMA, 0, write);
}

struct ItemLetters {
    UINT mask = 0, state = 0, state_mask = 0;
};

ItemLetters read_item_letters(std::string letters, bool has_text)
{
    ItemLetters read;
    const bool text_too = take_macro(letters, "{T}");
    const bool image = take_macro(letters, "{I}");
    const bool state = take_macro(letters, "{S}");
    if (has_text || text_too)
        read.mask |= LVIF_TEXT;
    if (image)
        read.mask |= LVIF_IMAGE;
    if (state) {
        read.mask |= LVIF_STATE;
        // Focus and selection follow the letters: without "F" or "S" they are cleared.
        read.state_mask = LVIS_FOCUSED | LVIS_SELECTED;
        if (has_letter(letters, 'F'))
            read.state |= LVIS_FOCUSED;
        if (has_letter(letters, 'S'))
            read.state |= LVIS_SELECTED;
        if (has_letter(letters, 'X')) {
            read.state_mask |= LVIS_STATEIMAGEMASK;
            read.state |= INDEXTOSTATEIMAGEMASK(state_image_digit(letters));
        }
    }
    return read;
}

void SETLISTVIEWITEM(std::string_view form, int32_t id, std::string_view text, int32_t image, int32_t item,
                     int32_t sub_item, std::string_view letters, bool add)
{
    const ListControl list = list_view(form, id);
    if (!list)
        return;
    const ItemLetters read = read_item_letters(std::string(letters), !text.empty());
    std::string body(text.substr(0, kLongestListViewText));
    LVITEMA write{};
    write.mask = read.mask;
    write.state = read.state;
    write.stateMask = read.state_mask;
    write.iItem = item;
    write.iSubItem = sub_item;
    write.pszText = body.data();
    write.iImage = (read.mask & LVIF_IMAGE) ? image : 0;
    write.lParam = item; // a new item's application value is its index at insertion
    if (add && sub_item == 0) {
        write.mask |= LVIF_PARAM;
        list.send_record(LVM_INSERTITEMA, 0, write);
    } else {
        list.send_record(LVM_SETITEMA, 0, write);
    }
}

std::string state_letters(UINT state)
{
    std::string letters;
    if (state & LVIS_FOCUSED)
        letters += 'F';
    if (state & LVIS_SELECTED)
        letters += 'S';
    if (const UINT image = (state & LVIS_STATEIMAGEMASK) >> 12; image != 0)
        letters += 'X' + std::to_string(image);
    return letters;
}

int32_t get_item(std::string_view form, int32_t id, BSTR *text, int32_t *image, int32_t item, int32_t sub_item,
                 BSTR *letters)
{
    replace_text(text, {});
    put(image, -1);
    replace_text(letters, {});
    const ListControl list = list_view(form, id);
    if (!list)
        return 0;
    char buffer[kLongestListViewText + 1] = {};
    LVITEMA read{};
    read.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
    read.iItem = item;
    read.iSubItem = sub_item;
    read.pszText = buffer;
    read.cchTextMax = sizeof buffer;
    read.stateMask = LVIS_FOCUSED | LVIS_SELECTED | LVIS_STATEIMAGEMASK;
    const auto result = static_cast<int32_t>(list.send_record(LVM_GETITEMA, 0, read));
    if (!result)
        return 0;
    replace_text(text, text_read(read.pszText));
    put(image, static_cast<int32_t>(read.iImage));
    replace_text(letters, state_letters(read.state & read.stateMask));
    return result;
}

int CALLBACK SORTCOMPARE(LPARAM first, LPARAM second, LPARAM)
{
    if (first == second)
        return 0;
    return second < first ? 1 : -1;
}

// The places in the sorted order of items with distinct values, by value.
using Places = std::unordered_map<LPARAM, int32_t>;

int CALLBACK compare_places(LPARAM first, LPARAM second, LPARAM places)
{
    const Places &place = *reinterpret_cast<const Places *>(places);
    const auto a = place.find(first), b = place.find(second);
    const int32_t at_a = a != place.end() ? a->second : INT32_MAX, at_b = b != place.end() ? b->second : INT32_MAX;
    return SORTCOMPARE(at_a, at_b, 0);
}

// Orders the rows by their row texts in byte order. The list view sorts by the items' values alone:
// when the values are distinct, each stands for its item's place in the order; otherwise each item's
// value is swapped for its place while the list view sorts, then given back.
void SORTLISTVIEW(const ListControl &list, bool descending)
{
    const int32_t count = item_count(list);
    if (count <= 1)
        return;
    struct Row {
        std::string text;
        int32_t item;
    };
    std::vector<Row> rows;
    std::vector<LPARAM> values(static_cast<size_t>(count), 0);
    rows.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        rows.push_back({LISTVIEWROWTEXT(list, i), i});
        item_value(list, i, values[static_cast<size_t>(i)]);
    }
    // Equal rows keep their order, whichever the direction.
    if (descending)
        std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return b.text < a.text; });
    else
        std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.text < b.text; });

    Places places;
    places.reserve(static_cast<size_t>(count));
    for (int32_t place = 0; place < count; ++place)
        places.emplace(values[static_cast<size_t>(rows[static_cast<size_t>(place)].item)], place);
    if (places.size() == static_cast<size_t>(count)) {
        list.send(LVM_SORTITEMS, reinterpret_cast<WPARAM>(&places), reinterpret_cast<LPARAM>(compare_places));
        return;
    }

    // Changing a value notifies the form, whose handler may change the list: stop when it did.
    auto unchanged = [&] { return IsWindow(list.window()) && item_count(list) == count; };
    for (int32_t place = 0; place < count && unchanged(); ++place)
        set_item_value(list, rows[static_cast<size_t>(place)].item, place);
    if (!unchanged())
        return;
    const bool sorted =
        list.send(LVM_SORTITEMS, static_cast<WPARAM>(descending ? -1 : 1), reinterpret_cast<LPARAM>(SORTCOMPARE)) != 0;
    for (int32_t i = 0; i < count && unchanged(); ++i) {
        // Refused, the items are where they were and take their own values back.
        const int32_t owner = sorted ? rows[static_cast<size_t>(i)].item : i;
        set_item_value(list, i, values[static_cast<size_t>(owner)]);
    }
}

constexpr UINT kStateBits[] = {LVIS_FOCUSED, LVIS_SELECTED, LVIS_DROPHILITED, LVIS_STATEIMAGEMASK};
constexpr int32_t kStateImages = 15;

bool known_kind(ItemState kind) noexcept
{
    const auto n = static_cast<int32_t>(kind);
    return n >= 0 && n < static_cast<int32_t>(std::size(kStateBits));
}

} // namespace

bool read_list_view_cell(std::string_view form, int32_t id, int32_t item, int32_t sub_item, std::string &text,
                         int32_t &image)
{
    TextVar read(""), letters("");
    const bool ok = get_item(form, id, read.ref(), &image, item, sub_item, letters.ref()) != 0;
    text = read.view();
    return ok;
}

void set_list_view_cell(std::string_view form, int32_t id, std::string_view text, int32_t image, int32_t item,
                        int32_t sub_item, std::string_view letters)
{
    SETLISTVIEWITEM(form, id, text, image, item, sub_item, letters, false);
}

void list_view_start() noexcept { g_search_columns = 0; }
void list_view_end() noexcept { g_search_columns = 0; }

int32_t state_image_digit(std::string_view letters) noexcept
{
    int32_t highest = 0;
    for (const char c : letters)
        if (c >= '1' && c <= '8')
            highest = std::max(highest, c - '0');
    return highest;
}

void LVSETITEMSTATE(const ListControl &list, int32_t item, int32_t value, ItemState kind)
{
    if (!known_kind(kind))
        return;
    LVITEMA write{};
    write.stateMask = kStateBits[static_cast<size_t>(kind)];
    if (kind == ItemState::state_image) {
        if (value < 0 || value > kStateImages)
            return;
        write.state = INDEXTOSTATEIMAGEMASK(static_cast<UINT>(value));
    } else {
        write.state = value != 0 ? write.stateMask : 0;
    }
    list.send_record(LVM_SETITEMSTATE, static_cast<WPARAM>(item), write);
}

int32_t LVGETITEMSTATE(const ListControl &list, int32_t item, ItemState kind)
{
    // An item that is not there has no state at all, rather than none set.
    if (!known_kind(kind) || item < 0 || item >= item_count(list))
        return -1;
    const UINT mask = kStateBits[static_cast<size_t>(kind)];
    const UINT state = static_cast<UINT>(list.send(LVM_GETITEMSTATE, static_cast<WPARAM>(item), mask)) & mask;
    if (kind == ItemState::state_image)
        return static_cast<int32_t>(state >> 12);
    return state != 0 ? 1 : 0;
}

std::string LISTVIEWROWTEXT(const ListControl &list, int32_t item)
{
    const int32_t n = g_search_columns;
    int32_t first = 0;
    int64_t last = 0;
    uint32_t mask = 0;
    const bool mask_mode = n >= 0 && (n & kColumnMaskMode);
    if (mask_mode) {
        last = kMaskColumns - 1;
        mask = static_cast<uint32_t>(n) & 0xFFFF;
    } else if (n >= 0) {
        first = n;
        last = n;
    } else {
        last = -static_cast<int64_t>(n);
    }
    // A column the list view does not have gives no text.
    const HWND header = list_view_header(list);
    last = std::min<int64_t>(last, (header ? list_view_column_count(list) : kMostColumns) - 1);
    std::string row, text;
    for (int32_t column = first; column <= last; ++column) {
        if (mask_mode && !(mask & (1u << column)))
            continue;
        if (!sub_item_text(list, item, column, text))
            continue;
        if (column == first)
            row = text;
        else
            (row += item_delimiter()) += text;
    }
    return row;
}

} // namespace vn

using namespace vn;

VN_EXPORT(void)
VN_ADDLVITEM(VNTEXT form, int32_t id, VNTEXT text, int32_t image, int32_t item, int32_t sub_item, VNTEXT letters)
{
    TextArg name(form), body(text), marks(letters);
    guarded([&] { SETLISTVIEWITEM(name.view(), id, body.view(), image, item, sub_item, marks.view(), true); });
}

VN_EXPORT(void)
VN_SETLVITEM(VNTEXT form, int32_t id, VNTEXT text, int32_t image, int32_t item, int32_t sub_item, VNTEXT letters)
{
    TextArg name(form), body(text), marks(letters);
    guarded([&] { SETLISTVIEWITEM(name.view(), id, body.view(), image, item, sub_item, marks.view(), false); });
}

VN_EXPORT(int32_t)
VN_GETLVITEM(VNTEXT form, int32_t id, VNTEXT *text, int32_t *image, int32_t item, int32_t sub_item, VNTEXT *letters)
{
    TextArg name(form);
    return guarded(0, [&] { return get_item(name.view(), id, text, image, item, sub_item, letters); });
}

VN_EXPORT(void) VN_SETLVLONG(VNTEXT form, int32_t id, int32_t item, int32_t value)
{
    with_list(form, id, [&](const ListControl &list) {
        if (item >= 0 && item < item_count(list))
            set_item_value(list, item, value);
    });
}

VN_EXPORT(int32_t) VN_GETLVLONG(VNTEXT form, int32_t id, int32_t item)
{
    return with_list(form, id, -1, [&](const ListControl &list) {
        LPARAM value = 0;
        if (item < 0 || item >= item_count(list) || !item_value(list, item, value))
            return -1;
        return static_cast<int32_t>(value);
    });
}

VN_EXPORT(void) VN_SORTLV(VNTEXT form, int32_t id, int32_t descending)
{
    with_list(form, id, [&](const ListControl &list) { SORTLISTVIEW(list, descending != 0); });
}

VN_EXPORT(void) VN_LVSETITEMFOCUS(VNTEXT form, int32_t id, int32_t item, int32_t flag)
{
    with_list(form, id, [&](const ListControl &list) {
        if (item >= 0)
            LVSETITEMSTATE(list, item, flag, ItemState::focus);
    });
}

VN_EXPORT(void) VN_LVSETITEMSTATEIMG(VNTEXT form, int32_t id, int32_t item, int32_t image)
{
    with_list(form, id, [&](const ListControl &list) {
        if (item >= -1)
            LVSETITEMSTATE(list, item, image, ItemState::state_image);
    });
}

VN_EXPORT(int32_t) VN_LVGETITEMFOCUS(VNTEXT form, int32_t id, int32_t item)
{
    return with_list(form, id, -1,
                     [&](const ListControl &list) { return LVGETITEMSTATE(list, item, ItemState::focus); });
}

VN_EXPORT(int32_t) VN_LVGETITEMSTATEIMG(VNTEXT form, int32_t id, int32_t item)
{
    return with_list(form, id, -1,
                     [&](const ListControl &list) { return LVGETITEMSTATE(list, item, ItemState::state_image); });
}

VN_EXPORT(void) VN_SEARCHLVCOL(int32_t columns) { g_search_columns = columns; }
