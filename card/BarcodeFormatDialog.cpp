#include "card/BarcodeFormatDialog.h"

#include <string>

#include "card/AreaSelection.h"
#include "card/CustomerBarcodeFrame.h"
#include "card/FrameEditing.h"
#include "card/UndoGroupScope.h"
#include "card/format/FormatPage.h"
#include "uilib/dialog/QxMessageBox.h"

void CBarcodeFormatDialog::OnInit() {
    HWND dialog = GetHwnd();
    int index = -1;
    const PcxAreaRecord* record =
        m_document && FindSelectedArea(m_document, index) == 0 ? PCX_GetAreaData(m_document, index) : nullptr;
    const auto orientation = record && IsCustomerBarcodeArea(*record) ? CustomerBarcodeOrientation(m_document, index)
                                                                      : std::nullopt;
    if (!orientation) {
        ShowErrorCode(kNotABarcode);
        End(kFailed);
        return;
    }
    m_area = index;
    // Another value than the two leaves both clear.
    Check(dialog, kVertical, *orientation == 1);
    Check(dialog, kHorizontal, *orientation == 0);
    HWND size = ::GetDlgItem(dialog, kSize);
    ::SendMessageW(size, CB_LIMITTEXT, 4, 0);
    for (const wchar_t* entry : {L"8.0", L"9.0", L"10.0", L"11.0"})
        ::SendMessageW(size, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    const std::wstring shown = BarcodePostSizeText(CustomerBarcodePostSize(m_document, index).value_or(100));
    ::SetWindowTextW(size, shown.c_str());
    ::SetFocus(size);
}

void CBarcodeFormatDialog::OnOk() {
    HWND dialog = GetHwnd();
    wchar_t typed[16] = {};
    ::GetDlgItemTextW(dialog, kSize, typed, 16);
    const std::int32_t orientation = Checked(dialog, kVertical) ? 1 : 0;
    const std::int32_t size = BarcodePostSizeOfText(typed);
    std::uint32_t code = 0;
    {
        CUndoGroupScope group(m_document);
        code = SetCustomerBarcodeFormat(m_document, m_area, orientation, size);
        if (code)
            group.Cancel();
    }
    if (code)
        ShowErrorCode(kNotABarcode);
    End(IDOK);
}

bool CBarcodeFormatDialog::OnCommand(int id, int code) {
    if (id == kSize && code == CBN_EDITCHANGE) {
        // Only digits and the point are taken.
        wchar_t typed[16] = {};
        ::GetDlgItemTextW(GetHwnd(), kSize, typed, 16);
        std::wstring kept;
        for (const wchar_t* at = typed; *at; ++at)
            if ((*at >= L'0' && *at <= L'9') || *at == L'.')
                kept += *at;
        if (kept != typed) {
            ::SetDlgItemTextW(GetHwnd(), kSize, kept.c_str());
            ::SendDlgItemMessageW(GetHwnd(), kSize, CB_SETEDITSEL, 0, MAKELPARAM(kept.size(), kept.size()));
        }
        return true;
    }
    if (id == IDOK) {
        OnOk();
        return true;
    }
    return false;
}
