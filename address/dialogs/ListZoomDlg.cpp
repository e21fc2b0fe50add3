#include "address/dialogs/ListZoomDlg.h"

#include <cwctype>
#include <string>

#include "addressbook/Adl.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kPresets[] = {10, 25, 50, 75, 100, 125, 150, 175, 200, 250, 300, 350, 400};

bool InRange(int zoom) { return zoom >= CListZoomDlg::kMinZoom && zoom <= CListZoomDlg::kMaxZoom; }

// The leading digits of a text as a number; 0 without any. Values beyond any
// zoom stop growing, so a long row of digits is simply out of range.
int NumberOf(const std::wstring& text)
{
    int value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            break;
        value = value > 100000 ? value : value * 10 + (c - L'0');
    }
    return value;
}

std::wstring ComboText(HWND combo)
{
    wchar_t text[32] = {};
    ::GetWindowTextW(combo, text, 32);
    return text;
}

}  // namespace

CListZoomProfile::CListZoomProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CListZoomProfile::ExchangeItem(int item, int kind, int mode)
{
    if (item == 1 && kind == kItemInt)
        ExchangeInt(item, preview, kind, mode);
}

FW_BEGIN_MESSAGE_MAP(CListZoomDlg, CQxDialog)
    FW_ON_WM_TIMER()
    FW_ON_WM_DESTROY()
FW_END_MESSAGE_MAP()

BOOL CListZoomDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    ::CheckDlgButton(m_hWnd, kPreview, m_profile.preview ? BST_CHECKED : BST_UNCHECKED);
    m_openingZoom = ADL_GetViewZoom();
    HWND combo = ::GetDlgItem(m_hWnd, kZoomBox);
    int selected = -1;
    for (int preset : kPresets) {
        const int at = static_cast<int>(::SendMessageW(combo, CB_ADDSTRING, 0,
                                                       reinterpret_cast<LPARAM>(std::to_wstring(preset).c_str())));
        if (preset == m_openingZoom)
            selected = at;
    }
    if (selected >= 0)
        ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    else
        ::SetWindowTextW(combo, std::to_wstring(m_openingZoom).c_str());
    // Only digits can be typed.
    if (HWND edit = ::FindWindowExW(combo, nullptr, L"EDIT", nullptr))
        ::SetWindowLongPtrW(edit, GWL_STYLE, ::GetWindowLongPtrW(edit, GWL_STYLE) | ES_NUMBER);
    return TRUE;
}

int CListZoomDlg::Value() const { return NumberOf(ComboText(::GetDlgItem(m_hWnd, kZoomBox))); }

bool CListZoomDlg::PreviewOn() const { return ::IsDlgButtonChecked(m_hWnd, kPreview) == BST_CHECKED; }

void CListZoomDlg::WriteZoom(int zoom)
{
    if (zoom != ADL_GetViewZoom())
        ADL_SetViewZoom(zoom);
}

void CListZoomDlg::Preview(int value)
{
    if (!PreviewOn())
        WriteZoom(m_openingZoom);
    else if (InRange(value))
        WriteZoom(value);
}

BOOL CListZoomDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kZoomBox && code == CBN_EDITCHANGE) {
        if (PreviewOn() && Value() != ADL_GetViewZoom())
            SetTimer(kPreviewTimer, kPreviewDelayMs, nullptr);  // restarted by each key
        return TRUE;
    }
    if (id == kZoomBox && code == CBN_SELCHANGE) {
        // The edit takes the chosen text only after this notification.
        HWND combo = ::GetDlgItem(m_hWnd, kZoomBox);
        const LRESULT at = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
        wchar_t text[32] = {};
        if (at >= 0 && ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) < 32)
            ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
        if (PreviewOn())
            Preview(NumberOf(text));
        return TRUE;
    }
    if (id == kPreview && code == BN_CLICKED) {
        Preview(Value());
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

void CListZoomDlg::OnTimer(UINT_PTR id)
{
    if (id != kPreviewTimer)
        return;
    KillTimer(kPreviewTimer);
    Preview(Value());
}

void CListZoomDlg::OnOK()
{
    const int value = Value();
    if (!InRange(value)) {
        const QxMessageInsert inserts[] = {{CString("PLACE01"), CString("10")}, {CString("PLACE02"), CString("400")}};
        ShowErrorCode(kOutOfRange, inserts);
        ::SetFocus(::GetDlgItem(m_hWnd, kZoomBox));
        return;
    }
    KillTimer(kPreviewTimer);
    WriteZoom(value);
    EndDialog(IDOK);
}

void CListZoomDlg::OnCancel()
{
    KillTimer(kPreviewTimer);
    WriteZoom(m_openingZoom);
    EndDialog(IDCANCEL);
}

void CListZoomDlg::OnDestroy()
{
    m_profile.preview = PreviewOn() ? 1 : 0;
    m_profile.Save();
    Default();
}
