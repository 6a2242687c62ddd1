// The turtle command grammar: a letter, then numbers cut at commas up to a ";" (or, for "T", a string
// up to a ";"). What each letter accepts is one table; the parser itself knows no letter.
#include "graphics/turtle_parser.h"

#include <algorithm>
#include <initializer_list>

#include "core/strings.h"

namespace vn {
namespace {

struct Range {
    int32_t low, high;
};

// A set of allowed argument counts: bit n allows n arguments.
constexpr uint32_t counts(std::initializer_list<unsigned> allowed)
{
    uint32_t set = 0;
    for (unsigned n : allowed)
        set |= 1u << n;
    return set;
}

struct Grammar {
    char letter;
    bool takes_string; // "T": a string instead of numbers
    uint32_t counts;
    Range first;        // arguments 1 .. first_count
    size_t first_count; // the arguments after them take `rest`
    Range rest;
};

constexpr Grammar numbers(char letter, uint32_t allowed, Range range)
{
    return {letter, false, allowed, range, TurtleCommand::kMaxArguments, range};
}
constexpr Grammar numbers(char letter, uint32_t allowed, Range first, size_t first_count, Range rest)
{
    return {letter, false, allowed, first, first_count, rest};
}

constexpr Range kCoordinate{0, 9999};
constexpr Range kPaletteEntry{0, 32};

// J, K, N, Q and Y are no commands; neither is any character missing here.
constexpr Grammar kGrammar[] = {
    numbers('A', counts({1}), {0, 100}),                         // repeat number
    numbers('B', counts({1}), {1, 32}),                          // fill colour from the palette
    numbers('C', counts({3}), {0, 255}),                         // current palette entry = r, g, b
    numbers('D', counts({2}), kCoordinate),                      // one pixel
    numbers('E', counts({2, 3}), kCoordinate),                   // ellipse, chord, pie or arc
    numbers('F', counts({1}), {0, 15}),                          // fill the area under a raster operation
    numbers('G', counts({3, 5}), kPaletteEntry, 3, kCoordinate), // gradient
    numbers('H', counts({1}), {0, 13}),                          // hatch and background mode
    numbers('I', counts({3}), {-255, 255}),                      // colour shift
    numbers('L', counts({2, 4, 5}), kCoordinate),                // lines
    numbers('M', counts({2, 4}), kCoordinate, 2, {1, 360}),      // move
    numbers('O', counts({2}), {1, 6}, 1, {-100, 100}),           // repeat offset
    numbers('P', counts({1}), kPaletteEntry),                    // colour index
    numbers('R', counts({2, 4}), kCoordinate),                   // rectangle or text box
    numbers('S', counts({1}), {0, 6}),                           // pen style
    {'T', true, 0, {}, 0, {}},                                   // text-box settings
    numbers('U', counts({1, 3}), kPaletteEntry),                 // palette scheme
    numbers('V', counts({1, 3}), kCoordinate),                   // coordinate system
    numbers('W', counts({1}), {1, 50}),                          // pen width
    numbers('X', counts({1}), {0, 1}),                           // centre flag
    numbers('Z', counts({1}), {0, 8}),                           // offset slot
};

const Grammar *grammar_of(char letter) noexcept
{
    const auto found =
        std::find_if(std::begin(kGrammar), std::end(kGrammar), [&](const Grammar &g) { return g.letter == letter; });
    return found == std::end(kGrammar) ? nullptr : found;
}

bool count_allowed(const Grammar &grammar, size_t count) noexcept
{
    return count < 32 && (grammar.counts >> count & 1u) != 0;
}

} // namespace

TurtleCommand TURTLEPARSECOMMAND(std::string_view text, size_t &position)
{
    TurtleCommand command;
    if (position >= text.size())
        return command;
    command.letter = '?';
    const Grammar *grammar = grammar_of(upper_char(text[position]));
    if (!grammar)
        return command;
    const size_t end = text.find(';', position + 1);
    if (end == std::string_view::npos)
        return command;

    if (grammar->takes_string) {
        command.string = text.substr(position + 1, end - position - 1);
    } else {
        // The last piece keeps the ";": "X;" has one argument, and "5;" still reads as 5.
        for (std::string_view piece : split(text.substr(position + 1, end - position), ',')) {
            piece = trim(piece);
            if (piece.empty())
                continue;
            ++command.count;
            command.set_arg(command.count, floor_int(read_number(piece)));
        }
        if (!count_allowed(*grammar, command.count))
            return command;
        for (size_t n = 1; n <= std::min(command.count, TurtleCommand::kMaxArguments); ++n) {
            const Range &range = n <= grammar->first_count ? grammar->first : grammar->rest;
            command.set_arg(n, std::clamp(command.arg(n), range.low, range.high));
        }
    }
    command.letter = grammar->letter;
    position = end + 1;
    return command;
}

} // namespace vn
