// The formatting dialogs on screen over a filled card: saved as screenshots
// and checked for the page shown inside the tab.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "AddresseeSideFixture.h"
#include "WindowTestKit.h"
#include "card/format/AddresseeLayoutDialog.h"
#include "card/format/NumberConversionDialog.h"
#include "card/format/SenderLayoutDialog.h"
#include "card/format/StampSettingsDialog.h"
#include "card/StampFrame.h"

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

// Chooses a tab as a click on it would.
void ShowTab(HWND dialog, int tabId, int index) {
    HWND tab = ::GetDlgItem(dialog, tabId);
    ::SendMessageW(tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    NMHDR notice{tab, static_cast<UINT_PTR>(tabId), static_cast<UINT>(TCN_SELCHANGE)};
    ::SendMessageW(dialog, WM_NOTIFY, notice.idFrom, reinterpret_cast<LPARAM>(&notice));
}

// Every page of a layout dialog in its tab; the last one saved.
template <typename Dialog>
void ExpectEveryPageInTab(Dialog& dialog, const std::string& name) {
    ::ShowWindow(dialog.Window(), SW_SHOWNOACTIVATE);
    for (int i = 0; i < Dialog::kPageCount; ++i) {
        ShowTab(dialog.Window(), Dialog::kTab, i);
        ExpectPageInTab(dialog.Window(), Dialog::kTab, dialog.Page(i).Window());
    }
    Save(dialog.Window(), name);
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
        ShowTab(dialog.Window(), CAddresseeLayoutDialog::kTab, 2);
        Save(dialog.Window(), "format-addressee-layout-items");
        ExpectEveryPageInTab(dialog, "format-addressee-layout-tune");
    }
    side.sender.fields = {{{0, 0}, L"514-0006"}, {{1, 0}, L"三重県津市広明町13番地"}, {{5, 0}, L"髙橋　𠮷男"}};
    side.binding->RefreshItemLabels(true);
    {
        CSenderLayoutDialog dialog(side.Doc());
        ASSERT_TRUE(dialog.Create(nullptr));
        Save(dialog.Window(), "format-sender-layout");
        ShowTab(dialog.Window(), CSenderLayoutDialog::kTab, 1);
        Save(dialog.Window(), "format-sender-layout-order");
        ShowTab(dialog.Window(), CSenderLayoutDialog::kTab, 2);
        Save(dialog.Window(), "format-sender-layout-start");
        ExpectEveryPageInTab(dialog, "format-sender-layout-tune");
    }
}

// The stamp dialog's five pages over a stamp of 𠮷田 三郎, each saved.
TEST(FormatDialogs, StampPagesShowInsideTheirTabs) {
    addresseetest::AddresseeSide side;
    qn::ctl::StampSettings stamp = DefaultStampSettings();
    const std::u16string texts[7] = {u"510-0822", u"三重県四日市市芝田1丁目2番3号", u"", u"𠮷田 三郎", u"",
                                     u"TEL 059-123-4567", u""};
    for (std::size_t i = 0; i < 7; ++i)
        stamp.slots[i].text = texts[i];
    int area = -1;
    ASSERT_EQ(InsertStampControl(side.Doc(), stamp, area), 0u);
    PCX_ReleaseSelect(side.Doc());
    PCX_SelectArea(side.Doc(), area, 1);
    CStampSettingsDialog dialog(side.Doc(), nullptr);
    ASSERT_TRUE(dialog.Create(nullptr));
    ::ShowWindow(dialog.Window(), SW_SHOWNOACTIVATE);
    for (int i = 0; i < CStampSettingsDialog::kPageCount; ++i) {
        ShowTab(dialog.Window(), CStampSettingsDialog::kTab, i);
        ExpectPageInTab(dialog.Window(), CStampSettingsDialog::kTab, dialog.Page(i).Window());
        Save(dialog.Window(), "card-editing-stamp-page-" + std::to_string(i));
    }
    ::SendMessageW(dialog.Window(), WM_COMMAND, IDCANCEL, 0);
}

}  // namespace
