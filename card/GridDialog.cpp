#include "card/GridDialog.h"

#include "card/ColourButton.h"

#include <commdlg.h>

#include "card/LengthText.h"
#include "card/LongDialogProfile.h"
#include "card/format/FormatPage.h"

namespace {

constexpr std::int32_t kLongestInterval = 10000;  // 100 mm

}  // namespace

std::wstring FormatGridInterval(std::int32_t interval) {
    // The field shows tenths of a millimetre.
    return FormatBoxLength(interval / 10 * 10);
}

bool ParseGridInterval(const std::wstring& text, std::int32_t& interval) {
    std::int32_t value = 0;
    if (!ParseBoxLength(text, value))
        return false;
    value = value / 10 * 10;
    if (value < 10 || value > kLongestInterval)
        return false;
    interval = value;
    return true;
}

void CGridDialog::SetColour(std::int32_t colour) {
    m_colour = colour;
    if (GetHwnd())
        ::InvalidateRect(::GetDlgItem(GetHwnd(), kColour), nullptr, TRUE);
}

void CGridDialog::OnInit() {
    HWND dialog = GetHwnd();
    const PcxDocumentData* data = m_document ? PCX_GetDocumentData(m_document) : nullptr;
    if (!data) {
        m_pendingError = m_document ? PCX_GetLastError(m_document) : 0x0F800001;
        End(kPendingError);
        return;
    }
    Check(dialog, kShown, data->gridShown != 0);
    EnableGridControls();
    const bool dot = data->gridPattern == 3;
    Check(dialog, kCross, !dot);
    Check(dialog, kDot, dot);
    ::SetDlgItemTextW(dialog, kInterval, FormatGridInterval(data->gridInterval).c_str());
    SetColour(data->gridColor);
    Check(dialog, kSnap, data->gridSnap != 0);
    const int origin = GridOriginCode(data->gridOrigin);
    for (int i = 0; i < 3; ++i)
        Check(dialog, kOrigins[i], i == origin);
    const CLongDialogProfile<6> profile(18);
    m_choice = {profile.item[1], profile.item[2], profile.item[3], profile.item[4], profile.item[5], profile.item[6]};
    ::SetFocus(::GetDlgItem(dialog, kShown));
}

bool CGridDialog::OnDrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlID != static_cast<UINT>(kColour))
        return false;
    // The colour button shows the grid's colour.
    DrawColourButton(item, static_cast<COLORREF>(m_colour));
    return true;
}

void CGridDialog::EnableGridControls() {
    const bool shown = Checked(GetHwnd(), kShown);
    for (int id : kGridControls)
        ::EnableWindow(::GetDlgItem(GetHwnd(), id), shown);
}

void CGridDialog::ChooseColour() {
    COLORREF colour = static_cast<COLORREF>(m_colour);
    if (ChooseColourWithDialog(GetHwnd(), colour))
        SetColour(static_cast<std::int32_t>(colour));
}

bool CGridDialog::OnCommand(int id, int code) {
    switch (id) {
    case kShown:
        if (code == BN_CLICKED)
            EnableGridControls();
        return true;
    case kColour:
        if (code == BN_CLICKED)
            ChooseColour();
        return true;
    case IDOK:
        OnOk();
        return true;
    default:
        return false;
    }
}

void CGridDialog::OnOk() {
    HWND dialog = GetHwnd();
    wchar_t text[32] = {};
    ::GetDlgItemTextW(dialog, kInterval, text, 32);
    std::int32_t interval = 0;
    // A grid without a usable interval cannot be drawn: the field is asked again.
    if (!ParseGridInterval(text, interval)) {
        if (Checked(dialog, kShown)) {
            ::MessageBeep(MB_ICONEXCLAMATION);
            HWND field = ::GetDlgItem(dialog, kInterval);
            ::SetFocus(field);
            ::SendMessageW(field, EM_SETSEL, 0, -1);
            return;
        }
        interval = m_choice.interval;
    }
    m_choice.shown = Checked(dialog, kShown);
    // No origin chosen keeps the one remembered.
    for (int i = 0; i < 3; ++i)
        if (Checked(dialog, kOrigins[i]))
            m_choice.originRadio = i;
    m_choice.pattern = Checked(dialog, kCross) ? 2 : 3;
    m_choice.interval = interval;
    m_choice.colour = m_colour;
    m_choice.snap = Checked(dialog, kSnap);
    CLongDialogProfile<6> profile(18);
    profile.item[1] = m_choice.pattern;
    profile.item[2] = m_choice.snap;
    profile.item[3] = m_choice.interval;
    profile.item[4] = m_choice.colour;
    profile.item[5] = m_choice.shown;
    profile.item[6] = m_choice.originRadio;
    profile.Save();
    End(IDOK);
}
