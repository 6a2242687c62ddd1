// List views: the constructor, columns with their title macros, items and sub-items with their
// letters, item states, application values, the row texts that searching and sorting compare,
// sorting, label editing and image lists.
#include "controls/list_view.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "controls/base_constructors.h"
#include "controls/creation.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/image_lists.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr std::string_view kListViewClass = "SYSLISTVIEW32";
constexpr std::string_view kAllowedLetters = "GTDHZFRS-PIEMV#AXO?!NJ";
constexpr size_t kLongestText = 255; // item, sub-item and column texts
constexpr int32_t kLongestColumnOrder = 999;
// Search columns: 65536 + a mask of the columns 0..15.
constexpr int32_t kColumnMaskMode = 65536;
constexpr int32_t kMaskColumns = 16;
constexpr int32_t kMostColumns = 256; // beyond any header when the list view has none

int32_t g_search_columns = 0; // VN_SEARCHLVCOL

ListControl list_view(std::string_view form, int32_t id)
{
    ListControl found = find_list_control(form, id);
    return found.class_name() == kListViewClass ? found : ListControl{};
}

template <class T> LPARAM address(T &record) noexcept { return reinterpret_cast<LPARAM>(&record); }

int32_t item_count(const ListControl &list) { return list.send_int(LVM_GETITEMCOUNT); }

HWND header_of(const ListControl &list) { return reinterpret_cast<HWND>(list.send(LVM_GETHEADER)); }

int32_t column_count(const ListControl &list)
{
    const HWND header = header_of(list);
    return header ? std::max(static_cast<int32_t>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)), 0) : 0;
}

// The text a read left: the control may point the record at its own copy instead of our buffer.
std::string text_read(const char *text)
{
    if (!text || text == LPSTR_TEXTCALLBACKA)
        return {};
    return std::string(text, strnlen(text, kLongestText));
}

// One sub-item's text; false when the list view refuses the read.
bool sub_item_text(const ListControl &list, int32_t item, int32_t sub_item, std::string &text)
{
    char buffer[kLongestText + 1] = {};
    LVITEMA read{};
    read.mask = LVIF_TEXT;
    read.iItem = item;
    read.iSubItem = sub_item;
    read.pszText = buffer;
    read.cchTextMax = sizeof buffer;
    if (!list.send(LVM_GETITEMA, 0, address(read)))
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
    if (!list.send(LVM_GETITEMA, 0, address(read)))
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
    list.send(LVM_SETITEMA, 0, address(write));
}

// ---- Columns ----

// A width in characters written as "{n}" where the title's first "{" is: the title is cut there,
// and a non-empty number before the first "}" is the width (0 when none).
int32_t take_width(std::string &title)
{
    const size_t open = title.find('{');
    if (open == std::string::npos)
        return 0;
    const size_t close = title.find('}');
    int32_t width = 0;
    if (close != std::string::npos && close > open + 1)
        width = round_even(read_number(std::string_view(title).substr(open + 1, close - open - 1)));
    title.resize(open);
    return width;
}

// ---- Items ----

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
    std::string body(text.substr(0, kLongestText));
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
        list.send(LVM_INSERTITEMA, 0, address(write));
    } else {
        list.send(LVM_SETITEMA, 0, address(write));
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
    char buffer[kLongestText + 1] = {};
    LVITEMA read{};
    read.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
    read.iItem = item;
    read.iSubItem = sub_item;
    read.pszText = buffer;
    read.cchTextMax = sizeof buffer;
    read.stateMask = LVIS_FOCUSED | LVIS_SELECTED | LVIS_STATEIMAGEMASK;
    const int32_t result = list.send_int(LVM_GETITEMA, 0, address(read));
    if (!result)
        return 0;
    replace_text(text, text_read(read.pszText));
    put(image, static_cast<int32_t>(read.iImage));
    replace_text(letters, state_letters(read.state & read.stateMask));
    return result;
}

// ---- Column order ----

std::string column_order(std::string_view form, int32_t id, int32_t count)
{
    const ListControl list = list_view(form, id);
    if (!list)
        return {};
    if (count == -1)
        count = column_count(list);
    count = std::clamp(count, 1, kLongestColumnOrder);
    std::vector<int> order(static_cast<size_t>(count), 0);
    if (!list.send(LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order.data())))
        return {};
    std::string text;
    for (size_t i = 0; i < order.size(); ++i) {
        char number[16];
        const int length = std::snprintf(number, sizeof number, "%3d", order[i]);
        if (i > 0)
            text += item_delimiter();
        text.append(number + std::max(length - 3, 0), 3); // the last three characters
    }
    return text;
}

// ---- Sorting ----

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

// ---- States ----

constexpr UINT kStateBits[] = {LVIS_FOCUSED, LVIS_SELECTED, LVIS_DROPHILITED, LVIS_STATEIMAGEMASK};
constexpr int32_t kStateImages = 15;

bool known_kind(ItemState kind) noexcept
{
    const auto n = static_cast<int32_t>(kind);
    return n >= 0 && n < static_cast<int32_t>(std::size(kStateBits));
}

// ---- The constructor ----

void make_list_view(int32_t id, float x, float y, float width, float height, std::string columns, std::string letters)
{
    if (!running())
        return;
    if (loading_mode() != 0) {
        LoadingValues values{x, y, width, height, {}, std::move(columns), std::move(letters)};
        SENDLOADINGEVENT({}, id, values);
        x = values.column;
        y = values.row;
        width = values.width;
        height = values.height;
        columns = std::move(values.text);
        letters = std::move(values.letters);
    }
    clear_last_created_window();
    MAKECONTROL(id, kListView, x, y, width, height, columns, FILTERSTYLELETTERS(letters, kAllowedLetters));
    const HWND made = LASTCREATEDWINDOW();
    if (made && IsWindow(made) && GetDlgCtrlID(made) == id)
        SETUPCONTROLTOOLTIP(id, LVM_GETTOOLTIPS);
    FINISHNEWCONTROL();
}

// Runs an operation on the list view, or gives the neutral result when there is none.
template <class Result, class Operation>
Result with_list(BSTR form, int32_t id, Result neutral, Operation &&operation) noexcept
{
    TextArg name(form);
    return guarded(neutral, [&]() -> Result {
        const ListControl list = list_view(name.view(), id);
        if (!list)
            return neutral;
        return operation(list);
    });
}

template <class Operation> void with_list(BSTR form, int32_t id, Operation &&operation) noexcept
{
    with_list(form, id, 0, [&](const ListControl &list) {
        operation(list);
        return 0;
    });
}

void focus(const ListControl &list)
{
    if (GetFocus() != list.window())
        SetFocus(list.window());
}

} // namespace

std::string list_view_column_order(std::string_view form, int32_t id, int32_t count)
{
    return column_order(form, id, count);
}

int32_t list_view_column_width(std::string_view form, int32_t id, int32_t column)
{
    const ListControl list = list_view(form, id);
    return list ? list.send_int(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)) : 0;
}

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

bool take_macro(std::string &letters, std::string_view macro)
{
    bool found = false;
    for (size_t at = letters.find(macro); at != std::string::npos; at = letters.find(macro, at)) {
        letters.erase(at, macro.size());
        found = true;
    }
    return found;
}

int32_t state_image_digit(std::string_view letters) noexcept
{
    int32_t highest = 0;
    for (const char c : letters)
        if (c >= '1' && c <= '8')
            highest = std::max(highest, c - '0');
    return highest;
}

void SETLISTVIEWCOLUMN(std::string_view form, int32_t id, std::string_view text, int32_t column, bool insert)
{
    const ListControl list = list_view(form, id);
    if (!list)
        return;
    std::string title(text);
    int format = LVCFMT_LEFT;
    if (take_macro(title, "{C}"))
        format = LVCFMT_CENTER;
    if (take_macro(title, "{R}"))
        format = LVCFMT_RIGHT;
    const bool owner_drawn = take_macro(title, "{O}");
    if (column == 0)
        format = LVCFMT_LEFT; // the list view aligns its first column left whatever it is told
    int32_t characters = take_width(title);
    if (title.size() > kLongestText)
        title.resize(kLongestText);
    if (characters <= 0)
        characters = std::max(static_cast<int32_t>(title.size()), 1);

    LVCOLUMNA write{};
    write.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    write.fmt = format;
    write.cx = round_even(static_cast<double>(char_cell().width) * characters);
    write.pszText = title.data();
    write.iSubItem = column;
    list.send(insert ? LVM_INSERTCOLUMNA : LVM_SETCOLUMNA, static_cast<WPARAM>(column), address(write));
    if (!owner_drawn || !IsWindow(list.window()))
        return;
    if (const HWND header = header_of(list)) {
        HDITEMA item{};
        item.mask = HDI_FORMAT;
        item.fmt = HDF_OWNERDRAW;
        SendMessageA(header, HDM_SETITEMA, static_cast<WPARAM>(column), address(item));
    }
}

void LISTVIEWEXSTYLES(std::string_view form, int32_t id, std::string_view letters)
{
    static constexpr struct {
        char letter;
        DWORD bits;
    } kExtendedStyles[] = {
        {'#', LVS_EX_GRIDLINES},      {'P', LVS_EX_SUBITEMIMAGES}, {'X', LVS_EX_CHECKBOXES},
        {'?', LVS_EX_HEADERDRAGDROP}, {'U', LVS_EX_LABELTIP},
    };
    const ListControl list = list_view(form, id);
    if (!list)
        return;
    DWORD bits = has_letter(letters, '-') ? LVS_EX_FULLROWSELECT : LVS_EX_MULTIWORKAREAS;
    for (const auto &entry : kExtendedStyles)
        if (has_letter(letters, entry.letter))
            bits |= entry.bits;
    const auto current = static_cast<DWORD>(list.send(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    list.send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(current | bits));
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
    list.send(LVM_SETITEMSTATE, static_cast<WPARAM>(item), address(write));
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
    const HWND header = header_of(list);
    last = std::min<int64_t>(last, (header ? column_count(list) : kMostColumns) - 1);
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

void construct_list_view(KindCall call)
{
    make_list_view(call.id, call.x, call.y, call.width, call.height, std::move(call.text), std::move(call.letters));
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_LISTVIEW(int32_t id, float x, float y, float width, float height, VNTEXT columns, VNTEXT letters)
{
    TextArg list(columns), kept(letters);
    guarded([&] { make_list_view(id, x, y, width, height, list.str(), kept.str()); });
}

VN_EXPORT(void) VN_ADDLVCOLUMN(VNTEXT form, int32_t id, VNTEXT text, int32_t column)
{
    TextArg name(form), title(text);
    guarded([&] { SETLISTVIEWCOLUMN(name.view(), id, title.view(), column, true); });
}

VN_EXPORT(void) VN_SETLVCOLUMN(VNTEXT form, int32_t id, VNTEXT text, int32_t column)
{
    TextArg name(form), title(text);
    guarded([&] { SETLISTVIEWCOLUMN(name.view(), id, title.view(), column, false); });
}

VN_EXPORT(void) VN_DELLVCOLUMN(VNTEXT form, int32_t id, int32_t column)
{
    with_list(form, id, [&](const ListControl &list) { list.send_int(LVM_DELETECOLUMN, static_cast<WPARAM>(column)); });
}

VN_EXPORT(int32_t) VN_GETLVCOLWIDTH(VNTEXT form, int32_t id, int32_t column)
{
    return with_list(form, id, 0, [&](const ListControl &list) {
        return list.send_int(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column));
    });
}

VN_EXPORT(int32_t) VN_GETLVCOLCOUNT(VNTEXT form, int32_t id) { return with_list(form, id, 0, column_count); }

VN_EXPORT(VNTEXT) VN_GETLVCOLORDER(VNTEXT form, int32_t id, int32_t count)
{
    TextArg name(form);
    return guarded<BSTR>(nullptr, [&] { return make_text(column_order(name.view(), id, count)); });
}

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

VN_EXPORT(void)
VN_GETLVCLICKINFO(const VNLVCLICK *record, int32_t *x, int32_t *y, int32_t *column_x, int32_t *item_y, int32_t *column,
                  int32_t *item)
{
    guarded([&] {
        if (!record || IsBadReadPtr(record, sizeof(VNLVCLICK)))
            return;
        const VNLVCLICK click = *record;
        put(x, click.x);
        put(y, click.y);
        put(column_x, click.column_x);
        put(item_y, click.item_y);
        put(column, click.column);
        put(item, click.item);
    });
}

VN_EXPORT(int32_t) VN_GETLVSELCOUNT(VNTEXT form, int32_t id)
{
    return with_list(form, id, 0, [](const ListControl &list) { return list.send_int(LVM_GETSELECTEDCOUNT); });
}

VN_EXPORT(int32_t) VN_GETLVTOPV(VNTEXT form, int32_t id)
{
    return with_list(form, id, 0, [](const ListControl &list) { return list.send_int(LVM_GETTOPINDEX); });
}

VN_EXPORT(void) VN_STARTLVEDIT(VNTEXT form, int32_t id, int32_t item)
{
    with_list(form, id, [&](const ListControl &list) {
        focus(list);
        if (item >= -1 && IsWindow(list.window()))
            list.send_int(LVM_EDITLABELA, static_cast<WPARAM>(item));
    });
}

VN_EXPORT(void) VN_ENDLVEDIT(VNTEXT form, int32_t id)
{
    with_list(form, id, [](const ListControl &list) {
        focus(list);
        if (IsWindow(list.window()))
            list.send_int(LVM_EDITLABELA, static_cast<WPARAM>(-1));
    });
}

VN_EXPORT(void) VN_SETLVMAXCOUNT(VNTEXT form, int32_t id, int32_t count)
{
    with_list(form, id, [&](const ListControl &list) { list.send_int(LVM_SETITEMCOUNT, static_cast<WPARAM>(count)); });
}

VN_EXPORT(void) VN_SORTLV(VNTEXT form, int32_t id, int32_t descending)
{
    with_list(form, id, [&](const ListControl &list) { SORTLISTVIEW(list, descending != 0); });
}

VN_EXPORT(void) VN_LVENSUREVISIBLE(VNTEXT form, int32_t id, int32_t item)
{
    with_list(form, id,
              [&](const ListControl &list) { list.send_int(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), FALSE); });
}

VN_EXPORT(void) VN_LVUSEIMAGELIST(VNTEXT form, int32_t id, int32_t list_number, int32_t type)
{
    static constexpr WPARAM kListTypes[] = {LVSIL_NORMAL, LVSIL_STATE, LVSIL_SMALL};
    with_list(form, id, [&](const ListControl &list) {
        if (type < 0 || type >= static_cast<int32_t>(std::size(kListTypes)) || list_number < 1 ||
            list_number > kLastImageList)
            return;
        if (const HIMAGELIST images = image_list_handle(list_number))
            list.send(LVM_SETIMAGELIST, kListTypes[type], reinterpret_cast<LPARAM>(images));
    });
}

VN_EXPORT(void) VN_SETLVTRANSPARENTBG(VNTEXT form, int32_t id)
{
    with_list(form, id, [](const ListControl &list) {
        list.send_int(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(CLR_NONE));
        list.send_int(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(CLR_NONE));
    });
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
