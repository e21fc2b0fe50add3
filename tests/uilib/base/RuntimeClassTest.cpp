/*
 * Checks two kinds of lookup: class records found by name, and objects found by window handle.
 * FindWindowObject answers the four insert-after handles with fixed objects, and an ordinary
 * window with what the item window map holds for it. The maps are single shared instances, so each
 * case takes out the objects it puts in.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "uilib/base/QxAliasWnd.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/base/QxWinApp.h"
#include "uilib/base/QxWindowMaps.h"

namespace {

// The smallest object a map accepts; it fails the cast to CQxInsertAfterObject, which tells it
// apart from the fixed ones.
struct CTestObject : CFwObject {};

TEST(RuntimeClassTest, LibraryRecordsAreListedByName) {
    struct Case {
        const char* name;
        const char* base;
        int size;
    } cases[] = {
        {"CQxWinApp", "CFwWinApp", static_cast<int>(sizeof(CQxWinApp))},
        {"CQxDialog", "CFwDialog", static_cast<int>(sizeof(CQxDialog))},
        {"CQxAliasWnd", "CFwWnd", static_cast<int>(sizeof(CQxAliasWnd))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CFwRuntimeClass* record = FwFindRuntimeClass(c.name);
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->m_lpszClassName, c.name);
        ASSERT_NE(record->GetBaseClass(), nullptr);
        EXPECT_STREQ(record->GetBaseClass()->m_lpszClassName, c.base);
        EXPECT_EQ(record->m_nObjectSize, c.size);
        EXPECT_EQ(record->m_wSchema, 0xFFFFu);
        EXPECT_EQ(record->CreateObject(), nullptr);  // none of these is made by name
    }
}

TEST(WindowMapsTest, InsertAfterHandlesNeverReachTheMap) {
    CQxItemWindowMap& map = CQxItemWindowMap::Instance();
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    EXPECT_EQ(CQxControlMap::Instance().GetHashTableSize(), 17u);
    CTestObject stranger;
    // Planted under a reserved handle to show that the lookup does not consult the map for it.
    // HWND_TOP is the null handle, so a null handle also finds a fixed object.
    map.Set(HWND_BOTTOM, &stranger);
    struct Case {
        HWND handle;
    } cases[] = {{HWND_TOP}, {HWND_BOTTOM}, {HWND_NOTOPMOST}, {HWND_TOPMOST}};
    for (const Case& c : cases) {
        auto* fixed = dynamic_cast<CQxInsertAfterObject*>(FindWindowObject(c.handle));
        ASSERT_NE(fixed, nullptr);
        EXPECT_EQ(fixed->m_hInsertAfter, c.handle);
    }
    map.Remove(HWND_BOTTOM);
}

TEST(WindowMapsTest, ItemWindowsAreFoundUntilRemoved) {
    CQxItemWindowMap& map = CQxItemWindowMap::Instance();
    HWND window = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    CTestObject item;
    EXPECT_EQ(FindWindowObject(window), nullptr);
    map.Set(window, &item);
    EXPECT_EQ(FindWindowObject(window), &item);
    // The map holds a pointer to a local object, so the entry must go before the object does.
    map.Remove(window);
    EXPECT_EQ(FindWindowObject(window), nullptr);
    ::DestroyWindow(window);

    CQxWindowHandleMap own;
    own.Set(window, &item);
    // The item lives on the stack, so Destroy may only drop the entry and must not delete the
    // object. The map can still be asked for its count afterwards.
    own.Destroy();
    own.Destroy();  // a second exit pass does nothing
    EXPECT_EQ(own.GetCount(), 0);
}

}  // namespace
