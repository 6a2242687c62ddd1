// The pixel effects as look-up tables: each effect fills three tables once per call, and one of four
// plain loops (by channel or by weighted sum, keyed or not) applies them to every pixel.
#include "graphics/pixel_effects.h"

#include <algorithm>
#include <array>

namespace vn {
namespace {

// Recolours 32-bit pixels in place by table look-up, and separately turns key colours into alpha.
// APPLYPIXELEFFECT picks a row of kEffects, lets its fill function compute three output tables,
// then runs the loop that suits the weights and the key. Fill function and loop must agree on how
// the tables are indexed, and the weights stored beside them tell both. An effect's arithmetic
// thus runs once for each index, however many pixels there are. ALPHAFROMKEYS uses no effect
// tables: it matches up to four colours and writes premultiplied pixels. Neither keeps anything
// between calls.
constexpr int kLargestSum = 6 * 255; // 2R + 3G + B

// How an effect reads a pixel: each channel on its own (weights 0), or the weighted sum of the three.
struct Weights {
    // Code elsewhere tests red alone to tell the two ways apart, so a weighted set needs a red
    // weight other than 0.
    int red = 0, green = 0, blue = 0;
    // The highest index such a sum can reach: 1530 for kGrey6, 765 for kGrey3.
    int largest() const noexcept { return 255 * (red + green + blue); }
};
// Dividing by the total of the weights gives a grey. With kGrey6, red 100, green 200 and blue 50
// sum to 200 + 600 + 50 = 850, and 850 / 6 = 141; kGrey3 gives 350 / 3 = 116.
constexpr Weights kByChannel{}, kGrey6{2, 3, 1}, kGrey3{1, 1, 1};

// The tables of one effect: indexed by the channel's own value, or by the weighted sum.
struct EffectTables {
    // Must be set before the tables are filled, because the fill helpers take their range from it.
    Weights weights;
    // Sized for the largest sum; effects by channel use the first 256 entries and leave the rest
    // at 0.
    std::array<uint8_t, kLargestSum + 1> red{}, green{}, blue{};
};

// Lets the effect formulas run below 0 or above 255 without wrapping in the byte.
uint8_t clamp_channel(int value) noexcept { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// Every output channel as one function of the index.
template <class Value> void fill_all(EffectTables &tables, Value value)
{
    // Without this choice an effect by channel would get a range of 0 and fill a single entry.
    const int last = tables.weights.red ? tables.weights.largest() : 255;
    for (int i = 0; i <= last; ++i)
        tables.red[i] = tables.green[i] = tables.blue[i] = clamp_channel(value(i));
}

// Each channel by its own function of its own value.
template <class Red, class Green, class Blue> void fill_channels(EffectTables &tables, Red red, Green green, Blue blue)
{
    // Fills 256 entries, so it suits effects without weights; a weighted sum would index beyond
    // them.
    for (int c = 0; c <= 255; ++c) {
        tables.red[c] = clamp_channel(red(c));
        tables.green[c] = clamp_channel(green(c));
        tables.blue[c] = clamp_channel(blue(c));
    }
}

constexpr auto kSame = [](int c) { return c; };
constexpr auto kZero = [](int) { return 0; };
constexpr auto kInverted = [](int c) { return 255 - c; };

// A grey value v of the (possibly inverted) weighted sum, added to each channel of the tint.
void fill_tinted(EffectTables &tables, COLORREF tint, bool inverted, int divisor, int offset)
{
    const int last = tables.weights.largest();
    for (int sum = 0; sum <= last; ++sum) {
        // With kGrey3, a sum of 300, divisor 3 and offset -127, v is 100 - 127 = -27, and a tint
        // channel of 200 becomes 173. Inverted, the sum is 765 - 300 = 465, v is 28 and the
        // channel becomes 228.
        const int v = (inverted ? last - sum : sum) / divisor + offset;
        tables.red[sum] = clamp_channel(GetRValue(tint) + v);
        tables.green[sum] = clamp_channel(GetGValue(tint) + v);
        tables.blue[sum] = clamp_channel(GetBValue(tint) + v);
    }
}

// n grey levels from grey6: the top level is white.
void fill_levels(EffectTables &tables, int shift)
{
    // A shift of 6 leaves 4 levels, 5 leaves 8 and 4 leaves 16. For a shift of 6 top is 3: a grey
    // of 130 gives n = 2 and comes out as 128, while 192 and above give n = 3 and come out as 255
    // instead of 192.
    const int top = 255 >> shift;
    fill_all(tables, [&](int sum) {
        const int n = (sum / 6) >> shift;
        return n == top ? 255 : n << shift;
    });
}

// Maps each band of 43 values to its middle: 100 / 43 * 43 + 21 = 107. The two ends are kept, so
// pure black and full intensity survive.
int reduced_red_green(int c) noexcept { return c == 0 || c == 255 ? c : c / 43 * 43 + 21; }
int reduced_blue(int c) noexcept { return c <= 92 ? 0 : c <= 164 ? 128 : c <= 224 ? 225 : 255; }

// The fill functions capture nothing, so they fit a plain function pointer. The parameter is an
// addition to the divisor in some effects, a tint colour in others, and unused in the rest.
struct Effect {
    Weights weights;
    void (*fill)(EffectTables &tables, int32_t parameter);
};

// Effects -1 .. -22, in that order.
const Effect kEffects[] = {
    {kGrey6, [](EffectTables &t, int32_t p) { fill_all(t, [d = 6 + std::clamp(p, 0, 32)](int s) { return s / d; }); }},
    {kGrey6, [](EffectTables &t,
                int32_t p) { fill_all(t, [d = 6 + std::clamp(p, 0, 32)](int s) { return (kLargestSum - s) / d; }); }},
    {kByChannel, [](EffectTables &t, int32_t) { fill_channels(t, kSame, kZero, kZero); }},
    {kByChannel, [](EffectTables &t, int32_t) { fill_channels(t, kZero, kZero, kSame); }},
    {kByChannel, [](EffectTables &t, int32_t) { fill_channels(t, kZero, kSame, kZero); }},
    {kByChannel, [](EffectTables &t, int32_t) { fill_channels(t, kZero, kSame, kSame); }},
    {kByChannel, [](EffectTables &t, int32_t) { fill_channels(t, kSame, kSame, kZero); }},
    {kByChannel, [](EffectTables &t, int32_t) { fill_channels(t, kSame, kZero, kSame); }},
    {kByChannel, [](EffectTables &t, int32_t) { fill_channels(t, kInverted, kInverted, kInverted); }},
    {kGrey6, [](EffectTables &t, int32_t p) { fill_tinted(t, static_cast<COLORREF>(p), false, 6, -127); }},
    {kGrey6, [](EffectTables &t, int32_t p) { fill_tinted(t, static_cast<COLORREF>(p), true, 6, -127); }},
    {kGrey6, [](EffectTables &t, int32_t p) { fill_tinted(t, static_cast<COLORREF>(p), false, 6, 0); }},
    {kGrey6, [](EffectTables &t, int32_t p) { fill_tinted(t, static_cast<COLORREF>(p), true, 6, 0); }},
    {kGrey3, [](EffectTables &t, int32_t p) { fill_tinted(t, static_cast<COLORREF>(p), false, 3, -127); }},
    {kGrey3, [](EffectTables &t, int32_t p) { fill_tinted(t, static_cast<COLORREF>(p), true, 3, -127); }},
    {kGrey3, [](EffectTables &t, int32_t p) { fill_tinted(t, static_cast<COLORREF>(p), false, 3, 0); }},
    {kGrey3, [](EffectTables &t, int32_t p) { fill_tinted(t, static_cast<COLORREF>(p), true, 3, 0); }},
    {kGrey6, [](EffectTables &t, int32_t) { fill_all(t, [](int s) { return s / 6 > 180 ? 255 : 0; }); }},
    {kGrey6, [](EffectTables &t, int32_t) { fill_levels(t, 6); }},
    {kGrey6, [](EffectTables &t, int32_t) { fill_levels(t, 5); }},
    {kGrey6, [](EffectTables &t, int32_t) { fill_levels(t, 4); }},
    {kByChannel,
     [](EffectTables &t, int32_t) { fill_channels(t, reduced_red_green, reduced_red_green, reduced_blue); }},
};

// The byte above the three colour channels; effects carry it over from the original pixel.
constexpr Pixel kFourthByte = 0xFF000000u;

Pixel compose(Pixel original, uint8_t red, uint8_t green, uint8_t blue) noexcept
{
    return (original & kFourthByte) | (Pixel{red} << 16) | (Pixel{green} << 8) | blue;
}

// Keyed is fixed at compile time, so the loop without a key makes no comparison. Pixels of the key
// colour keep their value, and their fourth byte plays no part in the match.
template <bool Keyed> void map_channels(std::span<Pixel> pixels, const EffectTables &t, Pixel key) noexcept
{
    for (Pixel &p : pixels) {
        if (Keyed && (p & kColorBits) == key)
            continue;
        p = compose(p, t.red[(p >> 16) & 0xFF], t.green[(p >> 8) & 0xFF], t.blue[p & 0xFF]);
    }
}

template <bool Keyed> void map_sums(std::span<Pixel> pixels, const EffectTables &t, Pixel key) noexcept
{
    const Weights w = t.weights;
    for (Pixel &p : pixels) {
        if (Keyed && (p & kColorBits) == key)
            continue;
        // Built with the weights the tables were filled for, so the index stays within largest().
        const size_t sum = w.red * ((p >> 16) & 0xFF) + w.green * ((p >> 8) & 0xFF) + w.blue * (p & 0xFF);
        p = compose(p, t.red[sum], t.green[sum], t.blue[sum]);
    }
}

// round(alpha × c / 255), halves to even (255 is odd, so no product lies exactly half-way).
uint8_t premultiplied(int alpha, int c) noexcept
{
    // The comparison rounds up when the remainder is over half: alpha 100 and c 130 give 13000 =
    // 50 × 255 + 250, and 500 > 255 makes it 51.
    const int product = alpha * c;
    return static_cast<uint8_t>(product / 255 + (2 * (product % 255) > 255));
}

} // namespace

void APPLYPIXELEFFECT(std::span<Pixel> pixels, int32_t effect, int32_t parameter, int32_t key)
{
    // Effect 0, positive numbers and numbers below the last row leave the pixels unchanged. The
    // test also keeps the negation below within range.
    if (effect >= 0 || effect < -static_cast<int32_t>(std::size(kEffects)))
        return;
    // Effect -1 is row 0 and -22 is row 21, so moving a row changes what callers' numbers mean.
    const Effect &chosen = kEffects[-effect - 1];
    EffectTables tables;
    tables.weights = chosen.weights;
    chosen.fill(tables, parameter);
    const bool keyed = key != kNoKey;
    const Pixel key_pixel = pixel_color(static_cast<COLORREF>(key));
    if (chosen.weights.red == 0)
        keyed ? map_channels<true>(pixels, tables, key_pixel) : map_channels<false>(pixels, tables, key_pixel);
    else
        keyed ? map_sums<true>(pixels, tables, key_pixel) : map_sums<false>(pixels, tables, key_pixel);
}

void ALPHAFROMKEYS(std::span<Pixel> pixels, std::span<const KeyAlpha> keys)
{
    struct Key {
        Pixel color;
        Pixel alpha;
        std::array<uint8_t, 256> scaled;
    };
    // Not initialised; only the first count entries may be read.
    std::array<Key, 4> table;
    size_t count = 0;
    for (const KeyAlpha &given : keys) {
        // Keys after the fourth are ignored.
        if (count == table.size())
            break;
        Key &key = table[count++];
        key.color = pixel_color(given.key);
        key.alpha = given.alpha;
        // Scaling each key once here spares a division for every channel of every matching pixel.
        for (int c = 0; c <= 255; ++c)
            key.scaled[c] = premultiplied(given.alpha, c);
    }
    for (Pixel &p : pixels) {
        const Pixel color = p & kColorBits;
        const Key *match = nullptr;
        // Stops at the first match, so of two keys with the same colour the earlier one decides.
        for (size_t i = 0; i < count && !match; ++i)
            if (table[i].color == color)
                match = &table[i];
        if (!match) {
            p = color | kFourthByte; // alpha 255 keeps every channel
            continue;
        }
        // The channels are stored already multiplied by alpha, so a key with alpha 0 turns its
        // pixels into 0 in all four bytes.
        p = (match->alpha << 24) | (Pixel{match->scaled[(p >> 16) & 0xFF]} << 16) |
            (Pixel{match->scaled[(p >> 8) & 0xFF]} << 8) | match->scaled[p & 0xFF];
    }
}

} // namespace vn
