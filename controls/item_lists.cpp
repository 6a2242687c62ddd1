// Item lists: the items of list boxes, the library's own lists, combo boxes and tab controls, given
// as one text with item delimiters (VN_ADDITEMS and the list constructors), and drag lists.
#include "controls/item_lists.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>

#include "controls/creation.h"
#include "controls/sibling_modules.h"
#include "controls/tab_control.h"
#include "core/edge.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

struct ItemList {
    std::string_view class_name;
    UINT add;
    DWORD owner_drawn, has_strings;
};
constexpr std::array kItemLists{
    ItemList{"LISTBOX", LB_ADDSTRING, LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE, LBS_HASSTRINGS},
    ItemList{"VORNA_PLIST32", LB_ADDSTRING, LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE, LBS_HASSTRINGS},
    ItemList{"VORNA_FLIST32", LB_ADDSTRING, LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE, LBS_HASSTRINGS},
    ItemList{"COMBOBOX", CB_ADDSTRING, CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE, CBS_HASSTRINGS},
};
constexpr std::string_view kTabClass = "SYSTABCONTROL32";

} // namespace

void add_items(HWND window, std::string_view list)
{
    const std::string class_name = WINDOWCLASSNAME(window);
    if (class_name == kTabClass) {
        ADDTABITEMS(window, list, static_cast<int32_t>(SendMessageA(window, TCM_GETITEMCOUNT, 0, 0)));
        return;
    }
    const auto target = std::ranges::find(kItemLists, class_name, &ItemList::class_name);
    if (target == kItemLists.end())
        return;
    // An owner-drawn list without texts keeps each item's number as its item data.
    const auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    const bool numbers = (style & target->owner_drawn) && !(style & target->has_strings);
    auto add = [&](std::string_view item) {
        if (numbers) {
            SendMessageA(window, target->add, 0, round_even(read_number(item)));
        } else {
            const std::string text(item);
            SendMessageA(window, target->add, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    };
    const char delimiter = item_delimiter();
    if (!has_letter(list, delimiter)) {
        add(list);
        return;
    }
    const bool quiet = IsWindowVisible(window);
    if (quiet)
        SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    for (std::string_view item : split(list, delimiter)) {
        if (!IsWindow(window)) // an owner-draw event may have unloaded it
            return;
        add(item);
    }
    if (quiet && IsWindow(window)) {
        SendMessageA(window, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(window, nullptr, FALSE);
    }
}

// A drag list can be neither sorted, multi-column, multiple-selection nor a combo box.
void MAKEDRAGLISTBOX(HWND list, std::string_view letters)
{
    if (upper(letters).find_first_of("A>ME") != std::string::npos)
        return;
    if (MakeDragList(list))
        note_drag_list();
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_ADDITEMS(VNTEXT form, int32_t id, VNTEXT items)
{
    TextArg name(form), list(items);
    guarded([&] {
        if (const HWND window = CONTROLHANDLE(name.view(), id, true))
            add_items(window, list.view());
    });
}
