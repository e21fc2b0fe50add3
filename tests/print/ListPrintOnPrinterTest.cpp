// The address-list preview window and print job on the PDF printer's
// paper: paging over page parts, zoom with scroll bars, a job that does not
// fit the paper, a print stopped by the user.
#include "print/ListPreviewWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestText.h"
#include "WindowTestKit.h"
#include "print/ListPrintJob.h"
#include "print/PrintAbortDlg.h"
#include "print/PrintProgress.h"
#include "print/PrinterInfoCache.h"
#include "print/core/ListPrintTexts.h"
#include "TestSupport.h"
#include "printer/win/SharedPrinter.h"
#include "uilib/text/WideString.h"

namespace {

// SetUp opens this printer by name. If that fails, its fatal assertion keeps the test body from
// running.
constexpr wchar_t kPreviewPrinter[] = L"PORTACD_PDF";

// Forty households of a street, with the columns a user picks for the
// year's cards; the address column is wide enough to need parts across.
class StreetSource final : public IListPrintSource {
public:
    // The widths are indexed by column without a check, so give at least as many as the job has
    // columns. The number of records is not known here; it comes from Fill.
    explicit StreetSource(std::vector<int> widths) : widths_(std::move(widths)) {}
    int GetColumnWidth(int column, int& width) override
    {
        width = widths_[column];
        return 0;
    }
    // Row 0 holds the headings and records count from 1. For a record's first column just the
    // number flag is set and text is left as passed in; row 3, column 3 gives 06-6345-1003.
    int GetCellText(int row, int column, bool& number, std::wstring& text) override
    {
        static const char* const heads[] = {"No.", "氏名", "住所", "電話"};
        number = row > 0 && column == 0;
        if (row == 0)
            text = W(heads[column]);
        else if (column == 1)
            text = W("山本　") + std::to_wstring(row) + W("郎");
        else if (column == 2)
            text = W("大阪府大阪市北区梅田3丁目") + std::to_wstring(row) + W("番地 梅田ハイツ101号");
        else if (column == 3)
            text = L"06-6345-" + std::to_wstring(1000 + row);
        return 0;
    }

private:
    // Copies UTF-16 units one by one, which is right because wchar_t has 16 bits on Windows.
    static std::wstring W(const char* utf8)
    {
        const std::u16string text = pctest::U(utf8);
        return {text.begin(), text.end()};
    }
    std::vector<int> widths_;
};

class ListPrintOnPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = pctest::UniqueName("ListPrintOnPrinter");
        key_ = L"Software\\Corvanta\\Test\\" + std::wstring(name.begin(), name.end());
        // The printer choice is moved to a key of the test's own before anything is stored, so the
        // user's choice stays as it was. TearDown deletes that key and sets the usual one again.
        qn::printer::SetSharedPrinterKey(key_);
        int code = 0;
        // Opened twice: first without settings, to get a DEVMODE filled in for this printer, then
        // with that one changed to A4 portrait.
        auto base = qn::printer::OpenPrinterChoice(kPreviewPrinter, nullptr, code);
        ASSERT_TRUE(base.has_value()) << "the spooler's PDF printer (tools/print-spooler)";
        auto* wanted = reinterpret_cast<DEVMODEW*>(base->devMode.data());
        wanted->dmPaperSize = DMPAPER_A4;
        wanted->dmOrientation = DMORIENT_PORTRAIT;
        // A driver heeds the DEVMODE members flagged in dmFields; without these bits the paper and
        // orientation set above could be ignored.
        wanted->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
        auto choice = qn::printer::OpenPrinterChoice(kPreviewPrinter, wanted, code);
        ASSERT_TRUE(choice.has_value());
        ASSERT_TRUE(qn::printer::StoreCurrentPrinter(*choice));
        printer_.margins = {1000, 1000, 1000, 1000};
        // A popup without a frame, so its client area is the full 520 by 640 that the preview
        // takes. It also serves as the job's owner in the stop test.
        host_ = CreateWindowExW(0, L"STATIC", L"preview", WS_POPUP | WS_VISIBLE, 0, 0, 520, 640, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(host_, nullptr);
        ASSERT_TRUE(preview_.Create(host_, RECT{0, 0, 520, 640}, 7193));
    }
    void TearDown() override
    {
        // The job handed to the preview by pointer was local to the test body and is gone by now,
        // so the pages are reset before the windows are destroyed.
        preview_.ResetPages();
        DestroyWindow(host_);
        RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
        qn::printer::SetSharedPrinterKey(L"Software\\Corvanta\\Common\\Printer");
    }
    // The source is passed on by address and must outlive the job's use of it; the tests therefore
    // declare it before the job. items is the number of columns, records the number of rows.
    void Fill(CListPrintJob& job, IListPrintSource& source, int items, int records, double fontSize)
    {
        CListPrintSettings settings;
        settings.fontSize = fontSize;
        settings.printCount = records;
        FillListPrintJob(settings, items, L"町内会名簿", L"町内会", &source, job);
        job.printer = &printer_;
    }
    // Page and part across, so "2-1" is the first part of page 2.
    std::string Shown() const
    {
        return std::to_string(preview_.Pages().Page()) + "-" + std::to_string(preview_.Pages().Part());
    }

    std::wstring key_;
    CPrinterInfoCache printer_;
    HWND host_ = nullptr;
    CListPreviewWnd preview_;
};

TEST_F(ListPrintOnPrinter, PagesThroughThePartsOfEachPage)
{
    // Widths 5, 16, 90 and 40 on 107 characters: the address starts a
    // second part across, the phone a third.
    StreetSource source({5, 16, 90, 40});
    CListPrintJob job;
    Fill(job, source, 4, 120, 10.0);
    ASSERT_EQ(preview_.SetJob(&job), 0u);
    // 5 + 16 + 90 = 111 is over the 107 characters, and so is 90 + 40 = 130, hence three parts.
    EXPECT_EQ(job.partCount, 3);
    // The part appears in the title because there are several; the one-part job in the zoom test
    // shows the page number alone.
    EXPECT_EQ(preview_.Pages().Title(), pctest::U("一覧印刷プレビュー  <1 - 1 ページ>"));
    UpdateWindow(preview_.Window());
    pctest::PumpPending();
    pctest::SaveScreenshot(pctest::CaptureClient(preview_.Window()), "list-print-preview-window");
    std::vector<std::string> walk{Shown()};
    // The limit of 40 ends the walk even if CanNext never turns false.
    while (preview_.Pages().CanNext() && walk.size() < 40) {
        ASSERT_EQ(preview_.NextPage(), 0u) << walk.back();
        walk.push_back(Shown());
    }
    // Guards the range of four entries copied next.
    ASSERT_GE(walk.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(walk.begin(), walk.begin() + 4),
              (std::vector<std::string>{"1-1", "1-2", "1-3", "2-1"}));
    const int last = preview_.Pages().LastPage();
    ASSERT_GT(last, 1);
    // Parts advance before pages: with 4 pages the walk would have 12 entries and end at "4-3".
    EXPECT_EQ(walk.size(), static_cast<std::size_t>(last * 3)) << "every part of every page once";
    EXPECT_EQ(walk.back(), std::to_string(last) + "-3");
    EXPECT_EQ(preview_.GoToPage(last + 1, 1), list_print::kStartPageFailed);
    EXPECT_EQ(preview_.GoToPage(1, 4), list_print::kStartPageFailed);
}

TEST_F(ListPrintOnPrinter, ZoomBringsScrollBars)
{
    // 5 + 16 + 40 + 14 = 75 characters, which fit one part across.
    StreetSource source({5, 16, 40, 14});
    CListPrintJob job;
    Fill(job, source, 4, 30, 10.0);
    ASSERT_EQ(preview_.SetJob(&job), 0u);
    EXPECT_EQ(job.partCount, 1);
    EXPECT_EQ(preview_.Pages().Title(), pctest::U("一覧印刷プレビュー  <1 ページ>"));
    // The zoom a new preview starts with is not assumed; it is stepped down to 100 first, so that
    // the four steps up below end at 300.
    while (preview_.Zoom() > 100)
        preview_.ZoomOut();
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(preview_.Window(), SB_VERT, &info);
    EXPECT_EQ(info.nMax, 0) << "at 100 % the whole page shows";
    for (int i = 0; i < 4; ++i)
        preview_.ZoomIn();
    EXPECT_EQ(preview_.Zoom(), 300);
    GetScrollInfo(preview_.Window(), SB_VERT, &info);
    EXPECT_GT(info.nMax, 0);
    GetScrollInfo(preview_.Window(), SB_HORZ, &info);
    EXPECT_GT(info.nMax, 0);
    // SendMessageW returns after the window has handled the scroll, so the position can be read at
    // once.
    SendMessageW(preview_.Window(), WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_GT(GetScrollPos(preview_.Window(), SB_VERT), 0);
    UpdateWindow(preview_.Window());
    pctest::PumpPending();
    pctest::SaveScreenshot(pctest::CaptureClient(preview_.Window()), "list-print-preview-zoom300");
}

TEST_F(ListPrintOnPrinter, AFontTooLargeForThePaperShowsNoPage)
{
    StreetSource source({5, 16, 40, 14});
    CListPrintJob job;
    Fill(job, source, 4, 30, 500.0);
    EXPECT_EQ(preview_.SetJob(&job), list_print::kTooLarge);
    // Pages count from 1; 0 means that there is none to show, the state a refused job leaves
    // behind.
    EXPECT_EQ(preview_.Pages().Current(), 0u);
    EXPECT_FALSE(preview_.Pages().CanPrevious());
}

// The 中止 window pressed while the second page prints.
class StopOnPage2 final : public CPrintProgress {
public:
    void Show(const std::wstring& text) override { texts.push_back(text); }
    bool Pump() override { return true; }
    // Goes by the number of texts shown, not by their content: one comes before the pages, then
    // page 1, then page 2, so the third brings the stop.
    int State() override { return texts.size() >= 3 ? kStop : kRunning; }
    // Agrees to print everything, so a question from the job cannot hold up or end the print.
    int Confirm(const std::wstring&, const std::wstring&) override { return kPrintAll; }
    void Close() override { ++closed; }
    std::vector<std::wstring> texts;
    int closed = 0;
};

TEST_F(ListPrintOnPrinter, StoppingThePrintAbortsTheJob)
{
    StreetSource source({5, 16, 40, 14});
    CListPrintJob job;
    // The list has to run past page 2, or the check that no page follows the stop would prove
    // nothing.
    Fill(job, source, 4, 200, 10.0);
    StopOnPage2 progress;
    job.progress = &progress;
    EXPECT_EQ(job.Print(), list_print::kCancelled);
    EXPECT_EQ(progress.closed, 1) << "the window goes on every path";
    ASSERT_EQ(progress.texts.size(), 3u) << "no page after the stop";
    EXPECT_EQ(pctest::Utf8(U16Of(progress.texts[1])), "町内会名簿  1ページ");
    EXPECT_EQ(pctest::Utf8(U16Of(progress.texts[2])), "町内会名簿  2ページ");
}

// The job's own 印刷 window: 中止 pressed on it once it names page 2.
HWND g_stopOwner = nullptr;
// A timer callback gets no pointer of the caller's, so it shares the owner window and this mark
// with the test through globals.
int g_stopSeenPages = 0;

// Runs on the test's own thread, when messages are dispatched during Print. Ticks that come before
// the window exists or before it names page 2 return without doing anything.
void CALLBACK PressStopOnPage2(HWND, UINT, UINT_PTR, DWORD)
{
    // The search covers top-level windows by title alone, so the document text control is checked
    // as well to tell the job's window from another of that name.
    HWND window = FindWindowW(nullptr, L"印刷");
    if (!window || !GetDlgItem(window, CPrintAbortDlg::kDocumentText))
        return;
    wchar_t text[128] = {};
    GetDlgItemTextW(window, CPrintAbortDlg::kDocumentText, text, 128);
    if (std::wstring(text).find(L"2") == std::wstring::npos)
        return;
    g_stopSeenPages = 2;
    EXPECT_FALSE(IsWindowEnabled(g_stopOwner)) << "the list stays out of reach while it prints";
    // The picture comes before the click, as the window may be gone after it.
    pctest::SaveScreenshot(pctest::CaptureClient(window), "list-print-abort");
    SendMessageW(GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
}

TEST_F(ListPrintOnPrinter, StopInTheJobsOwnWindowAbortsItAndGivesTheListBack)
{
    StreetSource source({5, 16, 40, 14});
    CListPrintJob job;
    Fill(job, source, 4, 200, 10.0);
    // No progress object is set here, so the job brings up its own window over this owner.
    job.owner = g_stopOwner = host_;
    g_stopSeenPages = 0;
    // Set before Print, which does not return until the job has ended. Without a window the system
    // picks the timer's id, so the returned value is the one to pass to KillTimer.
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, &PressStopOnPage2);
    EXPECT_EQ(job.Print(), list_print::kCancelled);
    KillTimer(nullptr, timer);
    EXPECT_EQ(g_stopSeenPages, 2) << "the window named the pages as they went";
    EXPECT_TRUE(IsWindowEnabled(host_)) << "the list is given back";
    EXPECT_EQ(FindWindowW(nullptr, L"印刷"), nullptr) << "the window goes with the job";
    // The abort mark outlives the job; it is not reset when Print returns.
    EXPECT_TRUE(PrintAborted());
}

TEST(PrintAbort, TheSpoolersErrorStopsTheJobUntilANewOneStarts)
{
    struct Step {
        int error;
        // An abort procedure's answer: TRUE goes on printing, FALSE ends the job. The last step
        // reports no error and still expects FALSE, because the earlier stop is remembered.
        BOOL goOn;
    };
    // In order: a job runs, a spooler error stops it, it stays stopped.
    const Step steps[] = {{0, TRUE}, {0, TRUE}, {SP_OUTOFDISK, FALSE}, {0, FALSE}};
    // The mark is shared state, and a test run earlier may have left it set.
    ClearPrintAbort();
    for (const Step& step : steps)
        EXPECT_EQ(PrintAbortProc(nullptr, step.error), step.goOn) << step.error;
    EXPECT_TRUE(PrintAborted());
    {
        // Creating the window is what clears the mark: nothing else resets it between the check
        // above and the State call.
        CPrintAbortDlg next(nullptr);
        EXPECT_EQ(next.State(), CPrintProgress::kRunning) << "a new job starts unstopped";
        EXPECT_EQ(PrintAbortProc(nullptr, 0), TRUE);
    }
}

TEST_F(ListPrintOnPrinter, ANonsenseJobIsRefusedBeforeThePrinterIsAsked)
{
    StreetSource source({5, 16, 40, 14});
    CListPrintJob job;
    Fill(job, source, 4, 0, 10.0);
    EXPECT_EQ(job.Print(), list_print::kInvalid) << "no records";
    // The same job is filled again, now with records but no columns, so each refusal has a single
    // cause.
    Fill(job, source, 0, 10, 10.0);
    EXPECT_EQ(job.Print(), list_print::kInvalid) << "no columns";
}

}  // namespace
