/*
 * Hosts one control in a parent window and stands between the two. CreateControl first asks the
 * CLSID registry for an in-process factory and otherwise goes through COM; both ways end with a
 * window in m_hWnd and, if the control offers one, an IDispatch in m_dispDriver. From then on
 * window calls act on m_hWnd, and property and method calls go through the dispatch driver. The
 * nested interface parts are what an OLE control calls back: position, focus, ambient properties
 * and events. m_rect holds the position in pixels for both directions. DestroyControl undoes
 * everything and also cleans up a half-finished creation.
 */
#include "framework/FwOleControlSite.h"

#include <cctype>
#include <cstring>
#include <map>
#include <ocidl.h>
#include <vector>

#include "framework/FwEventSinkMap.h"
#include "framework/FwException.h"
#include "framework/FwFile.h"
#include "framework/FwWindowText.h"
#include "framework/FwOleControlContainer.h"
#include "framework/FwWnd.h"

// In the map below, IOleWindow is answered by the in-place site part because IOleInPlaceSite
// derives from it. The site has two IDispatch parts, and a query for IDispatch yields the ambient
// properties. The event sink is therefore left out of the map and is handed out by GetEventSink or
// passed to Advise directly.
FW_IMPLEMENT_DYNAMIC(CFwOleControlSite, CFwCmdTarget)

FW_BEGIN_INTERFACE_MAP(CFwOleControlSite, CFwCmdTarget)
    FW_INTERFACE_PART(CFwOleControlSite, IID_IOleClientSite, OleClientSite)
    FW_INTERFACE_PART(CFwOleControlSite, IID_IOleInPlaceSite, OleInPlaceSite)
    FW_INTERFACE_PART(CFwOleControlSite, IID_IOleWindow, OleInPlaceSite)
    FW_INTERFACE_PART(CFwOleControlSite, IID_IOleControlSite, OleControlSite)
    FW_INTERFACE_PART(CFwOleControlSite, IID_IDispatch, AmbientProps)
FW_END_INTERFACE_MAP()

FW_IMPLEMENT_IUNKNOWN(CFwOleControlSite, OleClientSite)
FW_IMPLEMENT_IUNKNOWN(CFwOleControlSite, OleInPlaceSite)
FW_IMPLEMENT_IUNKNOWN(CFwOleControlSite, OleControlSite)
FW_IMPLEMENT_IUNKNOWN(CFwOleControlSite, AmbientProps)

// ---------------------------------------------------------------------------
// In-process control registry

namespace {

// Orders CLSIDs by their raw bytes. The order has no meaning of its own; the map only needs it to
// be consistent, with equal ids comparing as neither less nor greater.
struct ClsidLess {
    bool operator()(const CLSID& a, const CLSID& b) const { return memcmp(&a, &b, sizeof(CLSID)) < 0; }
};

// The map is built on the first call, so a registration made from another source file's static
// initialiser still finds it constructed.
std::map<CLSID, FwCreateInProcControlProc, ClsidLess>& Registry() {
    static std::map<CLSID, FwCreateInProcControlProc, ClsidLess> registry;
    return registry;
}

}  // namespace

// Registering a CLSID again replaces its earlier factory. Controls that already exist are not
// touched.
void FwRegisterInProcControl(REFCLSID clsid, FwCreateInProcControlProc create) {
    Registry()[clsid] = create;
}

// TRUE only if a factory was registered. Later creations of this CLSID then go to COM.
BOOL FwRevokeInProcControl(REFCLSID clsid) {
    return Registry().erase(clsid) != 0;
}

// Null means no factory is registered, which is what sends CreateControl down the COM path.
FwCreateInProcControlProc FwFindInProcControl(REFCLSID clsid) {
    auto it = Registry().find(clsid);
    return it == Registry().end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------

CFwOleControlSite::CFwOleControlSite(CFwOleControlContainer* container) : m_pCtrlCont(container) {}

// Safe to reach after an explicit DestroyControl, since that call nulls each pointer it releases.
CFwOleControlSite::~CFwOleControlSite() {
    DestroyControl();
}

// Null without a container. CreateControl then stops with E_UNEXPECTED, and the in-place site's
// GetWindow answers E_FAIL.
HWND CFwOleControlSite::ParentWindow() const {
    return m_pCtrlCont ? FwHwndOf(m_pCtrlCont->m_pWnd) : nullptr;
}

// The pointer is borrowed: no reference is added, so the caller must not release it. An in-process
// control has no IOleObject, so its IDispatch stands in; the result is null if its factory gave
// none.
IUnknown* CFwOleControlSite::GetControlUnknown() const {
    if (m_pObject) {
        return m_pObject;
    }
    return m_dispDriver.m_lpDispatch;
}

HRESULT CFwOleControlSite::CreateControl(CFwWnd* wndCtrl, REFCLSID clsid, LPCSTR windowName, DWORD style,
                                         const RECT& rect, UINT id, CFwFile* persist, UINT persistKind,
                                         BSTR licKey) {
    HWND parent = ParentWindow();
    if (!parent) {
        return E_UNEXPECTED;
    }
    // These must be set before the control is made: during in-place activation an OLE control
    // calls back into the site and is given m_rect.
    m_clsid = clsid;
    m_nID = id;
    m_rect = rect;
    HRESULT hr = S_OK;
    if (FwCreateInProcControlProc create = FwFindInProcControl(clsid)) {
        FwControlCreateParams params{windowName, style, rect, parent, id, persist, persistKind};
        IDispatch* dispatch = nullptr;
        HWND hwnd = create(clsid, params, &dispatch);
        // A factory may have handed out its IDispatch before failing. That reference is not yet
        // held by the driver, so it has to be released here.
        if (!hwnd) {
            if (dispatch) {
                dispatch->Release();
            }
            return E_FAIL;
        }
        m_hWnd = hwnd;
        // The driver takes over the factory's one reference; DestroyControl gives it up through
        // ReleaseDispatch.
        m_dispDriver.AttachDispatch(dispatch, TRUE);
        // An in-process control with events offers them like an OLE control.
        ConnectSink();
    } else {
        hr = CreateOleControl(clsid, persist, persistKind, licKey);
        // CreateOleControl returns at the point of failure with whatever it has acquired still in
        // the members, so the release happens here.
        if (FAILED(hr)) {
            DestroyControl();
            return hr;
        }
        // An OLE control makes its own window during activation and has not seen the id, style or
        // title, which a factory gets in its parameters. They are applied afterwards. The id lets
        // the dialog find the window with GetDlgItem.
        if (m_hWnd) {
            ::SetWindowLongPtrW(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id));
            // All four bits are passed as removed and the wanted ones as added. With WS_VISIBLE |
            // WS_TABSTOP, ModifyStyle shows the window, enables it, and is left with WS_TABSTOP |
            // WS_GROUP to remove and WS_TABSTOP to add.
            ModifyStyle(WS_VISIBLE | WS_DISABLED | WS_TABSTOP | WS_GROUP,
                        style & (WS_VISIBLE | WS_DISABLED | WS_TABSTOP | WS_GROUP), 0);
            if (windowName && *windowName) {
                SetWindowText(windowName);
            }
        }
    }
    if (!m_hWnd) {
        DestroyControl();
        return E_FAIL;
    }
    // A window object that already has a handle keeps it and is only linked to this site. The link
    // goes both ways, and DestroyControl cuts both ends.
    if (wndCtrl) {
        m_pWndCtrl = wndCtrl;
        if (!FwHwndOf(wndCtrl)) {
            wndCtrl->Attach(m_hWnd);
        }
        wndCtrl->m_pCtrlSite = this;
    }
    return S_OK;
}

// Makes the control through COM in a fixed order: object, site, stored properties, dispatch, size,
// activation, events. On failure it may leave members set, so the caller must run DestroyControl.
HRESULT CFwOleControlSite::CreateOleControl(REFCLSID clsid, CFwFile* persist, UINT persistKind, BSTR licKey) {
    IUnknown* unknown = nullptr;
    HRESULT hr;
    // A licence key can only be passed through IClassFactory2; CoCreateInstance has no parameter
    // for it.
    if (licKey) {
        IClassFactory2* factory = nullptr;
        hr = ::CoGetClassObject(clsid, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory2,
                                reinterpret_cast<void**>(&factory));
        if (SUCCEEDED(hr)) {
            hr = factory->CreateInstanceLic(nullptr, nullptr, IID_IUnknown, licKey, reinterpret_cast<void**>(&unknown));
            factory->Release();
        }
    } else {
        hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                reinterpret_cast<void**>(&unknown));
    }
    if (FAILED(hr)) {
        return hr;
    }
    hr = unknown->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&m_pObject));
    if (FAILED(hr)) {
        unknown->Release();
        return hr;
    }
    // Stays 0 if the call fails, so the site is then set after loading.
    DWORD misc = 0;
    m_pObject->GetMiscStatus(DVASPECT_CONTENT, &misc);
    // Controls with this flag read ambient properties while they load or initialise, so they need
    // the site before the properties. The others get it after loading, below.
    if (misc & OLEMISC_SETCLIENTSITEFIRST) {
        m_pObject->SetClientSite(&m_xOleClientSite);
    }
    // Stored properties when there are some, else a new control.
    IPersistStreamInit* persistStream = nullptr;
    if (SUCCEEDED(unknown->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persistStream)))) {
        // Starts as a failure, so that InitNew runs in each case where nothing was loaded: no
        // stored data, data of another kind, no memory, or a Load that fails.
        HRESULT loaded = E_FAIL;
        if (persist && persistKind == WM_OCC_LOADFROMSTREAM) {
            UINT size = static_cast<UINT>(persist->GetLength());
            // A movable block of size 0 is created discarded and cannot be locked, hence at least
            // one byte.
            HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
            if (block) {
                void* data = ::GlobalLock(block);
                persist->SeekToBegin();
                persist->Read(data, size);
                ::GlobalUnlock(block);
                IStream* stream = nullptr;
                // TRUE makes the stream own the block and free it with its last reference. Only
                // when no stream was made must the block be freed by hand.
                if (SUCCEEDED(::CreateStreamOnHGlobal(block, TRUE, &stream))) {
                    loaded = persistStream->Load(stream);
                    stream->Release();
                } else {
                    ::GlobalFree(block);
                }
            }
        }
        if (FAILED(loaded)) {
            persistStream->InitNew();
        }
        persistStream->Release();
    }
    if (!(misc & OLEMISC_SETCLIENTSITEFIRST)) {
        m_pObject->SetClientSite(&m_xOleClientSite);
    }
    IDispatch* dispatch = nullptr;
    if (SUCCEEDED(unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
        m_dispDriver.AttachDispatch(dispatch, TRUE);
    }
    // m_pObject and the dispatch driver hold references of their own by now.
    unknown->Release();

    // Size in HIMETRIC from the rectangle in pixels.
    HDC screen = ::GetDC(nullptr);
    // HIMETRIC counts hundredths of a millimetre, 2540 to the inch. At 96 DPI a width of 200
    // pixels becomes 200 * 2540 / 96, rounded to 5292.
    SIZEL extent{::MulDiv(m_rect.Width(), 2540, ::GetDeviceCaps(screen, LOGPIXELSX)),
                 ::MulDiv(m_rect.Height(), 2540, ::GetDeviceCaps(screen, LOGPIXELSY))};
    ::ReleaseDC(nullptr, screen);
    m_pObject->SetExtent(DVASPECT_CONTENT, &extent);

    // During this call the control asks the in-place site for the parent window and its position,
    // then creates its own window. Until it returns there is no handle to fetch.
    hr = m_pObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &m_xOleClientSite, 0, ParentWindow(), &m_rect);
    if (FAILED(hr)) {
        return hr;
    }
    // Without IOleInPlaceObject m_hWnd stays null and the creation fails at the end, since the
    // site's window operations need a window.
    if (SUCCEEDED(m_pObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&m_pInPlaceObject)))) {
        m_pInPlaceObject->GetWindow(&m_hWnd);
    }
    // Optional: without this interface PreTranslateMessage simply leaves the keys to others.
    m_pObject->QueryInterface(IID_IOleInPlaceActiveObject, reinterpret_cast<void**>(&m_pActiveObject));
    // Comes last because the sink routes events by m_hWnd. Events fired while the control loads or
    // activates are not received.
    ConnectSink();
    return m_hWnd ? S_OK : E_FAIL;
}

// Finds the control's default event interface and connects the sink to it. Each step may fail
// quietly: a control without events is still usable, so nothing is reported to the caller.
void CFwOleControlSite::ConnectSink() {
    IUnknown* control = GetControlUnknown();
    IProvideClassInfo2* classInfo = nullptr;
    if (!control || FAILED(control->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&classInfo)))) {
        return;
    }
    GUID events = IID_NULL;
    HRESULT hr = classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events);
    classInfo->Release();
    if (FAILED(hr)) {
        return;
    }
    IConnectionPointContainer* points = nullptr;
    if (FAILED(control->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&points)))) {
        return;
    }
    IConnectionPoint* point = nullptr;
    if (SUCCEEDED(points->FindConnectionPoint(events, &point))) {
        // Must be set before Advise. The connection point usually queries the sink for exactly
        // this interface, and XEventSink::QueryInterface recognises it only by m_iidEvents.
        m_iidEvents = events;
        if (SUCCEEDED(point->Advise(&m_xEventSink, &m_dwEventSink))) {
            // The reference from FindConnectionPoint is kept for DisconnectSink, which needs the
            // same point and cookie to unadvise.
            m_pEventPoint = point;
        } else {
            point->Release();
        }
    }
    points->Release();
}

// Does nothing when no connection was made, so it can be called in any state.
void CFwOleControlSite::DisconnectSink() {
    if (m_pEventPoint) {
        m_pEventPoint->Unadvise(m_dwEventSink);
        m_pEventPoint->Release();
        m_pEventPoint = nullptr;
        m_dwEventSink = 0;
    }
}

// Works on a complete, partial or empty site. Events are cut first, so that closing the control
// cannot route events through a site that is being taken down.
void CFwOleControlSite::DestroyControl() {
    DisconnectSink();
    if (m_pWndCtrl) {
        // The window object may have been linked to another site meanwhile; that link must
        // survive.
        if (m_pWndCtrl->m_pCtrlSite == this) {
            m_pWndCtrl->m_pCtrlSite = nullptr;
        }
        m_pWndCtrl = nullptr;
    }
    if (m_pActiveObject) {
        m_pActiveObject->Release();
        m_pActiveObject = nullptr;
    }
    // Deactivation comes before Close and needs the in-place pointer, so it is done just before
    // that pointer is released.
    if (m_pInPlaceObject) {
        m_pInPlaceObject->InPlaceDeactivate();
        m_pInPlaceObject->Release();
        m_pInPlaceObject = nullptr;
    }
    m_dispDriver.ReleaseDispatch();
    // Close makes the object shut down without saving, and clearing the client site makes it drop
    // its reference to this site. Its window is left to the object; only a control without an
    // IOleObject has its window destroyed here.
    if (m_pObject) {
        m_pObject->Close(OLECLOSE_NOSAVE);
        m_pObject->SetClientSite(nullptr);
        m_pObject->Release();
        m_pObject = nullptr;
    } else if (m_hWnd && ::IsWindow(m_hWnd)) {
        ::DestroyWindow(m_hWnd);  // an in-process control's window is ours
    }
    m_hWnd = nullptr;
}

// ---------------------------------------------------------------------------
// Window operations

DWORD CFwOleControlSite::GetStyle() const {
    return m_hWnd ? static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)) : 0;
}

DWORD CFwOleControlSite::GetExStyle() const {
    return m_hWnd ? static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)) : 0;
}

// The two special bits are handled first, and a bit in both remove and add counts as added. If
// only those two were asked for, the result tells whether either really changed; otherwise it is
// the result of changing the remaining bits.
BOOL CFwOleControlSite::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    if (!m_hWnd) {
        return FALSE;
    }
    // Visibility and enabling go through their own calls so the control hears of them.
    DWORD style = GetStyle();
    if ((remove | add) & WS_VISIBLE) {
        ShowWindow((add & WS_VISIBLE) ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    if ((remove | add) & WS_DISABLED) {
        EnableWindow(!(add & WS_DISABLED));
    }
    // These bits are already dealt with. Writing them as plain style bits would change the style
    // without actually showing or enabling the window.
    remove &= ~(WS_VISIBLE | WS_DISABLED);
    add &= ~(WS_VISIBLE | WS_DISABLED);
    if (!remove && !add) {
        return (style & (WS_VISIBLE | WS_DISABLED)) != (GetStyle() & (WS_VISIBLE | WS_DISABLED));
    }
    return CFwWnd::ModifyStyle(m_hWnd, remove, add, flags);
}

BOOL CFwOleControlSite::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    return m_hWnd ? CFwWnd::ModifyStyleEx(m_hWnd, remove, add, flags) : FALSE;
}

// Measured on the converted text rather than asked of the window, so it agrees with what
// GetWindowText delivers.
int CFwOleControlSite::GetWindowTextLength() const {
    return m_hWnd ? FwGetWindowTextAnsi(m_hWnd).GetLength() : 0;
}

void CFwOleControlSite::GetWindowText(CString& text) const {
    text = "";
    if (!m_hWnd) {
        return;
    }
    text = FwGetWindowTextAnsi(m_hWnd);
}

void CFwOleControlSite::SetWindowText(const char* text) {
    if (m_hWnd) {
        FwSetWindowTextAnsi(m_hWnd, text);
    }
}

// As with ShowWindow below, the result is that of the Win32 call: the earlier state, not success.
// Nonzero means the window was disabled before.
BOOL CFwOleControlSite::EnableWindow(BOOL enable) {
    return m_hWnd ? ::EnableWindow(m_hWnd, enable) : FALSE;
}

BOOL CFwOleControlSite::ShowWindow(int showCommand) {
    return m_hWnd ? ::ShowWindow(m_hWnd, showCommand) : FALSE;
}

void CFwOleControlSite::SetFocus() {
    if (m_hWnd) {
        ::SetFocus(m_hWnd);
    }
}

BOOL CFwOleControlSite::SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) {
    if (!m_hWnd) {
        return FALSE;
    }
    // A move shifts the whole rectangle and keeps its size; a resize keeps the top left corner.
    // From (10,10)-(110,40), a call with x 20, y 15, cx 50, cy 20 first gives (20,15)-(120,45),
    // then (20,15)-(70,35).
    if (!(flags & SWP_NOMOVE)) {
        m_rect.OffsetRect(x - m_rect.left, y - m_rect.top);
    }
    if (!(flags & SWP_NOSIZE)) {
        m_rect.right = m_rect.left + cx;
        m_rect.bottom = m_rect.top + cy;
    }
    // An in-place object places its own window.
    if (m_pInPlaceObject && !((flags & SWP_NOMOVE) && (flags & SWP_NOSIZE))) {
        // m_rect supplies the half that the flags left out, so a pure move still passes the right
        // size. The added flags keep the call below from placing the window again; it then only
        // handles order, visibility and the like.
        m_pInPlaceObject->SetObjectRects(&m_rect, &m_rect);
        flags |= SWP_NOMOVE | SWP_NOSIZE;
    }
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
}

void CFwOleControlSite::MoveWindow(int x, int y, int cx, int cy, BOOL repaint) {
    // SWP_NOZORDER makes the null window argument ignored, so the control keeps its place in the
    // tab and drawing order.
    SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// ---------------------------------------------------------------------------
// Keys

BOOL CFwOleControlSite::IsMatchingMnemonic(const MSG* msg) {
    if (!m_hWnd || (msg->message != WM_SYSKEYDOWN && msg->message != WM_SYSCHAR)) {
        return FALSE;
    }
    UINT key = static_cast<UINT>(msg->wParam);
    // WM_SYSKEYDOWN carries a virtual key code, which for letters is the capital. WM_SYSCHAR
    // carries a character, so Alt+x arrives as 'x' and is raised to 'X' for both comparisons
    // below.
    if (msg->message == WM_SYSCHAR) {
        key = static_cast<UINT>(::toupper(static_cast<int>(key & 0xFF)));
    }
    IOleControl* control = nullptr;
    if (m_pObject && SUCCEEDED(m_pObject->QueryInterface(IID_IOleControl, reinterpret_cast<void**>(&control)))) {
        CONTROLINFO info{};
        info.cb = sizeof(info);
        BOOL match = FALSE;
        // A control with IOleControl is judged by its accelerator table alone; its window text is
        // not consulted, even if the table is empty.
        if (SUCCEEDED(control->GetControlInfo(&info)) && info.hAccel && info.cAccel) {
            std::vector<ACCEL> accels(info.cAccel);
            int n = ::CopyAcceleratorTableA(info.hAccel, accels.data(), info.cAccel);
            for (int i = 0; i < n && !match; ++i) {
                // Only entries that include Alt count as mnemonics.
                match = (accels[i].fVirt & FALT) && ::toupper(accels[i].key) == static_cast<int>(key);
            }
        }
        control->Release();
        return match;
    }
    // "&x" in the window text, whole characters only.
    CString text;
    GetWindowText(text);
    const char* s = text.GetString();
    // Steps by code page 932 characters, so that the second byte of a double-byte character is not
    // examined as a character of its own.
    for (const char* p = s; *p; p = ::CharNextExA(932, p, 0)) {
        // The first single '&' decides, match or not. For "A&&B &Copy" the pair is skipped as a
        // literal ampersand and the key compared is 'C'.
        if (*p == '&' && p[1] && p[1] != '&') {
            return ::toupper(static_cast<unsigned char>(p[1])) == static_cast<int>(key);
        }
        if (*p == '&' && p[1] == '&') {
            // Moves to the second '&' of the pair; the loop step then passes it, so it cannot
            // start a mnemonic.
            ++p;
        }
    }
    return FALSE;
}

// Expects a message that IsMatchingMnemonic has accepted. The control decides what its mnemonic
// does; one without IOleControl just gets the focus.
void CFwOleControlSite::SendMnemonic(const MSG* msg) {
    IOleControl* control = nullptr;
    if (m_pObject && SUCCEEDED(m_pObject->QueryInterface(IID_IOleControl, reinterpret_cast<void**>(&control)))) {
        // OnMnemonic takes a writable MSG, so the caller's message is kept out of its reach.
        MSG copy = *msg;
        control->OnMnemonic(&copy);
        control->Release();
        return;
    }
    SetFocus();
}

BOOL CFwOleControlSite::PreTranslateMessage(MSG* msg) {
    if (!m_pActiveObject || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) {
        return FALSE;
    }
    // Only S_OK means the control used up the key. With S_FALSE or an error the caller goes on
    // processing the message.
    return m_pActiveObject->TranslateAcceleratorA(msg) == S_OK;
}

// ---------------------------------------------------------------------------
// Dispatch

void CFwOleControlSite::InvokeHelperV(DISPID id, WORD flags, VARTYPE returnType, void* result,
                                      const BYTE* paramTypes, va_list args) {
    FwInvokeDispatch(m_dispDriver.m_lpDispatch, id, flags, returnType, result, paramTypes, args);
}

void CFwOleControlSite::InvokeHelper(DISPID id, WORD flags, VARTYPE returnType, void* result,
                                     const BYTE* paramTypes, ...) {
    // The call may throw, and va_end must run on that path too, hence the catch and rethrow.
    // SetProperty does the same.
    va_list args;
    va_start(args, paramTypes);
    try {
        InvokeHelperV(id, flags, returnType, result, paramTypes, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CFwOleControlSite::GetProperty(DISPID id, VARTYPE type, void* value) const {
    m_dispDriver.GetProperty(id, type, value);
}

void CFwOleControlSite::SetPropertyV(DISPID id, VARTYPE type, va_list args) {
    m_dispDriver.SetPropertyV(id, type, args);
}

void CFwOleControlSite::SetProperty(DISPID id, VARTYPE type, ...) {
    va_list args;
    va_start(args, type);
    try {
        SetPropertyV(id, type, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

// ---------------------------------------------------------------------------
// IOleClientSite

HRESULT CFwOleControlSite::XOleClientSite::SaveObject() {
    return E_NOTIMPL;
}

HRESULT CFwOleControlSite::XOleClientSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker) {
        *moniker = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT CFwOleControlSite::XOleClientSite::GetContainer(IOleContainer** container) {
    if (container) {
        *container = nullptr;
    }
    // The control is told that there is no container to query, so it cannot enumerate its siblings
    // through the site.
    return E_NOINTERFACE;
}

HRESULT CFwOleControlSite::XOleClientSite::ShowObject() {
    return S_OK;
}

HRESULT CFwOleControlSite::XOleClientSite::OnShowWindow(BOOL) {
    return S_OK;
}

HRESULT CFwOleControlSite::XOleClientSite::RequestNewObjectLayout() {
    return E_NOTIMPL;
}

// IOleInPlaceSite

HRESULT CFwOleControlSite::XOleInPlaceSite::GetWindow(HWND* hwnd) {
    FW_METHOD_PROLOGUE(CFwOleControlSite, OleInPlaceSite);
    if (!hwnd) {
        return E_POINTER;
    }
    *hwnd = pThis->ParentWindow();
    return *hwnd ? S_OK : E_FAIL;
}

HRESULT CFwOleControlSite::XOleInPlaceSite::ContextSensitiveHelp(BOOL) {
    return E_NOTIMPL;
}

HRESULT CFwOleControlSite::XOleInPlaceSite::CanInPlaceActivate() {
    return S_OK;
}

HRESULT CFwOleControlSite::XOleInPlaceSite::OnInPlaceActivate() {
    return S_OK;
}

HRESULT CFwOleControlSite::XOleInPlaceSite::OnUIActivate() {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwOleControlSite, OleInPlaceSite);
    // Tells the container which control has the focus. IOleControlSite::OnFocus reports the same,
    // so a control may announce itself by either way.
    if (pThis->m_pCtrlCont) {
        pThis->m_pCtrlCont->SetFocusSite(pThis);
    }
    return S_OK;
}

HRESULT CFwOleControlSite::XOleInPlaceSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc,
                                                              LPRECT pos, LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
    FW_METHOD_PROLOGUE(CFwOleControlSite, OleInPlaceSite);
    if (!frame || !doc || !pos || !clip || !info) {
        return E_POINTER;
    }
    *frame = nullptr;  // no menus or tool space to negotiate
    *doc = nullptr;
    *pos = pThis->m_rect;
    *clip = pThis->m_rect;
    // The parent window serves as the frame, and there are no frame accelerators for the control
    // to honour.
    info->fMDIApp = FALSE;
    info->hwndFrame = pThis->ParentWindow();
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}

HRESULT CFwOleControlSite::XOleInPlaceSite::Scroll(SIZE) {
    return E_NOTIMPL;
}

HRESULT CFwOleControlSite::XOleInPlaceSite::OnUIDeactivate(BOOL) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwOleControlSite, OleInPlaceSite);
    // Clears the focus only if this site still has it. If control B is activated before A hears of
    // its deactivation, the container already points to B, and A must not erase that.
    if (pThis->m_pCtrlCont && pThis->m_pCtrlCont->GetFocusSite() == pThis) {
        pThis->m_pCtrlCont->SetFocusSite(nullptr);
    }
    return S_OK;
}

HRESULT CFwOleControlSite::XOleInPlaceSite::OnInPlaceDeactivate() {
    return S_OK;
}

HRESULT CFwOleControlSite::XOleInPlaceSite::DiscardUndoState() {
    return S_OK;
}

HRESULT CFwOleControlSite::XOleInPlaceSite::DeactivateAndUndo() {
    return S_OK;
}

HRESULT CFwOleControlSite::XOleInPlaceSite::OnPosRectChange(LPCRECT pos) {
    FW_METHOD_PROLOGUE(CFwOleControlSite, OleInPlaceSite);
    if (!pos) {
        return E_POINTER;
    }
    // The control's wish is granted as it stands: the new rectangle is recorded, then confirmed
    // through SetObjectRects, which is what actually moves it. Before the in-place pointer has
    // been fetched it is only recorded.
    pThis->m_rect = *pos;
    if (pThis->m_pInPlaceObject) {
        pThis->m_pInPlaceObject->SetObjectRects(pos, pos);
    }
    return S_OK;
}

// IOleControlSite

HRESULT CFwOleControlSite::XOleControlSite::OnControlInfoChanged() {
    return S_OK;
}

HRESULT CFwOleControlSite::XOleControlSite::LockInPlaceActive(BOOL) {
    return E_NOTIMPL;
}

HRESULT CFwOleControlSite::XOleControlSite::GetExtendedControl(IDispatch** dispatch) {
    if (dispatch) {
        *dispatch = nullptr;
    }
    return E_NOTIMPL;
}

// Converts between HIMETRIC and pixels by screen resolution. Positions and sizes are scaled alike,
// with no offset added; at 96 DPI, 2540 becomes 96 and back.
HRESULT CFwOleControlSite::XOleControlSite::TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) {
    if (!himetric || !container) {
        return E_POINTER;
    }
    HDC screen = ::GetDC(nullptr);
    int dpiX = ::GetDeviceCaps(screen, LOGPIXELSX);
    int dpiY = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    if (flags & XFORMCOORDS_HIMETRICTOCONTAINER) {
        container->x = static_cast<float>(::MulDiv(himetric->x, dpiX, 2540));
        container->y = static_cast<float>(::MulDiv(himetric->y, dpiY, 2540));
    } else if (flags & XFORMCOORDS_CONTAINERTOHIMETRIC) {
        // The cast drops any fraction of a pixel before scaling, so 96.9 counts as 96.
        himetric->x = ::MulDiv(static_cast<int>(container->x), 2540, dpiX);
        himetric->y = ::MulDiv(static_cast<int>(container->y), 2540, dpiY);
    } else {
        return E_INVALIDARG;
    }
    return S_OK;
}

HRESULT CFwOleControlSite::XOleControlSite::TranslateAccelerator(MSG*, DWORD) {
    // S_FALSE says the site did not use the key, so the control goes on handling it itself.
    return S_FALSE;
}

HRESULT CFwOleControlSite::XOleControlSite::OnFocus(BOOL gotFocus) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwOleControlSite, OleControlSite);
    if (pThis->m_pCtrlCont) {
        if (gotFocus) {
            pThis->m_pCtrlCont->SetFocusSite(pThis);
        } else if (pThis->m_pCtrlCont->GetFocusSite() == pThis) {
            pThis->m_pCtrlCont->SetFocusSite(nullptr);
        }
    }
    return S_OK;
}

HRESULT CFwOleControlSite::XOleControlSite::ShowPropertyFrame() {
    return E_NOTIMPL;
}

// Ambient properties

HRESULT CFwOleControlSite::XAmbientProps::GetTypeInfoCount(UINT* count) {
    if (!count) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

HRESULT CFwOleControlSite::XAmbientProps::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) {
        *info = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT CFwOleControlSite::XAmbientProps::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    // Ambient properties have fixed, standard DISPIDs, so controls can call Invoke without looking
    // up names.
    return E_NOTIMPL;
}

HRESULT CFwOleControlSite::XAmbientProps::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                                                 EXCEPINFO*, UINT*) {
    // Ambient properties can only be read here; a put, or a read with nowhere to store the value,
    // is refused.
    if (!(flags & DISPATCH_PROPERTYGET) || !result) {
        return DISP_E_MEMBERNOTFOUND;
    }
    ::VariantInit(result);
    switch (id) {
    // TRUE tells the control that it is running, not being edited in a designer.
    case DISPID_AMBIENT_USERMODE:
        result->vt = VT_BOOL;
        result->boolVal = VARIANT_TRUE;
        return S_OK;
    case DISPID_AMBIENT_UIDEAD:
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    case DISPID_AMBIENT_SHOWHATCHING:
        result->vt = VT_BOOL;
        result->boolVal = VARIANT_FALSE;
        return S_OK;
    case DISPID_AMBIENT_BACKCOLOR:
        result->vt = VT_I4;
        // The high bit marks an OLE_COLOR as a system colour index instead of an RGB value.
        // COLOR_BTNFACE is 15, which gives 0x8000000F; the control thus follows the user's colour
        // scheme.
        result->lVal = static_cast<LONG>(0x80000000u | COLOR_BTNFACE);
        return S_OK;
    case DISPID_AMBIENT_FORECOLOR:
        result->vt = VT_I4;
        result->lVal = static_cast<LONG>(0x80000000u | COLOR_BTNTEXT);
        return S_OK;
    case DISPID_AMBIENT_LOCALEID:
        result->vt = VT_I4;
        result->lVal = static_cast<LONG>(::GetUserDefaultLCID());
        return S_OK;
    // For a property that is not offered, such as the font, the control falls back on its own
    // default.
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

// Event sink

ULONG CFwOleControlSite::XEventSink::AddRef() {
    FW_METHOD_PROLOGUE(CFwOleControlSite, EventSink);
    return pThis->ComAddRef();
}

// The sink has no count of its own: its references are counted on the site, so a connected control
// holds the site.
ULONG CFwOleControlSite::XEventSink::Release() {
    FW_METHOD_PROLOGUE(CFwOleControlSite, EventSink);
    return pThis->ComRelease();
}

// Written by hand because the event interface is known only at run time, from ConnectSink.
// IID_NULL means no event interface is known and must not match a query for it.
HRESULT CFwOleControlSite::XEventSink::QueryInterface(REFIID iid, void** ppv) {
    FW_METHOD_PROLOGUE(CFwOleControlSite, EventSink);
    if (!ppv) {
        return E_POINTER;
    }
    if (::IsEqualIID(iid, IID_IUnknown) || ::IsEqualIID(iid, IID_IDispatch) ||
        (!::IsEqualIID(pThis->m_iidEvents, IID_NULL) && ::IsEqualIID(iid, pThis->m_iidEvents))) {
        *ppv = this;
        pThis->ComAddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT CFwOleControlSite::XEventSink::GetTypeInfoCount(UINT* count) {
    if (!count) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

HRESULT CFwOleControlSite::XEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) {
        *info = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT CFwOleControlSite::XEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

// Turns one event call into a CFwControlEvent and routes it by the control's window. The event and
// its empty parameter block live on the stack, so handlers must not keep pointers to them.
HRESULT CFwOleControlSite::XEventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                              EXCEPINFO* excep, UINT* argError) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwOleControlSite, EventSink);
    CFwControlEvent event;
    event.m_dispid = id;
    DISPPARAMS none{};
    // Handlers get a valid block with zero arguments even when the control passes none.
    event.m_pDispParams = params ? params : &none;
    event.m_pExcepInfo = excep;
    event.m_puArgError = argError;
    BOOL handled = FALSE;
    // Exceptions must not travel through the COM call into the control's code, so they end here as
    // HRESULTs. The framework's own exceptions are caught by pointer and have to be deleted.
    try {
        // Without a window there is nothing to route by, and the event counts as unhandled.
        handled = pThis->m_hWnd ? FwRouteControlEvent(pThis->m_hWnd, &event) : FALSE;
    } catch (CFwException* e) {
        e->Delete();
        return DISP_E_EXCEPTION;
    } catch (...) {
        return E_UNEXPECTED;
    }
    // The answer is whether a handler took the event. An unhandled event is still a successful
    // call, so S_OK is returned either way.
    if (result) {
        ::VariantInit(result);
        result->vt = VT_BOOL;
        result->boolVal = handled ? VARIANT_TRUE : VARIANT_FALSE;
    }
    return S_OK;
}
