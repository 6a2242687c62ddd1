// Custom drawing: the stages of NM_CUSTOMDRAW become events 315 and 316, which a custom control's
// own event routine takes when it has one, in place of the application's. A handler of 316 fills
// the item's record through the exports below; what it set is handed back to the control.
#include "core/custom_draw.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kRecordSize = 32;

// The custom-draw records whose event 316 is being handled, innermost first. Only these may be
// written through the exports: an address kept from an earlier event points into a dead frame.
class LiveRecord {
public:
    explicit LiveRecord(VNCUSTOMDRAW &record) noexcept : record_(&record), outer_(innermost_) { innermost_ = this; }
    ~LiveRecord() { innermost_ = outer_; }
    LiveRecord(const LiveRecord &) = delete;
    LiveRecord &operator=(const LiveRecord &) = delete;

    static bool holds(const VNCUSTOMDRAW *record) noexcept
    {
        for (const LiveRecord *live = innermost_; live; live = live->outer_)
            if (live->record_ == record)
                return true;
        return false;
    }

private:
    static inline const LiveRecord *innermost_ = nullptr;
    const VNCUSTOMDRAW *record_;
    const LiveRecord *outer_;
};

enum class DrawKind : uint8_t { list_view, tree_view, toolbar };

struct DrawClass {
    std::string_view class_name;
    DrawKind kind;
};
constexpr DrawClass kDrawClasses[] = {{"SYSLISTVIEW32", DrawKind::list_view},
                                      {"SYSTREEVIEW32", DrawKind::tree_view},
                                      {"TOOLBARWINDOW32", DrawKind::toolbar}};

// Item states under which a tree view or toolbar draws its own highlight, unless told otherwise.
constexpr UINT kHighlightStates = CDIS_SELECTED | CDIS_FOCUS | CDIS_HOT | CDIS_INDETERMINATE;

struct ToolbarFlag {
    int32_t extra_bit;
    LRESULT flag;
};
constexpr ToolbarFlag kToolbarFlags[] = {{2, TBCDRF_NOEDGES}, {4, TBCDRF_NOETCHEDEFFECT}, {8, TBCDRF_NOOFFSET}};

// Events 315 and 316 go to a custom control's own event routine, when it has one, in place of the
// application's.
int32_t raise_draw_event(const Notice &notice, int32_t code, int32_t value)
{
    TextVar name(notice.form_name);
    int32_t cid = notice.cid, cancel = 0;
    SENDCONTROLEVENT(notice.control, name.ref(), &cid, &code, &value, &cancel, false);
    return cancel;
}

VNCUSTOMDRAW draw_record(const Notice &notice, DrawKind kind)
{
    const auto &draw = as<NMCUSTOMDRAW>(notice);
    VNCUSTOMDRAW record{as_value(draw.dwItemSpec), 0, -1, -1, -1, -1, 0, static_cast<int32_t>(draw.uItemState)};
    switch (kind) {
    case DrawKind::list_view:
        record.sub_item = as<NMLVCUSTOMDRAW>(notice).iSubItem;
        if (GetWindowLongA(notice.control, GWL_STYLE) & LVS_SHOWSELALWAYS) {
            const bool selected =
                SendMessageA(notice.control, LVM_GETITEMSTATE, draw.dwItemSpec, LVIS_SELECTED) & LVIS_SELECTED;
            record.state = (record.state & ~CDIS_SELECTED) | (selected ? CDIS_SELECTED : 0);
        }
        break;
    case DrawKind::tree_view: record.sub_item = as<NMTVCUSTOMDRAW>(notice).iLevel; break;
    case DrawKind::toolbar: record.sub_item = record.item - GetDlgCtrlID(notice.control) - 1; break;
    }
    return record;
}

Outcome draw_stage(Notice &notice, DrawKind kind)
{
    auto &draw = as<NMCUSTOMDRAW>(notice);
    const DWORD stage = draw.dwDrawStage;
    if (stage == CDDS_PREPAINT) {
        if (!raise_draw_event(notice, VNE_CUSTOMDRAW_PREPAINT, 0))
            return Outcome::unhandled;
        notice.result = CDRF_NOTIFYITEMDRAW;
        return Outcome::handled;
    }
    if (kind == DrawKind::list_view && stage == CDDS_ITEMPREPAINT) {
        notice.result = CDRF_NOTIFYSUBITEMDRAW;
        return Outcome::handled;
    }
    if (stage != CDDS_ITEMPREPAINT && stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM))
        return Outcome::unhandled;

    VNCUSTOMDRAW record = draw_record(notice, kind);
    {
        const LiveRecord live(record);
        if (raise_draw_event(notice, VNE_CUSTOMDRAW_ITEM, as_value(&record)) || !IsWindow(notice.control))
            return Outcome::unhandled;
    }

    const bool has_text = record.text_color != -1, has_back = record.back_color != -1;
    const COLORREF text = has_text ? color_value(record.text_color, true) : 0;
    const COLORREF back = has_back ? color_value(record.back_color, false) : 0;
    if (kind != DrawKind::toolbar && record.font != -1)
        if (const HFONT font = font_handle(record.font))
            SelectObject(draw.hdc, font);
    const bool colour_all =
        kind == DrawKind::list_view || record.extra_flags != 0 || !(static_cast<UINT>(record.state) & kHighlightStates);
    auto colour_item = [&](auto &item) {
        if (has_text)
            item.clrText = text;
        if (has_back)
            item.clrTextBk = back;
    };
    LRESULT flags = 0;
    if (colour_all && kind == DrawKind::list_view) {
        colour_item(as<NMLVCUSTOMDRAW>(notice));
    } else if (colour_all && kind == DrawKind::tree_view) {
        colour_item(as<NMTVCUSTOMDRAW>(notice));
    } else if (colour_all) {
        auto &button = as<NMTBCUSTOMDRAW>(notice);
        if (has_text)
            button.clrText = text;
        if (has_back)
            button.clrBtnFace = back;
        if (record.extra_color != -1) {
            button.clrHighlightHotTrack = color_value(record.extra_color, false);
            button.clrTextHighlight = text;
            flags = TBCDRF_HILITEHOTTRACK;
            for (const ToolbarFlag &entry : kToolbarFlags)
                if (record.extra_flags & entry.extra_bit)
                    flags |= entry.flag;
        }
    }
    notice.result = flags | CDRF_NEWFONT;
    return Outcome::handled;
}

bool readable(const VNCUSTOMDRAW *record) noexcept { return record && !IsBadReadPtr(record, kRecordSize); }
bool writable(const VNCUSTOMDRAW *record) noexcept
{
    return record && !IsBadWritePtr(const_cast<VNCUSTOMDRAW *>(record), kRecordSize);
}

// Palette colours and tones that a record names are made now, leaving the current colours.
void make_colours(int32_t text, int32_t back)
{
    if (!on_gui_thread())
        return;
    ENSURECOLORBRUSHES(text, back);
    ENSURETONEBRUSH(back);
}

} // namespace

Outcome ONCUSTOMDRAW(Notice &notice, std::string_view class_name)
{
    const auto drawn = std::ranges::find(kDrawClasses, class_name, &DrawClass::class_name);
    return drawn != std::end(kDrawClasses) ? draw_stage(notice, drawn->kind) : Outcome::unhandled;
}

} // namespace vn

using namespace vn;

VN_EXPORT(int32_t) VN_GETCDRAWITEM(const VNCUSTOMDRAW *record, int32_t *sub_item)
{
    const bool ok = readable(record);
    if (sub_item)
        *sub_item = ok ? record->sub_item : -1;
    return ok ? record->item : -1;
}

VN_EXPORT(void) VN_SETCDRAWITEM(VNCUSTOMDRAW *record, int32_t font, int32_t text_color, int32_t back_color)
{
    guarded([&] {
        if (!LiveRecord::holds(record))
            return;
        make_colours(text_color, back_color);
        record->font = font;
        record->text_color = text_color;
        record->back_color = back_color;
    });
}

VN_EXPORT(void) VN_SETCDRAWITEMEX(VNCUSTOMDRAW *record, int32_t extra_color, int32_t extra_flags)
{
    guarded([&] {
        if (!LiveRecord::holds(record))
            return;
        make_colours(-1, extra_color);
        record->extra_color = extra_color;
        record->extra_flags = extra_flags;
    });
}

VN_EXPORT(void)
VN_GETCDRAWITEMSTATE(const VNCUSTOMDRAW *record, int32_t *selected, int32_t *grayed, int32_t *disabled,
                     int32_t *checked, int32_t *focus, int32_t *is_default, int32_t *hot, int32_t *marked,
                     int32_t *indeterminate)
{
    // The state is asked of a record the library handed out for writing: anything else is no record of ours.
    if (!writable(record))
        return;
    int32_t *const outputs[] = {selected, grayed, disabled, checked, focus, is_default, hot, marked, indeterminate};
    for (size_t bit = 0; bit < std::size(outputs); ++bit)
        if (outputs[bit])
            *outputs[bit] = (record->state >> bit) & 1;
}
