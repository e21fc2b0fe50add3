// The list controls' accessible objects, asked directly as a client would,
// and the registry gate of their accessibility events.
#include <oleacc.h>

#include <string>

#include "ListTestSupport.h"
#include "controls/list/QNBitmapList.h"
#include "controls/list/QNImageList.h"
#include "controls/list/QNListBox.h"
#include "uilib/accessibility/AccessibilityEvents.h"
#include "uilib/accessibility/QxAccessibleBase.h"

namespace {

// Creates real list windows, fetches each one's IAccessible through CallAccessibleObjectFromWindow
// and compares its answers with the state of the control's engine. The fixture keeps the
// references it obtains until teardown, and its small helpers turn COM results into plain values
// that the expectations can compare. Child id 0 means the list itself and rows count from 1, so
// engine position p is child p + 1. The event gate test stands apart from the fixture: it rewrites
// a machine-wide registry value and watches whether NotifyWinEventIfEnabled raises an event.
class AccessibleTest : public ListWindowTest {
protected:
    void SetUp() override {
        ::CoInitialize(nullptr);
        ASSERT_TRUE(IsAccessibilityAvailable());
        ListWindowTest::SetUp();
    }
    // Returns null when the window yields no object, so callers assert on the result. The fixture
    // owns the reference: a test must not release it.
    IAccessible* Object(HWND hwnd) {
        IAccessible* object = nullptr;
        if (FAILED(CallAccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                                  reinterpret_cast<void**>(&object))))
            return nullptr;
        held.push_back(object);
        return object;
    }
    void TearDown() override {
        // The references go before the base class tears down and before CoUninitialize, since COM
        // objects must not be used once COM is closed on the thread.
        for (IAccessible* object : held)
            object->Release();
        ListWindowTest::TearDown();
        ::CoUninitialize();
    }
    static VARIANT Child(long id) { return ChildIdVariant(id); }
    // Gives -1 for anything but a VT_I4 role, which no ROLE_SYSTEM constant equals.
    static long Role(IAccessible* object, long id) {
        VARIANT role;
        ::VariantInit(&role);
        object->get_accRole(Child(id), &role);
        return role.vt == VT_I4 ? role.lVal : -1;
    }
    // A failed call and a null name both read as "(none)", so a mismatch prints as text. The
    // length comes from the BSTR itself, and the string is freed here because the caller owns it.
    static std::wstring Name(IAccessible* object, long id) {
        BSTR name = nullptr;
        if (FAILED(object->get_accName(Child(id), &name)) || !name)
            return L"(none)";
        std::wstring text(name, ::SysStringLen(name));
        ::SysFreeString(name);
        return text;
    }
    // An empty VARIANT means there is nothing in that direction and becomes 0; a result of any
    // other type becomes -1, so the two cannot be confused.
    static long Navigate(IAccessible* object, long from, long direction) {
        VARIANT end;
        ::VariantInit(&end);
        object->accNavigate(direction, Child(from), &end);
        return end.vt == VT_I4 ? end.lVal : end.vt == VT_EMPTY ? 0 : -1;
    }
    std::vector<IAccessible*> held;
};

TEST_F(AccessibleTest, ListBoxRowsNamesRolesAndSelection) {
    HWND hwnd = Create("QNListBox10", 200, 10, 10, 240, 180);
    auto* list = dynamic_cast<CQNListBox*>(CQxCustomControl::FromHandle(hwnd));
    for (const wchar_t* name : {L"佐藤 花子", L"鈴木 一郎", L"髙橋 健太", L"田中 美咲", L"渡邊 翔"})
        ::SendMessageW(hwnd, CQNListBox::kMsgAddWide, 0, reinterpret_cast<LPARAM>(name));
    IAccessible* object = Object(hwnd);
    ASSERT_NE(object, nullptr);
    long count = 0;
    EXPECT_EQ(object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(Name(object, 3), L"髙橋 健太");
    EXPECT_EQ(Role(object, 0), ROLE_SYSTEM_LIST);
    EXPECT_EQ(Role(object, 1), ROLE_SYSTEM_LISTITEM);
    list->Dispatch().CallPutProperty(CQNListBox::kDispSelectMode, VT_I4, 1L);
    // In select mode 1 the same row reports itself as a check button instead of a list item.
    EXPECT_EQ(Role(object, 1), ROLE_SYSTEM_CHECKBUTTON);
    // Child ids beyond the rows and of other types are refused.
    BSTR name = nullptr;
    // Five rows make 5 the last valid child id, so 6 is the first one refused.
    EXPECT_EQ(object->get_accName(Child(6), &name), E_INVALIDARG);
    VARIANT text;
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    VARIANT role;
    EXPECT_EQ(object->get_accRole(text, &role), E_INVALIDARG);
    // Mode 2: one selected row is an id, two an enumerator.
    list->Dispatch().CallPutProperty(CQNListBox::kDispSelectMode, VT_I4, 2L);
    list->Engine().SelectItem(list->Engine().At(2), true);
    VARIANT selection;
    ::VariantInit(&selection);
    EXPECT_EQ(object->get_accSelection(&selection), S_OK);
    EXPECT_EQ(selection.vt, VT_I4);
    EXPECT_EQ(selection.lVal, 3);
    list->Engine().SelectItem(list->Engine().At(4), true);
    EXPECT_EQ(object->get_accSelection(&selection), S_OK);
    ASSERT_EQ(selection.vt, VT_UNKNOWN);
    IEnumVARIANT* enumerator = nullptr;
    ASSERT_EQ(selection.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&enumerator)), S_OK);
    // Room for three but two selected: a fetched count of 2 shows that the enumerator stops at the
    // end of the selection.
    VARIANT ids[3];
    ULONG fetched = 0;
    enumerator->Next(3, ids, &fetched);
    EXPECT_EQ(fetched, 2u);
    // Positions 2 and 4 are selected, so the second id is 4 + 1 = 5.
    EXPECT_EQ(ids[1].lVal, 5);
    // QueryInterface gave this pointer its own reference; the one inside the VARIANT is dropped by
    // VariantClear.
    enumerator->Release();
    ::VariantClear(&selection);
    VARIANT state;
    object->get_accState(Child(5), &state);
    EXPECT_TRUE(state.lVal & STATE_SYSTEM_SELECTED);
    EXPECT_TRUE(state.lVal & STATE_SYSTEM_EXTSELECTABLE);
    // Selecting through the object.
    EXPECT_EQ(object->accSelect(SELFLAG_TAKESELECTION | SELFLAG_ADDSELECTION, Child(1)), E_INVALIDARG);
    EXPECT_EQ(object->accSelect(SELFLAG_TAKESELECTION, Child(1)), S_OK);
    // Rows 3 and 5 were selected before; taking the selection drops both and leaves only child 1,
    // position 0.
    EXPECT_EQ(list->Engine().SelectedPositions(), std::vector<int>{0});
}

TEST_F(AccessibleTest, NavigationFollowsTheGrid) {
    HWND hwnd = Create("QNListBox10", 200, 10, 10, 300, 180);
    auto* list = dynamic_cast<CQNListBox*>(CQxCustomControl::FromHandle(hwnd));
    list->Dispatch().CallPutProperty(CQNListBox::kDispColumns, VT_I4, 2L);
    for (int i = 0; i < 5; ++i)
        ::SendMessageA(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
    IAccessible* object = Object(hwnd);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(list->Engine().Layout().Columns(), 2);
    // Five items in two columns lie as 1 2 / 3 4 / 5. Down adds 2, so 1 leads to 3, while 4 would
    // lead to 6, which does not exist, and gives 0. Next and previous follow the item order
    // instead.
    struct Case {
        long from, direction, to;
    } cases[] = {
        {1, NAVDIR_RIGHT, 2}, {2, NAVDIR_RIGHT, 0},  // the end of a row, although a next item exists
        {1, NAVDIR_DOWN, 3},  {5, NAVDIR_DOWN, 0},   // the last row
        {4, NAVDIR_DOWN, 0},  {3, NAVDIR_UP, 1},    {1, NAVDIR_UP, 0},
        {3, NAVDIR_LEFT, 0},  {4, NAVDIR_LEFT, 3},  {5, NAVDIR_NEXT, 0},
        {0, NAVDIR_FIRSTCHILD, 1}, {0, NAVDIR_LASTCHILD, 5}, {2, NAVDIR_PREVIOUS, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Navigate(object, c.from, c.direction), c.to) << c.from << " dir " << c.direction;
}

TEST_F(AccessibleTest, ImageAndBitmapListNames) {
    HWND images = Create("QNImageList10", 400, 0, 0, 300, 200);
    auto* imageList = dynamic_cast<CQNImageList*>(CQxCustomControl::FromHandle(images));
    imageList->AddItem(L"C:\\素材\\梅.png", L"梅");
    imageList->AddItem(L"C:\\素材\\無題.png");
    IAccessible* object = Object(images);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Name(object, 1), L"梅");
    // An item added without a label is named by a generic word and its child id, not by its path.
    EXPECT_EQ(Name(object, 2), L"画像2");
    VARIANT selection;
    ::VariantInit(&selection);
    EXPECT_EQ(object->get_accSelection(&selection), S_FALSE);  // no selection shown yet
    EXPECT_EQ(object->accSelect(SELFLAG_TAKESELECTION, Child(2)), S_OK);
    EXPECT_EQ(object->get_accSelection(&selection), S_OK);
    EXPECT_EQ(selection.lVal, 2);
    // The image list holds a single selection, so adding to it is refused.
    EXPECT_EQ(object->accSelect(SELFLAG_ADDSELECTION, Child(1)), E_INVALIDARG);

    HWND bitmaps = ::CreateWindowExA(0, "QNBitmapList10", "", WS_CHILD | WS_VISIBLE, 310, 0, 120, 120, parent.m_hWnd,
                                     reinterpret_cast<HMENU>(300), ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(bitmaps, CQNBitmapList::kMsgAddBitmaps, 401, 403);
    IAccessible* bitmapObject = Object(bitmaps);
    ASSERT_NE(bitmapObject, nullptr);
    EXPECT_EQ(Name(bitmapObject, 3), L"ビットマップ3");
    long count = 0;
    bitmapObject->get_accChildCount(&count);
    EXPECT_EQ(count, 3);
}

// Needs the right to write under HKEY_LOCAL_MACHINE; otherwise the assertion on the key ends the
// test.
TEST(AccessibilityEventGate, RaisesOnlyTheEventsTheRegistryEnables) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Corvanta\\Common\\Accessibility", 0, nullptr, 0,
                                KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // A reading is kept for 50 ms: each change is given a little longer.
    auto change = [] { ::Sleep(60); };
    ::RegDeleteValueA(key, "EventFlags");
    change();
    HWND window = ::GetDesktopWindow();
    EXPECT_FALSE(NotifyWinEventIfEnabled(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, 1));
    // The bit number is the event's offset from 0x8000: focus, 0x8005, needs bit 5 (value 32), and
    // selection, 0x8006, would need bit 6 (value 64), which stays clear.
    DWORD bit5 = 1u << 5;
    ::RegSetValueExA(key, "EventFlags", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&bit5), sizeof bit5);
    change();
    EXPECT_TRUE(NotifyWinEventIfEnabled(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, 1));       // 0x8005
    EXPECT_FALSE(NotifyWinEventIfEnabled(EVENT_OBJECT_SELECTION, window, OBJID_CLIENT, 1));  // 0x8006
    // A value of another type counts as none.
    ::RegSetValueExA(key, "EventFlags", 0, REG_SZ, reinterpret_cast<const BYTE*>("32"), 3);
    change();
    EXPECT_FALSE(NotifyWinEventIfEnabled(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, 1));
    ::RegDeleteValueA(key, "EventFlags");
    ::RegCloseKey(key);
}

}  // namespace
