/*
 * Joins a framework window to the dispatch object embedded in it. Calls from outside enter through
 * m_xDispatch, which forwards them to the control's virtual methods; the base versions of these go
 * back to the stock code in CQxStockDispatch, so a derived control can step in between. Window
 * messages take the other way: DefWindowProc hands them to the dispatch object together with the
 * earlier window procedure. PreSubclassWindow enters the control in the handle map, and FromHandle
 * finds it there.
 */
#include "uilib/controls/QxCustomControl.h"

FW_IMPLEMENT_DYNAMIC(CQxCustomControl, CFwWnd)

CQxControlDispatch::CQxControlDispatch(CQxCustomControl* owner) : CQxStockDispatch(owner), m_pControl(owner) {}

HRESULT CQxControlDispatch::GetProperty(DISPID id, VARTYPE type, void* value) {
    m_pControl->GetProperty(id, type, value);
    return S_OK;
}

HRESULT CQxControlDispatch::PutProperty(DISPID id, VARTYPE type, va_list args) {
    m_pControl->PutProperty(id, type, args);
    return S_OK;
}

HRESULT CQxControlDispatch::Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result,
                                   const BYTE* paramTypes, va_list args) {
    return m_pControl->Invoke(id, flags, returnType, result, paramTypes, args);
}

LRESULT CQxControlDispatch::OnMnemonic(UINT key) { return m_pControl->OnMnemonic(key); }
int CQxControlDispatch::GetControlKind() { return m_pControl->GetControlKind(); }
int CQxControlDispatch::Reserved() { return m_pControl->Reserved(); }
void CQxControlDispatch::LoadProperties(CFwPropExchange* px) { m_pControl->LoadProperties(px); }

CQxCustomControl::CQxCustomControl() : m_xDispatch(this) {}

CQxCustomControl::~CQxCustomControl() { m_xDispatch.UnregisterWindow(); }

CQxCustomControl* CQxCustomControl::FromHandle(HWND hwnd) {
    IQxControlDispatch* dispatch = FindControlDispatch(hwnd);
    if (!dispatch)
        return nullptr;
    CFwWnd* owner = dispatch->GetOwner();
    // The map holds dispatch objects, not controls, so the owner's runtime class is checked before
    // the cast.
    return owner && owner->IsKindOf(FW_RUNTIME_CLASS(CQxCustomControl)) ? static_cast<CQxCustomControl*>(owner)
                                                                       : nullptr;
}

void CQxCustomControl::PreSubclassWindow() {
    // The font the window had before it became ours stays its font.
    auto font = static_cast<WPARAM>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    // Handed straight to the dispatch object, so only m_hWindowFont is recorded and the window
    // gets no message. With a null font, WindowFont builds one from m_font when first asked.
    m_xDispatch.OnWindowMessage(WM_SETFONT, font, 0, nullptr);
    CFwWnd::PreSubclassWindow();
    // RegisterWindow refuses a handle other than the owner's, so m_hWnd must already be set here.
    m_xDispatch.RegisterWindow(m_hWnd);
}

LRESULT CQxCustomControl::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    return m_xDispatch.OnWindowMessage(msg, wParam, lParam, m_pfnSuper);
}

void CQxCustomControl::PostNcDestroy() {
    if (CFwWnd* proxy = m_xDispatch.m_pOwningProxy) {
        // The proxy's handle is cleared before the delete, or it would keep the handle of a
        // destroyed window. No member may be touched after either delete.
        proxy->m_hWnd = nullptr;
        m_xDispatch.m_pOwningProxy = nullptr;
        delete this;
    } else if (m_bDeleteWithWindow) {
        delete this;
    }
}

HRESULT CQxCustomControl::GetProperty(DISPID id, VARTYPE type, void* value) {
    // The qualified name is needed: a virtual call would land in CQxControlDispatch::GetProperty,
    // which calls this method again without end. The same holds for the other forwarders below.
    return m_xDispatch.CQxStockDispatch::GetProperty(id, type, value);
}

HRESULT CQxCustomControl::PutProperty(DISPID id, VARTYPE type, va_list args) {
    return m_xDispatch.CQxStockDispatch::PutProperty(id, type, args);
}

HRESULT CQxCustomControl::Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                                 va_list args) {
    return m_xDispatch.CQxStockDispatch::Invoke(id, flags, returnType, result, paramTypes, args);
}

LRESULT CQxCustomControl::OnMnemonic(UINT) { return 0; }
int CQxCustomControl::GetControlKind() { return 0; }
int CQxCustomControl::Reserved() { return 0; }

void CQxCustomControl::LoadProperties(CFwPropExchange* px) { m_xDispatch.CQxStockDispatch::LoadProperties(px); }

void CQxCustomControl::UseWindowColours() {
    // The setters store the value without repainting. Keeping the system index lets
    // TranslatedBackColor and TranslatedForeColor follow the current colour scheme each time they
    // are called.
    m_xDispatch.SetBackColor(0x80000000u | COLOR_WINDOW);
    m_xDispatch.SetForeColor(0x80000000u | COLOR_WINDOWTEXT);
}
