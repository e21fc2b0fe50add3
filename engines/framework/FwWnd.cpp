/*
 * Ties window handles to C++ objects and routes their messages. CreateEx sets a thread hook that
 * attaches the object and installs FwWndProc before the window gets its first messages; from then
 * on FwWndProc finds the object in the thread's handle map, and WindowProc tries the message maps
 * before falling back to the previous window procedure. Notifications from a child are offered to
 * the child's own object before the parent handles them. When the window is destroyed, OnNcDestroy
 * removes the map entry and calls PostNcDestroy last, where the object may delete itself.
 */
#include "framework/FwWnd.h"

#include <map>
#include <mutex>
#include <new>
#include <string>

#include "framework/FwException.h"
#include "framework/FwGdi.h"
#include "framework/FwMenu.h"
#include "framework/FwState.h"
#include "framework/FwToolTips.h"
#include "framework/FwWinApp.h"
#include "framework/FwWindowText.h"

FW_IMPLEMENT_DYNCREATE(CFwWnd, CFwCmdTarget)

FW_BEGIN_MESSAGE_MAP(CFwWnd, CFwCmdTarget)
    FW_ON_WM_NCDESTROY()
    FW_ON_WM_SYSCOLORCHANGE()
FW_END_MESSAGE_MAP()

namespace {

// Wraps a handle that has no object of its own. The temporary flag keeps the destructor from
// destroying a window that the wrapper does not own.
CFwObject* CreateTemporaryWnd(HANDLE handle) {
    auto* wnd = new CFwWnd;
    wnd->m_hWnd = static_cast<HWND>(handle);
    wnd->m_nFlags |= FW_WNDF_TEMPORARY;
    return wnd;
}

void DeleteTemporaryWnd(CFwObject* object) {
    auto* wnd = static_cast<CFwWnd*>(object);
    // Cleared before the delete so that the destructor has no handle to act on.
    wnd->m_hWnd = nullptr;
    delete wnd;
}

const FwHandleMapTraits kWndTraits = {&CreateTemporaryWnd, &DeleteTemporaryWnd};

// The map belongs to the calling thread, so an object attached on one thread is not found from
// another.
CFwHandleMap& WindowMap() {
    return FwGetThreadState()->HandleMap(FwHandleKind::Window);
}

BOOL IsCtlColorMessage(UINT msg) {
    // Relies on the seven WM_CTLCOLOR messages having consecutive numbers, 0x0132 to 0x0138.
    return msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC;
}

// The child window a notification to the parent comes from, or null.
HWND NotifyingChild(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // For an owner-drawn menu, hwndItem holds a menu handle and not a window, so menus have no
        // child to reflect to.
        return dis && dis->CtlType != ODT_MENU ? dis->hwndItem : nullptr;
    }
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // This structure carries no window handle, only the control id, so the child has to be
        // looked up in the parent.
        return mis && mis->CtlType != ODT_MENU ? ::GetDlgItem(parent, static_cast<int>(mis->CtlID)) : nullptr;
    }
    case WM_COMPAREITEM:
        return lParam ? reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_DELETEITEM:
        return lParam ? reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
        // A window's own scroll bars send 0 here, which gives null and leaves the message to the
        // window itself.
        return reinterpret_cast<HWND>(lParam);
    default:
        if (IsCtlColorMessage(msg)) {
            return reinterpret_cast<HWND>(lParam);
        }
        (void)wParam;
        return nullptr;
    }
}

// Default answer when no application object exists.
LRESULT HandleWndProcException(CFwException* e, const MSG& msg) {
    // An application object may override the answer and reports errors to the user. Without one,
    // the same defaults apply with reporting switched off.
    if (CFwWinApp* app = FwGetApp()) {
        return app->ProcessWndProcException(e, &msg);
    }
    return CFwWinApp::DefaultWndProcException(e, &msg, FALSE);
}

}  // namespace

// ---------------------------------------------------------------------------

CFwWnd::~CFwWnd() {
    // Only the object registered for the handle destroys the window. By now the derived parts are
    // gone, so messages sent during destruction reach CFwWnd's own virtual functions, and a
    // derived PostNcDestroy that deletes the object is not run a second time.
    if (m_hWnd && !(m_nFlags & FW_WNDF_TEMPORARY) && WindowMap().LookupPermanent(m_hWnd) == this) {
        // The window must not outlive its object: the map would point at freed memory.
        ::DestroyWindow(m_hWnd);
        // OnNcDestroy normally has cleared the handle by this point; this covers the case where it
        // did not run.
        if (m_hWnd) {
            Detach();
        }
    }
}

HWND CFwWnd::GetSafeHwnd() const {
    const CFwWnd* volatile self = this;
    return self ? self->m_hWnd : nullptr;
}

CFwWnd* CFwWnd::FromHandle(HWND hwnd) {
    // May create a temporary wrapper when the handle has no object. Use FromHandlePermanent to ask
    // whether a real object is attached, since it creates nothing.
    return static_cast<CFwWnd*>(WindowMap().FromHandle(hwnd, kWndTraits));
}

CFwWnd* CFwWnd::FromHandlePermanent(HWND hwnd) {
    return hwnd ? static_cast<CFwWnd*>(WindowMap().LookupPermanent(hwnd)) : nullptr;
}

// Makes the connection without any checks. Attach performs them for outside callers, while the
// create hook comes here directly with a brand-new window.
void CFwWnd::AttachPermanent(HWND hwnd) {
    WindowMap().SetPermanent(hwnd, this);
    m_hWnd = hwnd;
}

BOOL CFwWnd::Attach(HWND hwnd) {
    // Keeps the relation one to one: an object holds at most one window, and a window has at most
    // one permanent object.
    if (!hwnd || m_hWnd || FromHandlePermanent(hwnd)) {
        return FALSE;
    }
    AttachPermanent(hwnd);
    return TRUE;
}

HWND CFwWnd::Detach() {
    HWND hwnd = m_hWnd;
    if (hwnd) {
        CFwHandleMap& map = WindowMap();
        // Removes the entry only if it is this object's, so detaching a temporary wrapper does not
        // cut off the window's real object. The window itself lives on, and the caller gets its
        // handle.
        if (map.LookupPermanent(hwnd) == this) {
            map.RemoveHandle(hwnd);
        }
    }
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CFwWnd::SubclassWindow(HWND hwnd) {
    // Attaching must come before the procedure is replaced. FwWndProc looks the handle up in the
    // map, and a message arriving without an entry would go to DefWindowProcW and bypass the
    // control's own procedure.
    if (!Attach(hwnd)) {
        return FALSE;
    }
    PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FwWndProc)));
    // The replacement failed, so the attachment is undone and the object can be used for another
    // window.
    if (!old) {
        Detach();
        return FALSE;
    }
    // If FwWndProc was already installed it must not be stored as the previous procedure, or
    // DefWindowProc would call back into FwWndProc without end.
    if (old != &FwWndProc) {
        m_pfnSuper = old;
    }
    return TRUE;
}

BOOL CFwWnd::SubclassDlgItem(UINT id, CFwWnd* parent) {
    HWND control = parent ? ::GetDlgItem(FwHwndOf(parent), static_cast<int>(id)) : nullptr;
    return control ? SubclassWindow(control) : FALSE;
}

HWND CFwWnd::UnsubclassWindow() {
    // The old procedure is restored while the handle is still known; Detach then clears it.
    // Afterwards the window works on without the object.
    if (m_hWnd && m_pfnSuper) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    }
    m_pfnSuper = nullptr;
    return Detach();
}

// ---------------------------------------------------------------------------
// Creation

BOOL CFwWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    // Fills in only what the caller left empty. An override can change the structure before the
    // window exists, or return FALSE to cancel the creation.
    if (!cs.lpszClass) {
        cs.lpszClass = FwDefaultWindowClass();
    }
    if (!cs.hInstance) {
        cs.hInstance = FwGetInstanceHandle();
    }
    return TRUE;
}

void CFwWnd::PreSubclassWindow() {}

// Last call made on the object after its window is gone. An override may delete the object, as
// CFwView does, so callers must not touch its members afterwards.
void CFwWnd::PostNcDestroy() {}

BOOL CFwWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CFwWnd* parent, UINT id,
                    CFwCreateContext* context) {
    // The context travels as the creation parameter and comes out again in WM_CREATE, where
    // CFwView::OnCreate reads it.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

BOOL CFwWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                      CFwWnd* parent, UINT id, LPVOID param) {
    // Turns the rectangle's edges into a size: left 10 and right 110 give a width of 100. For a
    // child window Windows takes the menu argument as the control id, hence the cast.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? FwHwndOf(parent) : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CFwWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                      int cy, HWND parent, HMENU idOrMenu, LPVOID param) {
    CREATESTRUCTA cs{};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = static_cast<LONG>(style);
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.hInstance = FwGetInstanceHandle();
    cs.lpCreateParams = param;
    if (!PreCreateWindow(cs)) {
        // A cancelled creation ends like a destroyed window, so an object that deletes itself in
        // PostNcDestroy is not leaked. The caller must not use such an object after FALSE.
        PostNcDestroy();
        return FALSE;
    }
    // The names are the caller's 8-bit text; the window itself is a UTF-16 one.
    const FwWideName wideClass(cs.lpszClass);
    // Kept in a local variable because the pointer handed to CreateWindowExW must stay valid for
    // the whole call. A null name stays null instead of becoming an empty string.
    const std::wstring wideName = cs.lpszName ? CString(cs.lpszName).ToWide() : std::wstring();
    // The hook must be in place before CreateWindowExW, since messages such as WM_NCCREATE and
    // WM_CREATE are sent while that call is still running.
    FwBeginCreateHook(this);
    HWND hwnd = ::CreateWindowExW(cs.dwExStyle, wideClass.Get(), cs.lpszName ? wideName.c_str() : nullptr,
                                  static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu,
                                  cs.hInstance, cs.lpCreateParams);
    // If the hook did attach the object and creation failed later, for example with -1 from
    // WM_CREATE, OnNcDestroy has already called PostNcDestroy. Calling it only in the unattached
    // case avoids a second cleanup.
    if (!FwEndCreateHook()) {
        // No window ever reached the object: let it clean up as after destruction.
        PostNcDestroy();
    }
    // Uses the local handle because the object may have deleted itself by now.
    return hwnd != nullptr;
}

BOOL CFwWnd::DestroyWindow() {
    if (!m_hWnd) {
        return FALSE;
    }
    return ::DestroyWindow(m_hWnd);
}

// ---------------------------------------------------------------------------
// Create hook

LRESULT CALLBACK FwCbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    FwThreadState* ts = FwGetThreadState();
    // Other hook codes, and windows created while no object is waiting, are passed on untouched.
    if (code != HCBT_CREATEWND || !ts->m_pWndInit) {
        return ::CallNextHookEx(ts->m_hHookOldCbtFilter, code, wParam, lParam);
    }
    auto hwnd = reinterpret_cast<HWND>(wParam);
    // The system may create its input-method window first; that one is not ours.
    wchar_t className[8] = {};
    if (::GetClassNameW(hwnd, className, 8) && ::lstrcmpiW(className, L"IME") == 0) {
        return ::CallNextHookEx(ts->m_hHookOldCbtFilter, code, wParam, lParam);
    }
    CFwWnd* wnd = ts->m_pWndInit;
    // Cleared at once so that windows created while this one is being built are not attached to
    // the same object. FwEndCreateHook also reads the null as the sign that the object received
    // its window.
    ts->m_pWndInit = nullptr;
    // The map entry comes before the new procedure, for the same reason as in SubclassWindow.
    wnd->AttachPermanent(hwnd);
    wnd->PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FwWndProc)));
    if (old && old != &FwWndProc) {
        // A control class such as a button keeps its own procedure here, and DefWindowProc calls
        // it for everything the message map leaves alone.
        wnd->m_pfnSuper = old;
    }
    return ::CallNextHookEx(ts->m_hHookOldCbtFilter, code, wParam, lParam);
}

void FwBeginCreateHook(CFwWnd* wnd) {
    FwThreadState* ts = FwGetThreadState();
    // A hook left in place by an outer creation on this thread is used again, so nested creations
    // do not stack hooks.
    if (!ts->m_hHookOldCbtFilter) {
        ts->m_hHookOldCbtFilter = ::SetWindowsHookExW(WH_CBT, &FwCbtFilterHook, nullptr, ::GetCurrentThreadId());
        if (!ts->m_hHookOldCbtFilter) {
            FwThrowResourceException();
        }
    }
    // Set only once a hook exists; if installing it throws, no object is left waiting.
    ts->m_pWndInit = wnd;
}

BOOL FwEndCreateHook() {
    FwThreadState* ts = FwGetThreadState();
    // Must be read before the pointer is cleared on the next line, as null here means that the
    // hook took the object.
    BOOL consumed = ts->m_pWndInit == nullptr;
    ts->m_pWndInit = nullptr;
    // A nested creation may already have removed the hook. The outer call then finds no handle and
    // still reports correctly, because its own object was taken before the nested one began.
    if (ts->m_hHookOldCbtFilter) {
        ::UnhookWindowsHookEx(ts->m_hHookOldCbtFilter);
        ts->m_hHookOldCbtFilter = nullptr;
    }
    return consumed;
}

// ---------------------------------------------------------------------------
// Window procedure

LRESULT CALLBACK FwWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CFwWnd* wnd = CFwWnd::FromHandlePermanent(hwnd);
    // Covers messages that arrive before the object is attached or after it has been detached.
    if (!wnd) {
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    return FwCallWndProc(wnd, hwnd, msg, wParam, lParam);
}

LRESULT FwCallWndProc(CFwWnd* wnd, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    FwThreadState* ts = FwGetThreadState();
    // Handlers can send further messages, which pass through here again. Saving and restoring the
    // record keeps Default working on the outer message after a nested one returns.
    const MSG previous = ts->m_lastSentMsg;
    ts->m_lastSentMsg.hwnd = hwnd;
    ts->m_lastSentMsg.message = msg;
    ts->m_lastSentMsg.wParam = wParam;
    ts->m_lastSentMsg.lParam = lParam;
    // The exception paths use this copy, so they describe the message of this call.
    const MSG current = ts->m_lastSentMsg;
    LRESULT result = 0;
    try {
        // Exceptions are caught here because they must not travel through the Windows code that
        // called the window procedure. Each one is turned into a message result.
        result = wnd->WindowProc(msg, wParam, lParam);
    } catch (CFwException* e) {
        result = HandleWndProcException(e, current);
        e->Delete();
    } catch (const std::bad_alloc&) {
        // This exception object lives on the stack, so unlike a caught CFwException it is not
        // passed to Delete.
        CFwMemoryException e(FALSE);
        result = HandleWndProcException(&e, current);
    } catch (...) {
        CFwException e(FALSE);
        result = HandleWndProcException(&e, current);
    }
    // The object may have deleted itself by now. From here wnd is only compared as a pointer, and
    // is used again only if the map still holds it for this handle.
    ts->m_lastSentMsg = previous;
    // A derived WM_NCDESTROY handler that skipped the framework's still
    // must not leave the handle in the map.
    if (msg == WM_NCDESTROY && CFwWnd::FromHandlePermanent(hwnd) == wnd) {
        wnd->OnNcDestroy();
    }
    return result;
}

LRESULT CFwWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // FALSE means that nothing handled the message, and the previous or default procedure supplies
    // the result.
    if (!DispatchWindowMessage(msg, wParam, lParam, &result)) {
        result = DefWindowProc(msg, wParam, lParam);
    }
    return result;
}

LRESULT CFwWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // With a previous procedure on record the message goes there, which keeps the built-in
    // behaviour of controls that have been subclassed.
    if (m_pfnSuper) {
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, msg, wParam, lParam);
    }
    return ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
}

LRESULT CFwWnd::Default() {
    // Forwards the message as it arrived, so changes a handler makes to its own arguments are not
    // seen. It makes sense only while a message is being handled.
    const MSG& msg = FwGetThreadState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CFwWnd::DispatchWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_COMMAND) {
        // An unhandled command returns FALSE and so still reaches DefWindowProc.
        if (OnCommand(wParam, lParam)) {
            *result = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (msg == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        return header && header->hwndFrom && OnNotify(wParam, lParam, result);
    }
    // The child's object is asked first. Only if it declines does the search of this window's
    // message map begin.
    if (HWND child = NotifyingChild(m_hWnd, msg, wParam, lParam)) {
        if (ReflectToChild(child, msg, wParam, lParam, result)) {
            return TRUE;
        }
    }

    // All WM_CTLCOLOR messages are looked up under one number, so a single map entry serves every
    // control type.
    const UINT lookup = IsCtlColorMessage(msg) ? 0x0019u : msg;
    const FwMsgMapEntry* entry = nullptr;
    // Walks from the most derived class's map to its bases and stops at the first match, so a
    // derived entry hides a base entry for the same message.
    for (const FwMsgMap* map = GetMessageMap(); map && !entry;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const FwMsgMapEntry* e = map->lpEntries; e->nSig != FwSig_end; ++e) {
            // Entries with a notification code belong to command and notify routing, not to plain
            // window messages.
            if (e->nCode != 0) {
                continue;
            }
            // A registered message gets its number at run time, so the entry holds a pointer to
            // the variable with that number. Windows hands these numbers out from 0xC000 upwards.
            if (e->nMessage == lookup || (e->nMessage == FW_REGISTERED_MESSAGE && e->pnRegMsg &&
                                          *e->pnRegMsg == msg && msg >= 0xC000)) {
                entry = e;
                break;
            }
        }
    }
    if (!entry) {
        return FALSE;
    }
    // Private messages with an id range reach every entry whose range holds the id.
    if (entry->nID != 0 || entry->nLastID != 0) {
        // The handlers' return values are not passed back: result keeps the 0 that WindowProc gave
        // it.
        return DispatchIdMessage(msg, static_cast<UINT>(wParam), wParam) > 0;
    }

    FW_PMSG pfn = entry->pfn;
    LRESULT r = 0;
    // The map stores every handler under one common member-pointer type. nSig selects the real
    // type to cast back to before the call, so an entry's signature must match its handler exactly
    // or the arguments are misread.
    switch (entry->nSig) {
    case FwSig_lwl:
        r = (this->*reinterpret_cast<FwMemberFn<LRESULT(WPARAM, LPARAM)>>(pfn))(wParam, lParam);
        break;
    case FwSig_vv:
        (this->*pfn)();
        break;
    case FwSig_vw:
        (this->*reinterpret_cast<FwMemberFn<void(WPARAM)>>(pfn))(wParam);
        break;
    case FwSig_is:
        r = (this->*reinterpret_cast<FwMemberFn<int(LPCREATESTRUCT)>>(pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case FwSig_bs:
        r = (this->*reinterpret_cast<FwMemberFn<BOOL(LPCREATESTRUCT)>>(pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case FwSig_b_hdc:
        r = (this->*reinterpret_cast<FwMemberFn<BOOL(HDC)>>(pfn))(reinterpret_cast<HDC>(wParam));
        break;
    // Both halves of lParam are passed as unsigned 16-bit values, unlike the next case.
    case FwSig_v_uii:
        (this->*reinterpret_cast<FwMemberFn<void(UINT, int, int)>>(pfn))(
            static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    // The casts to short keep the sign: -5 arrives as 0xFFFB, which would read as 65531 without
    // them. Coordinates left of or above the origin depend on this.
    case FwSig_v_ii:
        (this->*reinterpret_cast<FwMemberFn<void(int, int)>>(pfn))(static_cast<short>(LOWORD(lParam)),
                                                                     static_cast<short>(HIWORD(lParam)));
        break;
    case FwSig_v_uptr:
        (this->*reinterpret_cast<FwMemberFn<void(UINT_PTR)>>(pfn))(static_cast<UINT_PTR>(wParam));
        break;
    case FwSig_v_hwnd:
        (this->*reinterpret_cast<FwMemberFn<void(HWND)>>(pfn))(reinterpret_cast<HWND>(wParam));
        break;
    case FwSig_v_bu:
        (this->*reinterpret_cast<FwMemberFn<void(BOOL, UINT)>>(pfn))(static_cast<BOOL>(wParam),
                                                                       static_cast<UINT>(lParam));
        break;
    case FwSig_v_b:
        (this->*reinterpret_cast<FwMemberFn<void(BOOL)>>(pfn))(static_cast<BOOL>(wParam));
        break;
    case FwSig_v_upt:
        (this->*reinterpret_cast<FwMemberFn<void(UINT, CFwPoint)>>(pfn))(static_cast<UINT>(wParam),
                                                                           CFwPoint(lParam));
        break;
    case FwSig_b_ust:
        // The high word is signed here, as with a wheel delta: -120 arrives as 0xFF88 and would
        // otherwise read as 65416.
        r = (this->*reinterpret_cast<FwMemberFn<BOOL(UINT, short, CFwPoint)>>(pfn))(
            LOWORD(wParam), static_cast<short>(HIWORD(wParam)), CFwPoint(lParam));
        break;
    case FwSig_v_uuu:
        (this->*reinterpret_cast<FwMemberFn<void(UINT, UINT, UINT)>>(pfn))(
            static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case FwSig_v_uuhwnd:
        (this->*reinterpret_cast<FwMemberFn<void(UINT, UINT, HWND)>>(pfn))(LOWORD(wParam), HIWORD(wParam),
                                                                             reinterpret_cast<HWND>(lParam));
        break;
    case FwSig_b_hwnduu:
        r = (this->*reinterpret_cast<FwMemberFn<BOOL(HWND, UINT, UINT)>>(pfn))(reinterpret_cast<HWND>(wParam),
                                                                                 LOWORD(lParam), HIWORD(lParam));
        break;
    case FwSig_v_hwndpt:
        (this->*reinterpret_cast<FwMemberFn<void(HWND, CFwPoint)>>(pfn))(reinterpret_cast<HWND>(wParam),
                                                                           CFwPoint(lParam));
        break;
    case FwSig_u_pt:
        r = (this->*reinterpret_cast<FwMemberFn<LRESULT(CFwPoint)>>(pfn))(CFwPoint(lParam));
        break;
    case FwSig_v_hmenuub:
        (this->*reinterpret_cast<FwMemberFn<void(HMENU, UINT, BOOL)>>(pfn))(reinterpret_cast<HMENU>(wParam),
                                                                              LOWORD(lParam), HIWORD(lParam));
        break;
    case FwSig_v_idraw:
        (this->*reinterpret_cast<FwMemberFn<void(int, LPDRAWITEMSTRUCT)>>(pfn))(
            static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        // The handler returns nothing, so TRUE is supplied to tell Windows that the item was
        // processed.
        r = TRUE;
        break;
    case FwSig_v_imeasure:
        (this->*reinterpret_cast<FwMemberFn<void(int, LPMEASUREITEMSTRUCT)>>(pfn))(
            static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        r = TRUE;
        break;
    case FwSig_v_uhwndb:
        (this->*reinterpret_cast<FwMemberFn<void(UINT, HWND, BOOL)>>(pfn))(LOWORD(wParam),
                                                                             reinterpret_cast<HWND>(lParam),
                                                                             HIWORD(wParam));
        break;
    case FwSig_v_ul:
        (this->*reinterpret_cast<FwMemberFn<void(UINT, LPARAM)>>(pfn))(static_cast<UINT>(wParam), lParam);
        break;
    case FwSig_u_v:
        r = (this->*reinterpret_cast<FwMemberFn<UINT()>>(pfn))();
        break;
    case FwSig_hbr_ctl: {
        // The control type is the distance from the first message: WM_CTLCOLORSTATIC, 0x0138 minus
        // 0x0132, gives 6.
        UINT type = IsCtlColorMessage(msg) ? msg - WM_CTLCOLORMSGBOX : static_cast<UINT>(HIWORD(lParam));
        r = reinterpret_cast<LRESULT>((this->*reinterpret_cast<FwMemberFn<HBRUSH(HDC, HWND, UINT)>>(pfn))(
            reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), type));
        break;
    }
    case FwSig_v_hdrop:
        (this->*reinterpret_cast<FwMemberFn<void(HDROP)>>(pfn))(reinterpret_cast<HDROP>(wParam));
        break;
    case FwSig_v_mmi:
        (this->*reinterpret_cast<FwMemberFn<void(MINMAXINFO*)>>(pfn))(reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case FwSig_v_wpos:
        (this->*reinterpret_cast<FwMemberFn<void(WINDOWPOS*)>>(pfn))(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case FwSig_b_help:
        r = (this->*reinterpret_cast<FwMemberFn<BOOL(HELPINFO*)>>(pfn))(reinterpret_cast<HELPINFO*>(lParam));
        break;
    case FwSig_v_uul:
        (this->*reinterpret_cast<FwMemberFn<void(UINT, UINT, LPARAM)>>(pfn))(LOWORD(wParam), HIWORD(wParam),
                                                                               lParam);
        break;
    default:
        // A signature without a case counts as unhandled, so the message still gets default
        // processing.
        return FALSE;
    }
    *result = r;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Commands, notifications and reflection

namespace {
// Records what update handlers say about a command without showing anything.
class CFwStateCmdUI : public CFwCmdUI {
public:
    void Enable(BOOL on) override {
        m_bEnabled = on;
        // Separates a handler that called Enable from no handler at all. OnCommand blocks a
        // command only when this flag is set and the last call said FALSE.
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(const char*) override {}
    BOOL m_bEnabled = TRUE;
};
}  // namespace

BOOL CFwWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    if (!control) {
        code = FW_CN_COMMAND;  // menus and accelerators
        // A command whose update handler disables it is not carried out.
        CFwStateCmdUI state;
        state.m_nID = id;
        // Runs the same update handlers that a menu would use, immediately before the command, so
        // an accelerator cannot trigger something its menu item would show as disabled.
        state.DoUpdate(this, FALSE);
        if (state.m_bEnableChanged && !state.m_bEnabled) {
            // TRUE marks the command as dealt with, so the disabled command goes no further.
            return TRUE;
        }
    } else {
        LRESULT ignored = 0;
        // The control's own object may handle its notification, in which case the parent's command
        // route is skipped.
        if (ReflectToChild(control, WM_COMMAND, wParam, lParam, &ignored)) {
            return TRUE;
        }
        // A control without an id cannot be matched to a command entry, so its notification is not
        // routed.
        if (id == 0) {
            return FALSE;
        }
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CFwWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (ReflectToChild(header->hwndFrom, WM_NOTIFY, 0, lParam, result)) {
        return TRUE;
    }
    // Bundles the result pointer with the header so that a handler reached through OnCmdMsg can
    // set the value returned for WM_NOTIFY.
    FwNotify notify{result, header};
    return OnCmdMsg(static_cast<UINT>(header->idFrom), FW_CN_NOTIFY(header->code), &notify, nullptr);
}

BOOL CFwWnd::ReflectToChild(HWND child, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Only a permanent object can have handlers of its own, so no temporary wrapper is created. A
    // child without one leaves the message to the parent.
    CFwWnd* wnd = FromHandlePermanent(child);
    return wnd ? wnd->OnChildNotify(msg, wParam, lParam, result) : FALSE;
}

BOOL CFwWnd::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return ReflectChildNotify(msg, wParam, lParam, result);
}

BOOL CFwWnd::ReflectChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Reflected entries are stored under WM_FW_REFLECT_BASE plus the message number. That keeps a
    // control's handlers for its own notifications apart from those for messages sent by its
    // children.
    const FwMsgMap* map = GetMessageMap();
    if (msg == WM_COMMAND) {
        const FwMsgMapEntry* e = FindMessageEntry(map, WM_FW_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
        if (!e) {
            return FALSE;
        }
        // A handler with this signature decides by its return value whether the parent also sees
        // the command. With the other signature the command always counts as handled.
        if (e->nSig == FwSig_bv) {
            return (this->*reinterpret_cast<FwMemberFn<BOOL()>>(e->pfn))();
        }
        (this->*e->pfn)();
        return TRUE;
    }
    if (msg == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // Only the low 16 bits of the code are compared. NM_CLICK is -2, so it arrives as
        // 0xFFFFFFFE and is looked up as 0xFFFE.
        const FwMsgMapEntry* e =
            FindMessageEntry(map, WM_FW_REFLECT_BASE + WM_NOTIFY, LOWORD(static_cast<DWORD>(header->code)), 0);
        if (!e) {
            return FALSE;
        }
        FwNotify notify{result, header};
        return DispatchCmdMsg(this, static_cast<UINT>(header->idFrom), 0, e, &notify);
    }
    if (IsCtlColorMessage(msg)) {
        const FwMsgMapEntry* e = FindMessageEntry(map, WM_FW_REFLECT_BASE + 0x0019, 0, 0);
        if (!e) {
            return FALSE;
        }
        HBRUSH brush = (this->*reinterpret_cast<FwMemberFn<HBRUSH(HDC, UINT)>>(e->pfn))(
            reinterpret_cast<HDC>(wParam), msg - WM_CTLCOLORMSGBOX);
        // No brush means that the control declines, and the parent gets its chance to choose the
        // colours.
        if (!brush) {
            return FALSE;
        }
        *result = reinterpret_cast<LRESULT>(brush);
        return TRUE;
    }
    const FwMsgMapEntry* e = FindMessageEntry(map, WM_FW_REFLECT_BASE + msg, 0, 0);
    if (!e || e->nSig != FwSig_lwl) {
        return FALSE;
    }
    *result = (this->*reinterpret_cast<FwMemberFn<LRESULT(WPARAM, LPARAM)>>(e->pfn))(wParam, lParam);
    return TRUE;
}

BOOL CFwWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CFwWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
    // Offers the message to the window it is addressed to and then to each parent in turn, until
    // an object consumes it. Windows without a permanent object are passed over, but the walk goes
    // on through them.
    for (HWND hwnd = msg->hwnd; hwnd;) {
        CFwWnd* wnd = FromHandlePermanent(hwnd);
        if (wnd && wnd->PreTranslateMessage(msg)) {
            return TRUE;
        }
        // Tested after the window had its turn, so the stop window is included. The walk also ends
        // at the first window that is not a child, since GetParent would go on to the owner of a
        // popup.
        if (hwnd == stop || !(::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) {
            break;
        }
        hwnd = ::GetParent(hwnd);
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// Default handlers

void CFwWnd::OnNcDestroy() {
    HWND hwnd = m_hWnd;
    // Must run while the previous procedure is still recorded, so that the control's own code can
    // release what it holds for the window.
    Default();
    // Restored only if FwWndProc is still the installed procedure. If other code has subclassed
    // the window since, its procedure is left in place.
    if (hwnd && m_pfnSuper &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == &FwWndProc) {
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    }
    m_pfnSuper = nullptr;
    FwToolTipsForget(this);
    if (m_pCtrlCont) {
        FwDestroyControlContainer(m_pCtrlCont);
        m_pCtrlCont = nullptr;
    }
    FwThreadState* ts = FwGetThreadState();
    // The thread state must not keep a pointer to an object that may be deleted a few steps later.
    if (ts->m_pRoutingFrame == this) {
        ts->m_pRoutingFrame = nullptr;
    }
    if (ts->m_pRoutingView == this) {
        ts->m_pRoutingView = nullptr;
    }
    // Closing the main window ends the message loop.
    CFwWinApp* app = FwGetApp();
    // Either record of a main window is enough to quit. Both are cleared so that nobody finds the
    // dead window there.
    if ((app && app->m_pMainWnd == this) || ts->m_pMainWnd == this) {
        ::PostQuitMessage(0);
        if (app && app->m_pMainWnd == this) {
            app->m_pMainWnd = nullptr;
        }
        if (ts->m_pMainWnd == this) {
            ts->m_pMainWnd = nullptr;
        }
    }
    // Detach has to come before PostNcDestroy, which may delete the object. It also removes the
    // map entry, which keeps FwCallWndProc from calling this handler a second time.
    Detach();
    PostNcDestroy();
}

void CFwWnd::OnSysColorChange() {
    // The cached colours are refreshed first, so that descendants repaint with the new values when
    // the message reaches them.
    FwSysColors().Refresh();
    // Children do not get the message from the system; top-level windows pass it on.
    if (!(GetStyle() & WS_CHILD)) {
        SendToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE);
    }
    Default();
}

HBRUSH CFwWnd::OnCtlColor(HDC, HWND, UINT) {
    return reinterpret_cast<HBRUSH>(Default());
}

// ---------------------------------------------------------------------------
// Styles, text, ids, relatives

DWORD CFwWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
}

DWORD CFwWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

namespace {
BOOL ModifyWindowLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags) {
    DWORD style = static_cast<DWORD>(::GetWindowLongW(hwnd, index));
    // Bits are removed before others are added, so a bit named in both ends up set. Style 0x5 with
    // remove 0x1 and add 0x2 becomes 0x6.
    DWORD changed = (style & ~remove) | add;
    // FALSE therefore means that the style already had the wanted value, not that the call failed.
    if (changed == style) {
        return FALSE;
    }
    ::SetWindowLongW(hwnd, index, static_cast<LONG>(changed));
    // Windows caches frame data, so border changes show only after a SWP_FRAMECHANGED call. With
    // flags 0 the caller skips this step and the redraw it brings.
    if (flags) {
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | flags);
    }
    return TRUE;
}
}  // namespace

BOOL CFwWnd::ModifyStyle(HWND hwnd, DWORD remove, DWORD add, UINT flags) {
    return ModifyWindowLong(hwnd, GWL_STYLE, remove, add, flags);
}

BOOL CFwWnd::ModifyStyleEx(HWND hwnd, DWORD remove, DWORD add, UINT flags) {
    return ModifyWindowLong(hwnd, GWL_EXSTYLE, remove, add, flags);
}

BOOL CFwWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    return ModifyStyle(m_hWnd, remove, add, flags);
}

BOOL CFwWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    return ModifyStyleEx(m_hWnd, remove, add, flags);
}

void CFwWnd::SetWindowText(const char* text) {
    FwSetWindowTextAnsi(m_hWnd, text);
}

void CFwWnd::GetWindowText(CString& text) const {
    text = FwGetWindowTextAnsi(m_hWnd);
}

int CFwWnd::GetWindowText(char* buffer, int size) const {
    return FwCopyWindowTextAnsi(m_hWnd, buffer, size);
}

int CFwWnd::GetWindowTextLength() const {
    // Converts the whole text to count bytes of 8-bit text. Asking the window would count UTF-16
    // units, and one such unit can take two bytes after conversion.
    return FwGetWindowTextAnsi(m_hWnd).GetLength();
}

int CFwWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

int CFwWnd::SetDlgCtrlID(int id) {
    // Windows returns the previous id, and that is passed on.
    return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, id));
}

CFwWnd* CFwWnd::GetDlgItem(int id) const {
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

UINT CFwWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}

void CFwWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    ::SetDlgItemInt(m_hWnd, id, value, isSigned);
}

void CFwWnd::SetDlgItemText(int id, const char* text) {
    FwSetWindowTextAnsi(::GetDlgItem(m_hWnd, id), text);
}

int CFwWnd::GetDlgItemText(int id, CString& text) const {
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (!item) {
        // A missing control empties the caller's string, so no old text is left behind.
        text.Empty();
        return 0;
    }
    text = FwGetWindowTextAnsi(item);
    return text.GetLength();
}

void CFwWnd::CheckDlgButton(int id, UINT check) {
    ::CheckDlgButton(m_hWnd, id, check);
}

UINT CFwWnd::IsDlgButtonChecked(int id) const {
    return ::IsDlgButtonChecked(m_hWnd, id);
}

LRESULT CFwWnd::SendDlgItemMessage(int id, UINT msg, WPARAM wParam, LPARAM lParam) const {
    return ::SendDlgItemMessageA(m_hWnd, id, msg, wParam, lParam);
}

CFwWnd* CFwWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

CFwWnd* CFwWnd::SetParent(CFwWnd* parent) {
    return FromHandle(::SetParent(m_hWnd, FwHwndOf(parent)));
}

CFwWnd* CFwWnd::GetOwner() const {
    return FromHandle(::GetWindow(m_hWnd, GW_OWNER));
}

CFwWnd* CFwWnd::GetTopLevelParent() const {
    if (!m_hWnd) {
        return nullptr;
    }
    HWND top = m_hWnd;
    // The style is tested because GetParent returns the owner for a popup. The loop therefore
    // stops at the window's own top-level ancestor and does not climb to the owner.
    while (::GetWindowLongW(top, GWL_STYLE) & WS_CHILD) {
        HWND parent = ::GetParent(top);
        if (!parent) {
            break;
        }
        top = parent;
    }
    return FromHandle(top);
}

CFwWnd* CFwWnd::GetParentFrame() const {
    if (!m_hWnd) {
        return nullptr;
    }
    // The search starts at the parent, so a frame does not find itself. For a popup GetParent
    // yields the owner, which lets the search cross from the popup into the owner's frame.
    for (CFwWnd* parent = GetParent(); parent; parent = parent->GetParent()) {
        if (parent->IsFrameWnd()) {
            return parent;
        }
    }
    return nullptr;
}

CFwWnd* CFwWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

CFwWnd* CFwWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}

CFwWnd* CFwWnd::GetActiveWindow() {
    return FromHandle(::GetActiveWindow());
}

CFwWnd* CFwWnd::SetActiveWindow() {
    return FromHandle(::SetActiveWindow(m_hWnd));
}

CFwWnd* CFwWnd::GetForegroundWindow() {
    return FromHandle(::GetForegroundWindow());
}

BOOL CFwWnd::SetForegroundWindow() {
    return ::SetForegroundWindow(m_hWnd);
}

CFwWnd* CFwWnd::GetWindow(UINT cmd) const {
    return FromHandle(::GetWindow(m_hWnd, cmd));
}

CFwWnd* CFwWnd::GetLastActivePopup() const {
    return FromHandle(::GetLastActivePopup(m_hWnd));
}

BOOL CFwWnd::IsChild(const CFwWnd* wnd) const {
    return ::IsChild(m_hWnd, FwHwndOf(wnd));
}

// ---------------------------------------------------------------------------
// Placement, state, painting

BOOL CFwWnd::SetWindowPos(const CFwWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, FwHwndOf(insertAfter), x, y, cx, cy, flags);
}

BOOL CFwWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
}

void CFwWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CFwWnd::MoveWindow(const RECT& rect, BOOL repaint) {
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

void CFwWnd::GetWindowRect(LPRECT rect) const {
    ::GetWindowRect(m_hWnd, rect);
}

void CFwWnd::GetClientRect(LPRECT rect) const {
    ::GetClientRect(m_hWnd, rect);
}

void CFwWnd::ClientToScreen(LPPOINT point) const {
    ::ClientToScreen(m_hWnd, point);
}

void CFwWnd::ClientToScreen(LPRECT rect) const {
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CFwWnd::ScreenToClient(LPPOINT point) const {
    ::ScreenToClient(m_hWnd, point);
}

void CFwWnd::ScreenToClient(LPRECT rect) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2);
}

BOOL CFwWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
    // Windows requires the length field to be set before the call, so callers need not do it.
    placement->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_hWnd, placement);
}

BOOL CFwWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) {
    // The caller's structure is const, so the length is set in a copy.
    WINDOWPLACEMENT copy = *placement;
    copy.length = sizeof(WINDOWPLACEMENT);
    return ::SetWindowPlacement(m_hWnd, &copy);
}

void CFwWnd::CenterWindow(CFwWnd* alternateOwner) {
    FwCenterWindow(m_hWnd, alternateOwner ? FwHwndOf(alternateOwner) : nullptr);
}

void FwCenterWindow(HWND window, HWND alternateOwner) {
    RECT self;
    ::GetWindowRect(window, &self);
    const bool child = (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0;
    // Without an explicit window, a child is centred on its parent and any other window on its
    // owner.
    HWND center = alternateOwner ? alternateOwner : (child ? ::GetParent(window) : ::GetWindow(window, GW_OWNER));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(center ? center : window, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT area = monitor.rcWork;
    // A hidden or minimised centre window has no useful position, so the monitor's work area is
    // used in its place.
    RECT around = area;
    if (center && ::IsWindowVisible(center) && !::IsIconic(center)) {
        ::GetWindowRect(center, &around);
    }
    int width = self.right - self.left;
    int height = self.bottom - self.top;
    // Integer midpoint minus half the size: edges 100 and 900 with a width of 300 give 500 - 150 =
    // 350.
    int x = (around.left + around.right) / 2 - width / 2;
    int y = (around.top + around.bottom) / 2 - height / 2;
    // Stay on the work area.
    if (x + width > area.right) x = area.right - width;
    // Tested after the right edge, so a window wider than the work area sticks out on the right
    // and keeps its left side visible. The vertical tests follow the same order for the title bar.
    if (x < area.left) x = area.left;
    if (y + height > area.bottom) y = area.bottom - height;
    if (y < area.top) y = area.top;
    if (child) {
        // All the arithmetic above is in screen coordinates, while a child is positioned in its
        // parent's client coordinates.
        POINT p{x, y};
        ::ScreenToClient(::GetParent(window), &p);
        x = p.x;
        y = p.y;
    }
    ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CFwWnd::ShowWindow(int cmd) {
    return ::ShowWindow(m_hWnd, cmd);
}

BOOL CFwWnd::EnableWindow(BOOL enable) {
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CFwWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

BOOL CFwWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CFwWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}

BOOL CFwWnd::IsZoomed() const {
    return ::IsZoomed(m_hWnd);
}

void CFwWnd::Invalidate(BOOL erase) {
    ::InvalidateRect(m_hWnd, nullptr, erase);
}

void CFwWnd::InvalidateRect(LPCRECT rect, BOOL erase) {
    ::InvalidateRect(m_hWnd, rect, erase);
}

void CFwWnd::InvalidateRgn(HRGN rgn, BOOL erase) {
    ::InvalidateRgn(m_hWnd, rgn, erase);
}

void CFwWnd::ValidateRect(LPCRECT rect) {
    ::ValidateRect(m_hWnd, rect);
}

void CFwWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

BOOL CFwWnd::RedrawWindow(LPCRECT rect, HRGN rgn, UINT flags) {
    return ::RedrawWindow(m_hWnd, rect, rgn, flags);
}

void CFwWnd::SetRedraw(BOOL redraw) {
    ::SendMessageW(m_hWnd, WM_SETREDRAW, static_cast<WPARAM>(redraw), 0);
}

BOOL CFwWnd::LockWindowUpdate() {
    return ::LockWindowUpdate(m_hWnd);
}

// Windows allows one locked window at a time, so no handle is needed to release it.
void CFwWnd::UnlockWindowUpdate() {
    ::LockWindowUpdate(nullptr);
}

void CFwWnd::ScrollWindow(int dx, int dy, LPCRECT scroll, LPCRECT clip) {
    ::ScrollWindow(m_hWnd, dx, dy, scroll, clip);
}

int CFwWnd::SetScrollPos(int bar, int pos, BOOL redraw) {
    return ::SetScrollPos(m_hWnd, bar, pos, redraw);
}

int CFwWnd::GetScrollPos(int bar) const {
    return ::GetScrollPos(m_hWnd, bar);
}

void CFwWnd::SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw) {
    ::SetScrollRange(m_hWnd, bar, minPos, maxPos, redraw);
}

BOOL CFwWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw) {
    info->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, bar, info, redraw);
    // The Windows function returns the scroll position and not a success flag, so its value is not
    // passed on.
    return TRUE;
}

BOOL CFwWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask) const {
    info->cbSize = sizeof(SCROLLINFO);
    // The mask argument replaces whatever the caller had put into fMask.
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

// ---------------------------------------------------------------------------
// Messages

LRESULT CFwWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
    // The 8-bit variant is used because callers pass 8-bit strings; Windows converts the text of
    // its standard messages for a UTF-16 window. SendCommand carries no text and needs no such
    // conversion.
    return ::SendMessageA(m_hWnd, msg, wParam, lParam);
}

BOOL CFwWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageA(m_hWnd, msg, wParam, lParam);
}

LRESULT CFwWnd::SendCommand(UINT id) const {
    return ::SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void CFwWnd::SendToDescendants(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, BOOL deep) {
    // Goes through the children in z-order and uses plain handles, so controls without a C++
    // object are reached too. Each child gets the message before its own children do.
    for (HWND child = ::GetTopWindow(hwnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageA(child, msg, wParam, lParam);
        if (deep && ::GetTopWindow(child)) {
            SendToDescendants(child, msg, wParam, lParam, TRUE);
        }
    }
}

void CFwWnd::SendToDescendants(UINT msg, WPARAM wParam, LPARAM lParam, BOOL deep) const {
    SendToDescendants(m_hWnd, msg, wParam, lParam, deep);
}

UINT_PTR CFwWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) {
    return ::SetTimer(m_hWnd, id, elapse, proc);
}

BOOL CFwWnd::KillTimer(UINT_PTR id) {
    return ::KillTimer(m_hWnd, id);
}

CFwWnd* CFwWnd::SetCapture() {
    return FromHandle(::SetCapture(m_hWnd));
}

CFwWnd* CFwWnd::GetCapture() {
    return FromHandle(::GetCapture());
}

CFwMenu* CFwWnd::GetMenu() const {
    return CFwMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CFwWnd::SetMenu(CFwMenu* menu) {
    // A null menu removes the window's current one.
    return ::SetMenu(m_hWnd, menu ? menu->GetSafeHmenu() : nullptr);
}

void CFwWnd::DragAcceptFiles(BOOL accept) {
    // Switches the extended style bit that makes a window accept dropped files. The bit has no
    // effect on the frame, so no repositioning flags are passed.
    ModifyStyleEx(accept ? 0 : WS_EX_ACCEPTFILES, accept ? WS_EX_ACCEPTFILES : 0, 0);
}

// Keeps no count, unlike CFwWinApp::EnableModeless: the first EndModalState enables the window
// again.
void CFwWnd::BeginModalState() {
    ::EnableWindow(m_hWnd, FALSE);
}

void CFwWnd::EndModalState() {
    ::EnableWindow(m_hWnd, TRUE);
}

void CFwWnd::WinHelp(DWORD_PTR data, UINT cmd) {
    if (CFwWinApp* app = FwGetApp()) {
        app->WinHelp(data, cmd);
    }
}

// ---------------------------------------------------------------------------
// Window classes

const char* FwMakeWindowClass(UINT style, HCURSOR cursor, HBRUSH background, HICON icon) {
    // The class name is built from the instance and all the arguments, so equal arguments share
    // one class. The lock covers lookup, registration and insertion together, so two threads
    // cannot both register the same name.
    static std::mutex lock;
    static std::map<std::string, std::string> names;  // node-based: the names stay put
    HINSTANCE instance = FwGetInstanceHandle();
    char key[128];
    ::wsprintfA(key, "Fw:%p:%x:%p:%p:%p", static_cast<void*>(instance), style, static_cast<void*>(cursor),
                static_cast<void*>(background), static_cast<void*>(icon));
    std::lock_guard<std::mutex> guard(lock);
    auto found = names.find(key);
    if (found != names.end()) {
        return found->second.c_str();
    }
    const FwWideName wideKey(key);
    WNDCLASSW wc{};
    wc.style = style;
    // The class itself gets only the system default procedure. FwCbtFilterHook puts FwWndProc in
    // place for each window created through CreateEx.
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.hInstance = instance;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = wideKey.Get();
    if (!FwRegisterClass(&wc)) {
        FwThrowResourceException();
    }
    // Stored only after registration succeeded, so a failed attempt is tried again next time. The
    // returned pointer refers to the string in the map, and entries are not removed.
    return names.emplace(key, key).first->second.c_str();
}

const char* FwDefaultWindowClass() {
    return FwMakeWindowClass(CS_DBLCLKS, ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
}

BOOL FwEnsureClassesRegistered(DWORD classes) {
    FwModuleState* state = FwGetModuleState();
    // Classes already marked as registered are masked out, so a repeated request does no further
    // work.
    DWORD missing = classes & ~state->m_fRegisteredClasses;
    if (missing & FW_CLASS_COMMONCONTROLS) {
        INITCOMMONCONTROLSEX init{};
        init.dwSize = sizeof(init);
        init.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_USEREX_CLASSES | ICC_DATE_CLASSES;
        if (!::InitCommonControlsEx(&init)) {
            return FALSE;
        }
        // Marked only after success, so a failed initialisation can be repeated.
        state->m_fRegisteredClasses |= FW_CLASS_COMMONCONTROLS;
    }
    return TRUE;
}
