#include "card/ScreenDisplayDialog.h"

#include <algorithm>

#include "card/LongDialogProfile.h"
#include "card/format/FormatPage.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr const wchar_t* kZoomModes[] = {L"用紙全面", L"用紙幅", L"用紙長", L"任意倍率"};
constexpr int kAnyPercent = 3;

}  // namespace

int ZoomModeIndex(std::int32_t zoomByPercent, std::int32_t fitMode) {
    if (zoomByPercent == 1)
        return kAnyPercent;
    return fitMode == 1 ? 1 : fitMode == 3 ? 2 : 0;
}

bool ZoomFromModeIndex(int index, int percent, ScreenDisplayChoice& choice) {
    if (index < 0)
        return false;
    if (index == kAnyPercent) {
        choice.zoomByPercent = 1;
        choice.zoomPercent = std::clamp(percent, 10, 400);
        return true;
    }
    // A fit mode replaces a percentage chosen before.
    choice.zoomByPercent = 0;
    choice.fitMode = index == 1 ? 1 : index == 2 ? 3 : 5;
    return true;
}

void CScreenDisplayDialog::OnInit() {
    HWND dialog = GetHwnd();
    const PcxDocumentData* data = m_document ? PCX_GetDocumentData(m_document) : nullptr;
    if (!data) {
        m_pendingError = m_document ? PCX_GetLastError(m_document) : 0x0F800001;
        End(kPendingError);
        return;
    }
    Check(dialog, kCentreLine, data->centreLineShown != 0);
    Check(dialog, kFrameLines, data->frameLinesShown != 0);
    Check(dialog, kGrid, data->gridShown != 0);
    HWND modes = ::GetDlgItem(dialog, kZoomMode);
    for (const wchar_t* mode : kZoomModes) {
        const LRESULT added = ::SendMessageW(modes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mode));
        if (added < 0) {
            m_pendingError = added == CB_ERRSPACE ? 0x0F80000A : 0x0F800001;
            End(kPendingError);
            return;
        }
    }
    ::SendMessageW(modes, CB_SETCURSEL, ZoomModeIndex(data->zoomByPercent, data->fitMode), 0);
    ::SetDlgItemInt(dialog, kPercent, static_cast<UINT>(data->zoomPercent), FALSE);
    EnablePercent();
    Check(dialog, kHorizontalScrollBar, data->horizontalScrollBar != 0);
    Check(dialog, kVerticalScrollBar, data->verticalScrollBar != 0);
    Check(dialog, kHorizontalRuler, data->horizontalRuler != 0);
    Check(dialog, kVerticalRuler, data->verticalRuler != 0);
    // What the profile keeps fills the choice; the controls show the card.
    const CLongDialogProfile<9> profile(14);
    m_choice.zoomByPercent = profile.item[1];
    m_choice.fitMode = profile.item[2];
    m_choice.zoomPercent = profile.item[3];
    ::SetFocus(modes);
}

void CScreenDisplayDialog::EnablePercent() {
    const bool any = ::SendDlgItemMessageW(GetHwnd(), kZoomMode, CB_GETCURSEL, 0, 0) == kAnyPercent;
    ::EnableWindow(::GetDlgItem(GetHwnd(), kPercent), any);
    ::EnableWindow(::GetDlgItem(GetHwnd(), kPercentLabel), any);
}

bool CScreenDisplayDialog::OnCommand(int id, int code) {
    if (id == kZoomMode && code == CBN_SELCHANGE) {
        EnablePercent();
        return true;
    }
    if (id == IDOK) {
        OnOk();
        return true;
    }
    return false;
}

void CScreenDisplayDialog::OnOk() {
    HWND dialog = GetHwnd();
    const int index = static_cast<int>(::SendDlgItemMessageW(dialog, kZoomMode, CB_GETCURSEL, 0, 0));
    const int percent = static_cast<int>(::GetDlgItemInt(dialog, kPercent, nullptr, FALSE));
    if (!ZoomFromModeIndex(index, percent, m_choice)) {
        ShowErrorCode(kNoZoomChosen);
        return;
    }
    m_choice.horizontalRuler = Checked(dialog, kHorizontalRuler);
    m_choice.verticalRuler = Checked(dialog, kVerticalRuler);
    m_choice.horizontalScrollBar = Checked(dialog, kHorizontalScrollBar);
    m_choice.verticalScrollBar = Checked(dialog, kVerticalScrollBar);
    m_choice.centreLine = Checked(dialog, kCentreLine);
    m_choice.frameLines = Checked(dialog, kFrameLines);
    m_choice.grid = Checked(dialog, kGrid);
    // New cards show the grid as chosen here too.
    CLongDialogProfile<6> grid(18);
    grid.item[5] = m_choice.grid;
    grid.Save();
    CLongDialogProfile<9> profile(14);
    profile.item[1] = m_choice.zoomByPercent;
    profile.item[2] = m_choice.fitMode;
    profile.item[3] = m_choice.zoomPercent;
    profile.item[4] = m_choice.horizontalRuler;
    profile.item[5] = m_choice.verticalRuler;
    profile.item[6] = m_choice.horizontalScrollBar;
    profile.item[7] = m_choice.verticalScrollBar;
    profile.item[8] = m_choice.centreLine;
    profile.item[9] = m_choice.frameLines;
    profile.Save();
    End(IDOK);
}
