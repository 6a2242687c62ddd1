// PRINTJOB: the chosen printer and its settings, the document and its pages, the abort procedure
// with its form, page attributes, the auto-start document, and the print preview's redirection.
#include "graphics/print_job.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/form_table.h"
#include "core/form_window.h"
#include "core/message_loop.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "graphics/canvas.h"
#include "graphics/drawing_state.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr std::string_view kAbortForm = "{ABORTDLG}";
constexpr std::string_view kHideMarker = "{HIDE}";
constexpr size_t kDocumentNameLength = 255;
constexpr UINT_PTR kNoTimer = 0;

enum JobState : int32_t { kNoDocument = 0, kDocumentOpen = 1, kPageOpen = 2 };

struct AutoStart {
    std::string name; // empty = none
    int32_t font = -1, foreground = -1, background = -1;
};

struct Preview {
    HDC dc = nullptr; // null: no preview
    HWND canvas = nullptr;
    int32_t page = 0, counter = 0;
    std::string form;
    int32_t id = 0;
    SIZE per_inch{0, 0};
};

// A printer DC let go while a GDI call on it may still be running (the abort procedure runs inside
// one, and a job started from its events can be let go inside its own): it is ended and deleted once
// no abort procedure is running any more.
struct Retired {
    HDC dc = nullptr;
    bool abort = false; // AbortDoc, else EndDoc
    int32_t state = 0;  // the job's state when it was let go
};

struct PrintJob {
    HDC dc = nullptr;
    int32_t state = kNoDocument;
    HGLOBAL devmode = nullptr, devnames = nullptr;
    std::string owner;
    bool abort_form = false;
    AutoStart auto_start;
    int32_t units = 0;
    VNPRINTRECORD *page_attributes = nullptr; // pending while not null
    Preview preview;
    int abort_procedure_depth = 0;
    std::vector<Retired> retired;
    UINT_PTR retired_timer = kNoTimer;
};

PrintJob g_job;

bool preview_on() noexcept { return g_job.preview.dc != nullptr; }

void finish_document(HDC dc, bool abort, int32_t state) noexcept
{
    if (abort) {
        if (state > kNoDocument)
            AbortDoc(dc);
    } else {
        if (state == kPageOpen)
            EndPage(dc);
        if (state > kNoDocument)
            EndDoc(dc);
    }
    DeleteDC(dc);
}

void finish_retired() noexcept
{
    if (g_job.retired_timer != kNoTimer)
        KillTimer(nullptr, g_job.retired_timer);
    g_job.retired_timer = kNoTimer;
    // Taken out first: ending a document may call an abort procedure of its own.
    const std::vector<Retired> retired = std::move(g_job.retired);
    g_job.retired.clear();
    for (const Retired &r : retired)
        finish_document(r.dc, r.abort, r.state);
}

// Finished by the next job call made outside the abort procedure, if the timer has not come first.
void settle_retired() noexcept
{
    if (!g_job.retired.empty() && g_job.abort_procedure_depth == 0)
        finish_retired();
}

// The timer runs only while no abort procedure does: inside one (which handles messages too) it
// would come again and again, and the procedure sets it once more when it returns.
void CALLBACK finish_retired_later(HWND, UINT, UINT_PTR, DWORD) noexcept
{
    if (g_job.abort_procedure_depth == 0) {
        finish_retired();
        return;
    }
    KillTimer(nullptr, g_job.retired_timer);
    g_job.retired_timer = kNoTimer;
}

// Ends or aborts the document on the printer DC and deletes it, at once or, inside the abort
// procedure, once the GDI call that runs it has returned.
void let_go_of_printer(bool abort) noexcept
{
    const HDC dc = g_job.dc;
    const int32_t state = g_job.state;
    g_job.dc = nullptr;
    g_job.state = kNoDocument;
    if (!dc)
        return;
    if (g_job.abort_procedure_depth > 0) {
        try {
            g_job.retired.push_back({dc, abort, state});
        } catch (...) {
            return; // no memory: the DC is left rather than deleted under a running call
        }
        return;
    }
    finish_document(dc, abort, state);
}

void close_abort_form()
{
    if (!g_job.abort_form)
        return;
    g_job.abort_form = false;
    if (FORMHANDLEBYNAME(kAbortForm)) {
        set_current_form_name({});
        CLOSEFORMWINDOW(kAbortForm);
    }
}

// The end of VN_ENDDOC and VN_ABORTDOC once the printer is let go.
void after_document()
{
    RELEASEPRINTER(1);
    set_current_font(-1);
    set_current_colors(-1, -1);
    close_abort_form();
}

BOOL CALLBACK PRINTABORTPROC(HDC dc, int error)
{
    ++g_job.abort_procedure_depth;
    try {
        if (error != 0 && g_job.abort_form && dc == g_job.dc) {
            int32_t value = error, cancel = 0;
            raise_event(kAbortForm, 0, VNE_ERROR, value, cancel);
            if (cancel == 0 && g_job.dc && !preview_on()) {
                let_go_of_printer(true);
                after_document();
            }
        }
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // The loop that waits for the end of the run must still see it.
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            PROCESSMESSAGE(message);
        }
    } catch (...) {
    }
    // What was let go in here is finished once the GDI call that called us has returned.
    if (--g_job.abort_procedure_depth == 0 && !g_job.retired.empty() && g_job.retired_timer == kNoTimer)
        g_job.retired_timer = SetTimer(nullptr, 0, 0, finish_retired_later);
    // A DC of a job that is over (another may have started meanwhile) prints no more.
    return g_job.abort_form && dc == g_job.dc ? TRUE : FALSE;
}

void start_document(std::string name)
{
    settle_retired();
    if (preview_on()) {
        g_job.preview.counter = 0;
        return;
    }
    if (!g_job.dc || g_job.state != kNoDocument)
        return;
    std::string letters = "CN";
    if (const size_t marker = name.find(kHideMarker); marker != std::string::npos) {
        name.erase(marker, kHideMarker.size());
        letters = "CNH";
    }
    if (name.size() > kDocumentNameLength)
        name.resize(kDocumentNameLength);
    DOCINFOA document{};
    document.cbSize = sizeof document;
    document.lpszDocName = name.c_str();
    // A document the spooler refused leaves no job and shows no form. The abort procedure comes
    // afterwards: it answers "stop" until the job runs, and the spooler asks it at the start too.
    if (StartDocA(g_job.dc, &document) <= 0)
        return;
    g_job.state = kDocumentOpen;
    g_job.abort_form = true;
    SetAbortProc(g_job.dc, PRINTABORTPROC);
    FormArguments form;
    form.name = kAbortForm;
    form.parent = g_job.owner;
    form.caption = "Printing - " + name;
    form.width = 30;
    form.height = 6;
    form.letters = letters;
    make_form(std::move(form));
}

void STARTPRINTERPAGE(HDC dc)
{
    VNPRINTRECORD *given = g_job.page_attributes;
    if (!given) {
        StartPage(dc);
        PRINTPAGEMETRICS(dc, g_job.units);
        return;
    }
    VNPRINTRECORD record;
    std::memcpy(&record, given, sizeof record);
    if (g_job.devmode) {
        if (auto *mode = static_cast<DEVMODEA *>(GlobalLock(g_job.devmode))) {
            mode->dmFields = 0;
            const bool paper = apply_page_settings(*mode, record, false);
            ResetDCA(dc, mode);
            if (paper) {
                record.paper_width = mode->dmPaperWidth;
                record.paper_length = mode->dmPaperLength;
            }
            GlobalUnlock(g_job.devmode);
        }
    }
    StartPage(dc);
    write_metrics(record, PRINTPAGEMETRICS(dc, record.units));
    g_job.units = record.units;
    std::memcpy(given, &record, sizeof record);
    g_job.page_attributes = nullptr;
}

void start_page()
{
    settle_retired();
    if (preview_on()) {
        ++g_job.preview.counter;
        return;
    }
    if (!g_job.dc || g_job.state != kDocumentOpen)
        return;
    g_job.state = kPageOpen;
    STARTPRINTERPAGE(g_job.dc);
}

void end_page()
{
    settle_retired();
    if (preview_on() || !g_job.dc || g_job.state != kPageOpen)
        return;
    g_job.state = kDocumentOpen;
    EndPage(g_job.dc);
}

void end_document()
{
    settle_retired();
    if (preview_on()) {
        end_print_preview();
        return;
    }
    if (!g_job.dc)
        return;
    if (g_job.state == kPageOpen && g_job.abort_procedure_depth == 0) {
        // EndPage spools the page and may handle messages, whose handlers may end this job (and
        // even choose the next printer): only the same job is ended here.
        const HDC dc = g_job.dc;
        g_job.state = kDocumentOpen;
        EndPage(dc);
        if (g_job.dc != dc)
            return;
    }
    let_go_of_printer(false);
    after_document();
}

void abort_document()
{
    settle_retired();
    if (preview_on() || !g_job.dc)
        return;
    let_go_of_printer(true);
    after_document();
}

} // namespace

void print_job_start() noexcept
{
    finish_retired();
    g_job = {};
}

void print_job_end() noexcept
{
    if (preview_on())
        g_job.preview = {};
    RELEASEPRINTER(0);
    RELEASEPRINTER(1);
    finish_retired();
    g_job = {};
    printers_end();
}

HDC printer_dc() noexcept { return g_job.dc; }

HDC PAGEDRAWDC() noexcept
{
    if (preview_on()) {
        const Preview &p = g_job.preview;
        return p.counter == p.page && open_canvas() == p.canvas ? p.dc : nullptr;
    }
    return g_job.state == kDocumentOpen || g_job.state == kPageOpen ? g_job.dc : nullptr;
}

bool print_preview_set_up() noexcept { return preview_on(); }

SIZE preview_units_per_inch() noexcept { return preview_on() ? g_job.preview.per_inch : SIZE{0, 0}; }

HDC preview_canvas_dc() noexcept
{
    return preview_on() && open_canvas() == g_job.preview.canvas ? g_job.preview.dc : nullptr;
}

void RELEASEPRINTER(int32_t mode) noexcept
{
    if (mode == 0) {
        let_go_of_printer(false);
        return;
    }
    for (HGLOBAL *block : {&g_job.devmode, &g_job.devnames}) {
        if (*block)
            GlobalFree(*block);
        *block = nullptr;
    }
}

void adopt_printer_settings(HGLOBAL devmode, HGLOBAL devnames) noexcept
{
    RELEASEPRINTER(1);
    g_job.devmode = devmode;
    g_job.devnames = devnames;
}

void adopt_printer(HDC dc, HGLOBAL devmode, HGLOBAL devnames, std::string_view owner, VNPRINTRECORD &record)
{
    settle_retired();
    adopt_printer_settings(devmode, devnames);
    g_job.dc = dc;
    g_job.state = kNoDocument;
    record.dc = static_cast<int32_t>(reinterpret_cast<INT_PTR>(dc));
    g_job.owner = std::string(owner);
    if (AutoStart pending = g_job.auto_start; !pending.name.empty()) {
        set_current_font(pending.font);
        set_current_colors(pending.foreground, pending.background);
        start_document(pending.name);
    }
    set_current_font(-1);
    set_current_colors(-1, -1);
    g_job.auto_start = {};
    write_metrics(record, PRINTPAGEMETRICS(dc, record.units));
    g_job.units = record.units;
}

void drop_auto_start_document() noexcept { g_job.auto_start.name.clear(); }

void begin_print_preview(HWND canvas, HDC dc, int32_t page, std::string_view form, int32_t id, SIZE per_inch)
{
    g_job.preview = {dc, canvas, page, 0, std::string(form), id, per_inch};
}

void end_print_preview() noexcept
{
    const HWND canvas = g_job.preview.canvas;
    g_job.preview = {};
    guarded([&] {
        if (canvas && open_canvas() == canvas)
            end_draw();
    });
    set_dpi_override({0, 0});
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_DEFAUTOSTARTDOC(VNTEXT name)
{
    TextArg document(name);
    guarded([&] {
        if (!on_gui_thread() || document.view().empty() || !g_job.auto_start.name.empty())
            return;
        g_job.auto_start = {document.str(), current_font(), current_foreground(), current_background()};
    });
}

VN_EXPORT(void) VN_STARTDOC(VNTEXT name)
{
    TextArg document(name);
    guarded([&] {
        if (on_gui_thread())
            start_document(document.str());
    });
}

VN_EXPORT(void) VN_STARTPAGE(void)
{
    guarded([] {
        if (on_gui_thread())
            start_page();
    });
}

VN_EXPORT(void) VN_ENDPAGE(void)
{
    guarded([] {
        if (on_gui_thread())
            end_page();
    });
}

VN_EXPORT(void) VN_ENDDOC(void)
{
    guarded([] {
        if (on_gui_thread())
            end_document();
    });
}

VN_EXPORT(void) VN_ABORTDOC(void)
{
    guarded([] {
        if (on_gui_thread())
            abort_document();
    });
}

VN_EXPORT(void) VN_SETPAGEATTR(VNPRINTRECORD *record)
{
    if (on_gui_thread() && record)
        g_job.page_attributes = record;
}

VN_EXPORT(HDC) VN_ACTIVEPRINTERDC(void) { return on_gui_thread() ? PAGEDRAWDC() : nullptr; }
