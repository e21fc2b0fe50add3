// The status bar: panes of a line, the text the frame's prompts set, the
// guide's cells, and the modifier keys choosing the guide's line.
#include <windows.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "framework/FwFrameWnd.h"
#include "uilib/bars/QxStatusBar.h"

namespace {

class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CFwFrameWnd;
        ASSERT_TRUE(frame->CreateFrame(nullptr, "status", WS_OVERLAPPEDWINDOW, CFwRect(0, 0, 1100, 300), nullptr,
                                       nullptr, 0, nullptr));
        ASSERT_TRUE(bar.Create(frame, 0x50008200, 59393));
        line = bar.AddLine(-1, CQxStatusBar::kMessagePaneId, kLineFitPanes, FALSE);
        bar.AddPane(line, -1, {-1, -1}, L"", CQxStatusBar::kMessagePaneId, 0, kPaneStateSpare, 0x2809, FALSE);
        bar.AddPane(line, -1, {-1, -1}, L"1/1件", 1, 0, 0, 0x381D, FALSE);
        bar.AddPane(line, 1, {-1, -1}, L"グループ", 2, 0, kPaneStateSpare, 0x280D, FALSE);
        bar.SetLineMargins(line, 0, 0, 4);
        frame->RecalcLayout();
        bar.Relayout(line, TRUE);
    }
    void TearDown() override {
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
    }
    int Width(int pane) const {
        const RECT& r = bar.GetPane(line, pane)->rect;
        return r.right - r.left;
    }
    CFwFrameWnd* frame = nullptr;
    CQxStatusBar bar;
    int line = -1;
};

TEST_F(StatusBarTest, OnlyTheFirstSparePaneTakesTheRestOfTheLine) {
    RECT client{};
    ::GetClientRect(bar.m_hWnd, &client);
    // The message pane is first with the spare bit; the indicator has it too but gets none.
    EXPECT_GT(Width(0), client.right / 2);
    EXPECT_EQ(Width(1), bar.GetPane(line, 1)->cx + 4);
    EXPECT_EQ(bar.GetPane(line, 1)->rect.left, bar.GetPane(line, 0)->rect.right + 4);
}

TEST_F(StatusBarTest, PromptTextsArriveInCodePage932AndReadBack) {
    // 「住所録を上書き保存します。」 as the frame sends it.
    const std::wstring prompt = L"住所録を上書き保存します。";
    char bytes[64] = {};
    ::WideCharToMultiByte(932, 0, prompt.c_str(), -1, bytes, sizeof bytes, nullptr, nullptr);
    EXPECT_TRUE(::SendMessageA(bar.m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(bytes)));
    EXPECT_EQ(bar.GetPaneText(line, 0), prompt);
    char back[64] = {};
    EXPECT_EQ(::SendMessageA(bar.m_hWnd, WM_GETTEXT, sizeof back, reinterpret_cast<LPARAM>(back)),
              static_cast<LRESULT>(std::strlen(bytes)));
    EXPECT_STREQ(back, bytes);
    // A one-byte buffer holds only the terminator.
    char one[1] = {'x'};
    EXPECT_EQ(::SendMessageA(bar.m_hWnd, WM_GETTEXT, 1, reinterpret_cast<LPARAM>(one)), 0);
    EXPECT_EQ(one[0], 0);
    // A buffer of 6 takes two whole characters (4 bytes), never half of the third.
    char six[6] = {};
    EXPECT_EQ(::SendMessageA(bar.m_hWnd, WM_GETTEXT, sizeof six, reinterpret_cast<LPARAM>(six)), 4);
    EXPECT_EQ(std::string(six), std::string(bytes, 4));
    // The same text again changes nothing.
    EXPECT_EQ(bar.SetPaneText(line, 0, prompt.c_str(), 0), 0);
    EXPECT_NE(bar.SetPaneText(line, 1, L"12/345件", 0), 0);
}

TEST_F(StatusBarTest, AButtonPaneWithoutTextIsDisabled) {
    const int pane = bar.AddPane(line, -1, {40, -1}, L"", 9, 0x8004, kPaneStateRaised, kPaneButton, TRUE);
    DWORD state = 0, style = 0;
    ASSERT_TRUE(bar.GetPaneStyle(line, pane, &state, &style));
    EXPECT_TRUE(style & kPaneDisabled);
    bar.SetPaneText(line, pane, L"挿入", 0);
    bar.GetPaneStyle(line, pane, &state, &style);
    EXPECT_FALSE(style & kPaneDisabled);
}

TEST_F(StatusBarTest, GuideCellsShareTheWidthInGroupsAndFollowTheModifierKeys) {
    ASSERT_TRUE(bar.AddGuideLines());
    bar.ShowGuide(12);
    EXPECT_TRUE(bar.IsGuideShown());
    const RECT first = bar.GetGuideCell(0, 0)->rect, second = bar.GetGuideCell(0, 1)->rect;
    const RECT fifth = bar.GetGuideCell(0, 4)->rect;
    EXPECT_EQ(second.left, first.right);
    // A gap of 6 (and a share of the rest) between the groups of four keys.
    EXPECT_GE(fifth.left - bar.GetGuideCell(0, 3)->rect.right, 6);
    EXPECT_TRUE(::IsRectEmpty(&bar.GetGuideCell(0, 12)->rect));
    bar.FollowModifierKeys(2);
    EXPECT_EQ(bar.GetGuideRow(), 2);
    bar.FollowModifierKeys(2 | 4);  // Alt is not shown: Ctrl stays
    EXPECT_EQ(bar.GetGuideRow(), 2);
    bar.FollowModifierKeys(0);
    EXPECT_EQ(bar.GetGuideRow(), 0);
    bar.ShowGuide(0);
    EXPECT_FALSE(bar.IsGuideShown());
}

}  // namespace
