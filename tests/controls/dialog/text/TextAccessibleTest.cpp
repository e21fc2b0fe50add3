// What a screen reader reads from the text controls through IAccessible:
// name, value, role and state of each control and its parts, and values
// set from outside.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextControlTestSupport.h"
#include "controls/dialog/text/QNCombo.h"
#include "controls/dialog/text/QNEditText.h"
#include "controls/dialog/text/QNEditValue.h"
#include "controls/dialog/text/QNStandardCombo.h"
#include "controls/dialog/text/TextControlProxies.h"
#include "uilib/accessibility/QxAccessibleBase.h"

namespace {

// One object's answers for one child, as a reader shows them.
struct ReaderView {
    // "(none)" is used instead of an empty string, so an object that answers with an empty text
    // can be told from one that gives no answer.
    std::wstring name;   // "(none)" when the object has no name
    std::wstring value;  // "(none)" likewise
    std::wstring role;   // the number, or the text of a text role
    // Stays -1 when the object gives no VT_I4 state. All bits are then set, which equals none of
    // the expected states.
    long state = -1;
};

// Takes over the string and frees it on each path, so a caller must neither use nor free it
// afterwards. Only S_OK with a non-null string counts as an answer; S_FALSE, an error or a null
// string becomes "(none)". SysFreeString accepts null.
std::wstring Take(HRESULT hr, BSTR text) {
    // The length comes from the BSTR itself, so a null character inside the text would not cut it
    // short.
    std::wstring out = hr == S_OK && text ? std::wstring(text, ::SysStringLen(text)) : L"(none)";
    ::SysFreeString(text);
    return out;
}

// Asks one object for all four answers about one child; child 0 is the object itself, higher ids
// are its parts. Failures do not stop the reading: they show as "(none)", "?" or -1 and the
// comparison in the test reports them.
ReaderView Read(IAccessible* object, long child) {
    ReaderView view;
    VARIANT id = ChildIdVariant(child);
    BSTR text = nullptr;
    HRESULT hr = object->get_accName(id, &text);
    view.name = Take(hr, text);
    // Take has just freed this string. Without the reset, a get_accValue that fails without
    // writing its result would have the name freed a second time.
    text = nullptr;
    hr = object->get_accValue(id, &text);
    view.value = Take(hr, text);
    // Initialised to VT_EMPTY, so a role call that writes nothing ends in "?" below.
    VARIANT out;
    ::VariantInit(&out);
    object->get_accRole(id, &out);
    // A role may be a number or a text of the control's own, so both become a string: the numeric
    // edit answers 数値入力, the others a number such as 42.
    view.role = out.vt == VT_I4 ? std::to_wstring(out.lVal) : out.vt == VT_BSTR ? std::wstring(out.bstrVal) : L"?";
    ::VariantClear(&out);
    // The VariantClear above freed a possible role text and set the variant back to VT_EMPTY, so a
    // stale role cannot be taken for the state here.
    object->get_accState(id, &out);
    view.state = out.vt == VT_I4 ? out.lVal : -1;
    return view;
}

// Puts one control of each kind on a shared parent and keeps each interface the tests obtain.
// Tests use plain pointers from Object and Hold and never release them; TearDown does that for all
// of them, also after a failed ASSERT.
class TextAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::CoInitialize(nullptr);
        // Checked before any window is made: without the accessibility functions no test here can
        // ask for an object.
        ASSERT_TRUE(IsAccessibilityAvailable());
        ASSERT_TRUE(CreateTextParent(parent, 420, 260));
        edit = CreateTextControl(parent.m_hWnd, "QNEditText10", 100, 10, 10, 200, 24);
        value = CreateTextControl(parent.m_hWnd, "QNEditValue10", 101, 10, 40, 120, 24);
        simple = CreateTextControl(parent.m_hWnd, "QNStandardCombo10", 102, 220, 10, 180, 120);
        combo = CreateTextControl(parent.m_hWnd, "QNCombo10", 103, 10, 80, 180, 24);
        ASSERT_TRUE(edit && value && simple && combo);
        ::UpdateWindow(parent.m_hWnd);  // the numeric edit lays out its spin part when painted
    }
    void TearDown() override {
        // The references go back while the windows still exist and before CoUninitialize, because
        // COM objects must not be used after COM is shut down on the thread.
        for (IUnknown* object : held)
            object->Release();
        parent.DestroyWindow();
        ::CoUninitialize();
    }
    // Returns the object for the window's client area, or null on failure. The pointer is
    // borrowed: the reference stays in held until TearDown. Each call adds an entry, even for a
    // window already asked.
    IAccessible* Object(HWND window) {
        IAccessible* object = nullptr;
        if (FAILED(CallAccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                                  reinterpret_cast<void**>(&object))) ||
            !object)
            return nullptr;
        held.push_back(object);
        return object;
    }
    // Turns a VT_DISPATCH result into an IAccessible and uses up the variant's reference, so the
    // variant must not be cleared or passed in again. A simple child id (VT_I4) gives null.
    IAccessible* Hold(const VARIANT& v) {
        if (v.vt != VT_DISPATCH || !v.pdispVal)
            return nullptr;
        IAccessible* object = nullptr;
        v.pdispVal->QueryInterface(kIAccessible, reinterpret_cast<void**>(&object));
        // QueryInterface added a reference of its own, so the one that came with the variant is
        // given back here whether or not the query succeeded.
        v.pdispVal->Release();
        if (object)
            held.push_back(object);
        return object;
    }
    // The children as a reader enumerates them.
    std::vector<VARIANT> Children(IAccessible* object) {
        long count = 0;
        object->get_accChildCount(&count);
        std::vector<VARIANT> children(static_cast<size_t>(count));
        // Stays 0 when there are no children or the call fails, and the resize below then leaves
        // an empty list. An entry of type VT_DISPATCH carries a reference that the caller passes
        // to Hold.
        LONG got = 0;
        if (count > 0)
            CallAccessibleChildren(object, 0, count, children.data(), &got);
        children.resize(static_cast<size_t>(got));
        return children;
    }
    // Takes a rectangle in the window's client coordinates and returns its middle on the screen,
    // which is what accHitTest expects. The rectangle is passed by value, so mapping it leaves the
    // caller's copy as it was.
    static POINT Centre(HWND window, RECT rc) {
        ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }

    TextEventParent parent;
    HWND edit = nullptr, value = nullptr, simple = nullptr, combo = nullptr;
    // Holds exactly one reference for each entry.
    std::vector<IUnknown*> held;
};

constexpr long kFocusable = STATE_SYSTEM_FOCUSABLE;

TEST_F(TextAccessibleTest, EachControlReadsAsItsRoleWithItsText) {
    // The 〜 here and the ～ given to the combo below are different characters, so a control that
    // changed one into the other would fail its case.
    ControlOf<CQNEditText>(edit)->SetText(L"三重県津市〜髙田本山");
    ::SendMessageA(value, WM_SETFOCUS, 0, 0);
    ControlOf<CQNEditValue>(value)->SetValue(2026);
    ControlOf<CQNStandardCombo>(simple)->SetText(L"神奈川県");
    ControlOf<CQNCombo>(combo)->SetEditText(L"ﾊﾞｲｸ便～翌日");
    ::SetFocus(edit);
    // Only the text edit is expected to be focused, because it receives the focus last, after all
    // texts are set. The combos' parts repeat the text of the whole control, while the button has
    // a name and no value.
    struct Case {
        const char* label;
        HWND window;
        long child;
        ReaderView expected;
    } cases[] = {
        {"text edit", edit, 0, {L"(none)", L"三重県津市〜髙田本山", L"42", STATE_SYSTEM_FOCUSED | kFocusable}},
        {"numeric edit", value, 0, {L"(none)", L"2026", L"数値入力", kFocusable}},
        {"numeric edit's text", value, 1, {L"(none)", L"2026", L"42", kFocusable}},
        {"simple combo", simple, 0, {L"(none)", L"神奈川県", L"46", kFocusable}},
        {"simple combo's edit", simple, 1, {L"(none)", L"神奈川県", L"42", kFocusable}},
        {"combo", combo, 0, {L"(none)", L"ﾊﾞｲｸ便～翌日", L"46", kFocusable}},
        {"combo's edit", combo, 1, {L"(none)", L"ﾊﾞｲｸ便～翌日", L"42", kFocusable}},
        {"combo's button", combo, 2, {L"開く", L"(none)", L"43", 0}},
        {"combo's closed list", combo, 3, {L"(none)", L"(none)", L"33", STATE_SYSTEM_FLOATING | STATE_SYSTEM_INVISIBLE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        IAccessible* object = Object(c.window);
        ASSERT_NE(object, nullptr);
        ReaderView got = Read(object, c.child);
        // Texts are compared as UTF-8, which gtest can print readably when a case fails.
        EXPECT_EQ(Utf8(got.name), Utf8(c.expected.name));
        EXPECT_EQ(Utf8(got.value), Utf8(c.expected.value));
        EXPECT_EQ(Utf8(got.role), Utf8(c.expected.role));
        // The state is compared whole, so an extra bit fails the case just as a missing one does.
        EXPECT_EQ(got.state, c.expected.state);
    }
}

TEST_F(TextAccessibleTest, DisabledAndHiddenControlsSaySo) {
    for (HWND window : {edit, value, simple, combo}) {
        SCOPED_TRACE(::GetDlgCtrlID(window));
        // The object is fetched once, before the changes, so the checks below also show that it
        // reports the window's present state and not the one it was created in.
        IAccessible* object = Object(window);
        ASSERT_NE(object, nullptr);
        ::EnableWindow(window, FALSE);
        // Exact equality: a disabled control must drop the focusable bit as well as gain the
        // unavailable one.
        EXPECT_EQ(Read(object, 0).state, STATE_SYSTEM_UNAVAILABLE);
        ::EnableWindow(window, TRUE);
        ::ShowWindow(window, SW_HIDE);
        // Only these two bits are looked at, so other bits may be set on a hidden control. The
        // unavailable bit is in the mask to show that enabling the window again took effect.
        EXPECT_EQ(Read(object, 0).state & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE), STATE_SYSTEM_INVISIBLE);
        ::ShowWindow(window, SW_SHOW);
    }
}

TEST_F(TextAccessibleTest, PasswordTextIsReadAsItsMaskOnly) {
    auto* control = ControlOf<CQNEditText>(edit);
    control->SetPasswordMode(true);
    // 𠮷 lies outside the basic plane and takes two UTF-16 units, so the text has 3 + 2 + 1 = 6
    // units and the mask must be 6 long, not 5.
    control->SetText(L"ひみつ𠮷1");
    std::wstring read = Read(Object(edit), 0).value;
    EXPECT_EQ(read.find(L"ひみつ"), std::wstring::npos);
    EXPECT_EQ(read.size(), std::wstring(L"ひみつ𠮷1").size());
    // The length check alone is not enough: a missing value reads as "(none)", which is also six
    // characters. Requiring one repeated character rules that out.
    EXPECT_EQ(read.find_first_not_of(read[0]), std::wstring::npos);  // one mask character throughout
}

TEST_F(TextAccessibleTest, ValuesSetByAReaderReachTheControls) {
    // The cases run in order on the same controls. The numeric edit holds 345 when 三百 is put into
    // it, so reading 0 afterwards shows that the old number is replaced and not kept.
    struct Case {
        const char* label;
        HWND window;
        long child;
        const wchar_t* put;
        const wchar_t* read;
    } cases[] = {
        {"text edit keeps 〜 and 髙", edit, 0, L"髙橋〜様", L"髙橋〜様"},
        {"simple combo's edit", simple, 1, L"三重県", L"三重県"},
        {"combo", combo, 0, L"東京都𠮷野", L"東京都𠮷野"},
        {"numeric edit typed as digits", value, 0, L"345", L"345"},
        {"numeric edit ignores what is not a number", value, 1, L"三百", L"0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        IAccessible* object = Object(c.window);
        ASSERT_NE(object, nullptr);
        BSTR text = ::SysAllocString(c.put);
        // S_OK is expected even for the text that is not a number. The string stays ours, as usual
        // for a COM input argument, and is freed right after.
        EXPECT_EQ(object->put_accValue(ChildIdVariant(c.child), text), S_OK);
        ::SysFreeString(text);
        EXPECT_EQ(Utf8(Read(object, c.child).value), Utf8(c.read));
    }
    // Asks the controls themselves, so an accessible object that merely remembered the text it was
    // given would not pass.
    EXPECT_EQ(ControlOf<CQNEditText>(edit)->GetText(), L"髙橋〜様");
    EXPECT_EQ(ControlOf<CQNCombo>(combo)->GetEditText(), L"東京都𠮷野");
}

TEST_F(TextAccessibleTest, NumericEditHandsOutItsSpinButtons) {
    auto* control = ControlOf<CQNEditValue>(value);
    control->SetValue(5);
    IAccessible* object = Object(value);
    ASSERT_NE(object, nullptr);
    // The text part comes as a simple id and the spin button as an object of its own. That object
    // numbers its parts afresh: 1 is the up button and 2 the down button.
    std::vector<VARIANT> children = Children(object);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].vt, VT_I4);
    IAccessible* spin = Hold(children[1]);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(Utf8(Read(spin, 0).role), "52");
    EXPECT_EQ(Utf8(Read(spin, 1).name), "上");
    EXPECT_EQ(Utf8(Read(spin, 2).name), "下");
    EXPECT_EQ(Utf8(Read(spin, 1).role), "43");
    BSTR action = nullptr;
    EXPECT_EQ(spin->get_accDefaultAction(ChildIdVariant(1), &action), S_OK);
    // Take is used here to free the string as well as to read it.
    EXPECT_EQ(Utf8(Take(S_OK, action)), "押す");

    // Each default action is one whole press: one step, and the next real
    // press again starts with the long first delay.
    EXPECT_EQ(spin->accDoDefaultAction(ChildIdVariant(1)), S_OK);
    EXPECT_EQ(spin->accDoDefaultAction(ChildIdVariant(1)), S_OK);
    // 5 and two up presses make 7; the down press further on brings it to 6.
    EXPECT_EQ(control->GetValue(), 7);
    // Both flags must be clear once the calls have returned, otherwise the control would still
    // count as being pressed.
    EXPECT_EQ(control->Flags() & (CQNEditValue::kStepping | CQNEditValue::kRepeating), 0u);
    EXPECT_EQ(spin->accDoDefaultAction(ChildIdVariant(2)), S_OK);
    EXPECT_EQ(control->GetValue(), 6);

    // Hit testing finds the text, the up button and the down button where they are drawn.
    VARIANT hit;
    POINT text = Centre(value, control->TextPartRect());
    ASSERT_EQ(object->accHitTest(text.x, text.y, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, 1);
    RECT spinRect = control->SpinRect();
    // The extra pixel below the middle keeps the rectangle clear of the line between the two
    // buttons, so its centre falls on the down button.
    POINT down = Centre(value, RECT{spinRect.left, (spinRect.top + spinRect.bottom) / 2 + 1, spinRect.right,
                                    spinRect.bottom});
    ASSERT_EQ(spin->accHitTest(down.x, down.y, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 2);

    // Without the spin button only the text remains.
    CQNEditValueProxy proxy;
    // The proxy is lent the window handle for one property call and gives it up right after; the
    // fixture's parent still destroys the window.
    proxy.m_hWnd = value;
    proxy.SetProperty(3, VT_BOOL, VARIANT_FALSE);
    proxy.m_hWnd = nullptr;
    // The same object is asked again, so its child count has to follow the property and not the
    // layout it first saw.
    EXPECT_EQ(Children(object).size(), 1u);
}

TEST_F(TextAccessibleTest, ComboButtonOpensAndNamesTheList) {
    auto* control = ControlOf<CQNCombo>(combo);
    for (const wchar_t* item : {L"東京都", L"三重県", L"北海道"})
        control->InsertItem(-1, item);
    IAccessible* object = Object(combo);
    ASSERT_NE(object, nullptr);
    // Child 2 is the button. Its default action toggles the list, and its name tells what the next
    // press will do: 閉じる while open, 開く while closed.
    EXPECT_EQ(object->accDoDefaultAction(ChildIdVariant(2)), S_OK);
    EXPECT_EQ(Utf8(Read(object, 2).name), "閉じる");
    EXPECT_EQ(Read(object, 3).state & STATE_SYSTEM_INVISIBLE, 0);
    VARIANT last;
    // The list is the last child and arrives as an object with a reference, which Hold takes over.
    ASSERT_EQ(object->accNavigate(NAVDIR_LASTCHILD, ChildIdVariant(0), &last), S_OK);
    IAccessible* list = Hold(last);
    ASSERT_NE(list, nullptr);
    long rows = 0;
    list->get_accChildCount(&rows);
    EXPECT_GE(rows, 3);
    EXPECT_EQ(object->accDoDefaultAction(ChildIdVariant(2)), S_OK);
    EXPECT_EQ(Utf8(Read(object, 2).name), "開く");
    EXPECT_EQ(Utf8(control->GetEditText()), "東京都");  // the first item, current since it was added

    ::SetFocus(combo);
    VARIANT focus;
    ASSERT_EQ(object->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.vt, VT_I4);
    // The focus was set on the combo window, yet the answer is child 1, its edit part.
    EXPECT_EQ(focus.lVal, 1);
}

TEST_F(TextAccessibleTest, SimpleComboLeadsFromItsEditToItsList) {
    auto* control = ControlOf<CQNStandardCombo>(simple);
    for (const wchar_t* item : {L"佐藤", L"髙橋", L"渡邊"})
        control->AddItem(item);
    IAccessible* object = Object(simple);
    ASSERT_NE(object, nullptr);
    std::vector<VARIANT> children = Children(object);
    ASSERT_EQ(children.size(), 2u);
    // The list is reached in two ways, by enumeration and by moving on from the edit. Each gives a
    // reference of its own, so both results go through Hold.
    IAccessible* listFromEnum = Hold(children[1]);
    ASSERT_NE(listFromEnum, nullptr);
    VARIANT next;
    ASSERT_EQ(object->accNavigate(NAVDIR_NEXT, ChildIdVariant(1), &next), S_OK);
    IAccessible* list = Hold(next);
    ASSERT_NE(list, nullptr);
    // The list part's own object: it stands where the list window is (Wine's
    // standard objects do not count a list box's rows).
    HWND listWindow = ::GetDlgItem(simple, 1);
    // Starts as the list window's client rectangle and is mapped to the screen, because
    // accLocation answers in screen coordinates.
    RECT rc{};
    ::GetClientRect(listWindow, &rc);
    ::MapWindowPoints(listWindow, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(list->accLocation(&left, &top, &width, &height, ChildIdVariant(0)), S_OK);
    EXPECT_EQ(left, rc.left);
    EXPECT_EQ(top, rc.top);
    EXPECT_EQ(width, rc.right - rc.left);
    VARIANT hit;
    // This local point hides the fixture's window handle of the same name for the rest of the
    // test.
    POINT edit = Centre(simple, control->EditRect());
    ASSERT_EQ(object->accHitTest(edit.x, edit.y, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, 1);
}

}  // namespace
