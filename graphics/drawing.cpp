// The drawing primitives: VN_DCDRAW and its canvas and page forms, the polygon renderer, scrolling
// a rectangle of a DC, the compass point and the DC-to-DC block copy.
#include "graphics/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/gdi.h"
#include "core/strings.h"
#include "graphics/drawing_state.h"
#include "graphics/print_job.h"
#include "resources/color_table.h"
#include "resources/themes.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kDottedBit = 0x100;
constexpr int32_t kLineBothEnds = 0, kLine = -1, kLineAlias = 5;
constexpr int32_t kRectangle = 1, kRoundRect = 2, kEllipse = 3, kPattern = 4;
constexpr int32_t kFirstEdge = 10, kLastEdge = 13;
constexpr int32_t kFirstGlyph = 20, kLastGlyph = 46;
constexpr int32_t kPolygon = 50, kBezier = 51;
constexpr int32_t kFillSurface = -3, kFillToBorder = -2;

constexpr UINT kEdges[] = {EDGE_BUMP, EDGE_ETCHED, EDGE_RAISED, EDGE_SUNKEN}; // codes 10..13

// Codes 20..46: the glyph for DrawFrameControl, and the theme's part and state for themed drawing.
// Type -1 draws a plain shape: state -1 a rectangle, -2 a rounded one.
struct Glyph {
    int type, state, part, theme_state;
    const char *classes;
};
constexpr Glyph kGlyphs[] = {
    {DFC_BUTTON, DFCS_BUTTONPUSH, 1, 1, "BUTTON"},
    {DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED, 1, 3, "BUTTON"},
    {DFC_BUTTON, DFCS_BUTTONCHECK, 3, 1, "BUTTON"},
    {DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED, 3, 5, "BUTTON"},
    {DFC_BUTTON, DFCS_BUTTONRADIO, 2, 1, "BUTTON"},
    {DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED, 2, 5, "BUTTON"},
    {DFC_MENU, DFCS_MENUBULLET, 0, 0, "BUTTON"},
    {DFC_MENU, DFCS_MENUCHECK, 0, 0, "BUTTON"},
    {DFC_MENU, DFCS_MENUARROW, 0, 0, "BUTTON"},
    {DFC_SCROLL, DFCS_SCROLLDOWN, 1, 5, "SCROLLBAR"},
    {DFC_SCROLL, DFCS_SCROLLUP, 1, 1, "SCROLLBAR"},
    {DFC_SCROLL, DFCS_SCROLLLEFT, 1, 9, "SCROLLBAR"},
    {DFC_SCROLL, DFCS_SCROLLRIGHT, 1, 13, "SCROLLBAR"},
    {DFC_CAPTION, DFCS_CAPTIONCLOSE, 18, 1, "WINDOW"},
    {DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED, 18, 3, "WINDOW"},
    {DFC_CAPTION, DFCS_CAPTIONHELP, 23, 1, "WINDOW"},
    {DFC_CAPTION, DFCS_CAPTIONHELP | DFCS_PUSHED, 23, 3, "WINDOW"},
    {DFC_CAPTION, DFCS_CAPTIONMAX, 17, 1, "WINDOW"},
    {DFC_CAPTION, DFCS_CAPTIONMAX | DFCS_PUSHED, 17, 3, "WINDOW"},
    {DFC_CAPTION, DFCS_CAPTIONMIN, 15, 1, "WINDOW"},
    {DFC_CAPTION, DFCS_CAPTIONMIN | DFCS_PUSHED, 15, 3, "WINDOW"},
    {DFC_CAPTION, DFCS_CAPTIONRESTORE, 21, 1, "WINDOW"},
    {DFC_CAPTION, DFCS_CAPTIONRESTORE | DFCS_PUSHED, 21, 3, "WINDOW"},
    {-1, -1, 2, 1, "WINDOW"},
    {-1, -1, 2, 2, "WINDOW"},
    {-1, -2, 3, 1, "WINDOW"},
    {-1, -2, 3, 2, "WINDOW"},
};
static_assert(std::size(kGlyphs) == kLastGlyph - kFirstGlyph + 1);

// The caption codes 43..46 draw in a system colour: active for 43 and 45, inactive for 44 and 46.
int caption_color_index(int32_t code) noexcept
{
    if (code < 43 || code > 46)
        return -1;
    return code % 2 ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION;
}

// The shape's own right and bottom pixels are included by widening the corners by one.
int32_t widened(int32_t value) noexcept { return value == INT32_MAX ? value : value + 1; }
int32_t extent(int32_t from, int32_t to) noexcept { return saturate(static_cast<double>(to) - from); }

void draw_shape(HDC dc, int32_t code, RECT box, int32_t fill, COLORREF border)
{
    switch (code) {
    case kLineBothEnds:
        MoveToEx(dc, box.left, box.top, nullptr);
        LineTo(dc, box.right, box.bottom);
        LineTo(dc, box.left, box.top);
        return;
    case kLine:
        MoveToEx(dc, box.left, box.top, nullptr);
        LineTo(dc, box.right, box.bottom);
        return;
    case kRectangle: Rectangle(dc, box.left, box.top, box.right, box.bottom); return;
    case kRoundRect: {
        int32_t corner = corner_size();
        if (corner <= 0)
            corner = round_even((extent(box.top, box.bottom) / 8.0 + extent(box.left, box.right) / 8.0) / 2);
        RoundRect(dc, box.left, box.top, box.right, box.bottom, corner, corner);
        return;
    }
    case kEllipse: Ellipse(dc, box.left, box.top, box.right, box.bottom); return;
    case kPattern:
        PatBlt(dc, box.left, box.top, extent(box.left, box.right), extent(box.top, box.bottom), PATCOPY);
        return;
    case kPolygon: RENDERPOLYGON(dc, box.left, box.top, box.right, box.bottom, fill != 0, kPolygonShape); return;
    case kBezier: RENDERPOLYGON(dc, box.left, box.top, box.right, box.bottom, fill != 0, kPolygonBezier); return;
    case kFillSurface: ExtFloodFill(dc, box.left, box.top, GetPixel(dc, box.left, box.top), FLOODFILLSURFACE); return;
    case kFillToBorder: ExtFloodFill(dc, box.left, box.top, border, FLOODFILLBORDER); return;
    default: break;
    }
    if (code >= kFirstEdge && code <= kLastEdge) {
        THEMEDDRAWEDGE(dc, box, kEdges[code - kFirstEdge], BF_RECT);
    } else if (code >= kFirstGlyph && code <= kLastGlyph) {
        const Glyph &glyph = kGlyphs[code - kFirstGlyph];
        THEMEDFRAMECONTROL(dc, box, glyph.type, glyph.state, glyph.part, glyph.theme_state, glyph.classes);
    }
}

} // namespace

void draw_primitive(HDC dc, int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pen_width,
                    int32_t fill)
{
    bool dotted = false;
    if (code >= 0 && (code & kDottedBit)) {
        dotted = true;
        code &= ~kDottedBit;
    }
    if (code == kLineAlias)
        code = kLine;
    if (code > 0) {
        if (x1 > x2)
            std::swap(x1, x2);
        if (y1 > y2)
            std::swap(y1, y2);
        x2 = widened(x2);
        y2 = widened(y2);
    }

    // Colours: the caption codes' system colour, the direct RGB values, or the current colour numbers.
    bool has_pen_color = false;
    COLORREF pen_color = 0;
    HBRUSH brush = nullptr;
    GdiObject<HBRUSH> made_brush;
    if (const int system = caption_color_index(code); system >= 0) {
        has_pen_color = true;
        pen_color = GetSysColor(system);
        made_brush.reset(CreateSolidBrush(pen_color));
        brush = made_brush.get();
        fill = 1;
    } else if (rgb_mode()) {
        has_pen_color = true;
        pen_color = rgb_foreground();
        if (fill) // only a filled shape shows the brush
            made_brush.reset(CreateSolidBrush(rgb_background()));
        brush = made_brush.get();
    } else {
        if (const int32_t foreground = VALIDCOLORINDEX(current_foreground()); foreground >= 0) {
            has_pen_color = true;
            pen_color = color_value(foreground, false);
        }
        if (const int32_t background = VALIDBGCOLORINDEX(current_background()); background != -1)
            brush = COLORBRUSH(background);
    }

    const BackgroundMode background_mode(dc, fill ? OPAQUE : TRANSPARENT);
    const Selection brush_selection(dc, fill ? brush : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    GdiObject<HPEN> pen;
    if (has_pen_color) {
        const int style = code <= 0 ? PS_SOLID : dotted ? PS_DOT : PS_INSIDEFRAME;
        pen.reset(CreatePen(style, pen_width, pen_color));
    }
    const Selection pen_selection(dc, pen.get());
    std::optional<MixMode> mix; // 0 sets none
    if (const int32_t operation = raster_operation())
        mix.emplace(dc, operation);

    const RECT box{x1, y1, x2, y2};
    draw_shape(dc, code, box, fill, has_pen_color ? pen_color : static_cast<COLORREF>(fill));
}

// Clips a closed polygon to a box, one side at a time (Sutherland-Hodgman). Filling the clipped
// polygon paints the same pixels inside the box, and the scan conversion no longer walks billions of
// rows for points that lie far outside (a definition may hold any number).
std::vector<POINT> clip_polygon(std::vector<POINT> points, const RECT &box)
{
    struct Side {
        bool vertical;
        double at;
        bool keep_above;
    };
    const Side sides[] = {{true, double(box.left), true},
                          {true, double(box.right), false},
                          {false, double(box.top), true},
                          {false, double(box.bottom), false}};
    for (const Side &side : sides) {
        auto coordinate = [&](const POINT &p) { return side.vertical ? double(p.x) : double(p.y); };
        auto inside = [&](const POINT &p) {
            return side.keep_above ? coordinate(p) >= side.at : coordinate(p) <= side.at;
        };
        std::vector<POINT> kept;
        for (size_t i = 0; i < points.size(); ++i) {
            const POINT &a = points[i], &b = points[(i + 1) % points.size()];
            if (inside(a))
                kept.push_back(a);
            if (inside(a) != inside(b)) {
                const double t = (side.at - coordinate(a)) / (coordinate(b) - coordinate(a));
                const double x = a.x + t * (double(b.x) - a.x), y = a.y + t * (double(b.y) - a.y);
                kept.push_back(side.vertical ? POINT{round_even(side.at), round_even(y)}
                                             : POINT{round_even(x), round_even(side.at)});
            }
        }
        points = std::move(kept);
        if (points.empty())
            break;
    }
    return points;
}

HRGN RENDERPOLYGON(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, bool fill, int32_t mode)
{
    if (polygon_definition().empty() || mode < kPolygonShape || mode > kPolygonRegion)
        return nullptr;
    const std::vector<PolygonPoint> points = polygon_points(polygon_definition());
    size_t count = points.size();
    if (mode == kPolygonBezier) {
        if (count < 4)
            return nullptr;
        count = (count - 1) / 3 * 3 + 1; // a start point and whole segments of three
    } else if (count < 3) {
        return nullptr;
    }
    const double width = static_cast<double>(right) - left + 1, height = static_cast<double>(bottom) - top + 1;
    std::vector<POINT> vertices(count);
    for (size_t i = 0; i < count; ++i)
        vertices[i] = {round_even(width * points[i].x + left), round_even(height * points[i].y + top)};
    // Filled shapes and regions only show inside the DC's clip box (a region, inside 16 bits); their
    // outline is clipped to it with a margin for the pen.
    if (mode == kPolygonRegion || (mode == kPolygonShape && fill)) {
        RECT box{-32768, -32768, 32767, 32767};
        if (mode != kPolygonRegion && GetClipBox(dc, &box) == ERROR)
            return nullptr;
        InflateRect(&box, 64, 64);
        vertices = clip_polygon(std::move(vertices), box);
        if (vertices.size() < 3)
            return nullptr;
    }
    const int n = static_cast<int>(vertices.size());
    if (mode == kPolygonRegion)
        return CreatePolygonRgn(vertices.data(), n, WINDING);

    const PolygonFillMode fill_mode(dc, WINDING);
    if (mode == kPolygonShape) {
        if (fill)
            Polygon(dc, vertices.data(), n);
        else
            Polyline(dc, vertices.data(), n);
    } else if (fill) {
        BeginPath(dc);
        PolyBezier(dc, vertices.data(), static_cast<DWORD>(n));
        EndPath(dc);
        StrokeAndFillPath(dc);
    } else {
        PolyBezier(dc, vertices.data(), static_cast<DWORD>(n));
    }
    return nullptr;
}

void copy_block(HDC source, int32_t x, int32_t y, int32_t width, int32_t height, HDC target, int32_t x2, int32_t y2)
{
    if (!(GetDeviceCaps(source, RASTERCAPS) & RC_BITBLT) || !(GetDeviceCaps(target, RASTERCAPS) & RC_BITBLT))
        return;
    BitBlt(target, x2, y2, width, height, source, x, y, copy_raster_operation());
}

namespace {

void scroll_rectangle(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // A shift as large as the rectangle would move everything out of it.
    if (y1 == y2 || std::llabs(dx) >= int64_t{x2} - x1 + 1 || std::llabs(dy) >= int64_t{y2} - y1 + 1)
        return;
    const RECT area{x1, y1, x2, y2};
    ScrollDC(dc, dx, dy, &area, &area, nullptr, nullptr);
}

// A compass bearing (0 up, 90 right) in whole degrees; a degree is the fixed 0.01745333 radians, not pi / 180.
POINT compass_point(int32_t x, int32_t y, int32_t radius, int32_t angle) noexcept
{
    constexpr double kRadiansPerDegree = 0.01745333;
    if (angle < 0)
        angle = 0;
    if (angle > 360)
        angle -= 360;
    if (angle == 0)
        angle = 360;
    const int64_t r = radius;
    auto at = [&](int64_t px, int64_t py) { return POINT{saturate(double(px)), saturate(double(py))}; };
    switch (angle) {
    case 90: return at(x + r, y);
    case 180: return at(x, y + r);
    case 270: return at(x - r, y);
    case 360: return at(x, y - r);
    default: break;
    }
    if (angle > 360)
        return at(x, y - r);
    // Quadrant: the angle measured from the nearest horizontal axis, and the signs of x and y.
    struct Quadrant {
        int base, direction, sx, sy;
    };
    static constexpr Quadrant kQuadrants[] = {{90, -1, 1, -1}, {90, 1, 1, 1}, {270, -1, -1, 1}, {270, 1, -1, -1}};
    const Quadrant &q = kQuadrants[angle / 90];
    const double a = (q.direction * (angle - q.base)) * kRadiansPerDegree;
    const double along = std::floor(radius * std::cos(a)), across = std::floor(radius * std::sin(a));
    return {saturate(x + q.sx * along), saturate(y + q.sy * across)};
}

} // namespace
} // namespace vn

using namespace vn;

VN_EXPORT(void)
VN_DCDRAW(HDC dc, int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pen_width, int32_t fill)
{
    draw_on(dc, [&](HDC target) { draw_primitive(target, code, x1, y1, x2, y2, pen_width, fill); });
}

VN_EXPORT(void) VN_CDRAW(int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pen_width, int32_t fill)
{
    draw_on(canvas_dc(), [&](HDC target) { draw_primitive(target, code, x1, y1, x2, y2, pen_width, fill); });
}

VN_EXPORT(void) VN_LDRAW(int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pen_width, int32_t fill)
{
    draw_on(PAGEDRAWDC(), [&](HDC target) { draw_primitive(target, code, x1, y1, x2, y2, pen_width, fill); });
}

VN_EXPORT(void) VN_DCSCROLL(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy)
{
    draw_on(dc, [&](HDC target) { scroll_rectangle(target, x1, y1, x2, y2, dx, dy); });
}

VN_EXPORT(void) VN_CSCROLL(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy)
{
    draw_on(canvas_dc(), [&](HDC target) { scroll_rectangle(target, x1, y1, x2, y2, dx, dy); });
}

VN_EXPORT(void) VN_CALCPOINT(int32_t x, int32_t y, int32_t radius, int32_t angle, int32_t *x2, int32_t *y2)
{
    const POINT point = compass_point(x, y, radius, angle);
    put(x2, static_cast<int32_t>(point.x));
    put(y2, static_cast<int32_t>(point.y));
}

VN_EXPORT(void)
VN_DCCOPYBLOCK(HDC source, int32_t x, int32_t y, int32_t width, int32_t height, HDC target, int32_t x2, int32_t y2)
{
    draw_on(source, [&](HDC from) {
        if (target)
            copy_block(from, x, y, width, height, target, x2, y2);
    });
}
