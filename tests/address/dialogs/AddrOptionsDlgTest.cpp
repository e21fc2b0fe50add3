// The options dialog on the real settings and engine: the page shown first
// by mode, the default honorific among the engine's honorifics, pages never
// shown writing nothing, and what was written read back after a restart.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowTestKit.h"
#include "address/EngineValues.h"
#include "address/dialogs/AddrOptionsDlg.h"
#include "address/dialogs/AddressBookOptionsPage.h"
#include "address/dialogs/BackupOptionsPage.h"
#include "address/dialogs/HonorificChoices.h"
#include "address/dialogs/OptionsEffects.h"
#include "addressbook/Adl.h"
#include "app/SettingsTestRoot.h"
#include "services/settings/UserSettings.h"
#include "engines/addressbook/AdlTestValues.h"

namespace {

// Runs the options dialog modeless over real settings and the real engine, with this class noting
// each effect as a word in call order. The fixture fills the engine's honorific list, Open creates
// the dialog for one of its modes, and Page brings another page to the front. Tests set controls
// by id and call SaveShownPages in place of pressing OK, then compare the settings, the engine's
// list and the recorded calls. A page that was never shown must not write, so which pages a test
// opens is part of what it checks. The last test calls the list functions without a dialog.
class RecordingEffects : public IOptionsEffects {
public:
    std::vector<std::string> calls;
    void CardOptionsChanged(int option) override { calls.push_back("card " + std::to_string(option)); }
    void EntryHelpersChanged() override { calls.push_back("helpers"); }
    void BackupSettingsChanged() override { calls.push_back("backup"); }
    void RefreshEngineOptions() override { calls.push_back("engine"); }
};

// Asks the engine again on each call, for the same list that SetUp fills, so a change made by
// saving is seen at once.
std::vector<std::u16string> EngineHonorifics()
{
    CSprData list;
    ADL_GetListArray(3, 1, list);
    return TextsOf(list);
}

std::wstring ComboText(HWND page, int id)
{
    wchar_t text[64] = {};
    ::GetDlgItemTextW(page, id, text, 64);
    return text;
}

class OptionsDialog : public ::testing::Test {
protected:
    // The settings are opened and the engine started before a dialog exists, since the honorific
    // box is filled from both.
    void SetUp() override
    {
        ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
        ASSERT_EQ(ADL_AppInit(), 0);
        // The order matters to the tests: 様, 殿, 先生 and 御中 take places 0 to 3 in the box, and
        // (指定なし) follows at 4.
        CSprData list = adltest::List({{1, adltest::Text(u"様")}, {2, adltest::Text(u"殿")},
                                       {3, adltest::Text(u"先生")}, {4, adltest::Text(u"御中")}});
        ASSERT_EQ(ADL_SetListArray(3, 1, list), 0);
    }
    void TearDown() override
    {
        // The window goes before its object, and both before the engine ends. The pointer is still
        // null if SetUp failed or the test opened no dialog.
        if (dialog && dialog->m_hWnd)
            dialog->DestroyWindow();
        dialog.reset();
        ADL_AppTerm();
    }
    // Opens the dialog modeless as the frame would in that mode.
    void Open(bool addressBookMode)
    {
        // A test may open the dialog more than once; the earlier window is closed first, and the
        // calls are cleared so they belong to the new dialog alone.
        if (dialog && dialog->m_hWnd)
            dialog->DestroyWindow();
        effects.calls.clear();
        dialog = std::make_unique<CAddrOptionsDlg>(nullptr, settings, effects, addressBookMode);
        ASSERT_TRUE(dialog->Create(CAddrOptionsDlg::kTemplateId));
        dialog->ShowWindow(SW_SHOW);
        pctest::PumpPending();
    }
    // Activating a page also makes it a shown page, so SaveShownPages will write it from then on.
    HWND Page(int index)
    {
        dialog->SetActivePage(index);
        pctest::PumpPending();
        return dialog->GetPage(index)->m_hWnd;
    }

    // Members are destroyed in reverse order: the dialog first, then the effects and settings it
    // was given, and the test root last.
    SettingsTestRoot root;
    CUserSettings settings;
    RecordingEffects effects;
    std::unique_ptr<CAddrOptionsDlg> dialog;
};

// The page's face inside a group box, at a place no control covers, next to
// the face just left of the box.
void ExpectGroupBoxShowsPageFace(HWND dialog, HWND page, RECT inside)
{
    // A strip at the page's left margin on the same rows, in dialog units like the rectangle
    // passed in; both are turned into pixels with the page's own font.
    RECT outside{2, inside.top, 4, inside.bottom};
    ::MapDialogRect(page, &inside);
    ::MapDialogRect(page, &outside);
    POINT points[] = {{inside.left, inside.top}, {outside.left, outside.top}};
    ::MapWindowPoints(page, dialog, points, 2);
    // The capture covers the whole dialog, so the points had to be moved from page to dialog
    // coordinates. Comparing two pixels of one picture avoids naming a colour, which would depend
    // on the system's theme.
    const pctest::Capture capture = pctest::CaptureClient(dialog);
    EXPECT_EQ(capture.At(points[0].x, points[0].y), capture.At(points[1].x, points[1].y)) << "drawn over or left unpainted";
}

TEST_F(OptionsDialog, TheAddressBookModeOpensOnTheAddressBookPage)
{
    Open(true);
    EXPECT_EQ(dialog->GetActiveIndex(), CAddrOptionsDlg::kAddressBookPage);
    // The focus has to be on a control of the page itself, not on the dialog's tabs or buttons.
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog->GetActivePage()->m_hWnd, 10201));
    // Right of the honorific box inside "新規レコードの初期値".
    ExpectGroupBoxShowsPageFace(dialog->m_hWnd, dialog->GetActivePage()->m_hWnd, RECT{220, 84, 222, 86});
    pctest::SaveScreenshot(pctest::CaptureClient(dialog->m_hWnd), "addr_options_address_book");
    // Open closes the first dialog, so this one starts afresh and the page it shows comes from the
    // mode alone.
    Open(false);
    EXPECT_EQ(dialog->GetActiveIndex(), CAddrOptionsDlg::kCardPage);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog->m_hWnd), "addr_options_card");
    // Right of the backup interval inside "自動バックアップ".
    ExpectGroupBoxShowsPageFace(dialog->m_hWnd, Page(CAddrOptionsDlg::kBackupPage), RECT{236, 100, 238, 102});
    pctest::SaveScreenshot(pctest::CaptureClient(dialog->m_hWnd), "addr_options_backup");
}

TEST_F(OptionsDialog, AStoredHonorificTheEngineLacksComesFirstAndJoinsTheEnginesList)
{
    ASSERT_TRUE(settings.SetDefaultKeishou(L"ご一同様"));
    Open(true);
    HWND page = dialog->GetActivePage()->m_hWnd;
    HWND combo = ::GetDlgItem(page, CAddressBookOptionsPage::kHonorific);
    // The stored honorific, the engine's four and (指定なし) make six.
    EXPECT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 6);
    EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(ComboText(page, CAddressBookOptionsPage::kHonorific), L"ご一同様");
    EXPECT_EQ(EngineHonorifics().size(), 4u) << "nothing is written before OK";

    dialog->SaveShownPages();
    // Saving puts the new honorific in front of the engine's four; (指定なし) is an entry of the box
    // only and never reaches the list.
    EXPECT_EQ(EngineHonorifics(),
              (std::vector<std::u16string>{u"ご一同様", u"様", u"殿", u"先生", u"御中"}));
    std::wstring stored;
    ASSERT_TRUE(settings.GetDefaultKeishou(stored));
    EXPECT_EQ(stored, L"ご一同様");
}

TEST_F(OptionsDialog, NoHonorificStoresAnEmptyDefaultAndAddsNothing)
{
    ASSERT_TRUE(settings.SetDefaultKeishou(L"先生"));
    Open(true);
    HWND page = dialog->GetActivePage()->m_hWnd;
    HWND combo = ::GetDlgItem(page, CAddressBookOptionsPage::kHonorific);
    // 先生 is already in the engine's list, so it is selected at its own place, 2, and is not added
    // in front.
    EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    ::SendMessageW(combo, CB_SETCURSEL, 4, 0);
    EXPECT_EQ(ComboText(page, CAddressBookOptionsPage::kHonorific), L"(指定なし)");
    dialog->SaveShownPages();
    // Starts as a text that is not empty, so the empty result below can only have come from the
    // settings.
    std::wstring stored = L"?";
    settings.GetDefaultKeishou(stored);
    EXPECT_EQ(stored, L"");
    EXPECT_EQ(EngineHonorifics().size(), 4u);

    // Shown again: the last entry is selected.
    Open(true);
    // The earlier handle belonged to a window that Open has destroyed, so the box is looked up
    // again.
    combo = ::GetDlgItem(dialog->GetActivePage()->m_hWnd, CAddressBookOptionsPage::kHonorific);
    EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 4);
}

TEST_F(OptionsDialog, OnlyTheCardPageShownWritesOnlyItAndLeavesTheEngineAlone)
{
    // A value of the address book page, which this test never shows; it must still be 1 after
    // saving.
    ASSERT_TRUE(settings.SetAutoFurigana(1));
    Open(false);
    HWND page = dialog->GetActivePage()->m_hWnd;
    // Unchecked, the mid-edge resizing keeps no proportions: the bit is set.
    EXPECT_EQ(::IsDlgButtonChecked(page, 11142), BST_CHECKED) << "default 134 has bit 0x08 clear";
    ::CheckDlgButton(page, 11142, BST_UNCHECKED);
    ::CheckDlgButton(page, 11134, BST_CHECKED);
    ::CheckDlgButton(page, 11144, BST_UNCHECKED);
    dialog->SaveShownPages();
    // 134 = 0x86: 0x80 and higher bits kept, 0x04 (exit button) and 0x02 as read.
    EXPECT_EQ(settings.GetVozodoOption(), 0x86 | 0x01 | 0x08);
    EXPECT_EQ(settings.GetUraSampleView(), 0);
    // 0x86 with 0x01 and 0x08 added is 0x8F, so the one call reads "card 143". The absence of
    // "engine" shows that the card page alone does not refresh the engine.
    EXPECT_EQ(effects.calls, std::vector<std::string>{"card " + std::to_string(0x86 | 0x01 | 0x08)});
    EXPECT_EQ(settings.GetAutoFurigana(), 1);
}

TEST_F(OptionsDialog, WrittenOptionsAreThereAfterARestart)
{
    Open(true);
    HWND address = dialog->GetActivePage()->m_hWnd;
    ::CheckDlgButton(address, 10201, BST_UNCHECKED);
    ::CheckDlgButton(address, 10209, BST_CHECKED);
    ::CheckDlgButton(address, 10208, BST_UNCHECKED);
    ::CheckRadioButton(address, CAddressBookOptionsPage::kHome, CAddressBookOptionsPage::kWork,
                       CAddressBookOptionsPage::kWork);
    ::SendDlgItemMessageW(address, CAddressBookOptionsPage::kCursor, CB_SETCURSEL, 2, 0);
    ::SetDlgItemTextW(address, CAddressBookOptionsPage::kHonorific, L"先生");
    // Showing the backup page makes it count for the save; the card page stays unseen, so no card
    // call is expected below.
    HWND backup = Page(CAddrOptionsDlg::kBackupPage);
    ::CheckDlgButton(backup, 10457, BST_CHECKED);
    ::SetDlgItemTextW(backup, CBackupOptionsPage::kInterval, L"10");
    ::SetDlgItemTextW(backup, CBackupOptionsPage::kIdle, L"500");
    dialog->SaveShownPages();
    // Each shown page reports its own change, and the engine is refreshed once, after both have
    // written.
    EXPECT_EQ(effects.calls, (std::vector<std::string>{"helpers", "backup", "engine"}));
    dialog->DestroyWindow();

    // A new settings object reads what the store holds, as the next start does.
    CUserSettings next;
    ASSERT_TRUE(next.Open("PORTACD", "1.0"));
    EXPECT_EQ(next.GetAutoFurigana(), 0);
    EXPECT_EQ(next.GetSeimeiHelper(1), 1);
    EXPECT_EQ(next.GetSeimeiHelper(0), 0) << "the sender screen's copy stays";
    EXPECT_EQ(next.GetAutoSave(), 0);
    // The address page's choices are stored as numbers: the work button as 2, and the cursor box
    // as its selected index, also 2.
    EXPECT_EQ(next.GetDefaultAtesaki(), 2);
    EXPECT_EQ(next.GetAutoCursor(), 2);
    EXPECT_EQ(next.GetVozodoAutoBackUp(), 1);
    EXPECT_EQ(next.GetBackupInterval(), 10);
    // 500 was typed; the upper limit is stored in its place.
    EXPECT_EQ(next.GetBackupIdle(), 120) << "kept within 3-120 seconds";
    std::wstring honorific;
    ASSERT_TRUE(next.GetDefaultKeishou(honorific));
    EXPECT_EQ(honorific, L"先生");

    // This dialog reads through the fixture's own settings object, so the controls are checked as
    // well as the stored values.
    Open(true);
    address = dialog->GetActivePage()->m_hWnd;
    EXPECT_EQ(::IsDlgButtonChecked(address, 10201), BST_UNCHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(address, CAddressBookOptionsPage::kWork), BST_CHECKED);
    EXPECT_EQ(ComboText(address, CAddressBookOptionsPage::kCursor), L"下");
    EXPECT_EQ(ComboText(address, CAddressBookOptionsPage::kHonorific), L"先生");
    backup = Page(CAddrOptionsDlg::kBackupPage);
    // The box shows the limited value, not the 500 that was typed.
    EXPECT_EQ(::GetDlgItemInt(backup, CBackupOptionsPage::kIdle, nullptr, FALSE), 120u);
}

TEST(HonorificChoices, TheLastEqualEntryIsSelectedAndANewOneGoesFirst)
{
    std::vector<std::u16string> list{u"様", u"殿", u"様"};
    // 様 stands at 0 and 2, and the later place wins.
    EXPECT_EQ(PlaceDefaultHonorific(list, u"様"), 2);
    // An empty default gives the list's size, 3, which is where the box has (指定なし), and adds
    // nothing.
    EXPECT_EQ(PlaceDefaultHonorific(list, u""), 3);
    // A text not in the list is inserted at the front, so the list is now さま, 様, 殿, 様 for the
    // checks that follow.
    EXPECT_EQ(PlaceDefaultHonorific(list, u"さま"), 0) << "kana is not the kanji";
    EXPECT_EQ(list.front(), u"さま");
    // The result tells whether the list changed: a known or empty honorific leaves it alone, while
    // 御中 goes in ahead of さま.
    EXPECT_FALSE(AddDefaultHonorific(list, u"殿"));
    EXPECT_FALSE(AddDefaultHonorific(list, u""));
    EXPECT_TRUE(AddDefaultHonorific(list, u"御中"));
    EXPECT_EQ(list.front(), u"御中");
}

}  // namespace
