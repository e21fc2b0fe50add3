/*
 * Checks a numeric field that builds its entry from key presses, then the spin part on its own in
 * a bare host window. The field tests set properties by number through the proxy and read back
 * text, value and the events the parent recorded. Spin codes reach the field as WM_COMMAND: 101
 * steps up, 102 steps down and 103 ends the press. The last test looks at the other end, feeding
 * mouse and timer messages to the part and recording the codes it sends. Settings outlive a table
 * row, so each row puts its own before it acts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TextControlTestSupport.h"
#include "controls/dialog/text/QNEditValue.h"
#include "controls/dialog/text/QxSpinPart.h"
#include "controls/dialog/text/TextControlProxies.h"

namespace {

class EditValueTest : public OneControlTest<CQNEditValue> {
protected:
    void SetUp() override {
        Create("QNEditValue10", 200, 120, 24);
        proxy.m_hWnd = window;
    }
    void TearDown() override {
        proxy.m_hWnd = nullptr;
        OneControlTest::TearDown();
    }
    // Property numbers used here: 0 value, 1 Max, 2 Min, 4 step, 10 auto step, 19 one event per
    // press, 24 Figure, 25 Digit. Switches go in as VT_I4 too.
    void Put(DISPID id, long v) { proxy.SetProperty(id, VT_I4, v); }
    std::string Shown() {
        char text[32] = {};
        ::SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    int Events() const {
        int n = 0;
        for (const ControlEvent& e : parent.events)
            n += e.dispid == 1;
        return n;
    }
    void Spin(WORD code) { ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(0, code), 0); }

    // A reference, not a copy, so it follows the base's pointer even when that is set after
    // construction.
    CQNEditValue*& value = control;
    CQNEditValueProxy proxy;
};

TEST_F(EditValueTest, TypingShowsEachStateOfTheEntry) {
    // The keys for point and minus depend on the keyboard layout, so they are looked up; digit
    // keys have the same codes as their characters.
    const UINT point = static_cast<UINT>(::VkKeyScanA('.'));
    const UINT minus = static_cast<UINT>(::VkKeyScanA('-'));
    // One shown text per key. With Figure 4 and Digit 2 two digits fit before the point, so after
    // 12 the key 3 starts a new entry, worth 300. A minus toggles the sign even on zero, giving
    // -0.
    struct Case {
        const char* label;
        short digit, figure;
        long min;
        std::vector<UINT> keys;
        std::vector<std::string> shown;
        long value;
    } cases[] = {
        {"fixed point", 2, 9, 0, {'1', '2', point, '5'}, {"1", "12", "12.", "12.5"}, 1250},
        {"integer part full", 2, 4, 0, {'1', '2', '3'}, {"1", "12", "3"}, 300},
        {"zero with every decimal", 2, 9, 0, {point, '0', '0'}, {"0.", "0.0", "0"}, 0},
        {"numeric keypad", 0, 9, 0, {VK_NUMPAD4, VK_NUMPAD2}, {"4", "42"}, 42},
        {"clear keys", 0, 9, 0, {'7', VK_BACK, '8', VK_DELETE, '9', VK_HOME}, {"7", "0", "8", "0", "9", "0"}, 0},
        {"minus refused at Min 0", 0, 9, 0, {minus, '5'}, {"0", "5"}, 5},
        {"minus toggles at Min -10", 0, 9, -10, {minus, '5', minus}, {"-0", "-5", "5"}, 5},
        {"figures full starts anew", 0, 3, 0, {'1', '2', '3', '4'}, {"1", "12", "123", "4"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Put(24, 9);
        Put(25, 0);
        Put(24, c.figure);
        Put(2, c.min);
        Put(25, c.digit);
        ::SetFocus(parent.m_hWnd);
        ::SetFocus(window);
        std::vector<std::string> shown;
        for (UINT key : c.keys) {
            PressKey(window, key);
            shown.push_back(Shown());
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(proxy.GetValue(), c.value);
        // Takes back a negative Min, so that it is not in force while the next row sets Figure and
        // Digit.
        Put(2, 0);
    }
}

TEST_F(EditValueTest, FocusLossFixesAndClampsTheValue) {
    Put(25, 2);
    ::SetFocus(window);
    const UINT point = static_cast<UINT>(::VkKeyScanA('.'));
    for (UINT key : {UINT('1'), UINT('2'), point, UINT('5')})
        PressKey(window, key);
    parent.events.clear();
    ::SetFocus(parent.m_hWnd);
    EXPECT_EQ(Shown(), "12.50");
    EXPECT_EQ(proxy.GetValue(), 1250);

    // Typed above Max: kept until the focus leaves, then Max with event 1.
    Put(25, 0);
    // The change of Digit has just cleared the 1250, so Max does not land below the current value.
    Put(1, 100);
    ::SetFocus(window);
    for (UINT key : {UINT('2'), UINT('0'), UINT('0')})
        PressKey(window, key);
    EXPECT_EQ(Shown(), "200");
    EXPECT_EQ(proxy.GetValue(), 100);  // read clamped
    parent.events.clear();
    ::SetFocus(parent.m_hWnd);
    EXPECT_EQ(Shown(), "100");
    // The list was emptied just before the focus left, so this one event belongs to the correction
    // from 200 to 100.
    EXPECT_EQ(Events(), 1);
}

TEST_F(EditValueTest, PropertiesRefuseWhatDoesNotFit) {
    Put(1, 100);
    Put(0, 150);  // above Max: refused
    EXPECT_EQ(proxy.GetValue(), 0);
    Put(0, 55);
    EXPECT_EQ(proxy.GetValue(), 55);
    Put(25, 1);  // SetDigit clears the value
    EXPECT_EQ(proxy.GetValue(), 0);
    Put(1, 1234567890);  // more digits than Figure
    long max = 0;
    proxy.GetProperty(1, VT_I4, &max);
    EXPECT_EQ(max, 100);
    Put(2, 200);  // Min above Max
    long min = -1;
    proxy.GetProperty(2, VT_I4, &min);
    EXPECT_EQ(min, 0);
    // WM_GETTEXT cut to the buffer.
    Put(25, 1);
    // Min has to come first, since a value outside the range is refused.
    Put(2, -1000);
    Put(0, -125);
    EXPECT_EQ(Shown(), "-12.5");
    char small[3] = {};
    // Three bytes hold two characters and the terminator, and the returned length leaves the
    // terminator out.
    EXPECT_EQ(::SendMessageA(window, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(small)), 2);
    EXPECT_STREQ(small, "-1");
}

TEST_F(EditValueTest, SpinStepsWrapStopAndPause) {
    // From 95 with step 10 the first 101 would pass 100, so it wraps to 0, and the second stays
    // there. Only after 103 do further steps give 10 and 20. With auto step, 3 goes to 10, 20, 30,
    // and the delay drops from 500 to 50 after the first step.
    struct Case {
        const char* label;
        long min, max, step, start;
        bool autoStep;
        std::vector<WORD> codes;
        std::vector<long> values;
        std::vector<UINT> delays;
    } cases[] = {
        {"a press stops at the bound it reaches", 0, 100, 10, 95, false,
         {101, 101, 103, 101, 101}, {0, 0, 0, 10, 20}, {500, 500, 500, 500, 500}},
        {"a new press at Max wraps to Min", 0, 100, 1, 100, false, {101, 103, 102, 103, 102}, {0, 0, 100, 100, 99},
         {500, 500, 500, 500, 500}},
        {"auto step: round, then tens, pausing at hundreds", 0, 1000, 1, 3, true,
         {101, 101, 101, 103}, {10, 20, 30, 30}, {500, 50, 50, 50}},
        {"auto step down rounds toward zero", 0, 1000, 1, 23, true, {102, 102}, {20, 10}, {500, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Put(2, c.min);
        Put(1, c.max);
        Put(4, c.step);
        Put(10, c.autoStep);
        // The start goes in after both bounds, because a value above Max would be refused.
        Put(0, c.start);
        Spin(103);
        std::vector<long> values;
        std::vector<UINT> delays;
        for (WORD code : c.codes) {
            Spin(code);
            values.push_back(proxy.GetValue());
            delays.push_back(value->SpinPart().RepeatDelay());
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(delays, c.delays);
        long step = 0;
        proxy.GetProperty(4, VT_I4, &step);
        if (c.codes.back() == 103) {
            EXPECT_EQ(step, c.step);  // the press ended: the step is back
        }
        Spin(103);
    }
}

TEST_F(EditValueTest, ChangeEventDeterRaisesOneEventPerPress) {
    Put(19, 1);
    Spin(103);
    parent.events.clear();
    // Ten steps without a 103 between them count as one held press, taking the value from 0 to 10.
    for (int i = 0; i < 10; ++i)
        Spin(101);
    EXPECT_EQ(Events(), 0);
    Spin(103);
    EXPECT_EQ(Events(), 1);
    EXPECT_EQ(proxy.GetValue(), 10);
    Put(19, 0);
    parent.events.clear();
    Spin(101);
    Spin(101);
    Spin(103);
    EXPECT_EQ(Events(), 2);
}

// A host that records what its spin part sends.
struct SpinHost {
    // Logs the high word of WM_COMMAND, and 0xFFFF for a parent notice, in one list, so the order
    // between the two can be compared as well.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_COMMAND)
            s_sent.push_back(HIWORD(wParam));
        else if (msg == WM_PARENTNOTIFY)
            s_sent.push_back(0xFFFF);
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    static std::vector<WORD> s_sent;
};
std::vector<WORD> SpinHost::s_sent;

TEST(SpinPartTest, PressesMovesAndDoubleClicks) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &SpinHost::Proc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "SpinHostTest";
    ::RegisterClassA(&wc);
    HWND host = ::CreateWindowExA(0, "SpinHostTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 60, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    ASSERT_NE(host, nullptr);
    CQxSpinPart spin;
    RECT inverted{10, 10, 5, 20};
    EXPECT_FALSE(spin.Attach(host, 0, 0, &inverted, 50));
    EXPECT_FALSE(spin.Attach(host, 0, 2, nullptr, 50));
    // The part covers x from 40 to 56 and y from 0 to 40, split at 20: y 5 hits the upper half, y
    // 35 the lower, and x 5 lies outside.
    RECT rc{40, 0, 56, 40};
    ASSERT_TRUE(spin.Attach(host, 0, 0, &rc, 50));
    EXPECT_FALSE(spin.Attach(host, 0, 0, &rc, 50));
    EXPECT_EQ(spin.HitTest({45, 5}), 1);
    EXPECT_EQ(spin.HitTest({45, 35}), 2);
    EXPECT_EQ(spin.HitTest({5, 5}), 0);
    LRESULT result = 0;
    // Dragging out of the part ends the press with 103; coming back with the button down sends 101
    // again, without a second parent notice.
    struct Case {
        const char* label;
        std::vector<std::pair<UINT, POINT>> input;
        std::vector<WORD> sent;
    } cases[] = {
        {"press and release up", {{WM_LBUTTONDOWN, {45, 5}}, {WM_LBUTTONUP, {45, 5}}}, {101, 0xFFFF, 103}},
        {"press down", {{WM_LBUTTONDOWN, {45, 35}}, {WM_LBUTTONUP, {45, 35}}}, {102, 0xFFFF, 103}},
        {"double click: no parent notice", {{WM_LBUTTONDBLCLK, {45, 5}}, {WM_LBUTTONUP, {45, 5}}}, {101, 103}},
        {"out and back in", {{WM_LBUTTONDOWN, {45, 5}}, {WM_MOUSEMOVE, {5, 5}}, {WM_MOUSEMOVE, {45, 5}},
                             {WM_LBUTTONUP, {45, 5}}},
         {101, 0xFFFF, 103, 101, 103}},
        {"outside: not the spin part's", {{WM_LBUTTONDOWN, {5, 5}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SpinHost::s_sent.clear();
        for (const auto& [msg, pt] : c.input)
            spin.HandleMessage(msg, msg == WM_MOUSEMOVE ? MK_LBUTTON : 0, MAKELPARAM(pt.x, pt.y), &result);
        EXPECT_EQ(SpinHost::s_sent, c.sent);
    }
    // Held down, it repeats with the host's delay.
    SpinHost::s_sent.clear();
    // Timer messages are handed in directly, so nothing waits for the delay: each tick repeats
    // 101, and losing the focus ends the press with 103.
    spin.HandleMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(45, 5), &result);
    spin.HandleMessage(WM_TIMER, 0, 0, &result);
    spin.HandleMessage(WM_TIMER, 0, 0, &result);
    spin.HandleMessage(WM_KILLFOCUS, 0, 0, &result);
    EXPECT_EQ(SpinHost::s_sent, (std::vector<WORD>{101, 0xFFFF, 101, 101, 103}));
    // An empty rectangle never hits.
    spin.Detach();
    RECT empty{};
    spin.Attach(host, 0, 0, &empty, 50);
    EXPECT_FALSE(spin.HandleMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(0, 0), &result));
    // The part lets go of the host before the host window is destroyed.
    spin.Detach();
    ::DestroyWindow(host);
}

}  // namespace
