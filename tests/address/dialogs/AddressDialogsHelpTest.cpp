// The address-book dialogs' ヘルプ: each hands a topic to the program's help
// path, its template's when the dialog names none of its own, and stays open.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnsweredBoxes.h"
#include "address/dialogs/AddrBookSwitchDlg.h"
#include "address/dialogs/AddrFileSearchResultDlg.h"
#include "address/dialogs/AddrInfoConvertDlg.h"
#include "address/dialogs/AddrOpenDetailDlg.h"
#include "address/dialogs/AddrSaveDetailDlg.h"
#include "address/dialogs/BulkEntryDlg.h"
#include "address/dialogs/DuplicateCheckDlg.h"
#include "address/dialogs/FilterByConditionDlg.h"
#include "address/dialogs/GroupFilterDlg.h"
#include "address/dialogs/ListColumnsDlg.h"
#include "address/dialogs/ListSendRecvColumnsDlg.h"
#include "address/dialogs/ListZoomDlg.h"
#include "address/dialogs/SortDlg.h"
#include "addressbook/Adl.h"
#include "app/SettingsTestRoot.h"
#include "engines/addressbook/SampleBook.h"
#include "uilib/dialog/QxHelp.h"

namespace {

// Opens the address-book dialogs one after another, presses each one's help button by command and
// checks the topic that arrives. RecordTopic is installed as the help procedure and collects the
// topics here; the test empties the list before each dialog, so what it finds belongs to that
// dialog. The engine and a small sample book are set up first and taken down at the end in the
// reverse order.
std::vector<DWORD> g_topics;
bool RecordTopic(HWND, HWND dialog, DWORD context)
{
    // A dialog that was already hidden when help was asked for leaves 0 instead of its topic, so
    // the comparison in the test notices it.
    g_topics.push_back(::IsWindowVisible(dialog) ? context : 0);
    return false;
}

// Holds a way to make the dialog rather than the dialog itself, so each one is constructed only
// when its turn comes, with the engine running.
struct HelpCase {
    const char* name;
    UINT templateId;
    std::function<std::unique_ptr<CQxDialog>()> make;
};

// The arguments are captured by value, because the returned function is called after Make has
// ended. Each call builds a new dialog that the caller owns.
template <typename D, typename... Args>
std::function<std::unique_ptr<CQxDialog>()> Make(Args... args)
{
    return [=] { return std::unique_ptr<CQxDialog>(new D(args...)); };
}

TEST(AddressDialogsHelp, EachHelpButtonHandsItsTopicToTheHelpPath)
{
    // Declared first, so it outlives the engine calls below and is destroyed after ADL_AppTerm.
    SettingsTestRoot settings;
    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    ASSERT_EQ(adltest::FillSampleBook(5), 5);
    ASSERT_TRUE(dialogtest::CloseBoxesFromTheTable());
    SetHelpRequestProc(RecordTopic);
    // The two filter dialogs require callbacks; these do nothing, as no filter is applied here.
    const std::function<void()> none = [] {};
    const HelpCase cases[] = {
        {"条件を指定して絞り込み", CFilterByConditionDlg::kTemplateId, Make<CFilterByConditionDlg>(none, none)},
        {"グループ絞り込み", CGroupFilterDlg::kTemplateId, Make<CGroupFilterDlg>(none, none)},
        {"並べ替え", CSortDlg::kTemplateId, Make<CSortDlg>()},
        {"データ一括入力", CBulkEntryDlg::kTemplateId, Make<CBulkEntryDlg>()},
        {"重複データのチェック", CDuplicateCheckDlg::kTemplateId, Make<CDuplicateCheckDlg>()},
        {"一覧表示項目の設定", CListColumnsDlg::kTemplateId, Make<CListColumnsDlg>()},
        {"一覧表示送受項目の設定", CListSendRecvColumnsDlg::kTemplateId, Make<CListSendRecvColumnsDlg>()},
        {"一覧表示倍率の設定", CListZoomDlg::kTemplateId, Make<CListZoomDlg>()},
        {"住所録切替", CAddrBookSwitchDlg::kTemplateId, Make<CAddrBookSwitchDlg>(std::vector<std::wstring>{})},
        {"住所録ファイル検索", CAddrFileSearchResultDlg::kTemplateId,
         Make<CAddrFileSearchResultDlg>(std::vector<std::wstring>{L"C:\\住所録\\2025年賀.adr"})},
        {"読込の詳細", CAddrOpenDetailDlg::kTemplateId, Make<CAddrOpenDetailDlg>()},
        {"保存の詳細", CAddrSaveDetailDlg::kTemplateId, Make<CAddrSaveDetailDlg>()},
        {"住所情報変換", CAddrInfoConvertDlg::kTemplateId, Make<CAddrInfoConvertDlg>()},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_topics.clear();
        std::unique_ptr<CQxDialog> dialog = c.make();
        ASSERT_TRUE(dialog->Create(c.templateId));
        ::ShowWindow(dialog->m_hWnd, SW_SHOWNA);
        HWND help = ::GetDlgItem(dialog->m_hWnd, IDHELP);
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(::IsWindowEnabled(help));
        ::SendMessageW(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), reinterpret_cast<LPARAM>(help));
        // Comparing the whole list catches a missing call and a repeated one as well as a wrong
        // topic.
        EXPECT_EQ(g_topics, std::vector<DWORD>{TemplateHelpTopic(c.templateId)});
        EXPECT_TRUE(::IsWindowVisible(dialog->m_hWnd)) << "the dialog stays for its answer";
        // The window is destroyed while its object still exists; the pointer frees the object at
        // the end of the pass.
        dialog->DestroyWindow();
    }
    // Removes the recorder, so help asked for by later tests in this process does not reach it.
    SetHelpRequestProc(nullptr);
    dialogtest::StopClosingBoxes();
    ADL_TermJyusyo();
    ADL_AppTerm();
}

}  // namespace
