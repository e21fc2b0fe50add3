// The group filter window in-process on the real engine: AND and OR over the
// ticked groups, the caption's two forms, the ticks kept with the groups,
// the refusal without a tick, and the stored size held to the design size
// and the screen.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnsweredBoxes.h"
#include "TestSupport.h"
#include "address/EngineValues.h"
#include "address/dialogs/GroupFilterDlg.h"
#include "addressbook/Adl.h"
#include "app/SettingsTestRoot.h"
#include "engines/addressbook/SampleBook.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"

namespace {

void CloseGroupFilterBox(HWND box, const MessageBoxData&) {
    dialogtest::KeepBoxLine(box);
    ::PostMessageW(box, WM_COMMAND, IDC_QX_MSG_BUTTON1, 0);
}

std::wstring WindowCaption(HWND window) {
    wchar_t text[128] = {};
    ::GetWindowTextW(window, text, 128);
    return text;
}

class GroupFilterDlgTest : public ::testing::Test {
protected:
    // Ten records; 親戚 holds records 1-4, 三重の友人 records 3-6, 同窓会 none.
    void SetUp() override {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(ADL_InitJyusyo(), 0);
        ASSERT_EQ(adltest::FillSampleBook(10), 10);
        CSprData none, groups;
        none.MakeAssoc();
        const char16_t* names[] = {u"親戚", u"同窓会", u"三重の友人"};
        for (int i = 0; i < 3; ++i)
            groups.At(i + 1).At(3).SetText(names[i]);
        ASSERT_EQ(ADL_EditGroupInfo(none, groups), 0);
        for (int p = 1; p <= 6; ++p) {
            const int rid = ADL_ChgRdno2Rid(p, -3, -3, -1);
            if (p <= 4) {
                ASSERT_GT(ADL_AddGroupRecordOne(rid, 1), 0);
            }
            if (p >= 3) {
                ASSERT_GT(ADL_AddGroupRecordOne(rid, 3), 0);
            }
        }
        FreeMessageTables();
        ASSERT_EQ(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()), 0);
        SetMessageBoxObserver(&CloseGroupFilterBox);
        dialogtest::g_boxes.clear();
    }
    void TearDown() override {
        SetMessageBoxObserver(nullptr);
        FreeMessageTables();
        ADL_TermJyusyo();
        ADL_AppTerm();
    }
    static void Tick(CGroupFilterDlg& dialog, std::vector<int> lines) {
        HWND list = ::GetDlgItem(dialog.m_hWnd, CGroupFilterDlg::kGroupList);
        for (int i = 0; i < ListView_GetItemCount(list); ++i)
            ListView_SetCheckState(list, i, std::find(lines.begin(), lines.end(), i) != lines.end());
        pctest::PumpPending();
    }

    SettingsTestRoot settings;
    int refreshes = 0;
};

TEST_F(GroupFilterDlgTest, TickedGroupsNarrowTheListByAllOrAny) {
    struct Case {
        const char* label;
        std::vector<int> ticked;
        int method;  // 0 AND, 1 OR
        const wchar_t* caption;
    };
    const Case cases[] = {
        {"in both", {0, 2}, 0, L"グループ絞り込み (2/10件)"},
        {"in either", {0, 2}, 1, L"グループ絞り込み (6/10件)"},
        {"an empty group", {1}, 0, L"グループ絞り込み (0/10件)"},
        {"one group", {2}, 1, L"グループ絞り込み (4/10件)"},
    };
    for (const Case& c : cases) {
        ADL_ClsGroupAbstract();
        CGroupFilterDlg dialog([this] { ++refreshes; }, nullptr);
        ASSERT_TRUE(dialog.Create(CGroupFilterDlg::kTemplateId));
        EXPECT_EQ(WindowCaption(dialog.m_hWnd), L"グループ絞り込み (10件)") << c.label;
        Tick(dialog, c.ticked);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, CGroupFilterDlg::kRun))) << c.label;
        ::CheckRadioButton(dialog.m_hWnd, CGroupFilterDlg::kAnd, CGroupFilterDlg::kOr,
                           c.method ? CGroupFilterDlg::kOr : CGroupFilterDlg::kAnd);
        const int before = refreshes;
        EXPECT_TRUE(dialog.ExecuteGroupFilter()) << c.label;
        EXPECT_EQ(refreshes, before + 1) << c.label;
        EXPECT_EQ(WindowCaption(dialog.m_hWnd), c.caption) << c.label;
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, CGroupFilterDlg::kClear))) << c.label;
        // The ticks are the groups' own marks.
        CSprData all;
        ASSERT_EQ(ADL_GetGroupInfoAll(all), 3);
        for (int g = 0; g < 3; ++g) {
            const bool ticked = std::find(c.ticked.begin(), c.ticked.end(), g) != c.ticked.end();
            EXPECT_EQ(IntOf(*all.Deref().Find(g + 1), 6), ticked ? 1 : 0) << c.label << " group " << g;
        }
        dialog.DestroyWindow();
    }
    // Opened again, the window shows the last marks and the method chosen.
    CGroupFilterDlg again([] {}, nullptr);
    ASSERT_TRUE(again.Create(CGroupFilterDlg::kTemplateId));
    HWND list = ::GetDlgItem(again.m_hWnd, CGroupFilterDlg::kGroupList);
    EXPECT_TRUE(ListView_GetCheckState(list, 2));
    EXPECT_FALSE(ListView_GetCheckState(list, 0));
    EXPECT_EQ(::IsDlgButtonChecked(again.m_hWnd, CGroupFilterDlg::kOr), static_cast<UINT>(BST_CHECKED));
    again.DestroyWindow();
}

TEST_F(GroupFilterDlgTest, NothingTickedIsRefusedAndChangesNothing) {
    CGroupFilterDlg dialog([this] { ++refreshes; }, nullptr);
    ASSERT_TRUE(dialog.Create(CGroupFilterDlg::kTemplateId));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, CGroupFilterDlg::kRun)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, CGroupFilterDlg::kClear)));
    EXPECT_FALSE(dialog.ExecuteGroupFilter());
    ASSERT_EQ(dialogtest::g_boxes.size(), 1u);
    EXPECT_NE(dialogtest::g_boxes[0].find(L"グループが選択されていません"), std::wstring::npos);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(ADL_GetRecordCount(-3, -3, -1), 10);
    dialog.DestroyWindow();
}

TEST_F(GroupFilterDlgTest, StoredSizeIsHeldBetweenTheDesignSizeAndTheScreen) {
    struct Case {
        const char* label;
        int width, height;
        bool designSize;  // else the screen's size
    };
    const Case cases[] = {{"smaller than designed", 20, 20, true}, {"larger than the screen", 9000, 9000, false}};
    for (const Case& c : cases) {
        {
            CGroupFilterProfile stored;
            stored.left = 40;
            stored.top = 30;
            stored.width = c.width;
            stored.height = c.height;
            stored.Load(kExchangeSave);
        }
        CGroupFilterDlg dialog([] {}, [] {});
        ASSERT_TRUE(dialog.Create(CGroupFilterDlg::kTemplateId));
        RECT window{};
        ::GetWindowRect(dialog.m_hWnd, &window);
        if (c.designSize) {
            MINMAXINFO info{};
            ::SendMessageW(dialog.m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
            EXPECT_EQ(window.right - window.left, info.ptMinTrackSize.x) << c.label;
            EXPECT_EQ(window.bottom - window.top, info.ptMinTrackSize.y) << c.label;
            EXPECT_GT(info.ptMinTrackSize.x, 100) << c.label;
        } else {
            EXPECT_EQ(window.right - window.left, ::GetSystemMetrics(SM_CXSCREEN)) << c.label;
            EXPECT_EQ(window.bottom - window.top, ::GetSystemMetrics(SM_CYSCREEN)) << c.label;
        }
        EXPECT_EQ(window.left, 40) << c.label;
        dialog.DestroyWindow();
    }
}

}  // namespace
