// Drawing the designer's rubber band: its look, the drag-rectangle list, and the off-screen pictures.
//
// A band is drawn into an off-screen copy of the form's client area taken when it is first drawn,
// and only the area that changed is copied to the screen, so it never leaves traces and never
// makes the controls repaint.
#include "controls/rubber_band_drawing.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <commctrl.h>

#include "core/edge.h"
#include "core/form_table.h"
#include "core/gdi.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/image_lists.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kLargestPenWidth = 10;
constexpr COLORREF kBandColor = RGB(32, 32, 32);
constexpr COLORREF kWhite = RGB(255, 255, 255);

enum BandShape : int32_t {
    kRectangle = 0,
    kEllipse = 1,
    kEllipseAndRectangle = 2,
    kCircle = 3,
    kCircleAndSquare = 4,
    kLine = 5,
    kPlainRectangle = 6,
    kImage = 7,
};

struct BandLook {
    int32_t pen_width = 1;
    COLORREF color = kBandColor;
    int32_t shape = kRectangle;
    int32_t image_list = 0, image_index = 0; // shape 7
};

// One rectangle of the drag-rectangle list, in the capture form's client coordinates.
struct DragRect {
    int32_t left, top, width, height;
};

// The two off-screen pictures of a band: the form as it was, and the picture being composed.
class BandPictures {
public:
    BandPictures(HDC like, SIZE size)
        : work_(like), saved_(like), work_bitmap_(CreateCompatibleBitmap(like, size.cx, size.cy)),
          saved_bitmap_(CreateCompatibleBitmap(like, size.cx, size.cy)),
          work_selection_(work_.get(), work_bitmap_.get()), saved_selection_(saved_.get(), saved_bitmap_.get())
    {
    }
    BandPictures(const BandPictures &) = delete;
    BandPictures &operator=(const BandPictures &) = delete;

    bool usable() const noexcept { return work_.get() && saved_.get() && work_bitmap_ && saved_bitmap_; }
    HDC work() const noexcept { return work_.get(); }
    HDC saved() const noexcept { return saved_.get(); }

private:
    MemoryDc work_, saved_;
    GdiObject<HBITMAP> work_bitmap_, saved_bitmap_;
    Selection work_selection_, saved_selection_;
};

struct BandDrawing {
    BandLook look;
    std::vector<DragRect> drag_rects;
    std::unique_ptr<BandPictures> pictures;
    RECT drawn_area{}; // what the band drawn last covers
};

BandDrawing g_drawing;

// The band's rectangle, right and bottom inclusive; ordered unless the rectangle list is filled or
// the shape runs from the start point (circles and the line).
RECT BANDRECT(const BandOutline &band) noexcept
{
    RECT box{band.start.x, band.start.y, band.corner.x, band.corner.y};
    const int32_t shape = g_drawing.look.shape;
    if (g_drawing.drag_rects.empty() && shape != kCircle && shape != kCircleAndSquare && shape != kLine) {
        if (box.left > box.right)
            std::swap(box.left, box.right);
        if (box.top > box.bottom)
            std::swap(box.top, box.bottom);
    }
    return box;
}

// The image of shape 7 and where it goes; used only while a control is moved.
struct BandImage {
    HIMAGELIST list = nullptr;
    int32_t index = 0;
    POINT at{};
};

BandImage prepare_image(const BandOutline &band, RECT &box)
{
    const BandLook &look = g_drawing.look;
    BandImage image;
    if (look.shape != kImage || !band.moves_control)
        return image;
    const HIMAGELIST list = look.image_list >= 1 ? image_list(look.image_list) : nullptr;
    int width = 0, height = 0;
    if (!list || look.image_index < 0 || look.image_index >= ImageList_GetImageCount(list) ||
        !ImageList_GetIconSize(list, &width, &height))
        return image;
    image = {list, look.image_index, {box.left, box.top}};
    const int32_t band_width = box.right - box.left + 1, band_height = box.bottom - box.top + 1;
    if (band_width < width)
        box.right = box.left + width - 1;
    else
        image.at.x = box.left + round_even((band_width - width) / 2.0);
    if (band_height < height)
        box.bottom = box.top + height - 1;
    else
        image.at.y = box.top + round_even((band_height - height) / 2.0);
    return image;
}

// Draws the band into dc; gives the area it covers (exclusive right and bottom).
RECT draw_band(HDC dc, const RECT &client, const BandOutline &band)
{
    const BandLook &look = g_drawing.look;
    RECT box = BANDRECT(band);
    const BandImage image = prepare_image(band, box);
    const int saved = SaveDC(dc);
    SetROP2(dc, R2_NOTXORPEN);
    GdiObject<HPEN> pen(CreatePen(PS_INSIDEFRAME, look.pen_width, look.color));
    SelectObject(dc, pen.get());
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    RECT covered = client;
    if (!g_drawing.drag_rects.empty()) {
        const int32_t dx = band.corner.x - band.start.x, dy = band.corner.y - band.start.y;
        for (const DragRect &r : g_drawing.drag_rects)
            Rectangle(dc, r.left + dx, r.top + dy, r.left + r.width + dx, r.top + r.height + dy);
    } else {
        const auto rectangle = [&] { Rectangle(dc, box.left, box.top, box.right + 1, box.bottom + 1); };
        const auto ellipse = [&] { Ellipse(dc, box.left, box.top, box.right + 1, box.bottom + 1); };
        switch (look.shape) {
        case kEllipse: ellipse(); break;
        case kEllipseAndRectangle:
            ellipse();
            rectangle();
            break;
        case kCircle:
        case kCircleAndSquare: {
            const int32_t r = std::min(std::abs(band.corner.x - band.start.x), std::abs(band.corner.y - band.start.y));
            box = {band.start.x - r, band.start.y - r, band.start.x + r, band.start.y + r};
            ellipse();
            if (look.shape == kCircleAndSquare)
                rectangle();
            break;
        }
        case kLine:
            MoveToEx(dc, band.start.x, band.start.y, nullptr);
            LineTo(dc, band.corner.x, band.corner.y);
            box = {std::min(band.start.x, band.corner.x), std::min(band.start.y, band.corner.y),
                   std::max(band.start.x, band.corner.x), std::max(band.start.y, band.corner.y)};
            break;
        case kImage:
            if (image.list)
                ImageList_Draw(image.list, image.index, dc, image.at.x, image.at.y, ILD_TRANSPARENT);
            else
                rectangle();
            break;
        default: rectangle(); break;
        }
        // A wide pen's line reaches past its end points.
        covered = {box.left, box.top, box.right + 1, box.bottom + 1};
        InflateRect(&covered, look.pen_width, look.pen_width);
        IntersectRect(&covered, &covered, &client);
    }
    RestoreDC(dc, saved);
    return covered;
}

void copy_area(HDC target, HDC source, const RECT &area) noexcept
{
    if (!IsRectEmpty(&area))
        BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, source, area.left, area.top,
               SRCCOPY);
}

} // namespace

void DRAWRUBBERBAND(HWND form, BandPhase phase, const BandOutline &outline)
{
    BandDrawing &band = g_drawing;
    if (phase == kEnd) {
        if (band.pictures && IsWindow(form)) {
            WindowDc dc(form);
            if (dc.get())
                copy_area(dc.get(), band.pictures->saved(), band.drawn_area);
        }
        drop_band_pictures();
        return;
    }
    WindowDc dc(form);
    if (!dc.get())
        return;
    RECT client{};
    GetClientRect(form, &client);
    if (phase == kFirstDraw) {
        band.pictures = std::make_unique<BandPictures>(
            dc.get(), SIZE{std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1)});
        band.drawn_area = {};
        if (!band.pictures->usable()) {
            band.pictures.reset();
            return;
        }
        copy_area(band.pictures->saved(), dc.get(), client);
        copy_area(band.pictures->work(), dc.get(), client);
    }
    if (!band.pictures)
        return;
    // The composed picture equals the saved one but for the last band: that area is put back, the
    // new band drawn, and only the two areas shown.
    copy_area(band.pictures->work(), band.pictures->saved(), band.drawn_area);
    const RECT covered = draw_band(band.pictures->work(), client, outline);
    RECT changed{};
    UnionRect(&changed, &band.drawn_area, &covered);
    copy_area(dc.get(), band.pictures->work(), changed);
    band.drawn_area = covered;
}

void drop_band_pictures() noexcept
{
    g_drawing.pictures.reset();
    g_drawing.drawn_area = {};
}

bool band_is_rectangle() noexcept { return g_drawing.look.shape == kRectangle; }
bool has_drag_rects() noexcept { return !g_drawing.drag_rects.empty(); }
void clear_drag_rects() noexcept { g_drawing.drag_rects.clear(); }
void band_drawing_reset() noexcept { g_drawing = {}; }

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SETDRAGRECTATTRIBUTES(int32_t width, int32_t color, int32_t shape)
{
    if (!on_gui_thread())
        return;
    BandLook &look = g_drawing.look;
    look.image_list = look.image_index = 0;
    if (shape >= kRectangle && shape <= kPlainRectangle) {
        look.shape = shape;
        look.pen_width = width >= 1 && width <= kLargestPenWidth ? width : 1;
        look.color = color >= 0 && color <= static_cast<int32_t>(kWhite) ? static_cast<COLORREF>(color) : kBandColor;
    } else if (shape == kImage) {
        look.shape = shape;
        look.image_list = width;
        look.image_index = color;
    } else {
        look = {};
    }
}

VN_EXPORT(void) VN_ADDDRAGRECT(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] {
        if (!on_gui_thread())
            return;
        if (trim(name.view()).empty()) {
            g_drawing.drag_rects.clear();
            return;
        }
        const HWND window = FORMHANDLEBYNAME(name.view());
        const HWND control = window && id != 0 ? FINDCONTROL(window, id) : nullptr;
        if (!control)
            return;
        RECT area{};
        GetWindowRect(control, &area);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&area), 2);
        g_drawing.drag_rects.push_back({area.left, area.top, area.right - area.left, area.bottom - area.top});
    });
}
