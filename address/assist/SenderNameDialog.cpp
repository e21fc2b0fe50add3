#include "address/assist/SenderNameDialog.h"

#include "uilib/dialog/DialogObject.h"
#include <algorithm>
#include <span>

#include "services/senders/core/SenderCsv.h"
#include "services/settings/DialogProfile.h"
#include "misc/core/Cp932.h"
#include "misc/core/Text.h"
#include "uilib/dialog/QxMessageBox.h"
#include "framework/FwDialog.h"

namespace {

// Profile 42 item 1: the copy box as it was left.
class CNewSenderProfile : public CDialogProfile {
public:
    CNewSenderProfile() : CDialogProfile(42) { Load(kExchangeLoad); }
    void ExchangeItem(int item, int kind, int mode) override {
        if (item == 1 && kind == kItemShort)
            ExchangeShort(item, copy, kind, mode);
    }
    std::int16_t copy = 0;
};

std::wstring EditText(HWND edit) {
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

void SelectAllAndFocus(HWND edit) {
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    ::SetFocus(edit);
}

}  // namespace

INT_PTR CSenderNameDlg::DoModal(HWND owner) {
    return RunDialogObject(m_templateId, owner, &DialogProc, this);
}

DWORD CSenderNameDlg::Accept(std::wstring& entry) const {
    std::u16string text(entry.begin(), entry.end());
    RemoveBackslashes(text);
    if (text.size() > kMaxChars) {
        // The cut never parts a half-width kana from its voicing mark (ﾊ|ﾞ)
        // nor the halves of a surrogate pair.
        std::size_t keep = kMaxChars;
        const char16_t next = text[keep];
        if (next == u'\uFF9E' || next == u'\uFF9F' || (next >= 0xDC00 && next <= 0xDFFF))
            --keep;
        text.resize(keep);
    }
    entry.assign(text.begin(), text.end());
    if (text.empty())
        return kNameEmpty;
    const std::vector<std::wstring> listed = m_names.ListedNames();
    const int own = rename ? m_names.SelectedName() : -1;
    for (int i = 0; i < static_cast<int>(listed.size()); ++i) {
        const std::u16string other(listed[i].begin(), listed[i].end());
        if (i != own && qn::misc::CompareText(text, other, qn::misc::kCompareIgnoreCase) == 0)
            return kNameUsed;
    }
    return 0;
}

void CSenderNameDlg::OnInit(HWND dialog) {
    HWND edit = ::GetDlgItem(dialog, kNameEdit);
    // Characters, not bytes: twelve are at most 24 bytes in code page 932,
    // and a longer paste is cut by the edit itself.
    ::SendMessageW(edit, EM_LIMITTEXT, kMaxChars, 0);
    ::SetWindowTextW(edit, name.c_str());
    SelectAllAndFocus(edit);
}

void CSenderNameDlg::OnCommand(HWND dialog, int id, int code) {
    if (id == IDOK && code == BN_CLICKED)
        OnOk(dialog);
    else if (id == IDCANCEL)
        ::EndDialog(dialog, IDCANCEL);
}

void CSenderNameDlg::OnOk(HWND dialog) {
    HWND edit = ::GetDlgItem(dialog, kNameEdit);
    const std::wstring typed = EditText(edit);
    std::wstring entry = typed;
    const DWORD refusal = Accept(entry);
    if (entry != typed)
        ::SetWindowTextW(edit, entry.c_str());
    if (refusal == 0) {
        name = entry;
        ::EndDialog(dialog, IDOK);
        return;
    }
    const std::string place = qn::misc::Utf16ToCp932(std::u16string(entry.begin(), entry.end()));
    QxMessageInsert insert{CString("PLACE01"), CString(place.c_str())};
    ShowMessageCode(refusal, refusal == kNameUsed ? std::span<const QxMessageInsert>(&insert, 1)
                                                  : std::span<const QxMessageInsert>());
    SelectAllAndFocus(edit);
}

INT_PTR CALLBACK CSenderNameDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        CFwDialogPlacement placement(dialog);
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<CSenderNameDlg*>(lParam)->OnInit(dialog);
        return FALSE;  // the focus is set
    }
    auto* self = reinterpret_cast<CSenderNameDlg*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self)
        return FALSE;
    switch (message) {
    case WM_COMMAND: self->OnCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_DESTROY: self->OnDestroy(dialog); return FALSE;
    default: return FALSE;
    }
}

CNewSenderDlg::CNewSenderDlg(const ISenderNames& names) : CSenderNameDlg(kTemplateId, names) { rename = false; }

void CNewSenderDlg::OnInit(HWND dialog) {
    CSenderNameDlg::OnInit(dialog);
    copy = CNewSenderProfile().copy != 0;
    ::CheckDlgButton(dialog, kCopyCheck, copy ? BST_CHECKED : BST_UNCHECKED);
}

void CNewSenderDlg::OnCommand(HWND dialog, int id, int code) {
    if (id == kCopyCheck && code == BN_CLICKED)
        copy = ::IsDlgButtonChecked(dialog, kCopyCheck) == BST_CHECKED;
    else
        CSenderNameDlg::OnCommand(dialog, id, code);
}

void CNewSenderDlg::OnDestroy(HWND) {
    CNewSenderProfile profile;
    profile.copy = copy ? 1 : 0;
    profile.Load(kExchangeSave);
}
