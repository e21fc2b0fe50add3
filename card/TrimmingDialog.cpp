/*
 * Lets the user crop the picture in a frame and writes the result to the document.
 * RunTrimmingDialog finds the frame, opens an undo group, loads the picture and shows the dialog;
 * afterwards it cancels the group or restores flags according to the result. OnInit reads the
 * geometry, derives the opening crop and creates the view, and the commands then change zoom and
 * crop through that view. On OK, ApplyTrimming sets the viewport, the zoom and the frame in that
 * order. An error during OnInit is only stored, and RunTrimmingDialog reports it once the dialog
 * has closed.
 */
#include "card/TrimmingDialog.h"

#include <algorithm>
#include <cstdlib>

#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/CardPane.h"
#include "card/CardSheetView.h"
#include "card/LongDialogProfile.h"
#include "card/UndoGroupScope.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr std::uint32_t kTrimNotAPicture = 0x0F8010AF;
constexpr std::uint32_t kTrimLayoutFailed = 0x0101000A;
constexpr WORD kTrimmingProfile = 122;
constexpr int kTrimZoomStep = 5;

// Where each control goes when the window is resized: 2 keeps its distance
// to the right edge, 8 to the bottom, 10 to both, 20 grows with the window.
struct TrimAnchorRule {
    int id;
    // OnSize tests 2 and 8 as bits, which is why 10 means both; 20 is compared as a whole value
    // before those tests.
    int kind;
};
// OnInit stores one entry in m_anchors for each of these controls that exists, so that array needs
// room for the whole table.
constexpr TrimAnchorRule kTrimAnchors[] = {
    {9647, 2}, {9648, 2}, {7, 2},  {8, 2},  {9032, 2}, {9653, 2}, {20, 2}, {9646, 8}, {9656, 8}, {21, 8},
    {9649, 10}, {9650, 10}, {9651, 10}, {9652, 10}, {IDOK, 10}, {IDCANCEL, 10}, {IDHELP, 10}, {9654, 20}};

int RectWidth(const PcxRect& r) { return r.right - r.left; }
int RectHeight(const PcxRect& r) { return r.bottom - r.top; }

}  // namespace

CTrimmingDialog::CTrimmingDialog(PCXDOC document, int area, const TrimPicture& picture, bool newPicture)
    : CDraftDialog(kTemplateId), m_document(document), m_area(area), m_picture(picture), m_newPicture(newPicture) {}

// The view keeps a reference to m_picture, so it has to go first.
CTrimmingDialog::~CTrimmingDialog() { m_view.reset(); }

// Only records the code and ends the dialog. Callers must return at once, as the rest of OnInit
// relies on what has just failed.
void CTrimmingDialog::Fail(std::uint32_t code) {
    m_pendingError = code;
    End(kPendingError);
}

void CTrimmingDialog::OnInit() {
    HWND self = GetHwnd();
    RECT window{};
    ::GetWindowRect(self, &window);
    const SIZE initial{window.right - window.left, window.bottom - window.top};
    PcxAreaRecord* record = nullptr;
    // A negative area means the current selection, and m_area is handed to GetSelectedAreaData
    // along with the record.
    if (m_area < 0) {
        if (!m_document || GetSelectedAreaData(m_document, record, m_area) != 0)
            record = nullptr;
    } else if (m_document) {
        record = PCX_GetAreaData(m_document, m_area);
    }
    if (!record || record->areaType != 5) {
        Fail(kTrimNotAPicture);
        return;
    }
    if (const std::uint32_t code = ReadPictureGeometry(m_document, m_area, m_geometry)) {
        Fail(code);
        return;
    }
    if (m_picture.Empty()) {
        Fail(kPictureNotFound);
        return;
    }
    m_frame = record->rect;
    const PictureGeometry& g = m_geometry;
    m_opening = ClipViewportToPicture({g.origin.x, g.origin.y, g.extent.cx, g.extent.cy}, g.picture, m_outside);
    // The viewport as edges instead of origin and extent, to see whether clipping to the picture
    // altered it.
    const PcxRect viewport{g.origin.x, g.origin.y, g.origin.x + g.extent.cx, g.origin.y + g.extent.cy};
    const bool clipped = m_opening.left != viewport.left || m_opening.top != viewport.top ||
                         m_opening.right != viewport.right || m_opening.bottom != viewport.bottom;
    // For a new picture, a viewport that reached beyond the picture is not merely cut: a crop
    // worked out from the picture's size and its placement takes its place.
    if (m_newPicture && clipped)
        m_opening = CentredCropForFrame(g.picture, {g.placed.w, g.placed.h});
    // A placement other than the frame: the frame shows blank margins.
    if (std::abs(g.placed.w / 10 - RectWidth(m_frame) / 10) > 1 || std::abs(g.placed.h / 10 - RectHeight(m_frame) / 10) > 1)
        m_outside = true;
    m_stretch = TrimStretchRatios({g.placed.w, g.placed.h}, g.extent);
    // One percent of deviation on each axis still counts as unstretched: 101 and 99 keep the
    // original proportions, 102 and 100 do not.
    m_keepOriginal = std::abs(m_stretch.x - 100) <= 1 && std::abs(m_stretch.y - 100) <= 1;

    // Size and place as last time; smaller than the template never.
    CLongDialogProfile<5> profile(kTrimmingProfile);
    // All four saved edges must be positive, or the window stays where the template put it.
    if (profile.item[1] > 0 && profile.item[2] > 0 && profile.item[3] > 0 && profile.item[4] > 0) {
        const int w = std::max<int>(profile.item[3] - profile.item[1], initial.cx);
        const int h = std::max<int>(profile.item[4] - profile.item[2], initial.cy);
        // Width and height are already at least the initial ones. If they do not exceed 485 by
        // 350, SWP_NOSIZE is passed and only the position is restored.
        const bool sized = w > 485 && h > 350;
        ::SetWindowPos(self, nullptr, profile.item[1], profile.item[2], sized ? w : 0, sized ? h : 0,
                       SWP_NOZORDER | (sized ? 0 : SWP_NOSIZE));
    }
    m_zoomLink = profile.item[5] != 0;
    ::CheckDlgButton(self, kZoomLink, m_zoomLink ? BST_CHECKED : BST_UNCHECKED);

    RECT client{};
    ::GetClientRect(self, &client);
    m_startClient = {client.right, client.bottom};
    for (const TrimAnchorRule& rule : kTrimAnchors) {
        HWND control = ::GetDlgItem(self, rule.id);
        // Controls missing from the template are skipped, so m_anchorCount can be smaller than the
        // table.
        if (!control)
            continue;
        // The start rectangle is converted from screen to client coordinates; mapping two points
        // converts both corners of the RECT.
        Anchor& a = m_anchors[m_anchorCount++];
        a.id = rule.id;
        a.kind = rule.kind;
        ::GetWindowRect(control, &a.start);
        ::MapWindowPoints(nullptr, self, reinterpret_cast<POINT*>(&a.start), 2);
    }
    RECT place{};
    ::GetWindowRect(::GetDlgItem(self, kPlaceholder), &place);
    ::MapWindowPoints(nullptr, self, reinterpret_cast<POINT*>(&place), 2);
    // The view takes the placeholder's rectangle. It starts with the opening crop and the
    // proportions rule found above.
    m_view = std::make_unique<CTrimView>(m_picture, g.picture, m_opening, m_keepOriginal);
    if (!m_view->Create(self, place)) {
        Fail(kTrimLayoutFailed);
        return;
    }
    OnSize(client.right, client.bottom);

    // The order matters: the ratios determine the limits and the fitting zoom, the zoom determines
    // the displayed crop, and only then are the move flags and the zoom buttons' state meaningful.
    m_display = ShownRatios();
    m_limits = TrimZoomLimits(m_picture.width, m_picture.height, m_display);
    m_zoom = FittingZoom(m_display);
    m_view->SetInitialZoom(m_zoom, m_display);
    UpdateRatioButton();
    RefreshArrows(m_view->GetMoveFlags());
    EnableZoomButtons();
    // The smallest size allowed is the one measured before the saved size was applied.
    SetMinTrackSize(initial);
    ::SetFocus(::GetDlgItem(self, IDOK));
}

// Keeping the original proportions means default ratios; otherwise the picture is shown with the
// frame's stretch.
TrimRatios CTrimmingDialog::ShownRatios() const { return m_keepOriginal ? TrimRatios{} : m_stretch; }

int CTrimmingDialog::FittingZoom(const TrimRatios& ratios) const {
    // The view's space with room for both scroll bars.
    RECT space{};
    ::GetClientRect(::GetDlgItem(GetHwnd(), kPlaceholder), &space);
    // Both bars are always deducted, so the fitted picture does not depend on whether they are
    // showing: 400 by 300 with bars of 17 leaves 383 by 283.
    const int w = space.right - ::GetSystemMetrics(SM_CXVSCROLL);
    const int h = space.bottom - ::GetSystemMetrics(SM_CYHSCROLL);
    // The limits come from the ratios passed in, not from m_limits, because OnInit and OnCommand
    // may ask about ratios of their own choosing.
    const TrimZoomRange limits = TrimZoomLimits(m_picture.width, m_picture.height, ratios);
    return FittingTrimZoom(w, h, m_picture.width, m_picture.height, ratios, limits.high);
}

void CTrimmingDialog::ApplyDisplayZoom(int zoom, const TrimRatios& ratios) {
    m_zoom = zoom;
    // With the link on, the crop is zoomed along with the picture; with it off, the crop keeps its
    // size.
    if (m_zoomLink)
        m_view->ZoomFollowingCrop(zoom, ratios);
    else
        m_view->ZoomKeepingCropSize(zoom, ratios);
    // The limits depend on the ratios, so they are renewed only when these change, and before
    // EnableZoomButtons compares m_zoom with them.
    if (!(ratios == m_display)) {
        m_display = ratios;
        m_limits = TrimZoomLimits(m_picture.width, m_picture.height, ratios);
    }
    RefreshArrows(m_view->GetMoveFlags());
    EnableZoomButtons();
}

void CTrimmingDialog::UpdateRatioButton() {
    HWND button = ::GetDlgItem(GetHwnd(), kOriginalRatio);
    // The button is of use only when the frame stretches the picture by more than one percent on
    // some axis; otherwise both of its states would look nearly the same.
    const bool stretched = std::abs(m_stretch.x - 100) > 1 || std::abs(m_stretch.y - 100) > 1;
    ::EnableWindow(button, stretched);
    ::CheckDlgButton(GetHwnd(), kZoomLink, m_zoomLink ? BST_CHECKED : BST_UNCHECKED);
}

// Each bit of flags says that the crop can still move in one direction: 9 is 1 + 8 and enables up
// and left, while right and down are disabled.
void CTrimmingDialog::RefreshArrows(int flags) {
    const auto enable = [&](int id, bool on) { ::EnableWindow(::GetDlgItem(GetHwnd(), id), on); };
    enable(kUp, (flags & 1) != 0);
    enable(kRight, (flags & 2) != 0);
    enable(kDown, (flags & 4) != 0);
    enable(kLeft, (flags & 8) != 0);
}

void CTrimmingDialog::EnableZoomButtons() {
    ::EnableWindow(::GetDlgItem(GetHwnd(), kZoomIn), m_zoom < m_limits.high);
    ::EnableWindow(::GetDlgItem(GetHwnd(), kZoomOut), m_zoom > m_limits.low);
}

bool CTrimmingDialog::OnCommand(int id, int code) {
    // Controls can send commands before OnInit has created the view, or after it failed; these are
    // left unhandled.
    if (!m_view)
        return false;
    switch (id) {
    case kZoomIn:
        // The last step is shortened to end on the limit: from 98 with an upper limit of 100, the
        // zoom becomes 100 and not 103.
        ApplyDisplayZoom(std::min(m_zoom + kTrimZoomStep, m_limits.high), m_display);
        return true;
    case kZoomOut:
        ApplyDisplayZoom(std::max(m_zoom - kTrimZoomStep, m_limits.low), m_display);
        return true;
    case kOriginalRatio: {
        // The flag is switched first because ShownRatios reads it, and the view learns the new
        // rule before it is zoomed again with the new ratios.
        m_keepOriginal = !m_keepOriginal;
        m_view->SetKeepRatio(m_keepOriginal);
        ApplyDisplayZoom(m_zoom, ShownRatios());
        return true;
    }
    case kWholeImage: {
        m_wholeImage = !m_wholeImage;
        const TrimRatios ratios = ShownRatios();
        const TrimZoomRange limits = TrimZoomLimits(m_picture.width, m_picture.height, ratios);
        m_limits = limits;
        // FittingZoom is given only the upper limit, so the lower one is enforced here.
        ApplyDisplayZoom(std::clamp(FittingZoom(ratios), limits.low, limits.high), ratios);
        return true;
    }
    case kZoomLink:
        // The state is read back from the check box. It takes effect with the next zoom and leaves
        // the present crop alone.
        m_zoomLink = ::IsDlgButtonChecked(GetHwnd(), kZoomLink) == BST_CHECKED;
        return true;
    case kUp:
    case kRight:
    case kDown:
    case kLeft: {
        // The view numbers the directions 4 to 7 for up, right, down and left; the flags it
        // returns refresh the arrows straight away.
        const int direction = id == kUp ? 4 : id == kRight ? 5 : id == kDown ? 6 : 7;
        RefreshArrows(m_view->NudgeCrop(direction));
        return true;
    }
    case kLargest:
        m_view->MaximiseCrop();
        RefreshArrows(m_view->GetMoveFlags());
        return true;
    case kZoomEdit:
        if (code == EN_CHANGE) {
            BOOL ok = FALSE;
            const UINT typed = ::GetDlgItemInt(GetHwnd(), kZoomEdit, &ok, FALSE);
            if (ok) {
                // The value is capped while still unsigned, so that a huge entry cannot turn
                // negative in the cast: 4000000000 becomes 100000 and then 1600. Each keystroke
                // counts, so typing 200 passes through 10, 20 and 200. Text that is not a number
                // leaves the zoom as it was.
                m_zoom = std::clamp(static_cast<int>(std::min<UINT>(typed, 100000)), 10, 1600);
                m_view->ZoomKeepingCropSize(m_zoom, m_display);
                RefreshArrows(m_view->GetMoveFlags());
            }
        }
        return true;
    case IDOK:
        // When applying fails the dialog stays open, with the crop as the user left it.
        if (ApplyTrimming())
            Close(IDOK);
        return true;
    case IDCANCEL:
        // Puts back the viewport read in OnInit. For a new picture this matters, because
        // RunTrimmingDialog does not cancel the undo group then.
        PCX_SetPictureViewport(m_document, m_area, m_geometry.origin.x, m_geometry.origin.y, m_geometry.extent.cx,
                               m_geometry.extent.cy);
        Close(IDCANCEL);
        return true;
    default:
        return false;
    }
}

bool CTrimmingDialog::OnOtherMessage(UINT message, WPARAM wParam, LPARAM) {
    // The message number is registered at run time, so it is compared here and not handled as a
    // constant case.
    if (message != CTrimView::EventMessage() || !m_view)
        return false;
    if (wParam == 1)
        RefreshArrows(m_view->GetMoveFlags());
    return true;
}

void CTrimmingDialog::OnSize(int width, int height) {
    // Size messages that arrive before OnInit has recorded the controls are ignored.
    if (m_anchorCount == 0)
        return;
    const int dx = width - m_startClient.cx, dy = height - m_startClient.cy;
    for (int i = 0; i < m_anchorCount; ++i) {
        const Anchor& a = m_anchors[i];
        // Every layout starts from the recorded rectangle, so repeated resizing adds up no error.
        // If the client is 40 wider and 30 higher, kind 2 moves 40 right, kind 10 moves 40 right
        // and 30 down, and kind 20 grows by both.
        RECT r = a.start;
        if (a.kind == 20) {
            r.right += dx;
            r.bottom += dy;
        } else {
            if (a.kind & 2)
                ::OffsetRect(&r, dx, 0);
            if (a.kind & 8)
                ::OffsetRect(&r, 0, dy);
        }
        HWND control = ::GetDlgItem(GetHwnd(), a.id);
        ::SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
        // The view lies over the placeholder and has to follow it; during early size messages it
        // may not exist yet.
        if (a.id == kPlaceholder && m_view && m_view->GetHwnd())
            ::SetWindowPos(m_view->GetHwnd(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
    }
    ::InvalidateRect(GetHwnd(), nullptr, TRUE);
}

bool CTrimmingDialog::ApplyTrimming() {
    // The placement is read again instead of taken from m_geometry, so the calculation uses the
    // document's present state.
    PictureGeometry now{};
    if (const std::uint32_t code = ReadPictureGeometry(m_document, m_area, now)) {
        ShowErrorCode(code);
        return false;
    }
    const PcxRect crop = m_view->GetCropInPicture();
    const PcxRect shown = m_view->GetDisplayedCrop();
    TrimFrameInput in;
    in.crop = {RectWidth(crop), RectHeight(crop)};
    in.shownCrop = {RectWidth(shown), RectHeight(shown)};
    in.opening = {RectWidth(m_opening), RectHeight(m_opening)};
    in.frame = {RectWidth(m_frame), RectHeight(m_frame)};
    in.placement = {now.placed.w, now.placed.h};
    // The placement is reduced in the ratio of opening to extent: 5000 placed, with an opening of
    // 800 in an extent of 1000, gives 4000. The checks prevent a division by zero, and the product
    // is formed in 64 bits so that it cannot overflow an int.
    if (m_outside && now.extent.cx > 0 && now.extent.cy > 0) {
        // Only the part of the frame that showed the picture counts.
        in.placement.cx = static_cast<int>(static_cast<long long>(now.placed.w) * in.opening.cx / now.extent.cx);
        in.placement.cy = static_cast<int>(static_cast<long long>(now.placed.h) * in.opening.cy / now.extent.cy);
    }
    in.picture = now.picture;
    in.stretch = m_stretch;
    in.keepOriginal = m_keepOriginal;
    in.newPicture = m_newPicture;
    in.outside = m_outside;
    const PcxSize size = TrimmedFrameSize(in);
    // Empty crops and sizes are refused before the document is touched, so there is nothing to
    // undo.
    if (in.crop.cx <= 0 || in.crop.cy <= 0 || size.cx == 0 || size.cy == 0) {
        ShowErrorCode(0x01010001);
        return false;
    }
    // Redrawing stays off until all steps are done. There must be no return before it is switched
    // on again below.
    PCX_SetAutoRedraw(m_document, 0);
    bool ok = true;
    {
        const CUndoGroupScope group(m_document);
        // The viewport comes first, then the zoom that fits it to the target. Each later step runs
        // only while code is still 0.
        int code = PCX_SetPictureViewport(m_document, m_area, crop.left, crop.top, in.crop.cx, in.crop.cy);
        // The frame's top-left corner stays in place; only its size changes. The computed size may
        // be negative, so its absolute value is used.
        const PcxXYWH target{m_frame.left, m_frame.top, std::abs(size.cx), std::abs(size.cy)};
        if (code == 0)
            code = PCX_SetPictureZoomXY(m_document, m_area, &target, 0);
        if (code == 0 && PCX_GetPicturePress(m_document, m_area, &now.shown, &now.placed) == 0) {
            // The frame takes the picture's new placement.
            if (PcxAreaRecord* record = PCX_GetAreaData(m_document, m_area))
                record->rect = {now.placed.x, now.placed.y, now.placed.x + now.placed.w, now.placed.y + now.placed.h};
            if (!CCardDocument::LayoutArea(m_document, m_area))
                code = static_cast<int>(kTrimLayoutFailed);
        }
        // A failure in any step cancels the whole group, so no half-applied crop is kept.
        if (code != 0) {
            group.Cancel();
            ShowErrorCode(static_cast<DWORD>(code));
            ok = false;
        }
    }
    PCX_SetAutoRedraw(m_document, 1);
    return ok;
}

void CTrimmingDialog::SaveProfile() {
    // The entries must match what OnInit reads: 1 to 4 are the window's edges on the screen, 5 is
    // the zoom link.
    CLongDialogProfile<5> profile(kTrimmingProfile);
    RECT r{};
    ::GetWindowRect(GetHwnd(), &r);
    profile.item[1] = r.left;
    profile.item[2] = r.top;
    profile.item[3] = r.right;
    profile.item[4] = r.bottom;
    profile.item[5] = m_zoomLink ? 1 : 0;
    profile.Save();
}

void CTrimmingDialog::Close(INT_PTR result) {
    // Saved while the window still exists, since its rectangle is read. Fail goes directly to End,
    // so a failed start does not overwrite the saved place.
    SaveProfile();
    End(result);
}

// A null document means the active one, and a negative area the selected one. Without a document
// the result is 0; without a picture area it is kPendingError, with the error already shown.
INT_PTR RunTrimmingDialog(bool newPicture, PCXDOC document, int area, HWND owner) {
    if (!document) {
        CCardDocument* cards = GetCardDocument();
        document = cards ? cards->GetActiveDoc() : nullptr;
    }
    if (!document) {
        ShowErrorCode(0x0F800001);
        return 0;
    }
    if (area < 0 && FindSelectedArea(document, area) != 0)
        area = -1;
    const PcxAreaRecord* record = area >= 0 ? PCX_GetAreaData(document, area) : nullptr;
    if (!record || record->areaType != 5) {
        ShowErrorCode(kTrimNotAPicture);
        return CTrimmingDialog::kPendingError;
    }
    // Cancel leaves the card as it was, unsaved changes and backups alike.
    const int edited = PCX_GetEditFlag(document);
    const int backedUp = PCX_GetBackuped(document);
    INT_PTR result = IDCANCEL;
    std::uint32_t pending = 0;
    {
        const CUndoGroupScope group(document);
        PCX_DoChangePicture(document, area, 0);
        PCX_SetStateFlag(document, 1);
        // Declared outside the dialog's block, so the picture outlives the dialog and the view
        // that refers to it.
        const TrimPicture picture = LoadTrimPicture(document, area);
        if (picture.Empty()) {
            // If the frame's image is available although nothing could be loaded, the call ends
            // quietly as a cancel; otherwise the missing picture is reported.
            pending = IsPictureFrameImageAvailable(document, area) ? 0 : kPictureNotFound;
            result = pending ? CTrimmingDialog::kPendingError : IDCANCEL;
        } else {
            CTrimmingDialog dialog(document, area, picture, newPicture);
            result = dialog.DoModal(owner);
            pending = dialog.PendingError();
        }
        PCX_ClearStateFlag(document, 1);
        // For a new picture the group is kept even after a cancel; for an existing one everything
        // but OK cancels it.
        if (result != IDOK && !newPicture)
            group.Cancel();
    }
    // Done after the undo group has closed, so that nothing the group does can change the restored
    // flags again.
    if (result == IDCANCEL) {
        PCX_SetEditFlag(document, edited);
        PCX_SetBackuped(document, backedUp);
    }
    // The message waits until the dialog is gone and the group is closed.
    if (result == CTrimmingDialog::kPendingError && pending)
        ShowErrorCode(pending);
    if (CCardDocument* cards = GetCardDocument())
        RefreshCardSheetView(cards->GetCurrentSheetView());
    return result;
}
