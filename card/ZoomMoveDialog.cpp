#include "card/ZoomMoveDialog.h"

#include <algorithm>

#include "card/AreaSelection.h"
#include "card/CardPane.h"
#include "card/CardSheetView.h"
#include "card/LongDialogProfile.h"
#include "card/PictureViewport.h"

namespace {

constexpr std::uint32_t kNotAPictureFrame = 0x0F8010AF;
constexpr WORD kZoomMoveProfile = 68;
constexpr int kZoomStep = 5;

}  // namespace

void CZoomMoveDialog::Fail(std::uint32_t code) {
    m_pendingError = code;
    End(kPendingError);
}

void CZoomMoveDialog::OnInit() {
    PcxAreaRecord* record = nullptr;
    if (!m_document || GetSelectedAreaData(m_document, record, m_area) != 0 || record->areaType != 5) {
        Fail(kNotAPictureFrame);
        return;
    }
    if (!IsPictureFrameImageAvailable(m_document, m_area)) {
        Fail(kPictureNotFound);
        return;
    }
    PcxSize picture{};
    if (const int code = PCX_GetPictureViewport(m_document, m_area, &m_startOrigin, &m_startExtent)) {
        Fail(static_cast<std::uint32_t>(code));
        return;
    }
    if (const int code = PCX_GetPictureSize(m_document, m_area, &picture)) {
        Fail(static_cast<std::uint32_t>(code));
        return;
    }
    m_frame = record->rect;
    m_working.emplace(picture, m_startOrigin, m_startExtent);
    const CLongDialogProfile<3> profile(kZoomMoveProfile);
    if (profile.item[1] != -1 && profile.item[2] != -1)
        ::SetWindowPos(GetHwnd(), nullptr, profile.item[1], profile.item[2], 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_moveAmount = std::clamp(static_cast<int>(profile.item[3]), 1, 20);
    m_filling = true;
    ::SetDlgItemInt(GetHwnd(), kMoveAmount, static_cast<UINT>(m_moveAmount), FALSE);
    m_filling = false;
    ShowZoom();
    Enable();
    m_waiting = false;
    ::SetFocus(::GetDlgItem(GetHwnd(), kUp));
}

int CZoomMoveDialog::ReadNumber(int id, int low, int high, int fallback) const {
    BOOL ok = FALSE;
    const UINT value = ::GetDlgItemInt(GetHwnd(), id, &ok, FALSE);
    return ok ? std::clamp(static_cast<int>(std::min<UINT>(value, 100000)), low, high) : fallback;
}

void CZoomMoveDialog::ShowZoom() {
    m_filling = true;
    ::SetDlgItemInt(GetHwnd(), kZoomPercent, static_cast<UINT>(m_working->Zoom()), FALSE);
    m_filling = false;
}

void CZoomMoveDialog::Enable() {
    const PcxPoint offset = m_working->Offset();
    const int limit = m_working->OffsetLimit();
    const int zoom = m_working->Zoom();
    const auto enable = [&](int id, bool on) { ::EnableWindow(::GetDlgItem(GetHwnd(), id), on); };
    enable(kLeft, offset.x > -limit);
    enable(kRight, offset.x < limit);
    enable(kUp, offset.y > -limit);
    enable(kDown, offset.y < limit);
    enable(kCentre, offset.x != 0 || offset.y != 0);
    enable(kZoomIn, zoom < CZoomMoveViewport::kMaxZoom);
    enable(kZoomOut, zoom > CZoomMoveViewport::kMinZoom);
    enable(kWholeZoom, zoom != 100);
}

void CZoomMoveDialog::Wait() {
    m_waiting = true;
    ::SetTimer(GetHwnd(), kApplyTimer, kApplyDelay, nullptr);
}

bool CZoomMoveDialog::Apply() {
    m_waiting = false;
    ::KillTimer(GetHwnd(), kApplyTimer);
    HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    const PcxPoint& origin = m_working->Origin();
    const PcxSize& extent = m_working->Extent();
    const int code = PCX_SetPictureViewport(m_document, m_area, origin.x, origin.y, extent.cx, extent.cy);
    ::SetCursor(previous);
    if (code != 0) {
        Fail(static_cast<std::uint32_t>(code));
        return false;
    }
    // The card behind the dialog shows it now.
    if (CCardDocument* cards = GetCardDocument())
        RefreshCardSheetView(cards->GetCurrentSheetView());
    return true;
}

void CZoomMoveDialog::MoveBy(int id) {
    const int across = ZoomMoveStep(m_moveAmount, m_frame.right - m_frame.left);
    const int down = ZoomMoveStep(m_moveAmount, m_frame.bottom - m_frame.top);
    switch (id) {
    case kLeft: m_working->Move(-across, 0); break;
    case kRight: m_working->Move(across, 0); break;
    case kUp: m_working->Move(0, -down); break;
    default: m_working->Move(0, down); break;
    }
    Enable();
    Wait();
}

void CZoomMoveDialog::SetZoom(int percent, bool now) {
    m_working->SetZoom(std::clamp(percent, CZoomMoveViewport::kMinZoom, CZoomMoveViewport::kMaxZoom));
    ShowZoom();
    Enable();
    if (now)
        Apply();
    else
        Wait();
}

void CZoomMoveDialog::KeepPlace(int moveAmount) {
    CLongDialogProfile<3> profile(kZoomMoveProfile);
    RECT rc{};
    if (::GetWindowRect(GetHwnd(), &rc)) {
        profile.item[1] = rc.left;
        profile.item[2] = rc.top;
    }
    profile.item[3] = moveAmount;
    profile.Save();
}

bool CZoomMoveDialog::OnCommand(int id, int code) {
    if (!m_working)
        return false;
    switch (id) {
    case kLeft:
    case kRight:
    case kUp:
    case kDown:
        if (code == BN_CLICKED)
            MoveBy(id);
        return true;
    case kCentre:
        m_working->SetOffset({0, 0});
        Enable();
        if (Apply())
            ::SetFocus(::GetDlgItem(GetHwnd(), kUp));
        return true;
    case kZoomIn:
    case kZoomOut:
        if (code == BN_CLICKED)
            SetZoom(m_working->Zoom() + (id == kZoomIn ? kZoomStep : -kZoomStep), false);
        return true;
    case kWholeZoom:
        SetZoom(100, true);
        return true;
    case kZoomPercent:
        // A typed zoom counts once the field is left.
        if (code == EN_KILLFOCUS && !m_filling)
            SetZoom(ReadNumber(kZoomPercent, CZoomMoveViewport::kMinZoom, CZoomMoveViewport::kMaxZoom,
                               m_working->Zoom()),
                    false);
        return true;
    case kMoveAmount:
        if (code == EN_CHANGE && !m_filling)
            m_moveAmount = ReadNumber(kMoveAmount, 1, 20, m_moveAmount);
        return true;
    case kReset:
        m_working->SetOffset({0, 0});
        SetZoom(100, false);
        return true;
    case IDOK:
        // A change still waiting for its moment reaches the card first.
        if (m_waiting && !Apply())
            return true;
        KeepPlace(m_moveAmount);
        End(IDOK);
        return true;
    case IDCANCEL: {
        KeepPlace(CLongDialogProfile<3>(kZoomMoveProfile).item[3]);
        ::KillTimer(GetHwnd(), kApplyTimer);
        m_waiting = false;
        PCX_SetPictureViewport(m_document, m_area, m_startOrigin.x, m_startOrigin.y, m_startExtent.cx,
                               m_startExtent.cy);
        End(IDCANCEL);
        return true;
    }
    default:
        return false;
    }
}

void CZoomMoveDialog::OnTimer(UINT_PTR id) {
    if (id == kApplyTimer && m_waiting)
        Apply();
}
