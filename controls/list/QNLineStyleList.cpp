#include "controls/list/QNLineStyleList.h"

FW_IMPLEMENT_DYNAMIC(CQNLineStyleList, CQNLineStyleBase)

void CQNLineStyleList::MeasureItem(MEASUREITEMSTRUCT& item) {
    // The default font of a plain client device context, as the list box
    // itself would measure before a font is set.
    HDC dc = ::GetDC(m_hWnd);
    TEXTMETRICW metrics{};
    if (dc) {
        ::GetTextMetricsW(dc, &metrics);
        ::ReleaseDC(m_hWnd, dc);
    }
    item.itemHeight = static_cast<UINT>(metrics.tmHeight > 0 ? metrics.tmHeight : 12);
}

bool CQNLineStyleList::OnCommandCode(UINT code) {
    if (code != LBN_SELCHANGE)
        return false;
    ReportChange();
    return true;
}
