// The ヘルプ menu's web pages in a program whose setup left no page
// addresses, reached by the menu keys alone: each page but the product's
// own says its address is missing and opens nothing; the menu and the
// version box are shown as the user sees them.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "app/frame/RunningProgram.h"
#include "common/WindowTestKit.h"
#include "MenuKeysKit.h"

namespace {

using menukeys::PressKey;

// The ヘルプ menu's item by its letter (none: the menu stays open).
void HelpMenuKeys(HWND frame, WORD item) {
    if (item)
        menukeys::MenuKeys(frame, {'H', item});
    else
        menukeys::MenuKeys(frame, {'H'});
}

TEST(HelpWebPagesProgram, APageSetupLeftNoAddressForSaysSoAndOpensNothing) {
    const struct {
        WORD key;
        const char* shot;
    } cases[] = {
        {'Q', "help-support-missing"},  // サポート情報のWebページ
        {'P', "help-shop-missing"},     // Corvanta Shopへ
        {'W', "help-maker-missing"},    // コルヴァンタのWebページ
        {'Y', "help-zipcode-missing"},  // 最新郵便番号簿ダウンロード
    };
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);

    HelpMenuKeys(program.frame, 0);
    HWND menu = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (menu = running::ShownWindowOfClass(program, L"#32768")) != nullptr; },
                                  10000));
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {menu}), "help-menu");
    PressKey(VK_ESCAPE);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(pctest::WaitUntil([&] { return running::ShownWindowOfClass(program, L"#32768") == nullptr; }, 5000));

    for (const auto& c : cases) {
        HWND box = nullptr;
        // A busy machine may take the keys before the frame is ready: ask again.
        for (int attempt = 0; attempt < 3 && !box; ++attempt) {
            HelpMenuKeys(program.frame, c.key);
            box = running::WaitForOtherWindow(program, L"設定が見つからない", 8000);
        }
        ASSERT_NE(box, nullptr) << c.shot << " showed nothing";
        pctest::PumpFor(200);
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(box), c.shot));
        // Nothing but the notice came up.
        EXPECT_EQ(running::OtherWindows(program).size(), 1u) << c.shot;
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(box); }, 5000)) << c.shot;
    }

    HWND version = nullptr;
    for (int attempt = 0; attempt < 3 && !version; ++attempt) {
        HelpMenuKeys(program.frame, 'A');
        version = running::WaitForOtherWindow(program, L"バージョン：", 8000);
    }
    ASSERT_NE(version, nullptr);
    EXPECT_NE(running::WindowTexts(version).find(L"はがき・年賀状作成ソフト　ポルタカード"), std::wstring::npos);
    pctest::PumpFor(200);
    // The box's picture: a card with a red rising sun.
    const pctest::Capture box = pctest::CaptureClient(version);
    int red = 0;
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x) {
            const COLORREF c = box.At(x, y);
            red += GetRValue(c) > 180 && GetGValue(c) < 80 && GetBValue(c) < 80 ? 1 : 0;
        }
    EXPECT_GT(red, 60) << "no picture in the version box";
    EXPECT_TRUE(pctest::SaveScreenshot(box, "version"));
    ::PostMessageW(version, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(version); }, 5000));
    running::Close(program);
}

}  // namespace
