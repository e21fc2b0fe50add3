/*
 * Edits the two offsets in a modal dialog, with vertical_ and horizontal_ as the working state
 * between the controls and the profile. OnInit loads them from the profile, Read takes the boxes
 * and radios into them, and Show writes them back to the controls. A handler therefore calls Read
 * before it steps, draws, prints or stores, or it would work on values older than what the user
 * typed. Nothing reaches the profile or the document before OK.
 */
#include "print/PaperPositionDialog.h"

#include <algorithm>

#include "uilib/dialog/DialogObject.h"
#include "print/PrintProfiles.h"
#include "uilib/dialog/QxMessageBox.h"
#include "framework/FwDialog.h"

namespace {

constexpr std::uint32_t kAskTestPrint = 0x0F801129;
constexpr std::uint32_t kPositionOutOfRange = 0x0F80F102;
constexpr int kAnswerStop = 6;
constexpr int kCardWidthMm = 100, kCardHeightMm = 148, kLimitMm = 20;

}  // namespace

INT_PTR CPaperPositionDialog::Run()
{
    return RunDialogObject(kTemplate, parent_, DialogProc, this);
}

INT_PTR CALLBACK CPaperPositionDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A dialog receives messages such as WM_SETFONT ahead of WM_INITDIALOG, so the cases below
    // test self before using it.
    auto* self = DialogObject<CPaperPositionDialog>(dialog, message, lParam);
    switch (message) {
    case WM_INITDIALOG: {
        CFwDialogPlacement placement(dialog);
        self->dialog_ = dialog;
        // EndDialog during WM_INITDIALOG closes the dialog before it is shown, and Run then
        // returns 3 with pendingError_ already set by OnInit.
        if (!self->OnInit())
            EndDialog(dialog, 3);
        return TRUE;
    }
    case WM_COMMAND:
        return self && self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DRAWITEM:
        if (self && wParam == kPreview) {
            self->DrawPreview(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

bool CPaperPositionDialog::OnInit()
{
    if (!doc_ || !PCX_GetDocumentData(doc_)) {
        pendingError_ = doc_ ? PCX_GetLastError(doc_) : 0x0F80000A;
        return false;
    }
    // The starting values come from the profile, not from the document's current print values.
    const PrintShift stored = PrintShiftOfProfile(CPaperPositionProfile());
    vertical_ = PositionAxis::FromStored(stored.vertical);
    horizontal_ = PositionAxis::FromStored(stored.horizontal);
    Show();
    return true;
}

void CPaperPositionDialog::Show()
{
    // SetDlgItemTextW makes an edit box send EN_CHANGE at once. Without this flag, writing the
    // vertical box would run Read while the horizontal box still holds its old text, and
    // horizontal_ would fall back to that.
    showing_ = true;
    CheckRadioButton(dialog_, kUp, kDown, vertical_.positive ? kDown : kUp);
    CheckRadioButton(dialog_, kLeft, kRight, horizontal_.positive ? kRight : kLeft);
    for (const auto& [id, axis] : {std::pair{kVerticalBox, vertical_}, std::pair{kHorizontalBox, horizontal_}}) {
        wchar_t text[16];
        swprintf(text, 16, L"%d.%d", axis.tenths / 10, axis.tenths % 10);
        SetDlgItemTextW(dialog_, id, text);
    }
    showing_ = false;
    InvalidateRect(GetDlgItem(dialog_, kPreview), nullptr, TRUE);
}

bool CPaperPositionDialog::Read()
{
    bool ok = true;
    // Pointers, so that the members themselves change. A box that fails keeps its axis's last good
    // tenths, while the other box and the radios are still taken over.
    for (const auto& [id, axis] : {std::pair{kVerticalBox, &vertical_}, std::pair{kHorizontalBox, &horizontal_}}) {
        wchar_t text[16] = {};
        GetDlgItemTextW(dialog_, id, text, 16);
        wchar_t* end = nullptr;
        const double mm = wcstod(text, &end);
        // The number must fill the whole box: an empty box and "1.5 mm" are refused, 0 and 20.0
        // are accepted.
        if (end == text || *end != L'\0' || mm < 0 || mm > PositionAxis::kMaxTenths / 10.0) {
            ok = false;
            continue;
        }
        // Rounds to the nearest tenth, so 1.25 becomes 13 tenths.
        axis->tenths = static_cast<int>(mm * 10 + 0.5);
    }
    vertical_.positive = IsDlgButtonChecked(dialog_, kDown) == BST_CHECKED;
    horizontal_.positive = IsDlgButtonChecked(dialog_, kRight) == BST_CHECKED;
    return ok;
}

bool CPaperPositionDialog::OnCommand(int id, int code)
{
    switch (id) {
    case IDOK:
        if (!Read()) {
            ShowErrorCode(kPositionOutOfRange);
            return true;
        }
        Store();
        EndDialog(dialog_, IDOK);
        return true;
    case IDCANCEL:
        EndDialog(dialog_, IDCANCEL);
        return true;
    case kArrowUp:
    case kArrowDown:
    case kArrowLeft:
    case kArrowRight: {
        // Takes in a typed value first, so the arrow steps from it. The result is ignored: a box
        // that cannot be read steps from its last good value, and Show replaces the bad text.
        Read();
        PositionAxis& axis = id == kArrowUp || id == kArrowDown ? vertical_ : horizontal_;
        axis.Step(id == kArrowDown || id == kArrowRight);
        Show();
        SetFocus(GetDlgItem(dialog_, id == kArrowUp || id == kArrowDown ? kVerticalBox : kHorizontalBox));
        return true;
    }
    case kUp:
    case kDown:
    case kLeft:
    case kRight:
        Read();
        InvalidateRect(GetDlgItem(dialog_, kPreview), nullptr, TRUE);
        return true;
    case kVerticalBox:
    case kHorizontalBox:
        // Comes with each change while typing, so an unreadable box leaves the preview as it is
        // and raises no message; that waits for OK or the test print.
        if (code == EN_CHANGE && !showing_ && Read())
            InvalidateRect(GetDlgItem(dialog_, kPreview), nullptr, TRUE);
        return true;
    case kTestPrint:
        OnTestPrint();
        return true;
    default:
        return false;
    }
}

void CPaperPositionDialog::Store() const
{
    CPaperPositionProfile profile;
    // PrintShift takes horizontal first, whereas testPrint_ takes vertical first.
    StorePrintShift(profile, PrintShift{horizontal_.Stored(), vertical_.Stored()});
    // Saved before the document is updated, because ApplyPaperPositionProfile is given the
    // document data but not this profile object.
    profile.Save();
    if (PcxDocumentData* data = PCX_GetDocumentData(doc_))
        ApplyPaperPositionProfile(*data);
}

void CPaperPositionDialog::OnTestPrint()
{
    if (!Read()) {
        ShowErrorCode(kPositionOutOfRange);
        return;
    }
    const int answer = AskMessageCode(kAskTestPrint);
    // An empty testPrint_ has to be caught here, since calling an empty std::function throws.
    if (answer == kAnswerStop || answer == -1 || !testPrint_)
        return;
    const HCURSOR kept = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    testPrint_(vertical_.Stored(), horizontal_.Stored());
    SetCursor(kept);
}

void CPaperPositionDialog::DrawPreview(const DRAWITEMSTRUCT& item) const
{
    const RECT& area = item.rcItem;
    FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
    // The card with room for the largest shift on each side.
    const int spanW = kCardWidthMm + 2 * kLimitMm, spanH = kCardHeightMm + 2 * kLimitMm;
    // Pixels per millimetre, the smaller of the two fits. The span is 140 x 188 mm, so an area of
    // 280 x 376 pixels gives 2, a card of 200 x 296 and a left and top edge 40 pixels in.
    const double scale = std::min((area.right - area.left) / static_cast<double>(spanW),
                                  (area.bottom - area.top) / static_cast<double>(spanH));
    const int left = area.left + static_cast<int>(((area.right - area.left) - spanW * scale) / 2 + kLimitMm * scale);
    const int top = area.top + static_cast<int>(((area.bottom - area.top) - spanH * scale) / 2 + kLimitMm * scale);
    const int width = static_cast<int>(kCardWidthMm * scale), height = static_cast<int>(kCardHeightMm * scale);
    SelectObject(item.hDC, GetStockObject(WHITE_BRUSH));
    SelectObject(item.hDC, GetStockObject(BLACK_PEN));
    Rectangle(item.hDC, left, top, left + width, top + height);
    const int dx = static_cast<int>(std::clamp(horizontal_.PreviewMillimetres(), -kLimitMm, kLimitMm) * scale);
    const int dy = static_cast<int>(std::clamp(vertical_.PreviewMillimetres(), -kLimitMm, kLimitMm) * scale);
    // A hollow brush keeps the white card visible under the shifted frame.
    SelectObject(item.hDC, GetStockObject(NULL_BRUSH));
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(item.hDC, pen);
    Rectangle(item.hDC, left + dx, top + dy, left + dx + width, top + dy + height);
    // The pen must be out of the device context before it is deleted.
    SelectObject(item.hDC, old);
    DeleteObject(pen);
}
