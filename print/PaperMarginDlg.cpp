/*
 * Edits a card's four paper margins, each in a length field with a unit button. OnInit loads
 * margins and engine minimums into a CPaperMargins object, which holds the working values while
 * the dialog is open. Typing only marks a field; leaving it, switching the unit or pressing OK
 * commits its text to that object, and ShowFields writes the kept values back. The document
 * changes only in Apply, after OK.
 */
#include "print/PaperMarginDlg.h"

#include "card/UndoGroupScope.h"
#include "layout/core/PrintPlan.h"
#include "uilib/dialog/DialogObject.h"
#include "uilib/units/LengthFields.h"
#include "framework/FwDialog.h"

namespace {

using Edge = CPaperMargins::Edge;

LengthFieldIds FieldOf(int edge)
{
    const int* ids = CPaperMarginDlg::kFields[edge];
    return {ids[0], ids[1], ids[2], ids[3]};
}

}  // namespace

SIZE PrintableCardSize(const PcxDocumentData& data)
{
    const qn::pcx::PrintSheet sheet(data);
    return SIZE{sheet.CardWidth(), sheet.CardHeight()};
}

INT_PTR CPaperMarginDlg::Run() { return RunDialogObject(kTemplate, parent_, DialogProc, this); }

INT_PTR CALLBACK CPaperMarginDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = DialogObject<CPaperMarginDlg>(dialog, message, lParam);
    if (!self)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        CFwDialogPlacement placement(dialog);
        self->dialog_ = dialog;
        // Without document data there is nothing to edit, so the dialog ends as cancelled;
        // margins_ is then still unset and must not be used.
        if (!self->OnInit())
            EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    case WM_COMMAND:
        return self->OnCommand(LOWORD(wParam), HIWORD(wParam));
    default:
        return FALSE;
    }
}

bool CPaperMarginDlg::OnInit()
{
    const PcxDocumentData* data = doc_ ? PCX_GetDocumentData(doc_) : nullptr;
    if (!data)
        return false;
    int minLeft = 0, minTop = 0, minRight = 0, minBottom = 0;
    if (!PCX_GetMinMargin(doc_, &minLeft, &minTop, &minRight, &minBottom))
        minLeft = minTop = minRight = minBottom = 0;
    const PcxRect& m = data->paperMargins;
    // Top, bottom, left, right in both arrays, so an edge's margin and minimum share one index.
    // The engine's margin calls go left, top, right, bottom instead.
    const std::int32_t margins[4] = {m.top, m.bottom, m.left, m.right};
    const std::int32_t minimums[4] = {minTop, minBottom, minLeft, minRight};
    const SIZE card = PrintableCardSize(*data);
    margins_ = std::make_unique<CPaperMargins>(card.cx, card.cy, margins, minimums);
    for (int edge = 0; edge < 4; ++edge)
        CLengthFields::SwitchUnitOnSpace(dialog_, FieldOf(edge));
    ShowFields();
    return true;
}

bool CPaperMarginDlg::OnCommand(int id, int code)
{
    if (id == IDOK) {
        // A field being typed in counts as left; all are read before any is
        // shown again. Untouched fields are not read back: an inch value on
        // screen is rounded.
        for (int edge = 0; edge < 4; ++edge)
            if (typed_[edge])
                Commit(static_cast<Edge>(edge));
        // 3 tells the caller that the engine refused the margins and that the error code is
        // waiting.
        EndDialog(dialog_, Apply() ? IDOK : 3);
        return true;
    }
    if (id == IDCANCEL) {
        EndDialog(dialog_, IDCANCEL);
        return true;
    }
    for (int edge = 0; edge < 4; ++edge) {
        if (id == kFields[edge][0] && code == EN_CHANGE && !showing_) {
            typed_[edge] = true;
            return true;
        }
        if (id == kFields[edge][0] && code == EN_KILLFOCUS && !showing_) {
            Commit(static_cast<Edge>(edge));
            // A value cut to its limits, or no number at all, shows what is kept.
            ShowFields();
            return true;
        }
        if (id == kFields[edge][1] && code == BN_CLICKED) {
            // Read before the unit changes; afterwards the typed number would be taken in the new
            // unit.
            Commit(static_cast<Edge>(edge));
            fields_.NextUnit();
            ShowFields();
            SetFocus(GetDlgItem(dialog_, kFields[edge][0]));
            return true;
        }
    }
    return false;
}

void CPaperMarginDlg::Commit(Edge edge)
{
    typed_[edge] = false;
    std::int32_t value = 0;
    // When no value can be read the margin keeps its last one, which the next ShowFields puts back
    // on screen.
    if (fields_.Read(dialog_, kFields[edge][0], margins_->Value(edge), value))
        margins_->Set(edge, value);
}

void CPaperMarginDlg::ShowFields()
{
    // Setting a field's text must not commit it again.
    const bool was = showing_;
    showing_ = true;
    for (int edge = 0; edge < 4; ++edge) {
        const CPaperMargins::Limits limits = margins_->LimitsOf(static_cast<Edge>(edge));
        fields_.Show(dialog_, FieldOf(edge), margins_->Value(static_cast<Edge>(edge)), {limits.low, limits.high});
    }
    showing_ = was;
}

bool CPaperMarginDlg::Apply()
{
    const PcxRect& m = PCX_GetDocumentData(doc_)->paperMargins;
    const std::int32_t left = margins_->Value(CPaperMargins::kLeft), top = margins_->Value(CPaperMargins::kTop),
                       right = margins_->Value(CPaperMargins::kRight),
                       bottom = margins_->Value(CPaperMargins::kBottom);
    // Unchanged margins count as success and leave both the undo history and the edit flag alone.
    if (m.left == left && m.top == top && m.right == right && m.bottom == bottom)
        return true;
    {
        const CUndoGroupScope group(doc_);
        if (!PCX_SetDocumentMargin(doc_, left, top, right, bottom)) {
            pendingError_ = PCX_GetLastError(doc_);
            return false;
        }
    }
    // Reached only once the engine has accepted the margins, so a refusal keeps the undo history.
    // The block above has already closed the group, so the history is not cleared while one is
    // open.
    PCX_UndoClear(doc_);
    PCX_SetEditFlag(doc_, 1);
    return true;
}
