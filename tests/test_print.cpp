// Printing to a real PostScript printer of the run's own Windows (its port is a file), the job's
// states, the abort form and procedure, page attributes, and the print preview of the same drawing
// code on a canvas. The document and the preview are written beside the test programs, where
// print_render.sh renders the document with Ghostscript and compares a page with the preview.
#include <doctest/doctest.h>

#include <windows.h>

#include <winspool.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/harness.h"

using vt::S;
using vt::T;

// The printer record is byte-packed: its fields are checked by value (a unary plus), never bound
// to a reference.

namespace {

constexpr const char *kPrinter = "Vorna PS";
constexpr const char *kPort = "C:\\job.ps";
constexpr int kCanvasId = 7;
constexpr int kCanvasWidth = 340, kCanvasHeight = 440; // a letter page at 40 pixels per inch

// A host path as this run's Windows sees it.
std::string windows_path(std::string path)
{
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return "Z:" + path;
}
std::string output_file(const char *name) { return windows_path(VORNA_TEST_OUTPUT_DIR) + "\\" + name; }

// A PostScript printer whose port is a file, the default printer of the run.
bool install_printer()
{
    static bool installed = false;
    if (installed)
        return true;
    std::string ppd = windows_path(VORNA_TEST_SOURCE_DIR "/tools/run32/printer.ppd");
    DRIVER_INFO_3A driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<char *>("Vorna PS driver");
    driver.pDriverPath = const_cast<char *>("wineps.drv");
    driver.pConfigFile = const_cast<char *>("wineps.drv");
    driver.pDataFile = ppd.data();
    driver.pDefaultDataType = const_cast<char *>("RAW");
    if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE *>(&driver),
                             APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY))
        return false;
    PRINTER_INFO_2A printer{};
    printer.pPrinterName = const_cast<char *>(kPrinter);
    printer.pPortName = const_cast<char *>(kPort);
    printer.pDriverName = driver.pName;
    printer.pPrintProcessor = const_cast<char *>("WinPrint");
    printer.pDatatype = const_cast<char *>("RAW");
    const HANDLE added = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE *>(&printer));
    if (!added)
        return false;
    ClosePrinter(added);
    installed = SetDefaultPrinterA(kPrinter) != 0;
    return installed;
}

VNPRINTRECORD record_for(const char *printer, int32_t units = 1)
{
    VNPRINTRECORD record{};
    std::strncpy(record.printer, printer, sizeof record.printer - 1);
    record.units = units;
    record.from_page = 1;
    record.to_page = 3;
    record.allow_page_numbers = 1;
    record.range_mode = 1;
    return record;
}

std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The spooler writes the port's file when the document ends: waits until it holds `pages` pages.
std::string printed_document(int pages)
{
    std::string text;
    vt::wait_until([&] {
        text = read_file(kPort);
        return text.find("%%Pages: " + std::to_string(pages)) != std::string::npos &&
               text.find("%%EOF") != std::string::npos;
    });
    return text;
}

int count_of(const std::string &text, const std::string &what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The drawing code of each page, in 0.01 inch, shared by the printout and the preview: a large
// block whose colour tells the page, a disc, and one small square per page number.
constexpr COLORREF kPageColors[] = {RGB(200, 0, 0), RGB(0, 0, 200), RGB(0, 150, 0)};
void draw_page(int page)
{
    VN_COLORRGB(RGB(0, 0, 0), kPageColors[(page - 1) % 3]);
    VN_LDRAW(1, 50, 50, 750, 350, 4, 1);
    VN_COLORRGB(RGB(0, 0, 0), RGB(230, 180, 0));
    VN_LDRAW(3, 200, 420, 600, 820, 4, 1);
    VN_COLORRGB(RGB(0, 0, 0), RGB(0, 0, 0));
    for (int i = 0; i < page; ++i)
        VN_LDRAW(1, 50 + 150 * i, 900, 150 + 150 * i, 1000, 0, 1);
}

void print_document(int pages)
{
    VN_STARTDOC(T("Three pages"));
    for (int page = 1; page <= pages; ++page) {
        VN_STARTPAGE();
        draw_page(page);
        VN_ENDPAGE();
    }
    VN_ENDDOC();
}

HWND make_main_form()
{
    VN_FORM(T("main"), T(""), T("Printing"), 1, 1, 60, 40, T(""));
    return VN_HANDLE(T("main"), 0);
}

HWND make_canvas(HWND parent)
{
    return CreateWindowExA(0, "VORNA_CANVAS_32", "", WS_CHILD | WS_VISIBLE, 10, 10, kCanvasWidth, kCanvasHeight, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCanvasId)), GetModuleHandleA(nullptr),
                           nullptr);
}

bool dc_alive(HDC dc) { return GetObjectType(dc) != 0; }

// An application's own abort procedures: the spooler asks them when a document starts.
BOOL CALLBACK refuse_document(HDC, int) { return FALSE; }
BOOL CALLBACK go_on(HDC, int) { return TRUE; }

} // namespace

TEST_CASE("without an installed printer the list is empty and no default printer opens")
{
    vt::in_start([] {
        make_main_form();
        CHECK(S(VN_GETPRINTER(-1)).empty());
        CHECK(S(VN_GETPRINTER(1)).empty());
        VNPRINTRECORD record = record_for("");
        record.range_mode = 0;
        CHECK(VN_CHOOSEPRINTER(T("main"), &record) == 0);
        CHECK(+record.dc == 0);
        VN_UNLOADFORM(T("main"));
    });
}

TEST_CASE("a document of three pages is printed to the PostScript file of the printer")
{
    REQUIRE(install_printer());
    vt::in_start([] {
        CHECK(S(VN_GETPRINTER(-1)).find(kPrinter) != std::string::npos);
        CHECK(S(VN_GETPRINTER(1)) == kPrinter);
        CHECK(S(VN_GETPRINTER(2)).empty());
        CHECK(S(VN_GETPRINTER(0)).empty());
        make_main_form();

        VNPRINTRECORD record = record_for(kPrinter);
        CHECK(VN_CHOOSEPRINTER(T("nowhere"), &record) == 0);
        REQUIRE(VN_CHOOSEPRINTER(T("main"), &record) == 1);
        CHECK(+record.dc != 0);
        // Letter paper of the printer description, its printable area a quarter inch in.
        // (The metric mapping modes of the driver round its size in millimetres.)
        CHECK(std::abs(record.page_width - 850) <= 4);
        CHECK(std::abs(record.page_height - 1100) <= 4);
        CHECK(std::abs(record.printable_width - 800) <= 4);
        CHECK(std::abs(record.printable_height - 1050) <= 4);
        CHECK(+record.per_inch_x == 100);
        CHECK(+record.per_inch_y == 100);
        CHECK(+record.min_page == 1);
        CHECK(+record.max_page == 3);
        // Nothing is drawn before the document starts.
        CHECK(VN_ACTIVEPRINTERDC() == nullptr);

        VN_STARTDOC(T("Three pages"));
        const HWND abort = VN_HANDLE(T("{ABORTDLG}"), 0);
        REQUIRE(abort != nullptr);
        char caption[64]{};
        GetWindowTextA(abort, caption, sizeof caption);
        CHECK(std::string(caption) == "Printing - Three pages");
        CHECK(IsWindowVisible(abort));
        CHECK(GetDlgItem(abort, 2) != nullptr);
        const HDC dc = VN_ACTIVEPRINTERDC();
        CHECK(dc == reinterpret_cast<HDC>(static_cast<INT_PTR>(record.dc)));
        // A second start in a row is ignored, as is an end without a page.
        VN_STARTDOC(T("again"));
        VN_ENDPAGE();
        for (int page = 1; page <= 3; ++page) {
            VN_STARTPAGE();
            VN_STARTPAGE();
            draw_page(page);
            // The record's units with y growing downwards: the printable corner is the device's.
            POINT corner{record.printable_width, record.printable_height};
            LPtoDP(dc, &corner, 1);
            CHECK(std::abs(corner.x - GetDeviceCaps(dc, HORZRES)) <= 1);
            CHECK(std::abs(corner.y - GetDeviceCaps(dc, VERTRES)) <= 1);
            if (page < 3)
                VN_ENDPAGE();
        }
        VN_ENDDOC(); // ends the open page first
        CHECK(VN_ACTIVEPRINTERDC() == nullptr);
        CHECK(VN_HANDLE(T("{ABORTDLG}"), 0) == nullptr);
        CHECK_FALSE(dc_alive(dc));

        const std::string document = printed_document(3);
        CHECK(count_of(document, "%%Page: ") == 3);
        CHECK(document.find("%%Title: Three pages") != std::string::npos);
        CHECK(CopyFileA(kPort, output_file("print_job.ps").c_str(), FALSE));
        // The printer was released with the document.
        VN_STARTDOC(T("no printer"));
        CHECK(VN_ACTIVEPRINTERDC() == nullptr);
        VN_UNLOADFORM(T("main"));
    });
}

TEST_CASE("the preview draws the chosen page of the same drawing code on a canvas")
{
    vt::in_start([] {
        const HWND form = make_main_form();
        REQUIRE(form != nullptr);
        const HWND canvas = make_canvas(form);
        REQUIRE(canvas != nullptr);
        VNPRINTRECORD record = record_for("");
        record.paper = 1;
        record.from_page = 2;
        REQUIRE(VN_CHOOSECANVAS(T("main"), kCanvasId, &record) == 1);
        CHECK(+record.page_width == 850);
        CHECK(+record.page_height == 1100);
        CHECK(+record.per_inch_x == 100);
        CHECK(+record.per_inch_y == 100);
        CHECK(+record.dc == static_cast<int32_t>(reinterpret_cast<INT_PTR>(VN_ACTIVECANVASDC())));
        // One canvas at a time.
        VNPRINTRECORD other = record_for("");
        CHECK(VN_CHOOSECANVAS(T("main"), kCanvasId, &other) == 0);

        print_document(3);
        CHECK(VN_ACTIVECANVASDC() == nullptr);
        CHECK(VN_ACTIVEPRINTERDC() == nullptr);
        // Page 2 alone: its blue block and two squares, no third square.
        auto close_to = [](COLORREF a, COLORREF b) {
            return std::abs(GetRValue(a) - GetRValue(b)) < 40 && std::abs(GetGValue(a) - GetGValue(b)) < 40 &&
                   std::abs(GetBValue(a) - GetBValue(b)) < 40;
        };
        CHECK(vt::wait_until([&] { return close_to(vt::pixel(canvas, 160, 80), kPageColors[1]); }));
        CHECK(vt::pixel(canvas, 100 * 4 / 10 + 2, 950 * 4 / 10) == RGB(0, 0, 0));
        CHECK(vt::pixel(canvas, 250 * 4 / 10 + 2, 950 * 4 / 10) == RGB(0, 0, 0));
        CHECK(vt::pixel(canvas, 400 * 4 / 10 + 2, 950 * 4 / 10) != RGB(0, 0, 0));
        CHECK(vt::save_screenshot(output_file("print_preview.bmp"), canvas));
        VN_UNLOADFORM(T("main"));
    });
}

namespace {

// Answers the print dialog from a thread timer, which its modal loop dispatches.
WPARAM g_dialog_answer = IDCANCEL;
bool g_dialog_seen = false, g_dialog_named = false;
BOOL CALLBACK answer_dialog(HWND window, LPARAM)
{
    char name[16]{};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) == "#32770" && IsWindowVisible(window)) {
        g_dialog_seen = true;
        g_dialog_named = VN_HANDLE(T("{PRINTDLG}"), 0) == window;
        PostMessageA(window, WM_COMMAND, g_dialog_answer, 0);
    }
    return TRUE;
}
void CALLBACK look_for_dialog(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), answer_dialog, 0);
}

// Runs VN_CHOOSEPRINTER while the dialog, when one opens, is answered.
int32_t choose_with_dialog(VNPRINTRECORD &record, WPARAM answer)
{
    g_dialog_answer = answer;
    g_dialog_seen = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, look_for_dialog);
    const int32_t result = VN_CHOOSEPRINTER(T("main"), &record);
    KillTimer(nullptr, timer);
    return result;
}

std::string abort_caption()
{
    char caption[300]{};
    GetWindowTextA(VN_HANDLE(T("{ABORTDLG}"), 0), caption, sizeof caption);
    return caption;
}

} // namespace

TEST_CASE("the default printer, the print dialog and printers that cannot be opened")
{
    REQUIRE(install_printer());
    vt::in_start([] {
        make_main_form();
        // Range mode 0 and no name: the default printer, no dialog; range mode reads 1 afterwards.
        VNPRINTRECORD record = record_for("");
        record.range_mode = 0;
        record.copies = 0;
        CHECK(choose_with_dialog(record, IDCANCEL) == 1);
        CHECK_FALSE(g_dialog_seen);
        CHECK(std::string(record.printer) == kPrinter);
        CHECK(+record.range_mode == 1);

        // An unknown name with the check flag asks the dialog; cancelling it fails, and the printer
        // chosen before is released all the same.
        const HDC before = reinterpret_cast<HDC>(static_cast<INT_PTR>(record.dc));
        record = record_for("No such printer");
        record.check_name = 1;
        vt::clear_events();
        CHECK(choose_with_dialog(record, IDCANCEL) == 0);
        CHECK(g_dialog_seen);
        // It runs as a common dialog of the form: under its pseudo-form name, reported to the form.
        CHECK(g_dialog_named);
        CHECK(vt::count("MAIN", VNE_DIALOG_OPENED) == 1);
        CHECK(VN_HANDLE(T("{PRINTDLG}"), 0) == nullptr);
        CHECK_FALSE(dc_alive(before));

        // Accepted, the dialog's printer goes into the record.
        record = record_for("No such printer");
        record.check_name = 1;
        record.range_mode = 2;
        record.allow_page_numbers = 0; // turns the page range into all pages
        CHECK(choose_with_dialog(record, IDOK) == 1);
        CHECK(g_dialog_seen);
        CHECK(std::string(record.printer) == kPrinter);
        CHECK(+record.range_mode == 1);
        CHECK(+record.dc != 0);

        // Without the check flag an unknown name fails at once.
        record = record_for("No such printer");
        CHECK(choose_with_dialog(record, IDOK) == 0);
        CHECK_FALSE(g_dialog_seen);
        VN_UNLOADFORM(T("main"));
    });
}

TEST_CASE("documents: auto-start, hidden abort form, long names, page attributes")
{
    REQUIRE(install_printer());
    vt::in_start([] {
        make_main_form();
        // The first pending name is kept; the printer starts it at once.
        VN_DEFAUTOSTARTDOC(T("Auto"));
        VN_DEFAUTOSTARTDOC(T("Second"));
        VNPRINTRECORD record = record_for(kPrinter);
        REQUIRE(VN_CHOOSEPRINTER(T("main"), &record) == 1);
        CHECK(VN_ACTIVEPRINTERDC() != nullptr);
        CHECK(abort_caption() == "Printing - Auto");
        VN_ABORTDOC();
        CHECK(VN_HANDLE(T("{ABORTDLG}"), 0) == nullptr);
        CHECK(VN_ACTIVEPRINTERDC() == nullptr);

        // The pending name goes with any call, even one that fails: this printer starts nothing.
        VN_DEFAUTOSTARTDOC(T("Dropped"));
        CHECK(VN_CHOOSEPRINTER(T("nowhere"), &record) == 0);
        REQUIRE(VN_CHOOSEPRINTER(T("main"), &record) == 1);
        CHECK(VN_ACTIVEPRINTERDC() == nullptr);
        // A document the spooler refuses leaves no job and no abort form.
        const HDC printer = reinterpret_cast<HDC>(static_cast<INT_PTR>(record.dc));
        SetAbortProc(printer, refuse_document);
        VN_STARTDOC(T("Refused"));
        CHECK(VN_ACTIVEPRINTERDC() == nullptr);
        CHECK(VN_HANDLE(T("{ABORTDLG}"), 0) == nullptr);
        SetAbortProc(printer, go_on);
        VN_STARTDOC(T("Quiet {HIDE}" + std::string(300, 'x')));
        const HWND abort = VN_HANDLE(T("{ABORTDLG}"), 0);
        REQUIRE(abort != nullptr);
        CHECK_FALSE(IsWindowVisible(abort));
        // The spooler gets 255 characters; the form keeps as many of its caption as it can.
        const std::string cut = ("Quiet " + std::string(300, 'x')).substr(0, 255);
        CHECK(abort_caption() == ("Printing - " + cut).substr(0, 255));

        // Landscape from the next page on; the record gets that page's metrics.
        VNPRINTRECORD landscape = record;
        landscape.orientation = 2;
        landscape.units = 5;
        VN_SETPAGEATTR(&landscape);
        VN_STARTPAGE();
        CHECK(std::abs(landscape.page_width - 11 * 1440) <= 60);
        CHECK(std::abs(landscape.page_height - 17 * 720) <= 60);
        CHECK(std::abs(landscape.per_inch_x - 1440) <= 6);
        CHECK(std::abs(landscape.per_inch_y - 1440) <= 6);
        CHECK(+landscape.orientation == 2);
        draw_page(1);
        VN_ENDPAGE();
        VN_ENDDOC();
        CHECK(VN_HANDLE(T("{ABORTDLG}"), 0) == nullptr);
        const std::string document = printed_document(1);
        // The fields are applied when the printer opens with settings mode 2, and read back.
        VNPRINTRECORD a4 = record_for(kPrinter);
        a4.settings_mode = 2;
        a4.paper = DMPAPER_A4;
        a4.orientation = 7; // not a direction: portrait
        a4.copies = -3;
        REQUIRE(VN_CHOOSEPRINTER(T("main"), &a4) == 1);
        CHECK(+a4.paper == DMPAPER_A4);
        CHECK(+a4.orientation == 1);
        CHECK(+a4.copies == 1);
        CHECK(std::abs(a4.page_width - 827) <= 4);
        CHECK(std::abs(a4.page_height - 1169) <= 4);
        VN_ABORTDOC();
        // The driver shortens the title it writes, but not below what it was given.
        const size_t title = document.find("%%Title: Quiet xxx");
        REQUIRE(title != std::string::npos);
        const std::string written = document.substr(title + 9, document.find('\n', title) - title - 9);
        CHECK(cut.starts_with(written));
        VN_UNLOADFORM(T("main"));
    });
}

TEST_CASE("aborting inside the abort procedure keeps the DC until the spooler's call returns")
{
    REQUIRE(install_printer());
    HDC dc = nullptr;
    bool alive_after_abort = false, inside = false;
    vt::Run run;
    run.on_event = [&](const vt::Event &event, int32_t &, int32_t &) {
        if (event.form == "{ABORTDLG}" && event.cid == 2 && event.code == VNE_CLICK) {
            inside = true;
            VN_ABORTDOC();
            alive_after_abort = dc_alive(dc);
            CHECK(VN_ACTIVEPRINTERDC() == nullptr);
            CHECK(VN_HANDLE(T("{ABORTDLG}"), 0) == nullptr);
        }
    };
    vt::in_ready_form(run, [&] {
        VNPRINTRECORD record = record_for(kPrinter);
        REQUIRE(VN_CHOOSEPRINTER(T("main"), &record) == 1);
        VN_STARTDOC(T("Cancelled"));
        dc = VN_ACTIVEPRINTERDC();
        REQUIRE(dc != nullptr);
        VN_STARTPAGE();
        draw_page(1);
        // The Cancel button is pressed while the page is spooled: the abort procedure handles it.
        const HWND abort = VN_HANDLE(T("{ABORTDLG}"), 0);
        PostMessageA(abort, WM_COMMAND, MAKEWPARAM(2, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(abort, 2)));
        VN_ENDPAGE();
        CHECK(inside);
        CHECK(alive_after_abort);
        CHECK(VN_ACTIVEPRINTERDC() == nullptr);
        // Once the call has returned, the DC goes.
        CHECK(vt::wait_until([&] { return !dc_alive(dc); }));
        // The job is over: the calls that follow do nothing.
        VN_ENDDOC();
        VN_STARTPAGE();
        CHECK(VN_ACTIVEPRINTERDC() == nullptr);
    });
}
