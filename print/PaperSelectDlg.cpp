/*
 * Lets the user pick a paper by maker and product, previews it and sets it on the document. The
 * lists hold plain texts, so FindEntry turns the selected pair back into a dictionary key for both
 * the preview and OK. Control runs downwards: the maker and the usage filter decide the products
 * in FillProducts, and the product and the orientation decide the preview in ShowChosen. A change
 * higher up must therefore rerun the steps below it. Apply sets the paper, scales the frames if
 * asked, and saves the dialog's choices once the engine has accepted the paper.
 */
#include "print/PaperSelectDlg.h"

#include <algorithm>
#include <utility>

#include "card/CardDocument.h"
#include "card/FrameEditing.h"
#include "uilib/dialog/DialogObject.h"
#include "print/PaperDictionaryLists.h"
#include "print/PaperMarginDlg.h"
#include "print/PrintProfiles.h"
#include "misc/win/WideText.h"
#include "framework/FwDialog.h"

namespace {

using qn::misc::ToWide;
using qn::misc::ToU16;

// The combo's selection index is used directly as an index into this table, so both must keep the
// same order. Entry 0 stands for no filter.
constexpr const wchar_t* kUsages[] = {L"すべて",     L"はがき･カード", L"宛名･表示ラベル", L"名刺",
                                      L"写真シール", L"名前シール",    L"ＦＤ･ＭＯラベル", L"ＶＨＳラベル"};

// An entry that lacks the item is treated like one that has it as 0: it is not offered.
bool OfferedHere(int key)
{
    const auto offered = PaperNumber(key, kPaperSelectItem);
    return offered && *offered;
}

std::u16string ListText(HWND list, LRESULT index)
{
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
    if (length < 0)
        return {};
    // One character more than the length, because LB_GETTEXT also writes the terminating null; the
    // resize below takes it off again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return ToU16(text);
}

void SelectText(HWND list, const std::u16string& text)
{
    const LRESULT at = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(ToWide(text).c_str()));
    // A text that is not in the list selects the first line instead. LB_SETCURSEL sends no
    // LBN_SELCHANGE, so the caller has to refill or redraw whatever depends on the selection.
    SendMessageW(list, LB_SETCURSEL, at == LB_ERR ? 0 : at, 0);
}

// Two numbers of an entry (the sheet's width and height); false when unreadable.
bool PaperPair(int key, int item, std::int32_t pair[2])
{
    const std::int32_t items[1] = {item};
    return PCX_DicGetData(key, items, 1, pair) != 0;
}

// The entry's labels as the card's label words take them; counts of 0
// when the entry is no sheet of labels.
void TakeLabelLayout(int key, PcxDocumentData& layout)
{
    // Cleared before the tests, so that an early return leaves zeros and not the label values of
    // the previous paper, which the caller's copy still holds.
    std::fill(std::begin(layout.labelCounts), std::end(layout.labelCounts), 0);
    std::fill(std::begin(layout.labelMargins), std::end(layout.labelMargins), 0);
    std::fill(std::begin(layout.labelSize), std::end(layout.labelSize), 0);
    std::fill(std::begin(layout.labelGaps), std::end(layout.labelGaps), 0);
    std::int32_t size[2] = {};
    const auto rows = PaperNumber(key, kPaperRowsItem), columns = PaperNumber(key, kPaperColumnsItem);
    // The tests for at least one row and one column also guard the divisions below.
    if (!PCX_GetPaperBehavior(key, kFixedLayoutBehavior) || !rows || !columns || *rows < 1 || *columns < 1 ||
        !PaperPair(key, kPaperSizeItem, size))
        return;
    const auto number = [key](int item) { return PaperNumber(key, item).value_or(0); };
    layout.labelCounts[0] = *rows;
    layout.labelCounts[1] = *columns;
    layout.labelMargins[0] = number(kPaperLeftItem);
    layout.labelMargins[1] = number(kPaperTopItem);
    layout.labelMargins[2] = number(kPaperRightItem);
    layout.labelMargins[3] = number(kPaperBottomItem);
    layout.labelGaps[0] = number(kPaperGapAcrossItem);
    layout.labelGaps[1] = number(kPaperGapDownItem);
    // What the margins and the gaps between labels leave, shared among the columns. A width of
    // 21000 with side margins of 1000 each, 2 columns and a gap of 200 gives (21000 - 2000 - 200)
    // / 2 = 9400. The division drops a remainder.
    layout.labelSize[0] =
        (size[0] - layout.labelMargins[0] - layout.labelMargins[2] - (*columns - 1) * layout.labelGaps[0]) / *columns;
    layout.labelSize[1] =
        (size[1] - layout.labelMargins[1] - layout.labelMargins[3] - (*rows - 1) * layout.labelGaps[1]) / *rows;
}

}  // namespace

INT_PTR CPaperSelectDlg::Run() { return RunDialogObject(kTemplate, parent_, DialogProc, this); }

// Finds the dictionary key behind the two selected texts, or -1. An empty product, which is what
// Selected gives without a selection, matches nothing.
int CPaperSelectDlg::FindEntry(const std::u16string& maker, const std::u16string& product)
{
    if (product.empty())
        return -1;
    const bool standard = maker == ToU16(kStandard);
    for (int key = 0, count = PCX_DicGetCount(); key < count; ++key) {
        if (!OfferedHere(key))
            continue;
        const auto name = PaperText(key, kPaperNameItem);
        if (!name)
            continue;
        // Under the kStandard line the product list shows entry names, so the name is compared
        // with the product. Under another maker the name is the maker and the product has its own
        // item; an entry without that item does not match. The lowest matching key wins, so two
        // offered entries with the same texts cannot be told apart.
        if (standard ? *name == product : *name == maker && PaperText(key, kPaperProductItem) == product)
            return key;
    }
    return -1;
}

INT_PTR CALLBACK CPaperSelectDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = DialogObject<CPaperSelectDlg>(dialog, message, lParam);
    // Messages that come before the object is attached are left to the default handling.
    if (!self)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        CFwDialogPlacement placement(dialog);
        self->dialog_ = dialog;
        self->OnInit();
        return TRUE;
    }
    case WM_COMMAND:
        return self->OnCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_DRAWITEM:
        if (wParam != kPreview)
            return FALSE;
        DrawPaperPreview(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), self->preview_, self->previewShown_);
        return TRUE;
    default:
        return FALSE;
    }
}

void CPaperSelectDlg::OnInit()
{
    const CPaperSelectProfile profile;
    CheckDlgButton(dialog_, kReposition, profile.reposition ? BST_CHECKED : BST_UNCHECKED);
    HWND usage = GetDlgItem(dialog_, kUsage);
    for (const wchar_t* text : kUsages)
        SendMessageW(usage, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // The filter is remembered as text, not as an index. An empty text, or one no longer in the
    // combo, falls back to entry 0.
    const LRESULT stored =
        SendMessageW(usage, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(profile.usage.c_str()));
    SendMessageW(usage, CB_SETCURSEL, profile.usage.empty() || stored == CB_ERR ? 0 : stored, 0);
    FillMakers();

    const PcxDocumentData* data = PCX_GetDocumentData(doc_);
    const int paper = data ? data->paperId : -1;
    const auto paperUsage = PaperText(paper, kPaperUsageItem);
    HWND makers = GetDlgItem(dialog_, kMakers), products = GetDlgItem(dialog_, kProducts);
    // Preselects the document's paper. The filter and the maker have to be settled before
    // FillProducts, which reads both from the controls, and the product can be selected only once
    // its list is filled.
    if (paperUsage && *paperUsage != ToU16(kStandard)) {
        // A filter that would hide the card's own paper is dropped.
        const LRESULT filter = SendMessageW(usage, CB_GETCURSEL, 0, 0);
        if (filter > 0 && ToU16(kUsages[filter]) != *paperUsage)
            SendMessageW(usage, CB_SETCURSEL, 0, 0);
        SelectText(makers, PaperText(paper, kPaperNameItem).value_or(u""));
        FillProducts();
        SelectText(products, PaperText(paper, kPaperProductItem).value_or(u""));
    } else {
        // FillProducts ignores the usage filter under the kStandard line, so the combo is disabled
        // there; OnCommand does the same when the maker changes.
        EnableWindow(usage, FALSE);
        SendMessageW(makers, LB_SETCURSEL, 0, 0);
        FillProducts();
        SelectText(products, PaperText(paper, kPaperNameItem).value_or(u""));
    }
    CheckRadioButton(dialog_, kPortrait, kLandscape, data && data->paperOrientation ? kLandscape : kPortrait);
    // Comes last, because it reads both lists and the orientation radio.
    ShowChosen();
}

bool CPaperSelectDlg::OnCommand(int id, int code)
{
    switch (id) {
    case IDOK:
        // False means nothing was chosen or the document has no data, and the dialog stays open.
        // True covers success as well as a refusal by the engine, which pendingError_ tells apart.
        if (Apply())
            EndDialog(dialog_, pendingError_ ? 3 : IDOK);
        return true;
    case IDCANCEL:
        EndDialog(dialog_, IDCANCEL);
        return true;
    case kMakers:
        if (code != LBN_SELCHANGE)
            return false;
        EnableWindow(GetDlgItem(dialog_, kUsage), SendDlgItemMessageW(dialog_, kMakers, LB_GETCURSEL, 0, 0) != 0);
        FillProducts();
        ShowChosen();
        return true;
    case kUsage:
        if (code != CBN_SELCHANGE)
            return false;
        FillProducts();
        ShowChosen();
        return true;
    case kProducts:
        if (code != LBN_SELCHANGE)
            return false;
        ShowChosen();
        return true;
    case kPortrait:
    case kLandscape:
        if (code != BN_CLICKED)
            return false;
        ShowChosen();
        return true;
    default:
        return false;
    }
}

void CPaperSelectDlg::FillMakers()
{
    HWND makers = GetDlgItem(dialog_, kMakers);
    SendMessageW(makers, LB_RESETCONTENT, 0, 0);
    // This line must stay at index 0: OnInit, OnCommand and FillProducts recognise the standard
    // papers by that index. Without a key list it is the only line.
    SendMessageW(makers, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kStandard));
    const auto keys = GetPaperKeyList();
    if (!keys)
        return;
    for (int key : *keys) {
        const auto usage = PaperText(key, kPaperUsageItem);
        const auto name = PaperText(key, kPaperNameItem);
        if (!OfferedHere(key) || !usage || !name || *usage == ToU16(kStandard))
            continue;
        // The list's own search: a maker whose name begins an earlier one's
        // counts as listed.
        const std::wstring text = ToWide(*name);
        // LB_FINDSTRING matches beginnings, so the order of the keys counts: after "ABC" a maker
        // "AB" is not added, but after "AB" a maker "ABC" is.
        if (SendMessageW(makers, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())) ==
            LB_ERR)
            SendMessageW(makers, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void CPaperSelectDlg::FillProducts()
{
    HWND products = GetDlgItem(dialog_, kProducts);
    // Painting is off while the list is rebuilt and comes back on at the end, followed by one full
    // repaint.
    SendMessageW(products, WM_SETREDRAW, FALSE, 0);
    SendMessageW(products, LB_RESETCONTENT, 0, 0);
    // No selection gives LB_ERR, which is negative and so counts as the standard line too.
    const bool standard = SendDlgItemMessageW(dialog_, kMakers, LB_GETCURSEL, 0, 0) <= 0;
    const std::u16string maker = Selected(kMakers);
    const LRESULT filter = SendDlgItemMessageW(dialog_, kUsage, CB_GETCURSEL, 0, 0);
    int widest = 0;
    HDC dc = GetDC(products);
    // Text is measured in the list's own font, since a fresh device context has another one
    // selected. The old font goes back before the context is released.
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(products, WM_GETFONT, 0, 0)));
    if (const auto keys = GetPaperKeyList()) {
        for (int key : *keys) {
            if (!OfferedHere(key))
                continue;
            const auto usage = PaperText(key, kPaperUsageItem);
            const auto name = PaperText(key, kPaperNameItem);
            if (!usage || !name)
                continue;
            // Stays empty for an entry that does not belong in the list, and also for a maker's
            // entry without a product text; both are skipped below.
            std::optional<std::u16string> shown;
            if (standard && *usage == ToU16(kStandard))
                shown = name;
            else if (!standard && *name == maker && (filter <= 0 || *usage == ToU16(kUsages[filter])))
                shown = PaperText(key, kPaperProductItem);
            if (!shown)
                continue;
            const std::wstring text = ToWide(*shown);
            SendMessageW(products, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            SIZE extent{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            widest = std::max(widest, static_cast<int>(extent.cx));
        }
    }
    SelectObject(dc, oldFont);
    ReleaseDC(products, dc);
    // A list box does not work out its scroll width from its lines, so it is set from the widest
    // text plus 10 pixels.
    if (!standard)
        SendMessageW(products, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 10), 0);
    // A filter can leave a maker with no products. OK and the orientation radios are then
    // disabled, and the kNoProduct control takes the place of the preview.
    const bool any = SendMessageW(products, LB_GETCOUNT, 0, 0) > 0;
    if (any)
        SendMessageW(products, LB_SETCURSEL, 0, 0);
    for (int id : {IDOK, kPortrait, kLandscape})
        EnableWindow(GetDlgItem(dialog_, id), any);
    ShowWindow(GetDlgItem(dialog_, kPreview), any ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(dialog_, kNoProduct), any ? SW_HIDE : SW_SHOW);
    SendMessageW(products, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(products, nullptr, TRUE);
}

std::u16string CPaperSelectDlg::Selected(int list) const
{
    HWND window = GetDlgItem(dialog_, list);
    const LRESULT at = SendMessageW(window, LB_GETCURSEL, 0, 0);
    return at == LB_ERR ? std::u16string() : ListText(window, at);
}

bool CPaperSelectDlg::Landscape() const { return IsDlgButtonChecked(dialog_, kLandscape) == BST_CHECKED; }

void CPaperSelectDlg::ShowChosen()
{
    // Looks the entry up from the list texts, in the same way as Apply, so the preview and OK
    // refer to the same paper.
    const int key = FindEntry(Selected(kMakers), Selected(kProducts));
    std::int32_t size[2] = {};
    // When this is false the texts below are blanked and preview_ keeps its old values; the flag
    // handed to DrawPaperPreview says whether they count.
    previewShown_ = key >= 0 && PaperPair(key, kPaperSizeItem, size);
    std::wstring sizeText, countText;
    if (previewShown_) {
        // The dictionary describes the sheet unturned. For landscape the two size values and the
        // two counts are passed in swapped order, and TurnedSheet converts the preview values.
        const bool landscape = Landscape();
        sizeText = landscape ? PaperSizeText(size[1], size[0]) : PaperSizeText(size[0], size[1]);
        const auto rows = PaperNumber(key, kPaperRowsItem), columns = PaperNumber(key, kPaperColumnsItem);
        if (rows && columns)
            countText = landscape ? LabelCountText(*rows, *columns) : LabelCountText(*columns, *rows);
        PaperPreviewValues sheet;
        sheet.width = size[0];
        sheet.height = size[1];
        sheet.labels = PCX_GetPaperBehavior(key, kFixedLayoutBehavior) != 0;
        // A missing count is drawn as 1, while the count text stays empty unless both counts are
        // there.
        sheet.columns = columns.value_or(1);
        sheet.rows = rows.value_or(1);
        const auto number = [key](int item) { return PaperNumber(key, item).value_or(0); };
        sheet.gapAcross = number(kPaperGapAcrossItem);
        sheet.gapDown = number(kPaperGapDownItem);
        sheet.left = number(kPaperLeftItem);
        sheet.right = number(kPaperRightItem);
        sheet.top = number(kPaperTopItem);
        sheet.bottom = number(kPaperBottomItem);
        preview_ = landscape ? TurnedSheet(sheet) : sheet;
    }
    SetDlgItemTextW(dialog_, kSize, sizeText.c_str());
    SetDlgItemTextW(dialog_, kLabelCount, countText.c_str());
    InvalidateRect(GetDlgItem(dialog_, kPreview), nullptr, TRUE);
}

bool CPaperSelectDlg::Apply()
{
    const PcxDocumentData* data = PCX_GetDocumentData(doc_);
    const int key = FindEntry(Selected(kMakers), Selected(kProducts));
    if (!data || key < 0)
        return false;
    const bool reposition = IsDlgButtonChecked(dialog_, kReposition) == BST_CHECKED;
    // Taken before SetPaper changes the document, because the scaling below needs the card size
    // from before and after.
    const SIZE oldCard = PrintableCardSize(*data);
    // The label layout is worked out on a copy, so a refusal by SetPaper leaves the document's own
    // label values untouched by this code.
    PcxDocumentData layout = *data;
    TakeLabelLayout(key, layout);
    PcxPaperSettings paper = PaperOf(layout);
    paper.paperId = key;
    paper.paperOrientation = Landscape() ? 1 : 0;
    // Direction 3 is the value PrintOrderValues treats as turned, so it has to be set together
    // with the orientation.
    paper.documentDirection = Landscape() ? 3 : 1;
    const std::int32_t engineMinimum[4] = {-1, -1, -1, -1};
    // Automatic redraw is off, so the steps between are not drawn one by one. Both ways out from
    // here have to switch it on again.
    PCX_SetAutoRedraw(doc_, 0);
    if (!cards_.SetPaper(doc_, paper, engineMinimum)) {
        pendingError_ = PCX_GetLastError(doc_);
        PCX_SetAutoRedraw(doc_, 1);
        // True although the paper was refused: OnCommand then closes the dialog with 3. The
        // frames, the undo history and the profile are left alone.
        return true;
    }
    if (reposition) {
        // The document data is fetched again, so the new size reflects the paper just set.
        const SIZE newCard = PrintableCardSize(*PCX_GetDocumentData(doc_));
        ScaleFramesToPaper(doc_, newCard.cx, newCard.cy, oldCard.cx, oldCard.cy);
        // The areas are laid out again after the scaling, since their frames may have changed
        // size.
        for (int i = 0, n = PCX_GetAreaCount(doc_); i < n; ++i)
            PCX_LayoutExecute(doc_, i);
    }
    PCX_SetAutoRedraw(doc_, 1);
    PCX_Redraw(doc_);
    // Cleared after the paper and the frames have changed, so this dialog leaves no undo step
    // behind, unlike the margin dialog.
    PCX_UndoClear(doc_);
    PCX_SetEditFlag(doc_, 1);
    CPaperSelectProfile profile;
    profile.reposition = reposition ? 1 : 0;
    const LRESULT filter = SendDlgItemMessageW(dialog_, kUsage, CB_GETCURSEL, 0, 0);
    // Stored as text to suit the lookup in OnInit. Without a selection it is empty, which OnInit
    // reads as entry 0.
    profile.usage = filter >= 0 ? kUsages[filter] : L"";
    profile.Save();
    return true;
}
