#include "card/SendDialog.h"

#include <algorithm>

#include "card/ImageSizeDialog.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr const wchar_t* kFormatNames[] = {L"GIF形式", L"JPEG形式"};
constexpr const wchar_t* kFormatTypes[] = {L"GIF", L"JPEG"};
constexpr DWORD kNoCardToSize = 0x0F800001;

}  // namespace

void CSendDialog::OnInit() {
    HWND list = ::GetDlgItem(GetHwnd(), kList);
    if (m_icons)
        ::SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_icons));
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    int width = 0;
    const int iconWidth = ::GetSystemMetrics(SM_CXSMICON);
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM | (m_icons ? LVIF_IMAGE : 0);
        item.iItem = static_cast<int>(i);
        item.iImage = static_cast<int>(i);
        item.lParam = static_cast<LPARAM>(i);
        item.pszText = const_cast<wchar_t*>(m_targets[i].name.c_str());
        ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        const int text = static_cast<int>(
            ::SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(m_targets[i].name.c_str())));
        width = std::max(width, text + iconWidth + 12);
    }
    column.cx = width;
    ::SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    // The destination of the last send comes chosen.
    const int last = m_chosen;
    m_chosen = -1;
    if (last >= 0 && last < static_cast<int>(m_targets.size())) {
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(last), reinterpret_cast<LPARAM>(&state));
        ::SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(last), FALSE);
        m_chosen = last;
    }
    HWND format = ::GetDlgItem(GetHwnd(), kFormat);
    for (const wchar_t* name : kFormatNames)
        ::SendMessageW(format, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    ::SendMessageW(format, CB_SETCURSEL, 0, 0);
    ::SetFocus(list);
}

bool CSendDialog::OnCommand(int id, int /*code*/) {
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        End(IDCANCEL);
        return true;
    }
    if (id == kImageSize) {
        CImageSizeDialog size(m_card, m_ratio);
        if (size.DoModal(GetHwnd()) == CImageSizeDialog::kNoCard)
            ShowErrorCode(kNoCardToSize);
        return true;
    }
    return false;
}

void CSendDialog::OnNotify(const NMHDR& header) {
    if (header.idFrom != static_cast<UINT_PTR>(kList))
        return;
    if (header.code == LVN_ITEMCHANGED) {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if ((change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_SELECTED))
            m_chosen = static_cast<int>(change.lParam);
        else if ((change.uChanged & LVIF_STATE) && (change.uOldState & LVIS_SELECTED) &&
                 static_cast<int>(change.lParam) == m_chosen)
            m_chosen = -1;
    } else if (header.code == NM_DBLCLK && reinterpret_cast<const NMITEMACTIVATE&>(header).iItem >= 0) {
        OnOK();
    } else if (header.code == LVN_KEYDOWN && reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_RETURN) {
        OnOK();
    }
}

void CSendDialog::OnOK() {
    if (m_chosen < 0 || m_chosen >= static_cast<int>(m_targets.size())) {
        ShowErrorCode(kNoneChosen);
        return;
    }
    const LRESULT format = ::SendDlgItemMessageW(GetHwnd(), kFormat, CB_GETCURSEL, 0, 0);
    m_type = kFormatTypes[format == 1 ? 1 : 0];
    End(IDOK);
}
