/*
 * Prints an item table to a printer, or records one part of a page as a metafile for the preview,
 * through the same renderer. FillListPrintJob turns a panel's settings into a job; the caller then
 * has to see that the printer is set, as both paths refuse to run without it. Print opens a device
 * context, lays the table out, and runs nested loops over copies, pages and page parts. A
 * ListPrintState carries the position in the records from one page to the next. Errors travel as
 * message codes, with 0 for success, and the first one found ends the loops and decides between
 * EndDoc and AbortDoc.
 */
#include "print/ListPrintJob.h"

#include <memory>

#include "print/ListPrintRenderer.h"
#include "print/PrintAbortDlg.h"
#include "print/PrinterInfoCache.h"

namespace {

// The job's name in the spooler: at most 31 bytes of Shift JIS.
std::wstring DocumentName(const std::wstring& bookName)
{
    std::wstring name = bookName;
    // Measures the converted length again after each character cut from the end, so a two-byte
    // character is not split. Twenty kanji take 40 bytes and are cut to fifteen, which take 30. An
    // empty name skips the loop and gets the default below.
    while (!name.empty() &&
           WideCharToMultiByte(932, 0, name.c_str(), static_cast<int>(name.size()), nullptr, 0, nullptr, nullptr) > 31)
        name.pop_back();
    return name.empty() ? L"住所録" : name;
}

std::uint32_t SpoolerError(int result, std::uint32_t fallback)
{
    // GetLastError is read here, so this has to be called straight after the failing spooler call,
    // before another API call can replace the value.
    return MapListPrintError(result, GetLastError(), fallback);
}

std::wstring ProgressText(int page, int part, int parts)
{
    // Page 3 gives "3ページ" when the page is one sheet wide, and its second part gives "3-2ページ" when
    // there are several.
    std::wstring text = std::to_wstring(page);
    if (parts > 1)
        text += L"-" + std::to_wstring(part);
    return text + L"ページ";
}

}  // namespace

std::uint32_t CListPrintJob::Print()
{
    if (!source || !printer || copies < 1 || printCount < 1 || itemCount < 1)
        return list_print::kInvalid;
    // A driver that can't tell its limit counts as making one copy.
    std::int16_t maxCopies = 1;
    if (printer->GetMaxCopies(&maxCopies))
        maxCopies = 1;
    // The driver's share of the copies goes into the device context; the rest is made by running
    // the whole document again in the loop below.
    const ListPrintCopies plan = PlanListPrintCopies(copies, maxCopies);
    HDC dc = nullptr;
    if (const std::uint32_t code = printer->CreatePrinterDC(&dc, plan.driverCopies))
        return code == printer_info::kLockFailed ? list_print::kNoMemory : code;
    const POINT origin{GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY)};
    std::int32_t paperWidth = 0, paperHeight = 0;
    std::uint32_t code = CPageMargins::GetPaperSize(dc, paperWidth, paperHeight);
    auto renderer = std::make_unique<CListPrintRenderer>(*this, dc, origin);
    if (!code)
        code = renderer->Prepare(paperWidth, paperHeight, printer->margins.KeptPrintable(dc));
    // The renderer was built on this DC, so it is destroyed before the DC is deleted, here and at
    // the end of the method.
    if (code) {
        renderer.reset();
        DeleteDC(dc);
        return code;
    }

    std::unique_ptr<CPrintAbortDlg> ownWindow;
    CPrintProgress* shown = progress;
    ClearPrintAbort();
    // ownWindow keeps a window made here alive until the method returns, while a progress object
    // passed in stays the caller's.
    if (!shown) {
        ownWindow = std::make_unique<CPrintAbortDlg>(owner);
        shown = ownWindow.get();
    }
    const std::wstring name = DocumentName(bookName);
    // GDI wants the abort procedure set before StartDoc.
    SetAbortProc(dc, PrintAbortProc);
    DOCINFOW doc{};
    doc.cbSize = sizeof(doc);
    doc.lpszDocName = name.c_str();
    const int started = StartDocW(dc, &doc);
    if (started <= 0) {
        code = SpoolerError(started, list_print::kStartDocFailed);
    } else {
        shown->Show(name);
        const int parts = renderer->Layout().Parts();
        for (int copy = 0; copy < plan.softwareCopies && !code; ++copy) {
            // A further copy starts again from the first record and page 1, inside the same
            // spooler document.
            ListPrintState state;
            for (int page = 1; !code; ++page) {
                ListPrintPageEnd end;
                // A table wider than the paper is split into parts, one sheet each. They all start
                // from the same state, which moves on to end.next after the last part; moving it
                // earlier would make the right-hand sheets show other records than the left.
                for (int part = 1; part <= parts && !code; ++part) {
                    shown->Show(name + L"  " + ProgressText(page, part, parts));
                    const int pageStarted = StartPage(dc);
                    if (pageStarted <= 0) {
                        code = SpoolerError(pageStarted, list_print::kStartPageFailed);
                        break;
                    }
                    renderer->BeginPage();
                    end = renderer->RenderPage(page, part, state);
                    code = end.code;
                    shown->Pump();
                    // EndPage is called even when rendering failed, so that StartPage has its
                    // counterpart. The rendering error is kept in that case, and a stop by the
                    // user counts only when no error came first.
                    const int pageEnded = EndPage(dc);
                    if (!code && pageEnded <= 0)
                        code = SpoolerError(pageEnded, list_print::kEndPageFailed);
                    if (!code && shown->State() == CPrintProgress::kStop)
                        code = list_print::kCancelled;
                }
                if (code || end.last)
                    break;
                state = end.next;
            }
        }
        // An error or a stop drops the whole document, including copies already rendered; EndDoc
        // is left for a job without errors.
        if (code) {
            AbortDoc(dc);
        } else {
            const int ended = EndDoc(dc);
            if (ended <= 0)
                code = SpoolerError(ended, list_print::kEndDocFailed);
        }
    }
    shown->Close();
    renderer.reset();
    DeleteDC(dc);
    return code;
}

// On success the metafile belongs to the caller, who frees it with DeleteEnhMetaFile. On failure
// it is null, and next and last are left untouched.
std::uint32_t CListPrintJob::RenderPreviewPage(ListPrintState start, int page, int part, HENHMETAFILE* metafile,
                                               ListPrintState* next, bool* last)
{
    *metafile = nullptr;
    if (!printer || page < 1 || part < 1)
        return list_print::kInvalid;
    HDC info = nullptr;
    if (const std::uint32_t code = printer->CreatePrinterDC(&info, 1, true))
        return code;
    std::int32_t paperWidth = 0, paperHeight = 0;
    std::uint32_t code = CPageMargins::GetPaperSize(info, paperWidth, paperHeight);
    if (code) {
        DeleteDC(info);
        return code;
    }
    // CreateEnhMetaFile takes its frame in hundredths of a millimetre, so A4 is 21000 by 29700.
    const RECT frame{0, 0, paperWidth, paperHeight};
    // The printer's margins, not the recording's.
    const CPageMargins margins = printer->margins.KeptPrintable(info);
    // Every part of the page from its start; the wanted one is kept.
    for (int p = 1; !code && p <= part; ++p) {
        HDC recording = CreateEnhMetaFileW(info, nullptr, &frame, nullptr);
        if (!recording) {
            code = list_print::kInvalid;
            break;
        }
        // The recording covers the whole paper, so there is no printable-area offset to pass,
        // unlike in Print.
        CListPrintRenderer renderer(*this, recording, POINT{});
        code = renderer.Prepare(paperWidth, paperHeight, margins);
        ListPrintPageEnd end;
        if (!code) {
            renderer.DrawPaper();
            end = renderer.RenderPage(page, p, start);
            code = end.code;
        }
        // Closing ends the recording DC, so it happens after a failure too. For part 3, parts 1
        // and 2 are recorded, closed and deleted; after an error the continue reaches the loop
        // condition, which stops on the code.
        HENHMETAFILE done = CloseEnhMetaFile(recording);
        if (p < part || code) {
            if (done)
                DeleteEnhMetaFile(done);
            continue;
        }
        if (!done) {
            code = list_print::kInvalid;
            break;
        }
        *metafile = done;
        *next = end.next;
        *last = end.last;
    }
    DeleteDC(info);
    return code;
}

void FillListPrintJob(const CListPrintSettings& s, int itemCount, const std::wstring& bookName,
                      const std::wstring& fileTitle, IListPrintSource* source, CListPrintJob& job)
{
    // The reset also clears owner, printer and progress, so a caller sets those after this call.
    // The source is kept as a plain pointer and must outlive the job's run.
    job = CListPrintJob{};
    job.source = source;
    job.itemCount = itemCount;
    job.bookName = bookName;
    job.fileTitle = fileTitle;
    job.printCount = s.printCount;
    job.copies = s.copies;
    job.borderStyle = s.borderStyle;
    job.borderColor = s.borderColor;
    for (int row = 0; row < 3; ++row) {
        const ListPrintFill fill = JobFill(s.rowFill[row], s.rowFillColor[row]);
        job.rows[row] = {fill.pattern, s.rowTextColor[row], fill.color, s.rowShadow[row] != 0, s.rowShadowColor[row]};
    }
    const ListPrintFill titleFill = JobFill(s.titleFill, s.titleFillColor);
    job.title = {titleFill.pattern, s.titleColor, titleFill.color, s.titleShadow != 0, s.titleShadowColor};
    job.pageNumberPos = s.pageNumberPos;
    job.headerPos = s.headerPos;
    job.headerText = WideOf(s.headerText);
    job.footerPos = s.footerPos;
    job.footerText = WideOf(s.footerText);
    job.titlePos = s.titleAlign;
    job.titleText = WideOf(s.titleText);
    // Windows face names hold 31 characters and a terminator. Sizes become tenths of a point, so
    // 10.5 is stored as 105.
    job.bodyFont = {WideOf(s.fontName.substr(0, 31)), PointsToTenths(s.fontSize), s.bold != 0, s.italic != 0};
    job.titleFont = {WideOf(s.titleFontName.substr(0, 31)), PointsToTenths(s.titleFontSize), s.titleBold != 0,
                     s.titleItalic != 0};
    job.lineSpacing = s.lineSpacing;
    // titleFirstPageOnly is turned round into kTitleEveryPage. With shrinking on and the other two
    // settings off, the flags are 1 | 4 = 5.
    job.flags = (s.shrinkToWidth ? CListPrintJob::kShrinkToWidth : 0u) |
                (s.keepHeaderUnwrapped ? CListPrintJob::kKeepHeaderUnwrapped : 0u) |
                (s.titleFirstPageOnly ? 0u : CListPrintJob::kTitleEveryPage);
}
