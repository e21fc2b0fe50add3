#pragma once
// CQxAccessibleObject: the IAccessible object that controls, dialog items
// and dialogs hand out for WM_GETOBJECT. It answers for its owner through the
// window's standard accessible object and gives neutral answers for children
// unless a subclass overrides the operation. The accessibility library is
// loaded at run time, so the program runs where it is missing.
#include <windows.h>
#include <oleacc.h>

// IAccessible's interface id, defined here: the import libraries' IID_IAccessible
// is not dependable in every link.
extern const IID kIAccessible;

// True when user32 has NotifyWinEvent and oleacc.dll loads; tested once.
bool IsAccessibilityAvailable();

// The oleacc functions of the same names, looked up on every call in the
// already loaded library; E_FAIL (or 0) when it is not loaded.
LRESULT CallLresultFromObject(REFIID iid, WPARAM wParam, IUnknown* object);
HRESULT CallAccessibleObjectFromWindow(HWND window, DWORD objectId, REFIID iid, void** object);
HRESULT CallCreateStdAccessibleObject(HWND window, LONG objectId, REFIID iid, void** object);
HRESULT CallAccessibleChildren(IAccessible* container, LONG start, LONG count, VARIANT* children, LONG* obtained);

// The shared IAccessible type information: one reference per caller.
HRESULT LoadAccessibleTypeInfo();
void ReleaseAccessibleTypeInfo();

// Child ids that mean the object itself: empty, a missing optional
// argument, or VT_I4 0.
bool IsSelfChildId(const VARIANT& child);
// VT_I4 with the id (0: the object itself).
VARIANT ChildIdVariant(long id);
// VT_DISPATCH with the window's accessible object (one reference), S_OK; an
// empty variant and S_FALSE without a window or object.
HRESULT WindowObjectVariant(HWND window, VARIANT* out);

class CQxAccessibleObject : public IAccessible {
public:
    CQxAccessibleObject() = default;
    virtual ~CQxAccessibleObject();
    CQxAccessibleObject(const CQxAccessibleObject&) = delete;
    CQxAccessibleObject& operator=(const CQxAccessibleObject&) = delete;

    // 0 with the window's standard object, 1 attached without one, E_FAIL
    // without the accessibility library, or the type information's error.
    HRESULT Attach(HWND window, LONG objectId);
    void Disconnect();
    bool IsAttached() const { return m_bAttached; }
    IAccessible* GetStandardObject() const { return m_pStandard; }
    void SetForwardAll(bool on) { m_bForwardAll = on; }
    ULONG GetRefCount() const { return static_cast<ULONG>(m_nRefs); }

    // The answer to WM_GETOBJECT for window: attaches on first use; 0 for
    // other object ids or when attaching fails.
    LRESULT OnGetObject(HWND window, WPARAM wParam, LPARAM lParam);

    virtual bool IsValidChild(const VARIANT& child) const = 0;
    bool ShouldForward(const VARIANT& child) const;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argError) override;
    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

protected:
    // The checks before any operation on a child id: E_INVALIDARG for a
    // missing out pointer or a child the object refuses, else S_OK.
    HRESULT CheckChild(const VARIANT& child, bool outPresent) const;

private:
    LONG m_nRefs = 0;
    bool m_bAttached = false;
    bool m_bHoldsTypeInfo = false;
    IAccessible* m_pStandard = nullptr;
    bool m_bForwardAll = false;
};

// Dialog items that answer for themselves to accessibility tools (windowless
// items embed their object) implement this next to CQxDlgItem.
class IQxAccessibleItem {
public:
    // The item's object, not referenced; null when it has none.
    virtual IAccessible* GetItemAccessible() = 0;

protected:
    ~IQxAccessibleItem() = default;
};

// IEnumVARIANT over a private copy of a one-dimensional SAFEARRAY of VARIANT.
// Made by CreateVariantEnumerator; deletes itself at its last release.
HRESULT CreateVariantEnumerator(SAFEARRAY* array, ULONG count, IEnumVARIANT** enumerator);
