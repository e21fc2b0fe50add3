// The icon pattern editor on a real window: fitting itself to square cells,
// the drawing tools, flood fill against replace, and the events it raises.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "WindowTestKit.h"
#include "controls/dialog/DialogControls.h"
#include "controls/dialog/patterns/QNIconPatternEdit.h"
#include "framework/FwCmdTarget.h"
#include "framework/FwEventSinkMap.h"
#include "framework/FwException.h"
#include "framework/FwWinApp.h"
#include "uilib/controls/QxControlClass.h"

namespace {

using Edit = CQNIconPatternEdit;
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

class EditTestApp : public CFwWinApp {
public:
    EditTestApp() : CFwWinApp("IconPatternEditTests") {}
    LRESULT ProcessWndProcException(CFwException* e, const MSG* msg) override {
        return CFwWinApp::DefaultWndProcException(e, msg, FALSE);
    }
};

// One event copied out of its call: the id and the arguments as numbers, in the order in which the
// event declares them.
struct Raised {
    DISPID id;
    std::vector<long> numbers;
};

class EventParent : public CFwWnd {
public:
    // Records control events and answers TRUE, so they count as handled here. Other codes, events
    // without data and calls with an info pointer go on to the base class.
    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override {
        if (code != FW_CN_EVENT || !extra || info)
            return CFwWnd::OnCmdMsg(id, code, extra, info);
        auto* event = static_cast<CFwControlEvent*>(extra);
        Raised raised{event->m_dispid, {}};
        DISPPARAMS* params = event->m_pDispParams;
        // DISPPARAMS stores arguments last to first, so counting down restores the declared order:
        // with two arguments the indices are 1, then 0. Testing before the decrement keeps the
        // unsigned index from wrapping, and null params give no round at all.
        for (UINT i = params ? params->cArgs : 0; i-- > 0;) {
            const VARIANT& v = params->rgvarg[i];
            // VARIANT_TRUE is -1, so a BOOL is folded to 1 or 0. Other arguments are read straight
            // from lVal without conversion.
            raised.numbers.push_back(v.vt == VT_BOOL ? (v.boolVal ? 1 : 0) : v.lVal);
        }
        events.push_back(raised);
        return TRUE;
    }
    bool Has(DISPID id) const { return Find(id) != nullptr; }
    // The last event of that id, or null.
    const Raised* Find(DISPID id) const {
        // Searches from the newest event back. The pointer leads into the vector, so it holds only
        // until another event is recorded or the list is cleared.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->id == id)
                return &*it;
        return nullptr;
    }
    std::vector<Raised> events;
};

class IconPatternEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A function-local static is built on the first SetUp and lives until the process ends, so
        // the tests of this fixture share one application object.
        static EditTestApp app;
        InstallDialogControls();
        ASSERT_TRUE(RegisterLibraryClassByName(L"QNIconPatternEdit10", ::GetModuleHandleA(nullptr)));
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "icons", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, 0));
    }
    void TearDown() override {
        // A test that stops between press and release can leave the mouse captured, which would
        // disturb the next one.
        if (::GetCapture())
            ::ReleaseCapture();
        parent.DestroyWindow();
    }
    // An editor of columns x rows cells, painted once.
    Edit* Make(int width, int height, int columns = 16, int rows = 16, bool grid = false) {
        // The window class creates the control object, which is then looked up by its handle. The
        // handle stays in the fixture, so At, Press and Colour work on the editor made last.
        // UpdateWindow paints at once, with no message loop needed.
        window = ::CreateWindowExA(0, "QNIconPatternEdit10", "", WS_CHILD | WS_VISIBLE, 10, 10, width, height,
                                   parent.m_hWnd, reinterpret_cast<HMENU>(4175), ::GetModuleHandleA(nullptr),
                                   nullptr);
        auto* edit = dynamic_cast<Edit*>(CQxCustomControl::FromHandle(window));
        if (!edit)
            return nullptr;
        // The mask is set before the cell counts and the first paint, so a resize event raised by
        // either reaches the parent.
        edit->Dispatch().m_dwEventMask = 0xFF;
        edit->SetGridMode(grid);
        edit->SetPatternSize(columns, rows);
        ::InvalidateRect(window, nullptr, TRUE);
        ::UpdateWindow(window);
        return edit;
    }
    // Gives the middle of a cell, well away from frame and grid lines. With a client width of 162
    // and 8 columns, x = 3 gives 7 * 162 / 16 = 70. The client size is read anew for each call
    // because the editor may have resized itself.
    LPARAM At(Edit* edit, int x, int y) {
        RECT client;
        ::GetClientRect(window, &client);
        SIZE size = edit->GetPatternSize();
        return MAKELPARAM((2 * x + 1) * client.right / (2 * size.cx), (2 * y + 1) * client.bottom / (2 * size.cy));
    }
    // Sends any mouse message, moves and releases included, and returns when the editor has
    // handled it. No key or button flags are passed.
    void Press(Edit* edit, UINT down, int x, int y) { ::SendMessageA(window, down, 0, At(edit, x, y)); }
    // A transparent cell reads as CLR_NONE whatever colour is stored in it. The start value 1 is a
    // colour that no test expects.
    COLORREF Colour(Edit* edit, int x, int y) {
        COLORREF colour = 1;
        BOOL painted = FALSE;
        edit->GetCell(x, y, &colour, &painted);
        return painted ? colour : CLR_NONE;
    }

    EventParent parent;
    HWND window = nullptr;
};

TEST_F(IconPatternEditTest, FirstPaintFitsWholeSquareCells) {
    // The cell is the larger of the two whole quotients after taking off the frame. For 174 x 208,
    // 172 / 16 gives 10 and 206 / 16 gives 12, so the side is 194. For 170 x 150 with the grid,
    // 169 / 16 gives 10 and 149 / 16 gives 9, so it is 161.
    struct Case {
        int width, height;
        bool grid;
        int expected;  // width and height afterwards
        bool resized;
    } cases[] = {
        {174, 208, false, 16 * 12 + 2, true},  // 116 x 128 dialog units: the larger whole cell wins
        {162, 162, false, 162, false},         // 10-pixel cells and the 2-pixel frame: a fit
        {161, 161, true, 161, false},          // with the grid the frame is 1
        {170, 150, true, 16 * 10 + 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // Cleared before Make, because the resize event comes while Make is running.
        parent.events.clear();
        Edit* edit = Make(c.width, c.height, 16, 16, c.grid);
        ASSERT_NE(edit, nullptr);
        RECT client;
        ::GetClientRect(window, &client);
        EXPECT_EQ(client.right, c.expected);
        EXPECT_EQ(client.bottom, c.resized ? c.expected : c.height);
        EXPECT_EQ(parent.Has(Edit::kEventResized), c.resized);
        ::DestroyWindow(window);
    }
}

TEST_F(IconPatternEditTest, ShapesDrawOnReleaseAndNotOnTheSameCell) {
    Edit* edit = Make(162, 162, 8, 8);
    ASSERT_NE(edit, nullptr);
    // The first argument picks the left button, the second makes it erase and the third is its
    // colour.
    edit->SetButton(true, FALSE, kRed);
    struct Case {
        int tool;
        DISPID shapeEvent;
    } cases[] = {{Edit::kLine, Edit::kEventLine},
                 {Edit::kEllipse, Edit::kEventEllipse},
                 {Edit::kFilledRectangle, Edit::kEventRectangle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // Starts each tool on a white grid, so the white cell checked below can only have been
        // spoilt by this click.
        edit->CreateBuffers();
        edit->SetTool(c.tool);
        parent.events.clear();
        Press(edit, WM_LBUTTONDOWN, 3, 3);
        Press(edit, WM_LBUTTONUP, 3, 3);
        EXPECT_FALSE(parent.Has(c.shapeEvent));
        EXPECT_TRUE(parent.Has(Edit::kEventUndoState));  // the snapshot is still taken
        EXPECT_EQ(Colour(edit, 3, 3), kWhite);
    }
    // A line from corner to corner lights the diagonal.
    edit->CreateBuffers();
    edit->SetTool(Edit::kLine);
    parent.events.clear();
    Press(edit, WM_LBUTTONDOWN, 0, 0);
    // The move goes to (4, 4) but the release to (7, 7): the line must end where the button is let
    // go, not where the last move was.
    Press(edit, WM_MOUSEMOVE, 4, 4);
    Press(edit, WM_LBUTTONUP, 7, 7);
    const Raised* line = parent.Find(Edit::kEventLine);
    ASSERT_NE(line, nullptr);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Colour(edit, i, i), kRed) << i;
    EXPECT_EQ(Colour(edit, 1, 0), kWhite);
    // The event carries the start cell, the end cell, the colour and a flag that is 1 for
    // painting; an erasing pen reports 0 there.
    EXPECT_EQ(line->numbers, (std::vector<long>{0, 0, 7, 7, static_cast<long>(kRed), 1}));
    // A filled rectangle covers its inside, an outline does not.
    edit->CreateBuffers();
    edit->SetTool(Edit::kRectangle);
    Press(edit, WM_LBUTTONDOWN, 1, 1);
    Press(edit, WM_LBUTTONUP, 5, 4);
    EXPECT_EQ(Colour(edit, 1, 1), kRed);
    EXPECT_EQ(Colour(edit, 5, 4), kRed);
    // Cell (3, 2) lies strictly inside columns 1 to 5 and rows 1 to 4, so an outline leaves it
    // alone.
    EXPECT_EQ(Colour(edit, 3, 2), kWhite);
    // The snapshot dates from the press, so one undo takes back the whole shape.
    EXPECT_TRUE(edit->RestoreUndo());
    EXPECT_EQ(Colour(edit, 1, 1), kWhite);
}

TEST_F(IconPatternEditTest, TheRightButtonCancelsALeftRubberBand) {
    Edit* edit = Make(162, 162, 8, 8);
    ASSERT_NE(edit, nullptr);
    edit->SetTool(Edit::kFilledRectangle);
    edit->SetButton(true, FALSE, kRed);
    parent.events.clear();
    Press(edit, WM_LBUTTONDOWN, 1, 1);
    Press(edit, WM_MOUSEMOVE, 5, 5);
    Press(edit, WM_RBUTTONDOWN, 5, 5);
    // Giving up the capture ends the drag at the second button's press. The left release that
    // follows then finds no shape to finish.
    EXPECT_NE(::GetCapture(), window);
    Press(edit, WM_LBUTTONUP, 5, 5);
    EXPECT_FALSE(parent.Has(Edit::kEventRectangle));
    EXPECT_EQ(Colour(edit, 3, 3), kWhite);
}

TEST_F(IconPatternEditTest, FloodFillStaysInItsRegionReplaceTakesEveryMatch) {
    Edit* edit = Make(162, 162, 6, 6);
    ASSERT_NE(edit, nullptr);
    // Two transparent regions split by a blue column.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            edit->SetCell(x, y, x == 2 ? kBlue : 0, x == 2);
    edit->SetButton(true, FALSE, kRed);
    // Both tools start at (0, 5) in the left region, columns 0 and 1. The fill reaches (1, 0) but
    // cannot pass the wall at column 2, so (4, 4) stays transparent; replace recolours that cell
    // as well because it matches the one clicked.
    struct Case {
        int tool;
        COLORREF left, wall, right;
        DISPID event;
    } cases[] = {{Edit::kFloodFill, kRed, kBlue, CLR_NONE, Edit::kEventFilled},
                 {Edit::kReplace, kRed, kBlue, kRed, Edit::kEventReplaced}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        edit->SetTool(c.tool);
        parent.events.clear();
        Press(edit, WM_LBUTTONDOWN, 0, 5);
        Press(edit, WM_LBUTTONUP, 0, 5);
        EXPECT_EQ(Colour(edit, 1, 0), c.left);
        EXPECT_EQ(Colour(edit, 2, 3), c.wall);
        EXPECT_EQ(Colour(edit, 4, 4), c.right);
        EXPECT_TRUE(parent.Has(c.event));
        // Undo is checked here and also gives the next tool the same two transparent regions to
        // start from.
        EXPECT_TRUE(edit->RestoreUndo());
        EXPECT_EQ(Colour(edit, 1, 0), CLR_NONE);
    }
    // A fill that changes nothing leaves nothing to repaint.
    edit->SetTool(Edit::kFloodFill);
    // The clicked cell is in the blue column, so filling it with blue alters nothing.
    edit->SetButton(true, FALSE, kBlue);
    ::ValidateRect(window, nullptr);
    Press(edit, WM_LBUTTONDOWN, 2, 2);
    Press(edit, WM_LBUTTONUP, 2, 2);
    RECT update = {};
    // The window was validated just before the click, so an update region now could only come from
    // the fill. GetUpdateRect answers 0 when there is none.
    EXPECT_FALSE(::GetUpdateRect(window, &update, FALSE));
}

TEST_F(IconPatternEditTest, ThePenPaintsAndErasesCellByCell) {
    Edit* edit = Make(162, 162, 8, 8);
    ASSERT_NE(edit, nullptr);
    edit->SetTool(Edit::kPen);
    edit->SetButton(true, FALSE, kRed);
    // The right button erases, which makes a cell transparent and not white.
    edit->SetButton(false, TRUE, 0);
    parent.events.clear();
    Press(edit, WM_LBUTTONDOWN, 2, 2);
    Press(edit, WM_MOUSEMOVE, 3, 2);
    Press(edit, WM_LBUTTONUP, 3, 2);
    EXPECT_EQ(Colour(edit, 2, 2), kRed);
    EXPECT_EQ(Colour(edit, 3, 2), kRed);
    Press(edit, WM_RBUTTONDOWN, 2, 2);
    Press(edit, WM_RBUTTONUP, 2, 2);
    EXPECT_EQ(Colour(edit, 2, 2), CLR_NONE);
    // Cursor and undo events are recorded in between, so the pen events are picked out first.
    std::vector<Raised> pens;
    for (const Raised& r : parent.events)
        if (r.id == Edit::kEventPen)
            pens.push_back(r);
    // The three come from the left press, the move to the next cell and the right press. Letting
    // go over a cell already drawn adds none.
    ASSERT_EQ(pens.size(), 3u);
    EXPECT_EQ(pens[0].numbers, (std::vector<long>{2, 2, static_cast<long>(kRed), 1}));
    EXPECT_EQ(pens[2].numbers, (std::vector<long>{2, 2, 0, 0}));
    ::InvalidateRect(window, nullptr, TRUE);
    ::UpdateWindow(window);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(window), "controls-icon-pattern-edit"));
    // The cursor cell is reported 1-based.
    EXPECT_EQ(parent.events.front().id, Edit::kEventCursorCell);
    EXPECT_EQ(parent.events.front().numbers, (std::vector<long>{3, 3}));
}

}  // namespace
