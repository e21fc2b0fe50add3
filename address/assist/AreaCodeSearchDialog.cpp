#include "address/assist/AreaCodeSearchDialog.h"

#include "uilib/dialog/DialogObject.h"
#include <algorithm>

#include "address/assist/CodeChangeList.h"
#include "address/assist/CodeChangeNoticeDialog.h"
#include "address/assist/DictionaryFolders.h"
#include "address/assist/PostalEntrySource.h"
#include "address/assist/core/AreaCodeDictionary.h"
#include "address/assist/core/AreaCodeRows.h"
#include "address/assist/core/CodeChangeRules.h"
#include "address/assist/core/PhoneLookupSteps.h"
#include "services/settings/DialogProfile.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/dialog/QxMessageBox.h"
#include "framework/FwDialog.h"

namespace {

constexpr UINT_PTR kAreaNoticeTimer = 1;
constexpr UINT kAreaNoticeDelay = 300;

// Profile 67 item 1: whether the rows begin with their prefecture.
class CAreaCodeSearchProfile : public CDialogProfile {
public:
    CAreaCodeSearchProfile() : CDialogProfile(67) { Load(kExchangeLoad); }
    void ExchangeItem(int item, int kind, int mode) override {
        if (item == 1 && kind == kItemInt)
            ExchangeInt(item, withPrefecture, kind, mode);
    }
    std::int32_t withPrefecture = 1;
};

std::wstring AreaFieldText(HWND dialog, int id) {
    HWND field = ::GetDlgItem(dialog, id);
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(field)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring WideOfAscii(std::string_view text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

INT_PTR CAreaCodeSearchDlg::DoModal(HWND owner) {
    return RunDialogObject(kTemplateId, owner, &DialogProc, this);
}

void CAreaCodeSearchDlg::OnInit(HWND dialog) {
    m_withPrefecture = CAreaCodeSearchProfile().withPrefecture != 0;
    ::CheckDlgButton(dialog, kWithPrefecture, m_withPrefecture ? BST_CHECKED : BST_UNCHECKED);
    ::SetDlgItemTextW(dialog, kFirstGroup, first.c_str());
    ::SetDlgItemTextW(dialog, kSecondGroup, second.c_str());
    if (!first.empty() || !second.empty()) {
        Search(dialog);
        return;
    }
    ::EnableWindow(::GetDlgItem(dialog, IDOK), FALSE);
    ::SetFocus(::GetDlgItem(dialog, kFirstGroup));
}

void CAreaCodeSearchDlg::Search(HWND dialog) {
    const std::wstring typedFirst = AreaFieldText(dialog, kFirstGroup);
    const std::wstring typedSecond = AreaFieldText(dialog, kSecondGroup);
    const std::string firstGroup = qn::assist::PhoneAscii(qn::assist::HalfWidthPhone(std::u16string(typedFirst.begin(), typedFirst.end())));
    const std::string secondGroup = qn::assist::PhoneAscii(qn::assist::HalfWidthPhone(std::u16string(typedSecond.begin(), typedSecond.end())));
    HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));
    bool changed = false;
    const DWORD failure = SearchKey(dialog, qn::assist::AreaSearchKey(firstGroup, secondGroup), !secondGroup.empty(), changed);
    ::SetCursor(previous);
    if (failure != 0) {
        m_rows.clear();
        ShowErrorCode(failure);
    }
    ShowRows(dialog);
}

DWORD CAreaCodeSearchDlg::SearchKey(HWND dialog, const std::string& key, bool hasSecond, bool& changed) {
    m_rows.clear();
    foundNumber.clear();
    if (qn::assist::PhoneDigits(key).empty())
        return 0;
    qn::assist::CAreaCodeDictionary codes;
    switch (codes.Open(AreaCodeDictionaryFile())) {
    case qn::assist::CAreaCodeDictionary::OpenStatus::Missing: return kNoDictionary;
    case qn::assist::CAreaCodeDictionary::OpenStatus::Damaged: return kDamagedDictionary;
    case qn::assist::CAreaCodeDictionary::OpenStatus::Ok: break;
    }
    const qn::assist::AreaCodeSearchResult result = codes.Search(key);
    if (result.status == qn::assist::AreaCodeSearchStatus::Found) {
        m_rows = ProgramPostalEntry().AreaRows(result.areas, m_withPrefecture);
        // The exchange found, up to date; its groups go into the fields.
        std::u16string newer;
        const std::u16string found(result.foundNumber.begin(), result.foundNumber.end());
        foundNumber = GetChangedNumber(found, newer) && !newer.empty() ? qn::assist::PhoneAscii(newer) : result.foundNumber;
        const qn::assist::NumberGroups groups = qn::assist::SplitDigitGroups(foundNumber);
        const int fields[] = {kFirstGroup, kSecondGroup};
        for (std::size_t i = 0; i < 2; ++i) {
            const std::wstring group = i < groups.size() ? WideOfAscii(groups[i]) : std::wstring();
            if (AreaFieldText(dialog, fields[i]) != group)
                ::SetDlgItemTextW(dialog, fields[i], group.c_str());
        }
        const bool plainSix = key.size() == 6 && key.find('-') == std::string::npos;
        if (foundNumber != result.foundNumber && ((hasSecond && key.size() < 8) || (!hasSecond && plainSix))) {
            changed = true;
            m_noticeOld = WideOfAscii(result.foundNumber);
            m_noticeNew = WideOfAscii(foundNumber);
            ::SetTimer(dialog, kAreaNoticeTimer, kAreaNoticeDelay, nullptr);
        }
        return 0;
    }
    // Nothing under the number as typed: maybe under its new exchange.
    std::u16string newer;
    const std::u16string typed(key.begin(), key.end());
    if (!changed && GetChangedNumber(typed, newer) && !newer.empty() && newer != typed) {
        changed = true;
        const DWORD failure = SearchKey(dialog, qn::assist::PhoneAscii(newer), hasSecond, changed);
        if (failure == 0 && !m_rows.empty()) {
            m_noticeOld = WideOfAscii(key);
            m_noticeNew = WideOfAscii(foundNumber);
            ::SetTimer(dialog, kAreaNoticeTimer, kAreaNoticeDelay, nullptr);
        }
        return failure;
    }
    return 0;
}

void CAreaCodeSearchDlg::ShowRows(HWND dialog) {
    HWND list = ::GetDlgItem(dialog, kList);
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    int widest = 0;
    HDC dc = ::GetDC(list);
    HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    for (const std::u16string& row : m_rows) {
        const std::wstring text(row.begin(), row.end());
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        widest = std::max<int>(widest, size.cx + 8);
    }
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(list, dc);
    ::SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest), 0);
    if (m_rows.empty()) {
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNothingFound));
        ::EnableWindow(::GetDlgItem(dialog, IDOK), FALSE);
        ::SetFocus(::GetDlgItem(dialog, kFirstGroup));
    } else {
        ::SendMessageW(list, LB_SETCURSEL, 0, 0);
        ::EnableWindow(::GetDlgItem(dialog, IDOK), TRUE);
        ::SetFocus(list);
    }
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

void CAreaCodeSearchDlg::Choose(HWND dialog) {
    const LRESULT row = ::SendDlgItemMessageW(dialog, kList, LB_GETCURSEL, 0, 0);
    if (m_rows.empty() || row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return;
    const std::u16string place = qn::assist::AreaRowPlace(m_rows[static_cast<std::size_t>(row)]);
    chosenPlace.assign(place.begin(), place.end());
    ::EndDialog(dialog, IDOK);
}

void CAreaCodeSearchDlg::OnCommand(HWND dialog, int id, int code) {
    switch (id) {
    case IDOK: {
        // Enter in a number field searches.
        HWND focus = ::GetFocus();
        if (focus == ::GetDlgItem(dialog, kFirstGroup) || focus == ::GetDlgItem(dialog, kSecondGroup))
            Search(dialog);
        else
            Choose(dialog);
        break;
    }
    case IDCANCEL: ::EndDialog(dialog, IDCANCEL); break;
    case kSearch:
        if (code == BN_CLICKED)
            Search(dialog);
        break;
    case kWithPrefecture:
        if (code == BN_CLICKED) {
            const bool checked = ::IsDlgButtonChecked(dialog, kWithPrefecture) == BST_CHECKED;
            if (checked != m_withPrefecture) {
                m_withPrefecture = checked;
                Search(dialog);
            }
        }
        break;
    case kList:
        if (code == LBN_DBLCLK)
            Choose(dialog);
        break;
    case kFirstGroup:
    case kSecondGroup:
        // Digits only: the input method stays off in the number fields.
        if (code == EN_SETFOCUS)
            ImeSetInputMode(::GetDlgItem(dialog, id), qn::ime::kImeModeClosed);
        break;
    default: break;
    }
}

INT_PTR CALLBACK CAreaCodeSearchDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        CFwDialogPlacement placement(dialog);
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<CAreaCodeSearchDlg*>(lParam)->OnInit(dialog);
        return FALSE;  // the focus is set
    }
    auto* self = reinterpret_cast<CAreaCodeSearchDlg*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self)
        return FALSE;
    switch (message) {
    case WM_COMMAND: self->OnCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_TIMER:
        if (wParam == kAreaNoticeTimer) {
            ::KillTimer(dialog, kAreaNoticeTimer);
            CCodeChangeNoticeDlg::Show(dialog, self->m_noticeOld, self->m_noticeNew);
        }
        return TRUE;
    case WM_DESTROY: {
        ImeFreeInputMode(::GetDlgItem(dialog, kFirstGroup));
        ImeFreeInputMode(::GetDlgItem(dialog, kSecondGroup));
        CAreaCodeSearchProfile profile;
        profile.withPrefecture = self->m_withPrefecture ? 1 : 0;
        profile.Load(kExchangeSave);
        return FALSE;
    }
    default: return FALSE;
    }
}
