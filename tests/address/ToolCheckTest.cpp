// The record walk under the list on the print screen: where it starts and
// stops, its speed kept for the next start, what stops it, and when it can
// be used at all.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/ToolCheck.h"
#include "addressbook/Adl.h"
#include "app/SettingsTestRoot.h"
#include "engines/addressbook/SampleBook.h"
#include "framework/FwWnd.h"

namespace toolcheck {

class ToolCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(adltest::FillLifelikeBook(5), 5);
        ADL_JmpRecordTop();
        ASSERT_TRUE(host_.CreateEx(0, nullptr, "list", WS_POPUP | WS_VISIBLE, 0, 0, 600, 60, nullptr, 0));
        Make(bar_);
    }
    void TearDown() override
    {
        host_.DestroyWindow();
        ADL_AppTerm();
    }
    // A bar whose commands move the engine's cursor as the main window does.
    void Make(CToolCheck& bar)
    {
        ToolCheckLinks links;
        links.sendCommand = [this](UINT command) {
            sent_.push_back(command);
            if (command == 32833) ADL_JmpRecordNext();
            if (command == 32831) ADL_JmpRecordTop();
        };
        links.printsAddressData = [this] { return printsAddress_; };
        links.perRecordMode = [this] { return perRecord_; };
        ASSERT_TRUE(bar.Create(&host_, 600, links));
    }
    int Position() { return ADL_ChgRid2Rdno(ADL_GetRidNow(1), -3, -3, -1); }
    std::wstring Caption(UINT id) const
    {
        wchar_t text[32] = {};
        GetDlgItemTextW(bar_.m_hWnd, static_cast<int>(id), text, 32);
        return text;
    }
    bool Enabled(UINT id) const { return IsWindowEnabled(GetDlgItem(bar_.m_hWnd, static_cast<int>(id))) != FALSE; }
    void Tick() { SendMessageW(bar_.m_hWnd, WM_TIMER, CToolCheck::kWalkTimer, 0); }

    SettingsTestRoot root_;
    CFwWnd host_;
    CToolCheck bar_;
    std::vector<UINT> sent_;
    bool printsAddress_ = true;
    bool perRecord_ = false;
};

TEST_F(ToolCheckTest, TheWalkStepsRecordByRecordAndStopsAtTheLast)
{
    bar_.Choose(CToolCheck::kStartStop);
    EXPECT_TRUE(bar_.Walking());
    EXPECT_EQ(Caption(CToolCheck::kStartStop), L"確認停止");
    EXPECT_EQ(Position(), 2);
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(Position(), 5);
    EXPECT_TRUE(bar_.Walking());
    // On the last record the next tick moves nothing and ends the walk.
    Tick();
    EXPECT_EQ(Position(), 5);
    EXPECT_FALSE(bar_.Walking());
    EXPECT_EQ(Caption(CToolCheck::kStartStop), L"確認開始");
    EXPECT_EQ(sent_, (std::vector<UINT>{32833, 32833, 32833, 32833}));
}

TEST_F(ToolCheckTest, StartingOnTheLastRecordStartsAgainFromTheFirst)
{
    ADL_JmpRecordBottom();
    if (ADL_ChkNullRecordNow() == kOnNewLine) ADL_JmpRecordPrev();
    ASSERT_EQ(Position(), 5);
    bar_.Choose(CToolCheck::kStartStop);
    EXPECT_EQ(Position(), 1);
    EXPECT_TRUE(bar_.Walking());
    EXPECT_EQ(sent_, std::vector<UINT>{32831});
    // A second press stops it where it is.
    bar_.Choose(CToolCheck::kStartStop);
    EXPECT_FALSE(bar_.Walking());
    Tick();
    EXPECT_EQ(Position(), 1);
}

TEST_F(ToolCheckTest, TheSpeedIsCheckedInItsMenuAndKeptForTheNextBar)
{
    const struct {
        UINT entry;
        int seconds;
    } cases[] = {{CToolCheck::kSlow, 5}, {CToolCheck::kRatherSlow, 4}, {CToolCheck::kNormal, 3},
                 {CToolCheck::kRatherFast, 2}, {CToolCheck::kFast, 1}};
    for (const auto& c : cases) {
        bar_.Choose(c.entry);
        EXPECT_EQ(bar_.StepInterval(), c.seconds * 1000) << c.entry;
        HMENU menu = CToolCheck::MakeSpeedMenu(bar_.Speed());
        for (const auto& other : cases)
            EXPECT_EQ((GetMenuState(menu, other.entry, MF_BYCOMMAND) & MF_CHECKED) != 0, other.entry == c.entry)
                << c.entry << " " << other.entry;
        DestroyMenu(menu);
    }
    bar_.Choose(CToolCheck::kRatherSlow);
    bar_.DestroyWindow();
    CToolCheck next;
    Make(next);
    EXPECT_EQ(next.StepInterval(), 4000);
}

TEST_F(ToolCheckTest, EscapeAndTheFocusLeavingTheBarStopTheWalk)
{
    HWND start = GetDlgItem(bar_.m_hWnd, CToolCheck::kStartStop);
    bar_.Choose(CToolCheck::kStartStop);
    MSG escape{};
    escape.hwnd = start;
    escape.message = WM_KEYDOWN;
    escape.wParam = VK_ESCAPE;
    EXPECT_TRUE(bar_.PreTranslateMessage(&escape));
    EXPECT_FALSE(bar_.Walking());

    // The focus moving to another button of the bar keeps it walking; to a
    // window outside the bar, it stops.
    HWND outside = CreateWindowExW(0, L"BUTTON", L"外", WS_CHILD | WS_VISIBLE, 500, 0, 60, 20, host_.m_hWnd, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    SetFocus(start);
    bar_.Choose(CToolCheck::kStartStop);
    ASSERT_TRUE(bar_.Walking());
    SetFocus(GetDlgItem(bar_.m_hWnd, CToolCheck::kSortMenu));
    EXPECT_TRUE(bar_.Walking());
    SetFocus(start);
    SetFocus(outside);
    EXPECT_FALSE(bar_.Walking());
}

TEST_F(ToolCheckTest, TheWalkIsOfferedOnlyWithRecordsAndAddressDataToPrint)
{
    const struct {
        const char* what;
        bool printsAddress;
        bool narrowToNone;
        bool walk, bulk;
    } cases[] = {
        {"records and address data", true, false, true, true},
        {"no address data printed", false, false, false, true},
        {"no record shown", true, true, false, false},
    };
    for (const auto& c : cases) {
        printsAddress_ = c.printsAddress;
        if (c.narrowToNone) ADL_ExeIndexAbstract(11);  // AB: no reading starts with a letter
        bar_.RefreshEnabled();
        EXPECT_EQ(Enabled(CToolCheck::kStartStop), c.walk) << c.what;
        EXPECT_EQ(Enabled(CToolCheck::kSpeedMenu), c.walk) << c.what;
        EXPECT_EQ(Enabled(CToolCheck::kBulkEntry), c.bulk) << c.what;
        if (c.narrowToNone) ADL_ExeIndexAbstract(0);
    }
    // A walk under way stops when it can no longer go on.
    printsAddress_ = true;
    bar_.RefreshEnabled();
    bar_.Choose(CToolCheck::kStartStop);
    printsAddress_ = false;
    bar_.RefreshEnabled();
    EXPECT_FALSE(bar_.Walking());
}

TEST_F(ToolCheckTest, MenuEntriesAndTheBulkEntryGoToTheMainWindow)
{
    bar_.Choose(33003);  // 印刷済みにする
    bar_.Choose(CToolCheck::kBulkEntry);
    EXPECT_EQ(sent_, (std::vector<UINT>{33003, 32924}));
    RedrawWindow(host_.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(host_.m_hWnd), "list-check-bar");
    // Per addressee the button sets the records' documents in bulk instead.
    perRecord_ = true;
    bar_.RefreshEnabled();
    EXPECT_EQ(Caption(CToolCheck::kBulkEntry), L"文書一括設定");
    bar_.Choose(CToolCheck::kBulkEntry);
    EXPECT_EQ(sent_.back(), 34935u);
}

}  // namespace toolcheck
