/*
 * Edits the sheet and label measures of a card through one CLabelSheetGeometry, which both tab
 * pages, the preview and the final apply read. Typing only marks a field; leaving it, pressing its
 * unit button or choosing OK reads the text, stores it in the geometry and shows every field
 * again, since one new value can move the limits of the others. OK then compares the geometry with
 * the copy taken at opening and touches the document only when they differ.
 */
#include "print/PaperSizeDlg.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "card/CardDocument.h"
#include "card/FrameEditing.h"
#include "card/format/PostalBoxPositions.h"
#include "layout/core/PrintPlan.h"
#include "uilib/dialog/DialogObject.h"
#include "print/LabelSheetPaper.h"
#include "print/PaperDictionaryLists.h"
#include "print/PaperMarginDlg.h"
#include "print/PrintProfiles.h"
#include "framework/FwDialog.h"

namespace {

using Axis = CLabelSheetGeometry::AxisId;
constexpr Axis kAcross = CLabelSheetGeometry::kA, kDown = CLabelSheetGeometry::kB;
constexpr std::uint32_t kNoSheet = 0x01010001;

// A length field of the pages and what it edits.
struct LengthRow {
    const LengthFieldIds* ids;
    // Index into pages_: 0 for the sheet page, 1 for the label page.
    int tab;
    Axis axis;
    enum What { kExtent, kSize, kMargin, kGap } what;
};
// Drives showing, reading and storing alike, so a length field added here also needs its kind
// handled in ValueOf, LimitsOf and Store.
constexpr LengthRow kRows[] = {
    {&CPaperSizeDlg::kWidth, 0, kAcross, LengthRow::kExtent},
    {&CPaperSizeDlg::kLength, 0, kDown, LengthRow::kExtent},
    {&CPaperSizeDlg::kLabelWidth, 1, kAcross, LengthRow::kSize},
    {&CPaperSizeDlg::kLabelLength, 1, kDown, LengthRow::kSize},
    {&CPaperSizeDlg::kLeftMargin, 1, kAcross, LengthRow::kMargin},
    {&CPaperSizeDlg::kTopMargin, 1, kDown, LengthRow::kMargin},
    {&CPaperSizeDlg::kGapAcross, 1, kAcross, LengthRow::kGap},
    {&CPaperSizeDlg::kGapDown, 1, kDown, LengthRow::kGap},
};

// Matches the value field and the unit button of a row but not its limit labels, so a command from
// any other control yields null and callers must test for it.
const LengthRow* RowOf(int id)
{
    for (const LengthRow& row : kRows)
        if (row.ids->value == id || row.ids->unit == id)
            return &row;
    return nullptr;
}

std::int32_t ValueOf(const CLabelSheetGeometry::Axis& axis, LengthRow::What what)
{
    switch (what) {
    case LengthRow::kExtent: return axis.extent;
    case LengthRow::kSize: return axis.size;
    case LengthRow::kMargin: return axis.margin;
    default: return axis.gap;
    }
}

LengthLimits LimitsOf(const CLabelSheetGeometry::Axis& axis, LengthRow::What what)
{
    switch (what) {
    case LengthRow::kExtent:
        // The stricter bound wins on either side: geometry limits of 3000 to 120000 would come out
        // as 5000 to 99990, while 8000 to 60000 would stay as they are.
        return {std::max(axis.extentLimits.low, CPaperSizeDlg::kSmallestSheet),
                std::min(axis.extentLimits.high, CPaperSizeDlg::kLargestSheet)};
    case LengthRow::kSize: return {axis.sizeLimits.low, axis.sizeLimits.high};
    case LengthRow::kMargin: return {axis.marginLimits.low, axis.marginLimits.high};
    default: return {axis.gapLimits.low, axis.gapLimits.high};
    }
}

// A count as typed (full-width digits too); false for anything but a whole number.
bool ReadCount(HWND page, int id, int& out)
{
    wchar_t text[32] = {};
    GetDlgItemTextW(page, id, text, 32);
    // The length parser works in hundredths, so a whole count is a multiple of 100: "3" reads as
    // 300 and gives 3, while "2.5" reads as 250, leaves 50 and is refused. The range is not
    // checked here.
    std::int32_t hundredths = 0;
    if (!ParseBoxLength(text, hundredths) || hundredths % 100 != 0)
        return false;
    out = hundredths / 100;
    return true;
}

std::wstring PaperName(int paper)
{
    // Apply stores paper -1 for a sheet of the user's own, which has no dictionary entry to look
    // up.
    if (paper < 0)
        return L"ユーザー";
    std::u16string name = PaperText(paper, 1).value_or(u"");
    const std::u16string product = PaperText(paper, 2).value_or(u"");
    if (!product.empty())
        name += u"　" + product;
    return std::wstring(name.begin(), name.end());
}

// The right and bottom margins are left out, so records that differ only there count as the same
// sheet.
bool SameSheet(const LabelSheetRecord& a, const LabelSheetRecord& b)
{
    return a.orientation == b.orientation && a.extentX == b.extentX && a.extentY == b.extentY &&
           a.countX == b.countX && a.countY == b.countY && a.sizeX == b.sizeX && a.sizeY == b.sizeY &&
           a.marginLeft == b.marginLeft && a.marginTop == b.marginTop && a.gapX == b.gapX && a.gapY == b.gapY;
}

}  // namespace

INT_PTR CPaperSizeDlg::Run() { return RunDialogObject(kTemplate, parent_, DialogProc, this); }

INT_PTR CALLBACK CPaperSizeDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = DialogObject<CPaperSizeDlg>(dialog, message, lParam);
    if (!self)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        CFwDialogPlacement placement(dialog);
        self->dialog_ = dialog;
        // Ending with IDCANCEL tells the caller that nothing changed when the document has no data
        // or a page could not be created.
        if (!self->OnInit())
            EndDialog(dialog, IDCANCEL);
        return FALSE;  // the focus is on the width field
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            // Pressing Enter sends IDOK while the focus is still in a field, so no EN_KILLFOCUS
            // has stored its text yet. Without this step Apply would miss the last number typed.
            self->CommitTyped();
            const bool applied = self->Apply();
            EndDialog(dialog, applied ? IDOK : 3);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom != static_cast<UINT_PTR>(kTabs))
            return FALSE;
        // A nonzero message result forbids the tab change, so a plain sheet stores 1 here and
        // stays on the first page. The result counts only because the procedure returns TRUE.
        if (header->code == TCN_SELCHANGING) {
            // タック情報 is for label sheets only.
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT, !self->labels_);
            return TRUE;
        }
        if (header->code == TCN_SELCHANGE)
            self->ShowPage(static_cast<int>(SendDlgItemMessageW(dialog, kTabs, TCM_GETCURSEL, 0, 0)));
        return TRUE;
    }
    case WM_DRAWITEM: {
        if (wParam != kPreview)
            return FALSE;
        // The values are taken from the geometry at each paint, so after a change it is enough to
        // invalidate the control.
        const CLabelSheetGeometry::Axis& across = self->geometry_.GetAxis(kAcross);
        const CLabelSheetGeometry::Axis& down = self->geometry_.GetAxis(kDown);
        PaperPreviewValues sheet;
        sheet.width = across.extent;
        sheet.height = down.extent;
        sheet.labels = self->labels_;
        sheet.columns = across.count;
        sheet.rows = down.count;
        sheet.gapAcross = across.gap;
        sheet.gapDown = down.gap;
        sheet.left = across.margin;
        sheet.right = across.FarMargin();
        sheet.top = down.margin;
        sheet.bottom = down.FarMargin();
        DrawPaperPreview(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), sheet, true);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK CPaperSizeDlg::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = DialogObject<CPaperSizeDlg>(page, message, lParam);
    if (!self)
        return FALSE;
    if (message == WM_COMMAND)
        return self->OnPageCommand(page, LOWORD(wParam), HIWORD(wParam));
    return FALSE;
}

bool CPaperSizeDlg::OnInit()
{
    const PcxDocumentData* data = doc_ ? PCX_GetDocumentData(doc_) : nullptr;
    if (!data)
        return false;
    LabelSheetRecord sheet = ReadLabelSheet(*data);
    labels_ = qn::pcx::PrintSheet(*data).IsLabelSheet();
    if (!labels_) {
        // A plain sheet is one label as large as the sheet: only its size is edited.
        sheet.countX = sheet.countY = 1;
        // Taken at its smallest and without margins or gaps, the label leaves the sheet's extents
        // the most room to shrink.
        sheet.sizeX = sheet.sizeY = CLabelSheetGeometry::kSmallestLabel;
        sheet.marginLeft = sheet.marginTop = sheet.marginRight = sheet.marginBottom = 0;
        sheet.gapX = sheet.gapY = 0;
    }
    geometry_.Set(sheet);
    // Read back from the geometry instead of copied from the record, so that an adjustment made by
    // Set is on both sides of the later comparison and does not count as an edit.
    geometry_.Get(opened_);

    HWND tabs = GetDlgItem(dialog_, kTabs);
    const wchar_t* captions[2] = {L"用紙情報", L"タック情報"};
    for (int i = 0; i < 2; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(captions[i]);
        SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    RECT area{};
    GetWindowRect(tabs, &area);
    // Turns the tab control's window rectangle into the area below its tabs. This is done in
    // screen coordinates; the mapping to the dialog comes after it because the pages are
    // positioned as the dialog's children.
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&area), 2);
    const UINT templates[2] = {kInfoPage, kTackPage};
    for (int i = 0; i < 2; ++i) {
        // Both pages get this same object, so PageProc works on the shared geometry and marks. If
        // the second page fails, the first goes with its parent dialog.
        pages_[i] = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templates[i]), dialog_, PageProc,
                                       reinterpret_cast<LPARAM>(this));
        if (!pages_[i])
            return false;
        // The pages are siblings of the tab control and must lie above it, or it would cover them.
        SetWindowPos(pages_[i], HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOACTIVATE);
    }
    EnableWindow(pages_[1], labels_);
    for (const LengthRow& row : kRows)
        CLengthFields::SwitchUnitOnSpace(pages_[row.tab], *row.ids);
    if (labels_ && PCX_GetPaperBehavior(data->paperId, kFixedLayoutBehavior)) {
        // A sheet sold with its labels in place keeps their number and gaps.
        const int paperClass = PCX_GetPaperBehavior(data->paperId, kPaperClassBehavior);
        // Only counts and gaps are locked; label size and margins stay editable. EnableGapRows
        // later recognises this case by the disabled count field, so the two must change together.
        if (paperClass == 1 || paperClass == 2)
            for (int id : {kCountAcross[0], kCountDown[0], kGapAcross.value, kGapAcross.unit, kGapDown.value,
                           kGapDown.unit})
                EnableWindow(GetDlgItem(pages_[1], id), FALSE);
    }
    const CPaperSizeProfile profile;
    CheckDlgButton(dialog_, kReposition, profile.reposition ? BST_CHECKED : BST_UNCHECKED);
    const std::wstring name = PaperName(data->paperId);
    for (HWND page : pages_)
        SetDlgItemTextW(page, kPaperName, name.c_str());
    ShowPages();
    ShowPage(0);
    SetFocus(GetDlgItem(pages_[0], kWidth.value));
    return true;
}

bool CPaperSizeDlg::OnPageCommand(HWND page, int id, int code)
{
    const LengthRow* row = RowOf(id);
    const bool count = id == kCountAcross[0] || id == kCountDown[0];
    if ((row && id == row->ids->value) || count) {
        // Setting a field's text sends EN_CHANGE at once. Without this test every value written by
        // ShowPages would be marked as typed and read back on OK.
        if (showing_)
            return false;
        if (code == EN_CHANGE)
            typed_.insert(id);
        else if (code == EN_KILLFOCUS)
            Commit(page, id);
        return true;
    }
    if (row && id == row->ids->unit && code == BN_CLICKED) {
        // The number must be read while the old unit still applies; after NextUnit the same digits
        // would mean another length. The unit belongs to the shared fields_, so ShowPages then
        // rewrites all the length fields.
        Commit(page, row->ids->value);
        fields_.NextUnit();
        ShowPages();
        SetFocus(GetDlgItem(page, row->ids->value));
        return true;
    }
    return false;
}

bool CPaperSizeDlg::ReadField(HWND page, int id, std::int32_t& value) const
{
    if (id == kCountAcross[0] || id == kCountDown[0]) {
        int count = 0;
        if (!ReadCount(page, id, count))
            return false;
        value = count;
        return true;
    }
    const LengthRow* row = RowOf(id);
    // The value now held goes along with the text, so Read has the exact length at hand beside
    // what the screen shows.
    return row && fields_.Read(page, row->ids->value, ValueOf(geometry_.GetAxis(row->axis), row->what), value);
}

void CPaperSizeDlg::Store(int id, std::int32_t value)
{
    // A stored value is no longer pending, so a later CommitTyped does not read the field again.
    typed_.erase(id);
    if (id == kCountAcross[0] || id == kCountDown[0]) {
        geometry_.SetCount(id == kCountAcross[0] ? kAcross : kDown, value);
        return;
    }
    const LengthRow* row = RowOf(id);
    if (!row)
        return;
    switch (row->what) {
    // Cut to the dialog's own range before the geometry sees it: 4000 becomes 5000 and 100000
    // becomes 99990.
    case LengthRow::kExtent: geometry_.SetExtent(row->axis, std::clamp(value, kSmallestSheet, kLargestSheet)); break;
    case LengthRow::kSize: geometry_.SetSize(row->axis, value); break;
    case LengthRow::kMargin: geometry_.SetMargin(row->axis, value); break;
    case LengthRow::kGap: geometry_.SetGap(row->axis, value); break;
    }
}

void CPaperSizeDlg::Commit(HWND page, int id)
{
    std::int32_t value = 0;
    if (ReadField(page, id, value))
        Store(id, value);
    // Also dropped when the text could not be read, so the rejected input is not tried again on
    // OK.
    typed_.erase(id);
    // A value cut to its limits, or no number at all, shows what is kept.
    ShowPages();
    PreviewChanged();
}

void CPaperSizeDlg::CommitTyped()
{
    // Every field typed in and not yet left counts, each read before any is
    // shown again (showing one rewrites the others). Untouched fields are
    // not read back: an inch value on screen is rounded.
    std::vector<std::pair<int, std::int32_t>> values;
    // The set gives the ids in ascending order, whatever the order of typing, and the values are
    // stored in that order too. The count across (13170) thus goes in before the label length
    // (13181). Storing waits for a second loop because Store erases from typed_, which must not
    // happen while it is being walked.
    for (int id : typed_) {
        // A control id exists on one of the two pages, so a failed lookup on the first means the
        // second.
        HWND page = GetDlgItem(pages_[0], id) ? pages_[0] : pages_[1];
        std::int32_t value = 0;
        if (ReadField(page, id, value))
            values.emplace_back(id, value);
    }
    typed_.clear();
    for (const auto& [id, value] : values)
        Store(id, value);
    ShowPages();
}

void CPaperSizeDlg::ShowPages()
{
    // The former state is put back at the end, so a call made while the flag is already set does
    // not clear it for its caller.
    const bool was = showing_;
    showing_ = true;
    for (const LengthRow& row : kRows) {
        const CLabelSheetGeometry::Axis& axis = geometry_.GetAxis(row.axis);
        fields_.Show(pages_[row.tab], *row.ids, ValueOf(axis, row.what), LimitsOf(axis, row.what));
    }
    // Each count shows its value, the fixed lower bound 1 and the most labels the geometry now
    // allows. The upper bound is worked out anew each time because sizes, margins and gaps affect
    // it.
    for (const auto& [ids, axis] : {std::pair{kCountAcross, kAcross}, std::pair{kCountDown, kDown}}) {
        SetDlgItemTextW(pages_[1], ids[0], std::to_wstring(geometry_.GetAxis(axis).count).c_str());
        SetDlgItemTextW(pages_[1], ids[1], L"1");
        SetDlgItemTextW(pages_[1], ids[2], std::to_wstring(geometry_.MaxCount(axis)).c_str());
    }
    SetDlgItemTextW(pages_[1], kSheetSize,
                    PaperSizeText(geometry_.GetAxis(kAcross).extent, geometry_.GetAxis(kDown).extent).c_str());
    EnableGapRows();
    showing_ = was;
}

void CPaperSizeDlg::EnableGapRows()
{
    if (!IsWindowEnabled(GetDlgItem(pages_[1], kCountAcross[0])) && labels_)
        return;  // a sheet sold with its labels in place
    for (const auto& [ids, axis] : {std::pair{kGapAcross, kAcross}, std::pair{kGapDown, kDown}}) {
        // A gap lies between two labels: one column has none, so its gap row is disabled, and a
        // count of 2 enables it again.
        const BOOL more = geometry_.GetAxis(axis).count > 1;
        for (int id : {ids.value, ids.unit, ids.low, ids.high})
            EnableWindow(GetDlgItem(pages_[1], id), more);
    }
}

void CPaperSizeDlg::ShowPage(int tab)
{
    ShowWindow(pages_[0], tab == 0 ? SW_SHOW : SW_HIDE);
    ShowWindow(pages_[1], tab == 1 ? SW_SHOW : SW_HIDE);
    PreviewChanged();
}

void CPaperSizeDlg::PreviewChanged() { InvalidateRect(GetDlgItem(dialog_, kPreview), nullptr, TRUE); }

bool CPaperSizeDlg::Changed() const
{
    LabelSheetRecord now;
    geometry_.Get(now);
    return !SameSheet(now, opened_);
}

bool CPaperSizeDlg::Apply()
{
    // An unchanged sheet counts as success. The document, its undo steps and the stored reposition
    // choice all stay as they were, even if the check box was switched.
    if (!Changed())
        return true;
    const PcxDocumentData* data = PCX_GetDocumentData(doc_);
    if (!data || data->paperRect.right <= 0 || data->paperRect.bottom <= 0) {
        pendingError_ = kNoSheet;
        return false;
    }
    const bool reposition = IsDlgButtonChecked(dialog_, kReposition) == BST_CHECKED;
    // Must be measured before the new paper is set, because the frames are later scaled by the old
    // card size against the new one.
    const SIZE oldCard = PrintableCardSize(*data);
    LabelSheetRecord sheet;
    geometry_.Get(sheet);
    bool applied = false;
    if (labels_) {
        applied = ApplyLabelSheet(doc_, sheet);
    } else {
        PcxPaperSettings paper = PaperOf(*data);
        paper.paperId = -1;
        // The record holds the upright sheet.
        paper.width = sheet.extentX;
        paper.height = sheet.extentY;
        const PcxRect& m = data->paperMargins;
        // The margins follow the sheet's direction, so they are tested against the geometry's
        // extents, not the upright ones of the record. Left and right margins of 500 each need a
        // width of at least 1000 plus kLeastPrintable.
        const std::int32_t across = geometry_.GetAxis(kAcross).extent, down = geometry_.GetAxis(kDown).extent;
        // Margins that would leave no card on the smaller sheet give way to the printer's minimum.
        const bool fit = m.left + m.right + CPaperMargins::kLeastPrintable <= across &&
                         m.top + m.bottom + CPaperMargins::kLeastPrintable <= down;
        const std::int32_t own[4] = {m.left, m.top, m.right, m.bottom}, least[4] = {-1, -1, -1, -1};
        applied = cards_.SetPaper(doc_, paper, fit ? own : least);
    }
    if (!applied) {
        pendingError_ = PCX_GetLastError(doc_);
        // Keeps PendingError nonzero after a refusal for which the engine gives no code of its
        // own.
        if (!pendingError_)
            pendingError_ = kNoSheet;
        return false;
    }
    if (reposition) {
        // The document data is fetched again, since the paper has changed since the first call.
        // Once the frames are scaled, each area is laid out anew to fit its frame.
        const SIZE newCard = PrintableCardSize(*PCX_GetDocumentData(doc_));
        ScaleFramesToPaper(doc_, newCard.cx, newCard.cy, oldCard.cx, oldCard.cy);
        for (int i = 0, n = PCX_GetAreaCount(doc_); i < n; ++i)
            PCX_LayoutExecute(doc_, i);
    }
    PCX_Redraw(doc_);
    // The undo steps were recorded on the former paper, so they are dropped once the new one is in
    // place.
    PCX_UndoClear(doc_);
    PCX_SetEditFlag(doc_, 1);
    // Reached only after a successful apply, so a cancelled or refused change does not alter the
    // remembered choice.
    CPaperSizeProfile profile;
    profile.reposition = reposition ? 1 : 0;
    profile.Save();
    return true;
}
