/*
 * Tests the proxy through which a dialog talks to its controls, the binding of dialog items to
 * window objects, and the helpers for string variants. The fixture offers two windows: a custom
 * control that lives in this process, which the proxy reaches as an object, and a plain system
 * button, which has no such object and must be tolerated. Proxies borrow the fixture's handles, so
 * the tests set m_hWnd back to null before a proxy goes away.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "framework/FwDialog.h"
#include "framework/FwException.h"
#include "uilib/controls/ControlVariants.h"
#include "uilib/controls/QxControlProxy.h"

namespace {

class ControlProxyTest : public ParentedControlTest {
protected:
    void SetUp() override {
        ParentedControlTest::SetUp();
        // An ASSERT in the base SetUp returns from that function alone, so its failure has to be
        // checked before parent and hwnd are used.
        if (HasFatalFailure())
            return;
        custom = hwnd;
        button = ::CreateWindowExA(0, "Button", "plain", WS_CHILD, 0, 0, 40, 20, parent.m_hWnd,
                                   reinterpret_cast<HMENU>(101), nullptr, nullptr);
        ASSERT_NE(button, nullptr);
    }
    HWND custom = nullptr;
    HWND button = nullptr;
};

TEST_F(ControlProxyTest, InProcessControlIsReachedDirectly) {
    CQxControlProxy proxy;
    proxy.m_hWnd = custom;
    EXPECT_EQ(proxy.Control(), TestControlOf(custom));
    // Written as the caption and read back as the text: both ids reach the same string.
    proxy.SetProperty(kQxDispidCaption, VT_BSTR, "直接");
    CString text;
    EXPECT_EQ(proxy.GetProperty(kQxDispidText, VT_BSTR, &text), S_OK);
    EXPECT_STREQ(text, "直接");
    EXPECT_EQ(proxy.GetEnabled(), 1);
    // The string lists the argument types one byte each; 0x0B is VT_BOOL, for the FALSE at the
    // end.
    proxy.InvokeHelper(kQxDispidEnabled, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr,
                       reinterpret_cast<const BYTE*>("\x0B"), FALSE);
    EXPECT_EQ(proxy.GetEnabled(), 0);
    proxy.InvokeHelper(kQxDispidDoClick, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
    EXPECT_EQ(parent.Ids(), std::vector<DISPID>{-600});
    proxy.m_hWnd = nullptr;
}

TEST_F(ControlProxyTest, RefreshRepaintsTheControl) {
    ::ShowWindow(parent.m_hWnd, SW_SHOWNOACTIVATE);
    ::ShowWindow(custom, SW_SHOWNOACTIVATE);
    ::UpdateWindow(parent.m_hWnd);
    ::ValidateRect(custom, nullptr);
    // The window must be visible and fully validated first; a hidden one gathers no update region,
    // and an old region would make the later check pass by itself.
    ASSERT_FALSE(::GetUpdateRect(custom, nullptr, FALSE));
    CQxControlProxy proxy;
    proxy.m_hWnd = custom;
    proxy.InvokeRefresh();
    EXPECT_TRUE(::GetUpdateRect(custom, nullptr, FALSE));
    // A plain system control has nothing to refresh through: no harm done.
    proxy.m_hWnd = button;
    proxy.InvokeRefresh();
    proxy.m_hWnd = nullptr;
}

TEST_F(ControlProxyTest, PlainSystemControlStoresNothing) {
    CQxControlProxy proxy;
    proxy.m_hWnd = button;
    // GetProperty reports S_OK for the button but stores nothing, so the caller's 77 survives.
    // Callers must initialise the variable.
    long value = 77;
    EXPECT_EQ(proxy.GetProperty(kQxDispidEnabled, VT_I4, &value), S_OK);
    EXPECT_EQ(value, 77);
    EXPECT_EQ(proxy.Control(), nullptr);
    EXPECT_EQ(proxy.ControlDispatch(), nullptr);
    proxy.m_hWnd = nullptr;
}

TEST_F(ControlProxyTest, BindingTakesCustomControlsWithoutSubclassing) {
    CFwWnd forCustom, forButton;
    CFwDataExchange dx(&parent, FALSE);
    auto procedureBefore = ::GetWindowLongPtrA(custom, GWLP_WNDPROC);
    BindDlgControl(&dx, 100, forCustom);
    EXPECT_EQ(forCustom.m_hWnd, custom);
    // The custom control already has its permanent object, so binding copies just the handle. The
    // button has none, and forButton becomes its permanent object.
    EXPECT_EQ(::GetWindowLongPtrA(custom, GWLP_WNDPROC), procedureBefore);
    EXPECT_EQ(CFwWnd::FromHandlePermanent(custom), TestControlOf(custom));
    BindDlgControl(&dx, 101, forButton);
    EXPECT_EQ(forButton.m_hWnd, button);
    EXPECT_EQ(CFwWnd::FromHandlePermanent(button), &forButton);
    // Bound once: a second call changes nothing.
    BindDlgControl(&dx, 100, forButton);
    EXPECT_EQ(forButton.m_hWnd, button);
    bool raised = false;
    CFwWnd missing;
    try {
        BindDlgControl(&dx, 999, missing);
    } catch (CFwException* e) {
        raised = true;
        e->Delete();
    }
    EXPECT_TRUE(raised);
    // Drops the borrowed handle before the window is destroyed. forButton needs no such step, as
    // the destruction clears its handle.
    forCustom.m_hWnd = nullptr;
    parent.DestroyWindow();
    EXPECT_EQ(forButton.m_hWnd, nullptr);
}

TEST(ControlVariantsTest, BstrVariants) {
    VARIANT v;
    ASSERT_TRUE(MakeBstrVariant(L"葉書", &v));
    EXPECT_EQ(v.vt, VT_BSTR);
    EXPECT_STREQ(v.bstrVal, L"葉書");
    // The caller owns the returned string and must free it with SysFreeString.
    BSTR copy = DetachVariantBstr(&v);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, L"葉書");
    EXPECT_EQ(v.bstrVal, nullptr);  // the variant's own string is gone
    ::SysFreeString(copy);

    ASSERT_TRUE(MakeBstrVariant(nullptr, &v));
    EXPECT_EQ(::SysStringLen(v.bstrVal), 0u);
    VARIANT outer;
    ::VariantInit(&outer);
    // A variant that refers to another one is followed to the inner string.
    outer.vt = VT_BYREF | VT_VARIANT;
    outer.pvarVal = &v;
    copy = DetachVariantBstr(&outer);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(::SysStringLen(copy), 0u);
    ::SysFreeString(copy);

    VARIANT number;
    ::VariantInit(&number);
    number.vt = VT_I4;
    number.lVal = 5;
    // A number is not converted to text: other types give null, as does a null pointer.
    EXPECT_EQ(DetachVariantBstr(&number), nullptr);
    EXPECT_EQ(DetachVariantBstr(nullptr), nullptr);
    ClearVariant(&number);
    EXPECT_EQ(number.vt, VT_EMPTY);
}

}  // namespace
