#include "card/ImageSizeDialog.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "layout/core/PrintPlan.h"

SIZE CardImagePixels(PCXDOC document, int dpi) {
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!record || dpi <= 0)
        return {0, 0};
    // The same card the picture is drawn from: the paper as it is turned,
    // one label of a sheet of labels.
    const qn::pcx::PrintSheet sheet(*record);
    return {::MulDiv(sheet.CardWidth(), dpi, 2540), ::MulDiv(sheet.CardHeight(), dpi, 2540)};
}

int CardImageDots(int pixels, int ratio) {
    return (pixels * ratio + 99) / 100;
}

void CImageSizeDialog::OnInit() {
    if (!m_document || !PCX_GetDocumentData(m_document)) {
        End(kNoCard);
        return;
    }
    HDC screen = ::GetDC(nullptr);
    const int dpiX = ::GetDeviceCaps(screen, LOGPIXELSX);
    const int dpiY = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    const SIZE across = CardImagePixels(m_document, dpiX);
    m_pixels = {across.cx, CardImagePixels(m_document, dpiY).cy};
    HWND slider = ::GetDlgItem(GetHwnd(), kRatio);
    ::SendMessageW(slider, TBM_SETRANGE, FALSE, MAKELPARAM(kMinRatio, kMaxRatio));
    ::SendMessageW(slider, TBM_SETPAGESIZE, 0, 5);
    ::SendMessageW(slider, TBM_SETPOS, TRUE, std::clamp(m_ratio, kMinRatio, kMaxRatio));
    ShowDots();
    ::SetFocus(slider);
}

bool CImageSizeDialog::OnCommand(int id, int /*code*/) {
    if (id == IDOK) {
        m_ratio = static_cast<int>(::SendDlgItemMessageW(GetHwnd(), kRatio, TBM_GETPOS, 0, 0));
        End(IDOK);
        return true;
    }
    return false;
}

void CImageSizeDialog::OnHScroll(HWND control) {
    if (control == ::GetDlgItem(GetHwnd(), kRatio))
        ShowDots();
}

void CImageSizeDialog::ShowDots() {
    const int ratio = static_cast<int>(::SendDlgItemMessageW(GetHwnd(), kRatio, TBM_GETPOS, 0, 0));
    ::SetDlgItemTextW(GetHwnd(), kPercent, (std::to_wstring(ratio) + L"%").c_str());
    ::SetDlgItemInt(GetHwnd(), kWidth, static_cast<UINT>(CardImageDots(m_pixels.cx, ratio)), FALSE);
    ::SetDlgItemInt(GetHwnd(), kHeight, static_cast<UINT>(CardImageDots(m_pixels.cy, ratio)), FALSE);
}
