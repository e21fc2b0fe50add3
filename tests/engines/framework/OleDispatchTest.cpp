// Dispatch driver against a small automation object; event-sink maps.
#include <gtest/gtest.h>

#include "OleTestSupport.h"
#include "framework/FwDispatchDriver.h"
#include "framework/FwEventSinkMap.h"
#include "framework/FwException.h"
#include "framework/FwWnd.h"

namespace {

using oletest::TestDispatch;

// Six bytes but three characters, so the byte count and the UTF-16 count differ. A driver that
// passed the bytes through unconverted would not produce the wide text or the length of 3 that the
// tests expect.
const char kJapanese[] = "\x88\xB6\x96\xBC\x92\xA0";  // 宛名帳 in code page 932

// TestDispatch refuses a put whose variant tag is not exactly the property's own type, so a value
// that comes back also shows that the driver built the right kind of variant.
TEST(DispatchDriver, PropertiesRoundTripByType) {
    TestDispatch object;
    CFwDispatchDriver driver;
    driver.AttachDispatch(&object, FALSE);  // not ours: never released

    driver.SetProperty(oletest::kName, VT_BSTRA, kJapanese);
    EXPECT_EQ(object.name, L"宛名帳");
    // Has to be read before the next call, because Invoke overwrites the recorded id each time and
    // sets it to 0 when a call has no named argument.
    EXPECT_EQ(object.lastNamedArg, DISPID_PROPERTYPUT);
    CString name;
    driver.GetProperty(oletest::kName, VT_BSTR, &name);
    EXPECT_STREQ(name, kJapanese);

    driver.SetProperty(oletest::kShort, VT_I2, -12);
    // Too large for 16 bits: cut down to a short it would come back as 4464.
    driver.SetProperty(oletest::kLong, VT_I4, 70000L);
    driver.SetProperty(oletest::kFlag, VT_BOOL, TRUE);
    driver.SetProperty(oletest::kReal, VT_R8, 2.5);
    // The variables follow the type code passed with each pointer: short for VT_I2, long for
    // VT_I4, double for VT_R8. For VT_BOOL the test hands over a full BOOL, not the 16-bit
    // VARIANT_BOOL that travels in the variant.
    short s = 0;
    long l = 0;
    BOOL b = FALSE;
    double d = 0;
    driver.GetProperty(oletest::kShort, VT_I2, &s);
    driver.GetProperty(oletest::kLong, VT_I4, &l);
    driver.GetProperty(oletest::kFlag, VT_BOOL, &b);
    driver.GetProperty(oletest::kReal, VT_R8, &d);
    EXPECT_EQ(s, -12);
    EXPECT_EQ(l, 70000);
    EXPECT_TRUE(b);
    EXPECT_EQ(d, 2.5);
    // A result of another type is converted to the one asked for.
    long widened = 0;
    // The object answers kShort with VT_I2, so the conversion happens on the caller's side. The
    // sign must survive it: widened without sign, -12 would read 65524.
    driver.GetProperty(oletest::kShort, VT_I4, &widened);
    EXPECT_EQ(widened, -12);

    // Detaching comes before the count is checked. The object starts at one reference and lives on
    // the stack, so a count still at 1 means every AddRef was matched and no extra Release was
    // made.
    driver.DetachDispatch();
    EXPECT_EQ(object.refs, 1u);
}

TEST(DispatchDriver, InvokeWithParameterTypesAndByReference) {
    TestDispatch object;
    CFwDispatchDriver driver(&object, FALSE);
    // One type byte per argument, in call order, closed by 0. The second entry is by reference, so
    // the matching argument below is the address of a long and not its value.
    static const BYTE params[] = {VT_BSTRA, FW_VT_BYREF | VT_I4, 0};
    long out = 0;
    long result = 0;
    // The method measures three UTF-16 units, stores 3 through out and returns 3 * 10 = 30, so the
    // two results cannot be mistaken for each other.
    driver.InvokeHelper(oletest::kMeasure, DISPATCH_METHOD, VT_I4, &result, params, kJapanese, &out);
    EXPECT_EQ(object.name, L"宛名帳");
    EXPECT_EQ(out, 3);  // three UTF-16 units
    EXPECT_EQ(result, 30);
    EXPECT_EQ(object.lastArgCount, 2u);
}

// Two ways to fail lead to two exception types: a plain failure code becomes a CFwOleException
// carrying that code, while DISP_E_EXCEPTION becomes a CFwOleDispatchException filled from the
// EXCEPINFO.
TEST(DispatchDriver, FailuresRaiseTheFrameworkExceptions) {
    TestDispatch object;
    CFwDispatchDriver driver(&object, FALSE);
    try {
        driver.InvokeHelper(oletest::kFail, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
        FAIL() << "no exception";
    } catch (CFwException* e) {
        auto* ole = dynamic_cast<CFwOleException*>(e);
        ASSERT_NE(ole, nullptr);
        EXPECT_EQ(ole->m_sc, E_ACCESSDENIED);
        // Framework exceptions are caught by pointer, and the handler that ends the exception
        // disposes of it through Delete.
        e->Delete();
    }
    try {
        driver.InvokeHelper(oletest::kThrow, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
        FAIL() << "no exception";
    } catch (CFwException* e) {
        auto* dispatch = dynamic_cast<CFwOleDispatchException*>(e);
        ASSERT_NE(dispatch, nullptr);
        EXPECT_EQ(dispatch->m_wCode, 1234);
        // The object supplies the description as wide text and the exception holds it as a
        // CString, so the expected text goes through the same conversion before the comparison.
        EXPECT_STREQ(dispatch->m_strDescription, CString(L"宛名が見つかりません"));
        EXPECT_STREQ(dispatch->m_strSource, "TestSource");
        e->Delete();
    }
    CFwDispatchDriver empty;
    // With no object attached the call must throw before it touches the result pointer, which is
    // null here.
    EXPECT_THROW(empty.GetProperty(1, VT_I4, nullptr), CFwException*);
}

// ---------------------------------------------------------------------------
// Event sinks

struct Seen {
    UINT id = 0;
    short key = 0;
    short shift = 0;
    long a = 0;
    long b = 0;
    // Starts as neither TRUE nor FALSE, so a handler that never ran can be told from one that
    // received FALSE.
    int flag = -1;
    // Bit i holds the i-th flag that OnSixteen received.
    int flags16 = 0;
    CString text;
};

// Holds the record that the handlers fill and one map entry of its own. Sink adds its map on top,
// so an event for id 7 only succeeds if the lookup goes on from the derived map to this one.
class SinkBase : public CFwWnd {
public:
    Seen seen;
    // Only OnKeyDown returns this; the other handlers answer TRUE whatever it holds.
    BOOL answer = TRUE;
    // An FW_ON_EVENT handler gets just the event's parameters, while the range handlers in Sink
    // also get the control id in front.
    BOOL OnText(const char* text) {
        seen.text = text;
        return TRUE;
    }
    FW_DECLARE_EVENTSINK_MAP()
};

FW_BEGIN_EVENTSINK_MAP(SinkBase, CFwWnd)
    FW_ON_EVENT(SinkBase, 7, 9, OnText, reinterpret_cast<const BYTE*>("\x08"))
FW_END_EVENTSINK_MAP()

class Sink : public SinkBase {
public:
    // The key comes as a pointer into the source's own variable, so it is recorded first and then
    // changed.
    BOOL OnKeyDown(UINT id, short* key, short shift) {
        seen.id = id;
        seen.key = *key;
        seen.shift = shift;
        *key = 0;  // swallowed: the source sees 0
        return answer;
    }
    BOOL OnPair(UINT id, long a, long b, int flag) {
        seen.id = id;
        seen.a = a;
        seen.b = b;
        seen.flag = flag;
        return TRUE;
    }
    BOOL OnSixteen(UINT id, int f0, int f1, int f2, int f3, int f4, int f5, int f6, int f7, int f8, int f9, int f10,
                   int f11, int f12, int f13, int f14, int f15) {
        seen.id = id;
        int all[] = {f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15};
        for (int i = 0; i < 16; ++i) {
            // Bits are only ever added, so the value is meaningful for one call on a fresh Sink.
            seen.flags16 |= (all[i] ? 1 : 0) << i;
        }
        return TRUE;
    }
    FW_DECLARE_EVENTSINK_MAP()
};

// Both ends of a range belong to it: 12 and 164 are accepted by the tests below, 11 and 241 are
// not.
FW_BEGIN_EVENTSINK_MAP(Sink, SinkBase)
    FW_ON_EVENT_RANGE(Sink, 12, 240, FW_DISPID_KEYDOWN, OnKeyDown, reinterpret_cast<const BYTE*>("\x42\x02"))
    FW_ON_EVENT_RANGE(Sink, 12, 240, 4, OnPair, reinterpret_cast<const BYTE*>("\x03\x03\x0B"))
    FW_ON_EVENT_RANGE(Sink, 100, 164, 8, OnSixteen, nullptr)
FW_END_EVENTSINK_MAP()

// Fires like a control does: variants last parameter first.
BOOL Fire(CFwCmdTarget& target, UINT id, DISPID dispid, std::vector<VARIANT> callOrder, LONG* result = nullptr) {
    // The variants are copied, but a VT_BYREF variant copies only its pointer, so a handler's
    // change still reaches the caller's variable.
    std::vector<VARIANT> reversed(callOrder.rbegin(), callOrder.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    CFwControlEvent event;
    event.m_dispid = dispid;
    event.m_pDispParams = &params;
    BOOL handled = target.OnCmdMsg(id, FW_CN_EVENT, &event, nullptr);
    if (result) {
        *result = event.m_result;
    }
    return handled;
}

// Setting the tag and the matching union member is enough, since these scalar types own no memory
// that would need clearing.
VARIANT I4(long v) {
    VARIANT x;
    x.vt = VT_I4;
    x.lVal = v;
    return x;
}
VARIANT I2(short v) {
    VARIANT x;
    x.vt = VT_I2;
    x.iVal = v;
    return x;
}
VARIANT Bool(bool v) {
    VARIANT x;
    x.vt = VT_BOOL;
    // VARIANT_TRUE is -1, yet OnPair is expected to see TRUE, which is 1, so the dispatch has to
    // convert the value and not just widen it.
    x.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    return x;
}

TEST(EventSink, KeyDownByReferenceComesBackToTheSource) {
    Sink sink;
    short key = VK_RETURN;
    VARIANT keyRef;
    keyRef.vt = VT_BYREF | VT_I2;
    keyRef.piVal = &key;
    LONG result = 0;
    EXPECT_TRUE(Fire(sink, 40, FW_DISPID_KEYDOWN, {keyRef, I2(1)}, &result));
    EXPECT_EQ(sink.seen.id, 40u);
    EXPECT_EQ(sink.seen.key, VK_RETURN);
    EXPECT_EQ(sink.seen.shift, 1);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(result, TRUE);
}

TEST(EventSink, ParametersArriveInCallOrderWithTheIdFirst) {
    Sink sink;
    EXPECT_TRUE(Fire(sink, 12, 4, {I4(111), I4(-222), Bool(true)}));
    EXPECT_EQ(sink.seen.id, 12u);
    EXPECT_EQ(sink.seen.a, 111);
    EXPECT_EQ(sink.seen.b, -222);
    EXPECT_EQ(sink.seen.flag, TRUE);

    std::vector<VARIANT> sixteen;
    for (int i = 0; i < 16; ++i) {
        sixteen.push_back(Bool(i % 3 == 0));
    }
    EXPECT_TRUE(Fire(sink, 164, 8, sixteen));
    EXPECT_EQ(sink.seen.flags16, 0x9249);  // bits 0, 3, 6, 9, 12, 15
}

TEST(EventSink, BaseEntriesTextAndUnhandledCases) {
    Sink sink;
    VARIANT text;
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(L"郵便番号");
    EXPECT_TRUE(Fire(sink, 7, 9, {text}));
    // The test owns the string and frees it before looking at the record, so OnText must have kept
    // a copy.
    SysFreeString(text.bstrVal);
    EXPECT_STREQ(sink.seen.text, CString(L"郵便番号"));

    struct Case {
        UINT id;
        DISPID dispid;
    };
    // Outside the id range, an unknown dispatch id, too few parameters.
    for (Case c : {Case{11, FW_DISPID_KEYDOWN}, Case{241, FW_DISPID_KEYDOWN}, Case{40, FW_DISPID_CLICK},
                   Case{7, 8}}) {
        LONG result = 5;
        EXPECT_FALSE(Fire(sink, c.id, c.dispid, {I2(1), I2(2)}, &result)) << c.id << " " << c.dispid;
    }
    // OnPair is declared with three parameters; one variant is too few, so the event counts as
    // unhandled.
    EXPECT_FALSE(Fire(sink, 40, 4, {I4(1)}));

    // A handler that answers FALSE leaves the event unhandled.
    sink.answer = FALSE;
    short key = 'A';
    VARIANT keyRef;
    keyRef.vt = VT_BYREF | VT_I2;
    keyRef.piVal = &key;
    LONG result = 9;
    EXPECT_FALSE(Fire(sink, 40, FW_DISPID_KEYDOWN, {keyRef, I2(0)}, &result));
    // The handler did run: its FALSE replaced the 9 set beforehand.
    EXPECT_EQ(result, 0);
}

}  // namespace
