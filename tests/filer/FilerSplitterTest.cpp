// The splitter bar asks its parent for a range, clamps the tracking
// rectangle to it and reports the move, or the cancellation.
#include <gtest/gtest.h>

#include <vector>

#include "FilerTestKit.h"
#include "WindowTestKit.h"
#include "filer/FilerNotify.h"
#include "filer/FilerSplitter.h"
#include "uilib/accessibility/QxAccessibleBase.h"

namespace {

constexpr int kBarId = 2001;

// A parent that answers the range request with range (screen coordinates)
// and records the codes and rectangles it is sent.
struct Parent {
    HWND hwnd = nullptr;
    RECT range{};
    std::vector<int> codes;
    RECT moved{};

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Messages sent while CreateWindowExW is still running find GWLP_USERDATA unset, so self
        // is null and they go on to DefWindowProcW.
        auto* self = reinterpret_cast<Parent*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (message == WM_NOTIFY && self) {
            const auto* record = reinterpret_cast<const filer::FilerNotify*>(lParam);
            const int code = static_cast<int>(record->hdr.code);
            self->codes.push_back(code);
            // The request carries the address of a RECT in v1; filling it in place is the answer,
            // since the return value is 0 whatever the code.
            if (code == filer::CFilerSplitter::kAskRange)
                *reinterpret_cast<RECT*>(record->v1) = self->range;
            if (code == filer::CFilerSplitter::kMoved)
                self->moved = *reinterpret_cast<const RECT*>(record->v1);
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    Parent()
    {
        hwnd = filertest::MakeTestWindow(L"FilerSplitterParent", &Proc, this, WS_POPUP | WS_VISIBLE,
                                         RECT{100, 100, 500, 400}, nullptr);
        // The bar may move between x = 150 and x = 350 on the screen.
        range = {150, 100, 350, 400};
    }
    ~Parent() { DestroyWindow(hwnd); }
};

class FilerSplitter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The parent is a borderless popup at 100, 100, so its client x 100 is screen x 200.
        ASSERT_TRUE(bar.Create(parent.hwnd, kBarId, RECT{100, 0, 104, 300}));  // screen x 200..204
    }
    // x is in the bar's client coordinates: 2 grips it at screen x 202. SendMessageW returns only
    // after the bar has handled the message, so these tests need no pumping.
    void Press(int x) { SendMessageW(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 10)); }
    void Move(int x) { SendMessageW(bar.GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 10)); }
    void Release(int x) { SendMessageW(bar.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(x, 10)); }
    // Declared before bar, so it is built first and destroyed last: the bar's destructor runs
    // while the parent window still exists.
    Parent parent;
    filer::CFilerSplitter bar;
};

TEST_F(FilerSplitter, ReportsTheMoveClampedToTheRange)
{
    // to is the pointer's client x, left the expected screen edge. From 200, a move of 60 gives
    // 260; 500 would give 700, but the right edge stops at 350, so left is 350 - 4 = 346; -300
    // would give -100 and stops at 150.
    const struct {
        int to;
        int left;
    } cases[] = {{2 + 60, 260}, {2 + 500, 346}, {2 - 300, 150}};
    // The parent records the move without moving the bar, so each case starts from 200 again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        parent.codes.clear();
        Press(2);
        ASSERT_TRUE(bar.IsDragging());
        Move(c.to);
        Release(c.to);
        // The whole list is compared, so an extra report or a cancellation after the move fails
        // too.
        EXPECT_EQ(parent.codes, (std::vector<int>{filer::CFilerSplitter::kAskRange, filer::CFilerSplitter::kMoved}));
        EXPECT_EQ(parent.moved.left, c.left);
        EXPECT_EQ(parent.moved.right - parent.moved.left, 4);  // the bar keeps its thickness
        EXPECT_FALSE(bar.IsDragging());
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(FilerSplitter, ClickEscAndEnter)
{
    Press(2);
    Release(2);
    EXPECT_EQ(parent.codes.back(), filer::CFilerSplitter::kCancelled);  // a click moves nothing

    Press(2);
    Move(40);
    SendMessageW(bar.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(bar.IsDragging());  // Enter does not commit
    SendMessageW(bar.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(bar.IsDragging());
    // The second press added kAskRange, so a kCancelled at the end comes from Esc and is not left
    // over from the click.
    EXPECT_EQ(parent.codes.back(), filer::CFilerSplitter::kCancelled);
}

TEST_F(FilerSplitter, ARangeWithoutTheBarLeavesItInert)
{
    // The bar's 200..204 lies left of this range, so the press asks but no drag begins. The empty
    // rectangle after it must end the same way.
    parent.range = {300, 100, 350, 400};
    Press(2);
    EXPECT_FALSE(bar.IsDragging());
    parent.range = {};
    Press(2);
    EXPECT_FALSE(bar.IsDragging());
    EXPECT_EQ(parent.codes, (std::vector<int>{filer::CFilerSplitter::kAskRange, filer::CFilerSplitter::kAskRange}));
}

// A failed call or a variant of another type gives -1, so neither passes for 0, the state expected
// of an idle bar.
long StateOf(IAccessible* object)
{
    VARIANT state;
    VariantInit(&state);
    return SUCCEEDED(object->get_accState(ChildIdVariant(0), &state)) && state.vt == VT_I4 ? state.lVal : -1;
}

TEST_F(FilerSplitter, ASeparatorToScreenReaders)
{
    if (!IsAccessibilityAvailable())
        GTEST_SKIP() << "no accessibility library";
    IAccessible* object = nullptr;
    ASSERT_EQ(CallAccessibleObjectFromWindow(bar.GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                             reinterpret_cast<void**>(&object)),
              S_OK);
    ASSERT_NE(object, nullptr);
    VARIANT role;
    VariantInit(&role);
    ASSERT_EQ(object->get_accRole(ChildIdVariant(0), &role), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_SEPARATOR);

    // State follows the bar: focused, dragged, disabled, hidden.
    SetFocus(parent.hwnd);
    EXPECT_EQ(StateOf(object), 0);
    SetFocus(bar.GetSafeHwnd());
    EXPECT_EQ(StateOf(object), STATE_SYSTEM_FOCUSED);
    Press(2);
    ASSERT_TRUE(bar.IsDragging());
    EXPECT_EQ(StateOf(object), STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HOTTRACKED);
    Release(2);
    EXPECT_EQ(StateOf(object), STATE_SYSTEM_FOCUSED);
    EnableWindow(bar.GetSafeHwnd(), FALSE);
    EXPECT_EQ(StateOf(object) & STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_UNAVAILABLE);
    EnableWindow(bar.GetSafeHwnd(), TRUE);
    ShowWindow(bar.GetSafeHwnd(), SW_HIDE);
    EXPECT_EQ(StateOf(object) & STATE_SYSTEM_INVISIBLE, STATE_SYSTEM_INVISIBLE);

    // It has no children; a missing out pointer is refused too.
    EXPECT_EQ(object->get_accRole(ChildIdVariant(1), &role), E_INVALIDARG);
    EXPECT_EQ(object->get_accState(ChildIdVariant(0), nullptr), E_INVALIDARG);
    object->Release();
}

}  // namespace
