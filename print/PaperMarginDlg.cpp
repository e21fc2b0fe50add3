#include "print/PaperMarginDlg.h"

#include <cwchar>
#include <string>

#include "card/UndoGroupScope.h"
#include "layout/core/PrintPlan.h"
#include "print/DialogObject.h"

namespace {

using Edge = CPaperMargins::Edge;
constexpr std::int32_t kHundredthsPerInch = 2540;

std::wstring Length(std::int32_t hundredths, bool inches)
{
    wchar_t text[32];
    if (inches)
        std::swprintf(text, 32, L"%.2f", hundredths / static_cast<double>(kHundredthsPerInch));
    else
        std::swprintf(text, 32, L"%.1f", hundredths / 100.0);
    return text;
}

// What the field holds in 0.01 mm (truncated); false when it is no number.
bool ReadLength(HWND field, bool inches, std::int32_t& out)
{
    wchar_t text[32] = {};
    GetWindowTextW(field, text, 32);
    wchar_t* end = nullptr;
    const double value = std::wcstod(text, &end);
    while (end && (*end == L' ' || *end == L'\u3000'))
        ++end;
    if (end == text || (end && *end) || !(value > -1e6 && value < 1e6))
        return false;
    out = static_cast<std::int32_t>(value * (inches ? kHundredthsPerInch : 100));
    return true;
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
    case WM_INITDIALOG:
        self->dialog_ = dialog;
        if (!self->OnInit())
            EndDialog(dialog, IDCANCEL);
        return TRUE;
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
    const std::int32_t margins[4] = {m.top, m.bottom, m.left, m.right};
    const std::int32_t minimums[4] = {minTop, minBottom, minLeft, minRight};
    const SIZE card = PrintableCardSize(*data);
    margins_ = std::make_unique<CPaperMargins>(card.cx, card.cy, margins, minimums);
    ShowFields();
    return true;
}

bool CPaperMarginDlg::OnCommand(int id, int code)
{
    if (id == IDOK) {
        // A field being typed in counts as left; all are read before any is
        // shown again.
        for (int edge = 0; edge < 4; ++edge)
            Commit(static_cast<Edge>(edge));
        EndDialog(dialog_, Apply() ? IDOK : 3);
        return true;
    }
    if (id == IDCANCEL) {
        EndDialog(dialog_, IDCANCEL);
        return true;
    }
    for (int edge = 0; edge < 4; ++edge) {
        if (id == kFields[edge][0] && code == EN_KILLFOCUS && !showing_) {
            Commit(static_cast<Edge>(edge));
            // A value cut to its limits, or no number at all, shows what is kept.
            ShowFields();
            return true;
        }
        if (id == kFields[edge][1] && code == BN_CLICKED) {
            Commit(static_cast<Edge>(edge));
            inches_ = !inches_;
            ShowFields();
            SetFocus(GetDlgItem(dialog_, kFields[edge][0]));
            return true;
        }
    }
    return false;
}

void CPaperMarginDlg::Commit(Edge edge)
{
    std::int32_t value = 0;
    if (ReadLength(GetDlgItem(dialog_, kFields[edge][0]), inches_, value))
        margins_->Set(edge, value);
}

void CPaperMarginDlg::ShowFields()
{
    // Setting a field's text must not commit it again.
    const bool was = showing_;
    showing_ = true;
    const wchar_t* unit = inches_ ? L"inch" : L"mm";
    for (int edge = 0; edge < 4; ++edge) {
        const CPaperMargins::Limits limits = margins_->LimitsOf(static_cast<Edge>(edge));
        SetDlgItemTextW(dialog_, kFields[edge][0], Length(margins_->Value(static_cast<Edge>(edge)), inches_).c_str());
        SetDlgItemTextW(dialog_, kFields[edge][1], unit);
        SetDlgItemTextW(dialog_, kFields[edge][2], (Length(limits.low, inches_) + L" ～").c_str());
        SetDlgItemTextW(dialog_, kFields[edge][3], (Length(limits.high, inches_) + L" " + unit).c_str());
    }
    showing_ = was;
}

bool CPaperMarginDlg::Apply()
{
    const PcxRect& m = PCX_GetDocumentData(doc_)->paperMargins;
    const std::int32_t left = margins_->Value(CPaperMargins::kLeft), top = margins_->Value(CPaperMargins::kTop),
                       right = margins_->Value(CPaperMargins::kRight),
                       bottom = margins_->Value(CPaperMargins::kBottom);
    if (m.left == left && m.top == top && m.right == right && m.bottom == bottom)
        return true;
    {
        const CUndoGroupScope group(doc_);
        if (!PCX_SetDocumentMargin(doc_, left, top, right, bottom)) {
            pendingError_ = PCX_GetLastError(doc_);
            return false;
        }
    }
    PCX_UndoClear(doc_);
    PCX_SetEditFlag(doc_, 1);
    return true;
}
