// The turtle renderer: the state of one drawing (palette, pen, turtle, coordinate system, repeat
// offsets, text box) and one routine per command letter. The palette and the text boxes have files
// of their own.
#include "graphics/turtle_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/gdi.h"
#include "core/strings.h"
#include "graphics/pictures.h"
#include "graphics/turtle_palette.h"
#include "graphics/turtle_parser.h"
#include "graphics/turtle_text.h"

namespace vn {
namespace {

// Points are worked out in 64 bits: an area may span the whole 32-bit range, and scaled sizes and
// offsets are added to its corners. Every point the DC sees is kept inside the area first.
struct Point {
    int64_t x = 0, y = 0;
};

// O and the offset lookups index slots by Z's own number, 1..8, which is why the array in
// TurtleState has one row more than kOffsetSlots.
constexpr size_t kOffsetSlots = 8, kOffsetsPerSlot = 6;

// Repeat offset modes: positions, sizes and lengths are kept at a least value, headings wrapped.
enum OffsetMode : int32_t { kX = 1, kY, kWidth, kHeight, kLength, kHeading };
// Indexed by mode - 1. The sixth entry only fills the place of kHeading, which takes the other
// branch in TURTLEAPPLYOFFSET.
constexpr int32_t kOffsetFloor[] = {0, 0, 2, 2, 1, 1}; // by mode 1..6; headings wrap instead

// Limits of L: the segment count, the length in pixels after scaling, and the turn in degrees
// between segments.
constexpr int32_t kMostSegments = 100, kLongestLine = 1200, kWidestTurn = 270;
// The fifth argument of L. The parser lets through values up to 9999, and any but 1 and 2 draws as
// a chain.
enum LineMode : int32_t { kChain = 0, kZigZag = 1, kStar = 2 };
constexpr int32_t kSmallestLogicalSide = 16;
constexpr int32_t kTransparentHatches = 7; // H 7..13: hatch n - 7 on a transparent background

// Lives for one drawing. A setting command changes it for the commands that follow, and nothing
// already drawn is affected. The DC's current position is a second piece of state beside it, which
// M and L move.
struct TurtleState {
    TurtlePalette palette{};
    int32_t colour_index = 1;
    Point turtle; // relative to the area's top-left corner
    int32_t pen_width = 1, pen_style = PS_SOLID, hatch = 0, background = OPAQUE;
    bool coordinates = false;
    float logical_width = 0, logical_height = 0;
    bool centred = false;
    std::array<std::array<int32_t, kOffsetsPerSlot>, kOffsetSlots + 1> offsets{}; // slot 0 unused
    int32_t repeat = 0, slot = 0;
    TurtleText text;
};

TurtleState TURTLEINITSTATE()
{
    TurtleState state;
    TURTLEPALETTE(state.palette, 0, 0, 0);
    // No scheme writes entry 0 here or under U, so the fill colour gets its white separately and a
    // later U keeps whatever B or C put there.
    state.palette[0] = RGB(255, 255, 255);
    return state;
}

// Heading in 1..360.
int32_t wrap_heading(int64_t heading) noexcept { return static_cast<int32_t>(((heading - 1) % 360 + 360) % 360 + 1); }

// From (x, y), length steps along a compass heading (0 or 360 up, 90 right).
Point TURTLEPOLARPOINT(Point from, int64_t length, int32_t heading)
{
    // After these three steps the heading is in 1..360, which the quadrant lookup relies on.
    // Straight up is 360 and never 0.
    if (heading < 0)
        heading = 0;
    if (heading > 360)
        heading = wrap_heading(heading);
    if (heading == 0)
        heading = 360;
    // Each quadrant: the angle from its axis (sign x (heading - base)) and the signs of the step.
    struct Quadrant {
        // `last` is exclusive: a heading belongs to the first row whose `last` is above it.
        int32_t last, base, sign, sx, sy;
    };
    // Heading 120 with length 10 takes the second row: the angle is 120 - 90 = 30 degrees, dx =
    // floor(8.66) = 8, dy = 5, and both signs are positive, so the point lies 8 right and 5 down.
    static constexpr Quadrant kQuadrants[] = {
        {90, 90, -1, 1, -1}, {180, 90, 1, 1, 1}, {270, 270, -1, -1, 1}, {360, 270, 1, -1, -1}};
    // The axis headings are exact, without a cosine whose rounding could cost a pixel. 360 must be
    // caught here, because no row has a `last` above it and the lookup would run off the table.
    switch (heading) {
    case 90: return {from.x + length, from.y};
    case 180: return {from.x, from.y + length};
    case 270: return {from.x - length, from.y};
    case 360: return {from.x, from.y - length};
    default: break;
    }
    const Quadrant &q = *std::find_if(std::begin(kQuadrants), std::end(kQuadrants),
                                      [&](const Quadrant &entry) { return heading < entry.last; });
    // The degree factor is the language's own, slightly below pi / 180.
    const double angle = q.sign * (heading - q.base) * 0.01745333;
    // The angle lies between 0 and 90 degrees, so the floor acts on a size without sign and
    // shortens the step alike in each quadrant; the signs come in afterwards.
    const auto dx = static_cast<int64_t>(std::floor(static_cast<double>(length) * std::cos(angle)));
    const auto dy = static_cast<int64_t>(std::floor(static_cast<double>(length) * std::sin(angle)));
    return {from.x + q.sx * dx, from.y + q.sy * dy};
}

// Both corners are inclusive. Calls to GDI shapes, whose right and bottom edges are exclusive, add
// 1.
struct Box {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
};

// Raster operations of F by number: 0 and 6 copy, 1 inverts, any other is that binary operation.
int fill_operation(int32_t n) noexcept
{
    // The unnamed numbers are GDI's own R2 codes. Codes 1 (black) and 16 (white) are not in the
    // table, so F cannot reach them.
    static constexpr int kOperations[] = {R2_COPYPEN, R2_NOT, 2, 3, 4, 5, R2_COPYPEN, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    return kOperations[std::clamp(n, 0, 15)];
}

// Runs the commands of one drawing on a DC it does not own. Each routine takes its arguments
// already clamped by the parser, applies the repeat offsets, scales to pixels and only then limits
// the result to the area.
class Renderer {
public:
    // The sizes are computed from the 64-bit members, so an area over the whole 32-bit range does
    // not overflow. This needs x1_ .. y2_ declared before area_width_ and area_height_, as members
    // are initialised in declaration order.
    Renderer(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
        : dc_(dc), x1_(x1), y1_(y1), x2_(x2), y2_(y2), area_width_(static_cast<float>(x2_ - x1_ + 1)),
          area_height_(static_cast<float>(y2_ - y1_ + 1)), state_(TURTLEINITSTATE())
    {
    }

    void run(TurtleCommand &command);

private:
    using Routine = void (Renderer::*)(TurtleCommand &);
    struct Entry {
        char letter;
        Routine routine;
    };
    static const Entry kRoutines[];

    // A does not loop. It tells the commands after it which pass they belong to, and
    // TURTLEAPPLYOFFSET adds the slot's offsets repeat - 1 times.
    void repeat_number(TurtleCommand &c) { state_.repeat = c.arg(1); }
    // Copies the colour, not the entry number: redefining that entry later leaves the fill colour
    // as it is.
    void fill_colour(TurtleCommand &c) { state_.palette[0] = state_.palette[static_cast<size_t>(c.arg(1))]; }
    void define_colour(TurtleCommand &c)
    {
        // After "P0;" this redefines entry 0, which is the fill colour.
        state_.palette[static_cast<size_t>(state_.colour_index)] =
            RGB(static_cast<BYTE>(c.arg(1)), static_cast<BYTE>(c.arg(2)), static_cast<BYTE>(c.arg(3)));
    }
    void colour_index(TurtleCommand &c) { state_.colour_index = c.arg(1); }
    // 0..6 go to CreatePen as they are, PS_SOLID to PS_INSIDEFRAME.
    void pen_style(TurtleCommand &c) { state_.pen_style = c.arg(1); }
    void pen_width(TurtleCommand &c) { state_.pen_width = c.arg(1); }
    void centre_flag(TurtleCommand &c) { state_.centred = c.arg(1) != 0; }
    // Slot 0 switches the offsets off and makes O do nothing.
    void offset_slot(TurtleCommand &c) { state_.slot = c.arg(1); }
    // Missing arguments are 0, so scheme 15 given alone has both entries equal and changes
    // nothing.
    void palette_scheme(TurtleCommand &c) { TURTLEPALETTE(state_.palette, c.arg(1), c.arg(2), c.arg(3)); }
    void hatch(TurtleCommand &c);
    void offset(TurtleCommand &c);
    void coordinate_system(TurtleCommand &c);
    void pixel(TurtleCommand &c);
    void move(TurtleCommand &c);
    void lines(TurtleCommand &c);
    void ellipse(TurtleCommand &c);
    void rectangle(TurtleCommand &c);
    void text_settings(TurtleCommand &c) { read_turtle_text(c.string, state_.text); }
    void fill(TurtleCommand &c);
    void gradient(TurtleCommand &c);
    void colour_shift(TurtleCommand &c);

    COLORREF current_colour() const noexcept { return state_.palette[static_cast<size_t>(state_.colour_index)]; }

    // Logical values to pixels while the coordinate system is on.
    float ratio_x() const noexcept { return area_width_ / state_.logical_width; }
    float ratio_y() const noexcept { return area_height_ / state_.logical_height; }
    // A 200-pixel area with a logical width of 100 has the ratio 2, so 30 becomes 60. Callers work
    // out the ratio even while the system is off and the logical sizes may still be 0; the value
    // is then returned without using it.
    int64_t scaled(float ratio, int32_t value) const noexcept
    {
        return state_.coordinates ? static_cast<int64_t>(std::floor(ratio * static_cast<float>(value))) : value;
    }
    int64_t TURTLESCALEX(int32_t v) const noexcept { return scaled(ratio_x(), v); }
    int64_t TURTLESCALEY(int32_t v) const noexcept { return scaled(ratio_y(), v); }
    // Pens and line lengths have no axis of their own, so they take the smaller ratio: 2 across
    // and 1 down scales them by 1.
    int64_t TURTLESCALESIZE(int32_t v) const noexcept { return scaled(std::min(ratio_x(), ratio_y()), v); }

    // The scaled pen, at least one pixel, and the inset that keeps a wide pen inside the area.
    int64_t pen_pixels() const noexcept { return std::max<int64_t>(TURTLESCALESIZE(state_.pen_width), 1); }
    int64_t half_pen() const noexcept { return round_even(static_cast<double>(pen_pixels() - 1) / 2); }
    // The upper limit first, so that the lower one wins when the pen is wider than the area.
    int64_t keep_x(int64_t x) const noexcept
    {
        // With an area of 10..19 and a pen of 3 pixels the inset is 1, and x is kept in 11..18.
        const int64_t inset = half_pen();
        return std::max(std::min(x, x2_ - inset), x1_ + inset);
    }
    int64_t keep_y(int64_t y) const noexcept
    {
        const int64_t inset = half_pen();
        return std::max(std::min(y, y2_ - inset), y1_ + inset);
    }
    Point keep(Point p) const noexcept { return {keep_x(p.x), keep_y(p.y)}; }
    // Not limited to the area; the callers do that, M and L with the pen's inset and D without it.
    Point area_point(int32_t x, int32_t y) const noexcept { return {x1_ + TURTLESCALEX(x), y1_ + TURTLESCALEY(y)}; }
    Point turtle() const noexcept { return {x1_ + state_.turtle.x, y1_ + state_.turtle.y}; }
    // The top-left corner of a box of this size at the turtle: the turtle's place, or centred on it.
    Point box_corner(int64_t width, int64_t height) const noexcept
    {
        // A centred box of width 10 at x = 50 starts at 45. The corner can fall left of or above
        // the area, and the caller decides what to do with it.
        const Point at = turtle();
        if (!state_.centred)
            return at;
        return {round_even(static_cast<double>(at.x) - static_cast<double>(width) / 2),
                round_even(static_cast<double>(at.y) - static_cast<double>(height) / 2)};
    }
    Point current_position() const
    {
        POINT p{};
        GetCurrentPositionEx(dc_, &p);
        return {p.x, p.y};
    }
    void move_to(Point p) const { MoveToEx(dc_, gdi_coordinate(p.x), gdi_coordinate(p.y), nullptr); }

    void TURTLEAPPLYOFFSET(TurtleCommand &c, size_t argument, OffsetMode mode) const;
    Box shape_box(TurtleCommand &c);
    GdiObject<HPEN> shape_pen() const
    {
        // GDI draws the dashed and dotted styles only with a pen one pixel wide, so a coordinate
        // system that scales the pen up also turns them solid.
        return GdiObject<HPEN>(CreatePen(state_.pen_style, gdi_coordinate(pen_pixels()), current_colour()));
    }
    GdiObject<HBRUSH> fill_brush() const;
    void gradient_pass(int32_t type, const Box &part, COLORREF from, COLORREF to);

    HDC dc_;
    int64_t x1_, y1_, x2_, y2_;
    float area_width_, area_height_;
    TurtleState state_;
};

// Pairs each letter of the parser's grammar with its routine. A letter added to the grammar but
// not here would be read without error and draw nothing.
const Renderer::Entry Renderer::kRoutines[] = {
    {'A', &Renderer::repeat_number}, {'B', &Renderer::fill_colour},    {'C', &Renderer::define_colour},
    {'D', &Renderer::pixel},         {'E', &Renderer::ellipse},        {'F', &Renderer::fill},
    {'G', &Renderer::gradient},      {'H', &Renderer::hatch},          {'I', &Renderer::colour_shift},
    {'L', &Renderer::lines},         {'M', &Renderer::move},           {'O', &Renderer::offset},
    {'P', &Renderer::colour_index},  {'R', &Renderer::rectangle},      {'S', &Renderer::pen_style},
    {'T', &Renderer::text_settings}, {'U', &Renderer::palette_scheme}, {'V', &Renderer::coordinate_system},
    {'W', &Renderer::pen_width},     {'X', &Renderer::centre_flag},    {'Z', &Renderer::offset_slot},
};

void Renderer::run(TurtleCommand &command)
{
    const auto found = std::find_if(std::begin(kRoutines), std::end(kRoutines),
                                    [&](const Entry &entry) { return entry.letter == command.letter; });
    if (found != std::end(kRoutines))
        (this->*found->routine)(command);
    // fill_brush may have left the DC transparent. Resetting it here keeps H's background mode
    // from reaching the next command, such as the gaps in a dashed line.
    SetBkMode(dc_, OPAQUE);
}

void Renderer::TURTLEAPPLYOFFSET(TurtleCommand &c, size_t argument, OffsetMode mode) const
{
    // Without a repeat number or slot the argument stays as given, and the lower limits below are
    // not applied either.
    if (state_.repeat <= 0 || state_.slot <= 0)
        return;
    // With an offset of 10 in the slot, an argument of 5 and "A3;", the value is 5 + 10 * 2 = 25.
    // The first pass adds nothing.
    const int64_t value =
        c.arg(argument) + int64_t{state_.offsets[static_cast<size_t>(state_.slot)][mode - 1]} * (state_.repeat - 1);
    // Written back into the command, so the routine goes on reading c.arg(). A width of 20 with
    // offset -10 on pass 5 would be -20 and is held at 2.
    c.set_arg(argument, static_cast<int32_t>(mode == kHeading ? wrap_heading(value)
                                                              : std::max<int64_t>(value, kOffsetFloor[mode - 1])));
}

void Renderer::hatch(TurtleCommand &c)
{
    const int32_t n = c.arg(1);
    // H9 gives hatch 2 on a transparent background. Hatch 0 means a solid brush, so H0 and H7 both
    // fill plainly.
    state_.hatch = n < kTransparentHatches ? n : n - kTransparentHatches;
    state_.background = n < kTransparentHatches ? OPAQUE : TRANSPARENT;
}

void Renderer::offset(TurtleCommand &c)
{
    // The slot must be chosen with Z before O. The parser keeps the mode in 1..6, which makes the
    // index 0..5.
    if (state_.slot >= 1)
        state_.offsets[static_cast<size_t>(state_.slot)][static_cast<size_t>(c.arg(1) - 1)] = c.arg(2);
}

void Renderer::coordinate_system(TurtleCommand &c)
{
    // A size below 16, or one left out and so read as 0, changes nothing: a system already on
    // stays on with its old size. The turtle is stored in pixels and does not move when the system
    // changes.
    if (c.arg(1) == 0) {
        state_.coordinates = false;
    } else if (c.arg(2) >= kSmallestLogicalSide && c.arg(3) >= kSmallestLogicalSide) {
        state_.coordinates = true;
        state_.logical_width = static_cast<float>(c.arg(2));
        state_.logical_height = static_cast<float>(c.arg(3));
    }
}

void Renderer::pixel(TurtleCommand &c)
{
    TURTLEAPPLYOFFSET(c, 1, kX);
    TURTLEAPPLYOFFSET(c, 2, kY);
    const Point p = area_point(c.arg(1), c.arg(2));
    // Only the far edges need a limit, since neither the parser nor the offsets let a coordinate
    // fall below 0.
    SetPixelV(dc_, gdi_coordinate(std::min(p.x, x2_)), gdi_coordinate(std::min(p.y, y2_)), current_colour());
}

void Renderer::move(TurtleCommand &c)
{
    TURTLEAPPLYOFFSET(c, 1, kX);
    TURTLEAPPLYOFFSET(c, 2, kY);
    Point target = area_point(c.arg(1), c.arg(2));
    // When four arguments are given the parser raises the third to at least 1, so 0 here means
    // that only a point was given.
    if (c.arg(3) > 0) {
        TURTLEAPPLYOFFSET(c, 3, kLength);
        TURTLEAPPLYOFFSET(c, 4, kHeading);
        // The step is taken in pixels from the scaled point, as L takes it: its length is scaled once.
        target = TURTLEPOLARPOINT(target, TURTLESCALESIZE(c.arg(3)), c.arg(4));
    }
    target = keep(target);
    // The turtle and the DC's current position are set together: shapes are placed from the one,
    // and LineTo starts from the other.
    state_.turtle = {target.x - x1_, target.y - y1_};
    move_to(target);
}

void Renderer::lines(TurtleCommand &c)
{
    const Point start = keep(turtle());
    // "L50,90,90,4;" runs right, down, left and up at headings 90, 180, 270 and 360, and closes a
    // square if no edge gets in the way.
    const int32_t segments = std::min(c.arg(4), kMostSegments);
    int64_t length = 0;
    int32_t heading = 0, turn = 0, mode = kChain;
    Point end, centre;
    // With no segment count the first two arguments are an end point instead of a length and a
    // heading. The loop below still draws once, because it tests the count after drawing.
    if (segments == 0) {
        TURTLEAPPLYOFFSET(c, 1, kX);
        TURTLEAPPLYOFFSET(c, 2, kY);
        end = area_point(c.arg(1), c.arg(2));
    } else {
        TURTLEAPPLYOFFSET(c, 1, kLength);
        TURTLEAPPLYOFFSET(c, 2, kHeading);
        // At least one pixel, so that a length scaled down to 0 still makes progress.
        length = std::clamp<int64_t>(TURTLESCALESIZE(c.arg(1)), 1, kLongestLine);
        heading = std::clamp(c.arg(2), 1, 360);
        turn = std::min(c.arg(3), kWidestTurn);
        mode = c.arg(5);
        end = TURTLEPOLARPOINT(start, length, heading);
        // Read before the first LineTo moves it; each ray of the star starts from here again.
        if (mode == kStar)
            centre = current_position();
    }
    const GdiObject<HPEN> pen = shape_pen();
    const Selection selected(dc_, pen.get());
    for (int32_t segment = 1;; ++segment) {
        // Limited before it is drawn, and later chain segments are measured from the limited
        // point, so a chain that meets an edge carries on from that edge.
        end = keep(end);
        LineTo(dc_, gdi_coordinate(end.x), gdi_coordinate(end.y));
        // LineTo leaves out its last pixel, so the end point is set on its own.
        SetPixelV(dc_, gdi_coordinate(end.x), gdi_coordinate(end.y), current_colour());
        if (mode == kStar) {
            state_.turtle = {centre.x - x1_, centre.y - y1_};
            move_to(centre);
        }
        if (segment >= segments)
            break;
        // 350 plus a turn of 20 is 370 and wraps to 10.
        heading = wrap_heading(int64_t{heading} + turn);
        // Heading 45 with turn 90 alternates between 45 and 135.
        if (mode == kZigZag)
            turn = -turn;
        end = TURTLEPOLARPOINT(mode == kStar ? centre : current_position(), length, heading);
    }
}

Box Renderer::shape_box(TurtleCommand &c)
{
    TURTLEAPPLYOFFSET(c, 1, kWidth);
    TURTLEAPPLYOFFSET(c, 2, kHeight);
    const int64_t width = TURTLESCALEX(c.arg(1)), height = TURTLESCALEY(c.arg(2));
    // The corner is limited first and the far edges are measured from it. In an area of 0..99 with
    // a one-pixel pen, a centred box 20 wide at x = 5 moves from -5 to 0 and keeps its width,
    // ending at 19; one that starts at 90 is cut at 99.
    const Point corner = keep(box_corner(width, height));
    return {corner.x, corner.y, keep_x(corner.x + width - 1), keep_y(corner.y + height - 1)};
}

GdiObject<HBRUSH> Renderer::fill_brush() const
{
    // Also changes the DC: the background mode and, for a hatch, the background colour that shows
    // between its lines. run() puts the mode back afterwards.
    SetBkMode(dc_, state_.background);
    if (state_.hatch == 0)
        return GdiObject<HBRUSH>(CreateSolidBrush(state_.palette[0]));
    SetBkColor(dc_, state_.palette[0]);
    // Hatches 1..6 become GDI's 0..5, drawn in the current colour over the fill colour.
    return GdiObject<HBRUSH>(CreateHatchBrush(state_.hatch - 1, current_colour()));
}

void Renderer::ellipse(TurtleCommand &c)
{
    enum Figure { kEllipse, kChord, kPie, kArc };
    // The order must match the anchors array below, as the order of Figure must match kFigures.
    enum Anchor { kTopMiddle, kBottomMiddle, kRightMiddle, kLeftMiddle };
    struct Row {
        Anchor start, end;
        Figure figure;
    };
    // Kinds 1..17: half chords (left, right, top, bottom half), quarter pies (top-left, top-right,
    // bottom-right, bottom-left), the same as open arcs, and the whole outline; all counter-clockwise.
    static constexpr Row kKinds[] = {
        {kTopMiddle, kBottomMiddle, kChord}, {kBottomMiddle, kTopMiddle, kChord}, {kRightMiddle, kLeftMiddle, kChord},
        {kLeftMiddle, kRightMiddle, kChord}, {kTopMiddle, kLeftMiddle, kPie},     {kRightMiddle, kTopMiddle, kPie},
        {kBottomMiddle, kRightMiddle, kPie}, {kLeftMiddle, kBottomMiddle, kPie},  {kTopMiddle, kBottomMiddle, kArc},
        {kBottomMiddle, kTopMiddle, kArc},   {kRightMiddle, kLeftMiddle, kArc},   {kLeftMiddle, kRightMiddle, kArc},
        {kTopMiddle, kLeftMiddle, kArc},     {kRightMiddle, kTopMiddle, kArc},    {kBottomMiddle, kRightMiddle, kArc},
        {kLeftMiddle, kBottomMiddle, kArc},  {kTopMiddle, kTopMiddle, kArc},
    };
    const Box box = shape_box(c);
    const int kind = c.arg(3);
    const GdiObject<HBRUSH> brush = fill_brush();
    const GdiObject<HPEN> pen = shape_pen();
    // Declared after the brush and the pen, so destroyed before them; GDI does not delete an
    // object that is still selected.
    const Selection with_brush(dc_, brush.get()), with_pen(dc_, pen.get());
    const int left = gdi_coordinate(box.left), top = gdi_coordinate(box.top), right = gdi_coordinate(box.right + 1),
              bottom = gdi_coordinate(box.bottom + 1);
    // A missing third argument reads as 0 and gives the full, filled ellipse, as does any kind
    // above 17.
    if (kind < 1 || kind > static_cast<int>(std::size(kKinds))) {
        Ellipse(dc_, left, top, right, bottom);
        return;
    }
    const int mx = round_even(static_cast<double>(box.right - box.left) / 2 + static_cast<double>(box.left));
    const int my = round_even(static_cast<double>(box.bottom - box.top) / 2 + static_cast<double>(box.top));
    const POINT anchors[] = {{mx, top}, {mx, gdi_coordinate(box.bottom)}, {gdi_coordinate(box.right), my}, {left, my}};
    // Kind 6 goes counter-clockwise from the right middle to the top middle: the top-right quarter
    // as a pie.
    const Row &row = kKinds[kind - 1];
    const POINT from = anchors[row.start], to = anchors[row.end];
    using Figurer = BOOL(WINAPI *)(HDC, int, int, int, int, int, int, int, int);
    // The null entry stands for kEllipse, which no row of kKinds uses.
    static constexpr Figurer kFigures[] = {nullptr, Chord, Pie, Arc};
    kFigures[row.figure](dc_, left, top, right, bottom, from.x, from.y, to.x, to.y);
}

void Renderer::rectangle(TurtleCommand &c)
{
    const Box box = shape_box(c);
    // The argument is a radius and RoundRect takes the full width of the corner ellipse, hence the
    // doubling, up to half the side. On a box from 0 to 100 a radius of 10 gives 20, and 40 gives
    // 50 instead of 80.
    const int64_t corner_width =
        std::min<int64_t>(2 * TURTLESCALEX(c.arg(3)), round_even(static_cast<double>(box.right - box.left) / 2));
    const int64_t corner_height =
        std::min<int64_t>(2 * TURTLESCALEY(c.arg(4)), round_even(static_cast<double>(box.bottom - box.top) / 2));
    const GdiObject<HPEN> pen = shape_pen();
    const Selection with_pen(dc_, pen.get());
    // Pending text turns R into a text box: the box is handed over with its inclusive corners and
    // no filled rectangle is drawn here.
    if (!state_.text.pending.empty()) {
        draw_turtle_text(dc_, state_.text, box.left, box.top, box.right, box.bottom, current_colour());
        return;
    }
    const GdiObject<HBRUSH> brush = fill_brush();
    const Selection with_brush(dc_, brush.get());
    const int left = gdi_coordinate(box.left), top = gdi_coordinate(box.top), right = gdi_coordinate(box.right + 1),
              bottom = gdi_coordinate(box.bottom + 1);
    // The width alone decides: without it the corners are square, whatever the height.
    if (corner_width == 0)
        Rectangle(dc_, left, top, right, bottom);
    else
        RoundRect(dc_, left, top, right, bottom, gdi_coordinate(corner_width), gdi_coordinate(corner_height));
}

void Renderer::fill(TurtleCommand &c)
{
    const GdiObject<HBRUSH> brush = fill_brush();
    // The outline takes the fill colour at one pixel, independent of S and W, so the filled area
    // shows no border in the drawing colour.
    const GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, state_.palette[0]));
    const Selection with_brush(dc_, brush.get()), with_pen(dc_, pen.get());
    SetROP2(dc_, fill_operation(c.arg(1)));
    Rectangle(dc_, gdi_coordinate(x1_), gdi_coordinate(y1_), gdi_coordinate(x2_ + 1), gdi_coordinate(y2_ + 1));
    // The raster operation stays with the DC, so it must go back to plain copying before the next
    // command draws.
    SetROP2(dc_, R2_COPYPEN);
}

// Lines of the part, each in its own colour from `from` to `to`: type 0 columns left to right, 1 right
// to left, 2 rows top to bottom, 3 bottom to top. Only the lines inside the DC's clip box are drawn.
void Renderer::gradient_pass(int32_t type, const Box &part, COLORREF from, COLORREF to)
{
    RECT clip{};
    if (GetClipBox(dc_, &clip) == ERROR)
        return;
    const bool columns = type <= 1, reversed = type == 1 || type == 3;
    const int64_t first = columns ? part.left : part.top, last = columns ? part.right : part.bottom;
    const int64_t across_first = columns ? part.top : part.left, across_last = columns ? part.bottom : part.right;
    const int64_t lines = last - first; // the steps between the first line and the last
    // An area can be far larger than what is visible, and each line costs a pen. Steps still count
    // from the part's own first line, so a partial repaint gets the same colours: in a part of
    // 0..100 clipped to start at 40, the first line drawn is step 40 of 100.
    const int64_t visible_first = std::max<int64_t>(first, columns ? clip.left : clip.top);
    const int64_t visible_last = std::min<int64_t>(last, (columns ? clip.right : clip.bottom) - 1);
    for (int64_t at = visible_first; at <= visible_last; ++at) {
        const int64_t step = reversed ? last - at : at - first;
        const GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, turtle_colour_between(from, to, step, lines)));
        const Selection with_pen(dc_, pen.get());
        if (columns) {
            MoveToEx(dc_, gdi_coordinate(at), gdi_coordinate(across_first), nullptr);
            // One past the end, because LineTo leaves out its last pixel.
            LineTo(dc_, gdi_coordinate(at), gdi_coordinate(across_last + 1));
        } else {
            MoveToEx(dc_, gdi_coordinate(across_first), gdi_coordinate(at), nullptr);
            LineTo(dc_, gdi_coordinate(across_last + 1), gdi_coordinate(at));
        }
    }
}

void Renderer::gradient(TurtleCommand &c)
{
    // The passes move the DC's current position, from which a following L draws, so it is restored
    // at the end.
    const Point saved = current_position();
    Box box{x1_, y1_, x2_, y2_};
    // Without a width the gradient covers the whole area. Its lines are always one pixel wide, so
    // the box takes no pen inset.
    if (c.arg(4) != 0) {
        TURTLEAPPLYOFFSET(c, 4, kWidth);
        TURTLEAPPLYOFFSET(c, 5, kHeight);
        const int64_t width = TURTLESCALEX(c.arg(4)), height = TURTLESCALEY(c.arg(5));
        const Point corner = box_corner(width, height);
        box.left = std::min(corner.x, x2_);
        box.top = std::min(corner.y, y2_);
        box.right = std::min(box.left + width - 1, x2_);
        box.bottom = std::min(box.top + height - 1, y2_);
    }
    const COLORREF from = state_.palette[static_cast<size_t>(c.arg(1))];
    const COLORREF to = state_.palette[static_cast<size_t>(c.arg(2))];
    const int32_t type = c.arg(3);
    // Types 4..7 run two passes that meet in the middle: 4 and 5 side by side, 6 and 7 one above the other.
    struct Split {
        bool vertical;
        int32_t first_type, second_type;
    };
    // Type 4 runs from the outer edges to `to` in the middle; type 5 starts with `from` in the
    // middle. Types 6 and 7 do the same for rows.
    static constexpr Split kSplits[] = {{false, 0, 1}, {false, 1, 0}, {true, 2, 3}, {true, 3, 2}};
    if (type >= 0 && type <= 3) {
        gradient_pass(type, box, from, to);
    } else if (type >= 4 && type <= 7) {
        const Split &split = kSplits[type - 4];
        Box first = box, second = box;
        if (split.vertical) {
            // A box from 0 to 100 splits into 0..50 and 51..100. The limit below keeps the second
            // half inside a box only one line high.
            first.bottom = round_even(static_cast<double>(box.bottom - box.top) / 2) + box.top;
            second.top = std::min(first.bottom + 1, box.bottom);
        } else {
            first.right = round_even(static_cast<double>(box.right - box.left) / 2) + box.left;
            second.left = std::min(first.right + 1, box.right);
        }
        gradient_pass(split.first_type, first, from, to);
        gradient_pass(split.second_type, second, from, to);
    } else {
        // The parser allows types up to 32; 8 and above draw like type 1.
        gradient_pass(1, box, from, to);
    }
    move_to(saved);
}

// Adds r, g and b to every pixel of the area that the DC shows, through a copy of it.
void Renderer::colour_shift(TurtleCommand &c)
{
    RECT clip{};
    if (GetClipBox(dc_, &clip) == ERROR)
        return;
    // The results fit an int, since each is bounded by the clip box or by a corner that came in as
    // 32 bits.
    const int left = static_cast<int>(std::max<int64_t>(x1_, clip.left));
    const int top = static_cast<int>(std::max<int64_t>(y1_, clip.top));
    const int right = static_cast<int>(std::min<int64_t>(x2_ + 1, clip.right));
    const int bottom = static_cast<int>(std::min<int64_t>(y2_ + 1, clip.bottom));
    if (right <= left || bottom <= top)
        return;
    const int width = right - left, height = bottom - top;
    void *bits = nullptr;
    const GdiObject<HBITMAP> copy(CREATETOPDOWNDIB(dc_, 32, width, height, &bits));
    const MemoryDc memory(dc_);
    if (!copy || !bits || !memory.get())
        return;
    const Selection selected(memory.get(), copy.get());
    if (!BitBlt(memory.get(), 0, 0, width, height, dc_, left, top, SRCCOPY))
        return;
    // GDI may batch its calls, so the copy must be finished before its bits are read directly.
    GdiFlush();
    // Stored blue, green, red, and a fourth byte that stays.
    const int shifts[3] = {c.arg(3), c.arg(2), c.arg(1)};
    auto *byte = static_cast<BYTE *>(bits);
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // At 32 bits a pixel the rows have no padding, so the whole bitmap is walked as one run.
    for (size_t i = 0; i < pixels; ++i, byte += 4)
        for (size_t k = 0; k < 3; ++k)
            byte[k] = static_cast<BYTE>(std::clamp(byte[k] + shifts[k], 0, 255));
    BitBlt(dc_, left, top, width, height, memory.get(), 0, 0, SRCCOPY);
}

} // namespace

bool render_turtle(std::string_view text, HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Without a DC the text is only read, for its error flag.
    std::optional<Renderer> renderer;
    if (dc) {
        // Matches the turtle's starting place at the top-left corner, so an L before any M starts
        // there.
        MoveToEx(dc, x1, y1, nullptr);
        renderer.emplace(dc, x1, y1, x2, y2);
    }
    for (size_t position = 0;;) {
        TurtleCommand command = TURTLEPARSECOMMAND(text, position);
        if (command.letter == 0)
            return false;
        // True means an error. The commands before the bad one are already drawn, and the rest of
        // the text is not read.
        if (command.letter == '?')
            return true;
        if (renderer)
            renderer->run(command);
    }
}

} // namespace vn
