/*
 * Holds the text and number rules that the rest of the library shares, working on single bytes and
 * independent of the locale. Upper-casing in its various forms goes through upper_char, and
 * conversions from double to integer end in clamp_int32. Trimming and splitting return views into
 * the caller's text, which must outlive them.
 */
#include "core/strings.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace vn {
namespace {

// Code-page-437 lower-case letters and their capitals.
constexpr unsigned char kLower437[] = {0x84, 0x94, 0x81, 0x82, 0xA4, 0x86, 0x87};
// Entry i is the capital of entry i above, so both tables must keep the same length and order.
constexpr unsigned char kUpper437[] = {0x8E, 0x99, 0x9A, 0x90, 0xA5, 0x8F, 0x80};

int digit_value(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

char upper_char(char c) noexcept
{
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    // Plain char may be signed, and a negative value would never match the table's bytes.
    const auto byte = static_cast<unsigned char>(c);
    for (size_t i = 0; i < sizeof kLower437; ++i)
        if (byte == kLower437[i])
            return static_cast<char>(kUpper437[i]);
    return c;
}

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = upper_char(c);
    return out;
}

// Removes spaces only; tabs and line ends stay.
std::string_view trim(std::string_view text) noexcept
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string upper_trim(std::string_view text) { return upper(trim(text)); }

// Drops inner spaces too: " Main Form" becomes "MAINFORM".
std::string key_form(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            out += upper_char(c);
    return out;
}

// Empty pieces are kept except at the end: "a,,b" gives "a", "" and "b", while "a," gives just "a"
// and an empty text gives no pieces.
std::vector<std::string_view> split(std::string_view text, char delimiter)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(delimiter, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Searches from the start after each removal, so a match formed by joining the remains goes too:
// taking "AB" out of "AABB" leaves nothing. The macro must not be empty, as that would match
// forever.
bool take_macro(std::string &letters, std::string_view macro)
{
    bool found = false;
    for (size_t at; (at = letters.find(macro)) != std::string::npos; found = true)
        letters.erase(at, macro.size());
    return found;
}

// Reads the number at the start of the text and ignores what follows: "12abc" gives 12. Text
// without digits gives 0.
double read_number(std::string_view text) noexcept
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i + 1 < text.size() && text[i] == '&' && (text[i + 1] == 'H' || text[i + 1] == 'h')) {
        uint64_t bits = 0;
        size_t digits = 0;
        for (i += 2; i < text.size() && digit_value(text[i]) >= 0; ++i, ++digits)
            bits = (bits << 4 | static_cast<uint64_t>(digit_value(text[i]))) & 0xFFFFFFFFull;
        if (digits == 0)
            return 0;
        // The low 32 bits are read as a signed number, so &HFFFFFFFF gives -1.
        return static_cast<int32_t>(static_cast<uint32_t>(bits));
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    double value = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, any = true)
        value = value * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, any = true, scale /= 10)
            value += (text[i] - '0') * scale;
    }
    if (!any)
        return 0;
    // E and D both mark an exponent: "1.5D2" gives 150. Without digits after it the letter is
    // ignored, so "5E" gives 5.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        size_t j = i + 1;
        bool exponent_negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent_negative = text[j++] == '-';
        int exponent = 0;
        bool exponent_digits = false;
        // Stops growing at 10000 or more, which keeps the int from overflowing; such a power is
        // beyond a double's range anyway.
        for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j, exponent_digits = true)
            exponent = exponent < 10000 ? exponent * 10 + (text[j] - '0') : exponent;
        if (exponent_digits)
            value *= std::pow(10.0, exponent_negative ? -exponent : exponent);
    }
    if (std::isinf(value))
        value = std::numeric_limits<double>::max();
    return negative ? -value : value;
}

namespace {

// Casting a double outside the int32_t range is undefined in C++, so the limits are tested first.
// NaN needs its own test because it fails both comparisons.
int32_t clamp_int32(double value) noexcept
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

} // namespace

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For
// -1.5, floor_int gives -2 and saturate gives -1.
int32_t round_even(double value) noexcept { return clamp_int32(std::nearbyint(value)); }
int32_t floor_int(double value) noexcept { return clamp_int32(std::floor(value)); }
int32_t saturate(double value) noexcept { return clamp_int32(std::trunc(value)); }

// The leading space takes the place of a minus sign: 7 gives " 7" and -7 gives "-7".
std::string number_text(long long value)
{
    std::string text = std::to_string(value);
    if (value >= 0)
        text.insert(text.begin(), ' ');
    return text;
}

} // namespace vn
