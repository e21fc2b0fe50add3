// The printer library over the spooler's PDF printer (tools/print-spooler):
// the shared current printer, the printer set up for a card's paper, the
// two-sided print's job, and the paper forms.
#include "printer/Ppm.h"

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "printer/win/PaperForm.h"
#include "printer/win/SharedPrinter.h"

namespace {

using qn::printer::FormForPaper;
using qn::printer::PrinterChoice;

constexpr wchar_t kSpoolerPrinter[] = L"PORTACD_PDF";

// Owns the two global memory handles that a call hands out and frees them at the end of the scope.
// Give each successful call its own object, since an overwritten handle would no longer be freed,
// and do not copy one, since both copies would free the same handles.
struct Blocks {
    HGLOBAL names = nullptr;
    HGLOBAL mode = nullptr;
    ~Blocks()
    {
        if (names)
            GlobalFree(names);
        if (mode)
            GlobalFree(mode);
    }
    // value() throws if the blocks cannot be read, which fails the test at that point.
    PrinterChoice Read() const { return qn::printer::FromGlobalBlocks(names, mode).value(); }
};

class PrinterInfoTest : public ::testing::Test {
protected:
    // Points the library at a registry key of its own for each test, so that the user's printer
    // setting is not touched and tests do not see each other's.
    void SetUp() override
    {
        const std::string name = pctest::UniqueName("PrinterInfoTest");
        // Widening character by character is right only for ASCII, so the test name has to stay
        // ASCII.
        key_ = L"Software\\Corvanta\\Test\\" + std::wstring(name.begin(), name.end());
        qn::printer::SetSharedPrinterKey(key_);
    }
    // Removes the test's key and then points the library back at its regular one, because the key
    // setting lasts for the whole process.
    void TearDown() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
        qn::printer::SetSharedPrinterKey(L"Software\\Corvanta\\Common\\Printer");
    }
    // Writes the Device value directly rather than through PPM_SetPRMNPrinterInfo, so a printer
    // that does not exist can be stored.
    void StoreDevice(const std::wstring& device)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The registry wants the size in bytes with the terminator: a name of 3 characters takes
        // (3 + 1) * 2 = 8.
        RegSetValueExW(key, L"Device", 0, REG_SZ, reinterpret_cast<const BYTE*>(device.c_str()),
                       static_cast<DWORD>((device.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    std::wstring key_;
};

// Three stages on one key, in this order: nothing stored, a changed setting stored, and then a
// device name that no longer exists.
TEST_F(PrinterInfoTest, TheSharedPrinterIsTheDefaultUntilSetAndKeepsWhatWasSet)
{
    Blocks first;
    ASSERT_EQ(PPM_GetPRMNPrinterInfo(&first.names, &first.mode), PPM_OK);
    const PrinterChoice initial = first.Read();
    EXPECT_EQ(initial.device, kSpoolerPrinter);
    EXPECT_FALSE(initial.port.empty());

    // Landscape, set as the shared printer: the next read gives it back.
    PrinterChoice changed = initial;
    auto* mode = reinterpret_cast<DEVMODEW*>(changed.devMode.data());
    mode->dmOrientation = DMORIENT_LANDSCAPE;
    // dmFields says which members of the device mode count; without this bit a driver may ignore
    // the new orientation.
    mode->dmFields |= DM_ORIENTATION;
    Blocks set;
    ASSERT_TRUE(qn::printer::ToGlobalBlocks(changed, &set.names, &set.mode));
    ASSERT_EQ(PPM_SetPRMNPrinterInfo(set.names, set.mode), PPM_OK);
    Blocks again;
    ASSERT_EQ(PPM_GetPRMNPrinterInfo(&again.names, &again.mode), PPM_OK);
    EXPECT_EQ(again.Read().device, kSpoolerPrinter);
    EXPECT_EQ(again.Read().Mode()->dmOrientation, DMORIENT_LANDSCAPE);

    // A stored printer that is gone gives way to the default, written back.
    StoreDevice(L"はがき用プリンター（撤去済み）");
    Blocks fallback;
    ASSERT_EQ(PPM_GetPRMNPrinterInfo(&fallback.names, &fallback.mode), PPM_OK);
    EXPECT_EQ(fallback.Read().device, kSpoolerPrinter);
    int code = -1;
    // A second read by another route, after PPM_GetPRMNPrinterInfo has dealt with the missing
    // printer, has to give the default as well.
    EXPECT_EQ(qn::printer::CurrentPrinter(code)->device, kSpoolerPrinter);
}

TEST_F(PrinterInfoTest, BrokenBlocksAreRefused)
{
    Blocks good;
    ASSERT_EQ(PPM_GetPRMNPrinterInfo(&good.names, &good.mode), PPM_OK);
    // A device mode that claims more driver bytes than its block holds.
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(good.mode));
    // dmDriverExtra counts the bytes that follow the public structure. 0x7000 is 28672 bytes, more
    // than was allocated, so code that believed it would read past the block.
    mode->dmDriverExtra = 0x7000;
    GlobalUnlock(good.mode);
    EXPECT_NE(PPM_SetPRMNPrinterInfo(good.names, good.mode), PPM_OK);
    EXPECT_NE(PPM_SetPRMNPrinterInfo(nullptr, good.mode), PPM_OK);
    EXPECT_NE(PPM_GetPRMNPrinterInfo(nullptr, nullptr), PPM_OK);
}

TEST_F(PrinterInfoTest, ThePrinterForACardsPaperAsksForItsForm)
{
    Blocks postcard;
    // Sizes are in hundredths of a millimetre: 10000 x 14800 is the 100 x 148 mm postcard.
    ASSERT_EQ(PPM_GetPrinterForPaper(10000, 14800, DMORIENT_PORTRAIT, &postcard.names, &postcard.mode), PPM_OK);
    EXPECT_EQ(postcard.Read().Mode()->dmPaperSize, DMPAPER_JAPANESE_POSTCARD);
    // The DC the driver makes for it is the postcard's size at its resolution.
    HDC dc = CreateDCW(L"WINSPOOL", kSpoolerPrinter, nullptr, postcard.Read().Mode());
    ASSERT_NE(dc, nullptr);
    // Pixels divided by pixels per inch, times 25.4, gives millimetres. At 600 dpi a width of 2362
    // pixels comes to 99.99 mm, and the tolerance of 0.5 absorbs such rounding.
    const double mmWide = GetDeviceCaps(dc, PHYSICALWIDTH) * 25.4 / GetDeviceCaps(dc, LOGPIXELSX);
    const double mmHigh = GetDeviceCaps(dc, PHYSICALHEIGHT) * 25.4 / GetDeviceCaps(dc, LOGPIXELSY);
    DeleteDC(dc);
    EXPECT_NEAR(mmWide, 100, 0.5);
    EXPECT_NEAR(mmHigh, 148, 0.5);
    // A width of zero is refused, even with the other arguments valid.
    EXPECT_NE(PPM_GetPrinterForPaper(0, 14800, DMORIENT_PORTRAIT, &postcard.names, &postcard.mode), PPM_OK);

    // A user size the spooler's driver has a paper for (DL envelopes) comes
    // out on that paper.
    Blocks envelope;
    ASSERT_EQ(PPM_GetPrinterForPaper(11000, 22000, DMORIENT_PORTRAIT, &envelope.names, &envelope.mode), PPM_OK);
    EXPECT_EQ(envelope.Read().Mode()->dmPaperSize, DMPAPER_ENV_DL);
}

TEST_F(PrinterInfoTest, AJobOpensOnTheCurrentPrinterAndCanBeAbandoned)
{
    PPM_JOBINFO info{};
    info.jobName = L"PostCard-年賀状/うら";
    info.copies = 1;
    PPM_JOB job = nullptr;
    ASSERT_EQ(PPM_OpenJob(&info, &job, nullptr), PPM_OK);
    ASSERT_NE(PPM_GetJobDC(job), nullptr);
    // StartPage and EndPage return a value above zero on success, which shows that the DC belongs
    // to a started document.
    EXPECT_GT(StartPage(PPM_GetJobDC(job)), 0);
    EXPECT_GT(EndPage(PPM_GetJobDC(job)), 0);
    // The 1 abandons the job instead of finishing it.
    EXPECT_EQ(PPM_CloseJob(job, 1), PPM_OK);
    EXPECT_NE(PPM_CloseJob(nullptr, 0), PPM_OK);
    EXPECT_EQ(PPM_GetJobDC(nullptr), nullptr);
}

// FormForPaper takes hundredths of a millimetre, while driver papers and results are in tenths,
// the unit of DEVMODE: 9000 becomes 900. Width and length are 0 when the paper code alone is
// enough.
TEST(PaperForm, KnownSizesGetTheirCodesUserSizesTheDriversPaperOfThatSize)
{
    // A driver's own papers: DL envelopes and one it numbers from DMPAPER_USER.
    const std::vector<qn::printer::DriverPaper> driver{
        {DMPAPER_ENV_DL, 1100, 2200}, {DMPAPER_USER, 2794, 3556}, {DMPAPER_A4, 2100, 2970}};
    const std::vector<qn::printer::DriverPaper> none;
    struct Case {
        std::int32_t width, height;
        // Only a reference, so both lists are declared outside the loop and outlive every case.
        const std::vector<qn::printer::DriverPaper>& offered;
        short code, width10, length10;
    };
    // The rows fix the order of choice: a known size first, then a driver's paper, then a user
    // size. Either orientation matches, and small differences are forgiven: 10040 x 14780 is 0.4
    // and 0.2 mm off and still a postcard, while 10200 is 2 mm too wide and becomes a user size.
    // 22030 x 10980 is a turned DL envelope, 0.3 and 0.2 mm off. The last row offers a driver
    // list, but the known postcard code is still given.
    for (const Case c : {Case{10000, 14800, none, DMPAPER_JAPANESE_POSTCARD, 0, 0},
                         Case{14800, 10000, none, DMPAPER_JAPANESE_POSTCARD, 0, 0},
                         Case{10040, 14780, none, DMPAPER_JAPANESE_POSTCARD, 0, 0},
                         Case{20000, 14800, none, DMPAPER_DBL_JAPANESE_POSTCARD, 0, 0},
                         Case{21000, 29700, none, DMPAPER_A4, 0, 0},
                         Case{18200, 25700, none, DMPAPER_B5, 0, 0},
                         Case{9000, 20500, none, DMPAPER_USER, 900, 2050},
                         Case{10200, 14800, none, DMPAPER_USER, 1020, 1480},
                         Case{11000, 22000, none, DMPAPER_USER, 1100, 2200},
                         Case{11000, 22000, driver, DMPAPER_ENV_DL, 0, 0},
                         Case{22030, 10980, driver, DMPAPER_ENV_DL, 0, 0},
                         Case{27940, 35560, driver, DMPAPER_USER, 2794, 3556},
                         Case{12000, 23500, driver, DMPAPER_USER, 1200, 2350},
                         Case{10000, 14800, driver, DMPAPER_JAPANESE_POSTCARD, 0, 0}}) {
        const auto form = FormForPaper(c.width, c.height, c.offered);
        EXPECT_EQ(form.paperSize, c.code) << c.width << " x " << c.height << " of " << c.offered.size();
        EXPECT_EQ(form.width, c.width10) << c.width << " x " << c.height << " of " << c.offered.size();
        EXPECT_EQ(form.length, c.length10) << c.width << " x " << c.height << " of " << c.offered.size();
    }
}

}  // namespace
