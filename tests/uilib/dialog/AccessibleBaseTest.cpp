/*
 * Checks the base accessibility object, the enumerator of child variants and the theme library
 * wrapper. The accessibility tests attach one object to a hidden static window: questions about
 * the object itself go to the system's standard object, while a child is first checked by the
 * derived class and then gets a neutral answer. COM must be initialised and the window created
 * before attaching, and the teardown undoes this in reverse. The wrapper tests pass in version
 * numbers to choose whether a library is loaded, then check the values returned without one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "uilib/accessibility/QxAccessibleBase.h"
#include "uilib/base/QxThemeLibrary.h"

namespace {

// Lets a test decide which child ids exist. The base class asks through the override before it
// answers for a child, so changing the set changes its answers at once.
class ChildSetAccessible : public CQxAccessibleObject {
public:
    bool IsValidChild(const VARIANT& child) const override {
        // Any variant type other than VT_I4 is refused before its value is read, apart from what
        // counts as the object itself.
        return IsSelfChildId(child) || (child.vt == VT_I4 && accepted.count(child.lVal) != 0);
    }
    std::set<long> accepted;
};

class AccessibleBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::CoInitialize(nullptr);
        label_ = ::CreateWindowExA(0, "STATIC", "Label text", WS_POPUP, 0, 0, 80, 20, nullptr, nullptr, nullptr,
                                   nullptr);
        ASSERT_TRUE(IsAccessibilityAvailable());
        ASSERT_EQ(object_.Attach(label_, OBJID_CLIENT), S_OK);
        ASSERT_NE(object_.GetStandardObject(), nullptr);
    }
    void TearDown() override {
        // The object lets go of the window before the window is destroyed, and of its COM
        // interfaces before COM is shut down.
        object_.Disconnect();
        ::DestroyWindow(label_);
        ::CoUninitialize();
    }
    HWND label_ = nullptr;
    ChildSetAccessible object_;
};

TEST_F(AccessibleBaseTest, NamesForTheObjectAndItsChildren) {
    struct Case {
        const char* label;
        long child;
        bool accept3;
        HRESULT result;
        bool named;
    } cases[] = {
        {"the object itself goes to the standard object", 0, false, S_OK, true},
        {"a refused child", 3, false, E_INVALIDARG, false},
        {"an accepted child has no name", 3, true, S_FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared for each case, so child 3 is accepted only where the case asks for it.
        object_.accepted.clear();
        if (c.accept3)
            object_.accepted.insert(3);
        // A non-null start value that is no real string: finding null afterwards proves that the
        // call wrote it. It must never be freed, which is why a refused child is left without
        // looking at the name.
        BSTR name = reinterpret_cast<BSTR>(1);
        EXPECT_EQ(object_.get_accName(ChildIdVariant(c.child), &name), c.result);
        if (c.result == E_INVALIDARG)
            continue;
        if (c.named) {
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(std::wstring(name), L"Label text");
            ::SysFreeString(name);
        } else {
            EXPECT_EQ(name, nullptr);
        }
    }
    EXPECT_EQ(object_.get_accName(ChildIdVariant(0), nullptr), E_INVALIDARG);
}

TEST_F(AccessibleBaseTest, NavigationDirectionIsCheckedFirst) {
    VARIANT end;
    ::VariantInit(&end);
    // Before the out pointer and the child are looked at.
    EXPECT_EQ(object_.accNavigate(9, ChildIdVariant(99), nullptr), E_INVALIDARG);
    // Zero lies below the first defined direction, as 9 lies above the last.
    EXPECT_EQ(object_.accNavigate(0, ChildIdVariant(0), &end), E_INVALIDARG);
    // The direction is valid now, so the refusal comes from the child. Once 99 is accepted the
    // same call finds no neighbour and returns S_FALSE.
    EXPECT_EQ(object_.accNavigate(NAVDIR_NEXT, ChildIdVariant(99), &end), E_INVALIDARG);
    object_.accepted.insert(99);
    // Set to a different type first, so the check shows that the result was emptied by the call.
    end.vt = VT_I4;
    EXPECT_EQ(object_.accNavigate(NAVDIR_NEXT, ChildIdVariant(99), &end), S_FALSE);
    EXPECT_EQ(end.vt, VT_EMPTY);
}

// An accepted child for which the derived class supplies nothing more still gets well-formed
// answers: a state of 0, an empty role, and S_FALSE where nothing can be done.
TEST_F(AccessibleBaseTest, NeutralAnswersForChildren) {
    object_.accepted.insert(5);
    VARIANT out;
    ::VariantInit(&out);
    EXPECT_EQ(object_.get_accState(ChildIdVariant(5), &out), S_OK);
    EXPECT_EQ(out.vt, VT_I4);
    EXPECT_EQ(out.lVal, 0);
    EXPECT_EQ(object_.get_accRole(ChildIdVariant(5), &out), S_OK);
    EXPECT_EQ(out.vt, VT_EMPTY);
    EXPECT_EQ(object_.accSelect(32, ChildIdVariant(5)), E_INVALIDARG);
    EXPECT_EQ(object_.accSelect(SELFLAG_TAKEFOCUS, ChildIdVariant(5)), S_FALSE);
    long x, y, w, h;
    EXPECT_EQ(object_.accLocation(&x, &y, &w, &h, ChildIdVariant(5)), DISP_E_MEMBERNOTFOUND);
    // One null pointer is enough for an argument error, and this is decided before the answer that
    // the location is not supported.
    EXPECT_EQ(object_.accLocation(&x, nullptr, &w, &h, ChildIdVariant(5)), E_INVALIDARG);
    BSTR file = nullptr;
    long topic = 7;
    EXPECT_EQ(object_.get_accHelpTopic(&file, ChildIdVariant(5), &topic), S_FALSE);
    EXPECT_EQ(topic, 0);
    IDispatch* child = nullptr;
    VARIANT empty;
    ::VariantInit(&empty);
    // An empty variant names no child and is an error. An accepted child id gives S_FALSE instead,
    // since it has no object of its own.
    EXPECT_EQ(object_.get_accChild(empty, &child), E_INVALIDARG);
    EXPECT_EQ(object_.get_accChild(ChildIdVariant(5), &child), S_FALSE);
}

// The object is a member of the fixture, not a heap allocation, so reaching a count of zero must
// not delete it.
TEST_F(AccessibleBaseTest, ReleaseToZeroKeepsTheObject) {
    // The count begins at 0: attaching in SetUp has added no reference.
    EXPECT_EQ(object_.AddRef(), 1u);
    EXPECT_EQ(object_.Release(), 0u);
    // A release too many stays at 0 instead of wrapping round to a huge unsigned count.
    EXPECT_EQ(object_.Release(), 0u);
    IAccessible* again = nullptr;
    ASSERT_EQ(object_.QueryInterface(kIAccessible, reinterpret_cast<void**>(&again)), S_OK);
    EXPECT_EQ(object_.GetRefCount(), 1u);
    BSTR name = nullptr;
    EXPECT_EQ(again->get_accName(ChildIdVariant(0), &name), S_OK);
    ::SysFreeString(name);
    again->Release();
    IUnknown* other = nullptr;
    EXPECT_EQ(object_.QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&other)), E_NOINTERFACE);
}

// Attaching happens on demand, when the client area is first asked for. A request for another part
// of the window returns 0 and leaves the object unattached.
TEST_F(AccessibleBaseTest, GetObjectAnswersOnlyForTheClientArea) {
    ChildSetAccessible fresh;
    EXPECT_EQ(fresh.OnGetObject(label_, 0, OBJID_WINDOW), 0);
    EXPECT_FALSE(fresh.IsAttached());
    EXPECT_NE(fresh.OnGetObject(label_, 0, OBJID_CLIENT), 0);
    EXPECT_TRUE(fresh.IsAttached());
    fresh.Disconnect();
    EXPECT_FALSE(fresh.IsAttached());
    EXPECT_EQ(fresh.GetStandardObject(), nullptr);
}

// The array holds 10, 11 and 12, so a value shows directly which position it was read from.
TEST(AccessibleEnumeratorTest, NextSkipResetAndClone) {
    SAFEARRAY* array = ::SafeArrayCreateVector(VT_VARIANT, 0, 3);
    ASSERT_NE(array, nullptr);
    for (LONG i = 0; i < 3; ++i) {
        VARIANT v = ChildIdVariant(10 + i);
        ASSERT_EQ(::SafeArrayPutElement(array, &i, &v), S_OK);
    }
    IEnumVARIANT* items = nullptr;
    ASSERT_EQ(CreateVariantEnumerator(array, 3, &items), S_OK);
    ::SafeArrayDestroy(array);  // the enumerator has its own copy
    VARIANT out[2];
    ULONG fetched = 9;
    EXPECT_EQ(items->Next(2, out, &fetched), S_OK);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(out[1].lVal, 11);
    IEnumVARIANT* clone = nullptr;
    // Taken after two items were read, so the clone starts at the third. Reading on in the source
    // must not move it.
    ASSERT_EQ(items->Clone(&clone), S_OK);
    // Two are asked for but one is left: the call delivers 12, reports a count of 1 and empties
    // the unused slot.
    EXPECT_EQ(items->Next(2, out, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(out[0].lVal, 12);
    EXPECT_EQ(out[1].vt, VT_EMPTY);
    // The count may be left out when a single item is requested.
    EXPECT_EQ(clone->Next(1, out, nullptr), S_OK);  // from where the source was
    EXPECT_EQ(out[0].lVal, 12);
    EXPECT_EQ(items->Reset(), S_OK);
    // Skipping 4 of 3 items runs into the end and says so with S_FALSE.
    EXPECT_EQ(items->Skip(4), S_FALSE);
    EXPECT_EQ(items->Next(1, nullptr, nullptr), E_INVALIDARG);
    clone->Release();
    items->Release();
}

TEST(ThemeLibraryTest, LoadsOnlyAboveVersionFive) {
    struct Case {
        DWORD major, minor;
        bool loads;
    } cases[] = {{4, 0, false}, {5, 0, false}, {5, 1, true}, {6, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.major * 10 + c.minor);
        // The version is passed in rather than taken from the running system. Nothing is loaded by
        // the constructor; the first request tries it, and the attempt is remembered even when it
        // was declined, as for 5.0.
        CQxThemeLibrary library(c.major, c.minor);
        EXPECT_FALSE(library.IsLoadAttempted());
        EXPECT_EQ(library.LoadLibraryOnce() != nullptr, c.loads);
        EXPECT_TRUE(library.IsLoadAttempted());
    }
}

TEST(ThemeLibraryTest, MissingLibraryGivesFailureValues) {
    // Version 5.0 declines the load, so each call below takes the path without a library. The
    // handle value 1 is only a non-null placeholder that gets past null checks.
    CQxThemeLibrary library(5, 0);
    HWND window = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
    HDC dc = ::GetDC(window);
    RECT rect = {0, 0, 20, 20}, inner = {2, 2, 18, 18}, content;
    COLORREF color;
    EXPECT_EQ(library.OpenThemeData(window, L"BUTTON"), nullptr);
    EXPECT_EQ(library.CloseThemeData(reinterpret_cast<HTHEME>(1)), E_FAIL);
    EXPECT_EQ(library.DrawThemeBackground(reinterpret_cast<HTHEME>(1), dc, 1, 1, &rect, nullptr), E_FAIL);
    EXPECT_EQ(library.GetThemeBackgroundContentRect(reinterpret_cast<HTHEME>(1), dc, 1, 1, &rect, &content), E_FAIL);
    EXPECT_EQ(library.GetThemeColor(reinterpret_cast<HTHEME>(1), 1, 1, 0, &color), E_FAIL);
    EXPECT_FALSE(library.IsThemeActive());
    EXPECT_FALSE(library.IsAppThemed());
    EXPECT_FALSE(library.IsThemeBackgroundPartiallyTransparent(reinterpret_cast<HTHEME>(1), 1, 1));
    EXPECT_EQ(library.EnableThemeDialogTexture(window, 0), E_FAIL);
    EXPECT_EQ(library.DrawThemeParentBackground(window, dc, &rect), E_FAIL);
    // The frames: argument checks first, then nothing to draw, then the failure of the drawing.
    EXPECT_FALSE(library.DrawThemeFrame(nullptr, dc, 1, 1, &rect, &inner));
    EXPECT_FALSE(library.DrawThemeFrame(reinterpret_cast<HTHEME>(1), dc, 1, 1, &rect, nullptr));
    // Inner and outer rectangle are equal, so the frame has no area. That counts as success even
    // though no drawing function is available.
    EXPECT_TRUE(library.DrawThemeFrame(reinterpret_cast<HTHEME>(1), dc, 1, 1, &rect, &rect));
    EXPECT_EQ(library.DrawParentBackgroundFrame(nullptr, dc, &rect, &inner), E_INVALIDARG);
    EXPECT_EQ(library.DrawParentBackgroundFrame(window, dc, &rect, &rect), 0);
    EXPECT_EQ(library.DrawParentBackgroundFrame(window, dc, &rect, &inner), E_FAIL);
    // Here a missing inner rectangle is allowed, unlike in DrawThemeFrame: the error is that of
    // the drawing, not E_INVALIDARG.
    EXPECT_EQ(library.DrawParentBackgroundFrame(window, dc, &rect, nullptr), E_FAIL);
    EXPECT_FALSE(library.LoadLibraryOnce());
    ::ReleaseDC(window, dc);
    ::DestroyWindow(window);
}

}  // namespace
