// The formatting dialogs on screen over a filled card: saved as screenshots
// and checked for the page shown inside the tab.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "AddresseeSideFixture.h"
#include "WindowTestKit.h"
#include "card/format/AddresseeLayoutDialog.h"
#include "card/format/NumberConversionDialog.h"

namespace {

// The page lies inside the dialog's tab control and is visible.
void ExpectPageInTab(HWND dialog, int tabId, HWND page) {
    ASSERT_TRUE(::IsWindowVisible(page));
    RECT tab{}, shown{};
    ::GetWindowRect(::GetDlgItem(dialog, tabId), &tab);
    ::GetWindowRect(page, &shown);
    EXPECT_GE(shown.left, tab.left);
    EXPECT_GE(shown.top, tab.top);
    EXPECT_LE(shown.right, tab.right);
    EXPECT_LE(shown.bottom, tab.bottom);
}

void Save(HWND dialog, const std::string& name) {
    ::ShowWindow(dialog, SW_SHOWNOACTIVATE);
    ::UpdateWindow(dialog);
    pctest::PumpFor(100);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), name);
}

TEST(FormatDialogs, PagesShowInsideTheirTabs) {
    addresseetest::AddresseeSide side;
    side.Fill(side.AddRecord({{14, u"三浦　一郎"}, {16, u"様"}, {34, u"東京都港区芝公園4-12-8"}}));
    {
        CNumberConversionDialog dialog(side.Doc(), nullptr);
        ASSERT_TRUE(dialog.Create(nullptr));
        Save(dialog.Window(), "format-number-conversion");
        ExpectPageInTab(dialog.Window(), CNumberConversionDialog::kTab, dialog.Page(0).Window());
    }
    {
        CAddresseeLayoutDialog dialog(side.Doc(), nullptr);
        ASSERT_TRUE(dialog.Create(nullptr));
        Save(dialog.Window(), "format-addressee-layout");
        ExpectPageInTab(dialog.Window(), CAddresseeLayoutDialog::kTab, dialog.Page(0).Window());
    }
}

}  // namespace
