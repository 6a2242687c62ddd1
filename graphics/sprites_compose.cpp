// The sprite compositor: each sprite is clipped to the area once, then one tight row loop, chosen
// by mirroring and translucency before any pixel is touched, blends its rows: four pixels at a time
// where no edge code is among them, else pixel by pixel with the blend tables.
#include "graphics/sprites_compose.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <vector>

namespace vn {
namespace {

constexpr int32_t kDivideSize = 25501;  // A[i] = i / 100 for i = 0..25500
constexpr int32_t kProductSize = 25857; // B[i * 256 + j] = i * j for i = 0..100, j = 0..255
constexpr int32_t kFullWeight = 100;
constexpr uint32_t kColorBytes = 0x00FFFFFFu, kFourthByte = 0xFF000000u;

struct BlendTables {
    std::vector<uint8_t> divide{0};
    std::vector<int32_t> products{0};
    bool built = false;
} g_tables;

// The blend of one pixel over another with the weights whose product rows are given: each channel
// A[B[w, p] + B[100 - w, d]]; the target's fourth byte stays.
inline uint32_t blend(uint32_t p, uint32_t d, const int32_t *sprite_row, const int32_t *back_row,
                      const uint8_t *divide) noexcept
{
    const uint32_t blue = divide[sprite_row[p & 0xFF] + back_row[d & 0xFF]];
    const uint32_t green = divide[sprite_row[(p >> 8) & 0xFF] + back_row[(d >> 8) & 0xFF]];
    const uint32_t red = divide[sprite_row[(p >> 16) & 0xFF] + back_row[(d >> 16) & 0xFF]];
    return (d & kFourthByte) | (red << 16) | (green << 8) | blue;
}

// What the row loops share for one sprite.
struct RowContext {
    uint32_t transparent;
    int32_t opacity; // 100 - translucency
    float smoothing;
    const int32_t *sprite_row; // B row (100 - translucency)
    const int32_t *back_row;   // B row translucency
    const int32_t *products;
    const uint8_t *divide;
};

// An edge pixel (code L, c in its fourth byte) weighs floor(s * ((100 - E) * c) / (L + 1)); the weight
// stays inside the tables whatever the byte holds.
inline uint32_t blend_edge(uint32_t p, uint32_t d, const RowContext &c) noexcept
{
    const int32_t length = static_cast<int32_t>(p >> 28), place = static_cast<int32_t>((p >> 24) & 0xF);
    const float weight =
        std::floor(c.smoothing * static_cast<float>(c.opacity * place) / static_cast<float>(length + 1));
    const int32_t w = weight >= 0 ? static_cast<int32_t>(std::min(weight, static_cast<float>(kFullWeight))) : 0;
    return blend(p, d, c.products + w * 256, c.products + (kFullWeight - w) * 256, c.divide);
}

// One pixel of a row by the formulas, with the table look-ups.
template <bool Translucent>
inline void compose_pixel(uint32_t p, uint32_t *dst, uint32_t transparent, const RowContext &context) noexcept
{
    if (p == transparent)
        return;
    if (p & kFourthByte)
        *dst = blend_edge(p, *dst, context);
    else if constexpr (Translucent)
        *dst = blend(p, *dst, context.sprite_row, context.back_row, context.divide);
    else
        *dst = (*dst & kFourthByte) | (p & kColorBytes);
}

// Four pixels at once, for groups without an edge code: each channel (w * p + (100 - w) * d) / 100 in
// 16-bit lanes, the division as (x * 41944) >> 22, which equals x / 100 for every x up to 25500.
template <bool Translucent> struct FourPixels {
    __m128i sprite_weight, back_weight, divisor, transparent, fourth, zero;

    explicit FourPixels(const RowContext &context) noexcept
        : sprite_weight(_mm_set1_epi16(static_cast<int16_t>(context.opacity))),
          back_weight(_mm_set1_epi16(static_cast<int16_t>(kFullWeight - context.opacity))),
          divisor(_mm_set1_epi16(static_cast<int16_t>(41944))),
          transparent(_mm_set1_epi32(static_cast<int32_t>(context.transparent))),
          fourth(_mm_set1_epi32(static_cast<int32_t>(kFourthByte))), zero(_mm_setzero_si128())
    {
    }

    // False (and nothing written) when a pixel of the group carries an edge code.
    bool compose(__m128i p, uint32_t *dst) const noexcept
    {
        const __m128i coded = _mm_cmpeq_epi32(_mm_and_si128(p, fourth), zero);
        const __m128i skip = _mm_cmpeq_epi32(p, transparent);
        // A transparent pixel may carry no code; any other pixel with a code leaves the group.
        if (_mm_movemask_epi8(_mm_or_si128(coded, skip)) != 0xFFFF)
            return false;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(dst));
        __m128i color;
        if constexpr (Translucent) {
            const auto half = [&](__m128i ps, __m128i ds) {
                const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(ps, sprite_weight), _mm_mullo_epi16(ds, back_weight));
                return _mm_srli_epi16(_mm_mulhi_epu16(sum, divisor), 6);
            };
            color = _mm_packus_epi16(half(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(d, zero)),
                                     half(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(d, zero)));
        } else {
            color = p;
        }
        const __m128i drawn = _mm_or_si128(_mm_andnot_si128(fourth, color), _mm_and_si128(fourth, d));
        const __m128i out = _mm_or_si128(_mm_and_si128(skip, d), _mm_andnot_si128(skip, drawn));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst), out);
        return true;
    }
};

// One target row: `count` pixels from dst on, their sources from src on in steps of Step.
template <int Step, bool Translucent>
void compose_row(const uint32_t *src, uint32_t *dst, int32_t count, const RowContext &context) noexcept
{
    const uint32_t transparent = context.transparent;
    const FourPixels<Translucent> four(context);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4, src += 4 * Step, dst += 4) {
        __m128i p;
        if constexpr (Step > 0) {
            p = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src));
        } else {
            p = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(src - 3)), _MM_SHUFFLE(0, 1, 2, 3));
        }
        if (four.compose(p, dst))
            continue;
        for (int k = 0; k < 4; ++k)
            compose_pixel<Translucent>(src[k * Step], dst + k, transparent, context);
    }
    for (; i < count; ++i, src += Step, ++dst)
        compose_pixel<Translucent>(*src, dst, transparent, context);
}

using RowLoop = void (*)(const uint32_t *, uint32_t *, int32_t, const RowContext &) noexcept;
constexpr RowLoop kRowLoops[2][2] = {{compose_row<1, false>, compose_row<1, true>},
                                     {compose_row<-1, false>, compose_row<-1, true>}};

} // namespace

void BUILDBLENDTABLES(int32_t mode)
{
    if (mode == 0) {
        g_tables = {};
        return;
    }
    std::vector<uint8_t> divide(kDivideSize);
    for (int32_t i = 0; i < kDivideSize; ++i)
        divide[static_cast<size_t>(i)] = static_cast<uint8_t>(i / 100);
    std::vector<int32_t> products(kProductSize, 0);
    for (int32_t i = 0; i <= kFullWeight; ++i)
        for (int32_t j = 0; j < 256; ++j)
            products[static_cast<size_t>(i * 256 + j)] = i * j;
    g_tables.divide = std::move(divide);
    g_tables.products = std::move(products);
    g_tables.built = true;
}

void FREEBLENDTABLES() noexcept
{
    g_tables.divide = {};
    g_tables.products = {};
    g_tables.built = false;
}

void compose_sprite(const PixelPlane &target, int32_t left, int32_t top, int32_t right, int32_t bottom,
                    const SpriteImage &sprite) noexcept
{
    if (!g_tables.built || !target.pixels || !sprite.strip || sprite.frame_width <= 0 || sprite.frame_height <= 0)
        return;
    // The sprite's rectangle in 64 bits, so that no position overflows, clipped to the area once.
    const int64_t x0 = std::max<int64_t>(left, sprite.x);
    const int64_t x1 = std::min<int64_t>(right, int64_t{sprite.x} + sprite.frame_width);
    const int64_t y0 = std::max<int64_t>(top, sprite.y);
    const int64_t y1 = std::min<int64_t>(bottom, int64_t{sprite.y} + sprite.frame_height);
    if (x0 >= x1 || y0 >= y1)
        return;

    const int32_t translucency = std::clamp(sprite.translucency, 0, kFullWeight);
    RowContext context{sprite.transparent,
                       kFullWeight - translucency,
                       sprite.smoothing,
                       g_tables.products.data() + (kFullWeight - translucency) * 256,
                       g_tables.products.data() + translucency * 256,
                       g_tables.products.data(),
                       g_tables.divide.data()};
    const RowLoop row_loop = kRowLoops[sprite.mirror_h ? 1 : 0][translucency ? 1 : 0];

    const uint32_t *frame = sprite.strip + size_t(sprite.frame - 1) * size_t(sprite.frame_width);
    const auto first_column = static_cast<int32_t>(x0 - sprite.x);
    const int32_t source_column = sprite.mirror_h ? sprite.frame_width - 1 - first_column : first_column;
    const auto count = static_cast<int32_t>(x1 - x0);
    for (int64_t ty = y0; ty < y1; ++ty) {
        const auto row = static_cast<int32_t>(ty - sprite.y);
        const int32_t source_row = sprite.mirror_v ? sprite.frame_height - 1 - row : row;
        const uint32_t *src = frame + size_t(source_row) * size_t(sprite.strip_width) + source_column;
        uint32_t *dst = target.pixels + size_t(ty) * size_t(target.width) + size_t(x0);
        row_loop(src, dst, count, context);
    }
}

void clear_edge_codes(std::span<uint32_t> strip) noexcept
{
    for (uint32_t &pixel : strip)
        pixel &= kColorBytes;
}

namespace {

constexpr int32_t kLongestRun = 15;

// The codes being built: a code byte (0 = none) and the colour it takes, per strip pixel.
struct EdgeMap {
    const std::vector<uint32_t> &work;
    int32_t width, height;
    uint32_t transparent;
    std::vector<uint8_t> codes;
    std::vector<uint32_t> colors;

    size_t at(int32_t x, int32_t y) const noexcept { return size_t(y) * size_t(width) + size_t(x); }
    bool solid(int32_t x, int32_t y) const noexcept { return work[at(x, y)] != transparent; }
    bool solid_above_or_below(int32_t x, int32_t y) const noexcept
    {
        return (y > 0 && solid(x, y - 1)) || (y + 1 < height && solid(x, y + 1));
    }
    bool solid_left_or_right(int32_t x, int32_t y) const noexcept
    {
        return (x > 0 && solid(x - 1, y)) || (x + 1 < width && solid(x + 1, y));
    }

    // One scan along a line of `size` pixels from `first` in steps of `step` (+1 or -1); `place`
    // gives the pixel's (x, y) for a position on the line.
    template <class Place, class Beside>
    void scan(int32_t size, int32_t first, int32_t step, Place place, Beside beside, bool vertical)
    {
        int32_t i = first;
        auto inside = [&](int32_t k) { return k >= 0 && k < size; };
        while (inside(i)) {
            const auto [x, y] = place(i);
            if (!solid(x, y)) {
                i += step;
                continue;
            }
            const uint32_t color = work[at(x, y)];
            const int32_t start = i + step;
            int32_t length = 0;
            for (int32_t k = start; length < kLongestRun && inside(k); k += step) {
                const auto [kx, ky] = place(k);
                if (solid(kx, ky) || !(this->*beside)(kx, ky))
                    break;
                ++length;
            }
            for (int32_t n = 0; n < length; ++n) {
                const auto [kx, ky] = place(start + n * step);
                const size_t p = at(kx, ky);
                if (vertical && codes[p] != 0 && length <= 1)
                    continue;
                codes[p] = static_cast<uint8_t>((length << 4) | (length - n));
                colors[p] = color;
            }
            i = start + length * step;
        }
    }
};

} // namespace

void build_edge_codes(uint32_t *strip, int32_t width, int32_t height, uint32_t transparent)
{
    if (!strip || width <= 0 || height <= 0)
        return;
    const size_t count = size_t(width) * size_t(height);
    const std::vector<uint32_t> work(strip, strip + count);
    EdgeMap map{work, width, height, transparent, std::vector<uint8_t>(count, 0), std::vector<uint32_t>(count, 0)};
    for (int32_t y = 0; y < height; ++y) {
        const auto place = [y](int32_t i) { return std::pair{i, y}; };
        map.scan(width, 0, 1, place, &EdgeMap::solid_above_or_below, false);
        map.scan(width, width - 1, -1, place, &EdgeMap::solid_above_or_below, false);
    }
    for (int32_t x = 0; x < width; ++x) {
        const auto place = [x](int32_t i) { return std::pair{x, i}; };
        map.scan(height, 0, 1, place, &EdgeMap::solid_left_or_right, true);
        map.scan(height, height - 1, -1, place, &EdgeMap::solid_left_or_right, true);
    }
    for (size_t p = 0; p < count; ++p)
        if (map.codes[p])
            strip[p] = (map.colors[p] & kColorBytes) | (uint32_t{map.codes[p]} << 24);
}

} // namespace vn
