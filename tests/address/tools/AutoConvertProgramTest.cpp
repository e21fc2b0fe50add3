// 他社製住所録ファイルの自動変換 as a user reaches it: the address-book mode's
// ツール menu, its picture, the products each saying that nothing reads them, Start
// refused without a product, then told that no reader exists.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/AddressProgramKit.h"
#include "app/commands/MenuKeysKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"

namespace {

constexpr int kFirstMessageButton = 1008;
constexpr int kProducts = 10465, kDrives = 10468, kPicture = 6201;

bool Gone(HWND window)
{
    return pctest::WaitUntil([&] { return !::IsWindow(window) || !::IsWindowVisible(window); }, 20000);
}

// A new user's program in the address-book mode, and the dialog opened from
// its menu bar's ツール; the dialog, or null.
HWND OpenAutoConvert(running::Program& program)
{
    running::ForgetLastMode();
    running::ForgetAutoConvertFolder();
    program = running::Start();
    if (!program.frame)
        return nullptr;
    menukeys::MenuKeys(program.frame, {'M', 'J'});
    if (!pctest::WaitUntil([&] { return addressprogram::ListOf(program.frame) != nullptr; }, 20000))
        return nullptr;
    running::WaitUntilQuiet(program, 1000);
    menukeys::MenuKeys(program.frame, {'T', 'A'});
    return running::WaitForOtherWindow(program, L"対象製品を選んでください", 10000);
}

TEST(AutoConvertProgram, TheToolsMenuOpensItAndItSaysThatNothingReadsOtherMakersBooks)
{
    running::Program program;
    HWND dialog = OpenAutoConvert(program);
    ASSERT_NE(dialog, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    HWND drives = pctest::FindDescendantById(dialog, kDrives);
    ASSERT_NE(drives, nullptr);
    EXPECT_GE(::SendMessageW(drives, CB_GETCOUNT, 0, 0), 2) << "every drive, then each of them";
    // The picture beside the lead text: the other programs' files, the arrow
    // and our card, on the user's face colour rather than the grey drawn.
    HWND picture = pctest::FindDescendantById(dialog, kPicture);
    ASSERT_NE(picture, nullptr);
    pctest::Capture pixels;
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            pixels = pctest::ChildPixels(picture);
            return pctest::CountColour(pixels, RGB(220, 120, 20)) >= 20;
        },
        10000))
        << "the arrow is not drawn";
    for (COLORREF colour : {RGB(60, 110, 190), RGB(50, 150, 80), RGB(200, 60, 60), RGB(70, 90, 140)})
        EXPECT_GE(pctest::CountColour(pixels, colour), 4) << std::hex << colour;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_GT(pctest::CountColour(pixels, face), pixels.width * pixels.height / 4) << "the ground is the face colour";
    if (face != RGB(192, 192, 192)) {
        EXPECT_EQ(pctest::CountColour(pixels, RGB(192, 192, 192)), 0) << "the picture's grey is not mapped";
    }
    running::WaitUntilQuiet(program, 1000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "auto-convert-menu"));

    // 変換開始 with nothing chosen: refused.
    menukeys::AltKey('S');
    HWND refusal = running::WaitForOtherWindow(program, L"対象製品が選ばれていません", 10000);
    ASSERT_NE(refusal, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    ::PostMessageW(refusal, WM_COMMAND, kFirstMessageButton, 0);
    ASSERT_TRUE(Gone(refusal));

    // 筆まめ ticked with the keyboard: the first line, then its check.
    HWND products = pctest::FindDescendantById(dialog, kProducts);
    ASSERT_NE(products, nullptr);
    ::SetForegroundWindow(dialog);
    pctest::SendClick(products, 40, 8);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(products, LVM_GETSELECTEDCOUNT, 0, 0) == 1; }, 5000));
    menukeys::PressKey(VK_SPACE);
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return (::SendMessageW(products, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK) >> 12) == 2; }, 5000))
        << "the first product is ticked";
    menukeys::AltKey('S');
    HWND told = running::WaitForOtherWindow(program, L"読み込む機能がないため、変換できません", 10000);
    ASSERT_NE(told, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    running::WaitUntilQuiet(program, 1000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog, told}), "auto-convert-no-reader-told"));
    ::PostMessageW(told, WM_COMMAND, kFirstMessageButton, 0);
    ASSERT_TRUE(Gone(told));
    EXPECT_TRUE(::IsWindowVisible(dialog)) << "the dialog stays for another choice";
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(Gone(dialog));
}

// 参照 beside the folder opens the folder choice; F1 there asks for its
// help topic, and the conversion dialog is still there afterwards.
TEST(AutoConvertProgram, F1InTheFolderChoiceAsksForItsHelp)
{
    constexpr int kBrowse = 10467;
    running::Program program;
    HWND dialog = OpenAutoConvert(program);
    ASSERT_NE(dialog, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    HWND browse = pctest::FindDescendantById(dialog, kBrowse);
    ASSERT_NE(browse, nullptr);
    HWND folders = running::ClickForFileDialog(program, browse);
    ASSERT_NE(folders, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    EXPECT_TRUE(running::F1InFileDialogSaysTheHelpFileIsMissing(program, folders, "auto-convert-folder-help"))
        << running::Utf8(running::OtherWindowTexts(program));
    EXPECT_TRUE(::IsWindowVisible(dialog)) << "the conversion dialog stays";
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(Gone(dialog));
}

// ヘルプ on the dialog itself (the library's dialog base opens the topic):
// a new user's program has no help file and says so; the dialog stays.
TEST(AutoConvertProgram, HelpSaysTheHelpFileIsMissing)
{
    constexpr int kHelpButton = 9;
    running::Program program;
    HWND dialog = OpenAutoConvert(program);
    ASSERT_NE(dialog, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    EXPECT_TRUE(running::HelpSaysTheHelpFileIsMissing(program, dialog, pctest::FindDescendantById(dialog, kHelpButton),
                                                      false, "auto-convert-help"))
        << running::Utf8(running::OtherWindowTexts(program));
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(Gone(dialog));
}

}  // namespace
