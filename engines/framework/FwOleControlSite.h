#pragma once
// A control site: one control hosted by a window's control container. The
// control is either an in-process control made by a factory registered for
// its CLSID (a window, and optionally an IDispatch) or an OLE control made
// through COM and activated in place. Window operations act on the
// control's window; property and method calls go through its IDispatch.
#include <cstdarg>
#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include "framework/FwCmdTarget.h"
#include "framework/FwDispatchDriver.h"
#include "framework/String.h"

class CFwFile;
class CFwOleControlContainer;
class CFwWnd;

// What an in-process control factory gets.
struct FwControlCreateParams {
    LPCSTR windowName;
    DWORD style;
    RECT rect;          // in the parent's client coordinates
    HWND parent;
    UINT id;
    CFwFile* persist;   // the control's stored properties, or null
    UINT persistKind;   // WM_OCC_LOADFROMSTREAM, WM_OCC_LOADFROMSTORAGE or WM_OCC_INITNEW
};

// Creates the control window (a child of params.parent with params.id) and
// may hand out the control's IDispatch (one reference). Null on failure.
typedef HWND (*FwCreateInProcControlProc)(REFCLSID clsid, const FwControlCreateParams& params,
                                          IDispatch** dispatch);

// The in-process control registry, consulted before COM.
void FwRegisterInProcControl(REFCLSID clsid, FwCreateInProcControlProc create);
BOOL FwRevokeInProcControl(REFCLSID clsid);
FwCreateInProcControlProc FwFindInProcControl(REFCLSID clsid);

class CFwOleControlSite : public CFwCmdTarget {
    FW_DECLARE_DYNAMIC(CFwOleControlSite)
public:
    explicit CFwOleControlSite(CFwOleControlContainer* container);
    ~CFwOleControlSite() override;

    // Creates the control; wndCtrl (may be null) becomes its window object.
    // Failures answer an HRESULT; nothing is left behind.
    HRESULT CreateControl(CFwWnd* wndCtrl, REFCLSID clsid, LPCSTR windowName, DWORD style, const RECT& rect,
                          UINT id, CFwFile* persist = nullptr, UINT persistKind = 0, BSTR licKey = nullptr);
    void DestroyControl();

    HWND GetSafeHwnd() const { return m_hWnd; }
    int GetDlgCtrlID() const { return static_cast<int>(m_nID); }
    IDispatch* GetDispatch() const { return m_dispDriver.m_lpDispatch; }
    IUnknown* GetControlUnknown() const;
    // The event sink that turns the control's event calls into routed events.
    IDispatch* GetEventSink() { return &m_xEventSink; }

    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    int GetWindowTextLength() const;
    void GetWindowText(CString& text) const;
    void SetWindowText(const char* text);
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL ShowWindow(int showCommand);
    void SetFocus();
    BOOL SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags);
    void MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE);

    // Alt+key of msg matches the control's mnemonic (its "&x" text or the
    // OLE control's accelerators).
    BOOL IsMatchingMnemonic(const MSG* msg);
    void SendMnemonic(const MSG* msg);
    // Lets an in-place active OLE control translate its keys.
    BOOL PreTranslateMessage(MSG* msg);

    void InvokeHelper(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes, ...);
    void InvokeHelperV(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                       va_list args);
    void InvokeHelperList(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                          va_list args) {
        InvokeHelperV(id, flags, returnType, result, paramTypes, args);
    }
    void GetProperty(DISPID id, VARTYPE type, void* value) const;
    void SetProperty(DISPID id, VARTYPE type, ...);
    void SetPropertyV(DISPID id, VARTYPE type, va_list args);
    void SetPropertyList(DISPID id, VARTYPE type, va_list args) { SetPropertyV(id, type, args); }

    CFwOleControlContainer* m_pCtrlCont;
    CFwWnd* m_pWndCtrl = nullptr;
    HWND m_hWnd = nullptr;
    UINT m_nID = 0;
    CLSID m_clsid{};
    CFwDispatchDriver m_dispDriver;
    IOleObject* m_pObject = nullptr;              // OLE controls only
    IOleInPlaceObject* m_pInPlaceObject = nullptr;
    IOleInPlaceActiveObject* m_pActiveObject = nullptr;
    CFwRect m_rect;

protected:
    HRESULT CreateOleControl(REFCLSID clsid, CFwFile* persist, UINT persistKind, BSTR licKey);
    void ConnectSink();
    void DisconnectSink();
    HWND ParentWindow() const;

    IID m_iidEvents = IID_NULL;
    DWORD m_dwEventSink = 0;
    IConnectionPoint* m_pEventPoint = nullptr;

    FW_BEGIN_INTERFACE_PART(OleClientSite, IOleClientSite)
        STDMETHOD(SaveObject)() override;
        STDMETHOD(GetMoniker)(DWORD assign, DWORD which, IMoniker** moniker) override;
        STDMETHOD(GetContainer)(IOleContainer** container) override;
        STDMETHOD(ShowObject)() override;
        STDMETHOD(OnShowWindow)(BOOL show) override;
        STDMETHOD(RequestNewObjectLayout)() override;
    FW_END_INTERFACE_PART(OleClientSite)

    FW_BEGIN_INTERFACE_PART(OleInPlaceSite, IOleInPlaceSite)
        STDMETHOD(GetWindow)(HWND* hwnd) override;
        STDMETHOD(ContextSensitiveHelp)(BOOL enter) override;
        STDMETHOD(CanInPlaceActivate)() override;
        STDMETHOD(OnInPlaceActivate)() override;
        STDMETHOD(OnUIActivate)() override;
        STDMETHOD(GetWindowContext)(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT pos, LPRECT clip,
                                    LPOLEINPLACEFRAMEINFO info) override;
        STDMETHOD(Scroll)(SIZE extent) override;
        STDMETHOD(OnUIDeactivate)(BOOL undoable) override;
        STDMETHOD(OnInPlaceDeactivate)() override;
        STDMETHOD(DiscardUndoState)() override;
        STDMETHOD(DeactivateAndUndo)() override;
        STDMETHOD(OnPosRectChange)(LPCRECT pos) override;
    FW_END_INTERFACE_PART(OleInPlaceSite)

    FW_BEGIN_INTERFACE_PART(OleControlSite, IOleControlSite)
        STDMETHOD(OnControlInfoChanged)() override;
        STDMETHOD(LockInPlaceActive)(BOOL lock) override;
        STDMETHOD(GetExtendedControl)(IDispatch** dispatch) override;
        STDMETHOD(TransformCoords)(POINTL* himetric, POINTF* container, DWORD flags) override;
        STDMETHOD(TranslateAccelerator)(MSG* msg, DWORD modifiers) override;
        STDMETHOD(OnFocus)(BOOL gotFocus) override;
        STDMETHOD(ShowPropertyFrame)() override;
    FW_END_INTERFACE_PART(OleControlSite)

    // Ambient properties: none beyond the defaults.
    FW_BEGIN_INTERFACE_PART(AmbientProps, IDispatch)
        STDMETHOD(GetTypeInfoCount)(UINT* count) override;
        STDMETHOD(GetTypeInfo)(UINT index, LCID lcid, ITypeInfo** info) override;
        STDMETHOD(GetIDsOfNames)(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
        STDMETHOD(Invoke)(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                          EXCEPINFO* excep, UINT* argError) override;
    FW_END_INTERFACE_PART(AmbientProps)

    // The control's events; answers its event interface as well as IDispatch.
    FW_BEGIN_INTERFACE_PART(EventSink, IDispatch)
        STDMETHOD(GetTypeInfoCount)(UINT* count) override;
        STDMETHOD(GetTypeInfo)(UINT index, LCID lcid, ITypeInfo** info) override;
        STDMETHOD(GetIDsOfNames)(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
        STDMETHOD(Invoke)(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                          EXCEPINFO* excep, UINT* argError) override;
    FW_END_INTERFACE_PART(EventSink)

    FW_DECLARE_INTERFACE_MAP()
};
