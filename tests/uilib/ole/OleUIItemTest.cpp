/*
 * Exercises the wrappers around OLE object frames without a real container. FrameObject plays the
 * automation object: it resolves names to ids, stores properties and records method calls, so a
 * test can prepare values, call the wrapper and then inspect what reached the object. The wrapper
 * takes over one reference to its frame, so a test that looks at the frame after the wrapper is
 * gone adds a reference first and releases it at the end. The last tests put such frames into a
 * collection object and walk it through the item list.
 */
#include "uilib/ole/QxOCXUIItem.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// An object frame's automation object as the card hands it out: properties
// by name, the verbs and link methods recorded. Names not in `names` do not
// resolve; names in `failing` raise an exception when used.
class FrameObject final : public IDispatch {
public:
    // The position of a name decides its id: the first name gets 1, the second 2. Ids therefore
    // hold for one object and can differ in another with a shorter list.
    explicit FrameObject(std::vector<std::wstring> names) : names_(std::move(names)) {}
    virtual ~FrameObject()
    {
        // Frees the strings held by the stored values, which a VARIANT does not do by itself.
        for (auto& [id, v] : values_)
            VariantClear(&v);
    }
    void SetText(const std::wstring& name, const wchar_t* text)
    {
        // A new map entry is zeroed, which is VT_EMPTY, so clearing it before the first write is
        // valid.
        VARIANT& v = values_[IdOf(name)];
        VariantClear(&v);
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(text);
    }
    void SetLong(const std::wstring& name, long value)
    {
        VARIANT& v = values_[IdOf(name)];
        VariantClear(&v);
        v.vt = VT_I4;
        v.lVal = value;
    }
    // Reading through Text or Long creates an empty entry for a name without a value, after which
    // Has reports true. Ask Has first when absence matters.
    std::wstring Text(const std::wstring& name)
    {
        VARIANT& v = values_[IdOf(name)];
        return v.vt == VT_BSTR ? std::wstring(v.bstrVal) : L"(not set)";
    }
    // Converts a copy, so a property the wrapper wrote as a boolean can be read as a number too.
    // True then arrives as -1, which is why the tests compare such values with 0 and not with 1.
    long Long(const std::wstring& name)
    {
        VARIANT copy;
        VariantInit(&copy);
        VariantChangeType(&copy, &values_[IdOf(name)], 0, VT_I4);
        return copy.lVal;
    }
    bool Has(const std::wstring& name) { return values_.count(IdOf(name)) != 0; }

    // Checked when a name is used, not when it is resolved, so a wrapper gets a valid id and then
    // meets the failure.
    std::set<std::wstring> failing;
    std::vector<std::wstring> calls;  // method name and its argument
    long verbResult = 0;
    // Borrowed pointers: the test keeps its own references for as long as the collection may be
    // asked for them.
    std::vector<IDispatch*> items;    // for a collection: Item(i) gives items[i - 1] (null: nothing)

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is copied first because no member may be touched after the delete.
        const ULONG left = --refs_;
        if (!left)
            delete this;
        return left;
    }
    STDMETHODIMP GetTypeInfoCount(UINT* n) override
    {
        *n = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Resolves just the first name, and case matters. A name left out of the list fails here,
    // which is how a frame lacking a property is simulated.
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override
    {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == names[0]) {
                ids[0] = static_cast<DISPID>(i + 1);
                return S_OK;
            }
        ids[0] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                        UINT*) override
    {
        // An id that was never handed out makes at() throw instead of reaching a wrong property.
        const std::wstring& name = names_.at(static_cast<std::size_t>(id - 1));
        if (failing.count(name))
            return DISP_E_EXCEPTION;
        if (flags & DISPATCH_PROPERTYPUT) {
            VARIANT& v = values_[id];
            VariantClear(&v);
            // Follows by-reference arguments, so the stored value does not point into the caller's
            // variables.
            VariantCopyInd(&v, &params->rgvarg[0]);
            return S_OK;
        }
        // Callers may ask for a method and a property at once. A name with a stored value is then
        // read as a property; one without is recorded as a call.
        if (flags & DISPATCH_METHOD && !(flags & DISPATCH_PROPERTYGET && values_.count(id))) {
            std::wstring argument;
            if (params && params->cArgs) {
                VARIANT text;
                VariantInit(&text);
                // Arguments are kept as text, so DoVerb with -2 shows up as xqnDoVerb(-2). One
                // argument is recorded, which covers the calls made here.
                VariantChangeType(&text, &params->rgvarg[0], 0, VT_BSTR);
                argument = text.bstrVal ? text.bstrVal : L"";
                VariantClear(&text);
            }
            calls.push_back(name + L"(" + argument + L")");
            if (result) {
                VariantInit(result);
                if (name == L"Item") {
                    const long i = std::stol(argument);
                    // The index counts from 1. A null entry or an index out of range still
                    // succeeds but leaves the result empty, the case of a collection member
                    // without an object.
                    if (i >= 1 && static_cast<std::size_t>(i) <= items.size() && items[i - 1]) {
                        result->vt = VT_DISPATCH;
                        result->pdispVal = items[i - 1];
                        // The result carries its own reference, which the caller gives back by
                        // clearing the VARIANT.
                        items[i - 1]->AddRef();
                    }
                } else {
                    result->vt = VT_I4;
                    result->lVal = name == L"xqnDoVerb" ? verbResult : 0;
                }
            }
            return S_OK;
        }
        // A name that resolves but has no value fails differently from an unknown name.
        if (!values_.count(id))
            return DISP_E_MEMBERNOTFOUND;
        return result ? VariantCopy(result, &values_[id]) : S_OK;
    }

private:
    DISPID IdOf(const std::wstring& name)
    {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name)
                return static_cast<DISPID>(i + 1);
        ADD_FAILURE() << "the test object has no such name";
        // Ids start at 1, so 0 cannot collide with a real property.
        return 0;
    }
    std::vector<std::wstring> names_;
    std::map<DISPID, VARIANT> values_;
    // Starts at 1 for the creator, who hands that reference on or releases it.
    ULONG refs_ = 1;
};

// Properties and methods share one list, because both are resolved through the same lookup.
const std::vector<std::wstring> kFrameNames = {
    L"ProgID",       L"OLEType",      L"MainUserTypeName", L"Selected",   L"DisplayAsIcon",    L"IconFileName",
    L"IconLabel",    L"IconIndex",    L"xqnDoVerb",        L"AutoUpdate", L"LinkLock",         L"LinkFileName",
    L"LinkItemName", L"UpdateFromServer", L"BreakLink",    L"ActivateAs", L"Convert",          L"DocFormat"};

// Returned with one reference that belongs to the caller.
FrameObject* LinkedPicture()
{
    auto* frame = new FrameObject(kFrameNames);
    frame->SetText(L"ProgID", L"Paint.Picture");
    frame->SetLong(L"OLEType", 1);
    frame->SetText(L"MainUserTypeName", L"ビットマップ イメージ");
    frame->SetLong(L"Selected", 1);
    frame->SetLong(L"DisplayAsIcon", 0);
    frame->SetText(L"IconFileName", L"C:\\Windows\\mspaint.exe");
    frame->SetText(L"IconLabel", L"年賀の絵");
    frame->SetLong(L"IconIndex", 2);
    frame->SetLong(L"AutoUpdate", 1);
    frame->SetLong(L"LinkLock", 0);
    frame->SetText(L"LinkFileName", L"C:\\年賀状\\干支.bmp");
    frame->SetText(L"LinkItemName", L"");
    // This is 0x10000 + 0xC00F, so returning the number unmasked would be noticed.
    frame->SetLong(L"DocFormat", 0x1C00F);
    return frame;
}

TEST(OcxUIItem, PropertiesOfAnObjectFrame)
{
    FrameObject* frame = LinkedPicture();
    // One reference goes to the item and is released with it; the other keeps the frame alive for
    // the checks after the block.
    frame->AddRef();
    {
        CQxOCXUIItem item(frame);
        std::wstring text;
        EXPECT_EQ(item.GetProgId(&text), S_OK);
        EXPECT_EQ(text, L"Paint.Picture");
        EXPECT_EQ(item.GetProgId(nullptr), E_INVALIDARG);
        EXPECT_EQ(item.GetOleType(), 1);
        // Holds old text to show that the getter replaces the string and does not append to it.
        text = L"前の値";
        EXPECT_EQ(item.GetUserTypeName(text), S_OK);
        EXPECT_EQ(text, L"ビットマップ イメージ");
        EXPECT_TRUE(item.IsSelected());
        EXPECT_FALSE(item.IsDisplayAsIcon());
        std::wstring file, label;
        // The icon index is the return value, while file and label come back through the pointers.
        EXPECT_EQ(item.GetIcon(&file, &label), 2);
        EXPECT_EQ(file, L"C:\\Windows\\mspaint.exe");
        EXPECT_EQ(label, L"年賀の絵");
        EXPECT_TRUE(item.GetAutoUpdate());
        EXPECT_FALSE(item.GetLinkLock());
        std::wstring item1 = L"x";
        EXPECT_EQ(item.GetLinkSource(&file, &item1), S_OK);
        EXPECT_EQ(file, L"C:\\年賀状\\干支.bmp");
        EXPECT_EQ(item1, L"");
        EXPECT_EQ(item.GetLinkSource(nullptr, &item1), E_INVALIDARG);
        // Only the low 16 bits name the format.
        EXPECT_EQ(item.GetDocFormat(), 0xC00F);

        EXPECT_EQ(item.SetIcon(L"C:\\部品\\stamp.dll", L"スタンプ", 3), S_OK);
        EXPECT_EQ(item.SetLinkSource(L"D:\\写真\\家族.jpg", nullptr), S_OK);
        EXPECT_EQ(item.SetAutoUpdate(FALSE), S_OK);
        EXPECT_EQ(item.SetLinkLock(TRUE), S_OK);
        // Made after the successful writes, so the checks below also show that a rejected call
        // stores nothing: the label stays スタンプ and does not become x.
        EXPECT_EQ(item.SetIcon(nullptr, L"x", 0), E_INVALIDARG);
        EXPECT_EQ(item.SetLinkSource(nullptr, L"x"), E_INVALIDARG);
    }
    // The item released its reference; the object kept what was written.
    EXPECT_EQ(frame->Text(L"IconFileName"), L"C:\\部品\\stamp.dll");
    EXPECT_EQ(frame->Text(L"IconLabel"), L"スタンプ");
    EXPECT_EQ(frame->Long(L"IconIndex"), 3);
    // It was 0 at the start, and no call here sets it directly: SetIcon turns the icon display on
    // as well.
    EXPECT_NE(frame->Long(L"DisplayAsIcon"), 0);
    EXPECT_EQ(frame->Text(L"LinkFileName"), L"D:\\写真\\家族.jpg");
    EXPECT_EQ(frame->Text(L"LinkItemName"), L"");  // not written without an item
    EXPECT_EQ(frame->Long(L"AutoUpdate"), 0);
    EXPECT_NE(frame->Long(L"LinkLock"), 0);
    frame->Release();
}

TEST(OcxUIItem, ObjectWithoutIconPropertiesWritesNothing)
{
    std::vector<std::wstring> names = kFrameNames;
    // With this name gone, SetIcon has to fail before it touches file, label or index. A
    // half-written icon would show in the checks after the block.
    std::erase(names, std::wstring(L"DisplayAsIcon"));
    auto* frame = new FrameObject(names);
    frame->SetText(L"IconFileName", L"old.exe");
    frame->AddRef();
    {
        CQxOCXUIItem item(frame);
        EXPECT_FALSE(item.IsDisplayAsIcon());
        EXPECT_EQ(item.SetIcon(L"new.exe", L"新しい", 1), DISP_E_UNKNOWNNAME);
        EXPECT_EQ(item.SetDisplayAsIcon(TRUE), DISP_E_UNKNOWNNAME);
    }
    EXPECT_EQ(frame->Text(L"IconFileName"), L"old.exe");
    EXPECT_FALSE(frame->Has(L"IconLabel"));
    frame->Release();
}

TEST(OcxUIItem, VerbsAndLinkOperations)
{
    // The frame reports its outcome as a number that the wrapper translates to an HRESULT. Numbers
    // without a meaning of their own, here 7 and -1, become E_FAIL like 4 does.
    const struct {
        long code;
        HRESULT hr;
    } verbs[] = {{0, S_OK},           {1, CO_E_ERRORINAPP}, {2, OLE_E_STATIC}, {3, MK_E_CANTOPENFILE},
                 {4, E_FAIL},         {5, E_OUTOFMEMORY},   {6, CO_E_APPNOTFOUND}, {7, E_FAIL},
                 {-1, E_FAIL}};
    FrameObject* frame = LinkedPicture();
    frame->AddRef();
    {
        CQxOCXUIItem item(frame);
        for (const auto& v : verbs) {
            frame->verbResult = v.code;
            EXPECT_EQ(item.DoVerb(-2), v.hr) << v.code;
        }
        EXPECT_EQ(item.UpdateNow(), S_OK);
        EXPECT_EQ(item.BreakLink(), S_OK);
        EXPECT_EQ(item.Convert("Paint.Picture"), S_OK);
        EXPECT_EQ(item.ActivateAs("PortacdTest.Editor.1"), S_OK);
    }
    // Guards the iterator arithmetic below, since end() - 4 is valid only with four entries. Nine
    // verbs and four operations normally leave thirteen.
    ASSERT_GE(frame->calls.size(), 4u);
    EXPECT_EQ(frame->calls.front(), L"xqnDoVerb(-2)");
    const std::vector<std::wstring> last(frame->calls.end() - 4, frame->calls.end());
    EXPECT_EQ(last, (std::vector<std::wstring>{L"UpdateFromServer()", L"BreakLink()", L"Convert(Paint.Picture)",
                                               L"ActivateAs(PortacdTest.Editor.1)"}));
    frame->Release();
}

TEST(OcxUIItem, RaisedFailures)
{
    FrameObject* frame = LinkedPicture();
    frame->failing = {L"ProgID", L"LinkLock", L"AutoUpdate", L"Selected", L"IconIndex", L"BreakLink", L"xqnDoVerb"};
    // No extra reference here: the item takes over the only one, and the frame goes away with it.
    CQxOCXUIItem item(frame);
    std::wstring text = L"そのまま";
    // The ProgID and the lock still answer S_OK; the others pass the failure on.
    EXPECT_EQ(item.GetProgId(&text), S_OK);
    EXPECT_EQ(text, L"そのまま");
    EXPECT_EQ(item.SetLinkLock(TRUE), S_OK);
    EXPECT_EQ(item.SetAutoUpdate(TRUE), DISP_E_EXCEPTION);
    EXPECT_EQ(item.BreakLink(), DISP_E_EXCEPTION);
    EXPECT_EQ(item.DoVerb(0), DISP_E_EXCEPTION);
    EXPECT_FALSE(item.GetAutoUpdate());
    EXPECT_FALSE(item.IsSelected());
    std::wstring file = L"x", label = L"y";
    // Only the index is set to fail, yet both strings come back empty, so a caller is not left
    // with a partial icon.
    EXPECT_EQ(item.GetIcon(&file, &label), -1);
    EXPECT_EQ(file, L"");
    EXPECT_EQ(label, L"");
}

TEST(OleUIItem, BaseAnswersAndTheConvertListKeepsItsClassesForFormatZero)
{
    CQxOleUIItem plain;
    CLSID id = CLSID_NULL;
    // Made different from CLSID_NULL so that the clearing of the output on failure is visible.
    id.Data1 = 7;
    EXPECT_EQ(plain.GetClassId(id), E_INVALIDARG);
    EXPECT_TRUE(IsEqualCLSID(id, CLSID_NULL));
    EXPECT_EQ(plain.GetIcon(nullptr, nullptr), -1);
    EXPECT_TRUE(plain.IsDisplayAsIcon());
    plain.BuildConvertList();  // format 0: no list at all
    EXPECT_FALSE(plain.GetNextConvertClass(id, nullptr));

    FrameObject* frame = LinkedPicture();
    // Registers a format name made for this test, which no class is expected to list, so the list
    // is built for a valid format but stays empty.
    frame->SetLong(L"DocFormat", RegisterClipboardFormatW(L"PortacdTest Unconvertible"));
    CQxOCXUIItem item(frame);
    item.BuildConvertList();
    EXPECT_FALSE(item.GetNextConvertClass(id, nullptr));  // nothing reads that format
    // The frame is still alive here because the item holds its reference until the end of the
    // test.
    frame->SetLong(L"DocFormat", 0);
    item.BuildActivateAsList();
    EXPECT_FALSE(item.GetNextActivateAsClass(id, nullptr));
}

TEST(OcxUIItemList, ItemsOfTheCollectionSkippingThoseWithoutAnObject)
{
    auto* collection = new FrameObject({L"Count", L"Item", L"_NewEnum"});
    // Three members are announced but the second has no object. The count stays 3 while the walk
    // gives two items, so GetCount must not be used as the length of the walk.
    collection->SetLong(L"Count", 3);
    FrameObject* first = LinkedPicture();
    FrameObject* third = LinkedPicture();
    third->SetText(L"ProgID", L"PortacdTest.Stamp.1");
    collection->items = {first, nullptr, third};
    {
        CQxOCXUIItemList list(collection);
        EXPECT_EQ(list.GetCount(), 3);
        std::vector<std::wstring> progIds;
        std::size_t position = list.GetHeadPosition();
        // GetNext moves the position on by itself and returns null at the end, so the loop needs
        // no comparison with the count.
        while (CQxOleUIItem* item = list.GetNext(position)) {
            std::wstring progId;
            item->GetProgId(&progId);
            progIds.push_back(progId);
            EXPECT_EQ(item->Owner(), &list);
        }
        EXPECT_EQ(progIds, (std::vector<std::wstring>{L"Paint.Picture", L"PortacdTest.Stamp.1"}));
        // Filled once: a later change of the collection is not seen.
        collection->SetLong(L"Count", 9);
        EXPECT_EQ(list.GetCount(), 3);
        position = list.GetHeadPosition();
        int n = 0;
        while (list.GetNext(position))
            ++n;
        EXPECT_EQ(n, 2);
        EXPECT_EQ(list.NewEnum(), nullptr);  // this collection offers no enumerator object
    }
    collection->items.clear();
    // Gives up the test's own references; those that Item handed out were counted separately.
    first->Release();
    third->Release();
}

TEST(OcxUIItemList, CollectionWithoutItemsGivesAnEmptyList)
{
    // Without an Item name no member can be fetched, although the count is still readable and
    // reported as 2.
    auto* collection = new FrameObject({L"Count"});
    collection->SetLong(L"Count", 2);
    CQxOCXUIItemList list(collection);
    std::size_t position = list.GetHeadPosition();
    EXPECT_EQ(list.GetNext(position), nullptr);
    EXPECT_EQ(list.GetCount(), 2);
    // A null collection is accepted and behaves as an empty one.
    CQxOCXUIItemList none(nullptr);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(none.NewEnum(), nullptr);
}

}  // namespace
