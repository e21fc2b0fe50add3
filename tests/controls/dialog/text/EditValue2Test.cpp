// The alternate numeric edit: a system edit that checks each keystroke,
// shows a scaled value with its decimal places, keeps the range when the
// focus leaves, and steps by its system spin button.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextControlTestSupport.h"
#include "WindowTestKit.h"
#include "controls/dialog/text/QNEditValue2.h"
#include "controls/dialog/text/TextControlProxies.h"
#include "uilib/controls/QxControlClass.h"

namespace {

// The control is attached to a real system edit with id 200, inside a parent that records events;
// the second, plain edit takes the focus away. Values go in through the control or its proxy and
// come back as window text, stored number and event count.
class EditValue2Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateTextParent(parent, 300, 120));
        edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL,
                                 10, 10, 120, 24, parent.m_hWnd, reinterpret_cast<HMENU>(200), nullptr, nullptr);
        other = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 10, 60, 120, 24,
                                  parent.m_hWnd, reinterpret_cast<HMENU>(201), nullptr, nullptr);
        ASSERT_TRUE(edit && other);
        CQxCustomControl* made = CreateLibraryControl<CQNEditValue2>(edit);
        ASSERT_NE(made, nullptr);
        // TearDown destroys the parent window but never deletes the control, so the control's
        // lifetime is tied to the edit here.
        made->m_bDeleteWithWindow = true;
        value = static_cast<CQNEditValue2*>(made);
        ::SendMessageA(edit, CQNEditValue2::kItemAttached, static_cast<WPARAM>(-1), 0);
        proxy.m_hWnd = edit;
    }
    void TearDown() override {
        proxy.m_hWnd = nullptr;
        parent.DestroyWindow();
    }
    std::string Shown() const {
        char text[32] = {};
        ::GetWindowTextA(edit, text, sizeof text);
        return text;
    }
    // Counts from the start of the test, since nothing here clears the recorded events; tests
    // compare with a saved count or a running total.
    int Events() const {
        int n = 0;
        for (const ControlEvent& e : parent.events)
            n += e.id == 200 && e.dispid == 1;
        return n;
    }
    // What the spin tells its parent for one step, as the system spin sends it.
    void SpinStep(int delta) {
        HWND spin = proxy.GetSpinButton();
        ASSERT_NE(spin, nullptr);
        // The position stays 0 here and in the scroll message below, so a step has to come from
        // iDelta and the value the control holds.
        NMUPDOWN change{};
        change.hdr = {spin, static_cast<UINT_PTR>(::GetDlgCtrlID(spin)), static_cast<UINT>(UDN_DELTAPOS)};
        change.iDelta = delta;
        ::SendMessageA(parent.m_hWnd, WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change));
        ::SendMessageA(parent.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), reinterpret_cast<LPARAM>(spin));
    }
    // Ends one press; a deterred event held back during the steps comes out on this message.
    void SpinEnd() {
        ::SendMessageA(parent.m_hWnd, WM_VSCROLL, SB_ENDSCROLL, reinterpret_cast<LPARAM>(proxy.GetSpinButton()));
    }

    TextEventParent parent;
    HWND edit = nullptr, other = nullptr;
    CQNEditValue2* value = nullptr;
    CQNEditValueProxy proxy;
};

TEST_F(EditValue2Test, ShowsTheScaledValueWithItsPlaces) {
    // The stored number counts the smallest place: 123 with two places shows as 1.23, and -15 with
    // one place as -1.5. Zero is shown bare, without places.
    struct Case {
        short digit;
        long min, value;
        const char* shown;
    } cases[] = {
        {2, 0, 5, "0.05"}, {2, 0, 123, "1.23"}, {2, 0, 0, "0"},   {0, 0, 2026, "2026"},
        {1, -100, -15, "-1.5"}, {3, 0, 10000, "10.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        value->SetDigit(c.digit);
        value->SetMin(c.min);
        proxy.SetValue(c.value);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(proxy.GetValue(), c.value);
    }
    EXPECT_EQ(Events(), 0) << "values put by the dialog raise no event";
}

TEST_F(EditValue2Test, KeystrokesThatBreakTheNumberAreTakenBack) {
    // The text stays as typed while the stored number is already scaled: 1.5 with two places
    // stores 150. A refused character is dropped and typing goes on, so 1..5 becomes 1.5 and 1,000
    // becomes 1000.
    struct Case {
        const char* label;
        short digit, figure;
        long min;
        const wchar_t* typed;
        const char* shown;
        long stored;  // before the focus leaves
    } cases[] = {
        {"digits", 0, 9, 0, L"2026", "2026", 2026},
        {"minus refused at Min 0", 0, 9, 0, L"-5", "5", 5},
        {"minus at Min -100", 0, 9, -100, L"-42", "-42", -42},
        {"a fourth digit with Figure 3", 0, 3, 0, L"1234", "123", 123},
        {"places padded", 2, 9, 0, L"1.5", "1.5", 150},
        {"a third place refused", 2, 9, 0, L"1.555", "1.55", 155},
        {"a second point refused", 2, 9, 0, L"1..5", "1.5", 150},
        {"no point without places", 0, 9, 0, L"1.5", "15", 15},
        {"letters refused", 0, 9, 0, L"1a2", "12", 12},
        {"full-width digits refused", 0, 9, 0, L"１２", "", 0},
        {"a comma refused", 0, 9, 0, L"1,000", "1000", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Figure goes back to 9 first, so that the 3 of an earlier row is not in force when the
        // places change.
        value->SetFigure(9);
        value->SetDigit(c.digit);
        value->SetFigure(c.figure);
        value->SetMin(c.min);
        ::SetWindowTextA(edit, "");
        ::SetFocus(edit);
        TypeText(edit, c.typed);
        EXPECT_EQ(Shown(), c.shown);
        // Read with the focus still in the edit, before the range check that runs on leaving.
        EXPECT_EQ(value->RawValue(), c.stored);
    }
}

TEST_F(EditValue2Test, TheRangeHoldsOnceTheFocusLeaves) {
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
    TypeText(edit, L"20000");
    EXPECT_EQ(Shown(), "20000") << "not checked while typing";
    // How many events the five keystrokes raise is left open; the saved count singles out the one
    // event that the correction on leaving adds.
    const int typed = Events();
    EXPECT_GT(typed, 0);
    ::SetFocus(other);
    EXPECT_EQ(Shown(), "10000");
    EXPECT_EQ(proxy.GetValue(), 10000);
    EXPECT_EQ(Events(), typed + 1);
}

// With OffsetInput a typed sign makes the entry a change from the current
// value: ±Max bounds it and the sign stays shown.
TEST_F(EditValue2Test, ATypedSignEntersOffsetEntry) {
    // Min is not touched: -150 ends at -100, so in offset entry the lower bound is Max with its
    // sign turned.
    value->SetMax(100);
    value->SetOffsetInput(true);
    // Sign is 2 after a plus, 1 after a minus and 0 when none was typed. The unsigned 7 comes
    // last, after three offset entries, and shows that a plain entry drops both the sign and the
    // kOffset bit.
    struct Case {
        const wchar_t* typed;
        const char* shownAfterLeaving;
        long value;
        short sign;
    } cases[] = {
        {L"+5", "+5", 5, 2},
        {L"-30", "-30", -30, 1},
        {L"-150", "-100", -100, 1},
        {L"7", "7", 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.typed));
        ::SetFocus(edit);
        ::SetWindowTextA(edit, "");
        TypeText(edit, c.typed);
        ::SetFocus(other);
        EXPECT_EQ(Shown(), c.shownAfterLeaving);
        EXPECT_EQ(proxy.GetValue(), c.value);
        EXPECT_EQ(value->Sign(), c.sign);
        EXPECT_EQ((value->Mode() & CQNEditValue2::kOffset) != 0, c.sign != 0);
    }
}

TEST_F(EditValue2Test, SpinStepsWrapAndMoveByTens) {
    // With auto step the first step goes to the next multiple of ten in its direction and the next
    // one adds ten: 23, 30, 40 upward, 23 to 20 downward. Without it, a step past either end lands
    // on the opposite bound.
    struct Case {
        const char* label;
        bool autoStep;
        long start;
        std::vector<int> deltas;
        std::vector<long> values;
    } cases[] = {
        {"up from Max wraps to Min", false, 10000, {1}, {0}},
        {"down from Min wraps to Max", false, 0, {-1}, {10000}},
        {"plain steps", false, 41, {1, 1, -1}, {42, 43, 42}},
        {"tens up from 23", true, 23, {1, 1}, {30, 40}},
        {"tens down from 23", true, 23, {-1}, {20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        value->SetAutoStepChange(c.autoStep);
        proxy.SetValue(c.start);
        for (size_t i = 0; i < c.deltas.size(); ++i) {
            SpinStep(c.deltas[i]);
            EXPECT_EQ(proxy.GetValue(), c.values[i]) << i;
        }
        SpinEnd();
        EXPECT_EQ(Shown(), std::to_string(c.values.back()));
    }
}

TEST_F(EditValue2Test, HeldSpinReportsOnceWhenDeterred) {
    proxy.SetValue(5);
    value->SetChangeEventDeter(true);
    for (int i = 0; i < 5; ++i)
        SpinStep(1);
    EXPECT_EQ(Events(), 0);
    SpinEnd();
    EXPECT_EQ(Events(), 1);
    EXPECT_EQ(proxy.GetValue(), 10);
    value->SetChangeEventDeter(false);
    SpinStep(1);
    SpinStep(1);
    // The total runs on from the 1 above: two steps add two, before the press has ended.
    EXPECT_EQ(Events(), 3) << "one event per step otherwise";
    SpinEnd();
}

TEST_F(EditValue2Test, TheSpinButtonSitsBesideTheEditAndFollowsIt) {
    HWND spin = proxy.GetSpinButton();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(spin), 700);
    EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageA(spin, UDM_GETBUDDY, 0, 0)), edit);
    RECT e{}, s{};
    ::GetWindowRect(edit, &e);
    ::GetWindowRect(spin, &s);
    EXPECT_EQ(s.top, e.top);
    EXPECT_LE(std::abs(s.left - e.right), 2);

    // A click on its upper half steps up once.
    proxy.SetValue(7);
    // These are client coordinates of the spin; a quarter of the height down falls in the half
    // that steps up.
    POINT upper{(s.right - s.left) / 2, (s.bottom - s.top) / 4};
    ::SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(upper.x, upper.y));
    ::SendMessageA(spin, WM_LBUTTONUP, 0, MAKELPARAM(upper.x, upper.y));
    pctest::PumpFor(50);
    EXPECT_EQ(proxy.GetValue(), 8);

    ::EnableWindow(edit, FALSE);
    EXPECT_FALSE(::IsWindowEnabled(spin)) << "a disabled field cannot be stepped";
    ::EnableWindow(edit, TRUE);
    ::ShowWindow(edit, SW_HIDE);
    EXPECT_FALSE(::IsWindowVisible(spin));
    ::ShowWindow(edit, SW_SHOW);
    EXPECT_TRUE(::IsWindowVisible(spin));

    // Moved by its proxy, the field keeps its spin button at its right end.
    const int spinWidth = s.right - s.left;
    // The rectangle covers edit and spin together, in parent coordinates: the spin takes its width
    // off the right end at 200, and its height is 66 - 40 = 26.
    proxy.MoveWindow(RECT{20, 40, 200, 66});
    RECT movedSpin{};
    ::GetWindowRect(spin, &movedSpin);
    ::MapWindowPoints(nullptr, parent.m_hWnd, reinterpret_cast<POINT*>(&movedSpin), 2);
    EXPECT_EQ(movedSpin.left, 200 - spinWidth);
    EXPECT_EQ(movedSpin.top, 40);
    EXPECT_EQ(movedSpin.bottom - movedSpin.top, 26);
    ::GetWindowRect(spin, &s);

    // Without the spin button the edit takes its place.
    proxy.SetProperty(3, VT_BOOL, VARIANT_FALSE);
    EXPECT_EQ(proxy.GetSpinButton(), nullptr);
    RECT wider{};
    ::GetWindowRect(edit, &wider);
    // Both are screen coordinates; s was read again after the move and before the spin went away,
    // as afterwards there is no window to measure.
    EXPECT_EQ(wider.right, s.right);

    // The dialog item learns the field's kind.
    DWORD kind = 0;
    // The control answers through the two pointers in the message; locals will do because
    // SendMessage returns only once it is handled.
    int answered = 0;
    ::SendMessageA(edit, CQNEditValue2::kItemKind, reinterpret_cast<WPARAM>(&kind), reinterpret_cast<LPARAM>(&answered));
    EXPECT_EQ(kind, 3u);
    EXPECT_EQ(answered, 1);
}

}  // namespace
