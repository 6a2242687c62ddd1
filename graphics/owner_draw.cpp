// Owner drawing: WM_MEASUREITEM, WM_DRAWITEM and WM_COMPAREITEM become the events owner size,
// owner draw and compare; the records they hand over are read and written through the accessors.
//
// The draw event gets a memory DC of the item's size, filled with the control's background, and
// the drawing is copied to the screen only when the handler left the cancel flag at 0; a control
// with WS_EX_TRANSPARENT is drawn straight onto the message's DC.
#include "graphics/owner_draw.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>

#include "controls/own_lists.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/gdi.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "vorna/events.h"

namespace vn {
namespace {

// raise_owner_event compares these names with the control's window class to pick the list kinds
// whose items are measured and drawn by the library's own routines instead of by the event alone.
constexpr const char *kPropertyListClass = "VORNA_PLIST32";
constexpr const char *kFileListClass = "VORNA_FLIST32";
// Starting value of a compare event. A handler that leaves it, or answers -2 itself, gets the
// default order by item data in ONCOMPAREITEM.
constexpr int32_t kCompareUnanswered = -2;

// Library-wide, GUI thread only: the events being handled, the control drawn, the last compare.
struct OwnerDrawState {
    // A count and not a flag, because events nest: when an inner event ends the outer one still
    // counts, and the accessors keep answering until the count is back at 0.
    int32_t depth = 0;
    // Null for a menu item's event too, so a null control does not mean that no event is running;
    // depth tells that.
    HWND control = nullptr;
    CompareValues compare;
};
OwnerDrawState g;

// One event in progress: raises the depth and names the control for VN_ODIFONT, and puts both back
// afterwards, so that a nested event leaves the outer one's control in place.
class EventScope {
public:
    // The exchange stores the new control and keeps the old one in a single step, so the
    // destructor can put back exactly what this scope replaced.
    explicit EventScope(HWND control) noexcept : previous_(std::exchange(g.control, control)) { ++g.depth; }
    ~EventScope()
    {
        --g.depth;
        g.control = previous_;
    }
    // A copy would run the destructor a second time and lower the depth twice for one event.
    EventScope(const EventScope &) = delete;
    EventScope &operator=(const EventScope &) = delete;

private:
    HWND previous_;
};

// The gate of all record accessors: an event must be in progress, the call must come from the GUI
// thread and the whole record must be readable. The compare event opens no EventScope, so by
// itself it does not open this gate.
bool accessible(const void *record, UINT_PTR size) noexcept
{
    return g.depth > 0 && on_gui_thread() && record && !IsBadReadPtr(record, size);
}

// Raises an owner-size or owner-draw event: a menu item's through slot 2, a control's through its
// class's own routine first. The property and file lists measure and draw their items themselves;
// a menu item is never taken for one of them, whatever its command ID.
void raise_owner_event(std::string_view form, int32_t cid, HWND control, bool menu, int32_t code, int32_t value,
                       int32_t &cancel)
{
    if (menu) {
        raise_event(form, cid, code, value, cancel);
        return;
    }
    // The class name decides the route, so a control of any other class goes through
    // SENDCONTROLEVENT with its event values passed by address.
    const std::string kind = WINDOWCLASSNAME(control);
    const bool measuring = code == VNE_OWNERSIZE;
    if (kind == kPropertyListClass) {
        measuring ? MEASURELISTITEM(form, cid, code, value, cancel, 2) : DRAWPLISTITEM(form, cid, code, value, cancel);
    } else if (kind == kFileListClass) {
        measuring ? MEASURELISTITEM(form, cid, code, value, cancel, 4) : DRAWFLISTITEM(form, cid, code, value, cancel);
    } else {
        TextVar name(form);
        // cid, code and value are this function's own copies, so changes made through their
        // addresses end here. cancel is a reference, so its address is the caller's variable and
        // the answer gets back to the message handler.
        SENDCONTROLEVENT(control, name.ref(), &cid, &code, &value, &cancel, false);
    }
}

// The control ID of a WM_DRAWITEM (and of an owner-drawn button's WM_MEASUREITEM): wParam, else CtlID.
int32_t sender_id(WPARAM wparam, UINT ctl_id) noexcept { return static_cast<int32_t>(wparam ? wparam : ctl_id); }

// Control types whose background brush is asked of the form with WM_CTLCOLORBTN.
bool asks_brush(UINT type) noexcept
{
    static constexpr UINT kTypes[] = {ODT_BUTTON, ODT_LISTBOX, ODT_COMBOBOX, ODT_LISTVIEW,
                                      ODT_HEADER, ODT_TAB,     ODT_STATIC};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

// Menus are answered first, without asking the form. A form that returns no brush for a listed
// type, and a type that is not listed, both end at the button face colour. The system brushes
// belong to Windows, so callers must not delete the result.
HBRUSH background_brush(HWND form, const DRAWITEMSTRUCT &item, HDC dc) noexcept
{
    if (item.CtlType == ODT_MENU)
        return GetSysColorBrush(COLOR_MENU);
    if (asks_brush(item.CtlType))
        if (const auto brush = reinterpret_cast<HBRUSH>(SendMessageA(form, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                                                     reinterpret_cast<LPARAM>(item.hwndItem))))
            return brush;
    return GetSysColorBrush(COLOR_BTNFACE);
}

// Negative sizes become 0 before the unsigned conversion; -1 would otherwise turn into 4294967295.
UINT size_field(int32_t value) noexcept { return static_cast<UINT>(std::max(value, 0)); }

} // namespace

HWND owner_draw_control() noexcept { return g.control; }

// Puts the proposed size into a record, raises the owner-size event and writes the record's size
// back. The handler changes the size through end_owner_size; if it does not, the proposed size
// stands.
LRESULT ONMEASUREITEM(HWND form, WPARAM wparam, LPARAM lparam)
{
    auto *item = reinterpret_cast<MEASUREITEMSTRUCT *>(lparam);
    if (!item)
        return 0;
    int32_t cid = 0;
    const bool menu = item->CtlType == ODT_MENU;
    switch (item->CtlType) {
    // Menu items have no control ID, so their command ID takes its place, and the record's item ID
    // stays 0 for them.
    case ODT_MENU: cid = static_cast<int32_t>(item->itemID); break;
    case ODT_LISTBOX:
    case ODT_COMBOBOX:
    case ODT_HEADER:
    case ODT_TAB:
    case ODT_LISTVIEW: cid = static_cast<int32_t>(item->CtlID); break;
    case ODT_BUTTON: return sender_id(wparam, item->CtlID) != 0 ? 1 : 0; // buttons keep their size
    default: return 0;
    }
    // Without an ID there is nothing to name in the event, so it is not raised and the message
    // counts as not handled.
    if (cid == 0)
        return 0;

    VNOWNERSIZE record{static_cast<int32_t>(item->itemWidth), static_cast<int32_t>(item->itemHeight), cid,
                       menu ? 0 : static_cast<int32_t>(item->itemID), static_cast<int32_t>(item->itemData)};
    const std::string name = FORMNAMEBYHANDLE(form);
    // MEASUREITEMSTRUCT carries no window handle, unlike DRAWITEMSTRUCT, so the control is looked
    // up by form name and ID.
    const HWND control = menu ? nullptr : CONTROLHANDLE(name, cid, false);
    int32_t cancel = 0;
    {
        EventScope scope(control);
        raise_owner_event(name, cid, control, menu, VNE_OWNERSIZE, as_value(&record), cancel);
    }
    // The size is written back even if the handler set the cancel flag; the flag changes only the
    // message's result.
    item->itemWidth = size_field(record.width);
    item->itemHeight = size_field(record.height);
    return cancel ? 0 : 1;
}

// Fills a record from the message, then takes one of two routes: a transparent control is drawn on
// the message's DC at the item's own position, everything else in a memory DC whose origin is the
// item's corner.
LRESULT ONDRAWITEM(HWND form, WPARAM wparam, LPARAM lparam)
{
    const auto *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lparam);
    if (!item)
        return 0;
    const bool menu = item->CtlType == ODT_MENU;
    const int32_t cid = menu ? static_cast<int32_t>(item->itemID) : sender_id(wparam, item->CtlID);
    if (cid == 0)
        return 0;

    const RECT &area = item->rcItem;
    const int32_t width = area.right - area.left, height = area.bottom - area.top;
    const HWND control = menu ? nullptr : item->hwndItem;
    const bool transparent = control && (GetWindowLongA(control, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    const UINT state = item->itemState;
    // Turns a state bit into exactly 1 or 0, since the record's fields are numbers and the raw bit
    // values differ from state to state.
    auto flag = [state](UINT bit) { return (state & bit) ? 1 : 0; };

    // Zeroed at the start, so left and top stay 0 on the memory route, where the item begins at
    // the DC's origin.
    VNOWNERDRAW record{};
    record.width = width;
    record.height = height;
    record.selected = flag(ODS_SELECTED);
    record.grayed = flag(ODS_GRAYED);
    record.disabled = flag(ODS_DISABLED);
    record.checked = flag(ODS_CHECKED);
    record.focus = flag(ODS_FOCUS);
    record.control_id = cid;
    record.control_window = as_value(control);
    record.item_id = menu ? 0 : static_cast<int32_t>(item->itemID);
    record.combo_edit = flag(ODS_COMBOBOXEDIT);
    record.is_default = flag(ODS_DEFAULT);

    const std::string name = FORMNAMEBYHANDLE(form);
    int32_t cancel = 0;
    if (transparent) {
        record.dc = as_value(item->hDC);
        // The message's DC covers more than this item, so renderers need the item's offset in it;
        // they get it through owner_draw_item.
        record.left = area.left;
        record.top = area.top;
        // This DC belongs to the sender. Saving and restoring it takes back whatever the handler
        // selected or set, before the sender goes on using it.
        SaveDC(item->hDC);
        {
            EventScope scope(control);
            raise_owner_event(name, cid, control, menu, VNE_OWNERDRAW, as_value(&record), cancel);
        }
        RestoreDC(item->hDC, -1);
        return cancel ? 0 : 1;
    }

    // Anything the handler selects into the memory DC is released by the RestoreDC; deleting it
    // stays the handler's business.
    MemoryDc memory(item->hDC);
    GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(item->hDC, width, height));
    // Saved before the bitmap goes in, so the RestoreDC below also returns the DC to its first
    // bitmap.
    SaveDC(memory.get());
    const HGDIOBJ first_bitmap = SelectObject(memory.get(), bitmap.get());
    {
        // The inner block ends the brush's selection before the event is raised, so the handler
        // does not start with the background brush selected. PATCOPY paints with the brush that is
        // selected at that moment.
        Selection brush(memory.get(), background_brush(form, *item, memory.get()));
        PatBlt(memory.get(), 0, 0, width, height, PATCOPY);
    }
    record.dc = as_value(memory.get());
    {
        EventScope scope(control);
        raise_owner_event(name, cid, control, menu, VNE_OWNERDRAW, as_value(&record), cancel);
    }
    // The copy has to come before the RestoreDC, which takes the drawn bitmap out of the memory
    // DC.
    if (!cancel)
        BitBlt(item->hDC, area.left, area.top, width, height, memory.get(), 0, 0, SRCCOPY);
    RestoreDC(memory.get(), -1);
    // Locals are destroyed in reverse order, the bitmap before the DC, and GDI does not delete a
    // bitmap that is still selected into a DC. It must therefore be out of the DC by the end of
    // this function.
    if (first_bitmap)
        SelectObject(memory.get(), first_bitmap);
    return cancel ? 0 : 1;
}

// Stores the two items where compare_values finds them during the event, then asks the handler.
// Without an answer, the item data are compared as signed numbers: 5 and 9 give -1, 9 and 5 give
// 1, equal data give 0.
LRESULT ONCOMPAREITEM(HWND form, WPARAM wparam, LPARAM lparam)
{
    const auto *item = reinterpret_cast<const COMPAREITEMSTRUCT *>(lparam);
    if (!item)
        return 0;
    g.compare = {static_cast<int32_t>(item->itemID1), static_cast<int32_t>(item->itemID2),
                 static_cast<int32_t>(item->itemData1), static_cast<int32_t>(item->itemData2)};
    const CompareValues values = g.compare; // a nested compare may replace the library's copy
    int32_t value = kCompareUnanswered, cancel = 0;
    raise_event(FORMNAMEBYHANDLE(form), static_cast<int32_t>(wparam), VNE_COMPARE, value, cancel);
    if (value != kCompareUnanswered)
        return value;
    return values.item_data1 < values.item_data2 ? -1 : values.item_data1 > values.item_data2 ? 1 : 0;
}

// Turns position and size into inclusive corners: left 10 and width 80 give right 89, and a width
// of 0 gives a right one less than left. The sums are made in 64 bits, so large values in a record
// do not overflow on the way.
bool start_owner_draw(const VNOWNERDRAW *record, OwnerDrawTarget &target) noexcept
{
    if (!accessible(record, sizeof *record))
        return false;
    const VNOWNERDRAW r = *record;
    target.dc = reinterpret_cast<HDC>(static_cast<INT_PTR>(r.dc));
    target.right = static_cast<int32_t>(int64_t{r.left} + r.width - 1);
    target.bottom = static_cast<int32_t>(int64_t{r.top} + r.height - 1);
    target.selected = r.selected != 0;
    target.grayed = r.grayed != 0;
    target.disabled = r.disabled != 0;
    target.checked = r.checked != 0;
    target.focus = r.focus != 0;
    target.is_default = r.is_default != 0;
    return true;
}

// Left and top are 0 in a memory DC and the item's real offset for a transparent control, so a
// renderer that adds them works on both routes.
bool owner_draw_item(const VNOWNERDRAW *record, OwnerDrawItem &item) noexcept
{
    if (!accessible(record, sizeof *record))
        return false;
    item = {record->left, record->top, record->item_id, record->combo_edit != 0};
    return true;
}

// Nothing is left to do here: ONDRAWITEM copies the picture and restores the DC once the event
// returns.
void end_owner_draw() noexcept {}

bool start_owner_size(const VNOWNERSIZE *record, OwnerSize &size) noexcept
{
    if (!accessible(record, sizeof *record))
        return false;
    size = {record->width, record->height, record->item_id, record->item_data};
    return true;
}

bool end_owner_size(VNOWNERSIZE *record, int32_t width, int32_t height) noexcept
{
    // It writes, so the record is tested for writing as well.
    if (!accessible(record, sizeof *record) || IsBadWritePtr(record, sizeof *record))
        return false;
    record->width = width;
    record->height = height;
    return true;
}

CompareValues compare_values() noexcept { return g.compare; }

void owner_draw_start() noexcept { g.compare = {}; }
void owner_draw_end() noexcept { g.compare = {}; }

// Reserved slots --------------------------------------------------------------------------------

ReservedSlots::ReservedSlots() noexcept
{
    const int32_t top_color = color_table_top();
    // The reserved numbers are the last 25 of the table: with a top of 125 the base is 100 and the
    // numbers are 101 to 125. A smaller table gives -1, which turns the colour methods off.
    color_base_ = top_color >= kColors ? top_color - kColors : -1;
    font_slot_ = font_table_top();
    // Whatever an outer renderer defined there is taken aside and given back at the end.
    if (color_base_ >= 0)
        for (int32_t n = 1; n <= kColors; ++n) {
            const int32_t number = color_base_ + n;
            if (VALIDBGCOLORINDEX(number) == number) {
                // The colour value has to be read before the number is freed in the next line.
                outer_colors_[n - 1] = {true, color_rgb(number)};
                FREECOLORRANGE(number, number);
            }
        }
    if (const HFONT outer = font_handle(font_slot_)) {
        // The font's description is kept, not its handle, because the slot is freed next; the
        // destructor creates a new font from it.
        outer_has_font_ = GetObjectA(outer, sizeof outer_font_, &outer_font_) != 0;
        FREEFONTSLOTS(font_slot_);
    }
    // The previous state is kept, so that the end of a nested hold leaves the range open for the
    // outer one.
    colors_were_open_ = set_reserved_range(true);
    font_was_open_ = set_reserved_font_slot(true);
}

// The order matters: this hold's definitions go first, then the outer ones come back while the
// range is still open, and only then is the earlier open state restored.
ReservedSlots::~ReservedSlots()
{
    if (color_base_ >= 0)
        for (int32_t n = 1; n <= kColors; ++n) {
            const int32_t number = color_base_ + n;
            FREECOLORRANGE(number, number);
            if (outer_colors_[n - 1].defined)
                DEFINECOLOR(number, outer_colors_[n - 1].rgb);
        }
    if (font_slot_ >= 0) {
        FREEFONTSLOTS(font_slot_);
        if (outer_has_font_)
            if (!adopt_font(font_slot_, CreateFontIndirectA(&outer_font_)))
                outer_has_font_ = false;
    }
    set_reserved_range(colors_were_open_);
    set_reserved_font_slot(font_was_open_);
}

int32_t ReservedSlots::color(int32_t n) const noexcept { return color_base_ >= 0 ? color_base_ + n : -1; }

int32_t ReservedSlots::font() const noexcept { return font_slot_; }

// Does nothing for an n outside 1 to 25. The old definition is freed first, so the number can be
// defined again. The definition runs inside guarded because an exception leaving a noexcept
// function would end the program.
void ReservedSlots::define_color(int32_t n, COLORREF rgb) noexcept
{
    if (color_base_ < 0 || n < 1 || n > kColors)
        return;
    const int32_t number = color_base_ + n;
    FREECOLORRANGE(number, number);
    guarded([&] { DEFINECOLOR(number, rgb); });
}

void ReservedSlots::define_font(std::string_view face, float points, std::string_view letters) noexcept
{
    if (font_slot_ < 0)
        return;
    FREEFONTSLOTS(font_slot_);
    // The vn:: is needed: inside the class, the plain name finds this method and not the
    // namespace's function.
    guarded([&] { vn::define_font(font_slot_, face, points, letters); });
}

} // namespace vn

using namespace vn;

VN_EXPORT(int32_t)
VN_STARTOWNERSIZE(const VNOWNERSIZE *record, int32_t *width, int32_t *height, int32_t *item_id, int32_t *item_data)
{
    OwnerSize size;
    if (!start_owner_size(record, size))
        return 0;
    // Reached only with a readable record inside an event; on a 0 result the caller's variables
    // keep their values.
    put(width, size.width);
    put(height, size.height);
    put(item_id, size.item_id);
    put(item_data, size.item_data);
    return 1;
}

VN_EXPORT(void) VN_ENDOWNERSIZE(VNOWNERSIZE *record, int32_t width, int32_t height)
{
    end_owner_size(record, width, height);
}

VN_EXPORT(int32_t)
VN_STARTOWNERDRAW(const VNOWNERDRAW *record, HDC *dc, int32_t *right, int32_t *bottom, int32_t *selected,
                  int32_t *grayed, int32_t *disabled, int32_t *checked, int32_t *focus, int32_t *is_default)
{
    OwnerDrawTarget target;
    if (!start_owner_draw(record, target))
        return 0;
    put(dc, target.dc);
    put(right, target.right);
    put(bottom, target.bottom);
    // The braces turn each bool into an int32_t 1 or 0, matching the type of the caller's
    // variables.
    put(selected, int32_t{target.selected});
    put(grayed, int32_t{target.grayed});
    put(disabled, int32_t{target.disabled});
    put(checked, int32_t{target.checked});
    put(focus, int32_t{target.focus});
    put(is_default, int32_t{target.is_default});
    return 1;
}

VN_EXPORT(void)
VN_GETODITEM(const VNOWNERDRAW *record, int32_t *left, int32_t *top, int32_t *item_id, int32_t *combo_edit)
{
    OwnerDrawItem item;
    if (!owner_draw_item(record, item))
        return;
    put(left, item.left);
    put(top, item.top);
    put(item_id, item.item_id);
    put(combo_edit, int32_t{item.combo_edit});
}

VN_EXPORT(void) VN_ENDOWNERDRAW(void) { end_owner_draw(); }

VN_EXPORT(void) VN_GETCOMPAREVAL(int32_t *item_id1, int32_t *item_id2, int32_t *item_data1, int32_t *item_data2)
{
    // Not tied to a running event: it gives the pair stored by the last compare message, until the
    // start or end of a run clears it.
    const CompareValues values = compare_values();
    put(item_id1, values.item_id1);
    put(item_id2, values.item_id2);
    put(item_data1, values.item_data1);
    put(item_data2, values.item_data2);
}
