#include <gtest/gtest.h>

#include "KeyboardTestSupport.h"
#include "uilib/accessibility/QxDialogAccessible.h"
#include "uilib/dialog/QxDlgItem.h"

namespace {

class ItemObject : public CQxAccessibleObject {
public:
    bool IsValidChild(const VARIANT& child) const override { return IsSelfChildId(child); }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!name || !IsSelfChildId(child))
            return E_INVALIDARG;
        *name = ::SysAllocString(L"item");
        return S_OK;
    }
};

// An item without a window, with or without an object of its own.
class WindowlessStandIn : public CQxDlgItem, public IQxAccessibleItem {
public:
    WindowlessStandIn(int id, HWND dialog, bool answers) : CQxDlgItem(id, dialog), m_bAnswers(answers) {}
    HWND GetSafeHwnd() const override { return nullptr; }
    BOOL HitTest(POINT) const override { return FALSE; }
    // Hands out the address of a member, so the object lives only as long as the item does.
    IAccessible* GetItemAccessible() override { return m_bAnswers ? &object : nullptr; }
    ItemObject object;

private:
    bool m_bAnswers;
};

class DialogAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::CoInitialize(nullptr);
        CFwDialogTemplateBuilder t(kTopStyle, L"accessible");
        t.Add(kEdit, kChild | WS_TABSTOP | WS_BORDER, 1001, L"", 5, 5);
        ASSERT_TRUE(dialog_.Make(t));
        ASSERT_EQ(dialog_.GetItemList().GetCount(), 1u);
        // In list order: none, answers, the edit, answers, none.
        const bool answers[] = {false, true, true, false};
        for (int i = 0; i < 4; ++i) {
            items_[i] = new WindowlessStandIn(500 + i, dialog_.m_hWnd, answers[i]);
            dialog_.GetItemList().Append(items_[i]);
        }
        // Appending gave 1001, 500, 501, 502, 503; putting the edit behind 501 makes it 500, 501,
        // 1001, 502, 503.
        dialog_.GetItemList().MoveAfter(dialog_.GetItemList().GetFirst(), items_[1]);
    }
    void TearDown() override {
        dialog_.DestroyWindow();
        ::CoUninitialize();
    }
    RecordingDialog dialog_;
    WindowlessStandIn* items_[4] = {};
};

TEST_F(DialogAccessibleTest, ChildrenAreTheItems) {
    CQxDialogAccessible& object = dialog_.GetAccessible();
    // Asking for the client object attaches it as a side effect, which is why this test needs no
    // Attach call.
    ASSERT_NE(::SendMessageA(dialog_.m_hWnd, WM_GETOBJECT, 0, OBJID_CLIENT), 0);
    EXPECT_EQ(::SendMessageA(dialog_.m_hWnd, WM_GETOBJECT, 0, OBJID_WINDOW), 0);
    ASSERT_TRUE(object.IsAttached());
    long count = 0;
    EXPECT_EQ(object.get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 5);

    // An item that exists but has no object of its own, 500, is refused by get_accName just like
    // the unknown id 4242.
    struct Case {
        long child;
        HRESULT result;
        const wchar_t* name;
    } cases[] = {{501, S_OK, L"item"}, {4242, E_INVALIDARG, nullptr}, {500, E_INVALIDARG, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        BSTR name = nullptr;
        EXPECT_EQ(object.get_accName(ChildIdVariant(c.child), &name), c.result);
        if (c.name) {
            ASSERT_NE(name, nullptr);
            EXPECT_STREQ(name, c.name);
        }
        ::SysFreeString(name);
    }
    IDispatch* child = nullptr;
    EXPECT_EQ(object.get_accChild(ChildIdVariant(4242), &child), E_INVALIDARG);
    // Unlike get_accName, get_accChild tells the two apart: S_FALSE for a known item without an
    // object, E_INVALIDARG for an unknown id.
    EXPECT_EQ(object.get_accChild(ChildIdVariant(500), &child), S_FALSE);
    EXPECT_EQ(object.get_accChild(ChildIdVariant(502), &child), S_OK);
    EXPECT_EQ(child, static_cast<IDispatch*>(&items_[2]->object));
    if (child)
        child->Release();
}

TEST_F(DialogAccessibleTest, NavigationSkipsItemsWithoutTheirOwnObject) {
    CQxDialogAccessible& object = dialog_.GetAccessible();
    ASSERT_EQ(object.Attach(dialog_.m_hWnd, OBJID_CLIENT), S_OK);
    // From either end the search passes over items that have no object: 500 is skipped to reach
    // 501, and 503 to reach 502. NEXT and PREVIOUS from the dialog itself find nothing and leave
    // the VARIANT empty.
    struct Case {
        long direction;
        HRESULT result;
        IAccessible* found;
    } cases[] = {
        {NAVDIR_FIRSTCHILD, S_OK, &items_[1]->object},
        {NAVDIR_LASTCHILD, S_OK, &items_[2]->object},
        {NAVDIR_NEXT, S_FALSE, nullptr},
        {NAVDIR_PREVIOUS, S_FALSE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        VARIANT end;
        ::VariantInit(&end);
        EXPECT_EQ(object.accNavigate(c.direction, ChildIdVariant(0), &end), c.result);
        if (c.found) {
            ASSERT_EQ(end.vt, VT_DISPATCH);
            EXPECT_EQ(end.pdispVal, static_cast<IDispatch*>(c.found));
        } else {
            EXPECT_EQ(end.vt, VT_EMPTY);
        }
        ::VariantClear(&end);
    }
    VARIANT end;
    // The NAVDIR directions end at 8, NAVDIR_LASTCHILD, so 9 is the first value out of range.
    EXPECT_EQ(object.accNavigate(9, ChildIdVariant(0), &end), E_INVALIDARG);
}

TEST_F(DialogAccessibleTest, EnumerationAndFocus) {
    CQxDialogAccessible& object = dialog_.GetAccessible();
    ASSERT_EQ(object.Attach(dialog_.m_hWnd, OBJID_CLIENT), S_OK);
    IEnumVARIANT* items = nullptr;
    ASSERT_EQ(object.QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&items)), S_OK);
    VARIANT out[6];
    ULONG fetched = 0;
    // One more than the five items is asked for, so Next must report S_FALSE and still deliver the
    // five.
    EXPECT_EQ(items->Next(6, out, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 5u);
    const long ids[] = {500, 501, 1001, 502, 503};
    for (ULONG i = 0; i < fetched; ++i) {
        // Enumeration, unlike navigation, lists items without an object too, and gives ids rather
        // than objects.
        EXPECT_EQ(out[i].vt, VT_I4);
        EXPECT_EQ(out[i].lVal, ids[i]);
    }
    items->Release();

    ::SetFocus(dialog_.Item(1001));
    VARIANT focus;
    ASSERT_EQ(object.get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.vt, VT_DISPATCH);  // the edit's own window object
    ::VariantClear(&focus);
    VARIANT state;
    ASSERT_EQ(object.get_accState(ChildIdVariant(0), &state), S_OK);
    EXPECT_EQ(state.lVal & STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_FOCUSABLE);
}

}  // namespace
