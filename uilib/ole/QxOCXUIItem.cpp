/*
 * Answers the object dialogs' questions by late binding: a property or method name is resolved to
 * a DISPID, then read, written or invoked through a short-lived driver. Guarded wraps those driver
 * calls, so that a raised framework exception reaches the callers as an HRESULT; the numeric
 * getters turn such a failure into 0. The item and the list hold their dispatch pointer for life
 * and release it in the destructor. Fill turns the collection into items that name the list as
 * their owner.
 */
#include "uilib/ole/QxOCXUIItem.h"

#include <utility>

#include "framework/FwDispatchDriver.h"
#include "framework/FwException.h"

namespace {

constexpr LCID kSystemDefault = 0x0800;

// A null dispatch pointer ends here as E_POINTER, so callers that look a name up first need no
// null check before they use the driver.
HRESULT LookupName(IDispatch* dispatch, const wchar_t* name, DISPID& id)
{
    if (!dispatch)
        return E_POINTER;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    return dispatch->GetIDsOfNames(IID_NULL, names, 1, kSystemDefault, &id);
}

// Runs one get, put or call; a raised failure becomes its HRESULT.
template <typename Call>
HRESULT Guarded(Call&& call)
{
    try {
        call();
        return S_OK;
    } catch (CFwOleException* e) {
        const HRESULT hr = e->m_sc;
        e->Delete();
        return hr;
    } catch (CFwException* e) {
        e->Delete();
        return DISP_E_EXCEPTION;
    }
}

// Takes the text out and clears the variant, so the caller must not use its string again.
// SysStringLen keeps embedded nulls that a plain C string copy would cut off, and a value that is
// not a string gives empty text.
std::wstring TextOf(VARIANT& v)
{
    std::wstring text;
    if (v.vt == VT_BSTR && v.bstrVal)
        text.assign(v.bstrVal, SysStringLen(v.bstrVal));
    VariantClear(&v);
    return text;
}

}  // namespace

CQxOCXUIItem::CQxOCXUIItem(IDispatch* dispatch, CQxOleUIItemList* owner)
    : CQxOleUIItem(owner), dispatch_(dispatch)
{
}

CQxOCXUIItem::~CQxOCXUIItem()
{
    if (dispatch_)
        dispatch_->Release();
}

HRESULT CQxOCXUIItem::Lookup(const wchar_t* name, DISPID& id) const { return LookupName(dispatch_, name, id); }

HRESULT CQxOCXUIItem::GetText(const wchar_t* name, std::wstring& out) const
{
    DISPID id;
    if (const HRESULT hr = Lookup(name, id); FAILED(hr))
        return hr;
    CFwDispatchDriver driver(dispatch_, FALSE);
    VARIANT v;
    VariantInit(&v);
    const HRESULT hr = Guarded([&] { driver.GetProperty(id, VT_VARIANT, &v); });
    if (SUCCEEDED(hr))
        out = TextOf(v);
    return hr;
}

long CQxOCXUIItem::GetLong(const wchar_t* name) const { return GetNumber<long>(name, VT_I4); }

// T and type must describe the same width, since the driver writes through &value: long goes with
// VT_I4, short with VT_I2.
template <typename T>
T CQxOCXUIItem::GetNumber(const wchar_t* name, VARTYPE type) const
{
    DISPID id;
    if (FAILED(Lookup(name, id)))
        return 0;
    CFwDispatchDriver driver(dispatch_, FALSE);
    T value = 0;
    if (FAILED(Guarded([&] { driver.GetProperty(id, type, &value); })))
        return 0;
    return value;
}

HRESULT CQxOCXUIItem::PutBool(const wchar_t* name, BOOL on)
{
    DISPID id;
    if (const HRESULT hr = Lookup(name, id); FAILED(hr))
        return hr;
    CFwDispatchDriver driver(dispatch_, FALSE);
    return Guarded([&] { driver.SetProperty(id, VT_BOOL, on); });
}

HRESULT CQxOCXUIItem::CallNoArgument(const wchar_t* name) { return CallWithProgId(name, nullptr); }

// An item without an object reports S_OK and does nothing, whereas the property calls get
// E_POINTER from Lookup. The method's own number is dropped, so S_OK means only that the call
// raised nothing.
HRESULT CQxOCXUIItem::CallWithProgId(const wchar_t* name, const char* progId)
{
    if (!dispatch_)
        return S_OK;
    DISPID id;
    if (const HRESULT hr = Lookup(name, id); FAILED(hr))
        return hr;
    CFwDispatchDriver driver(dispatch_, FALSE);
    static const BYTE params[] = {VT_BSTRA, 0};
    long ignored = 0;
    return Guarded([&] {
        if (progId)
            driver.InvokeHelper(id, DISPATCH_METHOD, VT_I4, &ignored, params, progId);
        else
            driver.InvokeHelper(id, DISPATCH_METHOD, VT_I4, &ignored, nullptr);
    });
}

HRESULT CQxOCXUIItem::GetProgId(std::wstring* out)
{
    if (!out)
        return E_INVALIDARG;
    DISPID id;
    if (const HRESULT hr = Lookup(L"ProgID", id); FAILED(hr))
        return hr;
    // A raised failure still counts as answered (the text stays as it was).
    GetText(L"ProgID", *out);
    return S_OK;
}

int CQxOCXUIItem::GetOleType() { return GetNumber<short>(L"OLEType", VT_I2); }

HRESULT CQxOCXUIItem::GetUserTypeName(std::wstring& out)
{
    out.clear();
    return GetText(L"MainUserTypeName", out);
}

BOOL CQxOCXUIItem::IsSelected() { return GetLong(L"Selected") != 0; }

BOOL CQxOCXUIItem::IsDisplayAsIcon() { return GetLong(L"DisplayAsIcon") != 0; }

HRESULT CQxOCXUIItem::SetDisplayAsIcon(BOOL on) { return PutBool(L"DisplayAsIcon", on); }

// Returns the icon index, or -1 with both texts cleared when a name is unknown or a get fails; 0
// is a real index, so it cannot mark failure. The texts are gathered in locals first, which keeps
// a late failure from handing out a file without its index.
int CQxOCXUIItem::GetIcon(std::wstring* file, std::wstring* label)
{
    DISPID fileId, labelId, indexId;
    auto fail = [&] {
        if (file)
            file->clear();
        if (label)
            label->clear();
        return -1;
    };
    if (FAILED(Lookup(L"IconFileName", fileId)) || FAILED(Lookup(L"IconLabel", labelId)) ||
        FAILED(Lookup(L"IconIndex", indexId)))
        return fail();
    std::wstring f, l;
    if (FAILED(GetText(L"IconFileName", f)) || FAILED(GetText(L"IconLabel", l)))
        return fail();
    CFwDispatchDriver driver(dispatch_, FALSE);
    long index = 0;
    if (FAILED(Guarded([&] { driver.GetProperty(indexId, VT_I4, &index); })))
        return fail();
    if (file)
        *file = std::move(f);
    if (label)
        *label = std::move(l);
    return static_cast<int>(index);
}

// The four names are resolved before the first put, so an object lacking one of them is left
// unchanged. A put that fails later leaves the earlier ones in effect. DisplayAsIcon is switched
// on last, so giving an icon also makes the object show as one.
HRESULT CQxOCXUIItem::SetIcon(const wchar_t* file, const wchar_t* label, int index)
{
    if (!file)
        return E_INVALIDARG;
    DISPID fileId, labelId, indexId, iconId;
    for (auto [name, id] : {std::pair{L"IconFileName", &fileId}, std::pair{L"IconLabel", &labelId},
                            std::pair{L"IconIndex", &indexId}, std::pair{L"DisplayAsIcon", &iconId}})
        if (const HRESULT hr = Lookup(name, *id); FAILED(hr))
            return hr;
    CFwDispatchDriver driver(dispatch_, FALSE);
    return Guarded([&] {
        driver.SetProperty(fileId, VT_BSTR, file);
        driver.SetProperty(labelId, VT_BSTR, label ? label : L"");
        driver.SetProperty(indexId, VT_I4, static_cast<long>(index));
        driver.SetProperty(iconId, VT_BOOL, TRUE);
    });
}

HRESULT CQxOCXUIItem::VerbResult(long code)
{
    switch (code) {
    case 0: return S_OK;
    case 1: return CO_E_ERRORINAPP;
    case 2: return OLE_E_STATIC;
    case 3: return MK_E_CANTOPENFILE;
    case 5: return E_OUTOFMEMORY;
    case 6: return CO_E_APPNOTFOUND;
    default: return E_FAIL;
    }
}

// Failure can come two ways: a raised error is returned as it is, and only a call that went
// through has its result code translated. A returned 3 thus yields MK_E_CANTOPENFILE, and a 4,
// which has no case, E_FAIL.
HRESULT CQxOCXUIItem::DoVerb(int verb)
{
    if (!dispatch_)
        return S_OK;
    DISPID id;
    if (const HRESULT hr = Lookup(L"xqnDoVerb", id); FAILED(hr))
        return hr;
    CFwDispatchDriver driver(dispatch_, FALSE);
    VARIANT argument;
    VariantInit(&argument);
    argument.vt = VT_I4;
    argument.lVal = verb;
    static const BYTE params[] = {VT_VARIANT, 0};
    long code = 0;
    const HRESULT hr = Guarded([&] { driver.InvokeHelper(id, DISPATCH_METHOD, VT_I4, &code, params, &argument); });
    return FAILED(hr) ? hr : VerbResult(code);
}

HRESULT CQxOCXUIItem::SetAutoUpdate(BOOL on) { return PutBool(L"AutoUpdate", on); }

BOOL CQxOCXUIItem::GetAutoUpdate() { return GetLong(L"AutoUpdate") != 0; }

HRESULT CQxOCXUIItem::SetLinkLock(BOOL on)
{
    DISPID id;
    if (const HRESULT hr = Lookup(L"LinkLock", id); FAILED(hr))
        return hr;
    // A raised failure is not reported for the lock.
    PutBool(L"LinkLock", on);
    return S_OK;
}

BOOL CQxOCXUIItem::GetLinkLock() { return GetLong(L"LinkLock") != 0; }

// LinkItemName must resolve even when item is null, and both lookups precede the first put, so a
// missing name cannot leave a half-changed link. A null item keeps the present item name; an empty
// string overwrites it.
HRESULT CQxOCXUIItem::SetLinkSource(const wchar_t* file, const wchar_t* item)
{
    if (!file)
        return E_INVALIDARG;
    DISPID fileId, itemId;
    if (const HRESULT hr = Lookup(L"LinkFileName", fileId); FAILED(hr))
        return hr;
    if (const HRESULT hr = Lookup(L"LinkItemName", itemId); FAILED(hr))
        return hr;
    CFwDispatchDriver driver(dispatch_, FALSE);
    return Guarded([&] {
        driver.SetProperty(fileId, VT_BSTR, file);
        if (item)
            driver.SetProperty(itemId, VT_BSTR, item);
    });
}

// The lookups serve only as a check that both names exist, which is why they share one id; GetText
// resolves them again. If the item name then fails to read, *file has already been filled.
HRESULT CQxOCXUIItem::GetLinkSource(std::wstring* file, std::wstring* item)
{
    if (!file)
        return E_INVALIDARG;
    DISPID id;
    if (const HRESULT hr = Lookup(L"LinkFileName", id); FAILED(hr))
        return hr;
    if (const HRESULT hr = Lookup(L"LinkItemName", id); FAILED(hr))
        return hr;
    if (const HRESULT hr = GetText(L"LinkFileName", *file); FAILED(hr))
        return hr;
    return item ? GetText(L"LinkItemName", *item) : S_OK;
}

HRESULT CQxOCXUIItem::UpdateNow() { return CallNoArgument(L"UpdateFromServer"); }

HRESULT CQxOCXUIItem::BreakLink() { return CallNoArgument(L"BreakLink"); }

HRESULT CQxOCXUIItem::ActivateAs(const char* progId) { return CallWithProgId(L"ActivateAs", progId); }

HRESULT CQxOCXUIItem::Convert(const char* progId) { return CallWithProgId(L"Convert", progId); }

// A registered format lies above 0x7FFF and may arrive sign-extended; the mask keeps the low 16
// bits, so 0xFFFFC004 becomes 0xC004.
CLIPFORMAT CQxOCXUIItem::GetDocFormat() { return static_cast<CLIPFORMAT>(GetLong(L"DocFormat") & 0xFFFF); }

CQxOCXUIItemList::CQxOCXUIItemList(IDispatch* collection) : dispatch_(collection) {}

CQxOCXUIItemList::~CQxOCXUIItemList()
{
    if (dispatch_)
        dispatch_->Release();
}

int CQxOCXUIItemList::GetCount()
{
    if (filled_)
        return count_;
    DISPID id;
    if (FAILED(LookupName(dispatch_, L"Count", id)))
        return count_;
    CFwDispatchDriver driver(dispatch_, FALSE);
    long count = 0;
    if (SUCCEEDED(Guarded([&] { driver.GetProperty(id, VT_I4, &count); })))
        count_ = static_cast<int>(count);
    return count_;
}

// Runs once: filled_ is set even if Item does not resolve, so a failed fill is not tried again.
void CQxOCXUIItemList::Fill()
{
    if (filled_)
        return;
    const int count = GetCount();
    DISPID id;
    if (SUCCEEDED(LookupName(dispatch_, L"Item", id))) {
        CFwDispatchDriver driver(dispatch_, FALSE);
        static const BYTE params[] = {VT_VARIANT, 0};
        // The collection counts from 1: a count of 3 asks for 1, 2 and 3. An index that fails is
        // skipped, so fewer items than the count can result.
        for (int i = 1; i <= count; ++i) {
            VARIANT index;
            VariantInit(&index);
            index.vt = VT_I4;
            index.lVal = i;
            VARIANT result;
            VariantInit(&result);
            if (FAILED(Guarded([&] { driver.InvokeHelper(id, DISPATCH_METHOD, VT_VARIANT, &result, params, &index); })))
                continue;
            IUnknown* unknown = (result.vt == VT_DISPATCH) ? result.pdispVal
                                : (result.vt == VT_UNKNOWN) ? result.punkVal
                                                            : nullptr;
            IDispatch* item = nullptr;
            // QueryInterface takes a reference of its own before VariantClear gives up the
            // result's; that reference passes to the new item, which releases it when destroyed.
            if (unknown)
                unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&item));
            VariantClear(&result);
            if (item)
                new CQxOCXUIItem(item, this);
        }
    }
    filled_ = true;
}

IUnknown* CQxOCXUIItemList::NewEnum()
{
    DISPID id;
    if (!dispatch_ || FAILED(LookupName(dispatch_, L"_NewEnum", id)))
        return nullptr;
    CFwDispatchDriver driver(dispatch_, FALSE);
    IUnknown* enumerator = nullptr;
    if (FAILED(Guarded([&] { driver.InvokeHelper(id, DISPATCH_METHOD, VT_UNKNOWN, &enumerator, nullptr); })))
        return nullptr;
    return enumerator;
}
