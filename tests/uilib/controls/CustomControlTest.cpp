/*
 * Drives a live control through its dispatch object and through window messages, and checks what
 * reaches the window, the parent and the persisted properties. The fixture supplies a parent that
 * records events, one test control with id 100 and that control's dispatch object. Input goes in
 * by SendMessage, so its events are already in the parent's list when the call returns. The later
 * tests build byte streams by hand and load them into controls attached to plain windows, first
 * one control at a time and then through a whole dialog-init block.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ControlTestSupport.h"
#include "framework/FwArchive.h"
#include "framework/FwFile.h"
#include "framework/FwPropExchange.h"
#include "uilib/controls/QxControlClass.h"
#include "uilib/controls/QxControlDlgInit.h"

namespace {

class CustomControlTest : public ParentedControlTest {
protected:
    void SetUp() override {
        ParentedControlTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it has to be asked for
        // here before the window is used.
        if (HasFatalFailure())
            return;
        dispatch = FindControlDispatch(hwnd);
        ASSERT_NE(dispatch, nullptr);
    }
    // The casts keep the low 16 bits of each coordinate: -20 travels as 0xFFEC and is -20 again
    // when read as a signed 16-bit value.
    static LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

    IQxControlDispatch* dispatch = nullptr;
};

// The second text is set behind the dispatch object's back. Both ids must return it, so neither
// may answer from a remembered copy.
TEST_F(CustomControlTest, TextPropertyReadsTheLiveWindowText) {
    ASSERT_EQ(dispatch->CallPutProperty(kQxDispidCaption, VT_BSTR, "first"), S_OK);
    ::SetWindowTextA(hwnd, "changed directly");
    for (DISPID id : {kQxDispidText, kQxDispidCaption}) {
        CString text;
        ASSERT_EQ(dispatch->CallGetProperty(id, VT_BSTR, &text), S_OK);
        EXPECT_STREQ(text, "changed directly");
    }
}

TEST_F(CustomControlTest, SameCaptionTwiceSetsTheWindowTextOnce) {
    // Counts from here, because WM_SETTEXT may have arrived earlier; only the difference matters.
    int before = control->m_setTextCount;
    dispatch->CallPutProperty(kQxDispidCaption, VT_BSTR, "葉書");
    dispatch->CallPutProperty(kQxDispidCaption, VT_BSTR, "葉書");
    EXPECT_EQ(control->m_setTextCount - before, 1);
    // Text and Caption write the same window text, so a new value through the other id counts as a
    // second change.
    dispatch->CallPutProperty(kQxDispidText, VT_BSTR, "other");
    EXPECT_EQ(control->m_setTextCount - before, 2);
    char text[32] = {};
    ::GetWindowTextA(hwnd, text, sizeof text);
    EXPECT_STREQ(text, "other");
}

// Each property is switched one way and then back, so every row has to change its style bit.
TEST_F(CustomControlTest, StockPropertiesFollowTheWindowStyles) {
    struct Case {
        const char* label;
        DISPID id;
        int put;
        LONG_PTR styleBit;
        int styleIndex;
    } cases[] = {
        {"border on", kQxDispidBorderStyle, 1, WS_BORDER, GWL_STYLE},
        {"border off", kQxDispidBorderStyle, 0, WS_BORDER, GWL_STYLE},
        {"client edge on", kQxDispidAppearance, 1, WS_EX_CLIENTEDGE, GWL_EXSTYLE},
        {"client edge off", kQxDispidAppearance, 0, WS_EX_CLIENTEDGE, GWL_EXSTYLE},
        {"disabled", kQxDispidEnabled, 0, WS_DISABLED, GWL_STYLE},
        {"enabled", kQxDispidEnabled, 1, WS_DISABLED, GWL_STYLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(dispatch->CallPutProperty(c.id, VT_I2, c.put), S_OK);
        bool bit = (::GetWindowLongPtrA(hwnd, c.styleIndex) & c.styleBit) != 0;
        // Enabled runs against its bit: putting 0 must set WS_DISABLED and putting 1 must clear
        // it. For the other rows the bit equals the value.
        EXPECT_EQ(bit, c.id == kQxDispidEnabled ? !c.put : c.put != 0);
        // No row expects -7, so a get that succeeds without storing anything is noticed.
        long got = -7;
        ASSERT_EQ(dispatch->CallGetProperty(c.id, VT_I4, &got), S_OK);
        EXPECT_EQ(got, c.put);
    }
    dispatch->CallPutProperty(kQxDispidBackColor, VT_COLOR, 0x00123456L);
    // An OLE colour with the top bit set names a system colour by index, here 8, which is
    // COLOR_WINDOWTEXT.
    dispatch->CallPutProperty(kQxDispidForeColor, VT_COLOR, 0x80000008L);
    long back = 0, fore = 0;
    dispatch->CallGetProperty(kQxDispidBackColor, VT_COLOR, &back);
    dispatch->CallGetProperty(kQxDispidForeColor, VT_COLOR, &fore);
    EXPECT_EQ(back, 0x00123456L);
    // The value is stored and returned untranslated. The cast is needed because 0x80000008 is
    // negative as a 32-bit long.
    EXPECT_EQ(static_cast<unsigned long>(fore), 0x80000008ul);
    // Only this call resolves the index into the actual colour.
    EXPECT_EQ(control->Dispatch().TranslatedForeColor(), ::GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(CustomControlTest, MalformedRequestsAreRefusedAndChangeNothing) {
    long value = 1234;
    EXPECT_EQ(dispatch->CallGetProperty(-999, VT_I4, &value), S_OK);  // the forwarding object answers 0...
    EXPECT_EQ(value, 1234);                                           // ...but stores nothing
    CQxStockDispatch& stock = control->Dispatch();
    // The qualified name skips virtual dispatch and runs the stock version itself, which reports
    // E_INVALIDARG where the call above answered S_OK.
    EXPECT_EQ(stock.CQxStockDispatch::GetProperty(-999, VT_I4, &value), E_INVALIDARG);
    // The type string lists one byte per parameter, and 3 is VT_I4. A get takes none and a put
    // exactly one, so an empty string and two types are both refused for a put.
    struct Case {
        const char* label;
        DISPID id;
        WORD flags;
        const char* types;
    } cases[] = {
        {"unknown method", -999, DISPATCH_METHOD, nullptr},
        {"get with parameters", kQxDispidEnabled, DISPATCH_PROPERTYGET, "\x03"},
        {"put without a type", kQxDispidEnabled, DISPATCH_PROPERTYPUT, ""},
        {"put with two types", kQxDispidEnabled, DISPATCH_PROPERTYPUT, "\x03\x03"},
        {"unknown flags", kQxDispidEnabled, 8, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(dispatch->CallInvoke(c.id, c.flags, VT_I4, &value, reinterpret_cast<const BYTE*>(c.types), 0),
                  E_INVALIDARG);
    }
    EXPECT_EQ(value, 1234);
    // The refused puts carried the value 0, so the window would be disabled by now if one of them
    // had been carried out.
    EXPECT_TRUE(::IsWindowEnabled(hwnd));
    // The same put with exactly one type is accepted and does disable the window; the get that
    // follows then turns value from 1234 into 0.
    EXPECT_EQ(dispatch->CallInvoke(kQxDispidEnabled, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr,
                                   reinterpret_cast<const BYTE*>("\x03"), 0),
              S_OK);
    EXPECT_FALSE(::IsWindowEnabled(hwnd));
    EXPECT_EQ(dispatch->CallInvoke(kQxDispidEnabled, DISPATCH_PROPERTYGET, VT_I4, &value, nullptr), S_OK);
    EXPECT_EQ(value, 0);
}

// The method raises Click by itself, without the mouse events that surround a real click.
TEST_F(CustomControlTest, DoClickFiresClick) {
    EXPECT_EQ(dispatch->CallInvoke(kQxDispidDoClick, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr), S_OK);
    EXPECT_EQ(parent.Ids(), std::vector<DISPID>{-600});
}

// The window answers the query message with its dispatch pointer, and GetOwner leads from there
// back to the control, so both directions agree.
TEST_F(CustomControlTest, QueryMessageAnswersTheDispatchObject) {
    EXPECT_EQ(::SendMessageA(hwnd, GetControlQueryMessage(), 0, 0), reinterpret_cast<LRESULT>(dispatch));
    EXPECT_EQ(dispatch->GetOwner(), control);
}

// A press gives -605, a release -607, and Click (-600) follows only if the release lies inside the
// 100 by 30 window. The second press of a double click arrives as WM_LBUTTONDBLCLK: it gives -601
// instead of -605, and its release adds no second Click. A release without a press gives nothing.
TEST_F(CustomControlTest, ClickSequences) {
    struct Message {
        UINT msg;
        int x, y;
    };
    struct Case {
        const char* label;
        std::vector<Message> messages;
        std::vector<DISPID> events;
    } cases[] = {
        {"click inside", {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 6, 6}}, {-605, -607, -600}},
        {"released outside", {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, -20, 200}}, {-605, -607}},
        {"double click", {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}, {WM_LBUTTONDBLCLK, 5, 5}, {WM_LBUTTONUP, 5, 5}},
         {-605, -607, -600, -601, -607}},
        {"right button", {{WM_RBUTTONDOWN, 5, 5}, {WM_RBUTTONUP, 5, 5}}, {-605, -607, -600}},
        {"release without press", {{WM_LBUTTONUP, 5, 5}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        parent.m_events.clear();
        for (const Message& m : c.messages)
            ::SendMessageA(hwnd, m.msg, 0, Point(m.x, m.y));
        EXPECT_EQ(parent.Ids(), c.events);
        // A capture left behind would carry over into the next row, so it is checked after each
        // sequence.
        EXPECT_EQ(::GetCapture(), nullptr);
    }
    parent.m_events.clear();
    ::SendMessageA(hwnd, WM_RBUTTONDOWN, 0, Point(7, 9));
    ASSERT_EQ(parent.m_events.size(), 1u);
    // Button 2 is the right one; the coordinates are those of the message, relative to the
    // control.
    EXPECT_EQ(parent.m_events[0].button, 2);
    EXPECT_EQ(parent.m_events[0].x, 7);
    EXPECT_EQ(parent.m_events[0].y, 9);
    ::SendMessageA(hwnd, WM_RBUTTONUP, 0, Point(7, 9));
}

TEST_F(CustomControlTest, NoFocusBitKeepsFocusAndCaptureButEventsFire) {
    // A second control holds the focus at the start of each round, so that a click which takes the
    // focus can be told from one which doesn't.
    HWND other = CreateTestControl(parent.m_hWnd, 101);
    ASSERT_NE(other, nullptr);
    parent.ShowWindow(SW_SHOW);
    for (bool noFocus : {false, true}) {
        SCOPED_TRACE(noFocus ? "bit 31 set" : "bit 31 clear");
        // The event bits are the same in both rounds and only the top bit differs.
        control->Dispatch().m_dwEventMask = 0xFFu | (noFocus ? static_cast<DWORD>(kQxEventNoFocus) : 0u);
        ::SetFocus(other);
        parent.m_events.clear();
        ::SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
        // With the bit clear the press moves the focus to the control and captures the mouse; with
        // it set, neither happens.
        EXPECT_EQ(::GetFocus() == hwnd, !noFocus);
        EXPECT_EQ(::GetCapture() == hwnd, !noFocus);
        ::SendMessageA(hwnd, WM_LBUTTONUP, 0, Point(5, 5));
        EXPECT_EQ(::GetCapture(), nullptr);
        // Click still comes in both rounds, so it can't depend on the control holding the capture.
        EXPECT_EQ(parent.Ids(), (std::vector<DISPID>{-605, -607, -600}));
    }
}

// Counts the keys that reach the window procedure from before subclassing.
int g_keysPassed = 0;
WPARAM g_lastKeyPassed = 0;
// Lies beneath the control's own handling, so a key counted here has passed the KeyDown or
// KeyPress event. A window procedure has no room for test state, hence the globals.
LRESULT CALLBACK KeyCountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_KEYDOWN || msg == WM_CHAR) {
        ++g_keysPassed;
        g_lastKeyPassed = wParam;
    }
    return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Uses a window class with a procedure of its own, because subclassing needs something underneath
// in which the surviving keys can be seen.
TEST_F(CustomControlTest, KeyHandlersCanStopOrChangeKeys) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = KeyCountingProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "QxKeyCountingWindow";
    ::RegisterClassA(&wc);
    HWND plain = ::CreateWindowExA(0, "QxKeyCountingWindow", "", WS_CHILD, 0, 0, 50, 20, parent.m_hWnd,
                                   reinterpret_cast<HMENU>(200), wc.hInstance, nullptr);
    ASSERT_NE(plain, nullptr);
    // Given a window, the factory makes the control and attaches it in one step, unlike Resolve,
    // where the object comes first.
    TestControl* subclassed = static_cast<TestControl*>(CreateLibraryControl<TestControl>(plain));
    ASSERT_NE(subclassed, nullptr);
    subclassed->m_bDeleteWithWindow = true;
    EXPECT_EQ(FindControlDispatch(plain), subclassed->GetControlDispatch());
    parent.m_zeroKey = 'A';
    // The parent clears 'A', so the first row raises -602 and passes nothing on. With the KeyDown
    // bit off, the parent isn't asked and 'A' gets through. In the last row 'x' raises -603, the
    // parent answers 'y', and 'y' is what arrives.
    struct Case {
        const char* label;
        UINT msg;
        WPARAM key;
        DWORD mask;
        int passed;
        WPARAM passedKey;
        std::vector<DISPID> events;
    } cases[] = {
        {"KeyDown zeroed", WM_KEYDOWN, 'A', 0xFF, 0, 0, {-602}},
        {"KeyDown kept", WM_KEYDOWN, 'B', 0xFF, 1, 'B', {-602}},
        {"KeyDown not enabled", WM_KEYDOWN, 'A', 0xFF & ~kQxEventKeyDown, 1, 'A', {}},
        {"KeyPress replaced", WM_CHAR, 'x', 0xFF, 1, 'y', {-603}},
    };
    parent.m_replaceChar = 'y';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        subclassed->Dispatch().m_dwEventMask = c.mask;
        parent.m_events.clear();
        g_keysPassed = 0;
        // Back to 0, so that 0 in a row means no key came through.
        g_lastKeyPassed = 0;
        ::SendMessageA(plain, c.msg, c.key, 1);
        EXPECT_EQ(g_keysPassed, c.passed);
        EXPECT_EQ(g_lastKeyPassed, c.passedKey);
        EXPECT_EQ(parent.Ids(), c.events);
    }
    subclassed->Dispatch().m_dwEventMask = kQxEventKeyPress;
    // A dialog asks this before it hands characters to a child. The control asks for them only
    // while KeyPress is enabled; otherwise they stay with the dialog's own keyboard handling.
    EXPECT_TRUE(::SendMessageA(plain, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS);
    subclassed->Dispatch().m_dwEventMask = 0;
    EXPECT_FALSE(::SendMessageA(plain, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS);
    ::DestroyWindow(plain);
    EXPECT_EQ(FindControlDispatch(plain), nullptr);
}

// Creating the window makes the object and destroying the window deletes it; the caller never
// holds it.
TEST(CustomControlLifetimeTest, DestroyedControlIsForgottenAndDeleted) {
    EventRecorder parent;
    ASSERT_TRUE(CreateParent(parent));
    // Counts relative to this value, as other objects may be alive already.
    int live = TestControl::s_live;
    HWND hwnd = CreateTestControl(parent.m_hWnd, 100);
    ASSERT_NE(FindControlDispatch(hwnd), nullptr);
    EXPECT_EQ(TestControl::s_live, live + 1);
    ::DestroyWindow(hwnd);
    EXPECT_EQ(FindControlDispatch(hwnd), nullptr);
    EXPECT_EQ(TestControl::s_live, live);
    EXPECT_EQ(FindControlDispatch(nullptr), nullptr);
    // A window without a control gives null, just as a null handle does.
    EXPECT_EQ(FindControlDispatch(parent.m_hWnd), nullptr);
    parent.DestroyWindow();
}

TEST(CustomControlLifetimeTest, RegisterWindowOnlyForTheOwnersHandle) {
    EventRecorder parent;
    ASSERT_TRUE(CreateParent(parent));
    HWND hwnd = CreateTestControl(parent.m_hWnd, 100);
    HWND other = CreateTestControl(parent.m_hWnd, 101);
    TestControl* control = TestControlOf(hwnd);
    ASSERT_NE(control, nullptr);
    // The other window is alive and has a control, but it isn't this control's window, so it is
    // refused.
    EXPECT_EQ(control->Dispatch().RegisterWindow(other), E_INVALIDARG);
    EXPECT_EQ(control->Dispatch().RegisterWindow(nullptr), E_INVALIDARG);
    // The refused call must not have redirected the other window's entry to this control.
    EXPECT_EQ(FindControlDispatch(other), TestControlOf(other)->GetControlDispatch());
    parent.DestroyWindow();
}

// Persisted properties: the stream of the text edit of dialog 341, and a
// control with a 16-bit property of its own and no version.
class VersionedControl : public TestControl {
public:
    // The version comes first in the stream, so it has to be read before the base class reads
    // extents and stock properties; the other order would shift every field by four bytes.
    void LoadProperties(CFwPropExchange* px) override {
        px->ExchangeVersion(m_version, 0x00010000, TRUE);
        CQxCustomControl::LoadProperties(px);
    }
    DWORD m_version = 0;
};

class ShortControl : public TestControl {
public:
    // The base class isn't called, so the stream consists of the two bytes of the value and
    // nothing else. The last argument is the default for when the stream has none.
    void LoadProperties(CFwPropExchange* px) override { FwPropShort(px, "Value", m_value, -1); }
    // Starts at 0, which differs from the default -1, so "not loaded" and "loaded with the
    // default" can be told apart.
    short m_value = 0;
};

// Lowest byte first: 0x00010002 becomes 02 00 01 00.
void PutLong(std::vector<BYTE>& out, DWORD value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// The mask 0x4D has four bits set, and four values follow it: fore colour, back colour, font and
// Enabled. A bit without its value, or a value without its bit, would shift all that comes after.
std::vector<BYTE> EditText341Stream() {
    std::vector<BYTE> s;
    PutLong(s, 0x00010002);  // version
    PutLong(s, 5927);
    PutLong(s, 487);
    PutLong(s, 0x4D);        // BackColor, Font, ForeColor, Enabled
    PutLong(s, 0);           // fore colour
    PutLong(s, 0x00FFFFFF);  // back colour
    s.push_back(0xFF);       // no stored font
    s.push_back(0);          // Enabled: false, so that loading shows
    return s;
}

TEST_F(CustomControlTest, PersistedStreamOfTheTextEdit) {
    HWND hwnd2 = ::CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                                   reinterpret_cast<HMENU>(300), nullptr, nullptr);
    auto* versioned = static_cast<VersionedControl*>(CreateLibraryControl<VersionedControl>(hwnd2));
    ASSERT_NE(versioned, nullptr);
    // The window owns the control from here, so destroying hwnd2 at the end also frees it.
    versioned->m_bDeleteWithWindow = true;
    std::vector<BYTE> record;
    PutLong(record, 0);  // no UTF-16 units to skip
    std::vector<BYTE> stream = EditText341Stream();
    record.insert(record.end(), stream.begin(), stream.end());
    ASSERT_TRUE(LoadControlPersistedData(versioned->GetControlDispatch(), record.data(),
                                         static_cast<DWORD>(record.size())));
    CQxStockDispatch& d = versioned->Dispatch();
    EXPECT_EQ(versioned->m_version, 0x00010002u);
    EXPECT_EQ(d.m_lExtentX, 5927);
    EXPECT_EQ(d.m_lExtentY, 487);
    EXPECT_EQ(d.m_ulStockProps, 0x4Du);
    EXPECT_EQ(d.GetForeColor(), 0u);
    EXPECT_EQ(d.GetBackColor(), 0x00FFFFFFu);
    // Enabled is the last byte of the stream, so a disabled window also shows that the fields
    // before it were read at their right lengths.
    EXPECT_FALSE(::IsWindowEnabled(hwnd2));
    ::DestroyWindow(hwnd2);
}

// A record starts with a 32-bit count of UTF-16 units to skip, unless it is too short to hold one.
// In the second row the count 1 skips 'A' and its zero byte, leaving 78 56, which reads as 0x5678.
// In the last row 9 units need 18 bytes but only two remain, so loading fails and the value stays
// 0.
TEST_F(CustomControlTest, PersistedRecordPrefixes) {
    struct Case {
        const char* label;
        std::vector<BYTE> data;
        bool ok;
        short value;
    } cases[] = {
        {"short record is the stream itself", {0x34, 0x12}, true, 0x1234},
        {"count prefix skipped", {1, 0, 0, 0, 'A', 0, 0x78, 0x56}, true, 0x5678},
        {"empty stream keeps the default", {0, 0, 0, 0}, true, -1},
        {"count beyond the data", {9, 0, 0, 0, 0x78, 0x56}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row gets a new window and control, so no value is left from the row before.
        HWND child = ::CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd, nullptr, nullptr,
                                       nullptr);
        auto* target = static_cast<ShortControl*>(CreateLibraryControl<ShortControl>(child));
        ASSERT_NE(target, nullptr);
        target->m_bDeleteWithWindow = true;
        EXPECT_EQ(LoadControlPersistedData(target->GetControlDispatch(), c.data.data(),
                                           static_cast<DWORD>(c.data.size())),
                  c.ok);
        EXPECT_EQ(target->m_value, c.value);
        ::DestroyWindow(child);
    }
}

// Writes an eight-byte header, 16-bit id, 16-bit message and 32-bit length, all lowest byte first,
// and then the data. Id 100 with message 0x376 and four data bytes starts 64 00 76 03 04 00 00 00.
void PutRecord(std::vector<BYTE>& out, WORD id, WORD message, const std::vector<BYTE>& data) {
    out.push_back(static_cast<BYTE>(id));
    out.push_back(static_cast<BYTE>(id >> 8));
    out.push_back(static_cast<BYTE>(message));
    out.push_back(static_cast<BYTE>(message >> 8));
    PutLong(out, static_cast<DWORD>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
}

TEST_F(CustomControlTest, DialogInitRecordsSplitBetweenControlsAndTheRest) {
    ::CreateWindowExA(0, "Button", "", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd, reinterpret_cast<HMENU>(101), nullptr,
                      nullptr);
    // The first four bytes are the count prefix, here zero; extents, mask, a length byte and the
    // text follow.
    std::vector<BYTE> caption = {0, 0, 0, 0};
    for (DWORD v : {0u, 0u, 0x02u})  // extents, stock mask: Caption
        PutLong(caption, v);
    caption.push_back(5);
    for (char ch : std::string("Hello"))
        caption.push_back(static_cast<BYTE>(ch));
    std::vector<BYTE> block, foreign, listString = {'a', 0};
    PutRecord(block, 100, 0x376, caption);       // ours: consumed
    PutRecord(block, 101, 0x376, {0, 0, 0, 0});  // a plain button: handed on
    PutRecord(block, 100, 0x0143, listString);   // not a persistence message: handed on
    PutRecord(foreign, 101, 0x376, {0, 0, 0, 0});
    PutRecord(foreign, 100, 0x0143, listString);
    // Two zero bytes end a block, and the records handed on must end the same way, so both vectors
    // get them.
    foreign.push_back(0);
    foreign.push_back(0);
    block.push_back(0);
    block.push_back(0);
    std::vector<BYTE> rest;
    ASSERT_TRUE(ApplyControlDlgInit(parent.m_hWnd, block.data(), block.size(), rest));
    // The comparison is byte for byte, so the records handed on must keep their order and headers.
    EXPECT_EQ(rest, foreign);
    char text[16] = {};
    ::GetWindowTextA(hwnd, text, sizeof text);
    EXPECT_STREQ(text, "Hello");

    std::vector<BYTE> broken;
    PutRecord(broken, 100, 0x376, {0, 0, 0, 0});
    // Index 4 is the lowest byte of the length, after two bytes each of id and message. It now
    // claims 64 bytes where only four follow, and the block must be refused.
    broken[4] = 0x40;  // length past the end
    EXPECT_FALSE(ApplyControlDlgInit(parent.m_hWnd, broken.data(), broken.size(), rest));
}

}  // namespace
