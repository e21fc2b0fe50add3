// The printer cache and its queries on the spooler's PDF printer: library
// results as message codes, copy limits, paper names, the paper's size and
// characters per line, and the page setup dialog: its printer's name shown,
// OK makes orientation and margins the shared printer's, Cancel keeps
// them, and a printer change while it is open frees nothing it still uses.
#include "print/PrinterInfoCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintTestSupport.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "services/commands/PrinterChangeListeners.h"
#include "print/CardPrintCommands.h"
#include "print/PrintDlg.h"
#include "printer/Ppm.h"
#include "printer/win/SharedPrinter.h"

namespace {

// Checks the printer cache in two layers. The PrinterInfo tests call helper functions on tables of
// values and need no installed printer; the PrinterCacheTest ones need the printer named here.
// Their fixture stores an upright postcard as the shared printer under a private registry key, and
// the cache is then asked about that stored choice, so a test changes the printer by storing
// another one. The page setup dialog is modal, so a timer procedure works it from inside PageSetup
// and leaves what it saw in globals.
constexpr wchar_t kPdfPrinter[] = L"PORTACD_PDF";

TEST(PrinterInfo, LibraryResultsBecomeMessageCodes)
{
    // Results outside the named library codes, such as 1005 and -1, fall to kPrinterFailed, so an
    // unknown code is never taken for success.
    const std::pair<int, std::uint32_t> cases[] = {
        {PPM_OK, 0},
        {PPM_NO_MEMORY, printer_info::kLockFailed},
        {PPM_LOCK_FAILED, printer_info::kLockFailed},
        {PPM_NO_PRINTER, printer_info::kPrinterProblem},
        {PPM_CANNOT_OPEN, printer_info::kPrinterProblem},
        {PPM_BAD_DEVMODE, printer_info::kPrinterProblem},
        {PPM_FAILED, printer_info::kPrinterFailed},
        {1005, printer_info::kPrinterFailed},
        {-1, printer_info::kPrinterFailed},
    };
    for (const auto& [result, code] : cases)
        EXPECT_EQ(MapPrinterInfoError(result), code) << result;
}

TEST(PrinterInfo, CopyLimits)
{
    // The driver's answer, then what the print dialog's box allows.
    struct Case {
        int reported, clamped, boxLimit;
    };
    // Clamping keeps 1 to 999, so 0 and -1 become 1. The box then treats a limit of 1 differently:
    // it allows 999, while 2 stays 2.
    const Case cases[] = {
        {5000, 999, 999}, {1000, 999, 999}, {999, 999, 999}, {50, 50, 50},
        {2, 2, 2},        {1, 1, 999},      {0, 1, 999},     {-1, 1, 999},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampMaxCopies(c.reported), c.clamped) << c.reported;
        EXPECT_EQ(CPrintDlg::CopiesLimit(ClampMaxCopies(c.reported)), c.boxLimit) << c.reported;
    }
}

TEST(PrinterInfo, CharactersPerLine)
{
    struct Case {
        std::int32_t width, left, right;
        int height;  // 0.1 pt
        std::uint32_t code;
        int count;
    };
    // The character height is cut to whole hundredths of a millimetre before the division: 105 *
    // 2540 / 720 gives 370, and 2 * 8000 / 370 gives 43. Margins that use up the width exactly
    // (2000 - 1000 - 1000 = 0) are refused just like those that exceed it, and a height of 0 has a
    // code of its own.
    const Case cases[] = {
        // 10.5 pt is 3.70 mm: 80 mm hold 43 half-width characters.
        {10000, 1000, 1000, 105, 0, 43},
        // A postcard without margins, 9 pt (3.17 mm): 63.
        {10000, 0, 0, 90, 0, 63},
        {2000, 1000, 1000, 105, printer_info::kNoWidth, -1},
        {2000, 1500, 1000, 105, printer_info::kNoWidth, -1},
        {10000, 0, 0, 0, printer_info::kNoPrinterBlock, -1},
    };
    for (const Case& c : cases) {
        CPageMargins margins;
        margins.left = c.left;
        margins.right = c.right;
        // Starts at -1, which the refused cases expect back: on an error the count is left
        // untouched.
        int count = -1;
        EXPECT_EQ(margins.CharsPerLine(c.width, c.height, count), c.code) << c.width << " " << c.height;
        EXPECT_EQ(count, c.count) << c.width << " " << c.height;
    }
}

// The shared printer of the test, kept under a key of its own.
class PrinterCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = pctest::UniqueName("PrinterCacheTest");
        key_ = L"Software\\Corvanta\\Test\\" + std::wstring(name.begin(), name.end());
        // Has to come before anything is stored, or the test would overwrite the shared printer
        // the machine's user has chosen.
        qn::printer::SetSharedPrinterKey(key_);
        int code = 0;
        // Opened twice: the first call, without settings, yields a complete device mode from the
        // driver to edit, and the second hands the edited one back. wanted points into base's
        // buffer, so base must stay alive until the second call is done.
        auto base = qn::printer::OpenPrinterChoice(kPdfPrinter, nullptr, code);
        ASSERT_TRUE(base.has_value()) << "the spooler's PDF printer (tools/print-spooler)";
        // An upright postcard, as a card print sets it up.
        auto* wanted = reinterpret_cast<DEVMODEW*>(base->devMode.data());
        wanted->dmPaperSize = DMPAPER_JAPANESE_POSTCARD;
        wanted->dmOrientation = DMORIENT_PORTRAIT;
        // A driver heeds only the members whose bits are set here; without them the paper and
        // orientation above would count for nothing.
        wanted->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
        auto choice = qn::printer::OpenPrinterChoice(kPdfPrinter, wanted, code);
        ASSERT_TRUE(choice.has_value());
        ASSERT_TRUE(qn::printer::StoreCurrentPrinter(*choice));
        pdf_ = *choice;
    }
    // Runs even when an assertion in SetUp failed, so the key is always put back for the tests
    // that follow in the same process.
    void TearDown() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
        qn::printer::SetSharedPrinterKey(L"Software\\Corvanta\\Common\\Printer");
    }
    // Points into pdf_'s own buffer: writing through it changes pdf_, and assigning pdf_ makes the
    // pointer stale.
    DEVMODEW* Mode() { return reinterpret_cast<DEVMODEW*>(pdf_.devMode.data()); }

    std::wstring key_;
    qn::printer::PrinterChoice pdf_;
};

TEST_F(PrinterCacheTest, PaperNamesFromTheDriver)
{
    // The driver's own name for the paper its device mode asks for.
    const int count = DeviceCapabilitiesW(kPdfPrinter, pdf_.port.c_str(), DC_PAPERS, nullptr, nullptr);
    // The call with no buffer only counts the papers. It answers -1 on failure, which must be
    // stopped here before the cast below turns it into a huge size.
    ASSERT_GT(count, 0);
    std::vector<WORD> papers(static_cast<std::size_t>(count));
    // For DC_PAPERS the driver writes 16-bit paper numbers, whatever the parameter's character
    // type says; hence the cast.
    DeviceCapabilitiesW(kPdfPrinter, pdf_.port.c_str(), DC_PAPERS, reinterpret_cast<wchar_t*>(papers.data()), nullptr);
    ASSERT_NE(std::find(papers.begin(), papers.end(), Mode()->dmPaperSize), papers.end());
    ASSERT_EQ(Mode()->dmPaperSize, DMPAPER_JAPANESE_POSTCARD);

    std::wstring name;
    // A copy, so that the cases can change fields, paper and orientation while pdf_ keeps the
    // postcard.
    DEVMODEW mode = *Mode();
    struct Case {
        const char* what;
        DWORD fields;
        short paper, orientation;
        std::uint32_t code;
        std::wstring name;
    };
    const Case cases[] = {
        {"postcard upright", DM_PAPERSIZE | DM_ORIENTATION, DMPAPER_JAPANESE_POSTCARD, DMORIENT_PORTRAIT, 0,
         L"Postcard 100x148mm   縦方向"},
        {"postcard across", DM_PAPERSIZE | DM_ORIENTATION, DMPAPER_JAPANESE_POSTCARD, DMORIENT_LANDSCAPE, 0,
         L"Postcard 100x148mm   横方向"},
        {"the user's own paper has no orientation", DM_PAPERSIZE, 0, DMORIENT_LANDSCAPE, 0, L"ﾕｰｻﾞｰ定義用紙"},
        {"no fields: nothing to read, even with a paper", 0, DMPAPER_JAPANESE_POSTCARD, DMORIENT_PORTRAIT,
         printer_info::kNoPrinterBlock, L""},
        {"a paper the driver does not have", DM_PAPERSIZE, 30000, DMORIENT_PORTRAIT, printer_info::kNoPrinterBlock,
         L""},
    };
    for (const Case& c : cases) {
        mode.dmFields = c.fields;
        mode.dmPaperSize = c.paper;
        mode.dmOrientation = c.orientation;
        // Emptied for each case, so the two refused ones show that no name is written, not merely
        // that an old one stayed.
        name.clear();
        EXPECT_EQ(PaperNameOf(&mode, kPdfPrinter, pdf_.port.c_str(), name), c.code) << c.what;
        EXPECT_EQ(name, c.name) << c.what;
    }
    EXPECT_EQ(PaperNameOf(nullptr, kPdfPrinter, pdf_.port.c_str(), name), printer_info::kNoPrinterBlock);

    // The cache asks the same of the shared printer.
    CPrinterInfoCache cache;
    name.clear();
    EXPECT_EQ(cache.GetPaperName(name), 0u);
    EXPECT_EQ(name, L"Postcard 100x148mm   縦方向");
}

TEST_F(PrinterCacheTest, PaperSizeAndLineOfTheSharedPrinter)
{
    CPrinterInfoCache cache;
    HDC dc = nullptr;
    ASSERT_EQ(cache.CreatePrinterDC(&dc), 0u);
    ASSERT_NE(dc, nullptr);
    std::int32_t width = 0, height = 0;
    EXPECT_EQ(CPageMargins::GetPaperSize(dc, width, height), 0u);
    // The size was read from the device context, which the caller owns and has to delete.
    DeleteDC(dc);
    // 100 × 148 mm, within a dot at 300 dpi.
    EXPECT_NEAR(width, 10000, 9);
    EXPECT_NEAR(height, 14800, 9);

    cache.margins.left = cache.margins.right = 1000;
    int count = 0;
    EXPECT_EQ(cache.GetCharsPerLine(105, &count), 0u);
    // Worked out from the measured width, which may be a dot off 10000, with the same order of
    // integer divisions as the code: about 2 * 8000 / 370 = 43.
    EXPECT_EQ(count, 2 * (width - 2000) / (105 * 2540 / 720));
    // 6000 + 4000 take up the postcard's whole 10000, leaving no line.
    cache.margins.left = 6000;
    cache.margins.right = 4000;
    EXPECT_EQ(cache.GetCharsPerLine(105, &count), printer_info::kNoWidth);

    std::int16_t copies = 0;
    EXPECT_EQ(cache.GetMaxCopies(&copies), 0u);
    EXPECT_GE(copies, 1);
    EXPECT_LE(copies, 999);
}

// Another program (or the printer set-up of this one) makes the shared
// printer print on A5: until the system says the printers changed the
// program's cache keeps the postcard it read; after the notice its next
// question reads the new paper.
TEST_F(PrinterCacheTest, APrinterChangeNoticeMakesTheProgramCacheReadThePrinterAgain)
{
    CPrinterInfoCache& cache = ProgramPrinterCache();
    // This cache belongs to the whole program and may still hold what an earlier test read; freed,
    // it has to read this fixture's printer.
    cache.Free();
    AddPrinterChangeListener(&ForgetChangedPrinter);
    std::wstring name;
    ASSERT_EQ(cache.GetPaperName(name), 0u);
    EXPECT_EQ(name, L"Postcard 100x148mm   縦方向");

    DEVMODEW* wanted = Mode();
    wanted->dmPaperSize = DMPAPER_A5;
    wanted->dmOrientation = DMORIENT_LANDSCAPE;
    int code = 0;
    auto a5 = qn::printer::OpenPrinterChoice(kPdfPrinter, wanted, code);
    ASSERT_TRUE(a5.has_value());
    ASSERT_TRUE(qn::printer::StoreCurrentPrinter(*a5));
    ASSERT_EQ(cache.GetPaperName(name), 0u);
    EXPECT_EQ(name, L"Postcard 100x148mm   縦方向") << "the cache keeps what it read until it is told";

    // Storing alone told the cache nothing. The notice reaches ForgetChangedPrinter, which drops
    // what was read, and the next question loads it again.
    NotifyPrinterChange(kPdfPrinter);
    EXPECT_FALSE(cache.IsLoaded());
    ASSERT_EQ(cache.GetPaperName(name), 0u);
    // Only the start of the driver's name and the orientation are compared, so the rest of the A5
    // paper's name may vary.
    EXPECT_EQ(name.substr(0, 2), L"A5") << std::string(name.begin(), name.end());
    EXPECT_NE(name.find(L"横方向"), std::wstring::npos);
    // The listener list outlives the test, so the function is taken off it again, and the cache is
    // freed so that it does not carry the A5 printer into a later test.
    RemovePrinterChangeListener(&ForgetChangedPrinter);
    cache.Free();
}

// What DrivePageSetup found, kept for checking after PageSetup returns, as a timer procedure has
// no parameter for the test's own data.
struct PageSetupSeen {
    bool opened = false;
    std::wstring device;
    bool keptWhileOpen = false;
    bool sampleDrawn = false;
};
PageSetupSeen g_page;
// Borrowed from the test's loop body and valid only while that round runs.
CPrinterInfoCache* g_cache = nullptr;
int g_pageAnswer = IDOK;

// Called from the modal dialog's own message loop. Each tick returns at once until the dialog is
// on screen; then the timer is stopped, which keeps the pumping below from entering this procedure
// a second time. It has to end by pressing a button, or PageSetup would never return.
void CALLBACK DrivePageSetup(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = printtest::TakeShownDialog(L"用紙設定", timer);
    if (!dialog)
        return;
    g_page.opened = true;
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, CPrinterInfoCache::kDeviceName, text, 128);
    g_page.device = text;
    // Another program changes the printer: the dialog's blocks stay.
    g_cache->Invalidate();
    // Invalidate must not drop the blocks at this moment, because the open dialog is still working
    // on them.
    g_page.keptWhileOpen = g_cache->IsLoaded();
    // Across, 12 mm on the left.
    SendDlgItemMessageW(dialog, 1057, BM_CLICK, 0, 0);
    SetDlgItemTextW(dialog, 1155, L"12");
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), g_pageAnswer == IDOK ? "page-setup-dialog" : "page-setup-cancel");
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(g_pageAnswer, BN_CLICKED), 0);
}

TEST_F(PrinterCacheTest, PageSetupOkSharesOrientationAndMarginsCancelKeepsThem)
{
    // Cancel goes first: it expects the upright postcard from SetUp, and the OK round leaves the
    // shared printer across.
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
        CPrinterInfoCache cache;
        cache.margins = {500, 500, 500, 500};
        g_cache = &cache;
        g_page = {};
        g_pageAnswer = answer;
        // Set before PageSetup, which blocks until the dialog is closed. With no window and an id
        // of 0 the system makes up a timer id, which the procedure gets as its argument.
        SetTimer(nullptr, 0, 100, DrivePageSetup);
        const std::uint32_t result = cache.PageSetup(nullptr);
        ASSERT_TRUE(g_page.opened);
        EXPECT_EQ(g_page.device, kPdfPrinter);
        EXPECT_TRUE(g_page.keptWhileOpen);
        std::wstring name;
        EXPECT_EQ(cache.GetPaperName(name), 0u);
        int code = 0;
        // Read from the shared store, not from the cache, to show what other programs would get.
        const auto shared = qn::printer::CurrentPrinter(code);
        ASSERT_TRUE(shared.has_value());
        if (answer == IDOK) {
            EXPECT_EQ(result, 0u);
            // The 12 typed in millimetres becomes 1200, while the top margin, not touched in the
            // dialog, stays 500.
            EXPECT_EQ(cache.margins.left, 1200);
            EXPECT_EQ(cache.margins.top, 500);
            EXPECT_EQ(shared->Mode()->dmOrientation, DMORIENT_LANDSCAPE);
            EXPECT_EQ(name, L"Postcard 100x148mm   横方向");
        } else {
            EXPECT_EQ(result, printer_info::kCancelled);
            EXPECT_EQ(cache.margins.left, 500);
            EXPECT_EQ(shared->Mode()->dmOrientation, DMORIENT_PORTRAIT);
            EXPECT_EQ(name, L"Postcard 100x148mm   縦方向");
        }
    }
    g_cache = nullptr;
}

TEST(PrinterInfo, PagePictureSampleTable)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context, since a new memory context holds a one-colour bitmap and
    // would give a bitmap of that kind.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 120, 60);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    auto inked = [&] {
        int ink = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
                ink += GetPixel(dc, x, y) == RGB(0, 0, 0);
        return ink;
    };
    struct Case {
        RECT area;
        bool drawn;
    };
    // 2 units off each side first: 24 wide leaves one column; 23 none.
    const Case cases[] = {{{0, 0, 100, 40}, true}, {{0, 0, 24, 40}, true}, {{0, 0, 23, 40}, false},
                          {{0, 0, 100, 10}, true}, {{0, 0, 100, 8}, false}, {{10, 10, 10, 10}, false}};
    for (const Case& c : cases) {
        // Whitened before each case, or the ink of the one before would be counted again.
        RECT clear{0, 0, 120, 60};
        FillRect(dc, &clear, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT area = c.area;
        EXPECT_EQ(PageSetupPaintHook(nullptr, WM_PSD_GREEKTEXTRECT, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(&area)),
                  1u);
        EXPECT_EQ(inked() > 0, c.drawn) << c.area.right << " x " << c.area.bottom;
    }
    // Other pictures of the page are the dialog's own.
    RECT area{0, 0, 100, 40};
    EXPECT_EQ(PageSetupPaintHook(nullptr, WM_PSD_MARGINRECT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(&area)),
              0u);
    // The bitmap has to leave the context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

}  // namespace
