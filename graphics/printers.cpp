// Printers: the installed-printer list, opening a printer by name with its settings, the print
// dialog, VN_CHOOSEPRINTER and the page metrics in the record's units.
#include <windows.h>

#include <commdlg.h>
#include <winspool.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "controls/creation.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "graphics/print_job.h"
#include "resources/color_table.h"
#include "resources/common_dialogs.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kMaxPrinters = 500;
constexpr size_t kNameField = sizeof(VNPRINTRECORD::printer); // 256 bytes with the zero
constexpr DWORD kPrintDialogSize = 66;
static_assert(sizeof(PRINTDLGA) == kPrintDialogSize, "the print dialog's record is byte-packed");

// The spooler's entry points, looked up by name in "WINSPOOL.DRV" for one operation at a time.
using EnumPrintersProc = BOOL(WINAPI *)(DWORD, LPSTR, DWORD, LPBYTE, DWORD, LPDWORD, LPDWORD);
using DocumentPropertiesProc = LONG(WINAPI *)(HWND, HANDLE, LPSTR, PDEVMODEA, PDEVMODEA, DWORD);
using OpenPrinterProc = BOOL(WINAPI *)(LPSTR, LPHANDLE, LPVOID);
using ClosePrinterProc = BOOL(WINAPI *)(HANDLE);

class Spooler {
public:
    Spooler() noexcept : module_(LoadLibraryA("WINSPOOL.DRV")) {}
    ~Spooler()
    {
        if (module_)
            FreeLibrary(module_);
    }
    Spooler(const Spooler &) = delete;
    Spooler &operator=(const Spooler &) = delete;

    template <class Proc> Proc entry(const char *name) const noexcept
    {
        return module_ ? reinterpret_cast<Proc>(reinterpret_cast<void *>(GetProcAddress(module_, name))) : nullptr;
    }

private:
    HMODULE module_;
};

struct Printers {
    std::vector<std::string> names; // at most 500, in the spooler's order
};
Printers g_printers;

bool nt_platform() noexcept
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && version.dwPlatformId > 1;
}

// Installed printers. The buffer is the size the spooler asks for, so any number of entries and
// any length of names fit; on failure the list keeps its old names.
void enumerate_printers()
{
    const Spooler spooler;
    const auto enum_printers = spooler.entry<EnumPrintersProc>("EnumPrintersA");
    if (!enum_printers)
        return;
    const bool nt = nt_platform();
    const DWORD flags = nt ? PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS : PRINTER_ENUM_LOCAL;
    const DWORD level = nt ? 4 : 5;
    DWORD needed = 0, count = 0;
    std::vector<BYTE> buffer;
    // The list may grow between the two calls: ask again while the spooler wants more room.
    for (int attempt = 0; attempt < 3; ++attempt) {
        buffer.resize(std::max<DWORD>(needed, 4));
        if (enum_printers(flags, nullptr, level, buffer.data(), static_cast<DWORD>(buffer.size()), &needed, &count))
            break;
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= buffer.size())
            return;
        count = 0;
    }
    std::vector<std::string> names;
    for (DWORD i = 0; i < count && names.size() < kMaxPrinters; ++i) {
        const char *name = nt ? reinterpret_cast<const PRINTER_INFO_4A *>(buffer.data())[i].pPrinterName
                              : reinterpret_cast<const PRINTER_INFO_5A *>(buffer.data())[i].pPrinterName;
        names.emplace_back(name ? name : "");
    }
    g_printers.names = std::move(names);
}

std::string printer_name(int32_t index)
{
    if (index <= 1)
        enumerate_printers();
    if (index == -1) {
        std::string all;
        for (const std::string &name : g_printers.names) {
            if (!all.empty())
                all += item_delimiter();
            all += name;
        }
        return all;
    }
    if (index >= 1 && static_cast<size_t>(index) <= g_printers.names.size())
        return g_printers.names[static_cast<size_t>(index) - 1];
    return {};
}

bool installed(std::string_view name)
{
    enumerate_printers();
    for (const std::string &one : g_printers.names) {
        if (one.empty())
            break;
        if (one == name)
            return true;
    }
    return false;
}

// The record's name field up to its zero, never beyond the field.
std::string record_name(const VNPRINTRECORD &record)
{
    const char *field = record.printer;
    return std::string(field, strnlen(field, kNameField));
}
void set_record_name(VNPRINTRECORD &record, std::string_view name) noexcept
{
    const size_t length = std::min(name.size(), kNameField - 1);
    std::memcpy(record.printer, name.data(), length);
    record.printer[length] = 0;
}

void read_back_settings(const DEVMODEA &mode, VNPRINTRECORD &record) noexcept
{
    record.copies = mode.dmCopies;
    record.collate = mode.dmCollate;
    record.orientation = mode.dmOrientation;
    record.paper_width = mode.dmPaperWidth;
    record.paper_length = mode.dmPaperLength;
    record.paper = mode.dmPaperSize;
    record.bin = mode.dmDefaultSource;
    record.quality = mode.dmPrintQuality;
    record.color = mode.dmColor;
}

struct OpenedPrinter {
    HDC dc = nullptr;
    HGLOBAL settings = nullptr;
};

OpenedPrinter OPENPRINTERDC(std::string_view name, HWND owner, VNPRINTRECORD &record)
{
    const Spooler spooler;
    const auto document_properties = spooler.entry<DocumentPropertiesProc>("DocumentPropertiesA");
    const auto open_printer = spooler.entry<OpenPrinterProc>("OpenPrinterA");
    const auto close_printer = spooler.entry<ClosePrinterProc>("ClosePrinter");
    if (!document_properties || !open_printer || !close_printer)
        return {};
    char device[kNameField]{};
    std::memcpy(device, name.data(), std::min(name.size(), kNameField - 1));
    HANDLE printer = nullptr;
    if (!open_printer(device, &printer, nullptr) || !printer)
        return {};
    OpenedPrinter opened;
    const LONG size = document_properties(owner, printer, device, nullptr, nullptr, 0);
    HGLOBAL block = size > 0 ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(size)) : nullptr;
    auto *mode = block ? static_cast<DEVMODEA *>(GlobalLock(block)) : nullptr;
    if (mode) {
        LONG answer = 0;
        if (record.settings_mode == 1) {
            answer = document_properties(owner, printer, device, mode, nullptr, DM_IN_PROMPT | DM_OUT_BUFFER);
        } else {
            answer = document_properties(owner, printer, device, mode, nullptr, DM_OUT_BUFFER);
            if (answer == IDOK && record.settings_mode == 2) {
                apply_page_settings(*mode, record, true);
                answer = document_properties(owner, printer, device, mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER);
            }
        }
        read_back_settings(*mode, record);
        if (answer == IDOK) {
            opened.dc = nt_platform() ? CreateDCA("WINSPOOL", device, nullptr, nullptr)
                                      : CreateDCA(nullptr, device, nullptr, nullptr);
            if (opened.dc)
                ResetDCA(opened.dc, mode);
        }
        GlobalUnlock(block);
    }
    if (opened.dc)
        opened.settings = block;
    else if (block)
        GlobalFree(block);
    close_printer(printer);
    return opened;
}

// The print dialog, or the default printer without one (range mode 0).
struct DialogChoice {
    HDC dc = nullptr;
    HGLOBAL devmode = nullptr, devnames = nullptr;
};

DialogChoice choose_in_dialog(std::string_view form, HWND owner, VNPRINTRECORD &record)
{
    PRINTDLGA dialog{};
    dialog.lStructSize = kPrintDialogSize;
    dialog.hwndOwner = owner;
    DWORD flags = PD_RETURNDC | PD_HIDEPRINTTOFILE | PD_ENABLEPRINTHOOK;
    if (!record.allow_page_numbers)
        flags |= PD_NOPAGENUMS;
    if (!record.allow_selection)
        flags |= PD_NOSELECTION;
    if (record.collate)
        flags |= PD_COLLATE;
    if (record.range_mode == 2)
        flags |= PD_PAGENUMS;
    if (record.range_mode == 3)
        flags |= PD_SELECTION;
    if (record.range_mode == 0)
        flags = PD_RETURNDC | PD_RETURNDEFAULT;
    dialog.Flags = flags;
    dialog.nFromPage = static_cast<WORD>(record.from_page);
    dialog.nToPage = static_cast<WORD>(record.to_page);
    dialog.nMinPage = static_cast<WORD>(record.min_page);
    dialog.nMaxPage = static_cast<WORD>(record.max_page);
    dialog.nCopies = static_cast<WORD>(record.copies);
    dialog.lpfnPrintHook = COMDLGHOOKPROC;
    BOOL chosen = FALSE;
    {
        const CommonDialogRun run(DialogKind::print, upper(form));
        chosen = PrintDlgA(&dialog);
    }
    if (!chosen || !dialog.hDC) {
        if (dialog.hDC)
            DeleteDC(dialog.hDC);
        for (HGLOBAL block : {dialog.hDevMode, dialog.hDevNames})
            if (block)
                GlobalFree(block);
        return {};
    }
    if (const auto *names = dialog.hDevNames ? static_cast<const DEVNAMES *>(GlobalLock(dialog.hDevNames)) : nullptr) {
        const SIZE_T room = GlobalSize(dialog.hDevNames);
        if (names->wDeviceOffset < room) {
            const char *device = reinterpret_cast<const char *>(names) + names->wDeviceOffset;
            set_record_name(record, std::string_view(device, strnlen(device, room - names->wDeviceOffset)));
        }
        GlobalUnlock(dialog.hDevNames);
    }
    record.from_page = static_cast<int16_t>(dialog.nFromPage);
    record.to_page = static_cast<int16_t>(dialog.nToPage);
    record.min_page = static_cast<int16_t>(dialog.nMinPage);
    record.max_page = static_cast<int16_t>(dialog.nMaxPage);
    record.copies = static_cast<int16_t>(dialog.nCopies);
    record.range_mode = (dialog.Flags & PD_PAGENUMS) ? 2 : (dialog.Flags & PD_SELECTION) ? 3 : 1;
    record.collate = (dialog.Flags & PD_COLLATE) ? 1 : 0;
    return {dialog.hDC, dialog.hDevMode, dialog.hDevNames};
}

int32_t choose_printer(std::string_view form, VNPRINTRECORD *given)
{
    RELEASEPRINTER(0);
    RELEASEPRINTER(1);
    const HWND owner = FORMHANDLEBYNAME(form);
    if (!owner || !given)
        return 0;
    VNPRINTRECORD &record = *given;
    if (record.min_page == 0)
        record.min_page = record.from_page;
    if (record.max_page == 0)
        record.max_page = record.to_page;
    if (record.range_mode < 0 || record.range_mode > 3)
        record.range_mode = 1;
    if ((record.range_mode == 2 && !record.allow_page_numbers) || (record.range_mode == 3 && !record.allow_selection))
        record.range_mode = 1;

    const std::string name(trim(record_name(record)));
    DialogChoice choice;
    const bool named = !name.empty() && (!record.check_name || installed(name));
    if (named) {
        const OpenedPrinter opened = OPENPRINTERDC(name, owner, record);
        choice = {opened.dc, opened.settings, nullptr};
    } else {
        choice = choose_in_dialog(form, owner, record);
    }
    RESETFPUMASK();
    if (!choice.dc)
        return 0;
    adopt_printer(choice.dc, choice.devmode, choice.devnames, form, record);
    return 1;
}

} // namespace

void RESETFPUMASK() noexcept
{
    // Invalid operation, denormal, zero divide, overflow and underflow.
    constexpr uint16_t kMasks = 0x1F;
    uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    if ((control & kMasks) != kMasks) {
        control = static_cast<uint16_t>(control | kMasks);
        asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
    }
}

bool apply_page_settings(DEVMODEA &mode, VNPRINTRECORD &record, bool copies) noexcept
{
    if (record.orientation != 0) {
        if (record.orientation != 1 && record.orientation != 2)
            record.orientation = 1;
        mode.dmOrientation = static_cast<short>(record.orientation);
        mode.dmFields |= DM_ORIENTATION;
    }
    if (copies) {
        if (record.copies <= 0)
            record.copies = 1;
        mode.dmCopies = record.copies;
        mode.dmFields |= DM_COPIES;
        mode.dmCollate = record.collate ? 1 : 0;
        mode.dmFields |= DM_COLLATE;
    }
    bool paper = false;
    if (record.paper_width > 0 && record.paper_length > 0) {
        mode.dmPaperSize = DMPAPER_USER;
        mode.dmPaperWidth = static_cast<short>(record.paper_width);
        mode.dmPaperLength = static_cast<short>(record.paper_length);
        mode.dmFields = (mode.dmFields | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH) & ~DWORD(DM_FORMNAME);
        paper = true;
    } else if (record.paper != 0) {
        mode.dmPaperSize = static_cast<short>(record.paper);
        mode.dmFields = (mode.dmFields | DM_PAPERSIZE) & ~DWORD(DM_FORMNAME | DM_PAPERLENGTH | DM_PAPERWIDTH);
        paper = true;
    }
    if (record.bin != 0) {
        mode.dmDefaultSource = static_cast<short>(record.bin);
        mode.dmFields |= DM_DEFAULTSOURCE;
    }
    if (record.quality != 0) {
        mode.dmPrintQuality =
            static_cast<short>(record.quality >= 1 && record.quality <= 4 ? -record.quality : record.quality);
        mode.dmFields |= DM_PRINTQUALITY;
    }
    if (record.color != 0) {
        mode.dmColor = static_cast<short>(record.color == 2 ? 2 : 1);
        mode.dmFields |= DM_COLOR;
    }
    return paper;
}

PageMetrics PRINTPAGEMETRICS(HDC dc, int32_t units) noexcept
{
    static constexpr int kModes[] = {MM_LOENGLISH, MM_HIENGLISH, MM_LOMETRIC, MM_HIMETRIC, MM_TWIPS};
    POINT device[3] = {{GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT)},
                       {GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)},
                       {GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)}};
    if (units >= 1 && units <= 5) {
        SetMapMode(dc, kModes[units - 1]);
        POINT converted[3] = {device[0], device[1], device[2]};
        DPtoLP(dc, converted, 3);
        // The same units with y growing downwards from the printable area's corner.
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, converted[1].x, std::abs(converted[1].y), nullptr);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetViewportExtEx(dc, device[1].x, device[1].y, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        DPtoLP(dc, device, 3);
    } else {
        SetMapMode(dc, MM_TEXT);
    }
    return {device[0].x, device[0].y, device[1].x, device[1].y, device[2].x, device[2].y};
}

void write_metrics(VNPRINTRECORD &record, const PageMetrics &m) noexcept
{
    record.page_width = m.page_width;
    record.page_height = m.page_height;
    record.printable_width = m.printable_width;
    record.printable_height = m.printable_height;
    record.per_inch_x = m.per_inch_x;
    record.per_inch_y = m.per_inch_y;
}

void printers_end() noexcept { g_printers = {}; }

} // namespace vn

using namespace vn;

VN_EXPORT(VNTEXT) VN_GETPRINTER(int32_t index)
{
    return guarded<VNTEXT>(make_text(""), [&] { return make_text(on_gui_thread() ? printer_name(index) : ""); });
}

VN_EXPORT(int32_t) VN_CHOOSEPRINTER(VNTEXT form, VNPRINTRECORD *record)
{
    TextArg name(form);
    return guarded(0, [&] {
        if (!on_gui_thread())
            return 0;
        int32_t result = 0;
        try {
            result = choose_printer(name.view(), record);
        } catch (...) {
        }
        set_current_colors(-1, -1);
        clear_common_dialog_hook();
        drop_auto_start_document();
        return result;
    });
}
