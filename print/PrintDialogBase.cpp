#include "print/PrintDialogBase.h"

#include <algorithm>
#include <cwchar>

#include "addressbook/Adl.h"
#include "print/DialogNumberText.h"
#include "uilib/dialog/DialogObject.h"
#include "print/PrintProfiles.h"
#include "runtime/core/SprData.h"
#include "uilib/dialog/QxMessageBox.h"
#include "framework/FwDialog.h"
#include "uilib/text/WideString.h"

namespace {

constexpr std::uint32_t kToBeforeFrom = 0x0F8010CD;
constexpr std::uint32_t kNoSendKind = 0x0F8010E9;
constexpr std::uint32_t kYearOutOfRange = 0x0F80F101;
constexpr int kKindSlots = 10;

void SetText(HWND dialog, int id, const std::wstring& text) { SetDlgItemTextW(dialog, id, text.c_str()); }

std::int32_t Field(const CSprData& row, int key)
{
    const CSprData* value = row.Deref().Find(key);
    return value && !value->Deref().IsNil() ? value->ToInt32() : 0;
}

}  // namespace

bool ReadSendKindEntries(std::vector<SendKindEntry>& out)
{
    CSprData all;
    if (ADL_GetMimaiInfoAll(all) != 0)
        return false;
    out.clear();
    for (int kind = 1; kind <= kKindSlots; ++kind) {
        const CSprData* row = all.Deref().Find(kind);
        if (!row)
            continue;
        const CSprData* name = row->Deref().Find(3);
        const std::wstring text = name ? WideOf(name->ToText().Str()) : std::wstring();
        if (Field(*row, 1))
            out.push_back({text, kind});
        if (Field(*row, 2))
            out.push_back({text + L"喪中", kind | CPrintDlgProfile::kMourningBit});
    }
    return true;
}

int DefaultPrintYear(const SYSTEMTIME& now) { return now.wMonth >= 9 ? now.wYear + 1 : now.wYear; }

INT_PTR CPrintDialogBase::Run()
{
    return RunDialogObject(templateId_, parent_, DialogProc, this);
}

INT_PTR CALLBACK CPrintDialogBase::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = DialogObject<CPrintDialogBase>(dialog, message, lParam);
    if (message == WM_INITDIALOG) {
        CFwDialogPlacement placement(dialog);
        self->dialog_ = dialog;
        if (!self->OnInit() || !self->OnInitDialog())
            EndDialog(dialog, 3);
        return TRUE;
    }
    if (!self || message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: {
        INT_PTR endWith = 0;
        if (self->Validate(endWith))
            EndDialog(dialog, IDOK);
        else if (endWith)
            EndDialog(dialog, endWith);
        return TRUE;
    }
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    case kShownCard:
    case kAllShown:
    case kSelected:
    case kFromTo:
    case kSendCheck:
    case kSkipMourning:
        self->UpdateEnabling();
        return TRUE;
    default:
        return self->OnCommand(LOWORD(wParam)) ? TRUE : FALSE;
    }
}

int CPrintDialogBase::LastYear() const { return std::max(kLastYear, defaultYear_); }

bool CPrintDialogBase::OnInit()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    defaultYear_ = DefaultPrintYear(now);
    const int shown = ADL_GetRecordCount(-3, -3, -1);
    const int selected = ADL_CntSelRecord();
    SetText(dialog_, kCountText, DialogNumberText(L"(%d/%d件)", shown, ADL_GetRecordCount(-2, -2, 0)));
    SetText(dialog_, kSelectedText, selected > 0 ? DialogNumberText(L"(%d件)", selected) : L"");
    // The card on screen is the current record. The selection is what the
    // user means only when that record is in it: a click on another person's
    // cell moves the card and leaves the old row highlighted. Per addressee
    // every record has its own card: the one shown is no choice.
    const bool shownSelected = selected > 0 && ADL_ChkSelRecord(ADL_GetRidNow(1)) > 0;
    int range = selected > 0 && (shownSelected || perRecord_) ? kSelected : perRecord_ ? kAllShown : kShownCard;
    Enable(kShownCard, !perRecord_);
    Enable(kSelected, selected > 0);
    Enable(kSelectedText, selected > 0);
    Enable(kAllShown, shown > 0);
    Enable(kFromTo, shown > 0);
    CheckRadioButton(dialog_, kShownCard, kFromTo, range);
    SetDlgItemInt(dialog_, kFromBox, 1, FALSE);
    SetDlgItemInt(dialog_, kToBox, static_cast<UINT>(std::max(shown, 1)), FALSE);

    const CPrintDlgProfile profile;
    CheckDlgButton(dialog_, kSendCheck, profile.sendRecord ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog_, kConfirmEach, profile.confirmEach ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog_, kSkipPrinted, profile.skipPrinted ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog_, kSkipMourning, profile.skipMourning ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(dialog_, kSendYearBox, static_cast<UINT>(profile.sendYear ? profile.sendYear : defaultYear_), FALSE);
    SetDlgItemInt(dialog_, kReceiveYearBox,
                  static_cast<UINT>(profile.receiveYear ? profile.receiveYear : defaultYear_), FALSE);

    std::vector<SendKindEntry> kinds;
    if (!ReadSendKindEntries(kinds)) {
        pendingError_ = ADL_GetLastError();
        return false;
    }
    const HWND combo = GetDlgItem(dialog_, kKindCombo);
    for (const SendKindEntry& kind : kinds) {
        const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind.text.c_str()));
        SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), kind.code);
        if (kind.code == profile.sendKindCode)
            SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    }
    UpdateEnabling();
    return true;
}

int CPrintDialogBase::RangeIndex() const
{
    if (Checked(kAllShown))
        return CardPrintChoice::kAllShown;
    if (Checked(kFromTo))
        return CardPrintChoice::kFromTo;
    if (Checked(kSelected))
        return CardPrintChoice::kSelected;
    return CardPrintChoice::kShownCard;
}

void CPrintDialogBase::UpdateEnabling()
{
    const int range = RangeIndex();
    for (int id : {kFromBox, kToBox, kFromText, kToText})
        Enable(id, range == CardPrintChoice::kFromTo);
    const bool records = range != CardPrintChoice::kShownCard;
    for (int id : {kConfirmEach, kSkipPrinted, kSkipMourning})
        Enable(id, records);
    Enable(kSendCheck, records || hasFrames_);
    const bool send = Checked(kSendCheck) && IsWindowEnabled(GetDlgItem(dialog_, kSendCheck));
    Enable(kKindCombo, send);
    Enable(kSendYearBox, send);
    const bool receive = Checked(kSkipMourning) && records;
    for (int id : {kReceiveLabel, kReceiveKindText, kReceiveYearBox, kReceiveYearText})
        Enable(id, receive);
    OnRangeChanged(range);
}

bool CPrintDialogBase::Validate(INT_PTR& endWith)
{
    CardPrintChoice c;
    c.range = RangeIndex();
    if (c.range == CardPrintChoice::kFromTo) {
        c.rangeFrom = Number(kFromBox);
        c.rangeTo = Number(kToBox);
        if (c.rangeTo < c.rangeFrom) {
            ShowErrorCode(kToBeforeFrom);
            return false;
        }
    }
    CPrintDlgProfile profile;
    c.sendRecord = Checked(kSendCheck) && IsWindowEnabled(GetDlgItem(dialog_, kSendCheck));
    const HWND combo = GetDlgItem(dialog_, kKindCombo);
    const LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (c.sendRecord) {
        if (at == CB_ERR) {
            ShowErrorCode(kNoSendKind);
            return false;
        }
        const auto code = static_cast<std::int32_t>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
        c.sendKind = code & ~CPrintDlgProfile::kMourningBit;
        c.sendMourning = (code & CPrintDlgProfile::kMourningBit) != 0;
        profile.sendKindCode = code;
    }
    c.sendYear = Number(kSendYearBox);
    c.filter.receiveYear = Number(kReceiveYearBox);
    for (int year : {c.sendYear, c.filter.receiveYear}) {
        if (year < kFirstYear || year > LastYear()) {
            ShowErrorCode(kYearOutOfRange);
            return false;
        }
    }
    const bool records = c.range != CardPrintChoice::kShownCard;
    c.confirmEach = records && Checked(kConfirmEach);
    c.filter.skipPrinted = Checked(kSkipPrinted);
    c.filter.skipMourning = Checked(kSkipMourning);
    c.hasFrames = hasFrames_;
    profile.sendRecord = c.sendRecord;
    profile.sendYear = c.sendYear;
    profile.confirmEach = Checked(kConfirmEach);
    profile.skipPrinted = c.filter.skipPrinted;
    profile.skipMourning = c.filter.skipMourning;
    profile.receiveYear = c.filter.receiveYear;
    profile.Save();
    if (!ValidateOwn(c, endWith))
        return false;
    choice_ = c;
    return true;
}

int CPrintDialogBase::Number(int id) const
{
    BOOL ok = FALSE;
    const UINT value = GetDlgItemInt(dialog_, id, &ok, FALSE);
    return ok ? static_cast<int>(value) : 0;
}

bool CPrintDialogBase::Checked(int id) const { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }

void CPrintDialogBase::Enable(int id, bool on) const { EnableWindow(GetDlgItem(dialog_, id), on ? TRUE : FALSE); }
