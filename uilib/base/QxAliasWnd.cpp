#include "uilib/base/QxAliasWnd.h"

FW_IMPLEMENT_DYNAMIC(CQxAliasWnd, CFwWnd)

CQxAliasWnd::~CQxAliasWnd() {
    // The window belongs to someone else: it must outlive this object.
    if (m_hWnd)
        Detach();
    m_hWnd = nullptr;
}

void CQxAliasWnd::BeginModalState() { ::EnableWindow(m_hWnd, FALSE); }
void CQxAliasWnd::EndModalState() { ::EnableWindow(m_hWnd, TRUE); }

BOOL CQxAliasWnd::AttachControl(HWND) { return 0; }
