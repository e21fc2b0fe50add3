// The booklet-code search over sample libraries installed under the
// booklet's names: codes typed as users type them find their file in any
// subfolder but MINI and dotted ones, a code of a library not installed or
// of no file says so, and with no 2016 library the dialog does not open.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "SampleLibraryKit.h"
#include "SettingsTestRoot.h"
#include "TestSupport.h"
#include "TestText.h"
#include "WindowTestKit.h"
#include "card/message/ModalDialogSteps.h"
#include "card/message/samples/CatalogCodeSearchDialog.h"
#include "controls/list/ListControls.h"
#include "controls/list/QNImageList.h"
#include "misc/core/Cp932.h"
#include "services/content/PartsLibraryManager.h"
#include "uilib/controls/QxControlClass.h"

namespace fs = std::filesystem;
using pctest::U;

namespace {

using modalsteps::WhenUp;
using modalsteps::TextOf;

// Runs the booklet-code dialog over sample folders built in a temporary directory. A test writes
// files and registers their folders in the settings store, then Start builds the manager and
// locator, so registration has to come first. RunWith opens the dialog and works it from within
// its own message loop, while the messages it would show are collected in told. Most files hold
// plain text, since a search goes by name.
void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "not a picture";
}

// A 24-bit picture of 32 x 32 pixels in one colour (vermilion).
void WriteBitmap(const fs::path& file) {
    fs::create_directories(file.parent_path());
    constexpr int kSide = 32;
    // The pixels take 32 x 32 x 3 = 3072 bytes and follow 54 bytes of headers, 3126 in total. A
    // row is 96 bytes, a multiple of four, so it needs no padding; a side that is not a multiple
    // of four would.
    constexpr std::uint32_t kPixels = kSide * kSide * 3, kSize = 54 + kPixels;
    // Header fields not set below stay 0, among them the compression field, where 0 means
    // uncompressed.
    std::string bytes(kSize, '\0');
    // Writes the lowest byte first, as the bitmap format wants: 3126 is 0x0C36, so put(2, kSize,
    // 4) stores 36 0C 00 00.
    const auto put = [&](std::size_t at, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, kSize, 4);
    // The pixels start after the 14-byte file header and the 40-byte info header, whose own size
    // is the next field.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, kSide, 4);
    put(22, kSide, 4);
    // Planes and bits per pixel are 16-bit fields, so two bytes are written; four at 26 would run
    // into the bit count at 28.
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, kPixels, 4);
    for (std::uint32_t at = 54; at < kSize; at += 3) {
        bytes[at] = 0x20;                      // blue
        bytes[at + 1] = 0x40;                  // green
        bytes[at + 2] = static_cast<char>(0xE0);  // red
    }
    std::ofstream(file, std::ios::binary) << bytes;
}

class CatalogCodeSearch : public ::testing::Test {
protected:
    void SetUp() override {
        InstallListControls();
        // Windows cannot create a control whose class is not registered, so this comes before a
        // test runs the dialog, whose thumbnail is read as a CQNImageList.
        ASSERT_TRUE(RegisterLibraryClassByName(L"QNImageList10", ::GetModuleHandleW(nullptr)));
    }
    // The program's libraries as the registered ones stand now.
    void Start() {
        manager = std::make_unique<CPartsLibraryManager>();
        // The locator is built on the manager and then handed back to it, so the manager has to
        // exist first. Both hold plain pointers while the fixture owns the objects.
        locator = std::make_unique<CContentLocator>(manager.get());
        manager->SetLocator(locator.get());
        SetProgramPartsLibraries(manager.get());
    }
    void TearDown() override {
        // The program-wide pointer set by Start is withdrawn before the manager it points to is
        // destroyed.
        SetProgramPartsLibraries(nullptr);
        locator.reset();
        manager.reset();
    }
    // A library of the kind under the booklet's New Year name.
    fs::path NewYearLibrary(const char* kind) {
        // The folder bears the name of the kind, which is why the expected paths in the table
        // begin with Illust/ or Back/.
        const fs::path folder = dir.path() / U(kind);
        fs::create_directories(folder);
        samplekit::RegisterLibrary(root.Store(), kind, "年賀状ﾃﾞｻﾞｲﾝ集2016", folder, "");
        return folder;
    }
    // The dialog's messages go to `told`.
    void Listen(CCatalogCodeSearchDialog& dialog) {
        // The teller captures the fixture, so the dialog must not outlive it; the tests keep their
        // dialogs as locals.
        dialog.SetTeller([this](const std::wstring& text) { told.push_back(text); });
    }
    // The dialog run with steps once it is up, then cancelled; its result.
    static INT_PTR RunWith(CCatalogCodeSearchDialog& dialog, const std::function<void(HWND)>& steps) {
        bool up = false;
        // The steps are handed over before Run, which returns only once the dialog has closed. The
        // locals captured by reference live until then.
        WhenUp([&] {
            up = true;
            HWND window = dialog.Window();
            ASSERT_NE(window, nullptr);
            // A failed ASSERT inside steps returns from steps alone, so the cancel is still
            // posted. Being posted, it is handled after this function has returned to the message
            // loop.
            steps(window);
            ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        });
        const INT_PTR result = dialog.Run();
        // Without this check a dialog that never opened would pass with none of its steps run.
        EXPECT_TRUE(up) << "the dialog opened";
        return result;
    }
    // The search command is sent, not posted, so it has been handled when Search returns and the
    // result can be read at once.
    static void Search(HWND window, const wchar_t* code) {
        ::SetDlgItemTextW(window, CCatalogCodeSearchDialog::kCode, code);
        ::SendMessageW(window, WM_COMMAND, CCatalogCodeSearchDialog::kSearch, 0);
    }
    SettingsTestRoot root;
    pctest::TempDir dir;
    std::vector<std::wstring> told;
    std::unique_ptr<CPartsLibraryManager> manager;
    std::unique_ptr<CContentLocator> locator;
};

TEST_F(CatalogCodeSearch, CodesFindTheirFilesOrSayWhyNot) {
    const fs::path illust = NewYearLibrary("Illust");
    Touch(illust / U("干支") / U("うま") / "RI123_045.png");
    Touch(illust / "MINI" / "RI123_046.png");       // thumbnails: never searched
    // Where the file system ignores case this is the MINI folder made above; elsewhere it is a
    // second folder, to be skipped as well.
    Touch(illust / "mini" / "RI123_048.png");
    Touch(illust / ".old" / "RI123_047.png");
    Touch(illust / U("縁起物") / "RIC41_123.gif");
    Touch(illust / U("縁起物") / "RI123_045.jpeg");   // too long a name for the pattern
    const fs::path back = NewYearLibrary("Back");
    // A real picture, because the window is captured once this one has been found.
    WriteBitmap(back / U("和柄") / "RBP12_034.bmp");
    Start();

    // The rows run in order in one dialog, so a row also shows what the row before leaves behind.
    // L12346, L12347 and L12348 have matching files, but in MINI, .old and mini, and so count as
    // not found. HL12345 is a valid code whose library is not registered, which gives a different
    // message from a code that cannot be read.
    const struct {
        const wchar_t* code;
        const wchar_t* told;     // the message, empty for none
        const char* found;       // the file found below the libraries, empty for none
        // Null leaves the status line unchecked and, in a row without a file, the OK button and
        // the result path too.
        const wchar_t* status;
    } cases[] = {
        {L"L12345", L"", "Illust/干支/うま/RI123_045.png", L"イラストが見つかりました。"},
        {L"l-123-45", L"", "Illust/干支/うま/RI123_045.png", L"イラストが見つかりました。"},
        {L"LC41123", L"", "Illust/縁起物/RIC41_123.gif", L"イラストが見つかりました。"},
        {L"BP1234", L"", "Back/和柄/RBP12_034.bmp", L"背景が見つかりました。"},
        {L"L12346", L"デザインが見つかりませんでした。\n冊子の掲載コードを確認してください。", "",
         L"冊子の掲載コードを入力して検索します。"},
        {L"L12347", L"デザインが見つかりませんでした。\n冊子の掲載コードを確認してください。", "",
         L"冊子の掲載コードを入力して検索します。"},
        {L"L12348", L"デザインが見つかりませんでした。\n冊子の掲載コードを確認してください。", "",
         L"冊子の掲載コードを入力して検索します。"},
        {L"HL12345", L"ｵｰﾙｼｰｽﾞﾝ2016 ｻﾝﾌﾟﾙがインストールされていません。", "", nullptr},
        {L"LA41123", L"冊子の掲載コードを入力してください。", "", nullptr},
        {L"T12", L"冊子の掲載コードを入力してください。", "", nullptr},
        {L"L1?345", L"冊子の掲載コードを入力してください。", "", nullptr},
    };
    CCatalogCodeSearchDialog dialog(nullptr, 1);
    Listen(dialog);
    EXPECT_EQ(RunWith(dialog, [&](HWND window) {
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, IDOK))) << "nothing found yet";
        EXPECT_EQ(TextOf(::GetDlgItem(window, CCatalogCodeSearchDialog::kStatus)), L"冊子の掲載コードを入力して検索します。");
        for (const auto& c : cases) {
            // Emptied for each row, so that the size of 1 below counts this row's message alone.
            told.clear();
            Search(window, c.code);
            const std::string code = qn::misc::Utf16ToUtf8(std::u16string(c.code, c.code + std::wcslen(c.code)));
            if (*c.told) {
                ASSERT_EQ(told.size(), 1u) << code;
                EXPECT_EQ(told[0], c.told) << code;
            } else {
                EXPECT_TRUE(told.empty()) << code;
            }
            if (*c.found) {
                // The table's forward slashes do no harm: fs::path compares the parts of a path,
                // and on Windows both slashes separate them.
                EXPECT_EQ(fs::path(dialog.ResultPath()), dir.path() / U(c.found)) << code;
                EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(window, IDOK))) << code;
                CQNImageList* thumbnail = CQNImageList::FromDialogItem(window, CCatalogCodeSearchDialog::kThumbnail);
                ASSERT_NE(thumbnail, nullptr);
                // Still one after several finds in the same dialog, so a new picture replaces the
                // last one instead of joining it.
                EXPECT_EQ(thumbnail->GetCount(), 1) << code;
                // A std::wstring is needed on one side, as two plain pointers would be compared by
                // address.
                if (c.code == std::wstring(L"BP1234")) {
                    // Messages are pumped first so that the window can paint before it is
                    // captured.
                    pctest::PumpFor(500);
                    pctest::SaveScreenshot(pctest::CaptureClient(window), "samples-catalog-code-found");
                }
            } else if (c.status) {
                // After BP1234 has been found, the failing L12346 must take back both the OK
                // button and the path.
                EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, IDOK))) << code;
                EXPECT_TRUE(dialog.ResultPath().empty()) << code;
            }
            if (c.status) {
                EXPECT_EQ(TextOf(::GetDlgItem(window, CCatalogCodeSearchDialog::kStatus)), c.status) << code;
            }
        }
    }), IDCANCEL);
}

TEST_F(CatalogCodeSearch, WithoutA2016LibraryTheDialogSaysSoAndDoesNotOpen) {
    // A library of our own name only.
    const fs::path other = dir.path() / "Illust";
    // L12345 would match this file, but the library is registered under a name that is not the
    // booklet's, so it does not count.
    Touch(other / "RI123_045.png");
    samplekit::RegisterLibrary(root.Store(), "Illust", "ポルタカード", other, "");
    Start();
    CCatalogCodeSearchDialog dialog(nullptr, 0);
    Listen(dialog);
    // Run is called directly, because RunWith expects a window to come up.
    EXPECT_EQ(dialog.Run(), IDCANCEL);
    EXPECT_EQ(told, std::vector<std::wstring>{L"ポルタカード2016のサンプルをインストールしてください。"});
}

TEST_F(CatalogCodeSearch, TheAllSeasonLibraryAloneOpensTheDialog) {
    const fs::path designs = dir.path() / "Template";
    // The code ht1234 becomes the pattern HT?12-34.jyt, and the "a" fills the question mark.
    Touch(designs / U("暑中見舞い") / "HTa12-34.jyt");
    samplekit::RegisterLibrary(root.Store(), "Template", "ｵｰﾙｼｰｽﾞﾝ2016", designs, "QN PostCardUra,1,0");
    Start();
    CCatalogCodeSearchDialog dialog(nullptr, 0);
    Listen(dialog);
    EXPECT_EQ(RunWith(dialog, [&](HWND window) {
        Search(window, L"ht1234");
        EXPECT_EQ(fs::path(dialog.ResultPath()), designs / U("暑中見舞い") / "HTa12-34.jyt");
        EXPECT_EQ(TextOf(::GetDlgItem(window, CCatalogCodeSearchDialog::kStatus)), L"デザインが見つかりました。");
        // The New Year library is not there, nor all-season illustrations.
        for (const wchar_t* code : {L"T123", L"HL12345"})
            Search(window, code);
    }), IDCANCEL);
    // told is not emptied in this test, so exactly two messages also proves that ht1234 gave none.
    // HL12345 is refused although an all-season library is registered, since that one holds
    // designs and not illustrations.
    EXPECT_EQ(told, (std::vector<std::wstring>{L"年賀状ﾃﾞｻﾞｲﾝ集2016 ｻﾝﾌﾟﾙがインストールされていません。",
                                              L"ｵｰﾙｼｰｽﾞﾝ2016 ｻﾝﾌﾟﾙがインストールされていません。"}));
}

}  // namespace
