/*
 * Gives windows an IAccessible object whose default answers come from the system's standard
 * object, and supplies an enumerator over VARIANT arrays. OnGetObject attaches on first use and
 * hands the object to oleacc.dll, whose functions are looked up at run time. After that each
 * IAccessible method checks its arguments, then forwards to the standard object or returns a
 * neutral result. The type information behind IDispatch is shared by all objects and counted, so
 * Attach and Disconnect must balance. The reference count does not control the object's lifetime;
 * Disconnect cuts off its clients instead.
 */
#include "uilib/accessibility/QxAccessibleBase.h"

#include <new>

#include "uilib/base/SystemLibrary.h"

// {618736E0-3C3D-11CF-810C-00AA00389B71}
const IID kIAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

namespace {

// {1EA4DBF0-3C3B-11CF-810C-00AA00389B71}: the accessibility type library.
const GUID kAccessibilityLibrary = {0x1EA4DBF0, 0x3C3B, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// Null until the first successful load; the IDispatch methods check it before use.
ITypeInfo* g_typeInfo = nullptr;

// Finds the library only if it is already loaded. Loading it is left to IsAccessibilityAvailable,
// which Attach calls first.
HMODULE LoadedAccessibilityLibrary() { return ::GetModuleHandleA("oleacc.dll"); }

template <typename Function>
Function AccessibilityProc(const char* name) {
    return GetLibraryProc<Function>(LoadedAccessibilityLibrary(), name);
}

}  // namespace

bool IsAccessibilityAvailable() {
    // The test runs once and its answer holds for the rest of the process, including a negative
    // one.
    static const bool available = [] {
        HMODULE user = ::GetModuleHandleA("user32.dll");
        return user && ::GetProcAddress(user, "NotifyWinEvent") && LoadSystemLibrary("oleacc.dll") != nullptr;
    }();
    return available;
}

LRESULT CallLresultFromObject(REFIID iid, WPARAM wParam, IUnknown* object) {
    using Proc = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    Proc proc = AccessibilityProc<Proc>("LresultFromObject");
    // Zero is also the reply to WM_GETOBJECT that offers no object, so a missing function looks
    // like a window without one.
    return proc ? proc(iid, wParam, object) : 0;
}

HRESULT CallAccessibleObjectFromWindow(HWND window, DWORD objectId, REFIID iid, void** object) {
    using Proc = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
    Proc proc = AccessibilityProc<Proc>("AccessibleObjectFromWindow");
    return proc ? proc(window, objectId, iid, object) : E_FAIL;
}

HRESULT CallCreateStdAccessibleObject(HWND window, LONG objectId, REFIID iid, void** object) {
    using Proc = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    Proc proc = AccessibilityProc<Proc>("CreateStdAccessibleObject");
    return proc ? proc(window, objectId, iid, object) : E_FAIL;
}

HRESULT CallAccessibleChildren(IAccessible* container, LONG start, LONG count, VARIANT* children, LONG* obtained) {
    using Proc = HRESULT(WINAPI*)(IAccessible*, LONG, LONG, VARIANT*, LONG*);
    Proc proc = AccessibilityProc<Proc>("AccessibleChildren");
    return proc ? proc(container, start, count, children, obtained) : E_FAIL;
}

// Each successful call gives the caller one reference. The first also leaves one behind: two
// objects bring the count to 3, and after both have released theirs it is 1, so the library is not
// loaded again for the next object.
HRESULT LoadAccessibleTypeInfo() {
    if (g_typeInfo) {
        g_typeInfo->AddRef();
        return S_OK;
    }
    ITypeLib* library = nullptr;
    // The registered type library is tried first, then the one inside the DLL itself.
    HRESULT hr = ::LoadRegTypeLib(kAccessibilityLibrary, 1, 0, 0, &library);
    if (FAILED(hr))
        hr = ::LoadTypeLib(L"OLEACC.DLL", &library);
    if (FAILED(hr))
        return hr;
    hr = library->GetTypeInfoOfGuid(kIAccessible, &g_typeInfo);
    library->Release();
    if (FAILED(hr)) {
        g_typeInfo = nullptr;
        return hr;
    }
    // One reference stays with the library until shutdown.
    g_typeInfo->AddRef();
    return S_OK;
}

void ReleaseAccessibleTypeInfo() {
    // The pointer is cleared only when the count reaches 0, which takes one call more than there
    // were successful loads.
    if (g_typeInfo && g_typeInfo->Release() == 0)
        g_typeInfo = nullptr;
}

// The object itself can be named by an empty variant, an omitted optional argument or the number
// 0.
bool IsSelfChildId(const VARIANT& child) {
    return child.vt == VT_EMPTY || (child.vt == VT_ERROR && child.scode == DISP_E_PARAMNOTFOUND) ||
           (child.vt == VT_I4 && child.lVal == 0);
}

VARIANT ChildIdVariant(long id) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Gives the window's own accessible object as an IDispatch reference that the caller must clear.
// On failure the result is S_FALSE with an empty variant, which is not an error to a FAILED test.
HRESULT WindowObjectVariant(HWND window, VARIANT* out) {
    ::VariantInit(out);
    IDispatch* object = nullptr;
    if (!window || FAILED(CallAccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                                         reinterpret_cast<void**>(&object))) ||
        !object)
        return S_FALSE;
    out->vt = VT_DISPATCH;
    out->pdispVal = object;
    return S_OK;
}

CQxAccessibleObject::~CQxAccessibleObject() {
    if (m_bAttached)
        Disconnect();
}

// Can be called again to change windows: the type information is taken only once and the old
// standard object is released first. A result of 1 is a success code and means attached without a
// standard object, so the methods below use their neutral answers.
HRESULT CQxAccessibleObject::Attach(HWND window, LONG objectId) {
    if (!IsAccessibilityAvailable())
        return E_FAIL;
    if (!m_bHoldsTypeInfo) {
        if (HRESULT hr = LoadAccessibleTypeInfo(); FAILED(hr))
            return hr;
        m_bHoldsTypeInfo = true;
    }
    m_bAttached = true;
    if (m_pStandard) {
        m_pStandard->Release();
        m_pStandard = nullptr;
    }
    if (!window)
        return 1;
    void* standard = nullptr;
    if (FAILED(CallCreateStdAccessibleObject(window, objectId, kIAccessible, &standard)) || !standard)
        return 1;
    m_pStandard = static_cast<IAccessible*>(standard);
    return S_OK;
}

// Remote clients are cut off first, because references they still hold do not keep the object
// alive. Flags and pointers are then reset so that a later Attach starts from scratch.
void CQxAccessibleObject::Disconnect() {
    ::CoDisconnectObject(static_cast<IUnknown*>(this), 0);
    if (m_bHoldsTypeInfo)
        ReleaseAccessibleTypeInfo();
    m_bHoldsTypeInfo = false;
    if (m_pStandard)
        m_pStandard->Release();
    m_pStandard = nullptr;
    m_bAttached = false;
}

LRESULT CQxAccessibleObject::OnGetObject(HWND window, WPARAM wParam, LPARAM lParam) {
    // Object ids are negative 32-bit numbers, so lParam is narrowed before comparing; a 64-bit
    // value without sign extension would not match otherwise.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return 0;
    if (!m_bAttached && FAILED(Attach(window, OBJID_CLIENT)))
        return 0;
    return CallLresultFromObject(kIAccessible, wParam, static_cast<IAccessible*>(this));
}

// Decides who answers: without a standard object always this class, otherwise the standard object
// for the object itself, and for its children only with m_bForwardAll.
bool CQxAccessibleObject::ShouldForward(const VARIANT& child) const {
    if (!m_pStandard)
        return false;
    return m_bForwardAll || IsSelfChildId(child);
}

// Run before forwarding or writing results, so a null output pointer or an unknown child ends in
// E_INVALIDARG with nothing touched.
HRESULT CQxAccessibleObject::CheckChild(const VARIANT& child, bool outPresent) const {
    if (!outPresent || !IsValidChild(child))
        return E_INVALIDARG;
    return S_OK;
}

HRESULT CQxAccessibleObject::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    // IAccessible derives from IDispatch and IUnknown, so one pointer serves all three.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kIAccessible) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The object lives with its owner: the count never deletes it.
ULONG CQxAccessibleObject::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs)); }

ULONG CQxAccessibleObject::Release() {
    // An extra Release is ignored so that the count does not drop below zero.
    if (m_nRefs <= 0)
        return 0;
    return static_cast<ULONG>(::InterlockedDecrement(&m_nRefs));
}

HRESULT CQxAccessibleObject::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_INVALIDARG;
    *count = g_typeInfo ? 1 : 0;
    return S_OK;
}

HRESULT CQxAccessibleObject::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (!info)
        return E_INVALIDARG;
    *info = nullptr;
    // There is a single type description, at index 0.
    if (index != 0)
        return TYPE_E_ELEMENTNOTFOUND;
    if (!g_typeInfo)
        return E_NOTIMPL;
    // The caller receives a reference of its own and has to release it.
    g_typeInfo->AddRef();
    *info = g_typeInfo;
    return S_OK;
}

HRESULT CQxAccessibleObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!g_typeInfo)
        return E_NOTIMPL;
    return ::DispGetIDsOfNames(g_typeInfo, names, count, ids);
}

HRESULT CQxAccessibleObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                    EXCEPINFO* exception, UINT* argError) {
    if (!g_typeInfo)
        return E_NOTIMPL;
    // The call goes through the virtual methods of this object, so clients using IDispatch reach a
    // derived class's overrides as well.
    return ::DispInvoke(static_cast<IAccessible*>(this), g_typeInfo, id, flags, params, result, exception,
                        argError);
}

HRESULT CQxAccessibleObject::get_accParent(IDispatch** parent) {
    if (!parent)
        return E_INVALIDARG;
    if (m_pStandard)
        return m_pStandard->get_accParent(parent);
    *parent = nullptr;
    return S_FALSE;
}

HRESULT CQxAccessibleObject::get_accChildCount(long* count) {
    if (!count)
        return E_INVALIDARG;
    if (m_pStandard)
        return m_pStandard->get_accChildCount(count);
    *count = 0;
    return S_OK;
}

HRESULT CQxAccessibleObject::get_accChild(VARIANT child, IDispatch** object) {
    if (HRESULT hr = CheckChild(child, object != nullptr); hr != S_OK)
        return hr;
    // Other methods take an empty or omitted child as the object itself, but asking for a child
    // needs an explicit id. A VT_I4 of 0 still passes.
    if (child.vt == VT_EMPTY || (child.vt == VT_ERROR && child.scode == DISP_E_PARAMNOTFOUND))
        return E_INVALIDARG;
    if (ShouldForward(child))
        return m_pStandard->get_accChild(child, object);
    *object = nullptr;
    // S_FALSE with a null object tells the client that the child is a simple element without an
    // object of its own.
    return S_FALSE;
}

// The string operations differ only in the member they forward to.
#define QX_STRING_OPERATION(name)                                        \
    HRESULT CQxAccessibleObject::name(VARIANT child, BSTR* text) {       \
        if (HRESULT hr = CheckChild(child, text != nullptr); hr != S_OK) \
            return hr;                                                   \
        if (ShouldForward(child))                                        \
            return m_pStandard->name(child, text);                       \
        *text = nullptr;                                                 \
        return S_FALSE;                                                  \
    }
QX_STRING_OPERATION(get_accName)
QX_STRING_OPERATION(get_accValue)
QX_STRING_OPERATION(get_accDescription)
QX_STRING_OPERATION(get_accHelp)
QX_STRING_OPERATION(get_accKeyboardShortcut)
QX_STRING_OPERATION(get_accDefaultAction)
#undef QX_STRING_OPERATION

HRESULT CQxAccessibleObject::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); hr != S_OK)
        return hr;
    if (ShouldForward(child))
        return m_pStandard->get_accRole(child, role);
    ::VariantInit(role);
    // The role stays an empty variant, so a class without a standard object has to override this
    // to report one.
    return S_OK;
}

HRESULT CQxAccessibleObject::get_accState(VARIANT child, VARIANT* state) {
    if (HRESULT hr = CheckChild(child, state != nullptr); hr != S_OK)
        return hr;
    if (ShouldForward(child))
        return m_pStandard->get_accState(child, state);
    ::VariantInit(state);
    // A state of 0 means that no state bit is set, unlike an empty variant, which would carry no
    // state at all.
    state->vt = VT_I4;
    state->lVal = 0;
    return S_OK;
}

HRESULT CQxAccessibleObject::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    // Both outputs are required, even though a client may want only one of them.
    if (HRESULT hr = CheckChild(child, file && topic); hr != S_OK)
        return hr;
    if (ShouldForward(child))
        return m_pStandard->get_accHelpTopic(file, child, topic);
    *file = nullptr;
    *topic = 0;
    return S_FALSE;
}

HRESULT CQxAccessibleObject::get_accFocus(VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    if (m_pStandard)
        return m_pStandard->get_accFocus(child);
    ::VariantInit(child);
    return S_OK;
}

HRESULT CQxAccessibleObject::get_accSelection(VARIANT* children) {
    if (!children)
        return E_INVALIDARG;
    if (m_pStandard)
        return m_pStandard->get_accSelection(children);
    ::VariantInit(children);
    return S_OK;
}

HRESULT CQxAccessibleObject::accSelect(long flags, VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); hr != S_OK)
        return hr;
    if (ShouldForward(child))
        return m_pStandard->accSelect(flags, child);
    // The selection flags are the bits 0x1 to 0x10, so 31 is the largest combination and gives
    // S_FALSE, while 32 is refused.
    return flags >= 32 ? E_INVALIDARG : S_FALSE;
}

HRESULT CQxAccessibleObject::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (HRESULT hr = CheckChild(child, left && top && width && height); hr != S_OK)
        return hr;
    if (ShouldForward(child))
        return m_pStandard->accLocation(left, top, width, height, child);
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CQxAccessibleObject::accNavigate(long direction, VARIANT start, VARIANT* end) {
    // The direction is checked ahead of the child, so a bad one never reaches the standard object.
    if (direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD)
        return E_INVALIDARG;
    if (HRESULT hr = CheckChild(start, end != nullptr); hr != S_OK)
        return hr;
    if (ShouldForward(start))
        return m_pStandard->accNavigate(direction, start, end);
    ::VariantInit(end);
    return S_FALSE;
}

HRESULT CQxAccessibleObject::accHitTest(long x, long y, VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    if (m_pStandard)
        return m_pStandard->accHitTest(x, y, child);
    ::VariantInit(child);
    return S_OK;
}

HRESULT CQxAccessibleObject::accDoDefaultAction(VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); hr != S_OK)
        return hr;
    if (ShouldForward(child))
        return m_pStandard->accDoDefaultAction(child);
    return S_FALSE;
}

HRESULT CQxAccessibleObject::put_accName(VARIANT child, BSTR name) {
    if (HRESULT hr = CheckChild(child, true); hr != S_OK)
        return hr;
    if (ShouldForward(child))
        return m_pStandard->put_accName(child, name);
    return S_FALSE;
}

HRESULT CQxAccessibleObject::put_accValue(VARIANT child, BSTR value) {
    if (HRESULT hr = CheckChild(child, true); hr != S_OK)
        return hr;
    if (ShouldForward(child))
        return m_pStandard->put_accValue(child, value);
    return S_FALSE;
}

namespace {

// Enumerates a private copy of an array, so later changes to the source do not show. The position
// counts in the array's own bounds: with a lower bound of 1 and 3 elements it runs from 1 to 3,
// and 4 is the end.
class CQxVariantEnum : public IEnumVARIANT {
public:
    // Takes the array (already a private copy).
    CQxVariantEnum(SAFEARRAY* copy, ULONG count) : m_pArray(copy), m_nCount(count) {
        ::SafeArrayGetLBound(copy, 1, &m_nLower);
        m_nIndex = m_nLower;
    }
    virtual ~CQxVariantEnum() { ::SafeArrayDestroy(m_pArray); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IEnumVARIANT) {
            *object = static_cast<IEnumVARIANT*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs)); }
    ULONG STDMETHODCALLTYPE Release() override {
        LONG left = ::InterlockedDecrement(&m_nRefs);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }
    // Copies up to wanted elements and moves on by the number copied. With 3 elements and 1 left,
    // asking for 2 copies one, reports 1 and returns S_FALSE.
    HRESULT STDMETHODCALLTYPE Next(ULONG wanted, VARIANT* out, ULONG* fetched) override {
        if (!out)
            return E_INVALIDARG;
        if (fetched)
            *fetched = 0;
        // Every slot is initialised up front, because the failure path clears all of them,
        // including those never filled.
        for (ULONG i = 0; i < wanted; ++i)
            ::VariantInit(&out[i]);
        ULONG copied = 0;
        LONG end = m_nLower + static_cast<LONG>(m_nCount);
        for (LONG index = m_nIndex; copied < wanted && index < end; ++index, ++copied) {
            HRESULT hr = ::SafeArrayGetElement(m_pArray, &index, &out[copied]);
            if (FAILED(hr)) {
                // The elements already copied are freed, not just forgotten.
                for (ULONG i = 0; i < wanted; ++i)
                    ::VariantClear(&out[i]);
                // The position has not moved and fetched is still 0, so the same elements can be
                // asked for again.
                return hr;
            }
        }
        if (fetched)
            *fetched = copied;
        m_nIndex += static_cast<LONG>(copied);
        return copied < wanted ? S_FALSE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        LONG end = m_nLower + static_cast<LONG>(m_nCount);
        LONG left = end - m_nIndex;
        // Skipping beyond the end stops at the end with S_FALSE; skipping exactly to it is still
        // S_OK.
        if (static_cast<LONG>(count) > left) {
            m_nIndex = end;
            return S_FALSE;
        }
        m_nIndex += static_cast<LONG>(count);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        m_nIndex = m_nLower;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** clone) override {
        // The clone gets its own copy of the array and then this one's position, so the two
        // advance independently. The cast holds because CreateVariantEnumerator makes only this
        // class.
        HRESULT hr = CreateVariantEnumerator(m_pArray, m_nCount, clone);
        if (SUCCEEDED(hr))
            static_cast<CQxVariantEnum*>(*clone)->m_nIndex = m_nIndex;
        return hr;
    }

private:
    // Starts at 0; CreateVariantEnumerator adds the reference that its caller receives.
    LONG m_nRefs = 0;
    SAFEARRAY* m_pArray;
    ULONG m_nCount;
    LONG m_nLower = 0;
    LONG m_nIndex = 0;
};

}  // namespace

// The caller keeps its array and gets an enumerator with one reference. Because count is taken as
// given and not read from the array, it must match the number of elements.
HRESULT CreateVariantEnumerator(SAFEARRAY* array, ULONG count, IEnumVARIANT** enumerator) {
    if (!enumerator)
        return E_INVALIDARG;
    *enumerator = nullptr;
    SAFEARRAY* copy = nullptr;
    HRESULT hr = ::SafeArrayCopy(array, &copy);
    if (FAILED(hr))
        return hr;
    // From here the enumerator owns the copy and destroys it; only when the allocation fails must
    // it be freed by hand.
    auto* made = new (std::nothrow) CQxVariantEnum(copy, count);
    if (!made) {
        ::SafeArrayDestroy(copy);
        return E_OUTOFMEMORY;
    }
    made->AddRef();
    *enumerator = made;
    return S_OK;
}
