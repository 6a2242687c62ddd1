// A seeded, bounded fuzz of the text grammars: control and form letters, turtle commands, polygon
// definitions, toolbar buttons, accelerator lists and key names, drawing, gradient and light
// macros of captions, and property items, each fed to the exports that parse it on a real form,
// real controls and a real DC. Texts are made of the grammar's own tokens, numbers of every size
// and stray bytes; a crash, trap or hang ends the program with the text that caused it (the
// machinery is in test_bad_input.h).
#include "test_bad_input.h"

using namespace sweep;

namespace {

// xorshift32 from a fixed seed: every run feeds the same texts.
struct Random {
    // The state must not be zero: shifts and exclusive-ors of zero give zero again, and the
    // generator would then return nothing else. One Random is handed by reference through all the
    // fuzz functions, so another token list, weight or text count in an early grammar also changes
    // the texts of the later ones.
    uint32_t state = 0x2545F491u;
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Gives 0 to n - 1; n must be at least 1, since a remainder by zero is undefined.
    uint32_t below(uint32_t n) { return next() % n; }
};

// Values on both sides of the 8, 16 and 32-bit limits, one too large for 32 bits, fractions, an
// exponent, and pieces such as "&H" or "-" that begin a number without finishing it.
const char *const kNumbers[] = {"0",     "1",          "-1",          "7",           "255", "256",  "32767",
                                "65536", "2147483647", "-2147483648", "99999999999", "1.5", "-0.5", "1e9",
                                "&HFF",  "&H",         "-",           ".",           "e"};

// A text of up to max_tokens tokens: mostly the grammar's own, some numbers, a few stray bytes.
std::string fuzz_text(Random &random, const std::vector<std::string> &tokens, int max_tokens)
{
    std::string text;
    // The + 1 makes max_tokens itself reachable: for 12 the count is 0 to 12, so the empty text is
    // fed as well.
    const int count = static_cast<int>(random.below(static_cast<uint32_t>(max_tokens) + 1));
    for (int i = 0; i < count; ++i) {
        // Of ten equally likely picks, 0 to 5 take a token, 6 to 8 a number and 9 one raw byte.
        // The raw byte can be 0, which std::string keeps as an ordinary character.
        const uint32_t pick = random.below(10);
        if (pick < 6)
            text += tokens[random.below(static_cast<uint32_t>(tokens.size()))];
        else if (pick < 9)
            text += kNumbers[random.below(sizeof kNumbers / sizeof *kNumbers)];
        else
            text += static_cast<char>(random.below(256));
    }
    return text;
}

std::string printable(const std::string &text)
{
    std::string out;
    // At most 300 bytes are shown. The loop variable is unsigned so that a byte such as 0x80
    // prints as \x80 and not as a sign-extended negative number.
    for (unsigned char c : text.substr(0, 300)) {
        // The backslash is escaped too, as \x5C, so a backslash in the report always starts an
        // escape and the bytes can be read back without doubt.
        if (c >= 32 && c < 127 && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out;
}

// Runs one feed under the crash reports and the watchdog.
template <class F> void feed(const char *grammar, const std::string &text, F &&body)
{
    // The description is written before the body runs, because a crash inside the body leaves no
    // later chance to record the text.
    std::snprintf(g_current, sizeof g_current, "%s fed \"%s\"", grammar, printable(text).c_str());
    // Zero in g_call_started means that no call is running. The tick count can itself be 0, so its
    // lowest bit is set; 5000 becomes 5001, a shift of at most one millisecond.
    InterlockedExchange(&g_call_started, static_cast<LONG>(GetTickCount() | 1));
    body();
    InterlockedExchange(&g_call_started, 0);
    ++g_calls;
}

// Finds the fixture control made by the named constructor, by counting the constructor rows up to
// it: the third such row gives ID 3. The count must follow the same rows in the same order as the
// fixture does. Returns 0 if no row matches, and the callers then skip the control.
int32_t control_of_kind(const char *constructor)
{
    // The fixture makes its controls in the order of the rows, from ID 1 on.
    int32_t id = 1;
    for (const Row &row : kRows) {
        // 19 is the length of the compared text, so this is a prefix test: a constructor is a row
        // whose parameters start with these five, whatever follows.
        if (std::strncmp(row.params, "id,x,y,width,height", 19) != 0)
            continue;
        if (std::strcmp(row.name, constructor) == 0)
            return id;
        ++id;
    }
    return 0;
}

constexpr int kTexts = 1000; // per grammar

void fuzz_letters(Random &random)
{
    // Every letter, the brace words of the constructors and the form, digits and signs.
    std::vector<std::string> tokens{"{MDI-P}", "{MDI-C}", "{", "}", "+", "-", "#", "|", "^", "_", "?", "!",
                                    "=",       "<",       ">", "[", "]", ".", ",", "$", "&", "*", "~"};
    for (char c = 'A'; c <= 'Z'; ++c) {
        tokens.push_back(std::string(1, c));
        tokens.push_back(std::string(1, static_cast<char>(c + 32)));
    }
    // These point at the rows of kRows themselves, so a random index picks a constructor together
    // with its name and parameter types.
    std::vector<const Row *> constructors;
    for (const Row &row : kRows)
        if (std::strncmp(row.params, "id,x,y,width,height", 19) == 0)
            constructors.push_back(&row);
    for (int i = 0; i < kTexts; ++i) {
        std::string letters = fuzz_text(random, tokens, 12);
        // A control of a random kind with these letters, made and unloaded again.
        const Row &row = *constructors[random.below(static_cast<uint32_t>(constructors.size()))];
        const auto types = split_list(row.types);
        // The first five arguments are fixed to match id, x, y, width and height, which the prefix
        // test guarantees. ID 900 is kept apart from the fixture's IDs, which count up from 1.
        std::vector<Arg> values{int_arg(900)};
        values.push_back(float_arg(1, "1"));
        values.push_back(float_arg(40, "40"));
        values.push_back(float_arg(12, "12"));
        values.push_back(float_arg(4, "4"));
        // Starts behind the five fixed arguments. Only a text in last place gets the random
        // letters; other texts get a plain caption and the rest 0. With eight parameters, k runs
        // from 5 to 7 and only 7 can carry the letters.
        for (size_t k = 5; k < types.size(); ++k) {
            const bool last = k + 1 == types.size();
            values.push_back(types[k] == "VNTEXT" ? text_arg(last ? letters : "Text|Two") : int_arg(0));
        }
        // The addresses are taken only once values is complete, since a later push_back could move
        // its elements and leave these pointers dangling.
        std::vector<const Arg *> args;
        for (const Arg &a : values)
            args.push_back(&a);
        call(row, reinterpret_cast<const void *>(GetProcAddress(library(), row.name)), args);
        // The control has to go before the next round, which uses ID 900 again. The letters are
        // the reported text, so a crash during unloading still shows what the control was made
        // with.
        feed("letters of VN_UNLOADCONTROL after", letters, [] { VN_UNLOADCONTROL(T(g_world.form), 900); });
        // A form: M (modal) waits for a user and is left out.
        std::string form_letters;
        for (char c : letters)
            if (c != 'M' && c != 'm')
                form_letters += c;
        feed("form letters", form_letters, [&] {
            VN_FORM(T("FUZZFORM"), T(g_world.form), T("Fuzz"), 1, 1, 20, 8, T(form_letters));
            VN_UNLOADFORM(T("FUZZFORM"));
        });
        feed("system-menu letters", letters, [&] { VN_SETFORMSYSMENU(T(g_world.form), T(letters), 1); });
    }
}

void fuzz_turtle(Random &random)
{
    // The comma is listed twice, which doubles its chance of being picked.
    std::vector<std::string> tokens{";", ",", ",", "|", " ", "\n"};
    for (const char *c : {"M", "L", "R", "E", "D", "G", "F", "I", "T", "P", "C",        "U", "B",
                          "W", "S", "H", "X", "V", "A", "Z", "O", "m", "l", "Arial,B|", "x", "#"})
        tokens.push_back(c);
    const int32_t picture = control_of_kind("VN_TURTLEPICTURE");
    for (int i = 0; i < kTexts; ++i) {
        const std::string commands = fuzz_text(random, tokens, 40);
        feed("turtle commands", commands, [&] {
            int32_t error = 0;
            // The same commands take several ways in: with a DC and an error variable, with
            // neither, through the DC export, and as the text of a turtle control.
            RENDERTURTLE(T(commands), g_world.dc, 0, 0, 63, 63, &error);
            RENDERTURTLE(T(commands), nullptr, 0, 0, 63, 63, nullptr);
            VN_DCDRAWTURTLE(g_world.dc, T(commands), 0, 0, 64, 64);
            if (picture)
                VN_SETTEXT(T(g_world.form), picture, T(commands));
        });
    }
}

void fuzz_polygons(Random &random)
{
    const std::vector<std::string> tokens{"(", ")", "[", "]", ",", ".", "-", " ", "(0,0)", "(1,1)", "(0.5)", "e"};
    for (int i = 0; i < kTexts; ++i) {
        const std::string definition = fuzz_text(random, tokens, 30);
        feed("polygon definition", definition, [&] {
            // The drawing calls take no definition, so they rely on the one the library holds from
            // the call before; each definition must come before its draws.
            VN_DEFPOLY(T(definition));
            VN_DCDRAW(g_world.dc, 50, 0, 0, 63, 63, 1, 1);
            VN_DCDRAW(g_world.dc, 51, 0, 0, 63, 63, 1, 0);
            VN_DEFPOLYEX(T(definition), 100);
            VN_DCDRAW(g_world.dc, 50, 0, 0, 63, 63, 0, 1);
        });
    }
}

void fuzz_toolbars(Random &random)
{
    const std::vector<std::string> tokens{"|", ",", "-", "B", "C", "S", "G", "D", "T", "?", "&", "One", "{", "}", " "};
    const int32_t strip = control_of_kind("VN_TOOLBARSTRIP");
    for (int i = 0; i < kTexts; ++i) {
        const std::string definition = fuzz_text(random, tokens, 24);
        feed("toolbar definition", definition, [&] {
            // The button argument is drawn inside the body, 0 to 3, and only when a strip exists.
            // Without one the shared generator advances differently and the later texts change.
            if (strip)
                VN_SETTBBUTTONS(T(g_world.form), strip, static_cast<int32_t>(random.below(4)), T(definition));
            VN_TOOLBARSTRIP(901, 1, 20, 30, 3, T(""), T(definition), T(""));
            VN_UNLOADCONTROL(T(g_world.form), 901);
        });
    }
}

void fuzz_accelerators(Random &random)
{
    const std::vector<std::string> tokens{"CTRL+", "SHIFT+", "ALT+",  "Ctrl+", "F1",  "F12", "F24",   "A",   "z",
                                          "DEL",   "INS",    "HOME",  "ESC",   "TAB", "|",   ",",     "+",   " ",
                                          "UP",    "NUM0",   "SPACE", "^",     "%",   "#",   "ENTER", "BACK"};
    for (int i = 0; i < kTexts; ++i) {
        const std::string list = fuzz_text(random, tokens, 30);
        feed("accelerator list", list, [&] {
            VN_DEFACCEL(T(g_world.form), T(list));
            VN_GETVKEY(T(list));
        });
    }
    VN_DEFACCEL(T(g_world.form), T(""));
}

void fuzz_macros(Random &random)
{
    const std::vector<std::string> tokens{"{{",    "}}",      "[[",      "]]",      "{",       "}",       "[",
                                          "]",     ",",       " ",       "_",       "RECT",    "ELLIPSE", "SRECT",
                                          "RRECT", "ARROWUP", "ARROWDN", "ARROWLF", "ARROWRT", "BIG",     "DOUBLE",
                                          "SAME",  "Text",    "&",       "\n",      "\t"};
    const int32_t label = control_of_kind("VN_LABEL");
    for (int i = 0; i < kTexts; ++i) {
        const std::string caption = fuzz_text(random, tokens, 16);
        feed("caption macros", caption, [&] {
            // The returned code goes straight to the drawing call, whatever the random caption
            // produced.
            const int32_t code = VN_GETDRAWMACRO(T(caption));
            VN_DCDRAWMACRO(g_world.dc, code, 0, 0, 63, 63, 1, 2);
            // The check takes the address of the text and may change it, so the string is freed
            // through the same variable afterwards and a fresh copy is made for the light check.
            VNTEXT text = T(caption);
            VN_CHECKGRADMACRO(&text);
            SysFreeString(text);
            text = T(caption);
            int32_t color = 0;
            VN_CHECKLIGHT(&text, &color);
            SysFreeString(text);
            VNOWNERDRAW record{};
            // The record holds the DC in 32 bits. Windows handles have only 32 significant bits
            // even in a 64-bit process, so the cut loses nothing.
            record.dc = static_cast<int32_t>(reinterpret_cast<uintptr_t>(g_world.dc));
            record.width = record.height = 64;
            VN_DRAWLABEL(&record, 1, 2, T(caption));
            if (label)
                VN_SETTEXT(T(g_world.form), label, T(caption));
        });
    }
}

void fuzz_property_items(Random &random)
{
    const std::vector<std::string> tokens{"{", "}", "[", "]", "T", "N",    "D",     "C",   "F",   "?",    "E",
                                          "B", "|", ",", " ", "#", "Name", "value", "{T}", "{N}", "[a|b]"};
    const int32_t list = control_of_kind("VN_PLISTBOX");
    for (int i = 0; i < kTexts; ++i) {
        const std::string item = fuzz_text(random, tokens, 20);
        feed("property item", item, [&] {
            // All four start as null because SysFreeString accepts null: an output the call leaves
            // alone can then be freed like the others.
            VNTEXT name = nullptr, value = nullptr, choices = nullptr, type = nullptr;
            VN_GETPLINFO(T(item), &name, &value, &choices, &type);
            for (VNTEXT t : {name, value, choices, type})
                SysFreeString(t);
            vt::S(VN_DEFPLINFO(T(item), T(item), T(item), T(item), 1));
            if (list) {
                VN_ADDITEMS(T(g_world.form), list, T(item));
                VN_SETPLPROP(T(g_world.form), list, T(item), T(item));
                VN_SETPLPROP(T(g_world.form), list, T("#1"), T(item));
            }
        });
    }
}

} // namespace

TEST_CASE("the text grammars under a seeded fuzz")
{
    install_guards();
    make_handles();
    vt::in_start([] {
        g_world.in_run = true;
        // A timer without a window gets its ID from the system, so the returned value is needed
        // for KillTimer. Its callback runs when this thread's messages are dispatched, which a
        // menu's own message loop also does.
        const UINT_PTR menu_timer = SetTimer(nullptr, 0, 200, end_menus);
        build_fixture();
        Random random;
        fuzz_letters(random);
        fuzz_turtle(random);
        fuzz_polygons(random);
        fuzz_toolbars(random);
        fuzz_accelerators(random);
        fuzz_macros(random);
        fuzz_property_items(random);
        // Must come before close_all_forms, which takes the fixture's form down.
        CHECK(fixture_alive());
        g_world.in_run = false;
        KillTimer(nullptr, menu_timer);
        close_all_forms();
    });
    check_no_failures();
}
