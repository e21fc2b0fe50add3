#include "card/CardRedrawHold.h"

#include "card/CardDocument.h"
#include "layout/Pcx.h"

CCardRedrawHold::CCardRedrawHold(const CCardDocument& document) : m_document(document) {
    HWND window = document.GetOwner();
    if (!window || !::IsWindowVisible(window))
        return;
    ::SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    m_window = window;
}

void CCardRedrawHold::Release(bool redraw) {
    HWND window = m_window;
    if (!window)
        return;
    m_window = nullptr;
    if (!::IsWindow(window))
        return;
    ::SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    if (!redraw)
        return;
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    if (PCXDOC active = m_document.GetActiveDoc())
        PCX_Redraw(active);
}
