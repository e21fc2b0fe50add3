#include "print/PrintDlg.h"
#include "layout/core/PcxCodes.h"

#include "print/CardPrintJob.h"
#include "print/DialogNumberText.h"
#include "print/PrinterInfoCache.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr std::uint32_t kCopiesOutOfRange = 0x0F80F100;
constexpr std::uint32_t kTackStartOutOfRange = 0x0F80F1E1;

}  // namespace

bool CPrintDlg::OnInitDialog()
{
    std::int16_t printerCopies = 0;
    if (ProgramPrinterCache().GetMaxCopies(&printerCopies) != 0) {
        pendingError_ = printer_info::kPrinterFailed;
        return false;
    }
    maxCopies_ = CopiesLimit(printerCopies);
    CheckDlgButton(dialog_, kWarnOutside, PrintableAreaWarning() ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(dialog_, kCopiesBox, 1, FALSE);
    SetDlgItemTextW(dialog_, kCopiesText, DialogNumberText(L"部  (1～%d)", maxCopies_).c_str());
    const PcxDocumentData* data = doc_ ? PCX_GetDocumentData(doc_) : nullptr;
    if (!data) {
        pendingError_ = doc_ ? PCX_GetLastError(doc_) : qn::pcx::kInvalidArgument;
        return false;
    }
    if (!ReadPaperPrintLayout(*data, paper_)) {
        pendingError_ = qn::pcx::kInvalidArgument;
        return false;
    }
    side_ = data->side;
    direction_ = data->documentDirection;
    SetDlgItemTextW(dialog_, kShownCard, paper_.shownCardLabel.c_str());
    if (!paper_.groupText.empty())
        SetDlgItemTextW(dialog_, kTackGroup, paper_.groupText.c_str());
    if (!paper_.tackStart) {
        RemoveTackGroup();
        return true;
    }
    SetDlgItemInt(dialog_, kTackBox, 1, FALSE);
    SetDlgItemTextW(dialog_, kTackRange, DialogNumberText(L"(1～%d)", paper_.tackLimit).c_str());
    if (!paper_.printOrder) {
        ShowWindow(GetDlgItem(dialog_, kOrderCombo), SW_HIDE);
        ShowWindow(GetDlgItem(dialog_, kOrderLabel), SW_HIDE);
    } else {
        const HWND combo = GetDlgItem(dialog_, kOrderCombo);
        const wchar_t* entries[] = {L"正順", side_ ? L"うら・縦置き正順に対応" : L"おもて・縦置き正順に対応",
                                    side_ ? L"うら・横置き正順に対応" : L"おもて・横置き正順に対応"};
        for (const wchar_t* entry : entries)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        SendMessageW(combo, CB_SETCURSEL, 0, 0);
    }
    OnRangeChanged(IsDlgButtonChecked(dialog_, kShownCard) == BST_CHECKED ? CardPrintChoice::kShownCard
                                                                           : CardPrintChoice::kAllShown);
    return true;
}

void CPrintDlg::RemoveTackGroup()
{
    const HWND group = GetDlgItem(dialog_, kTackGroup);
    RECT box{};
    GetWindowRect(group, &box);
    MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&box), 2);
    const int gap = box.bottom - box.top + MulDiv(4, HIWORD(GetDialogBaseUnits()), 8);
    for (int id : {kTackGroup, kTackLabel, kTackBox, kTackRange, kOrderLabel, kOrderCombo})
        ShowWindow(GetDlgItem(dialog_, id), SW_HIDE);
    for (HWND child = GetWindow(dialog_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&r), 2);
        if (r.top >= box.bottom)
            SetWindowPos(child, nullptr, r.left, r.top - gap, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT frame{};
    GetWindowRect(dialog_, &frame);
    SetWindowPos(dialog_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top - gap,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPrintDlg::OnRangeChanged(int range)
{
    // The print order arranges the cards of several records on one sheet.
    if (paper_.printOrder) {
        Enable(kOrderCombo, range != CardPrintChoice::kShownCard);
        Enable(kOrderLabel, range != CardPrintChoice::kShownCard);
    }
}

bool CPrintDlg::ValidateOwn(CardPrintChoice& choice, INT_PTR&)
{
    choice.copies = Number(kCopiesBox);
    if (choice.copies < 1 || choice.copies > maxCopies_) {
        ShowErrorCode(kCopiesOutOfRange);
        return false;
    }
    if (paper_.tackStart) {
        choice.tackStart = Number(kTackBox);
        if (choice.tackStart < 1 || choice.tackStart > paper_.tackLimit) {
            ShowErrorCode(kTackStartOutOfRange);
            return false;
        }
    }
    if (paper_.printOrder && IsWindowEnabled(GetDlgItem(dialog_, kOrderCombo))) {
        const auto index = static_cast<int>(SendMessageW(GetDlgItem(dialog_, kOrderCombo), CB_GETCURSEL, 0, 0));
        const auto order = PrintOrderValues(side_, direction_, index);
        choice.printOrder[0] = order[0];
        choice.printOrder[1] = order[1];
    }
    PrintableAreaWarning() = IsDlgButtonChecked(dialog_, kWarnOutside) == BST_CHECKED;
    return true;
}
