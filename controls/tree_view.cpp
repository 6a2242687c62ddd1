// Tree views: inserting, changing, reading and walking items with their letters, item states and
// application values, expanding, collapsing, sorting, selecting, label editing and image lists.
// Items are named by their handles, which the tree view itself checks.
#include "controls/tree_view.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "controls/list_control_calls.h"
#include "controls/list_operations.h"
#include "core/edge.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "resources/image_lists.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr std::string_view kTreeViewClass = "SYSTREEVIEW32";
constexpr size_t kLongestText = 255;
constexpr int32_t kStateImages = 15;
constexpr UINT kFocusedState = 0x0001; // TVIS_FOCUSED, missing from some headers

// The states that "{S}" sets or clears, besides the state image that only "X" changes.
constexpr UINT kLetterStates =
    kFocusedState | TVIS_SELECTED | TVIS_CUT | TVIS_DROPHILITED | TVIS_BOLD | TVIS_EXPANDED | TVIS_EXPANDEDONCE;
constexpr struct {
    char letter;
    UINT state;
} kStateLetters[] = {{'F', kFocusedState}, {'S', TVIS_SELECTED}, {'B', TVIS_BOLD}, {'+', TVIS_EXPANDED}};

constexpr UINT kStateBits[] = {kFocusedState, TVIS_SELECTED, TVIS_DROPHILITED, TVIS_STATEIMAGEMASK};

ListControl tree_view(std::string_view form, int32_t id) { return list_control_of_class(form, id, kTreeViewClass); }

// Runs an export's operation on the tree view of the form's name (see with_list_control).
template <class... Arguments> auto with_tree(BSTR form, int32_t id, Arguments &&...arguments) noexcept
{
    return with_list_control(tree_view, form, id, std::forward<Arguments>(arguments)...);
}

HTREEITEM as_item(int32_t item) noexcept { return reinterpret_cast<HTREEITEM>(static_cast<INT_PTR>(item)); }
int32_t as_number(LRESULT item) noexcept { return static_cast<int32_t>(item); }

bool known_kind(ItemState kind) noexcept
{
    const auto n = static_cast<int32_t>(kind);
    return n >= 0 && n < static_cast<int32_t>(std::size(kStateBits));
}

// SETTREEVIEWITEM: inserts (add) an item and gives its handle, or changes one.
int32_t SETTREEVIEWITEM(const ListControl &tree, int32_t item, int32_t parent, int32_t after, std::string_view text,
                        int32_t image, int32_t selected_image, std::string_view letters, bool add)
{
    char buffer[kLongestText + 1] = {};
    const size_t length = std::min(text.size(), kLongestText);
    std::memcpy(buffer, text.data(), length);

    std::string marks = upper(letters);
    TVITEMA write{};
    if (!text.empty())
        write.mask |= TVIF_TEXT;
    if (take_macro(marks, "{I}"))
        write.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    if (take_macro(marks, "{S}"))
        write.mask |= TVIF_STATE;
    for (const auto &entry : kStateLetters)
        if (has_letter(marks, entry.letter))
            write.state |= entry.state;
    write.stateMask = kLetterStates;
    if (has_letter(marks, 'X')) {
        write.state |= INDEXTOSTATEIMAGEMASK(static_cast<UINT>(state_image_digit(marks)));
        write.stateMask |= TVIS_STATEIMAGEMASK;
    }
    write.pszText = buffer;
    write.cchTextMax = static_cast<int>(length);
    write.iImage = image;
    write.iSelectedImage = selected_image;
    if (!add) {
        write.hItem = as_item(item);
        tree.send_record(TVM_SETITEMA, 0, write);
        return 0;
    }
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent ? as_item(parent) : TVI_ROOT;
    insert.hInsertAfter = after ? as_item(after) : TVI_LAST;
    insert.item = write;
    return as_number(tree.send_record(TVM_INSERTITEMA, 0, insert));
}

std::string state_letters(UINT state, int children)
{
    std::string letters;
    for (const auto &entry : kStateLetters)
        if (state & entry.state)
            letters += entry.letter;
    if (children == 1)
        letters += 'C';
    if (const UINT image = (state & TVIS_STATEIMAGEMASK) >> 12; image != 0)
        letters += 'X' + std::to_string(image);
    return letters;
}

int32_t get_item(const ListControl &tree, int32_t item, BSTR *text, int32_t *image, int32_t *selected_image,
                 BSTR *letters)
{
    if (item == 0)
        return 0;
    char buffer[kLongestText + 1] = {};
    TVITEMA read{};
    read.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_CHILDREN;
    read.hItem = as_item(item);
    read.stateMask = kFocusedState | TVIS_SELECTED | TVIS_BOLD | TVIS_EXPANDED | TVIS_STATEIMAGEMASK;
    read.pszText = buffer;
    read.cchTextMax = sizeof buffer;
    const auto result = static_cast<int32_t>(tree.send_record(TVM_GETITEMA, 0, read));
    if (!result)
        return 0;
    // The tree view may point the record at its own copy of the text instead of our buffer.
    const bool own_text = read.pszText && read.pszText != LPSTR_TEXTCALLBACKA;
    replace_text(text, own_text ? std::string_view(read.pszText, strnlen(read.pszText, kLongestText)) : "");
    put(image, static_cast<int32_t>(read.iImage));
    put(selected_image, static_cast<int32_t>(read.iSelectedImage));
    replace_text(letters, state_letters(read.state & read.stateMask, read.cChildren));
    return result;
}

int32_t next_item(BSTR form, int32_t id, UINT relation, int32_t item) noexcept
{
    return with_tree(form, id, 0, [&](const ListControl &tree) {
        return as_number(tree.send(TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(as_item(item))));
    });
}

void send_with_item(BSTR form, int32_t id, UINT message, WPARAM wparam, int32_t item) noexcept
{
    with_tree(form, id,
              [&](const ListControl &tree) { tree.send(message, wparam, reinterpret_cast<LPARAM>(as_item(item))); });
}

} // namespace

void TVSETITEMSTATE(const ListControl &tree, int32_t item, int32_t value, ItemState kind)
{
    if (!known_kind(kind))
        return;
    TVITEMA write{};
    write.mask = TVIF_STATE;
    write.hItem = as_item(item);
    write.stateMask = kStateBits[static_cast<size_t>(kind)];
    if (kind == ItemState::state_image) {
        if (value < 0 || value > kStateImages)
            return;
        write.state = INDEXTOSTATEIMAGEMASK(static_cast<UINT>(value));
    } else {
        write.state = value != 0 ? write.stateMask : 0;
    }
    tree.send_record(TVM_SETITEMA, 0, write);
}

int32_t TVGETITEMSTATE(const ListControl &tree, int32_t item, ItemState kind)
{
    if (!known_kind(kind) || item == 0)
        return -1;
    TVITEMA read{};
    read.mask = TVIF_STATE;
    read.hItem = as_item(item);
    read.stateMask = kStateBits[static_cast<size_t>(kind)];
    // An item the tree view does not know has no state at all, rather than none set.
    if (!tree.send_record(TVM_GETITEMA, 0, read))
        return -1;
    // The tree view answers with every state bit of the item, whatever the mask asked for.
    const UINT state = read.state & read.stateMask;
    if (kind == ItemState::state_image)
        return static_cast<int32_t>(state >> 12);
    return state != 0 ? 1 : 0;
}

void CLEARTREEVIEW(const ListControl &tree) { tree.send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)); }

} // namespace vn

using namespace vn;

VN_EXPORT(int32_t)
VN_ADDTVITEM(VNTEXT form, int32_t id, int32_t parent, int32_t after, VNTEXT text, int32_t image, int32_t selected_image,
             VNTEXT letters)
{
    TextArg body(text), marks(letters);
    return with_tree(form, id, 0, [&](const ListControl &tree) {
        return SETTREEVIEWITEM(tree, 0, parent, after, body.view(), image, selected_image, marks.view(), true);
    });
}

VN_EXPORT(void)
VN_SETTVITEM(VNTEXT form, int32_t id, int32_t item, VNTEXT text, int32_t image, int32_t selected_image, VNTEXT letters)
{
    TextArg body(text), marks(letters);
    with_tree(form, id, [&](const ListControl &tree) {
        SETTREEVIEWITEM(tree, item, 0, 0, body.view(), image, selected_image, marks.view(), false);
    });
}

VN_EXPORT(int32_t)
VN_GETTVITEM(VNTEXT form, int32_t id, int32_t item, VNTEXT *text, int32_t *image, int32_t *selected_image,
             VNTEXT *letters)
{
    replace_text(text, {});
    put(image, 0);
    put(selected_image, 0);
    replace_text(letters, {});
    return with_tree(form, id, 0, [&](const ListControl &tree) {
        return get_item(tree, item, text, image, selected_image, letters);
    });
}

VN_EXPORT(void) VN_SETTVLONG(VNTEXT form, int32_t id, int32_t item, int32_t value)
{
    with_tree(form, id, [&](const ListControl &tree) {
        TVITEMA write{};
        write.mask = TVIF_PARAM;
        write.hItem = as_item(item);
        write.lParam = value;
        tree.send_record(TVM_SETITEMA, 0, write);
    });
}

VN_EXPORT(int32_t) VN_GETTVLONG(VNTEXT form, int32_t id, int32_t item)
{
    return with_tree(form, id, 0, [&](const ListControl &tree) {
        TVITEMA read{};
        read.mask = TVIF_PARAM;
        read.hItem = as_item(item);
        tree.send_record(TVM_GETITEMA, 0, read);
        return static_cast<int32_t>(read.lParam); // 0 when the read failed
    });
}

VN_EXPORT(int32_t) VN_GETTVROOT(VNTEXT form, int32_t id) { return next_item(form, id, TVGN_ROOT, 0); }
VN_EXPORT(int32_t) VN_GETTVNEXT(VNTEXT form, int32_t id, int32_t item) { return next_item(form, id, TVGN_NEXT, item); }
VN_EXPORT(int32_t) VN_GETTVPREVIOUS(VNTEXT form, int32_t id, int32_t item)
{
    return next_item(form, id, TVGN_PREVIOUS, item);
}
VN_EXPORT(int32_t) VN_GETTVCHILD(VNTEXT form, int32_t id, int32_t item)
{
    return next_item(form, id, TVGN_CHILD, item);
}
VN_EXPORT(int32_t) VN_GETTVPARENT(VNTEXT form, int32_t id, int32_t item)
{
    return next_item(form, id, TVGN_PARENT, item);
}
VN_EXPORT(int32_t) VN_GETTVFIRSTV(VNTEXT form, int32_t id) { return next_item(form, id, TVGN_FIRSTVISIBLE, 0); }
VN_EXPORT(int32_t) VN_GETTVNEXTV(VNTEXT form, int32_t id, int32_t item)
{
    return next_item(form, id, TVGN_NEXTVISIBLE, item);
}
VN_EXPORT(int32_t) VN_GETTVPREVIOUSV(VNTEXT form, int32_t id, int32_t item)
{
    return next_item(form, id, TVGN_PREVIOUSVISIBLE, item);
}
VN_EXPORT(int32_t) VN_GETTVSEL(VNTEXT form, int32_t id) { return next_item(form, id, TVGN_CARET, 0); }

VN_EXPORT(int32_t) VN_GETTVCOUNT(VNTEXT form, int32_t id)
{
    return with_tree(form, id, 0, [](const ListControl &tree) { return as_number(tree.send(TVM_GETCOUNT, 0, 0)); });
}

VN_EXPORT(int32_t) VN_GETTVCOUNTV(VNTEXT form, int32_t id)
{
    return with_tree(form, id, 0,
                     [](const ListControl &tree) { return as_number(tree.send(TVM_GETVISIBLECOUNT, 0, 0)); });
}

VN_EXPORT(void) VN_STARTTVEDIT(VNTEXT form, int32_t id, int32_t item)
{
    with_tree(form, id, [&](const ListControl &tree) {
        focus(tree);
        if (IsWindow(tree.window()))
            tree.send(TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(as_item(item)));
    });
}

VN_EXPORT(void) VN_ENDTVEDIT(VNTEXT form, int32_t id)
{
    with_tree(form, id, [](const ListControl &tree) { tree.send(TVM_ENDEDITLABELNOW, FALSE, 0); });
}

VN_EXPORT(void) VN_TVEXPAND(VNTEXT form, int32_t id, int32_t item)
{
    send_with_item(form, id, TVM_EXPAND, TVE_EXPAND, item);
}

VN_EXPORT(void) VN_TVCOLLAPSE(VNTEXT form, int32_t id, int32_t item)
{
    send_with_item(form, id, TVM_EXPAND, TVE_COLLAPSE, item);
}

VN_EXPORT(void) VN_TVCLEARCHILDREN(VNTEXT form, int32_t id, int32_t item)
{
    send_with_item(form, id, TVM_EXPAND, TVE_COLLAPSE | TVE_COLLAPSERESET, item);
}

VN_EXPORT(void) VN_TVSELECT(VNTEXT form, int32_t id, int32_t item)
{
    send_with_item(form, id, TVM_SELECTITEM, TVGN_CARET, item);
}

VN_EXPORT(void) VN_TVPOSTOP(VNTEXT form, int32_t id, int32_t item)
{
    send_with_item(form, id, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, item);
}

VN_EXPORT(void) VN_TVSORTCHILDREN(VNTEXT form, int32_t id, int32_t item)
{
    send_with_item(form, id, TVM_SORTCHILDREN, 0, item);
}

VN_EXPORT(void) VN_TVUSEIMAGELIST(VNTEXT form, int32_t id, int32_t list, int32_t state)
{
    with_tree(form, id, [&](const ListControl &tree) {
        if (list < 1 || list > kLastImageList)
            return;
        if (const HIMAGELIST images = image_list_handle(list))
            tree.send(TVM_SETIMAGELIST, state != 0 ? TVSIL_STATE : TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    });
}

VN_EXPORT(void) VN_TVSETITEMFOCUS(VNTEXT form, int32_t id, int32_t item, int32_t flag)
{
    with_tree(form, id, [&](const ListControl &tree) {
        if (item != 0)
            TVSETITEMSTATE(tree, item, flag, ItemState::focus);
    });
}

VN_EXPORT(void) VN_TVSETITEMSTATEIMG(VNTEXT form, int32_t id, int32_t item, int32_t image)
{
    with_tree(form, id, [&](const ListControl &tree) {
        if (item != 0)
            TVSETITEMSTATE(tree, item, image, ItemState::state_image);
    });
}

VN_EXPORT(int32_t) VN_TVGETITEMFOCUS(VNTEXT form, int32_t id, int32_t item)
{
    return with_tree(form, id, -1,
                     [&](const ListControl &tree) { return TVGETITEMSTATE(tree, item, ItemState::focus); });
}

VN_EXPORT(int32_t) VN_TVGETITEMSTATEIMG(VNTEXT form, int32_t id, int32_t item)
{
    return with_tree(form, id, -1,
                     [&](const ListControl &tree) { return TVGETITEMSTATE(tree, item, ItemState::state_image); });
}
