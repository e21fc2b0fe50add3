// The OLE control wrappers create their controls by CLSID and put and get
// properties with the types the controls take; the insertable-class list
// fills the object-insertion page.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "controls/dialog/ole/CdlgRegistry.h"
#include "controls/dialog/ole/QxOleControlWrapper.h"
#include "framework/FwOleControlSite.h"
#include "uilib/dialog/QxTabbedDialog.h"
#include "uilib/dialog/QxTabbedPage.h"
#include "uilib/text/WideString.h"

namespace {

constexpr CLSID kPicture = {0xC1D69033, 0x0852, 0x11CF, {0x96, 0xE0, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}};
constexpr CLSID kPreview = {0x78593093, 0x1D84, 0x11CF, {0x97, 0x13, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}};

// One Invoke as it arrived: the type is that of the first argument before conversion, the value
// the same argument as a double. A call without arguments leaves VT_EMPTY and 0.
struct Call {
    DISPID id;
    WORD flags;
    VARTYPE type;
    double value;
};

// Stands in for the maker's controls: records every call.
class RecordingDispatch : public IDispatch {
public:
    // Only the two interfaces that the object really has are given out, each with a reference
    // added as COM demands. Others get a null pointer and E_NOINTERFACE.
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
    // The count is kept but never frees the object, which is a global and not allocated.
    STDMETHOD_(ULONG, Release)() override { return --refs; }
    STDMETHOD(GetTypeInfoCount)(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Looking up names is not supported, so a wrapper has to call by numeric id.
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                      UINT*) override {
        Call call{id, flags, VT_EMPTY, 0};
        if (params && params->cArgs) {
            VARIANT copy;
            ::VariantInit(&copy);
            // The type is noted first and the conversion goes into a copy, so the record shows
            // what the wrapper sent. If the value cannot become a double it stays 0. The copy then
            // holds a plain double and needs no clearing.
            call.type = params->rgvarg[0].vt;
            if (SUCCEEDED(::VariantChangeType(&copy, &params->rgvarg[0], 0, VT_R8)))
                call.value = copy.dblVal;
        }
        calls.push_back(call);
        // The answer is 100 plus the id, so a getter's result tells which property it asked for:
        // 107 means id 7.
        if (result && (flags & DISPATCH_PROPERTYGET)) {
            result->vt = VT_I4;
            result->lVal = 100 + id;
        }
        return S_OK;
    }
    ULONG refs = 1;
    std::vector<Call> calls;
};

// These two are globals because the creation callback is a plain function with no context of its
// own. They outlive a test, so SetUp empties both records.
RecordingDispatch g_dispatch;
std::vector<CLSID> g_made;

// The creation callback for both class ids. It notes the class asked for, makes a system STATIC
// child with the given place and id, and hands out the shared recorder.
HWND CreateStandIn(REFCLSID clsid, const FwControlCreateParams& p, IDispatch** dispatch) {
    g_made.push_back(clsid);
    HWND hwnd = ::CreateWindowExA(0, "STATIC", p.windowName, WS_CHILD | WS_VISIBLE, p.rect.left, p.rect.top,
                                  p.rect.right - p.rect.left, p.rect.bottom - p.rect.top, p.parent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(p.id)), nullptr, nullptr);
    // The caller gets a reference of its own and may release it without regard to the other
    // controls.
    g_dispatch.AddRef();
    *dispatch = &g_dispatch;
    return hwnd;
}

class OleWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::CoInitialize(nullptr);
        // Both ids lead to the same callback, so g_made is what tells which class a wrapper
        // wanted.
        FwRegisterInProcControl(kPicture, &CreateStandIn);
        FwRegisterInProcControl(kPreview, &CreateStandIn);
        g_made.clear();
        g_dispatch.calls.clear();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "ole", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0));
    }
    void TearDown() override {
        // The parent and any controls left on it go before the registrations are revoked and COM
        // is shut down.
        parent.DestroyWindow();
        FwRevokeInProcControl(kPicture);
        FwRevokeInProcControl(kPreview);
        ::CoUninitialize();
    }
    CFwWnd parent;
};

TEST_F(OleWrapperTest, BothPictureWrappersMakeThePictureControl) {
    CQNPicture picture;
    CQNPicture1 picture1;
    // The class name passed to Create has no influence: a text and a null pointer both lead to the
    // picture control.
    ASSERT_TRUE(picture.Create("ignored", "", WS_VISIBLE, RECT{0, 0, 50, 50}, &parent, 1));
    ASSERT_TRUE(picture1.Create(nullptr, "", WS_VISIBLE, RECT{60, 0, 110, 50}, &parent, 2));
    ASSERT_EQ(g_made.size(), 2u);
    EXPECT_TRUE(::IsEqualCLSID(g_made[0], kPicture));
    EXPECT_TRUE(::IsEqualCLSID(g_made[1], kPicture));
    picture1.SetProp3(TRUE);
    EXPECT_EQ(picture1.GetProp7(), 107);
    EXPECT_EQ(picture1.GetProp8(), 108);
    // One put and two gets make three calls, so creating the two controls touched no property.
    ASSERT_EQ(g_dispatch.calls.size(), 3u);
    EXPECT_EQ(g_dispatch.calls[0].id, 3);
    EXPECT_EQ(g_dispatch.calls[0].flags, DISPATCH_PROPERTYPUT);
    EXPECT_EQ(g_dispatch.calls[0].type, VT_BOOL);
    EXPECT_EQ(g_dispatch.calls[1].flags, DISPATCH_PROPERTYGET);
    picture.DestroyWindow();
    picture1.DestroyWindow();
}

TEST_F(OleWrapperTest, PreviewSettersPutEachIdWithItsType) {
    CqnPsvg preview;
    ASSERT_TRUE(preview.Create(nullptr, "", WS_VISIBLE, RECT{0, 0, 80, 80}, &parent, 3));
    // Each setter must send the listed variant type. 70000 does not fit 16 bits and would arrive
    // as 4464 if cut down; the negative numbers show that the sign survives. 100.5 and 0.25 are
    // exact in binary, so they compare without rounding.
    struct Case {
        std::function<void()> set;
        DISPID id;
        VARTYPE type;
        double value;
    } cases[] = {
        {[&] { preview.SetProp4(148); }, 4, VT_I2, 148},      {[&] { preview.SetProp7(100.5); }, 7, VT_R8, 100.5},
        {[&] { preview.SetProp10(-2); }, 10, VT_I2, -2},      {[&] { preview.SetProp16(0.25); }, 16, VT_R8, 0.25},
        {[&] { preview.SetProp18(70000); }, 18, VT_I4, 70000}, {[&] { preview.SetProp27(-1); }, 27, VT_I4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Emptied for each setter, so entry 0 is its own call and a count of 1 rules out extra
        // ones.
        g_dispatch.calls.clear();
        c.set();
        ASSERT_EQ(g_dispatch.calls.size(), 1u);
        EXPECT_EQ(g_dispatch.calls[0].id, c.id);
        EXPECT_EQ(g_dispatch.calls[0].type, c.type);
        EXPECT_DOUBLE_EQ(g_dispatch.calls[0].value, c.value);
    }
    preview.DestroyWindow();
}

TEST_F(OleWrapperTest, InsertableClassesGoToTheFirstPagesList) {
    CQxTabbedDialog dialog(800);
    dialog.m_dwOptions &= ~static_cast<DWORD>(kQxOptionClassic);
    auto* page = new CQxTabbedPage(801);
    dialog.AddPage(page);
    ASSERT_TRUE(dialog.Create(800));
    ASSERT_TRUE(dialog.SetActivePage(0));
    // The registry object is given the dialog, not this list; the entries still have to arrive
    // here on the first page.
    HWND list = ::GetDlgItem(page->m_hWnd, 1510);
    ASSERT_NE(list, nullptr);
    // StdFont is registered with a ProgID on every system; a made-up class has none.
    const CLSID stdFont = {0x0BE35203, 0x8F91, 0x11CE, {0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
    const CLSID unknown = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    LPOLESTR progId = nullptr;
    // Where the system has no ProgID for this class the checks on a listed entry are skipped
    // instead of failing. Freeing progId is fine either way, as CoTaskMemFree accepts null.
    bool known = SUCCEEDED(::ProgIDFromCLSID(stdFont, &progId));
    ::CoTaskMemFree(progId);

    CCdlgRegistry registry;
    registry.OnInsertableClass(stdFont, L"フォント");  // no owner yet
    EXPECT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
    registry.SetOwner(&dialog);
    // The owner is set by now, so it is the lack of a ProgID that keeps this class out.
    registry.OnInsertableClass(unknown, L"不明なオブジェクト");
    EXPECT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
    if (known) {
        registry.OnInsertableClass(stdFont, L"フォント");
        // Fatal on failure, because the text and data of row 0 are read next.
        ASSERT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
        wchar_t text[32] = {};
        ::SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, L"フォント");
        // The item data points to a CLSID in COM task memory, so it is compared by value and freed
        // with CoTaskMemFree.
        auto* data = reinterpret_cast<CLSID*>(::SendMessageA(list, LB_GETITEMDATA, 0, 0));
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(::IsEqualCLSID(*data, stdFont));
        ::CoTaskMemFree(data);
    }
    dialog.DestroyWindow();
}

// Collects what the walk over the class registry reports.
class CollectingRegistry : public CQxOleRegistry {
public:
    void OnInsertableClass(REFCLSID classId, const std::wstring& displayName) override {
        found.emplace_back(classId, displayName);
    }
    std::vector<std::pair<CLSID, std::wstring>> found;
};

// Class keys written for one test and removed again.
struct RegisteredClass {
    // The key name directly under HKEY_CLASSES_ROOT, which may also be a file extension with its
    // dot.
    const wchar_t* progId;
    CLSID classId;
    const wchar_t* displayName;
    // Empty marker keys below the class key; their presence alone carries the meaning.
    std::vector<const wchar_t*> subkeys;
    // Whether the walk is expected to report the class.
    bool listed;
};

// Writes the display name as the key's default value, the class id under CLSID and the marker
// keys. Sizes are in bytes and include the terminating zero, as REG_SZ requires. False means that
// the class key itself could not be created.
bool WriteClass(const RegisteredClass& c) {
    HKEY key = nullptr;
    // Registry functions return 0 on success, so a plain test means failure here and the negated
    // ones below mean success.
    if (::RegCreateKeyExW(HKEY_CLASSES_ROOT, c.progId, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr))
        return false;
    ::RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(c.displayName),
                     static_cast<DWORD>((std::wcslen(c.displayName) + 1) * sizeof(wchar_t)));
    // A class id in text form takes 38 characters and a terminating zero, so 40 is enough.
    wchar_t id[40];
    ::StringFromGUID2(c.classId, id, 40);
    HKEY sub = nullptr;
    if (!::RegCreateKeyExW(key, L"CLSID", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr)) {
        ::RegSetValueExW(sub, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(id),
                         static_cast<DWORD>((std::wcslen(id) + 1) * sizeof(wchar_t)));
        ::RegCloseKey(sub);
    }
    for (const wchar_t* name : c.subkeys)
        if (!::RegCreateKeyExW(key, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr))
            ::RegCloseKey(sub);
    ::RegCloseKey(key);
    return true;
}

TEST(InsertableClassWalk, ListsOnlyInsertableProgIdsWithTheirNames) {
    ::CoInitialize(nullptr);
    // The ids differ in their first field alone, which is enough to tell the classes apart in the
    // results.
    auto id = [](unsigned long n) { return CLSID{n, 0x2026, 0x1215, {0x50, 0x43, 0x54, 0x45, 0x53, 0x54, 0, 1}}; };
    // The second entry carries both markers and is not expected, so NotInsertable outweighs
    // Insertable. The third has neither and is left out as well.
    const std::vector<RegisteredClass> classes = {
        {L"PortacdTest.Stamp.1", id(0x7E570001), L"はんこ（テスト）", {L"Insertable"}, true},
        {L"PortacdTest.Both.1", id(0x7E570002), L"両方の印", {L"Insertable", L"NotInsertable"}, false},
        {L"PortacdTest.Plain.1", id(0x7E570003), L"印なし", {}, false},
        // A four-character extension key names no class; a five-character one is tried.
        {L".pct", id(0x7E570004), L"短い拡張子", {L"Insertable"}, false},
        {L".pctx", id(0x7E570005), L"𠮷野の図形", {L"Insertable"}, true},
    };
    // All keys are written before the single walk, so one pass has to sort them correctly side by
    // side.
    for (const RegisteredClass& c : classes)
        ASSERT_TRUE(WriteClass(c)) << WideToCp932(c.progId);
    CollectingRegistry registry;
    registry.EnumInsertableClasses();
    for (const RegisteredClass& c : classes) {
        SCOPED_TRACE(WideToCp932(c.progId));
        // The walk also reports classes installed on the machine, so the entries are searched by
        // id and not by position or total. Counting them catches a class reported twice.
        int seen = 0;
        for (const auto& [classId, name] : registry.found)
            if (::IsEqualCLSID(classId, c.classId)) {
                ++seen;
                EXPECT_EQ(name, c.displayName);
            }
        EXPECT_EQ(seen, c.listed ? 1 : 0);
    }
    for (const RegisteredClass& c : classes)
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, c.progId);
    ::CoUninitialize();
}

}  // namespace
