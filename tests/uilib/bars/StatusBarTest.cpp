// The status bar: panes of a line, the text the frame's prompts set, the
// guide's cells, and the modifier keys choosing the guide's line.
#include <windows.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "framework/FwFrameWnd.h"
#include "uilib/bars/QxStatusBar.h"
#include "uilib/bars/QxStatusBarAccessible.h"

namespace {

// Builds a status bar of three panes in a real frame and checks it from two sides. The first tests
// call the bar's methods and send it window messages; the later fixture adds an IAccessible object
// for the same window and compares what it reports with the bar's own panes. The tests share the
// frame, the bar and the index of its one line, which SetUp has to create before any pane can be
// added.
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
        // Goes in at position 1 while the two before it were appended, so the final order is the
        // message, グループ, then 1/1件. The tests use these indexes: 0, 1 and 2.
        bar.AddPane(line, 1, {-1, -1}, L"グループ", 2, 0, kPaneStateSpare, 0x280D, FALSE);
        bar.SetLineMargins(line, 0, 0, 4);
        frame->RecalcLayout();
        // Done once the panes and margins are in place, so the tests read finished rectangles.
        bar.Relayout(line, TRUE);
    }
    void TearDown() override {
        // Covers a SetUp that failed before the frame had a window.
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
    // Converted with code page 932 by number, so the bytes do not depend on the system's own code
    // page. The 13 characters take two bytes each, 26 in all.
    char bytes[64] = {};
    ::WideCharToMultiByte(932, 0, prompt.c_str(), -1, bytes, sizeof bytes, nullptr, nullptr);
    EXPECT_TRUE(::SendMessageA(bar.m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(bytes)));
    EXPECT_EQ(bar.GetPaneText(line, 0), prompt);
    char back[64] = {};
    // The result counts bytes without the terminator, as strlen does.
    EXPECT_EQ(::SendMessageA(bar.m_hWnd, WM_GETTEXT, sizeof back, reinterpret_cast<LPARAM>(back)),
              static_cast<LRESULT>(std::strlen(bytes)));
    EXPECT_STREQ(back, bytes);
    // The window keeps it too, for a reader in another process, which gets
    // it without asking the bar's thread (busy while the text is up).
    wchar_t kept[64] = {};
    ::InternalGetWindowText(bar.m_hWnd, kept, 64);
    EXPECT_EQ(std::wstring(kept), prompt);
    // A one-byte buffer holds only the terminator.
    char one[1] = {'x'};
    EXPECT_EQ(::SendMessageA(bar.m_hWnd, WM_GETTEXT, 1, reinterpret_cast<LPARAM>(one)), 0);
    EXPECT_EQ(one[0], 0);
    // A buffer of 6 takes two whole characters (4 bytes), never half of the third.
    char six[6] = {};
    // One byte goes to the terminator, which leaves 5. Two characters fill 4 of them and a third
    // would need 6, so the copy ends at 4.
    EXPECT_EQ(::SendMessageA(bar.m_hWnd, WM_GETTEXT, sizeof six, reinterpret_cast<LPARAM>(six)), 4);
    EXPECT_EQ(std::string(six), std::string(bytes, 4));
    // The same text again changes nothing.
    EXPECT_EQ(bar.SetPaneText(line, 0, prompt.c_str(), 0), 0);
    EXPECT_NE(bar.SetPaneText(line, 1, L"12/345件", 0), 0);
}

TEST_F(StatusBarTest, AButtonPaneWithoutTextIsDisabled) {
    // Added with an empty text and no disabled flag, so the flag read back below was set by the
    // bar itself.
    const int pane = bar.AddPane(line, -1, {40, -1}, L"", 9, 0x8004, kPaneStateRaised, kPaneButton, TRUE);
    DWORD state = 0, style = 0;
    ASSERT_TRUE(bar.GetPaneStyle(line, pane, &state, &style));
    EXPECT_TRUE(style & kPaneDisabled);
    bar.SetPaneText(line, pane, L"挿入", 0);
    bar.GetPaneStyle(line, pane, &state, &style);
    EXPECT_FALSE(style & kPaneDisabled);
}

// Goes from showing twelve cells, through the rows picked by the modifier bits, to hiding the
// guide again with a count of 0.
TEST_F(StatusBarTest, GuideCellsShareTheWidthInGroupsAndFollowTheModifierKeys) {
    ASSERT_TRUE(bar.AddGuideLines());
    bar.ShowGuide(12);
    EXPECT_TRUE(bar.IsGuideShown());
    const RECT first = bar.GetGuideCell(0, 0)->rect, second = bar.GetGuideCell(0, 1)->rect;
    const RECT fifth = bar.GetGuideCell(0, 4)->rect;
    EXPECT_EQ(second.left, first.right);
    // A gap of 6 (and a share of the rest) between the groups of four keys.
    EXPECT_GE(fifth.left - bar.GetGuideCell(0, 3)->rect.right, 6);
    // Twelve keys use the cells 0 to 11, so cell 12 exists but has no room on the line.
    EXPECT_TRUE(::IsRectEmpty(&bar.GetGuideCell(0, 12)->rect));
    // The modifier bits are themselves the row number: 2 for Ctrl gives row 2, and 3 for Ctrl with
    // Shift gives row 3, as a later test uses.
    bar.FollowModifierKeys(2);
    EXPECT_EQ(bar.GetGuideRow(), 2);
    bar.FollowModifierKeys(2 | 4);  // Alt is not shown: Ctrl stays
    EXPECT_EQ(bar.GetGuideRow(), 2);
    bar.FollowModifierKeys(0);
    EXPECT_EQ(bar.GetGuideRow(), 0);
    bar.ShowGuide(0);
    EXPECT_FALSE(bar.IsGuideShown());
}

// What a screen reader gets from the bar: every pane a child with its text,
// hidden panes skipped when walking, guide cells as keys it can press.
class StatusBarAccess : public StatusBarTest {
protected:
    void SetUp() override {
        StatusBarTest::SetUp();
        ::ShowWindow(frame->m_hWnd, SW_SHOWNA);
        ASSERT_TRUE(IsAccessibilityAvailable());
        ::CoInitialize(nullptr);
        ASSERT_TRUE(SUCCEEDED(CallAccessibleObjectFromWindow(bar.m_hWnd, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                                             reinterpret_cast<void**>(&object))));
    }
    void TearDown() override {
        // The object has to be released while COM is still initialised, and it goes before the
        // window it describes. It is null if SetUp stopped early.
        if (object)
            object->Release();
        StatusBarTest::TearDown();
        ::CoUninitialize();
    }
    static VARIANT Id(long id) { return ChildIdVariant(id); }
    // Builds the child id from a line and a pane, both counted from 0. Without the third argument
    // it means an ordinary pane, not a guide cell.
    static long Pane(int line, int pane, bool guide = false) { return StatusPaneChildId({guide, line, pane}); }
    // Any result but S_OK becomes "(none)", so a refused id shows up as a readable difference in
    // the comparison.
    std::wstring Name(long id) {
        BSTR name = nullptr;
        if (object->get_accName(Id(id), &name) != S_OK)
            return L"(none)";
        // The text is copied by the BSTR's own length, then the BSTR is freed, since the caller
        // owns it.
        std::wstring text(name, ::SysStringLen(name));
        ::SysFreeString(name);
        return text;
    }
    // Takes the getter as a member pointer, so role and state share one path. A failed call or a
    // value of another type gives -1.
    long Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), long id) {
        VARIANT out{};
        return (object->*get)(Id(id), &out) == S_OK && out.vt == VT_I4 ? out.lVal : -1;
    }
    // Gives -99 when there is nowhere to go, a number that the tests do not expect as a child id.
    long Navigate(long from, long direction) {
        VARIANT out{};
        return object->accNavigate(direction, Id(from), &out) == S_OK && out.vt == VT_I4 ? out.lVal : -99;
    }
    IAccessible* object = nullptr;
};

TEST_F(StatusBarAccess, ChildIdsPackGroupLineAndPane) {
    EXPECT_EQ(Pane(0, 0), 1);
    EXPECT_EQ(Pane(3, 2, true), static_cast<long>(0x80300003u));
    QxStatusPaneRef ref;
    ASSERT_TRUE(DecodeStatusPaneChildId(static_cast<long>(0x80300003u), &ref));
    EXPECT_TRUE(ref.guide);
    EXPECT_EQ(ref.line, 3);
    EXPECT_EQ(ref.pane, 2);
    EXPECT_FALSE(DecodeStatusPaneChildId(0x00100000, &ref)) << "pane part 0 names no pane";
}

TEST_F(StatusBarAccess, PanesAreChildrenWithTheirTextsRolesAndPlaces) {
    long count = 0;
    ASSERT_EQ(object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    bar.SetPaneText(line, 0, L"はがきを上書き保存します｡", 0);
    EXPECT_EQ(Name(Pane(0, 0)), L"はがきを上書き保存します｡");
    EXPECT_EQ(Name(Pane(0, 1)), L"グループ");
    EXPECT_EQ(Name(Pane(0, 2)), L"1/1件");
    EXPECT_EQ(Number(&IAccessible::get_accRole, 0), 23);
    EXPECT_EQ(Number(&IAccessible::get_accRole, Pane(0, 1)), 41);
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(object->accLocation(&left, &top, &width, &height, Id(Pane(0, 1))), S_OK);
    // accLocation answers in screen coordinates, so the pane's client rectangle is mapped to the
    // screen before the two are compared.
    RECT rect = bar.GetPane(line, 1)->rect;
    ::MapWindowPoints(bar.m_hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(left, rect.left);
    EXPECT_EQ(width, rect.right - rect.left);
    VARIANT hit{};
    ASSERT_EQ(object->accHitTest(left + width / 2, top + height / 2, &hit), S_OK);
    EXPECT_EQ(hit.lVal, Pane(0, 1));
    // Ids of no pane are refused.
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(Id(Pane(0, 7)), &name), E_INVALIDARG);
    EXPECT_EQ(object->get_accName(Id(Pane(5, 0)), &name), E_INVALIDARG);
}

TEST_F(StatusBarAccess, HiddenPanesAreInvisibleAndSkippedWhenWalking) {
    // The old style bits are passed along with the hidden one, so the rest of the pane's style is
    // kept.
    bar.SetPaneStyle(line, 1, -1, static_cast<long>(bar.GetPane(line, 1)->style | kPaneHidden), 0);
    EXPECT_TRUE(Number(&IAccessible::get_accState, Pane(0, 1)) & STATE_SYSTEM_INVISIBLE);
    EXPECT_FALSE(Number(&IAccessible::get_accState, Pane(0, 2)) & STATE_SYSTEM_INVISIBLE);
    EXPECT_EQ(Navigate(0, NAVDIR_FIRSTCHILD), Pane(0, 0));
    // From pane 0 the walk must land on pane 2, past the hidden pane 1, and the way back must skip
    // it too.
    EXPECT_EQ(Navigate(Pane(0, 0), NAVDIR_NEXT), Pane(0, 2));
    EXPECT_EQ(Navigate(Pane(0, 2), NAVDIR_PREVIOUS), Pane(0, 0));
    EXPECT_EQ(Navigate(0, NAVDIR_LASTCHILD), Pane(0, 2));
    EXPECT_EQ(Navigate(Pane(0, 2), NAVDIR_NEXT), -99) << "nothing after the last";
}

TEST_F(StatusBarAccess, GuideCellsArePressableKeysWithTheirShortcut) {
    ASSERT_TRUE(bar.AddGuideLines());
    bar.ShowGuide(12);
    // Bits 1 and 2 together choose row 3, the row whose cell is filled next.
    bar.FollowModifierKeys(3);
    bar.SetGuideCell(3, 2, L"印刷", 32797, true);
    const long cell = Pane(3, 2, true);
    EXPECT_EQ(Name(cell), L"印刷");
    EXPECT_EQ(Number(&IAccessible::get_accRole, cell), 43);
    BSTR text = nullptr;
    ASSERT_EQ(object->get_accKeyboardShortcut(Id(cell), &text), S_OK);
    EXPECT_EQ(std::wstring(text), L"Ctrl+Shift+F3");
    ::SysFreeString(text);
    ASSERT_EQ(object->get_accDefaultAction(Id(cell), &text), S_OK);
    EXPECT_EQ(std::wstring(text), L"押す");
    ::SysFreeString(text);
    // Cells past the keys in use, and the lines of other modifier states, are not shown.
    EXPECT_TRUE(Number(&IAccessible::get_accState, Pane(3, 12, true)) & STATE_SYSTEM_INVISIBLE);
    EXPECT_TRUE(Number(&IAccessible::get_accState, Pane(0, 2, true)) & STATE_SYSTEM_INVISIBLE);
    EXPECT_EQ(object->get_accKeyboardShortcut(Id(Pane(3, 12, true)), &text), S_FALSE);
    long count = 0;
    object->get_accChildCount(&count);
    // Cells that are not shown still count as children: the three panes plus the full width of
    // four guide lines.
    EXPECT_EQ(count, 3 + 4 * CQxStatusBar::kGuideCells);
}

}  // namespace
