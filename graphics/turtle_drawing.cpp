// The turtle drawing exports: RENDERTURTLE, and a turtle text drawn into a rectangle of a DC, the
// canvas or the page, which draws only once the turtle picture class is registered.
#include <cstdint>
#include <string_view>

#include "controls/sibling_modules.h"
#include "core/edge.h"
#include "core/gdi.h"
#include "core/ole_text.h"
#include "graphics/drawing_state.h"
#include "graphics/print_job.h"
#include "graphics/turtle_picture.h"
#include "graphics/turtle_renderer.h"
#include "vorna.h"

namespace vn {
namespace {

// x .. x + width - 1 of the drawing exports, within 32 bits.
int32_t last_of(int32_t first, int32_t size) noexcept { return gdi_coordinate(int64_t{first} + size - 1); }

// The renderer of the drawing exports, set once the turtle class is registered.
using TurtleRenderer = bool (*)(std::string_view, HDC, int32_t, int32_t, int32_t, int32_t);
TurtleRenderer g_renderer = nullptr;

void draw_turtle(HDC dc, std::string_view text, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (ENSURETURTLECLASS() && g_renderer)
        g_renderer(text, dc, x, y, last_of(x, width), last_of(y, height));
}

} // namespace

void connect_turtle_renderer() noexcept { g_renderer = render_turtle; }

} // namespace vn

using namespace vn;

VN_EXPORT(void) RENDERTURTLE(VNTEXT text, HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t *error)
{
    TextArg commands(text);
    put(error, guarded(0, [&] { return render_turtle(commands.view(), dc, x1, y1, x2, y2) ? 1 : 0; }));
}

VN_EXPORT(void) VN_DCDRAWTURTLE(HDC dc, VNTEXT text, int32_t x, int32_t y, int32_t width, int32_t height)
{
    TextArg commands(text);
    draw_on(dc, [&](HDC target) { draw_turtle(target, commands.view(), x, y, width, height); });
}

VN_EXPORT(void) VN_CDRAWTURTLE(VNTEXT text, int32_t x, int32_t y, int32_t width, int32_t height)
{
    TextArg commands(text);
    draw_on(canvas_dc(), [&](HDC target) { draw_turtle(target, commands.view(), x, y, width, height); });
}

VN_EXPORT(void) VN_LDRAWTURTLE(VNTEXT text, int32_t x, int32_t y, int32_t width, int32_t height)
{
    TextArg commands(text);
    draw_on(PAGEDRAWDC(), [&](HDC target) { draw_turtle(target, commands.view(), x, y, width, height); });
}
