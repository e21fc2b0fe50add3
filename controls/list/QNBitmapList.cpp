/*
 * Connects a bitmap grid engine to its window, to the program and to accessibility clients.
 * WindowProc offers each message to HandleListMessage first and turns many of the rest into engine
 * calls; a new current item comes back through OnBitmapCurrentChanged, which raises the event and
 * the accessibility notices. Choosing is separate from selecting and goes through FireChoose.
 * Positions are 0-based in the engine but 1-based in events, properties and accessible child
 * numbers.
 */
#include "controls/list/QNBitmapList.h"
#include "uilib/controls/DispatchParams.h"

#include <imm.h>

#include <algorithm>

#include "controls/list/QNBitmapListAccessible.h"
#include "controls/list/ListMessages.h"
#include "framework/FwPropExchange.h"
#include "uilib/accessibility/AccessibilityEvents.h"
#include "uilib/base/ResourceChain.h"

FW_IMPLEMENT_DYNAMIC(CQNBitmapList, CQxCustomControl)

namespace {
}

CQNBitmapList::CQNBitmapList() : m_engine(*this) {}

CQNBitmapList::~CQNBitmapList() = default;

// An id without a bitmap is skipped and makes the result false, while the others are still added.
// The ends may come swapped: 105 and 101 add 101 to 105.
bool CQNBitmapList::AddBitmaps(UINT first, UINT last) {
    if (first > last)
        std::swap(first, last);
    bool all = true;
    // Integer resource ids fit in 16 bits. The second bound also ends the loop when last is the
    // greatest UINT, where id <= last could never fail.
    for (UINT id = first; id <= last && id <= 0xFFFF; ++id) {
        LPCSTR name = MAKEINTRESOURCEA(id);
        HMODULE module = FindResourceModule(name, reinterpret_cast<LPCSTR>(RT_BITMAP));
        HRSRC resource = ::FindResourceA(module, name, reinterpret_cast<LPCSTR>(RT_BITMAP));
        HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
        auto* dib = loaded ? static_cast<const BITMAPINFOHEADER*>(::LockResource(loaded)) : nullptr;
        if (!dib) {
            all = false;
            continue;
        }
        int position = m_engine.Append(std::make_unique<CqxBitmapListItem>(dib));
        // Child numbers start at 1 because 0 stands for the control itself.
        if (m_hWnd)
            NotifyWinEventIfEnabled(EVENT_OBJECT_CREATE, m_hWnd, OBJID_CLIENT, position + 1);
    }
    return all;
}

// Does nothing without a current item. Enter passes false and raises only the event; a double
// click and the accessible default action also send the parent a WM_COMMAND, after the event.
void CQNBitmapList::FireChoose(bool notifyParent) {
    int position = m_engine.PositionOf(m_engine.Current());
    if (position < 0)
        return;
    m_xDispatch.FireEvent(kEventChoose, kI4, static_cast<long>(position + 1));
    if (notifyParent)
        if (HWND parent = ::GetParent(m_hWnd))
            ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), 2), reinterpret_cast<LPARAM>(m_hWnd));
}

// The event is raised even without a window, with 0 for no current item; the notices need both a
// window and an item. Selection and focus are announced together because the current item stands
// for both.
void CQNBitmapList::OnBitmapCurrentChanged(int, int newPosition) {
    m_xDispatch.FireEvent(kEventChange, kI4, static_cast<long>(newPosition + 1));
    if (m_hWnd && newPosition >= 0) {
        NotifyWinEventIfEnabled(EVENT_OBJECT_SELECTION, m_hWnd, OBJID_CLIENT, newPosition + 1);
        NotifyWinEventIfEnabled(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, newPosition + 1);
    }
}

BOOL CQNBitmapList::PreTranslateMessage(MSG* msg) {
    // Enter chooses before the dialog takes it for its default button.
    if (IsEnterFor(msg, m_hWnd))
        FireChoose(false);
    return CQxCustomControl::PreTranslateMessage(msg);
}

HRESULT CQNBitmapList::GetProperty(DISPID id, VARTYPE type, void* value) {
    switch (id) {
    case kDispVScrollBar: StoreLong(value, m_engine.VScrollBar() ? 1 : 0); return S_OK;
    case kDispCurSel: StoreLong(value, m_engine.PositionOf(m_engine.Current()) + 1); return S_OK;
    case kDispCount: StoreLong(value, m_engine.Count()); return S_OK;
    default: return CQxCustomControl::GetProperty(id, type, value);
    }
}

HRESULT CQNBitmapList::PutProperty(DISPID id, VARTYPE type, va_list args) {
    if (id != kDispCurSel)
        return CQxCustomControl::PutProperty(id, type, args);
    long index = va_arg(args, long);
    // The count itself is allowed because the index is 1-based: with 5 bitmaps 0 to 5 are taken, 0
    // becoming -1 for no current item. Other values change nothing and still give S_OK.
    if (index >= 0 && index <= m_engine.Count())
        m_engine.SetCurSel(static_cast<int>(index) - 1);
    return S_OK;
}

void CQNBitmapList::LoadProperties(CFwPropExchange* px) {
    DWORD version = 0x10000;
    px->ExchangeVersion(version, 0x10000, TRUE);
    CQxCustomControl::LoadProperties(px);
    // The engine keeps this setting behind accessors, so it is exchanged through a local and
    // handed back only when loading.
    BOOL vscroll = m_engine.VScrollBar();
    px->ExchangeProp("FocusWidth", VT_I4, &m_focusWidth);
    px->ExchangeProp("LostFocusWidth", VT_I4, &m_lostFocusWidth);
    px->ExchangeProp("VScrollBar", VT_BOOL, &vscroll);
    if (px->IsLoading())
        m_engine.SetVScrollBar(vscroll != FALSE);
}

LRESULT CQNBitmapList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleListMessage(m_hWnd, m_engine, msg, wParam, lParam, result))
        return result;
    switch (msg) {
    case WM_CREATE: {
        // The base class handles creation first. Taking the input context away afterwards keeps an
        // IME from composing text out of the keys meant for the list.
        LRESULT created = CQxCustomControl::WindowProc(msg, wParam, lParam);
        ::ImmAssociateContext(m_hWnd, nullptr);
        m_engine.SetWindow(m_hWnd);
        m_engine.Resize();
        return created;
    }
    case kMsgAddBitmaps:
        // The engine has no window yet if neither WM_CREATE nor WM_SIZE has come through here.
        if (!m_engine.Window())
            m_engine.SetWindow(m_hWnd);
        return AddBitmaps(static_cast<UINT>(wParam), static_cast<UINT>(lParam)) ? TRUE : FALSE;
    case WM_SIZE:
        m_engine.SetWindow(m_hWnd);
        m_engine.Resize();
        return 0;
    case WM_KEYDOWN:
        m_engine.KeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_GETDLGCODE:
        // Without this the dialog would use the arrow keys to move the focus, and they would not
        // arrive as WM_KEYDOWN.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (::GetFocus() != m_hWnd)
            ::SetFocus(m_hWnd);
        // Mouse moves reach the engine only while this is set, from a press until its release or
        // the loss of the focus.
        m_bCaptured = true;
        m_engine.LButtonDown(PointFromLParam(lParam));
        // A double click replaces the second press message, so it is handled as a press first and
        // then chooses. The hit test keeps one beside the bitmaps from choosing the current item.
        if (msg == WM_LBUTTONDBLCLK && m_engine.HitTest(PointFromLParam(lParam)) >= 0)
            FireChoose(true);
        return 0;
    case WM_LBUTTONUP:
        m_bCaptured = false;
        m_engine.LButtonUp();
        return 0;
    case WM_MOUSEMOVE:
        if (m_bCaptured)
            m_engine.MouseMove(PointFromLParam(lParam));
        return 0;
    case WM_SETFOCUS:
        m_engine.InvalidateItem(m_engine.Current());
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_KILLFOCUS:
        // The button may be released over another window after the focus has gone, so the drag
        // ends here.
        m_bCaptured = false;
        m_engine.KillFocus();
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_ENABLE:
        m_engine.UpdateScrollBar();
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_GETOBJECT:
        return AnswerGetObject(m_accessible, *this, wParam, lParam);
    case WM_NCDESTROY:
        // Done before the base class handles the window's last message, as accessibility clients
        // can hold references to the object beyond the window's life.
        DisconnectAccessible(m_accessible);
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    default:
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    }
}
