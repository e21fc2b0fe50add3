#include "address/assist/PersonNamePopup.h"

#include "address/assist/DictionaryFolders.h"
#include "address/assist/EntryHelper.h"
#include "address/assist/PersonNamePopupProfile.h"
#include "address/assist/core/NameQuery.h"

PersonNamePopupSettings& PersonNameSettings() {
    static PersonNamePopupSettings settings;
    return settings;
}

namespace {

// The stored switches, read as the popup is built; its font size.
int PersonNamePopupFontSize(int fontSize) {
    PersonNameSettings() = CPersonNamePopupProfile().Settings();
    return fontSize + (PersonNameSettings().enlarged ? 3 : 0);
}

void StorePersonNameSettings() { CPersonNamePopupProfile().Store(PersonNameSettings()); }

}  // namespace

CPersonNamePopup::CPersonNamePopup(CEntryHelper& helper, int fontSize)
    : CCandidatePopup(kTemplateId, helper, PersonNamePopupFontSize(fontSize))
{
}

CPersonNamePopup::~CPersonNamePopup() { StorePersonNameSettings(); }

BOOL CPersonNamePopup::OnInitDialog()
{
    CCandidatePopup::OnInitDialog();
    ::CheckDlgButton(m_hWnd, kEnlarge, PersonNameSettings().enlarged ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kExactMatch, PersonNameSettings().prefixMatching ? BST_UNCHECKED : BST_CHECKED);
    ShowMode();
    return FALSE;
}

void CPersonNamePopup::ShowMode()
{
    ::CheckRadioButton(m_hWnd, kSurname, kGivenName,
                       m_mode == qn::assist::NameKind::Surname ? kSurname : kGivenName);
}

LRESULT CPersonNamePopup::Search(const qn::assist::CandidateRequest& request) { return Update(request); }

LRESULT CPersonNamePopup::Update(const qn::assist::CandidateRequest& request)
{
    ::KillTimer(m_hWnd, kSearchTimer);
    m_mode = qn::assist::NameKindFor(request.fieldValue, request.prefixHasText);
    ShowMode();
    m_reading = request.reading;
    if (PersonNameSettings().prefixMatching) {
        // Typing goes on: the search waits for a pause.
        m_pending = true;
        ::SetTimer(m_hWnd, kSearchTimer, 300, nullptr);
    } else {
        RunSearch(true);
    }
    return 1;
}

int CPersonNamePopup::Query()
{
    if (!m_dictionary.IsOpen() &&
        m_dictionary.Open(NameDictionaryFile()) != qn::assist::CNameDictionary::OpenStatus::Ok)
        return -1;
    const std::u16string key = qn::assist::NameKey(m_reading, PersonNameSettings().prefixMatching);
    if (key == m_lastKey && m_mode == m_lastMode)
        return m_names.empty() ? -1 : 1;
    m_lastKey = key;
    m_lastMode = m_mode;
    HCURSOR old = ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));
    const qn::assist::NameSearchResult found = m_dictionary.Search(key, m_mode);
    ::SetCursor(old);
    m_names = found.status == qn::assist::NameSearchStatus::Found ? found.names
                                                                  : std::vector<const qn::assist::NameEntry*>{};
    return m_names.empty() ? -1 : 0;
}

void CPersonNamePopup::RunSearch(bool hideWhenEmpty)
{
    const int answer = m_reading.empty() ? -1 : Query();
    if (answer == 0) {
        std::vector<std::pair<std::u16string, std::u16string>> rows;
        for (const qn::assist::NameEntry* entry : m_names)
            rows.emplace_back(entry->name, entry->reading);
        SetRows(rows);
    } else if (answer < 0) {
        ClearRows();
    }
    if (answer >= 0 || !hideWhenEmpty)
        ShowAtField();
    else if (::IsWindowVisible(m_hWnd))
        HidePopup();
}

LRESULT CPersonNamePopup::Accept()
{
    const int row = SelectedRow();
    const auto rows = Rows();
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size())
        return 0;
    Helper().InsertCandidate(rows[static_cast<std::size_t>(row)].first, rows[static_cast<std::size_t>(row)].second, 1);
    HidePopup();
    return 1;
}

BOOL CPersonNamePopup::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kExactMatch:
            PersonNameSettings().prefixMatching = ::IsDlgButtonChecked(m_hWnd, kExactMatch) != BST_CHECKED;
            // Kept at once too: a program that ends abruptly never destroys the popup.
            StorePersonNameSettings();
            RunSearch(false);
            return TRUE;
        case kSurname:
        case kGivenName: {
            const auto mode = LOWORD(wParam) == kSurname ? qn::assist::NameKind::Surname
                                                         : qn::assist::NameKind::GivenName;
            if (mode != m_mode) {
                m_mode = mode;
                ShowMode();
                RunSearch(false);
            }
            return TRUE;
        }
        case kEnlarge:
            PersonNameSettings().enlarged = !PersonNameSettings().enlarged;
            StorePersonNameSettings();
            Helper().OnNameSizeToggle();
            return TRUE;
        default: break;
        }
    }
    return CCandidatePopup::OnCommand(wParam, lParam);
}

LRESULT CPersonNamePopup::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TIMER && wParam == kSearchTimer) {
        ::KillTimer(m_hWnd, kSearchTimer);
        if (m_pending) {
            m_pending = false;
            RunSearch(true);
        }
        return 0;
    }
    return CCandidatePopup::WindowProc(msg, wParam, lParam);
}
