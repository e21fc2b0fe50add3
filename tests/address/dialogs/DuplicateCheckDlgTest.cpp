// The duplicate check dialog in-process on the real engine, over a book
// with three groups of people entered more than once (2, 3 and 2 records)
// and two people entered once: each action works on the records it should,
// 中止 in the progress window changes nothing and keeps the dialog, and the
// checks of the chosen items.
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnsweredBoxes.h"
#include "ShownRecords.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/EngineValues.h"
#include "address/dialogs/DuplicateCheckDlg.h"
#include "addressbook/Adl.h"
#include "app/SettingsTestRoot.h"
#include "engines/addressbook/AdlTestValues.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/ProgressDialog.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"

namespace duplicatecheckdialog {

constexpr int kName = 14;
using D = CDuplicateCheckDlg;

// In the order entered; the groups by name are 1+4, 2+5+8 and 6+9.
const char16_t* const kNames[] = {
    u"佐藤　健太", u"髙橋　美咲", u"小林　誠", u"佐藤健太", u"髙橋 美咲",
    u"伊藤　大輔", u"山田　陽菜", u"髙橋美咲", u"伊藤　大輔",
};

// Presses 中止 in the progress window as soon as it is made.
HHOOK g_hook = nullptr;
LRESULT CALLBACK CancelProgress(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        if (::GetDlgItem(window, CProgressDialog::kBar))
            ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

class DuplicateCheckDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(ADL_InitJyusyo(), 0);
        for (const char16_t* name : kNames) {
            const int rid = ADL_ChgRecord(0, 2, adltest::List({{kName, adltest::Text(name)}}), 0);
            ASSERT_GT(rid, 0);
            rids.push_back(rid);
        }
        ASSERT_TRUE(dialogtest::CloseBoxesFromTheTable());
        dialog_ = std::make_unique<D>();
        ASSERT_TRUE(dialog_->Create(D::kTemplateId));
        ::ShowWindow(dialog_->m_hWnd, SW_SHOWNA);
    }
    void TearDown() override
    {
        if (g_hook)
            ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
        if (dialog_ && dialog_->m_hWnd)
            dialog_->DestroyWindow();
        dialog_.reset();
        dialogtest::StopClosingBoxes();
        ADL_TermJyusyo();
        ADL_AppTerm();
    }
    HWND Item(int id) const { return ::GetDlgItem(dialog_->m_hWnd, id); }
    void Click(int id) { ::SendMessageW(dialog_->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id))); }
    void Tick(int box, bool on)
    {
        ::SendMessageW(Item(box), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        Click(box);
    }
    std::vector<std::wstring> Rows()
    {
        std::vector<std::wstring> rows;
        HWND list = Item(D::kList);
        for (int row = 0; row < ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0); ++row) {
            std::wstring line;
            for (int column = 0; column < 2; ++column) {
                wchar_t text[64] = {};
                LVITEMW item{};
                item.iSubItem = column;
                item.pszText = text;
                item.cchTextMax = 64;
                ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
                line += (column ? L"|" : L"") + std::wstring(text);
            }
            rows.push_back(line);
        }
        return rows;
    }
    std::vector<std::u16string> Shown() { return dialogtest::ShownTexts(kName); }

    SettingsTestRoot settings;
    std::unique_ptr<D> dialog_;
    std::vector<int> rids;
};

const std::vector<std::wstring> kGroups = {L"2|佐藤　健太", L"3|髙橋　美咲", L"2|伊藤　大輔"};

struct ActionCase {
    const char* label;
    int radio;
    int selected;
    std::vector<std::u16string> shown;
};
void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.label; }

class DuplicateActions : public DuplicateCheckDlgTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(DuplicateActions, RunWorksOnTheRecordsOfTheAction)
{
    const ActionCase& c = GetParam();
    // A first run: the name alone, deleting; nothing to run before a check.
    EXPECT_EQ(::SendMessageW(Item(D::kUsed[0]), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendMessageW(Item(D::kUsed[1]), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_FALSE(::IsWindowEnabled(Item(D::kItemBox[1])));
    EXPECT_EQ(::SendMessageW(Item(D::kActions[0]), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(::IsWindowEnabled(Item(IDOK)));
    Click(D::kCheckStart);
    EXPECT_EQ(Rows(), kGroups);
    EXPECT_TRUE(::IsWindowEnabled(Item(IDOK)));
    ::CheckRadioButton(dialog_->m_hWnd, D::kActions[0], D::kActions[2], c.radio);
    Click(IDOK);
    EXPECT_FALSE(::IsWindowVisible(dialog_->m_hWnd)) << "ended with OK";
    EXPECT_EQ(ADL_CntSelRecord(), c.selected);
    EXPECT_EQ(Shown(), c.shown);
    // The choice is remembered for the next time.
    CDuplicateCheckProfile stored;
    EXPECT_EQ(stored.action, c.radio - D::kActions[0]);
    EXPECT_TRUE(dialogtest::g_boxes.empty()) << dialogtest::g_boxes.size();
}

INSTANTIATE_TEST_SUITE_P(
    TwoThreeTwo, DuplicateActions,
    ::testing::Values(
        // Every record but each group's first: 4 of them.
        ActionCase{"DeleteAllButTheFirst", D::kActions[0], 0,
                   {u"佐藤　健太", u"髙橋　美咲", u"小林　誠", u"伊藤　大輔", u"山田　陽菜"}},
        ActionCase{"SelectAll", D::kActions[1], 7,
                   {u"佐藤　健太", u"髙橋　美咲", u"小林　誠", u"佐藤健太", u"髙橋 美咲", u"伊藤　大輔",
                    u"山田　陽菜", u"髙橋美咲", u"伊藤　大輔"}},
        ActionCase{"FilterToThem", D::kActions[2], 7,
                   {u"佐藤　健太", u"髙橋　美咲", u"佐藤健太", u"髙橋 美咲", u"伊藤　大輔", u"髙橋美咲",
                    u"伊藤　大輔"}}));

TEST_F(DuplicateCheckDlgTest, StoppingTheSelectionChangesNothingAndKeepsTheDialog)
{
    Click(D::kCheckStart);
    ASSERT_EQ(Rows(), kGroups);
    g_hook = ::SetWindowsHookExW(WH_CBT, &CancelProgress, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(g_hook, nullptr);
    Click(IDOK);
    EXPECT_TRUE(::IsWindowVisible(dialog_->m_hWnd)) << "the dialog stays";
    EXPECT_TRUE(::IsWindowEnabled(dialog_->m_hWnd));
    EXPECT_EQ(ADL_CntSelRecord(), 0);
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), 9) << "nothing deleted";
    EXPECT_EQ(Rows(), kGroups) << "the result stays";
    CDuplicateCheckProfile stored;
    EXPECT_EQ(stored.used[1], 0) << "the profile is not written";
}

TEST_F(DuplicateCheckDlgTest, TheChosenItemsAreCheckedBeforeTheBook)
{
    // The same item in fields 1 and 3 is refused only with both boxes on.
    const LRESULT name = ::SendMessageW(Item(D::kItemBox[0]), CB_GETCURSEL, 0, 0);
    ::SendMessageW(Item(D::kItemBox[2]), CB_SETCURSEL, static_cast<WPARAM>(name), 0);
    Tick(D::kUsed[2], true);
    EXPECT_TRUE(::IsWindowEnabled(Item(D::kItemBox[2])));
    Click(D::kCheckStart);
    ASSERT_EQ(dialogtest::g_boxes.size(), 1u);
    EXPECT_NE(dialogtest::g_boxes[0].find(L"同じ項目"), std::wstring::npos);
    EXPECT_TRUE(Rows().empty());
    Tick(D::kUsed[2], false);
    Click(D::kCheckStart);
    EXPECT_EQ(Rows(), kGroups);

    // No box: nothing to start.
    Tick(D::kUsed[0], false);
    EXPECT_FALSE(::IsWindowEnabled(Item(D::kCheckStart)));
    EXPECT_FALSE(::IsWindowEnabled(Item(D::kItemBox[0])));

    // Items that no two records share: said, and the list emptied.
    ::SendMessageW(Item(D::kItemBox[1]), CB_SETCURSEL, 1, 0);  // the second item of the table
    Tick(D::kUsed[1], true);
    dialogtest::g_boxes.clear();
    Click(D::kCheckStart);
    ASSERT_EQ(dialogtest::g_boxes.size(), 1u);
    EXPECT_NE(dialogtest::g_boxes[0].find(L"見つかりませんでした"), std::wstring::npos) << dialogtest::g_boxes[0].size();
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(::IsWindowEnabled(Item(IDOK)));
}

std::wstring TextOfWindow(HWND window)
{
    wchar_t text[128] = {};
    ::GetWindowTextW(window, text, 128);
    return text;
}

// The progress window as the check's selection uses it: the count with a
// leading blank, and after 中止 the flag and no further step shown.
TEST(DuplicateProgress, ShowsTheCountAndStopsAtTheNextStepAfterStop)
{
    CProgressDialog progress(nullptr);
    progress.SetTitle(L"しばらくお待ち下さい");
    progress.SetRange(0, 10);
    ASSERT_TRUE(progress.Open());
    HWND window = progress.m_hWnd;
    EXPECT_EQ(TextOfWindow(window), L"しばらくお待ち下さい");
    progress.SetPos(3);
    EXPECT_EQ(TextOfWindow(::GetDlgItem(window, CProgressDialog::kCountText)), L" 3 / 10 件");
    EXPECT_EQ(::SendDlgItemMessageW(window, CProgressDialog::kBar, PBM_GETPOS, 0, 0), 3);
    EXPECT_FALSE(progress.PumpMessages());
    pctest::SaveScreenshot(pctest::CaptureClient(window), "find-duplicates-progress");

    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window, IDCANCEL)));
    EXPECT_TRUE(progress.PumpMessages());
    progress.SetPos(4);
    EXPECT_EQ(TextOfWindow(::GetDlgItem(window, CProgressDialog::kCountText)), L" 3 / 10 件");
    progress.Close();
    EXPECT_FALSE(::IsWindow(window));
}

}  // namespace duplicatecheckdialog
