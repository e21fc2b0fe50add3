// Frame layout: bars around the MDI client, delayed layout, inside borders,
// dynamic bar sizes and layout modes, the dialog bar.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FrameTestSupport.h"
#include "TestSupport.h"
#include "framework/FwDialogBar.h"
#include "framework/FwDockBar.h"
#include "framework/FwMDIFrameWnd.h"
#include "framework/FwSplitterWnd.h"
#include "framework/FwView.h"
#include "framework/FwToolBar.h"

namespace {

using namespace fwtest;

// Builds real frames with control bars and checks in pixels how bars size themselves and what a
// layout leaves for the MDI client. Bars are attached to a frame by creation or docking,
// RecalcLayout or an idle pass places them, and ClientOf reads the outcome in the parent's client
// coordinates, so expected edges are plain sums of bar thicknesses. Frames are allocated with new,
// while bars are locals declared before the FrameGuard, so the guard is destroyed first, while the
// bars still exist. Later tests add toolbar painting and a split MDI child.
CFwRect ClientOf(HWND child, HWND parent) {
    CFwRect r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

CFwMDIFrameWnd* MakeMdiFrame(int cx = 640, int cy = 480) {
    auto* frame = new CFwMDIFrameWnd;
    // A frame that cannot load gives null, which callers assert on before they use it.
    if (!frame->LoadFrame(108, WS_OVERLAPPEDWINDOW)) {
        return nullptr;
    }
    // The size is that of the whole window, borders and caption included, so tests measure the
    // client area and do not assume it.
    frame->SetWindowPos(static_cast<HWND>(nullptr), 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    return frame;
}

struct BarSpec {
    DWORD align;
    // Height for a top or bottom bar, width for a left or right one.
    int thickness;
    bool visible;
};

struct LayoutCase {
    const char* name;
    std::vector<BarSpec> bars;
};

TEST(FrameLayout, MdiClientIsWhatVisibleBarsLeave) {
    const LayoutCase cases[] = {
        {"no bars", {}},
        {"top and bottom", {{CBRS_TOP, 28, true}, {CBRS_BOTTOM, 20, true}}},
        {"toolbar, status, right, hidden",
         {{CBRS_TOP, 28, true}, {CBRS_BOTTOM, 20, true}, {CBRS_RIGHT, 30, true}, {CBRS_TOP, 40, false}}},
        {"two on the left", {{CBRS_LEFT, 15, true}, {CBRS_LEFT, 25, true}, {CBRS_BOTTOM, 10, false}}},
    };
    TestApp app;
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<FixedBar>> bars;
        CFwMDIFrameWnd* frame = MakeMdiFrame();
        ASSERT_NE(frame, nullptr);
        FrameGuard guard(frame);
        // The strips expected to be taken from each side, summed as the bars are made.
        int top = 0, bottom = 0, left = 0, right = 0;
        UINT id = 0xE810;
        for (const BarSpec& spec : c.bars) {
            const bool horz = (spec.align & CBRS_ORIENT_HORZ) != 0;
            // The thickness goes across the bar; the length is given as 0 because it follows from
            // the frame.
            bars.push_back(std::make_unique<FixedBar>(horz ? 0 : spec.thickness, horz ? spec.thickness : 0));
            ASSERT_TRUE(bars.back()->Make(frame, spec.align, id++, spec.visible));
            // Hidden bars still belong to the frame but take no space. The conditional below picks
            // one of the four sums to add to: two visible left bars of 15 and 25 give left = 40,
            // and in the third case the hidden 40 is left out, so top stays 28.
            if (spec.visible) {
                ((spec.align & CBRS_ALIGN_TOP) ? top : (spec.align & CBRS_ALIGN_BOTTOM) ? bottom
                                                   : (spec.align & CBRS_ALIGN_LEFT)     ? left
                                                                                        : right) += spec.thickness;
            }
        }
        // The bars were added after the frame was loaded and sized, so a new layout has to run
        // before measuring.
        frame->RecalcLayout();
        CFwRect client;
        frame->GetClientRect(&client);
        EXPECT_EQ(ClientOf(frame->m_hWndMDIClient, frame->m_hWnd),
                  CFwRect(left, top, client.right - right, client.bottom - bottom));
        // Leave the frame before the bars it lays out.
        frame->DestroyWindow();
    }
}

TEST(FrameLayout, DelayedShowControlBarWaitsForIdle) {
    TestApp app;
    FixedBar right(30, 0);
    CFwMDIFrameWnd* frame = MakeMdiFrame();
    ASSERT_NE(frame, nullptr);
    FrameGuard guard(frame);
    ASSERT_TRUE(right.Make(frame, CBRS_RIGHT, 0xE810));
    frame->RecalcLayout();
    app.m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOWNA);
    const CFwRect before = ClientOf(frame->m_hWndMDIClient, frame->m_hWnd);

    // With the delay flag the bar already reports itself hidden, but its strip stays reserved: the
    // client keeps its rectangle and FW_IDLE_LAYOUT marks the pending work.
    frame->ShowControlBar(&right, FALSE, TRUE);
    EXPECT_FALSE(right.IsVisible());
    EXPECT_EQ(ClientOf(frame->m_hWndMDIClient, frame->m_hWnd), before);
    EXPECT_TRUE(frame->m_nIdleFlags & FW_IDLE_LAYOUT);

    app.OnIdle(0);
    // One idle pass does the pending layout: the client's right edge moves out by the bar's 30
    // pixels and the flag is cleared.
    EXPECT_EQ(ClientOf(frame->m_hWndMDIClient, frame->m_hWnd).right, before.right + 30);
    EXPECT_FALSE(frame->m_nIdleFlags & FW_IDLE_LAYOUT);

    frame->ShowControlBar(&right, TRUE, FALSE);  // at once
    // Without the delay the layout runs inside the call, so no idle pass is needed and the client
    // is back at its first rectangle.
    EXPECT_EQ(ClientOf(frame->m_hWndMDIClient, frame->m_hWnd), before);
    app.m_pMainWnd = nullptr;
}

TEST(FrameLayout, InsideBordersShrinkTheBarsClient) {
    struct Case {
        DWORD align;
        CFwSize content;
        CFwSize clientLoss;  // window size minus client size
    } cases[] = {
        {CBRS_TOP, CFwSize(0, 10), CFwSize(6 + 6, 3 + 3)},
        {CBRS_LEFT, CFwSize(10, 0), CFwSize(3 + 3, 6 + 6)},  // left/right borders turn to top/bottom
    };
    TestApp app;
    for (const Case& c : cases) {
        FixedBar bar(c.content.cx, c.content.cy);
        // Borders are set before the bar is made and laid out. They are given as for a horizontal
        // bar: 6 at each end along its length, 3 on each side across it.
        bar.m_cxLeftBorder = 6;
        bar.m_cxRightBorder = 6;
        bar.m_cyTopBorder = 3;
        bar.m_cyBottomBorder = 3;
        CFwMDIFrameWnd* frame = MakeMdiFrame();
        ASSERT_NE(frame, nullptr);
        FrameGuard guard(frame);
        ASSERT_TRUE(bar.Make(frame, c.align, 0xE810));
        frame->RecalcLayout();
        CFwRect window, client;
        bar.GetWindowRect(&window);
        bar.GetClientRect(&client);
        // For the top bar the window is 12 wider and 6 higher than its client; for the left bar it
        // is 6 wider and 12 higher. With a content of 10, the bar is 10 + 3 + 3 = 16 thick in both
        // cases.
        EXPECT_EQ(window.Width() - client.Width(), c.clientLoss.cx);
        EXPECT_EQ(window.Height() - client.Height(), c.clientLoss.cy);
        // The bar's thickness is its content plus the borders across it.
        EXPECT_EQ((c.align & CBRS_ORIENT_HORZ) ? client.Height() : client.Width(),
                  (c.align & CBRS_ORIENT_HORZ) ? c.content.cy : c.content.cx);
        // The bar ends with this round of the loop, so its frame is destroyed first.
        frame->DestroyWindow();
    }
}

TEST(FrameLayout, ToolBarSizesFollowTheLayoutMode) {
    TestApp app;
    CFwToolBar bar;
    CFwMDIFrameWnd* frame = MakeMdiFrame();
    ASSERT_NE(frame, nullptr);
    FrameGuard guard(frame);
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC));
    const UINT ids[] = {32769, 32770, 32771, 32772, 32773, 32774};
    ASSERT_TRUE(bar.SetButtons(ids, 6));
    bar.SetSizes(CFwSize(24, 22), CFwSize(16, 15));
    // The control decides the real button size, which may differ from the one asked for, so the
    // expected sizes are built from its answer.
    const DWORD buttonSize = static_cast<DWORD>(bar.SendMessage(TB_GETBUTTONSIZE));
    const int bw = LOWORD(buttonSize);
    const int bh = HIWORD(buttonSize);

    // Six buttons in one row or one column, with 12 added along the bar and 6 across it. If a
    // button were 24 by 22, the horizontal bar would be 156 by 28 and the vertical one 30 by 144.
    EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK), CFwSize(6 * bw + 12, bh + 6));
    EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_VERTDOCK), CFwSize(bw + 6, 6 * bh + 12));
    // When asked to stretch, the bar answers with a very large width instead of its own; the space
    // it really gets is up to the layout.
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE).cx, 32767);

    frame->EnableDocking(CBRS_ALIGN_ANY);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar);
    // The committed width checked next belongs to a floating bar, so the bar is taken out of its
    // dock first.
    frame->FloatControlBar(&bar, CFwPoint(100, 100));
    ASSERT_TRUE(bar.IsFloating());
    // A committed length on a floating bar becomes its remembered width.
    EXPECT_EQ(bar.CalcDynamicLayout(3 * bw + 12, LM_HORZ | LM_COMMIT), CFwSize(3 * bw + 12, 2 * bh + 6));
    // The remembered width leaves out the 12 for the borders. With 24-pixel buttons, a committed
    // 84 holds three buttons a row, making two rows, and 72 is stored.
    EXPECT_EQ(bar.m_nMRUWidth, 3 * bw);
    // Asking by remembered width adds the 12 back and gives the same two rows.
    EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH), CFwSize(3 * bw + 12, 2 * bh + 6));
    // Without commit the width is only a question.
    bar.CalcDynamicLayout(bw + 12, LM_HORZ);
    EXPECT_EQ(bar.m_nMRUWidth, 3 * bw);
}

TEST(FrameLayout, DockBarsAskBarsByWhereTheyAre) {
    TestApp app;
    FixedBar bar(40, 20);
    // Marks the bar as dynamic, so that it is asked for its size by layout mode; the bar records
    // those modes for the checks below.
    bar.m_dwStyle |= CBRS_SIZE_DYNAMIC;
    CFwMDIFrameWnd* frame = MakeMdiFrame();
    ASSERT_NE(frame, nullptr);
    FrameGuard guard(frame);
    ASSERT_TRUE(bar.Make(frame, CBRS_TOP | CBRS_SIZE_DYNAMIC, 0xE810));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    struct Case {
        const char* name;
        UINT dockBar;  // 0: floating
        DWORD mode;
    } cases[] = {
        {"top", FW_IDW_DOCKBAR_TOP, LM_HORZ | LM_HORZDOCK},
        {"left", FW_IDW_DOCKBAR_LEFT, LM_VERTDOCK},
        {"floating", 0, LM_HORZ | LM_MRUWIDTH},
        {"bottom", FW_IDW_DOCKBAR_BOTTOM, LM_HORZ | LM_HORZDOCK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the requests left by the previous position, so the list holds just those caused
        // by this move.
        bar.modes.clear();
        if (c.dockBar) {
            frame->DockControlBar(&bar, c.dockBar);
            EXPECT_FALSE(bar.IsFloating());
        } else {
            frame->FloatControlBar(&bar, CFwPoint(50, 50));
            EXPECT_TRUE(bar.IsFloating());
        }
        // Without this check an empty list would pass the loop below without testing anything.
        ASSERT_FALSE(bar.modes.empty());
        for (DWORD mode : bar.modes) {
            EXPECT_EQ(mode, c.mode);
        }
    }
    // Docked at the bottom: the bar's strip is taken from the MDI client.
    CFwRect client;
    frame->GetClientRect(&client);
    // Relies on "bottom" being the last case: the bar is still docked there and takes its height
    // of 20.
    EXPECT_EQ(ClientOf(frame->m_hWndMDIClient, frame->m_hWnd).bottom, client.bottom - 20);
}

TEST(FrameLayout, DockBarWrapsBarsThatDoNotFit) {
    TestApp app;
    // The heights differ so that the row offsets show which bar landed where.
    FixedBar a(300, 20), b(300, 25), c(300, 10);
    CFwMDIFrameWnd* frame = MakeMdiFrame(500, 400);  // client narrower than two bars
    ASSERT_NE(frame, nullptr);
    FrameGuard guard(frame);
    frame->EnableDocking(CBRS_ALIGN_TOP);
    for (FixedBar* bar : {&a, &b, &c}) {
        ASSERT_TRUE(bar->Make(frame, CBRS_TOP, 0xE810));
        bar->EnableDocking(CBRS_ALIGN_TOP);
        // Docked one after another, so a, b and c take the rows from top to bottom.
        frame->DockControlBar(bar);
    }
    auto* dock = static_cast<CFwDockBar*>(frame->GetControlBar(FW_IDW_DOCKBAR_TOP));
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->GetDockedCount(), 3);
    // Three rows: each bar is wider than what is left of the row.
    EXPECT_EQ(ClientOf(frame->m_hWndMDIClient, frame->m_hWnd).top, 20 + 25 + 10);
    EXPECT_EQ(ClientOf(b.m_hWnd, dock->m_hWnd).top, 20);

    // Taking a bar out closes its row.
    ASSERT_TRUE(dock->RemoveBar(&b));
    // Taken out of the dock, b is still a window of its own, so it is hidden before the new
    // layout.
    b.ShowWindow(SW_HIDE);
    frame->RecalcLayout();
    EXPECT_EQ(dock->GetDockedCount(), 2);
    // With b's row of 25 gone, the client starts at 30 instead of 55.
    EXPECT_EQ(ClientOf(frame->m_hWndMDIClient, frame->m_hWnd).top, 20 + 10);
}

TEST(FrameLayout, DialogBarHasTheTemplateSizeAndUpdatesItsButtons) {
    TestApp app;
    CFwDialogBar bar;
    auto* frame = new RecordingFrame;
    ASSERT_TRUE(frame->LoadFrame(108, WS_OVERLAPPEDWINDOW));
    FrameGuard guard(frame);
    frame->SetWindowPos(static_cast<HWND>(nullptr), 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(bar.Create(frame, 344, WS_VISIBLE | CBRS_TOP, 344));
    EXPECT_EQ(bar.GetDlgCtrlID(), 344);
    // Dialog units, converted with the bar's own font, so the expected pixels follow that font.
    RECT templ{0, 0, 120, 20};
    ::MapDialogRect(bar.m_hWnd, &templ);
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), CFwSize(templ.right, templ.bottom));
    // Stretching replaces the width alone; the height remains the template's.
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE), CFwSize(32767, templ.bottom));
    frame->RecalcLayout();
    EXPECT_EQ(ClientOf(bar.m_hWnd, frame->m_hWnd).Height(), templ.bottom);

    HWND print = ::GetDlgItem(bar.m_hWnd, static_cast<int>(kIdPrint));
    HWND open = ::GetDlgItem(bar.m_hWnd, static_cast<int>(kIdOpen));
    // The second argument says whether to disable buttons without a handler. With FALSE the print
    // button stays enabled although the frame has no handler for it; the next call passes TRUE and
    // disables it.
    bar.OnUpdateCmdUI(frame, FALSE);
    EXPECT_TRUE(::IsWindowEnabled(print));
    bar.OnUpdateCmdUI(frame, TRUE);
    EXPECT_FALSE(::IsWindowEnabled(print));  // nobody handles it
    EXPECT_TRUE(::IsWindowEnabled(open));    // the frame does

    // A click on a bar button reaches the frame's command map.
    ::SendMessageA(bar.m_hWnd, WM_COMMAND, MAKEWPARAM(kIdOpen, BN_CLICKED), reinterpret_cast<LPARAM>(open));
    // SendMessageA returns after the message is handled, so the count can be read at once.
    EXPECT_EQ(frame->opens, 1);
}

// Has no behaviour of its own; the runtime class is what lets the splitter create it as a pane.
class DemoPane : public CFwView {
    FW_DECLARE_DYNCREATE(DemoPane)
};
FW_IMPLEMENT_DYNCREATE(DemoPane, CFwView)

// A child frame split into two columns, as the card window is.
class SplitChild : public CFwMDIChildWnd {
    FW_DECLARE_DYNCREATE(SplitChild)
public:
    CFwSplitterWnd splitter;
    // Runs while the frame is being created. The grid must exist before its panes can be filled,
    // and the chain stops at the first failure, which then fails the frame's client creation.
    // Column 0 asks for 150 pixels; column 1 asks for none and takes what is left.
    BOOL OnCreateClient(CREATESTRUCTA*, CFwCreateContext* context) override {
        return splitter.CreateStatic(this, 1, 2) &&
               splitter.CreateView(0, 0, FW_RUNTIME_CLASS(DemoPane), CFwSize(150, 100), context) &&
               splitter.CreateView(0, 1, FW_RUNTIME_CLASS(DemoPane), CFwSize(0, 0), context);
    }
};
FW_IMPLEMENT_DYNCREATE(SplitChild, CFwMDIChildWnd)

// The control bar's own face painting must leave the buttons to the toolbar
// control: a button with a black picture shows black.
TEST(FrameLayout, AToolBarsButtonsArePaintedByItsControl) {
    TestApp app;
    CFwToolBar bar;
    CFwMDIFrameWnd* frame = MakeMdiFrame();
    ASSERT_NE(frame, nullptr);
    FrameGuard guard(frame);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC));
    const UINT ids[] = {32769};
    ASSERT_TRUE(bar.SetButtons(ids, 1));
    bar.SetSizes(CFwSize(24, 22), CFwSize(16, 15));
    BITMAPINFO info{};
    // A 16 by 15 picture at 24 bits per pixel, matching the image size given to SetSizes.
    info.bmiHeader = {sizeof info.bmiHeader, 16, 15, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP black = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);  // zero: black
    ASSERT_NE(black, nullptr);
    // With a null instance, the second field is read as a bitmap handle and not as a resource id.
    TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(black)};
    ASSERT_NE(bar.SendMessage(TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&add)), -1);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar);
    frame->ShowWindow(SW_SHOWNA);
    // The bar must be shown and laid out before the forced redraw, since the pixels are read back
    // from the window itself.
    frame->RecalcLayout();
    ::RedrawWindow(bar.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpPending();
    RECT button{};
    bar.GetItemRect(0, &button);
    HDC dc = ::GetDC(bar.m_hWnd);
    int blackPixels = 0;
    for (int y = button.top; y < button.bottom; ++y)
        for (int x = button.left; x < button.right; ++x)
            blackPixels += ::GetPixel(dc, x, y) == RGB(0, 0, 0);
    ::ReleaseDC(bar.m_hWnd, dc);
    // The picture has 16 * 15 = 240 black pixels. The limit of 100 leaves room for drawing
    // differences but fails if the bar's face covers the button.
    EXPECT_GT(blackPixels, 100);
    ::DeleteObject(black);
}

// The MDI client has no scroll bars from the start: made with them, it kept
// them until its first posted layout of its children, so the first screen
// was laid out and painted beside them and again once they went.
TEST(FrameLayout, TheMdiClientHasNoScrollBarsBeforeOrBesideAMaximizedChild) {
    TestApp app;
    CFwMDIFrameWnd* frame = MakeMdiFrame();
    ASSERT_NE(frame, nullptr);
    FrameGuard guard(frame);
    app.m_pMainWnd = frame;
    // Reads the style afresh at each call; the result is 0 only when both scroll bars are absent.
    const auto bars = [&] {
        return ::GetWindowLongW(frame->m_hWndMDIClient, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL);
    };
    EXPECT_EQ(bars(), 0) << "as made";
    frame->ShowWindow(SW_SHOWNA);
    frame->RecalcLayout();
    EXPECT_EQ(bars(), 0) << "laid out, no child";

    auto* child = new SplitChild;
    ASSERT_TRUE(child->LoadFrame(111, WS_CHILD | WS_OVERLAPPEDWINDOW, frame));
    // There is no document, so null is passed; TRUE asks for the frame to be made visible.
    child->InitialUpdateFrame(nullptr, TRUE);
    child->MDIMaximize();
    // The maximized child fills the whole client before anything posted runs.
    const CFwRect client = ClientOf(frame->m_hWndMDIClient, frame->m_hWnd);
    RECT inside{};
    ::GetClientRect(frame->m_hWndMDIClient, &inside);
    // The client window's sunken edge takes SM_CXEDGE on both sides. At 624 wide with 2-pixel
    // edges the inside is 620; a vertical scroll bar would make it smaller. This is measured
    // before PumpPending, so a posted layout cannot hide a bar that was there at first.
    EXPECT_EQ(inside.right, client.Width() - 2 * ::GetSystemMetrics(SM_CXEDGE)) << "no vertical bar";
    PumpPending();
    EXPECT_EQ(bars(), 0) << "beside a maximized child";
    app.m_pMainWnd = nullptr;
}

TEST(FrameLayout, MdiFrameWithToolBarStatusBarAndSplitChild) {
    TestApp app;
    CFwToolBar toolbar;
    StatusBar status;
    CFwMDIFrameWnd* frame = MakeMdiFrame();
    ASSERT_NE(frame, nullptr);
    FrameGuard guard(frame);
    app.m_pMainWnd = frame;
    frame->EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(toolbar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_FLYBY | CBRS_SIZE_DYNAMIC));
    const UINT ids[] = {kIdOpen, FW_ID_SEPARATOR, kIdPrint};
    ASSERT_TRUE(toolbar.SetButtons(ids, 3));
    toolbar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&toolbar);
    ASSERT_TRUE(status.Make(frame));
    frame->ShowWindow(SW_SHOWNA);
    // Places the docked toolbar and the status bar before the child is created, so the child is
    // maximized into the final client area.
    frame->RecalcLayout();

    auto* child = new SplitChild;
    ASSERT_TRUE(child->LoadFrame(111, WS_CHILD | WS_OVERLAPPEDWINDOW, frame));
    child->InitialUpdateFrame(nullptr, TRUE);
    child->MDIMaximize();
    PumpPending();

    const CFwRect clientArea = ClientOf(frame->m_hWndMDIClient, frame->m_hWnd);
    // The toolbar sits inside a dock bar, yet both rectangles are mapped to the frame, so equal
    // edges mean there is neither gap nor overlap.
    EXPECT_EQ(clientArea.top, ClientOf(toolbar.m_hWnd, frame->m_hWnd).bottom);
    EXPECT_EQ(clientArea.bottom, ClientOf(status.m_hWnd, frame->m_hWnd).top);
    EXPECT_EQ(frame->MDIGetActive(), child);
    int cur = 0, minSize = 0;
    child->splitter.GetColumnInfo(0, cur, minSize);
    // Maximizing widens the child, but the first column keeps its 150; the extra width goes to the
    // second.
    EXPECT_EQ(cur, 150);
    ASSERT_NE(child->splitter.GetPane(0, 1), nullptr);
    EXPECT_TRUE(child->splitter.GetPane(0, 1)->IsWindowVisible());
    // Cleared before the guard and then the app are destroyed, so the app does not keep a pointer
    // to the frame.
    app.m_pMainWnd = nullptr;
}

}  // namespace
