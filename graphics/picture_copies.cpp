// Copies between pictures: the 32-bit copy of a picture with an effect and alpha from colour keys, and
// block copies between bitmaps, named pictures and canvas buffers. Only exports.
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/edge.h"
#include "core/gdi.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "graphics/canvas.h"
#include "graphics/drawing.h"
#include "graphics/drawing_state.h"
#include "graphics/pictures.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

// VN_COPYPICTTODIB: a 32-bit top-down copy with an optional effect and alpha from up to four keys.
std::string copy_to_dib(std::string_view picture, int32_t *pixels_out, int32_t effect, int32_t parameter,
                        std::array<int32_t, 4> keys)
{
    // Zeroed at once, so each early return below leaves no address behind.
    put<int32_t>(pixels_out, 0);
    const HBITMAP source = image_handle(picture);
    PixelBuffer buffer;
    // The source is read before the new picture is created, so a source that is missing or
    // unreadable leaves no empty picture in the table.
    if (!source || !read_pixels(source, buffer))
        return {};
    void *address = nullptr;
    std::string name = create_dib_picture(32, buffer.width, buffer.height, &address);
    if (name.empty())
        return {};
    if (effect != 0) {
        // With an effect, the first key is also the effect's argument and the other three are
        // dropped. The alpha step comes afterwards, so it works on the colours the effect has
        // produced.
        APPLYPIXELEFFECT(buffer.span(), effect, parameter, keys[0]);
        keys[1] = keys[2] = keys[3] = kNoKey;
    }
    // The first key switches the alpha step on: without it, the other keys have no effect either.
    if (keys[0] != kNoKey) {
        // A key's alpha depends on its position, not on how many keys are given: with only the
        // first and third set, their alphas are 0 and 128.
        constexpr std::array<uint8_t, 4> kAlphas = {0, 64, 128, 192};
        std::vector<KeyAlpha> pairs;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != kNoKey)
                pairs.push_back({static_cast<COLORREF>(keys[i]), kAlphas[i]});
        ALPHAFROMKEYS(buffer.span(), pairs);
    }
    // GDI may still hold drawing calls in its batch; they have to be finished before a bitmap's
    // memory is written directly.
    GdiFlush();
    // One copy is enough because both sides have the same width and height, and rows of 32-bit
    // pixels need no padding: 10 by 5 pixels are 200 bytes.
    std::memcpy(address, buffer.pixels.get(), buffer.span().size_bytes());
    // The address is given out only once the pixels are in place. It points into the new picture's
    // bitmap, so it is good only while that bitmap exists.
    put(pixels_out, static_cast<int32_t>(reinterpret_cast<INT_PTR>(address)));
    return name;
}

// VN_BCOPYBLOCK: both bitmaps in DCs for the copy (one DC when they are the same bitmap).
void copy_bitmap_block(HBITMAP source, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP target, int32_t x2,
                       int32_t y2)
{
    // Failed lookups arrive here as null handles, so the exports pass them on without tests of
    // their own.
    if (!is_bitmap(source) || !is_bitmap(target))
        return;
    const WindowDc screen;
    const MemoryDc from_memory(screen.get()), to_memory(screen.get());
    const BitmapSelection from(from_memory.get(), source);
    // A bitmap can be selected into only one DC at a time, so this fails for one that is in use
    // elsewhere, and nothing is copied.
    if (!from)
        return;
    // For the same reason, one bitmap cannot be put into both DCs; a copy within it uses a single
    // DC as source and target.
    if (source == target) {
        copy_block(from.dc(), x, y, width, height, from.dc(), x2, y2);
        return;
    }
    const BitmapSelection to(to_memory.get(), target);
    if (to)
        copy_block(from.dc(), x, y, width, height, to.dc(), x2, y2);
}

// A canvas buffer's bitmap; none while a canvas is open (an open canvas holds its bitmaps in its DCs).
HBITMAP canvas_buffer(std::string_view form, int32_t id, int32_t buffer)
{
    if (open_canvas())
        return nullptr;
    const HWND canvas = CONTROLHANDLE(form, id, true);
    // The canvas message below is sent only to a window of the canvas class; any other control
    // counts as having no buffer.
    if (!canvas || WINDOWCLASSNAME(canvas) != kCanvasClass)
        return nullptr;
    // Only 2 selects the second buffer; any other number means the first.
    return reinterpret_cast<HBITMAP>(SendMessageA(canvas, kCanvasBitmap, buffer == 2 ? 2 : 1, 0));
}

} // namespace
} // namespace vn

using namespace vn;

VN_EXPORT(VNTEXT)
VN_COPYPICTTODIB(VNTEXT picture, int32_t *pixels, int32_t effect, int32_t parameter, int32_t key1, int32_t key2,
                 int32_t key3, int32_t key4)
{
    TextArg name(picture);
    // Zeroed here too, because away from the GUI thread copy_to_dib does not run and the result is
    // just an empty name.
    put<int32_t>(pixels, 0);
    return guarded<VNTEXT>(nullptr, [&] {
        return make_text(on_gui_thread() ? copy_to_dib(name.view(), pixels, effect, parameter, {key1, key2, key3, key4})
                                         : "");
    });
}

VN_EXPORT(void)
VN_BCOPYBLOCK(HBITMAP source, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP target, int32_t x2,
              int32_t y2)
{
    guarded([&] {
        if (on_gui_thread())
            copy_bitmap_block(source, x, y, width, height, target, x2, y2);
    });
}

VN_EXPORT(void)
VN_PCOPYBLOCK(VNTEXT source, int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT target, int32_t x2, int32_t y2)
{
    TextArg from(source), to(target);
    guarded([&] {
        // Both names are resolved to bitmaps first. If either has none, or if both lead to the
        // same bitmap, copy_bitmap_block deals with it.
        if (on_gui_thread())
            copy_bitmap_block(image_handle(from.view()), x, y, width, height, image_handle(to.view()), x2, y2);
    });
}

VN_EXPORT(void)
VN_CCOPYBLOCKC(VNTEXT form, int32_t id, int32_t buffer, int32_t x, int32_t y, int32_t width, int32_t height,
               VNTEXT form2, int32_t id2, int32_t buffer2, int32_t x2, int32_t y2)
{
    TextArg from(form), to(form2);
    guarded([&] {
        // Copying between the two buffers of one canvas works as well, since each is a bitmap of
        // its own. While any canvas is open, both lookups give null and nothing is copied.
        if (on_gui_thread())
            copy_bitmap_block(canvas_buffer(from.view(), id, buffer), x, y, width, height,
                              canvas_buffer(to.view(), id2, buffer2), x2, y2);
    });
}

VN_EXPORT(void)
VN_CCOPYBLOCKP(VNTEXT form, int32_t id, int32_t buffer, int32_t x, int32_t y, int32_t width, int32_t height,
               VNTEXT picture, int32_t x2, int32_t y2)
{
    TextArg from(form), to(picture);
    guarded([&] {
        // Only the source is a canvas buffer here, but an open canvas still stops the copy,
        // because its lookup gives null.
        if (on_gui_thread())
            copy_bitmap_block(canvas_buffer(from.view(), id, buffer), x, y, width, height, image_handle(to.view()), x2,
                              y2);
    });
}

VN_EXPORT(void)
VN_PCOPYBLOCKC(VNTEXT picture, int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT form, int32_t id,
               int32_t buffer, int32_t x2, int32_t y2)
{
    TextArg from(picture), to(form);
    guarded([&] {
        // The buffer's bitmap is changed and nothing more: this call does not ask the canvas
        // window to repaint.
        if (on_gui_thread())
            copy_bitmap_block(image_handle(from.view()), x, y, width, height, canvas_buffer(to.view(), id, buffer), x2,
                              y2);
    });
}
