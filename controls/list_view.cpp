// List views as a whole: columns with their title macros, widths and order, the extended styles,
// and the exports on the view: label editing, image lists, the transparent background, the click
// record, counts and scrolling. The constructor is one of the constructors' recipes; the items are
// in list_view_items.cpp.
#include "controls/list_view.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "controls/creation.h"
#include "controls/list_control_calls.h"
#include "core/edge.h"
#include "core/geometry.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "resources/image_lists.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr std::string_view kListViewClass = "SYSLISTVIEW32";
constexpr int32_t kLongestColumnOrder = 999;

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

} // namespace

ListControl list_view(std::string_view form, int32_t id) { return list_control_of_class(form, id, kListViewClass); }

HWND list_view_header(const ListControl &list) { return reinterpret_cast<HWND>(list.send(LVM_GETHEADER)); }

int32_t list_view_column_count(const ListControl &list)
{
    const HWND header = list_view_header(list);
    return header ? std::max(static_cast<int32_t>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)), 0) : 0;
}

std::string list_view_column_order(std::string_view form, int32_t id, int32_t count)
{
    const ListControl list = list_view(form, id);
    if (!list)
        return {};
    if (count == -1)
        count = list_view_column_count(list);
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

int32_t list_view_column_width(std::string_view form, int32_t id, int32_t column)
{
    const ListControl list = list_view(form, id);
    return list ? list.send_int(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)) : 0;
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
    if (title.size() > kLongestListViewText)
        title.resize(kLongestListViewText);
    if (characters <= 0)
        characters = std::max(static_cast<int32_t>(title.size()), 1);

    LVCOLUMNA write{};
    write.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    write.fmt = format;
    write.cx = round_even(static_cast<double>(char_cell().width) * characters);
    write.pszText = title.data();
    write.iSubItem = column;
    list.send_record(insert ? LVM_INSERTCOLUMNA : LVM_SETCOLUMNA, static_cast<WPARAM>(column), write);
    if (!owner_drawn || !IsWindow(list.window()))
        return;
    if (const HWND header = list_view_header(list)) {
        HDITEMA item{};
        item.mask = HDI_FORMAT;
        item.fmt = HDF_OWNERDRAW;
        SendMessageA(header, HDM_SETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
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

} // namespace vn

using namespace vn;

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

VN_EXPORT(int32_t) VN_GETLVCOLCOUNT(VNTEXT form, int32_t id) { return with_list(form, id, 0, list_view_column_count); }

VN_EXPORT(VNTEXT) VN_GETLVCOLORDER(VNTEXT form, int32_t id, int32_t count)
{
    TextArg name(form);
    return guarded<BSTR>(nullptr, [&] { return make_text(list_view_column_order(name.view(), id, count)); });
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
