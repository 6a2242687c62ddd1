// Pictures: making, naming and measuring them, the picture DC, stretched drawing with the 22 pixel
// effects, 32-bit copies with alpha from colour keys, tiles, icons and image-list images, block copies
// and the bitmap file of VN_SAVEPICTURE. Every check reads the pixels drawn.
#include <doctest/doctest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/pixels.h"

using vt::picture;
using vt::px;
using vt::S;
using vt::Surface;
using vt::T;

namespace {

// Clears the fourth byte of a stored pixel. The saved-file checks need this because that byte
// carries no colour in the file, while px() without a fourth argument leaves it 0.
constexpr uint32_t rgb_of(uint32_t pixel) { return pixel & 0xFFFFFF; }

std::string one_pixel(uint32_t pixel) { return picture(1, 1, {pixel}); }

HBITMAP handle(const std::string &name) { return VN_IMAGEHANDLE(T(name)); }

// Binary mode keeps the bytes as they are, with no line-end translation. A file that cannot be
// opened gives an empty vector rather than an error, so callers check the size or compare the
// whole content.
std::vector<char> read_file(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Reads a value of type T at a byte offset. The copy through memcpy is needed because bitmap
// header fields lie at offsets such as 2, 6 and 10, which are not aligned for a 4-byte read. There
// is no bounds check: the caller must know that offset plus the size of T fits in the bytes.
template <class T> T field(const std::vector<char> &bytes, size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// True for a folder as well as a file, since only the presence of attributes counts.
bool exists(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Counts directory entries, not just files: a pattern ending in "\*" also matches "." and "..",
// which the expected counts include.
int files_matching(const std::string &pattern)
{
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int count = 0;
    // FindFirstFileA has already delivered the first match, so it is counted before the next one
    // is asked for.
    do
        ++count;
    while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}

// A folder of this name, empty.
void empty_folder(const std::string &folder)
{
    // The result is ignored because the folder may be there from an earlier run. The name is
    // relative to the current directory.
    CreateDirectoryA(folder.c_str(), nullptr);
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string path = folder + "\\" + found.cFileName;
        // Skips "." and ".." along with real subfolders, which stay where they are.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            // DeleteFileA refuses a read-only file, and a run that stopped halfway can leave one
            // behind, so the attribute is cleared first.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path.c_str());
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// Runs a command of the host (Z: is its root) through its shell. The system cannot wait for a host
// program, so the command leaves a file when it is done, and that is waited for.
bool run_on_host(const std::string &command, const std::string &done_file)
{
    // The command goes inside double quotes, so it may hold single quotes but no double ones. The
    // semicolon before touch makes the done file appear even when the command fails: a true result
    // means finished, not succeeded. The done file must not exist beforehand, or the wait ends at
    // once.
    std::string line = "Z:\\bin\\sh -c \"" + command + "; touch " + done_file + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    // Closing the handles does not stop the process; they are of no use here because the wait goes
    // by the done file.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return vt::wait_until([&] { return exists("Z:" + done_file); }, 30000);
}

} // namespace

TEST_CASE("making, naming and measuring pictures")
{
    // The library makes and draws pictures only during a run, so the checks are executed inside
    // the run's start callback.
    vt::in_start([] {
        // Numbering begins at 1 in each run, which lets the tests name "$BMP_1" outright.
        CHECK(S(VN_CREATEPICTURE(10, 20)) == "$BMP_1");
        int32_t width = 0, height = 0, bits = 0, row = 0;
        VN_GETPICTURESIZE(T("$BMP_1"), &width, &height);
        CHECK(width == 10);
        CHECK(height == 20);
        HDC screen = GetDC(nullptr);
        // A picture from VN_CREATEPICTURE has the colour depth of the screen, so the expected
        // depth is worked out here instead of being fixed.
        const int screen_bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
        ReleaseDC(nullptr, screen);
        VN_GETPICTUREINFO(T("$BMP_1"), &width, &height, &bits, &row);
        CHECK(bits == screen_bits);
        // A lower bound only, because rows may be padded: at 32 bits, 10 pixels need at least 40
        // bytes.
        CHECK(row >= 10 * screen_bits / 8);

        // Sizes that are empty or whose byte count overflows make nothing and use no name.
        for (const auto &[w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {70000, 70000}, {INT_MAX, 2}})
            CHECK(S(VN_CREATEPICTURE(w, h)).empty());
        // The number follows directly on "$BMP_1", which proves that the five refused sizes took
        // none.
        CHECK(S(VN_CREATEPICTURE(1, 1)) == "$BMP_2");

        // The first four members are what is asked for; depth, row and bottom_up are what must
        // come back. Depth can differ from bits: a request for 8 bits yields a 32-bit section.
        struct DibCase {
            int32_t bits, width, height;
            const char *letters;
            int32_t depth, row;
            bool bottom_up;
        };
        // A row is width times bytes per pixel, rounded up to a multiple of 4: 3 pixels at 24 bits
        // are 9 bytes, so 12; 3 at 16 bits are 6, so 8; 5 at 24 bits are 15, so 16. The last case
        // shows that "{BU}" is found among other letters, the one before it that its case does not
        // matter.
        const DibCase dibs[] = {
            {24, 3, 2, "", 24, 12, false},    {16, 3, 2, "", 16, 8, false},       {8, 3, 2, "", 32, 12, false},
            {32, 3, 2, "{bu}", 32, 12, true}, {24, 5, 3, "x{BU}y", 24, 16, true},
        };
        for (const DibCase &c : dibs) {
            CAPTURE(c.bits);
            CAPTURE(c.letters);
            int32_t address = 0;
            const std::string name = S(VN_CREATEDIBPICTURE(c.bits, c.width, c.height, T(c.letters), &address));
            // Stops the test here if there is no section, since the next statement writes through
            // the address.
            REQUIRE(address != 0);
            // Turns the whole section white, so that clearing a single row afterwards shows which
            // end of the picture that row belongs to. The address travels as a 32-bit integer and
            // is widened to pointer size before the cast.
            std::memset(reinterpret_cast<void *>(static_cast<INT_PTR>(address)), 0xFF,
                        static_cast<size_t>(c.row * c.height));
            CHECK_FALSE(name.empty());
            CHECK(address != 0);
            VN_GETPICTUREINFO(T(name), &width, &height, &bits, &row);
            CHECK(width == c.width);
            CHECK(height == c.height);
            CHECK(bits == c.depth);
            CHECK(row == c.row);
            // The first row in memory is the top row of a top-down section, the bottom row of a bottom-up one.
            std::memset(reinterpret_cast<void *>(static_cast<INT_PTR>(address)), 0, static_cast<size_t>(row));
            // y counts from the top of the picture. For the 3 by 2 bottom-up case the cleared row
            // is therefore found at y = 1 and the white one at y = 0.
            CHECK(vt::bitmap_pixel(handle(name), 0, c.bottom_up ? c.height - 1 : 0) == RGB(0, 0, 0));
            CHECK(vt::bitmap_pixel(handle(name), 0, c.bottom_up ? 0 : c.height - 1) == RGB(255, 255, 255));
        }
        // 65536 × 65536 × 4 bytes is 2 to the 34th, which is 0 when cut to 32 bits, so a size
        // check on the wrapped product would pass it. INT_MIN has no positive counterpart, so a
        // height of that value cannot simply be negated.
        for (const auto &[w, h] : {std::pair{65536, 65536}, {0, 4}, {4, 0}, {1 << 30, 1 << 30}, {4, INT_MIN}}) {
            // A value that is neither 0 nor a likely address, so a 0 afterwards must have been
            // written by the refused call.
            int32_t address = 77;
            CHECK(S(VN_CREATEDIBPICTURE(32, w, h, T("{BU}"), &address)).empty());
            CHECK(address == 0);
        }

        // Naming the application's bitmaps and icons: the library owns them from then on.
        HDC screen_dc = GetDC(nullptr);
        const HBITMAP own = CreateCompatibleBitmap(screen_dc, 4, 4);
        ReleaseDC(nullptr, screen_dc);
        const std::string own_name = S(VN_NAMEPICTURE(own));
        CHECK(own_name.starts_with("$BMP_"));
        CHECK(S(VN_NAMEPICTURE(own)) == own_name); // one entry per handle
        CHECK(S(VN_GETBITMAPNAME(own)) == own_name);
        // LoadIconA returns a shared system icon that must not be destroyed. The library takes
        // ownership of what it names, so it is given a private copy.
        const HICON icon = CopyIcon(LoadIconA(nullptr, IDI_ERROR));
        // Icon and bitmap handles are cast to each other's type here and below: naming goes by
        // what the handle really is, not by its declared type.
        CHECK(S(VN_NAMEPICTURE(reinterpret_cast<HBITMAP>(icon))).empty());
        CHECK(S(VN_NAMEPICTURE(nullptr)).empty());
        const std::string icon_name = S(VN_NAMEICON(icon));
        CHECK(icon_name.starts_with("$ICO_"));
        CHECK(VN_ICONHANDLE(T(icon_name)) == icon);
        CHECK(S(VN_NAMEICON(reinterpret_cast<HICON>(own))).empty());
        CHECK(S(VN_NAMEICON(nullptr)).empty());
        VN_FREEIMAGE(T(own_name));
        // GetObjectType returns 0 for a handle that is no longer a GDI object, so freeing the name
        // has deleted the application's bitmap too.
        CHECK(GetObjectType(own) == 0);

        // What is no bitmap measures as nothing.
        width = height = bits = row = 5;
        // A stock brush is a valid GDI handle of the wrong kind, which tests more than a null
        // handle would. The outputs start at 5 to show that they are set to 0 and not just left
        // alone.
        VN_GETBITMAPINFO(static_cast<HBITMAP>(GetStockObject(WHITE_BRUSH)), &width, &height, &bits, &row);
        // The OR is 0 only when all four values are.
        CHECK((width | height | bits | row) == 0);
        width = height = 5;
        VN_GETBITMAPSIZE(nullptr, &width, &height);
        CHECK((width | height) == 0);
        width = height = 5;
        VN_GETPICTURESIZE(T("nosuch"), &width, &height);
        CHECK((width | height) == 0);
        // Both output pointers may be null; the call only has to return.
        VN_GETBITMAPSIZE(handle("$BMP_2"), nullptr, nullptr);
    });
}

TEST_CASE("a picture that finds no free slot is deleted, and its pixel address reads 0")
{
    // The run keeps a pointer to these limits, so they must outlive vt::run below. in_start takes
    // no limits, which is why this test fills in a Run itself.
    VNLIMITS limits{800, 700, 1, 1500, 150, 200};
    vt::Run run;
    run.limits = &limits;
    run.start = [] {
        // This one picture fills the table, so each later attempt is refused until it is freed.
        CHECK_FALSE(S(VN_CREATEPICTURE(5, 5)).empty());
        // Taken with the table full. An equal count after the three refusals proves that none of
        // them left its bitmap behind.
        const int before = vt::gdi_objects();
        CHECK(S(VN_CREATEPICTURE(5, 5)).empty());
        int32_t address = 77;
        CHECK(S(VN_CREATEDIBPICTURE(32, 5, 5, T(""), &address)).empty());
        CHECK(address == 0);
        address = 77;
        CHECK(S(VN_COPYPICTTODIB(T("$BMP_1"), &address, 0, 0, -1, -1, -1, -1)).empty());
        CHECK(address == 0);
        CHECK(vt::gdi_objects() == before);
        // The counter was not used up by the refusals.
        VN_FREEIMAGE(T("$BMP_1"));
        // The freed slot is usable again, but the freed name is not: the number moves on from 1 to
        // 2.
        CHECK(S(VN_CREATEPICTURE(5, 5)) == "$BMP_2");
    };
    vt::run(run);
}

TEST_CASE("the picture DC: one at a time, ended when its picture goes, nothing left behind")
{
    vt::in_start([] {
        const std::string first = one_pixel(px(1, 2, 3)), second = one_pixel(px(4, 5, 6));
        // Baseline taken after both pictures exist. Over 1000 rounds even one object lost per
        // round would show in the final count.
        const int before = vt::gdi_objects();
        for (int round = 0; round < 1000; ++round) {
            const HDC dc = VN_STARTPICTUREDRAW(T(first));
            REQUIRE(dc);
            // The DC from VN_STARTPICTUREDRAW has the picture's own bitmap selected, not a copy of
            // it.
            CHECK(GetCurrentObject(dc, OBJ_BITMAP) == handle(first));
            CHECK(VN_STARTPICTUREDRAW(T(second)) == nullptr); // the open one stays
            CHECK(GetCurrentObject(dc, OBJ_BITMAP) == handle(first));
            VN_ENDPICTUREDRAW();
            // The second call finds no open DC and must do nothing.
            VN_ENDPICTUREDRAW();
        }
        CHECK(vt::gdi_objects() == before);
        CHECK(VN_STARTPICTUREDRAW(T("nosuch")) == nullptr);
        CHECK(VN_STARTPICTUREDRAW(T("")) == nullptr);

        // Drawing through it changes the picture itself.
        const HDC dc = VN_STARTPICTUREDRAW(T(first));
        SetPixel(dc, 0, 0, RGB(200, 100, 50));
        Surface target(1, 1);
        // The picture DC is still open here. GDI allows a bitmap in only one DC at a time, so this
        // also shows that a picture can be drawn from while the picture DC holds it.
        VN_DCDRAWPICTURE(target.dc(), 0, 0, 1, 1, handle(first));
        CHECK(target.stored(0, 0) == px(200, 100, 50));

        // A picture freed while its DC is open takes the DC with it, and the next one opens.
        const HBITMAP bitmap = handle(first);
        // The handle was fetched beforehand because the name no longer leads to it after this
        // call. GDI does not delete a bitmap that is still selected into a DC, so the DC has to go
        // for the bitmap to go.
        VN_FREEIMAGE(T(first));
        CHECK(GetObjectType(bitmap) == 0);
        CHECK(GetObjectType(dc) == 0);
        CHECK(VN_STARTPICTUREDRAW(T(second)) != nullptr);
        VN_ENDPICTUREDRAW();
    });
}

TEST_CASE("the 22 effects, pixel by pixel")
{
    // One source pixel and the result expected of it. The parameter is a level for effect -1 and a
    // colour for -10 to -17; the other effects are given 0. Colour parameters are in RGB() order,
    // while pixels are written with px(), whose red and blue bytes lie the other way round.
    struct Case {
        int32_t effect, parameter;
        uint32_t before, after;
    };
    const uint32_t mid_grey = RGB(128, 128, 128);
    // Effect -1 averages the channels, 255 / 3 = 85, and levels -5 and 99 give the same as 0 and
    // 32. The colour effects fit simple sums cut to 0..255: for -10, 255 + 100 - 127 = 228 and 255
    // + 200 - 127 becomes 255; for -15, the average 60 of 30, 60, 90 is inverted to 195, and 195 +
    // 100 - 127 = 168; for -16, 60 + 100 = 160. Effects -19 to -21 fit rounding down to steps of
    // 64, 32 and 16 with the top step raised to 255. Numbers outside -1 to -22 change nothing.
    const Case cases[] = {
        {-1, 0, px(255, 0, 0), px(85, 85, 85)},
        {-1, 32, px(255, 0, 0), px(13, 13, 13)},
        {-1, -5, px(255, 0, 0), px(85, 85, 85)},
        {-1, 99, px(255, 0, 0), px(13, 13, 13)},
        {-2, 0, px(255, 0, 0), px(170, 170, 170)},
        {-3, 0, px(10, 20, 30), px(10, 0, 0)},
        {-4, 0, px(10, 20, 30), px(0, 0, 30)},
        {-5, 0, px(10, 20, 30), px(0, 20, 0)},
        {-6, 0, px(10, 20, 30), px(0, 20, 30)},
        {-7, 0, px(10, 20, 30), px(10, 20, 0)},
        {-8, 0, px(10, 20, 30), px(10, 0, 30)},
        {-9, 0, px(10, 20, 30), px(245, 235, 225)},
        {-10, int32_t(mid_grey), px(0, 0, 0), px(1, 1, 1)},
        {-12, int32_t(mid_grey), px(0, 0, 0), px(128, 128, 128)},
        {-11, int32_t(mid_grey), px(255, 255, 255), px(1, 1, 1)},
        {-13, int32_t(mid_grey), px(255, 255, 255), px(128, 128, 128)},
        {-10, RGB(100, 50, 200), px(255, 255, 255), px(228, 178, 255)},
        {-14, RGB(100, 50, 200), px(0, 0, 0), px(0, 0, 73)},
        {-15, RGB(100, 50, 200), px(30, 60, 90), px(168, 118, 255)},
        {-16, RGB(100, 50, 200), px(30, 60, 90), px(160, 110, 255)},
        {-17, RGB(100, 50, 200), px(255, 255, 255), px(100, 50, 200)},
        {-18, 0, px(255, 255, 255), px(255, 255, 255)},
        {-18, 0, px(180, 180, 180), px(0, 0, 0)},
        {-18, 0, px(181, 181, 181), px(255, 255, 255)},
        {-19, 0, px(200, 200, 200), px(255, 255, 255)},
        {-19, 0, px(100, 100, 100), px(64, 64, 64)},
        {-20, 0, px(100, 100, 100), px(96, 96, 96)},
        {-20, 0, px(230, 230, 230), px(255, 255, 255)},
        {-21, 0, px(100, 100, 100), px(96, 96, 96)},
        {-21, 0, px(250, 250, 250), px(255, 255, 255)},
        {-22, 0, px(0, 255, 100), px(0, 255, 128)},
        {-22, 0, px(100, 50, 230), px(107, 64, 255)},
        {-22, 0, px(42, 43, 92), px(21, 64, 0)},
        {-22, 0, px(1, 254, 165), px(21, 236, 225)},
        {0, 0, px(10, 20, 30), px(10, 20, 30)},
        {5, 0, px(10, 20, 30), px(10, 20, 30)},
        {-23, 0, px(10, 20, 30), px(10, 20, 30)},
    };
    vt::in_start([&] {
        // Two pixels wide for a source of one, so each case passes through the stretching as well
        // as the effect.
        Surface target(2, 1);
        for (const Case &c : cases) {
            CAPTURE(c.effect);
            CAPTURE(c.before);
            const std::string source = one_pixel(c.before);
            VN_DCDRAWPICTUREEX(target.dc(), 0, 0, 2, 1, handle(source), c.effect, c.parameter);
            CHECK(target.stored(0, 0) == c.after);
            CHECK(target.stored(1, 0) == c.after); // stretched over both pixels
            // Frees the slot, so the number of cases is not bound by the size of the picture
            // table.
            VN_FREEIMAGE(T(source));
        }

        // The fourth byte never changes; with a key colour the pixels of that colour stay as they are.
        const std::string source = picture(3, 1, {px(10, 20, 30, 0x7F), px(255, 0, 0, 0x11), px(0, 0, 0, 0x22)});
        int32_t address = 0;
        const std::string plain = S(VN_COPYPICTTODIB(T(source), &address, -9, 0, -1, -1, -1, -1));
        REQUIRE(address);
        const auto *copied = reinterpret_cast<const uint32_t *>(static_cast<INT_PTR>(address));
        // 255 - 10 = 245, 255 - 20 = 235 and 255 - 30 = 225, with 0x7F carried over because no key
        // colour asks for alpha.
        CHECK(copied[0] == px(245, 235, 225, 0x7F));
        CHECK(copied[1] == px(0, 255, 255, 0x11));
        // Keyed: red is left alone by the effect, then keyed to alpha 0 (premultiplied to black).
        const std::string keyed =
            S(VN_COPYPICTTODIB(T(source), &address, -9, 0, RGB(255, 0, 0), RGB(245, 235, 225), -1, -1));
        copied = reinterpret_cast<const uint32_t *>(static_cast<INT_PTR>(address));
        // The second key is exactly the colour this pixel has after inversion. Were it counted,
        // the alpha would be 64 instead of 255.
        CHECK(copied[0] == px(245, 235, 225, 255)); // key 2 does not count with an effect
        CHECK(copied[1] == px(0, 0, 0, 0));
        CHECK(copied[2] == px(255, 255, 255, 255));
    });
}

TEST_CASE("drawing pictures: stretching, the C and L forms without their DC, and what is no bitmap")
{
    vt::in_start([] {
        const std::string source = picture(2, 2, {px(255, 0, 0), px(0, 255, 0), px(0, 0, 255), px(9, 9, 9)});
        Surface target(6, 4);
        // Doubles the source from x = 1: its left column lands on x 1 and 2, its right column on 3
        // and 4, and its rows on y 0 to 1 and 2 to 3. Columns 0 and 5 lie outside and keep the
        // white of a new surface.
        VN_DCDRAWPICTURE(target.dc(), 1, 0, 4, 4, handle(source));
        CHECK(target.stored(0, 0) == px(255, 255, 255));
        CHECK(target.stored(1, 1) == px(255, 0, 0));
        CHECK(target.stored(2, 1) == px(255, 0, 0));
        CHECK(target.stored(3, 0) == px(0, 255, 0));
        CHECK(target.stored(4, 3) == px(9, 9, 9));
        CHECK(target.stored(1, 2) == px(0, 0, 255));
        CHECK(target.stored(5, 3) == px(255, 255, 255));

        // A device-dependent picture is read through a 32-bit copy like a DIB.
        const std::string screen = S(VN_CREATEPICTURE(3, 3));
        const HDC dc = VN_STARTPICTUREDRAW(T(screen));
        const RECT all{0, 0, 3, 3};
        const HBRUSH brush = CreateSolidBrush(RGB(0, 128, 255));
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        VN_ENDPICTUREDRAW();
        // Effect -4 keeps only blue, so 0, 128, 255 comes out as 0, 0, 255.
        VN_DCDRAWPICTUREEX(target.dc(), 0, 0, 6, 4, handle(screen), -4, 0);
        CHECK(target.stored(3, 2) == px(0, 0, 255));

        Surface untouched(2, 2);
        VN_DCDRAWPICTURE(untouched.dc(), 0, 0, 2, 2, static_cast<HBITMAP>(GetStockObject(BLACK_BRUSH)));
        // From here on the calls have no DC to draw to: a null one is passed, or the canvas or
        // page that the C and L forms use is absent. They must simply return.
        VN_DCDRAWPICTURE(nullptr, 0, 0, 2, 2, handle(source));
        VN_CDRAWPICTURE(0, 0, 2, 2, T(source), T(""));          // no canvas is open
        VN_LDRAWPICTUREEX(0, 0, 2, 2, T(source), T(""), -1, 0); // no page is printed
        VN_CTILEPICTURE(0, 0, 2, 2, T(source));
        CHECK(untouched.stored(0, 0) == px(255, 255, 255));
        CHECK(untouched.stored(1, 1) == px(255, 255, 255));
    });
}

TEST_CASE("VN_COPYPICTTODIB: alpha from up to four keys, premultiplied")
{
    vt::in_start([] {
        // The first pixel carries 9 in its fourth byte, which tells a replaced alpha from one
        // copied over. The last pixel matches none of the keys.
        const std::string source =
            picture(5, 1, {px(255, 255, 255, 9), px(255, 0, 0), px(200, 100, 51), px(0, 0, 255), px(10, 20, 30)});
        int32_t address = 0;
        // The position of a key decides the alpha, in the order 0, 64, 128, 192; a pixel without a
        // match gets 255. Channels are multiplied by the alpha, the form AlphaBlend expects.
        const std::string copy = S(VN_COPYPICTTODIB(T(source), &address, 0, 0, RGB(255, 255, 255), RGB(255, 0, 0),
                                                    RGB(200, 100, 51), RGB(0, 0, 255)));
        REQUIRE(address);
        CHECK(VN_IMAGEHANDLE(T(copy)) != handle(source));
        int32_t width = 0, height = 0, bits = 0, row = 0;
        VN_GETPICTUREINFO(T(copy), &width, &height, &bits, &row);
        CHECK(bits == 32);
        const auto *pixels = reinterpret_cast<const uint32_t *>(static_cast<INT_PTR>(address));
        CHECK(pixels[0] == px(0, 0, 0, 0));       // key 1: alpha 0
        CHECK(pixels[1] == px(64, 0, 0, 64));     // key 2: alpha 64
        // 51 × 128 / 255 is 25.6, so the 26 tells rounding from truncation, which would give 25.
        CHECK(pixels[2] == px(100, 50, 26, 128)); // key 3: 200, 100, 51 × 128 / 255 rounded
        CHECK(pixels[3] == px(0, 0, 192, 192));   // key 4: alpha 192
        CHECK(pixels[4] == px(10, 20, 30, 255));  // no key

        // Without key 1 there is no alpha at all: the pixels are copied as they are.
        S(VN_COPYPICTTODIB(T(source), &address, 0, 0, -1, RGB(255, 0, 0), -1, -1));
        pixels = reinterpret_cast<const uint32_t *>(static_cast<INT_PTR>(address));
        CHECK(pixels[0] == px(255, 255, 255, 9));
        CHECK(pixels[1] == px(255, 0, 0));

        address = 77;
        CHECK(S(VN_COPYPICTTODIB(T("nosuch"), &address, 0, 0, -1, -1, -1, -1)).empty());
        CHECK(address == 0);
    });
}

TEST_CASE("tiles fill the rectangle inclusively from its corner, in either order")
{
    vt::in_start([] {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pixels.push_back(px(x * 10, y * 10, 7));
        const std::string tile = picture(16, 16, pixels);
        for (const bool reversed : {false, true}) {
            // Both corners belong to the rectangle, so 0 to 39 is 40 pixels wide and takes tiles
            // of 16, 16 and 8. The surface is larger, which leaves room to check that nothing
            // spills over.
            Surface target(48, 16);
            if (reversed)
                VN_DCTILEPICTURE(target.dc(), 39, 9, 0, 0, handle(tile));
            else
                VN_DCTILEPICTURE(target.dc(), 0, 0, 39, 9, handle(tile));
            CHECK(target.stored(0, 0) == px(0, 0, 7));
            // Column 17 is column 1 of the second tile, hence red 10; row 3 gives green 30.
            CHECK(target.stored(17, 3) == px(10, 30, 7));
            CHECK(target.stored(39, 9) == px(70, 90, 7)); // the last tile is 8 wide
            CHECK(target.stored(40, 9) == px(255, 255, 255));
            CHECK(target.stored(39, 10) == px(255, 255, 255));
        }
        // A rectangle far larger than the DC costs only what shows, and keeps the tiles' alignment.
        Surface target(20, 20);
        // The width of this rectangle does not fit a 32-bit integer. INT_MIN is a multiple of 16,
        // so a tile corner falls on pixel 0, and pixel 19 shows column 3 of its tile, hence 30.
        VN_DCTILEPICTURE(target.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, handle(tile));
        CHECK(target.stored(0, 0) == px(0, 0, 7));
        CHECK(target.stored(19, 19) == px(30, 30, 7));
        // Nothing is read afterwards: a handle that is no bitmap only has to be accepted without
        // harm.
        VN_DCTILEPICTURE(target.dc(), 0, 0, 10, 10, static_cast<HBITMAP>(GetStockObject(WHITE_BRUSH)));
    });
}

TEST_CASE("icons and image-list images")
{
    vt::in_start([] {
        // The percent sign is part of the request but not of the name under which the icon is then
        // found.
        REQUIRE(S(VN_LOADICON(T("%VNGO"))) == "VNGO");
        const HICON go = VN_ICONHANDLE(T("VNGO"));
        Surface target(40, 40);
        // With width and height 0 the icon covers 16 by 16 pixels: 15, 15 is the last one drawn
        // and 16, 16 stays white. This has to be checked before the 32 by 32 draw below, which
        // covers the same surface.
        VN_DCDRAWICON(target.dc(), 0, 0, 0, 0, go, T(""));
        CHECK(target.stored(15, 15) == px(0, 255, 0));
        CHECK(target.stored(16, 16) == px(255, 255, 255));
        VN_DCDRAWICON(target.dc(), 0, 0, 32, 32, go, T(""));
        CHECK(target.stored(31, 31) == px(0, 255, 0));
        VN_DCDRAWICON(target.dc(), 0, 0, 32, 32, go, T("m")); // the mask alone: all opaque
        CHECK(target.stored(5, 5) == px(0, 0, 0));
        // The preceding draw left this area black, so green shows that the image was drawn again
        // and not the mask alone.
        VN_DCDRAWICON(target.dc(), 0, 0, 32, 32, go, T("mi")); // "I" wins
        CHECK(target.stored(5, 5) == px(0, 255, 0));
        VN_DCDRAWICON(target.dc(), 0, 0, 0, 0, nullptr, T(""));
        VN_CDRAWICON(0, 0, 0, 0, T("VNGO"), T(""));

        // Red on the left, the mask colour on the right.
        std::vector<uint32_t> pixels;
        // i % 16 is the column, so columns 0 to 7 are red and 8 to 15 carry the mask colour.
        for (int i = 0; i < 256; ++i)
            pixels.push_back(i % 16 < 8 ? px(255, 0, 0) : px(255, 0, 255));
        const std::string cell = picture(16, 16, pixels);
        VN_DEFIMAGELIST(1, 16, 4);
        // The first image of a list gets index 0, which the draws below rely on.
        REQUIRE(VN_ADDIMAGE(1, T(cell), RGB(255, 0, 255)) == 0);
        Surface list_target(20, 20);
        // The cell covers x and y 2 to 17. Pixel 3, 3 is its column 1, red; 14, 3 is its column
        // 12, masked, so the white below shows through; 1, 1 lies outside.
        VN_DCDRAWIMAGE(list_target.dc(), 2, 2, 1, 0, 0);
        CHECK(list_target.stored(3, 3) == px(255, 0, 0));
        CHECK(list_target.stored(14, 3) == px(255, 255, 255));
        CHECK(list_target.stored(1, 1) == px(255, 255, 255));
        // The blending styles draw the image too (how it blends is the image list's own affair).
        VN_COLOR(9, -1);
        for (int style = 1; style <= 4; ++style) {
            Surface blended(20, 20);
            VN_DCDRAWIMAGE(blended.dc(), 0, 0, 1, 0, style);
            // Only a change from white is asked for, since the exact blend is not fixed by this
            // library.
            CHECK(blended.stored(2, 2) != px(255, 255, 255));
        }
        // Lists and images that do not exist draw nothing.
        Surface nothing(20, 20);
        for (const auto &[list, image] : {std::pair{0, 0}, {2, 0}, {1, 1}, {1, -1}, {101, 0}})
            VN_DCDRAWIMAGE(nothing.dc(), 0, 0, list, image, 0);
        CHECK(nothing.stored(3, 3) == px(255, 255, 255));
    });
}

TEST_CASE("block copies between pictures and bitmaps, within one, and into the open picture DC")
{
    vt::in_start([] {
        // Red counts the pixels from 1 to 6, row by row, so each value names the place it came
        // from: y × 3 + x + 1.
        const std::string source =
            picture(3, 2, {px(1, 0, 0), px(2, 0, 0), px(3, 0, 0), px(4, 0, 0), px(5, 0, 0), px(6, 0, 0)});
        const std::string target = picture(3, 3, std::vector<uint32_t>(9, px(9, 9, 9)));
        // Draws the picture at its own size, so no pixel is stretched, and reads one back. The
        // surface is 3 by 3, so it serves only pictures up to that size.
        auto pixel_of = [](const std::string &name, int x, int y) {
            Surface surface(3, 3);
            int32_t width = 0, height = 0;
            VN_GETPICTURESIZE(T(name), &width, &height);
            VN_DCDRAWPICTURE(surface.dc(), 0, 0, width, height, handle(name));
            return surface.stored(x, y);
        };
        // Takes columns 1 and 2 of both source rows to 0, 1 in the target. Source pixel 1, 0
        // (value 2) arrives at 0, 1, and source pixel 2, 1 (value 6) at 1, 2; the corners 0, 0 and
        // 2, 2 are outside the block.
        VN_PCOPYBLOCK(T(source), 1, 0, 2, 2, T(target), 0, 1);
        CHECK(pixel_of(target, 0, 0) == px(9, 9, 9));
        CHECK(pixel_of(target, 0, 1) == px(2, 0, 0));
        CHECK(pixel_of(target, 1, 2) == px(6, 0, 0));
        CHECK(pixel_of(target, 2, 2) == px(9, 9, 9));
        // Within one bitmap.
        VN_BCOPYBLOCK(handle(source), 0, 0, 1, 1, handle(source), 2, 1);
        CHECK(pixel_of(source, 2, 1) == px(1, 0, 0));
        // Into a picture that the picture DC holds.
        const HDC open = VN_STARTPICTUREDRAW(T(target));
        REQUIRE(open);
        VN_PCOPYBLOCK(T(source), 0, 0, 1, 1, T(target), 2, 0);
        VN_ENDPICTUREDRAW();
        CHECK(pixel_of(target, 2, 0) == px(1, 0, 0));
        // The drawing mode's raster operation applies.
        VN_SETDRAWMODE(2, SRCINVERT);
        VN_PCOPYBLOCK(T(source), 0, 0, 1, 1, T(target), 0, 0);
        // Set back straight after the one copy it is meant for.
        VN_SETDRAWMODE(2, 0);
        CHECK(pixel_of(target, 0, 0) == px(8, 9, 9));
        // Nothing for what is no picture.
        VN_PCOPYBLOCK(T("nosuch"), 0, 0, 1, 1, T(target), 0, 0);
        VN_BCOPYBLOCK(static_cast<HBITMAP>(GetStockObject(BLACK_BRUSH)), 0, 0, 1, 1, handle(target), 0, 0);
        CHECK(pixel_of(target, 0, 0) == px(8, 9, 9));
    });
}

TEST_CASE("pictures on the open canvas, and block copies with canvas buffers while none is open")
{
    constexpr LONG kDib32 = 8 | 6, kTwoBuffers = 16;
    vt::in_start([] {
        VN_FORM(T("CANVASES"), T(""), T(""), 2, 2, 40, 14, T(""));
        const HWND form = VN_HANDLE(T("CANVASES"), 0);
        // Makes a canvas as a child of the form. For a child window the menu argument carries the
        // control number by which the VN_ calls find it.
        auto make_canvas = [&](int id, LONG style, int x) {
            return CreateWindowExA(0, "VORNA_CANVAS_32", "", WS_CHILD | WS_VISIBLE | style, x, 0, 40, 40, form,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                                   nullptr);
        };
        // The first canvas is 40 wide, so the second one at x = 50 does not overlap it.
        const HWND first = make_canvas(10, kDib32 | kTwoBuffers, 0), second = make_canvas(11, 0, 50);
        REQUIRE(first);
        REQUIRE(second);
        // The canvas answers message 1133 with the bitmap of the buffer whose number is in wParam,
        // counted from 1. The pixel comes back in RGB() order, unlike those of a Surface, which
        // are compared with px().
        auto buffer_pixel = [](HWND canvas, int buffer, int x, int y) {
            const auto bitmap = reinterpret_cast<HBITMAP>(SendMessageA(canvas, 1133, static_cast<WPARAM>(buffer), 0));
            return vt::bitmap_pixel(bitmap, x, y);
        };
        const std::string red = picture(4, 4, std::vector<uint32_t>(16, px(255, 0, 0)));
        REQUIRE(S(VN_LOADICON(T("%VNGO"))) == "VNGO");
        VN_DEFIMAGELIST(1, 16, 4);
        // No pixel of the cell has the mask colour, so the whole image is opaque blue.
        VN_ADDIMAGE(1, T(picture(16, 16, std::vector<uint32_t>(256, px(0, 0, 255)))), RGB(1, 1, 1));

        // From here to VN_ENDDRAW the C forms draw on canvas 10. Each draw gets its own area, so
        // that one buffer can be checked for all of them afterwards.
        VN_STARTDRAW(T("CANVASES"), 10, 0, 0, T(""));
        VN_CDRAWPICTURE(0, 0, 4, 4, T(red), T(""));
        VN_CDRAWPICTUREEX(4, 0, 4, 4, T(red), T(""), -9, 0);
        // The corners are inclusive, so the tiles cover x 8 to 13 and y 0 to 5; 13, 5 must be red
        // and 14, 5 not.
        VN_CTILEPICTURE(8, 0, 13, 5, T(red));
        VN_CDRAWICON(20, 0, 0, 0, T("VNGO"), T(""));
        VN_CDRAWIMAGE(20, 20, 1, 0, 0);
        VN_CCOPYBLOCKP(T("CANVASES"), 10, 1, 0, 0, 2, 2, T(red), 0, 0); // a canvas is open: nothing
        VN_PCOPYBLOCKC(T(red), 0, 0, 2, 2, T("CANVASES"), 11, 1, 0, 0); // the same
        VN_CCOPYBLOCKC(T("CANVASES"), 10, 1, 0, 0, 2, 2, T("CANVASES"), 11, 1, 0, 0);
        VN_ENDDRAW();
        CHECK(buffer_pixel(first, 1, 1, 1) == RGB(255, 0, 0));
        CHECK(buffer_pixel(first, 1, 5, 1) == RGB(0, 255, 255));
        CHECK(buffer_pixel(first, 1, 13, 5) == RGB(255, 0, 0));
        CHECK(buffer_pixel(first, 1, 14, 5) != RGB(255, 0, 0));
        CHECK(buffer_pixel(first, 1, 30, 10) == RGB(0, 255, 0));
        CHECK(buffer_pixel(first, 1, 30, 30) == RGB(0, 0, 255));
        // Either of the two copies aimed at canvas 11 would have put red here, so this shows that
        // both were refused while a canvas was open.
        CHECK(buffer_pixel(second, 1, 0, 0) != RGB(255, 0, 0));

        // While no canvas is open: buffer to picture, picture to buffer, buffer to buffer.
        const std::string green = picture(4, 4, std::vector<uint32_t>(16, px(0, 255, 0)));
        // Pixel 4, 0 of the buffer is where the inverted red, cyan, was drawn. The block goes to
        // 1, 1 in the picture, so 0, 0 stays green.
        VN_CCOPYBLOCKP(T("CANVASES"), 10, 1, 4, 0, 2, 2, T(green), 1, 1);
        Surface check(4, 4);
        VN_DCDRAWPICTURE(check.dc(), 0, 0, 4, 4, handle(green));
        CHECK(check.stored(1, 1) == px(0, 255, 255));
        CHECK(check.stored(0, 0) == px(0, 255, 0));
        // Carries the result of the previous copy on: picture pixel 1, 1 is cyan and arrives at
        // 11, 11, while the green 0, 0 arrives at 10, 10.
        VN_PCOPYBLOCKC(T(green), 0, 0, 4, 4, T("CANVASES"), 11, 1, 10, 10);
        CHECK(buffer_pixel(second, 1, 11, 11) == RGB(0, 255, 255));
        CHECK(buffer_pixel(second, 1, 10, 10) == RGB(0, 255, 0));
        // Goes from one canvas to the other and into buffer 2, which only the first canvas was
        // created with a style for.
        VN_CCOPYBLOCKC(T("CANVASES"), 11, 1, 10, 10, 2, 2, T("CANVASES"), 10, 2, 0, 0);
        CHECK(buffer_pixel(first, 2, 0, 0) == RGB(0, 255, 0));
        CHECK(buffer_pixel(first, 2, 1, 1) == RGB(0, 255, 255));
        // Only canvases take part.
        VN_CCOPYBLOCKP(T("CANVASES"), 0, 1, 0, 0, 2, 2, T(green), 0, 0);
        VN_DCDRAWPICTURE(check.dc(), 0, 0, 4, 4, handle(green));
        CHECK(check.stored(0, 0) == px(0, 255, 0));
        // Destroying the form takes both child canvases with it.
        DestroyWindow(form);
    });
}

TEST_CASE("VN_SAVEPICTURE: the exact bytes, replaced only when complete, a read-only file untouched")
{
    // The entry count further down is exact, so files left by an earlier run have to go first.
    empty_folder("saved");
    vt::in_start([] {
        const std::string source = picture(2, 2, {px(1, 2, 3), px(4, 5, 6), px(7, 8, 9), px(10, 11, 12)});
        VN_SAVEPICTURE(T(source), T("saved\\two.bmp"));
        const std::vector<char> bytes = read_file("saved\\two.bmp");
        // 14 bytes of file header, 40 of bitmap header and 2 × 2 × 4 of pixels. Stopping on
        // another size keeps the field reads below within the vector.
        REQUIRE(bytes.size() == 70);
        CHECK(bytes[0] == 'B');
        CHECK(bytes[1] == 'M');
        CHECK(field<uint32_t>(bytes, 2) == 70);
        CHECK(field<uint32_t>(bytes, 6) == 0);
        CHECK(field<uint32_t>(bytes, 10) == 54);
        CHECK(field<uint32_t>(bytes, 14) == 40);
        CHECK(field<int32_t>(bytes, 18) == 2);
        // A positive height means that rows are stored from the bottom up, which the pixel checks
        // below follow.
        CHECK(field<int32_t>(bytes, 22) == 2);
        CHECK(field<uint16_t>(bytes, 26) == 1);
        CHECK(field<uint16_t>(bytes, 28) == 32);
        CHECK(field<uint32_t>(bytes, 30) == 0);
        CHECK(field<uint32_t>(bytes, 34) == 16);
        for (size_t offset = 38; offset < 54; offset += 4)
            CHECK(field<uint32_t>(bytes, offset) == 0);
        // The bottom row first.
        CHECK(rgb_of(field<uint32_t>(bytes, 54)) == px(7, 8, 9));
        CHECK(rgb_of(field<uint32_t>(bytes, 58)) == px(10, 11, 12));
        CHECK(rgb_of(field<uint32_t>(bytes, 62)) == px(1, 2, 3));
        CHECK(rgb_of(field<uint32_t>(bytes, 66)) == px(4, 5, 6));

        // An existing file is replaced; one the save cannot replace stays as it was, with nothing beside it.
        VN_SAVEPICTURE(T(one_pixel(px(50, 60, 70))), T("saved\\two.bmp"));
        // 54 header bytes and one 4-byte pixel. The new file is shorter than the 70 bytes it
        // replaces, so a mere overwrite without cutting the end would be noticed.
        CHECK(read_file("saved\\two.bmp").size() == 58);
        // The temporary stream is closed at the end of this statement, so the content is on file
        // before the read-only attribute is set.
        std::ofstream("saved\\locked.bmp") << "keep";
        SetFileAttributesA("saved\\locked.bmp", FILE_ATTRIBUTE_READONLY);
        VN_SAVEPICTURE(T(source), T("saved\\locked.bmp"));
        CHECK(read_file("saved\\locked.bmp") == std::vector<char>{'k', 'e', 'e', 'p'});
        CHECK((GetFileAttributesA("saved\\locked.bmp") & FILE_ATTRIBUTE_READONLY) != 0);
        SetFileAttributesA("saved\\locked.bmp", FILE_ATTRIBUTE_NORMAL);
        VN_SAVEPICTURE(T(source), T("saved"));                // a folder
        VN_SAVEPICTURE(T(source), T("saved\\bad|name.bmp"));  // a name the system refuses
        VN_SAVEPICTURE(T(source), T("missing\\two.bmp"));     // no such folder
        VN_SAVEPICTURE(T("nosuch"), T("saved\\nothing.bmp")); // no such picture
        CHECK_FALSE(exists("saved\\nothing.bmp"));
        CHECK_FALSE(exists("missing"));
        // The exact count catches a stray file under whatever name, including one from the refused
        // saves above.
        CHECK(files_matching("saved\\*") == 4); // ".", "..", two.bmp and locked.bmp
        CHECK(files_matching("saved\\*.tmp") == 0);

        // ImageMagick on the host reads the file as the same picture.
        if (GetFileAttributesA("Z:\\usr\\bin\\identify") == INVALID_FILE_ATTRIBUTES) {
            MESSAGE("ImageMagick is not installed on the host: its check is left out");
            // Leaves only the rest of this callback out; the checks already made still count.
            return;
        }
        // The process number keeps two test runs at the same time from using each other's files.
        const std::string host = "/tmp/vorna_save_" + std::to_string(GetCurrentProcessId());
        VN_SAVEPICTURE(T(source), T("Z:" + host + ".bmp"));
        REQUIRE(exists("Z:" + host + ".bmp"));
        // Error output goes into the report as well, so a failing identify shows up in the
        // comparison. convert writes plain 8-bit red, green, blue triples with the top row first.
        REQUIRE(run_on_host("identify -format '%m %w %h' " + host + ".bmp > " + host + ".txt 2>&1; convert " + host +
                                ".bmp -depth 8 rgb:" + host + ".rgb",
                            host + ".done"));
        const std::vector<char> report = read_file("Z:" + host + ".txt");
        CHECK(std::string(report.begin(), report.end()) == "BMP3 2 2"); // a version 3 bitmap: the 40-byte header
        const std::vector<char> rgb = read_file("Z:" + host + ".rgb");
        // The bytes count up from 1 to 12 only if both the row order and the channel order in the
        // saved file are right.
        CHECK(rgb == std::vector<char>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        for (const char *suffix : {".bmp", ".txt", ".rgb", ".done"})
            DeleteFileA(("Z:" + host + suffix).c_str());
    });
}

TEST_CASE("outside a run nothing is made or drawn")
{
    int32_t address = 77;
    CHECK(S(VN_CREATEDIBPICTURE(32, 2, 2, T(""), &address)).empty());
    CHECK(address == 0);
    CHECK(S(VN_CREATEPICTURE(2, 2)).empty());
    CHECK(VN_STARTPICTUREDRAW(T("$BMP_1")) == nullptr);
    VN_ENDPICTUREDRAW();
    Surface target(2, 2);
    HBITMAP own = CreateBitmap(2, 2, 1, 32, nullptr);
    // The handle is a valid bitmap and the DC is real, so the white pixel shows that the lack of a
    // run alone stops the drawing.
    VN_DCDRAWPICTUREEX(target.dc(), 0, 0, 2, 2, own, -9, 0);
    CHECK(target.stored(0, 0) == px(255, 255, 255));
    CHECK(S(VN_NAMEPICTURE(own)).empty());
    // Naming was refused, so the bitmap still belongs to the test and is deleted here.
    DeleteObject(own);
}

TEST_CASE("a thousand rounds of every picture operation leave the GDI objects as they were")
{
    CreateDirectoryA("saved_rounds", nullptr);
    // Declared outside the callback so that the two counts can be compared once the run is over.
    int before = 0, after = 0;
    vt::in_start([&] {
        const std::string source = picture(8, 8, std::vector<uint32_t>(64, px(1, 2, 3)));
        VN_DEFIMAGELIST(1, 16, 4);
        VN_ADDIMAGE(1, T(picture(16, 16, std::vector<uint32_t>(256, px(3, 2, 1)))), 0);
        S(VN_LOADICON(T("%VNGO")));
        Surface target(32, 32);
        // Counted after the source picture, the image list, the icon and the surface exist, since
        // those stay for all rounds. From here on a round must free what it makes.
        before = vt::gdi_objects();
        for (int round = 0; round < 1000; ++round) {
            const std::string made = S(VN_CREATEPICTURE(4, 4));
            int32_t address = 0;
            const std::string dib = S(VN_CREATEDIBPICTURE(24, 4, 4, T(""), &address));
            const std::string copy = S(VN_COPYPICTTODIB(T(source), &address, -1, 0, RGB(1, 2, 3), -1, -1, -1));
            // The effect runs from -1 in round 0 to -22 in round 21 and then starts over, so each
            // effect is used at least 45 times.
            VN_DCDRAWPICTUREEX(target.dc(), 0, 0, 16, 16, handle(source), -(round % 22) - 1, RGB(9, 9, 9));
            VN_DCTILEPICTURE(target.dc(), 0, 0, 31, 31, handle(source));
            // Goes through the plain style 0 and the four blending styles in turn.
            VN_DCDRAWIMAGE(target.dc(), 0, 0, 1, 0, round % 5);
            VN_DCDRAWICON(target.dc(), 0, 0, 0, 0, VN_ICONHANDLE(T("VNGO")), T(""));
            VN_PCOPYBLOCK(T(source), 0, 0, 4, 4, T(made), 0, 0);
            // Source and destination overlap: 0 to 3 is copied onto 2 to 5 of the same bitmap.
            VN_BCOPYBLOCK(handle(source), 0, 0, 4, 4, handle(source), 2, 2);
            VN_STARTPICTUREDRAW(T(made));
            // Refused, because the DC for the picture before it is still open. The single end call
            // below therefore closes all there is to close.
            VN_STARTPICTUREDRAW(T(dib));
            VN_ENDPICTUREDRAW();
            if (round % 100 == 0)
                VN_SAVEPICTURE(T(source), T("saved_rounds\\round.bmp"));
            int32_t w = 0, h = 0, b = 0, r = 0;
            VN_GETPICTUREINFO(T(made), &w, &h, &b, &r);
            // Freeing all three names each round keeps the table from filling up, which would turn
            // the later rounds into refusals that test nothing.
            VN_FREEIMAGE(T(made));
            VN_FREEIMAGE(T(dib));
            VN_FREEIMAGE(T(copy));
        }
        after = vt::gdi_objects();
    });
    CHECK(after == before);
}
