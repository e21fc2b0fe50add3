/*
 * Runs a page of thumbnails whose current picture goes onto the card. Enter, a click on the
 * current thumbnail and the auto review all end in ApplyCurrent, which asks the derived page for
 * the file and hands it to the owning panel. The review is a chain of timer ticks: each one moves
 * on, applies the picture and asks for the next tick, and the first failure ends the chain. Size
 * changes run through LayOut, then the grid, then the buttons. The derived page supplies the file
 * and the layout.
 */
#include "card/message/picture/PictureGridPage.h"

#include <algorithm>
#include <utility>

#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/message/picture/IllustPanel.h"
#include "card/message/samples/ReviewSpeedMenu.h"
#include "controls/list/QNImageList.h"
#include "misc/core/Cp932.h"
#include "services/content/OperationSounds.h"
#include "services/panes/PaneHost.h"
#include "services/settings/UserSettings.h"
#include "uilib/controls/QxCustomControl.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kChangeSound = 13;

bool PictureFrameSelected() {
    CCardDocument* cards = GetCardDocument();
    PCXDOC document = cards ? cards->GetActiveDoc() : nullptr;
    return document && IsAreaTypeSelected(document, kPictureAreaType);
}

}  // namespace

CPictureGridPage::CPictureGridPage(UINT templateId, CIllustPanel& owner, int pageKind, Ids ids,
                                   ThumbnailGridRule rule)
    : CW2Dialog(templateId), m_owner(owner), m_pageKind(pageKind), m_ids(ids), m_sizer(2, rule),
      m_reviewer(ids.review, kReviewTimer) {
    m_wDialogOptions |= kDialogNoWindowless;
}

// The window is destroyed here, while m_reviewer still exists, because WM_DESTROY stops the review
// through it.
CPictureGridPage::~CPictureGridPage() {
    if (m_hWnd)
        DestroyWindow();
}

CQNImageList* CPictureGridPage::Grid() const { return CQNImageList::FromDialogItem(m_hWnd, m_ids.grid); }

int CPictureGridPage::TabIndex() const { return m_owner.TabOf(static_cast<CIllustPanel::PageKind>(m_pageKind)); }

// GetWindowRect answers in screen coordinates. Both corners are mapped as two points into the
// page's client area, the coordinates MoveWindow takes for a child.
RECT CPictureGridPage::ChildRect(int id) const {
    RECT rect{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, id), &rect);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CPictureGridPage::MoveChild(int id, const RECT& from, int x, int y, int w, int h) const {
    ::MoveWindow(::GetDlgItem(m_hWnd, id), from.left + x, from.top + y, from.right - from.left + w,
                 from.bottom - from.top + h, TRUE);
}

void CPictureGridPage::Sound(int id) const {
    IPaneHost* host = GetPaneHost();
    if (CUserSettings* settings = host ? host->GetUserSettings() : nullptr)
        PlayOperationSound(*settings, id);
}

BOOL CPictureGridPage::OnInitDialog() {
    CW2Dialog::OnInitDialog();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // The size the template gave, from which dx and dy are measured later. A width of zero means
    // the dialog is not initialised yet.
    m_initial = {client.right, client.bottom};
    static constexpr std::pair<int Ids::*, const char*> kTips[] = {
        {&Ids::larger, "表示サイズを大きく"},
        {&Ids::smaller, "表示サイズを小さく"},
        {&Ids::review, "サンプル自動確認の実行／停止"},
        {&Ids::speed, "確認速度の設定"},
    };
    for (const auto& [member, tip] : kTips)
        AddItemTool(::GetDlgItem(m_hWnd, m_ids.*member), qn::misc::Utf8ToCp932(tip).c_str(), FALSE);
    if (CQNImageList* grid = Grid())
        grid->SetFramePictures(TRUE);
    m_reviewer.Attach(m_hWnd);
    return TRUE;
}

void CPictureGridPage::LayoutGrid() { m_sizer.LayOut(Grid()); }

void CPictureGridPage::SelectFirst() {
    CQNImageList* grid = Grid();
    // The grid counts its items from 1, and 0 or less stands for no current one.
    if (grid && grid->GetCount() > 0)
        grid->AccessSetCurSel(1);
}

void CPictureGridPage::StepSize(int step) {
    // At the end of the size range nothing changed, so there is no sound and no button to update.
    if (!m_sizer.Step(Grid(), step))
        return;
    Sound(kChangeSound);
    UpdateControls();
}

void CPictureGridPage::UpdateControls() {
    if (!m_hWnd)
        return;
    CQNImageList* grid = Grid();
    const bool pictures = grid && grid->GetCount() > 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, m_ids.smaller), pictures && m_sizer.CanShrink(grid));
    ::EnableWindow(::GetDlgItem(m_hWnd, m_ids.larger), pictures && m_sizer.CanGrow(grid));
    ::EnableWindow(::GetDlgItem(m_hWnd, m_ids.review), pictures);
    ::EnableWindow(::GetDlgItem(m_hWnd, m_ids.speed), pictures);
}

// With picture frames selected their picture is replaced. Without any, only the user's own choice
// makes a new frame; the review gets false, which its callers take as the signal to stop.
bool CPictureGridPage::ApplyCurrent(bool fromReview) {
    const std::wstring file = CurrentFile();
    if (file.empty())
        return false;
    if (PictureFrameSelected())
        return m_owner.ChangeSelectedPictures(TabIndex(), file, Whereabouts(), !fromReview);
    return !fromReview && m_owner.AddPictureFrame(TabIndex(), file, Whereabouts());
}

void CPictureGridPage::OnReviewButton() {
    if (!m_reviewer.Toggle(Grid(), m_owner.ReviewSpeed()))
        return;
    // The frame is checked only after the toggle has started the review, so StopReview has to undo
    // that before the message appears.
    if (!PictureFrameSelected()) {
        StopReview();
        ShowMessageCode(kNoPictureFrame);
        return;
    }
    if (!ApplyCurrent(true))
        StopReview();
}

void CPictureGridPage::StopReview() { m_reviewer.Stop(); }

void CPictureGridPage::OnReviewTick() {
    if (m_reviewer.Tick(Grid()) == 0)
        return;
    // Checked again at each step, since the user can change the selection between two ticks.
    if (!PictureFrameSelected()) {
        StopReview();
        ShowMessageCode(kNoPictureFrame);
        return;
    }
    if (!ApplyCurrent(true)) {
        StopReview();
        return;
    }
    // Reached only after the picture went in. The speed is read anew, so a change in the speed
    // menu counts from the next picture.
    m_reviewer.Continue(m_owner.ReviewSpeed());
}

void CPictureGridPage::ShowSpeedMenu() {
    // A result of 0 leaves the speed as it is.
    if (const int seconds = ChooseReviewSpeed(m_hWnd, ::GetDlgItem(m_hWnd, m_ids.speed), m_owner.ReviewSpeed()))
        m_owner.SetReviewSpeed(seconds);
}

BOOL CPictureGridPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // The review lasts only while its button has the focus; going to another control ends it.
    if (id == m_ids.review && HIWORD(wParam) == BN_KILLFOCUS) {
        StopReview();
        return TRUE;
    }
    if (HIWORD(wParam) != BN_CLICKED)
        return CW2Dialog::OnCommand(wParam, lParam);
    if (id == m_ids.larger)
        StepSize(1);
    else if (id == m_ids.smaller)
        StepSize(-1);
    else if (id == m_ids.review)
        OnReviewButton();
    else if (id == m_ids.speed)
        ShowSpeedMenu();
    else
        return CW2Dialog::OnCommand(wParam, lParam);
    return TRUE;
}

BOOL CPictureGridPage::PreTranslateMessage(MSG* msg) {
    HWND grid = ::GetDlgItem(m_hWnd, m_ids.grid);
    if (msg->hwnd == grid) {
        // Enter is taken here, before the dialog's own key handling can treat it as the default
        // button.
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
            ApplyCurrent(false);
            return TRUE;
        }
        // A click on the thumbnail already current chooses it; another
        // only becomes current.
        if (PressesCurrentThumbnail(msg, Grid(), true)) {
            ApplyCurrent(false);
            return TRUE;
        }
    }
    return CW2Dialog::PreTranslateMessage(msg);
}

LRESULT CPictureGridPage::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE: {
        const LRESULT result = CW2Dialog::WindowProc(msg, wParam, lParam);
        // Sizes that arrive before OnInitDialog are passed over, because the controls' places are
        // not recorded yet. A page smaller than its template is laid out at template size: with a
        // template width of 400, 460 gives dx 60 and 350 gives dx 0.
        if (m_initial.cx != 0) {
            LayOut(std::max(0, LOWORD(lParam) - static_cast<int>(m_initial.cx)),
                   std::max(0, HIWORD(lParam) - static_cast<int>(m_initial.cy)));
            // The grid control must have its new size before its thumbnails are arranged in it.
            LayoutGrid();
            UpdateControls();
        }
        return result;
    }
    case WM_TIMER:
        if (wParam == kReviewTimer) {
            OnReviewTick();
            return 0;
        }
        break;
    case WM_DESTROY: StopReview(); break;
    default: break;
    }
    return CW2Dialog::WindowProc(msg, wParam, lParam);
}
