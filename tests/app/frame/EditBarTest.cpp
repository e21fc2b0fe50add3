// The main frame's bars in-process: the edit bar's picture tools come and go
// with a picture frame, in their order, and its picture names the frame's
// kind; the command bars' exit button quits plainly or leaving the card
// unfinished, also on a bar that gets its buttons after the choice was made;
// each button has its picture at every screen resolution.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/frame/CommandBar.h"
#include "app/frame/FrameBars.h"
#include "services/commands/ToolBoxTables.h"
#include "app/frame/WrenToolBar.h"
#include "services/panes/ToolBox.h"
#include "commands/CommandIds.h"
#include "framework/FwFrameWnd.h"
#include "uilib/bars/QxToolBars.h"
#include "uilib/bars/QxToolMessages.h"

namespace {

class BarFrame : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CFwFrameWnd;
        ASSERT_TRUE(frame->CreateFrame(nullptr, "bars", WS_OVERLAPPEDWINDOW, CFwRect(0, 0, 1200, 400), nullptr,
                                       nullptr, 0, nullptr));
    }
    void TearDown() override {
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
    }
    CFwFrameWnd* frame = nullptr;
};

// Shown by the bar (the test frame itself stays off screen).
bool HasVisibleStyle(HWND window) { return (::GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

bool Shown(const CFwWnd& window) { return HasVisibleStyle(window.m_hWnd); }

RECT ChildRect(HWND bar, HWND child) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, bar, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT ChildRect(const CFwWnd& bar, const CFwWnd& child) { return ChildRect(bar.m_hWnd, child.m_hWnd); }

TEST_F(BarFrame, APictureFrameBringsThePictureToolsInTheirOrder) {
    CWrenToolBar bar;
    ASSERT_TRUE(bar.Create(frame));
    ASSERT_TRUE(bar.Arrange(0, ToolSetCode(0, 5), false, false));
    using T = CWrenToolBar::Tool;
    // Left to right as the user meets them; the effect box stands between the groups.
    const std::vector<CFwWnd*> order = {bar.GetTool(T::kFrameDecor), bar.GetTool(T::kTrimming),
                                        bar.GetTool(T::kClearColour), bar.GetTool(T::kCutOut),
                                        bar.GetBox(CWrenToolBar::kEffect), bar.GetTool(T::kPlusEffect),
                                        bar.GetTool(T::kPhotoFix), bar.GetBox(CWrenToolBar::kInsert)};
    int right = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_NE(order[i], nullptr) << i;
        EXPECT_TRUE(Shown(*order[i])) << i;
        const RECT rect = ChildRect(bar, *order[i]);
        EXPECT_GE(rect.left, right) << i;
        EXPECT_EQ(rect.top, 4) << i;
        right = rect.right;
    }
    EXPECT_EQ(ChildRect(bar, *bar.GetTool(T::kFrameDecor)).right - ChildRect(bar, *bar.GetTool(T::kFrameDecor)).left,
              60);
    // Each tool is one button sending its command.
    EXPECT_EQ(bar.GetTool(T::kTrimming)->GetCommand(), static_cast<UINT>(ID_トリミング));
    EXPECT_EQ(bar.GetTool(T::kTrimming)->GetButtonCount(), 1);

    // A text frame: the tools go again.
    ASSERT_TRUE(bar.Arrange(0, ToolSetCode(0, 6), false, false));
    for (int t = 0; t < CWrenToolBar::kToolCount; ++t)
        EXPECT_FALSE(Shown(*bar.GetTool(static_cast<T>(t)))) << t;
    EXPECT_FALSE(Shown(*bar.GetBox(CWrenToolBar::kEffect)));
}

// Most cards are edited without a picture frame: the picture tools are made
// with the first one, and stay for the next.
TEST_F(BarFrame, ThePictureToolsAreMadeWithTheFirstPictureFrame) {
    CWrenToolBar bar;
    ASSERT_TRUE(bar.Create(frame));
    using T = CWrenToolBar::Tool;
    const auto children = [&] {
        int count = 0;
        for (HWND child = ::GetWindow(bar.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            ++count;
        return count;
    };
    for (int mode : {0, 1}) {
        for (int kind : {-1, 3, 6, 8}) {  // none, sender, text, embedded
            bar.Arrange(mode, ToolSetCode(mode, kind), false, kind < 0);
            for (int t = 0; t < CWrenToolBar::kToolCount; ++t)
                EXPECT_EQ(bar.GetTool(static_cast<T>(t)), nullptr) << mode << " " << kind << " tool " << t;
        }
    }
    const int before = children();
    ASSERT_TRUE(bar.Arrange(0, ToolSetCode(0, 5), false, false));
    EXPECT_EQ(children(), before + CWrenToolBar::kToolCount + CWrenToolBar::kSpacerCount);
    ASSERT_TRUE(bar.Arrange(0, ToolSetCode(0, 6), false, false));
    ASSERT_TRUE(bar.Arrange(0, ToolSetCode(0, 5), false, false));
    EXPECT_EQ(children(), before + CWrenToolBar::kToolCount + CWrenToolBar::kSpacerCount) << "made once";
    for (int t = 0; t < CWrenToolBar::kToolCount; ++t) {
        ASSERT_NE(bar.GetTool(static_cast<T>(t)), nullptr) << t;
        EXPECT_TRUE(Shown(*bar.GetTool(static_cast<T>(t)))) << t;
    }
}

// The messages that take a tool box's buttons away or add them.
int g_boxEdits = 0;
LRESULT CALLBACK CountBoxEdits(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && (call->message == TB_DELETEBUTTON || call->message == TB_ADDBUTTONSA ||
                              call->message == TB_ADDBUTTONSW || call->message == TB_INSERTBUTTONA ||
                              call->message == TB_INSERTBUTTONW))
        ++g_boxEdits;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

std::vector<UINT> Commands(CToolBox& box) {
    std::vector<UINT> commands;
    for (int i = 0; i < box.GetButtonCount(); ++i) {
        TBBUTTON button{};
        box.GetButton(i, &button);
        commands.push_back(static_cast<UINT>(button.idCommand));
    }
    return commands;
}

std::vector<UINT> Commands(const std::optional<ToolBoxButtons>& buttons) {
    std::vector<UINT> commands;
    for (const ToolBoxButton& b : buttons.value_or(ToolBoxButtons{}))
        commands.push_back(b.command);
    return commands;
}

// A switch arranges the bar and the card's current frame arranges it again,
// mostly for the same frame: the boxes keep their buttons then, and change
// them for another frame.
TEST_F(BarFrame, TheBoxesAreRebuiltOnlyForOtherButtons) {
    CWrenToolBar bar;
    ASSERT_TRUE(bar.Create(frame));
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &CountBoxEdits, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    struct Arrangement {
        int mode, kind;
    };
    // none, picture, text, sender, embedded; on the front and the back.
    const Arrangement arrangements[] = {{0, -1}, {0, 5}, {0, 6}, {1, -1}, {1, 3}, {1, 8}, {0, -1}};
    for (const Arrangement& a : arrangements) {
        SCOPED_TRACE(testing::Message() << a.mode << " " << a.kind);
        const int code = ToolSetCode(a.mode, a.kind);
        g_boxEdits = 0;
        bar.Arrange(a.mode, code, false, a.kind < 0);
        EXPECT_GT(g_boxEdits, 0) << "another frame's buttons";
        EXPECT_EQ(Commands(*bar.GetBox(CWrenToolBar::kFormat)), Commands(FormatBoxButtons(code)));
        EXPECT_EQ(Commands(*bar.GetBox(CWrenToolBar::kEdit)), Commands(EditBoxButtons(a.mode, a.kind < 0)));
        g_boxEdits = 0;
        bar.Arrange(a.mode, code, false, a.kind < 0);
        EXPECT_EQ(g_boxEdits, 0) << "the same buttons again";
        EXPECT_EQ(Commands(*bar.GetBox(CWrenToolBar::kInsert)), Commands(InsertBoxButtons(code, false)));
    }
    ::UnhookWindowsHookEx(hook);
}

TEST_F(BarFrame, TheFrameKindPictureStandsBeforeTheFormatBox) {
    CWrenToolBar bar;
    ASSERT_TRUE(bar.Create(frame));
    EXPECT_EQ(bar.GetFrameKindPicture(), 347u) << "nothing edited yet";
    ASSERT_TRUE(bar.Arrange(1, ToolSetCode(1, -1), false, true));
    HWND picture = ::GetDlgItem(bar.m_hWnd, CWrenToolBar::kFrameKindPictureId);
    ASSERT_NE(picture, nullptr);
    RECT rect{};
    ::GetWindowRect(picture, &rect);
    ::MapWindowPoints(nullptr, bar.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 360 - 73);
    EXPECT_EQ(rect.top, 6);
    EXPECT_GT(rect.right - rect.left, 0) << "a picture is shown";
    bar.UpdateFrameKindPicture(FrameKindPicture(8, EmbeddedKind::kStamp));
    EXPECT_EQ(bar.GetFrameKindPicture(), 367u);
    EXPECT_NE(::SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
}

TEST_F(BarFrame, TheExitButtonQuitsPlainlyOrLeavingTheCardUnfinished) {
    CQxToolBars bars;
    ASSERT_TRUE(bars.Create(frame, L"ＭＳ Ｐゴシック", 9));
    for (int kind = 0; kind < 4; ++kind) {
        auto* bar = static_cast<CPtaCommandBar*>(
            bars.AddToolBar(CQxToolBars::kFirstId + static_cast<UINT>(kind), FW_RUNTIME_CLASS(CPtaCommandBar)));
        ASSERT_NE(bar, nullptr);
        bar->SetKind(kind);
        ASSERT_TRUE(bar->Create(WS_CHILD | WS_VISIBLE, 10296));
        ASSERT_TRUE(bar->Setup());
        EXPECT_EQ(bar->GetExitCommand(), static_cast<UINT>(ID_ポルタカードの終了)) << kind;
        bar->SetExitCommand(true);
        EXPECT_EQ(bar->GetExitCommand(), static_cast<UINT>(ID_はがきの書きかけ終了)) << kind;
        bar->SetExitCommand(false);
        EXPECT_EQ(bar->GetExitCommand(), static_cast<UINT>(ID_ポルタカードの終了)) << kind;
    }
}

// A mode's command bar gets its buttons when the mode is first shown; the
// exit button then quits as chosen before, and the other modes' bars wait.
TEST_F(BarFrame, ACommandBarMadeForItsModeLaterTakesTheExitChoiceMadeBefore) {
    struct Case {
        int mode;
        bool unfinished;
        UINT exit;
    };
    const Case cases[] = {
        {0, true, ID_はがきの書きかけ終了},
        {1, false, ID_ポルタカードの終了},
        {2, true, ID_はがきの書きかけ終了},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A frame of its own for each case; its window goes before its bars, as the main frame's does.
        auto* own = new CFwFrameWnd;
        ASSERT_TRUE(own->CreateFrame(nullptr, "bars", WS_OVERLAPPEDWINDOW, CFwRect(0, 0, 1200, 400), nullptr, nullptr,
                                     0, nullptr));
        CFrameBars bars;
        ASSERT_TRUE(bars.Create(*own, nullptr));
        bars.SetExitCommand(c.unfinished);
        for (int kind = 0; kind < CFrameBars::kCommandBarCount; ++kind) {
            ASSERT_NE(bars.GetCommandBar(kind), nullptr);
            EXPECT_FALSE(bars.GetCommandBar(kind)->IsSetUp()) << kind;
        }
        ASSERT_TRUE(bars.ShowModeBars(c.mode, 0, false, false));
        CPtaCommandBar* shown = bars.GetCommandBar(c.mode);
        ASSERT_TRUE(shown->IsSetUp());
        EXPECT_EQ(shown->GetExitCommand(), c.exit);
        EXPECT_EQ(shown->GetItemCount(), static_cast<int>(CPtaCommandBar::Items(c.mode).size()));
        for (int kind = 0; kind < CFrameBars::kCommandBarCount; ++kind)
            EXPECT_EQ(bars.GetCommandBar(kind)->IsSetUp(), kind == c.mode) << kind;
        // The choice changed while the bar is up reaches it at once.
        bars.SetExitCommand(!c.unfinished);
        EXPECT_NE(shown->GetExitCommand(), c.exit);
        own->DestroyWindow();
    }
}

// An item's rectangle on a bar.
RECT ItemRect(CPtaCommandBar& bar, int index) {
    RECT rect{};
    bar.SendToolbarMessage(TWM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// On every bar, whatever the frame's width: exit ends at the bar's right
// edge with help against it, the filler reaches from the last group to help,
// each picture stands in the gap after its button, and the front bar's band
// ends where the filler begins.
TEST(CommandBarLayout, HelpAndExitFollowTheRightEdgeAndThePicturesStandInTheGaps) {
    for (int kind = 0; kind < CFrameBars::kCommandBarCount; ++kind) {
        SCOPED_TRACE(kind);
        auto* own = new CFwFrameWnd;
        ASSERT_TRUE(own->CreateFrame(nullptr, "bars", WS_OVERLAPPEDWINDOW, CFwRect(0, 0, 1200, 400), nullptr, nullptr,
                                     0, nullptr));
        CFrameBars bars;
        ASSERT_TRUE(bars.Create(*own, nullptr));
        ASSERT_TRUE(bars.ShowModeBars(kind, 0, false, false));
        CPtaCommandBar& bar = *bars.GetCommandBar(kind);
        const int exit = CPtaCommandBar::ExitIndex(kind);
        const std::span<const CommandBarItem> items = CPtaCommandBar::Items(kind);
        for (const int width : {1200, 900, 1600, 1024}) {
            SCOPED_TRACE(width);
            ::SetWindowPos(own->m_hWnd, nullptr, 0, 0, width, 400,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            own->RecalcLayout();
            // The bar lays its items out as it paints.
            ::RedrawWindow(own->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            RECT client{};
            ::GetClientRect(bar.m_hWnd, &client);
            RECT frameClient{}, barWindow{};
            ::GetClientRect(own->m_hWnd, &frameClient);
            ::GetWindowRect(bar.m_hWnd, &barWindow);
            EXPECT_EQ(barWindow.right - barWindow.left, frameClient.right) << "the bar spans the frame";
            const RECT exitAt = ItemRect(bar, exit), helpAt = ItemRect(bar, exit - 1), last = ItemRect(bar, exit - 2);
            EXPECT_EQ(exitAt.right, client.right);
            EXPECT_EQ(helpAt.right, exitAt.left);
            ASSERT_NE(bar.GetFiller(), nullptr);
            const RECT filler = ChildRect(bar.m_hWnd, bar.GetFiller());
            EXPECT_EQ(filler.left, last.right);
            EXPECT_EQ(filler.right, helpAt.left);
            EXPECT_TRUE(HasVisibleStyle(bar.GetFiller()));
            for (const CommandBarPicture& picture : CPtaCommandBar::Pictures(kind)) {
                HWND window = ::GetDlgItem(bar.m_hWnd, static_cast<int>(picture.controlId));
                ASSERT_NE(window, nullptr) << picture.controlId;
                EXPECT_TRUE(HasVisibleStyle(window)) << picture.controlId;
                const auto after = std::find_if(items.begin(), items.end(),
                                                [&](const CommandBarItem& i) { return i.command == picture.after; });
                const int index = static_cast<int>(after - items.begin());
                const RECT at = ChildRect(bar.m_hWnd, window);
                EXPECT_EQ(at.left, ItemRect(bar, index).right) << picture.controlId;
                EXPECT_EQ(at.right, ItemRect(bar, index + 1).left) << picture.controlId;
            }
            HWND band = bar.GetBand();
            EXPECT_EQ(band != nullptr, kind == 0);
            if (band) {
                const RECT at = ChildRect(bar.m_hWnd, band);
                EXPECT_TRUE(HasVisibleStyle(band));
                EXPECT_EQ(at.right, filler.left);
                EXPECT_EQ(at.bottom - at.top, CPtaCommandBar::kBandHeight);
            }
        }
        own->DestroyWindow();
    }
}

// The size of a bitmap resource of the test program; none when it is missing.
SIZE BitmapSize(const std::string& name) {
    HBITMAP bitmap = static_cast<HBITMAP>(::LoadImageA(::GetModuleHandleW(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, 0));
    BITMAP info{};
    if (!bitmap || !::GetObjectA(bitmap, sizeof info, &info))
        info = BITMAP{};
    if (bitmap)
        ::DeleteObject(bitmap);
    return SIZE{info.bmWidth, info.bmHeight};
}

// The screen's resolution picks the pictures' size; every button of every
// bar has its picture at each size.
TEST(CommandBarPictures, EachResolutionHasItsSizeAndEveryButtonItsPicture) {
    struct Case {
        int dpi;
        int resolutionClass;
        int side;
    };
    const Case cases[] = {
        {72, 0, 32},  {96, 0, 32},  {119, 0, 32}, {120, 1, 40}, {143, 1, 40},
        {144, 2, 48}, {191, 2, 48}, {192, 3, 64}, {288, 3, 64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPtaCommandBar::ResolutionClass(c.dpi), c.resolutionClass) << c.dpi;
        EXPECT_EQ(CPtaCommandBar::PictureSide(c.dpi), c.side) << c.dpi;
    }
    for (int dpi : {96, 120, 144, 192}) {
        const int side = CPtaCommandBar::PictureSide(dpi), button = side + 8;
        for (int kind = 0; kind < 4; ++kind) {
            const std::span<const CommandBarItem> items = CPtaCommandBar::Items(kind);
            for (const CommandBarItem& item : items) {
                const SIZE size = BitmapSize(CPtaCommandBar::PictureName(item, dpi));
                EXPECT_EQ(size.cx, side) << CPtaCommandBar::PictureName(item, dpi);
                EXPECT_EQ(size.cy, side) << CPtaCommandBar::PictureName(item, dpi);
            }
            // The pictures between the groups fill the gap the toolbar leaves
            // (two fifths of a button) at the button's height, and each
            // stands after a button of its bar that has one after it.
            for (const CommandBarPicture& picture : CPtaCommandBar::Pictures(kind)) {
                const SIZE size = BitmapSize(CPtaCommandBar::PictureName(picture, dpi));
                EXPECT_EQ(size.cx, CPtaCommandBar::GroupGap(dpi)) << CPtaCommandBar::PictureName(picture, dpi);
                EXPECT_EQ(size.cy, button) << CPtaCommandBar::PictureName(picture, dpi);
                const auto after = std::find_if(items.begin(), items.end(),
                                                [&](const CommandBarItem& i) { return i.command == picture.after; });
                ASSERT_NE(after, items.end()) << picture.controlId;
                EXPECT_LT(after - items.begin() + 1, CPtaCommandBar::ExitIndex(kind)) << picture.controlId;
                EXPECT_TRUE((after + 1)->groupStart) << picture.controlId << ": no gap to stand in";
            }
        }
    }
    EXPECT_EQ(BitmapSize("TBBAND").cy, CPtaCommandBar::kBandHeight);
}

}  // namespace
