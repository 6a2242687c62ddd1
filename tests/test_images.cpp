// Named images and cursors, image lists and the statistics: the image-name grammar with library,
// application, system and file sources, the table's limits, showing images in controls, the cursor
// table, image lists cut from pictures, the free-slot queries and VN_GETGUISTATS.
#include <doctest/doctest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/component_stand_in.h"
#include "harness/harness.h"
#include "harness/pixels.h"

using vt::S;
using vt::T;

namespace {

std::string load_picture(const std::string &name) { return S(VN_LOADPICTURE(T(name))); }
std::string load_icon(const std::string &name) { return S(VN_LOADICON(T(name))); }

// The colour an icon draws at (x, y) over white.
COLORREF icon_pixel(HICON icon, int x, int y)
{
    vt::Surface surface(32, 32);
    DrawIconEx(surface.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    return surface.at(x, y);
}

void write_file(const std::string &path, const std::vector<char> &bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

template <class T> void append(std::vector<char> &bytes, T value)
{
    const size_t at = bytes.size();
    bytes.resize(at + sizeof value);
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

std::vector<char> read_whole(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A 24-bit bitmap file of one colour.
void write_bitmap_file(const std::string &path, int width, int height, COLORREF color)
{
    const int row = (width * 3 + 3) / 4 * 4;
    std::vector<char> bytes;
    append<uint16_t>(bytes, 0x4D42);
    append<uint32_t>(bytes, static_cast<uint32_t>(54 + row * height));
    append<uint32_t>(bytes, 0);
    append<uint32_t>(bytes, 54);
    const BITMAPINFOHEADER header{40, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    append(bytes, header);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < row; ++x) {
            const int channel = x % 3;
            const BYTE value = x >= width * 3 ? 0
                               : channel == 0 ? GetBValue(color)
                               : channel == 1 ? GetGValue(color)
                                              : GetRValue(color);
            bytes.push_back(static_cast<char>(value));
        }
    write_file(path, bytes);
}

// A 16 x 16 icon file of one colour (32-bit image, empty mask).
void write_icon_file(const std::string &path, COLORREF color)
{
    constexpr int kSide = 16, kImageBytes = 40 + kSide * kSide * 4 + kSide * 4;
    std::vector<char> bytes;
    append<uint16_t>(bytes, 0);
    append<uint16_t>(bytes, 1);
    append<uint16_t>(bytes, 1);
    bytes.push_back(kSide);
    bytes.push_back(kSide);
    bytes.push_back(0);
    bytes.push_back(0);
    append<uint16_t>(bytes, 1);
    append<uint16_t>(bytes, 32);
    append<uint32_t>(bytes, kImageBytes);
    append<uint32_t>(bytes, 22);
    const BITMAPINFOHEADER header{40, kSide, 2 * kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    append(bytes, header);
    for (int i = 0; i < kSide * kSide; ++i)
        append<uint32_t>(bytes, 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color));
    bytes.insert(bytes.end(), kSide * 4, 0);
    write_file(path, bytes);
}

// A cursor file made from one of the library's own cursor resources.
void write_cursor_file(const std::string &path)
{
    const HMODULE library = GetModuleHandleA("vorna45.dll");
    const HRSRC group = FindResourceA(library, "CUR_PHAND", RT_GROUP_CURSOR);
    REQUIRE(group);
    const auto *directory = static_cast<const BYTE *>(LockResource(LoadResource(library, group)));
    // The directory's first entry: width, height (doubled), planes, bits, bytes, image id.
    uint16_t id = 0;
    std::memcpy(&id, directory + 6 + 12, sizeof id);
    const HRSRC image = FindResourceA(library, MAKEINTRESOURCEA(id), RT_CURSOR);
    REQUIRE(image);
    const auto *data = static_cast<const BYTE *>(LockResource(LoadResource(library, image)));
    const DWORD size = SizeofResource(library, image);
    uint16_t hot_x = 0, hot_y = 0;
    std::memcpy(&hot_x, data, 2);
    std::memcpy(&hot_y, data + 2, 2);
    std::vector<char> bytes;
    append<uint16_t>(bytes, 0);
    append<uint16_t>(bytes, 2);
    append<uint16_t>(bytes, 1);
    bytes.push_back(32);
    bytes.push_back(32);
    bytes.push_back(0);
    bytes.push_back(0);
    append(bytes, hot_x);
    append(bytes, hot_y);
    append<uint32_t>(bytes, size - 4);
    append<uint32_t>(bytes, 22);
    bytes.insert(bytes.end(), data + 4, data + size);
    write_file(path, bytes);
}

std::string current_folder()
{
    char folder[MAX_PATH];
    GetCurrentDirectoryA(sizeof folder, folder);
    return folder;
}

HWND make_form(const char *name)
{
    VN_FORM(T(name), T(""), T(name), 2, 2, 40, 14, T(""));
    return VN_HANDLE(T(name), 0);
}

HWND child(HWND form, const char *kind, DWORD style, int id, int x)
{
    return CreateWindowExA(0, kind, "", WS_CHILD | WS_VISIBLE | style, x, 4, 40, 40, form,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

} // namespace

TEST_CASE("library and application pictures: load options, stored names, loaded once")
{
    vt::in_start([] {
        const std::string transparent = load_picture("%logo{t}");
        CHECK(transparent == "LOGO{T}");
        const HBITMAP first = VN_IMAGEHANDLE(T("LOGO{T}"));
        CHECK(first);
        CHECK(load_picture("%LOGO{t}") == "LOGO{T}");
        CHECK(VN_IMAGEHANDLE(T("LOGO{T}")) == first);
        CHECK(VN_IMAGEHANDLE(T("logo{t}")) == nullptr); // stored names are compared exactly

        // Options are cut out wherever they stand and kept in the order M, T, S.
        CHECK(load_picture("% logo {s}{M}") == "LOGO{MS}");
        const HBITMAP mono = VN_IMAGEHANDLE(T("LOGO{MS}"));
        CHECK(load_picture("%lo{s}go{m}") == "LOGO{MS}");
        CHECK(VN_IMAGEHANDLE(T("LOGO{MS}")) == mono);
        int32_t width = 0, height = 0;
        VN_GETPICTURESIZE(T("LOGO{MS}"), &width, &height);
        CHECK(width == 8);
        CHECK(height == 8);
        // "{T}" makes the first pixel's colour (the bottom-left one, red) the window colour.
        CHECK(vt::bitmap_pixel(first, 1, 7) == GetSysColor(COLOR_WINDOW));
        CHECK(vt::bitmap_pixel(first, 6, 7) == RGB(0, 0, 255));

        CHECK(load_picture("%LOGO") == "LOGO");
        const HBITMAP plain = VN_IMAGEHANDLE(T("LOGO"));
        CHECK(plain != first);
        CHECK(vt::bitmap_pixel(plain, 1, 1) == RGB(255, 0, 0));
        CHECK(vt::bitmap_pixel(plain, 6, 6) == RGB(0, 0, 255));
        CHECK(S(VN_GETBITMAPNAME(plain)) == "LOGO");

        CHECK(S(VN_LOADDIBPICTURE(T("%logo{m}"))) == "LOGO{M}");
        CHECK(load_picture("%NOSUCH").empty());
        CHECK(load_picture("%").empty());
        CHECK(load_picture("$nosuch").empty());

        // The application's resources by "$": the stored name has no mark of its source.
        VN_FREEIMAGE(T("LOGO"));
        CHECK(VN_IMAGEHANDLE(T("LOGO")) == nullptr);
        CHECK(GetObjectType(plain) == 0); // deleted
        CHECK(load_picture("$ logo ") == "LOGO");
        CHECK(vt::bitmap_pixel(VN_IMAGEHANDLE(T("LOGO")), 6, 6) == RGB(0, 0, 255));
        CHECK(VN_ICONHANDLE(T("LOGO")) == nullptr);
    });
}

TEST_CASE("files: one counter for pictures and icons, in hexadecimal, and the image folder")
{
    write_bitmap_file("images_red.bmp", 3, 2, RGB(255, 0, 0));
    write_icon_file("images_blue.ico", RGB(0, 0, 255));
    write_bitmap_file("images_whole.bmp", 64, 64, RGB(1, 2, 3));
    write_icon_file("images_whole.ico", RGB(1, 2, 3));
    const std::vector<char> whole = read_whole("images_whole.bmp"), icon = read_whole("images_whole.ico");
    write_file("images_truncated.bmp", {whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)});
    write_file("images_header.bmp", {whole.begin(), whole.begin() + 54});
    write_file("images_truncated.ico", {icon.begin(), icon.begin() + 100});
    std::vector<char> garbage(3000);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    garbage[0] = 'B';
    garbage[1] = 'M';
    write_file("images_garbage.bmp", garbage);
    write_file("images_empty.bmp", {});
    CreateDirectoryA("images_folder", nullptr);
    write_bitmap_file("images_folder\\green.bmp", 2, 2, RGB(0, 255, 0));
    const std::string folder = current_folder() + "\\images_folder";
    for (int run = 0; run < 2; ++run) { // every run counts from 1 again
        vt::in_start([&] {
            CHECK(load_picture("images_red.bmp") == "$BMP_1");
            CHECK(load_picture(" images_red.bmp ") == "$BMP_2");
            CHECK(load_icon("images_blue.ico") == "$ICO_3");
            CHECK(load_picture("images_missing.bmp").empty()); // takes 4 all the same
            CHECK(load_picture("{t}images_red.bmp") == "$BMP_5{T}");
            // Files that are no pictures, or only the start of one, load nothing.
            for (const char *file : {"images_truncated.bmp", "images_garbage.bmp", "images_empty.bmp",
                                     "images_header.bmp", "images_truncated.ico", "images_red.bmp\\x"}) {
                CAPTURE(std::string(file));
                CHECK(load_picture(file).empty());
                CHECK(load_icon(file).empty());
            }
            CHECK(load_icon("images_red.bmp").empty());
            CHECK(load_picture("images_blue.ico").empty());
            CHECK(load_picture("images_red.bmp") == "$BMP_14"); // each of them took a number: this is 20
            CHECK(vt::bitmap_pixel(VN_IMAGEHANDLE(T("$BMP_1")), 2, 1) == RGB(255, 0, 0));
            CHECK(icon_pixel(VN_ICONHANDLE(T("$ICO_3")), 8, 8) == RGB(0, 0, 255));
            CHECK(S(VN_GETICONNAME(VN_ICONHANDLE(T("$ICO_3")))) == "$ICO_3");
            CHECK(S(VN_GETBITMAPNAME(reinterpret_cast<HBITMAP>(VN_ICONHANDLE(T("$ICO_3"))))).empty());
            CHECK(S(VN_GETBITMAPNAME(nullptr)).empty());
            for (int n = 21; n < 26; ++n)
                load_picture("images_red.bmp");
            CHECK(load_picture("images_red.bmp") == "$BMP_1A");
            for (int n = 27; n < 32; ++n)
                load_picture("images_red.bmp");
            CHECK(load_picture("images_red.bmp") == "$BMP_20");

            // A folder is used for names without a backslash once it is set, with or without its backslash.
            CHECK(load_picture("green.bmp").empty());
            VN_DEFIMAGEFOLDER(T(folder + "\\"));
            const std::string green = load_picture("green.bmp");
            CHECK_FALSE(green.empty());
            CHECK(vt::bitmap_pixel(VN_IMAGEHANDLE(T(green)), 1, 1) == RGB(0, 255, 0));
            CHECK(load_picture("images_red.bmp").empty());
            CHECK_FALSE(load_picture(current_folder() + "\\images_red.bmp").empty());
            VN_DEFIMAGEFOLDER(T(folder));
            CHECK_FALSE(load_picture("green.bmp").empty());
            // A folder that names nothing gives the application folder.
            VN_DEFIMAGEFOLDER(T(folder + "\\missing"));
            CHECK(load_picture("green.bmp").empty());
        });
    }
}

TEST_CASE("icons: system icons stay, library icons by number and by name, and the kinds stay apart")
{
    vt::in_start([] {
        CHECK(load_icon("#?icon") == "%ICO_?ICON");
        const HICON question = VN_ICONHANDLE(T("%ICO_?ICON"));
        CHECK(question == LoadIconA(nullptr, IDI_QUESTION));
        CHECK(load_icon("#appicon{t}") == "%ICO_APPICON"); // system icons take no options
        CHECK(load_icon("#winicon") == "%ICO_WINICON");
        CHECK(load_icon("#nosuch").empty());
        VN_FREEIMAGE(T("%ICO_?ICON"));
        CHECK(VN_ICONHANDLE(T("%ICO_?ICON")) == question);
        VN_FREEIMAGE(T(""));
        CHECK(VN_ICONHANDLE(T("%ICO_?ICON")) == question);
        CHECK(S(VN_GETICONNAME(question)) == "%ICO_?ICON");

        CHECK(load_icon("%vngo") == "VNGO");
        CHECK(icon_pixel(VN_ICONHANDLE(T("VNGO")), 8, 8) == RGB(0, 255, 0)); // icon 2003
        CHECK(load_icon("%VNSTOP1{m}") == "VNSTOP1{M}");
        CHECK(load_icon("%VNSTOP1") == "VNSTOP1");
        CHECK(icon_pixel(VN_ICONHANDLE(T("VNSTOP1")), 8, 8) == RGB(255, 0, 0)); // icon 2000
        CHECK(load_icon("%VNYIELD").empty());                                   // 2002 is not in the library
        CHECK(load_icon("%vnflag") == "VNFLAG");                                // other "VN" names by name
        CHECK(icon_pixel(VN_ICONHANDLE(T("VNFLAG")), 8, 8) == RGB(255, 255, 0));
        CHECK(load_icon("$star") == "STAR");
        CHECK(icon_pixel(VN_ICONHANDLE(T("STAR")), 8, 8) == RGB(0, 0, 255));

        CHECK(load_icon("%LOGO").empty()); // no icon of that name
        CHECK(load_picture("%LOGO") == "LOGO");
        CHECK(VN_IMAGEHANDLE(T("VNGO")) == nullptr);
        CHECK(VN_ICONHANDLE(T("LOGO")) == nullptr);
        CHECK(VN_IMAGEHANDLE(T("LOGO")) != nullptr);
        // A stored name is loaded once, whatever kind asks for it.
        CHECK(load_icon("%LOGO") == "LOGO");
        CHECK(VN_ICONHANDLE(T("LOGO")) == nullptr);
    });
}

TEST_CASE("a full table refuses new images, and a freed slot takes the next")
{
    VNLIMITS limits{800, 700, 3, 1500, 150, 200};
    vt::Run run;
    run.limits = &limits;
    run.start = [] {
        write_bitmap_file("images_small.bmp", 2, 2, RGB(1, 2, 3));
        CHECK(load_picture("%LOGO") == "LOGO");
        CHECK(load_icon("%VNGO") == "VNGO");
        CHECK(load_picture("images_small.bmp") == "$BMP_1");
        const int before = vt::gdi_objects();
        CHECK(load_picture("images_small.bmp").empty());
        CHECK(load_picture("%LOGO{T}").empty());
        CHECK(load_icon("#infoicon").empty());
        CHECK(vt::gdi_objects() == before);
        CHECK(load_picture("%LOGO") == "LOGO"); // already there
        VN_FREEIMAGE(T("VNGO"));
        CHECK(load_picture("%LOGO{T}") == "LOGO{T}");
        VNGUISTATS stats{};
        VN_GETGUISTATS(&stats);
        CHECK(stats.pictures == 3);
        CHECK(stats.icons == 0);
        CHECK(stats.free_images == 0);
        CHECK(stats.images_limit == 3);
    };
    vt::run(run);
}

TEST_CASE("images in buttons, statics and components; swapping; icon cursors")
{
    vt::in_start([] {
        const HWND form = make_form("IMG");
        const HWND button = child(form, "BUTTON", BS_ICON, 10, 4);
        const HWND picture = child(form, "STATIC", SS_BITMAP, 11, 50);
        const HWND icon = child(form, "STATIC", SS_ICON, 12, 100);
        const HWND edit = child(form, "EDIT", 0, 13, 150);
        const HWND component = vt::make_component_stand_in(form, 14);
        REQUIRE(component);
        load_icon("%VNGO");
        load_icon("%VNSTOP1");
        load_picture("%LOGO");
        const auto shown = [](HWND control, UINT message, WPARAM kind) {
            return reinterpret_cast<HANDLE>(SendMessageA(control, message, kind, 0));
        };

        VN_SETIMAGE(T("img"), 10, T("VNGO"));
        CHECK(shown(button, BM_GETIMAGE, IMAGE_ICON) == VN_ICONHANDLE(T("VNGO")));
        VN_SWAPIMAGE(T("img"), 10, T("VNGO"), T("VNSTOP1"));
        CHECK(shown(button, BM_GETIMAGE, IMAGE_ICON) == VN_ICONHANDLE(T("VNSTOP1")));
        VN_SWAPIMAGE(T("img"), 10, T("VNGO"), T("VNSTOP1"));
        CHECK(shown(button, BM_GETIMAGE, IMAGE_ICON) == VN_ICONHANDLE(T("VNGO")));
        VN_SETIMAGE(T("img"), 10, T("vngo")); // no such stored name
        VN_SETIMAGE(T("img"), 10, T("VNSTOP1"));
        VN_SWAPIMAGE(T("img"), 10, T("nosuch"), T("VNGO")); // not showing "nosuch": shows it, which is nothing
        CHECK(shown(button, BM_GETIMAGE, IMAGE_ICON) == VN_ICONHANDLE(T("VNSTOP1")));

        VN_SETIMAGE(T("img"), 11, T("LOGO"));
        CHECK(shown(picture, STM_GETIMAGE, IMAGE_BITMAP) == VN_IMAGEHANDLE(T("LOGO")));
        VN_SETIMAGE(T("img"), 12, T("VNGO"));
        CHECK(shown(icon, STM_GETIMAGE, IMAGE_ICON) == VN_ICONHANDLE(T("VNGO")));
        VN_SWAPIMAGE(T("img"), 12, T("VNGO"), T("VNSTOP1"));
        CHECK(shown(icon, STM_GETIMAGE, IMAGE_ICON) == VN_ICONHANDLE(T("VNSTOP1")));
        VN_SETIMAGE(T("img"), 13, T("LOGO"));
        CHECK(GetWindowTextLengthA(edit) == 0);

        VN_SETIMAGE(T("img"), 14, T("LOGO"));
        VN_SETIMAGE(T("img"), 14, T("VNGO"));
        const auto &messages = vt::component_messages();
        REQUIRE(messages.size() == 2);
        CHECK(messages[0].first == 5);
        CHECK(messages[0].second == reinterpret_cast<LPARAM>(VN_IMAGEHANDLE(T("LOGO"))));
        CHECK(messages[1].first == 6);
        CHECK(messages[1].second == reinterpret_cast<LPARAM>(VN_ICONHANDLE(T("VNGO"))));

        // Slot 1 holds the library's CUR_MOVE; only an SS_ICON static takes a cursor.
        const HCURSOR move = LoadCursorA(GetModuleHandleA("vorna45.dll"), "CUR_MOVE");
        REQUIRE(move);
        VN_SETICONCURSOR(T("img"), 12, 1);
        CHECK(shown(icon, STM_GETIMAGE, IMAGE_CURSOR) == move);
        VN_SETICONCURSOR(T("img"), 11, 1);
        CHECK(shown(picture, STM_GETIMAGE, IMAGE_BITMAP) == VN_IMAGEHANDLE(T("LOGO")));
        VN_SETICONCURSOR(T("img"), 12, 40); // an empty slot
        VN_SETICONCURSOR(T("img"), 12, 101);
        CHECK(shown(icon, STM_GETIMAGE, IMAGE_CURSOR) == move);
        DestroyWindow(form);
    });
}

TEST_CASE("cursors: the two halves, system codes, resources and files")
{
    write_cursor_file("images_hand.cur");
    vt::in_start([] {
        CHECK(VN_GETFREESCURSOR() == -2);
        CHECK(VN_GETFREEDCURSOR() == 51);
        VN_LOADCURSOR(T("#w"), 51); // the upper half takes no system codes
        CHECK(VN_GETFREEDCURSOR() == 51);
        VN_LOADCURSOR(T("#W"), -2);
        VN_LOADCURSOR(T("#<+>"), -1);
        CHECK(VN_GETFREESCURSOR() == 0);
        VN_LOADCURSOR(T("#nosuch"), 0);
        VN_LOADCURSOR(T("#A"), 1); // slot 1 is taken
        CHECK(VN_GETFREESCURSOR() == 0);
        VN_LOADCURSOR(T("% hand "), 0);
        CHECK(VN_GETFREESCURSOR() == 8);
        VN_LOADCURSOR(T("$hand"), 8);
        VN_LOADCURSOR(T("images_hand.cur"), 9);
        VN_LOADCURSOR(T("images_missing.cur"), 10);
        CHECK(VN_GETFREESCURSOR() == 10);
        VN_FREECURSOR(-2); // shared cursors are never freed
        VN_FREECURSOR(9);
        CHECK(VN_GETFREESCURSOR() == 10);

        VN_LOADCURSOR(T("%HAND"), 51);
        VN_LOADCURSOR(T("$HAND"), 52);
        VN_LOADCURSOR(T("images_hand.cur"), 53);
        VN_LOADCURSOR(T("%nosuch"), 54);
        CHECK(VN_GETFREEDCURSOR() == 54);
        VN_FREECURSOR(52);
        CHECK(VN_GETFREEDCURSOR() == 52);
        VN_LOADCURSOR(T("%HAND"), 101);
        VN_LOADCURSOR(T("%HAND"), -3);

        VNGUISTATS stats{};
        VN_GETGUISTATS(&stats);
        CHECK(stats.shared_cursors == 7 + 5);
        CHECK(stats.loaded_cursors == 2);
        CHECK(stats.highest_cursor == 100);
    });
}

TEST_CASE("image lists: definitions, images from pictures and icons, cells cut from a picture")
{
    vt::in_start([] {
        CHECK(VN_GETFREEIMGLIST() == 1);
        VN_DEFIMAGELIST(1, 15, 10);
        VN_DEFIMAGELIST(1, 257, 10);
        VN_DEFIMAGELIST(0, 16, 10);
        VN_DEFIMAGELIST(101, 16, 10);
        CHECK(VN_IMGLISTHANDLE(1) == nullptr);
        VN_DEFIMAGELIST(1, 16, 1);
        const HIMAGELIST list = VN_IMGLISTHANDLE(1);
        REQUIRE(list);
        VN_DEFIMAGELIST(1, 32, 4); // the first list stays
        CHECK(VN_IMGLISTHANDLE(1) == list);
        int width = 0, height = 0;
        ImageList_GetIconSize(list, &width, &height);
        CHECK(width == 16);
        CHECK(height == 16);
        CHECK(VN_GETFREEIMGLIST() == 2);
        CHECK(VN_IMGLISTHANDLE(0) == nullptr);
        CHECK(VN_GETIMAGELISTCOUNT(0) == 0);

        load_picture("%LOGO");
        load_icon("%VNGO");
        int32_t address = 0;
        const std::string square = S(VN_CREATEDIBPICTURE(32, 16, 16, T(""), &address));
        CHECK(VN_ADDIMAGE(1, T(square), RGB(255, 0, 255)) == 0);
        CHECK(VN_ADDIMAGE(1, T("VNGO"), 0) == 1);
        CHECK(VN_ADDIMAGE(1, T("LOGO"), 0) == -1); // narrower than a cell: nothing added
        CHECK(VN_ADDIMAGE(1, T("nosuch"), 0) == -1);
        CHECK(VN_ADDIMAGE(2, T("LOGO"), 0) == -1);
        CHECK(VN_ADDIMAGE(0, T("LOGO"), 0) == -1);
        CHECK(VN_GETIMAGELISTCOUNT(1) == 2);
        CHECK(VN_IMAGEHANDLE(T(square)) != nullptr); // the named picture stays

        // A 40 x 16 picture: red, green and blue bands 16 pixels wide, the last one 8.
        const std::string strip = vt::picture(40, 16, [](int x, int) {
            return x < 16 ? vt::px(255, 0, 0) : x < 32 ? vt::px(0, 255, 0) : vt::px(0, 0, 255);
        });
        VN_DEFIMAGELIST(3, 16, 4);
        CHECK(VN_ADDPICTTOIMGLIST(3, T(strip), RGB(255, 0, 255)) == 2);
        CHECK(VN_GETIMAGELISTCOUNT(3) == 3);
        CHECK(VN_ADDPICTTOIMGLIST(3, T("VNGO"), 0) == -1);
        CHECK(VN_ADDPICTTOIMGLIST(4, T(strip), 0) == -1);

        // The partial cell: blue where the picture was, transparent (the mask colour) beyond it.
        vt::Surface cell(16, 16);
        ImageList_Draw(VN_IMGLISTHANDLE(3), 2, cell.dc(), 0, 0, ILD_TRANSPARENT);
        CHECK(cell.at(3, 3) == RGB(0, 0, 255));
        CHECK(cell.at(12, 3) == RGB(255, 255, 255));
        ImageList_Draw(VN_IMGLISTHANDLE(3), 1, cell.dc(), 0, 0, ILD_TRANSPARENT);
        CHECK(cell.at(12, 3) == RGB(0, 255, 0));

        for (int n = 1; n <= 100; ++n)
            VN_DEFIMAGELIST(n, 16, 4);
        CHECK(VN_GETFREEIMGLIST() == -1);
        VN_FREEIMAGELIST(5);
        CHECK(VN_GETFREEIMGLIST() == 5);
        CHECK(VN_IMGLISTHANDLE(5) == nullptr);
        VNGUISTATS stats{};
        VN_GETGUISTATS(&stats);
        CHECK(stats.image_lists == 99);
        CHECK(stats.list_images == 5);
        CHECK(stats.highest_image_list == 100);
    });
}

TEST_CASE("free slots and statistics over every table")
{
    VNLIMITS limits{40, 10, 20, 100, 150, 10};
    vt::Run run;
    run.limits = &limits;
    run.start = [] {
        CHECK(VN_GETFREECOLOR() == 32);
        for (int n = 32; n <= 40; ++n)
            VN_DEFCOLOR(n, n, 0, 0);
        CHECK(VN_GETFREECOLOR() == -1); // never a number below 32 or above the limit
        VN_FREECOLOR(35);
        CHECK(VN_GETFREECOLOR() == 35);
        CHECK(VN_GETFREEFONT() == 6); // 0..5 are the predefined fonts
        VN_DEFFONT(6, T("Arial"), 10, T(""));
        CHECK(VN_GETFREEFONT() == 7);

        // Picture memory by depth: 32-bit 16 x 16 is 1 KB; 24-bit and 16-bit 1 x 1024 have rows padded to
        // 4 bytes, 4 KB each; one more 24-bit pixel adds 4 bytes, so the sum is rounded up to 10.
        int32_t address = 0;
        S(VN_CREATEDIBPICTURE(32, 16, 16, T(""), &address));
        S(VN_CREATEDIBPICTURE(24, 1, 1024, T(""), &address));
        S(VN_CREATEDIBPICTURE(16, 1, 1024, T(""), &address));
        VNGUISTATS stats{};
        VN_GETGUISTATS(&stats);
        CHECK(stats.pictures == 3);
        CHECK(stats.picture_kilobytes == 9);
        S(VN_CREATEDIBPICTURE(24, 1, 1, T(""), &address));
        load_icon("%VNGO");
        load_icon("#infoicon");
        make_form("STATS");
        VN_GETGUISTATS(&stats);
        CHECK(stats.pictures == 4);
        CHECK(stats.picture_kilobytes == 10);
        CHECK(stats.icons == 2);
        CHECK(stats.free_images == 14);
        CHECK(stats.fonts == 7);
        CHECK(stats.shared_cursors == 7);
        CHECK(stats.loaded_cursors == 0);
        CHECK(stats.image_lists == 0);
        CHECK(stats.colors == 8);
        CHECK(stats.sprites == 0);
        CHECK(stats.form_rows == 1);
        CHECK(stats.component_rows == 0);
        CHECK(stats.forms_limit == 150);
        CHECK(stats.extra_rows == 100);
        CHECK(stats.images_limit == 20);
        CHECK(stats.fonts_limit == 10);
        CHECK(stats.colors_limit == 40);
        CHECK(stats.highest_sprite == 0);
        DestroyWindow(VN_HANDLE(T("STATS"), 0));
    };
    vt::run(run);
}

TEST_CASE("outside a run nothing is loaded, counted or touched")
{
    CHECK(S(VN_LOADPICTURE(T("%LOGO"))).empty());
    CHECK(S(VN_LOADICON(T("#?icon"))).empty());
    CHECK(VN_IMAGEHANDLE(T("LOGO")) == nullptr);
    CHECK(VN_GETFREEIMGLIST() == -1);
    CHECK(VN_GETFREESCURSOR() == -1);
    CHECK(VN_GETFREECOLOR() == -1);
    CHECK(VN_IMGLISTHANDLE(1) == nullptr);
    CHECK(VN_ADDIMAGE(1, T("LOGO"), 0) == -1);
    VN_LOADCURSOR(T("#W"), 10);
    VN_DEFIMAGELIST(1, 16, 4);
    VNGUISTATS stats{};
    stats.pictures = 77;
    VN_GETGUISTATS(&stats);
    CHECK(stats.pictures == 77);
    VN_FREEIMAGE(T(""));
}

TEST_CASE("a thousand rounds of every operation leave the GDI objects as they were")
{
    write_bitmap_file("images_round.bmp", 4, 4, RGB(9, 9, 9));
    write_icon_file("images_round.ico", RGB(9, 9, 9));
    write_cursor_file("images_round.cur");
    int before = 0, after = 0;
    vt::in_start([&] {
        load_picture("%LOGO");
        const HWND form = make_form("ROUNDS");
        child(form, "BUTTON", BS_ICON, 10, 4);
        before = vt::gdi_objects();
        for (int round = 0; round < 1000; ++round) {
            const std::string file = load_picture("images_round.bmp");
            const std::string dib = S(VN_LOADDIBPICTURE(T("%LOGO{T}")));
            const std::string icon = load_icon("images_round.ico");
            load_icon("%VNGO");
            VN_SETIMAGE(T("ROUNDS"), 10, T(icon));
            VN_SWAPIMAGE(T("ROUNDS"), 10, T(icon), T("VNGO"));
            VN_DEFIMAGELIST(2, 16, 4);
            VN_ADDIMAGE(2, T(file), 0);
            VN_ADDIMAGE(2, T("VNGO"), 0);
            VN_ADDPICTTOIMGLIST(2, T("LOGO"), 0);
            VN_FREEIMAGELIST(2);
            VN_LOADCURSOR(T("%HAND"), 60);
            VN_LOADCURSOR(T("images_round.cur"), 61);
            VN_FREECURSOR(60);
            VN_FREECURSOR(61);
            VNGUISTATS stats{};
            VN_GETGUISTATS(&stats);
            VN_SETIMAGE(T("ROUNDS"), 10, T("VNGO"));
            VN_FREEIMAGE(T(file));
            VN_FREEIMAGE(T(dib));
            VN_FREEIMAGE(T(icon));
            VN_FREEIMAGE(T("VNGO"));
        }
        after = vt::gdi_objects();
        DestroyWindow(form);
    });
    CHECK(after == before);
}
