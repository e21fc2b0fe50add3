/*
 * Takes a name from the edit field and closes the dialog only once it has passed the checks in
 * OnOK. Their order is empty, code page, length, reserved, existing, then AcceptName; a
 * NameEntryRules value decides which of them apply and with what words. A failed common check
 * leaves the dialog open, through Refuse or a declined overwrite question. m_name holds the
 * opening text until a name is accepted, then the result.
 */
#include "address/dialogs/NameEntryDlg.h"

#include <algorithm>
#include <string>

#include "address/dialogs/LimitEditToChars.h"
#include "uilib/dialog/QxMessageBox.h"
#include "misc/core/Cp932.h"
#include "uilib/text/WideString.h"

namespace {


}  // namespace

namespace {

// takenWord receives the moved string and emptyWord a copy of it, so both messages use the same
// word. Rules not set here keep their defaults.
NameEntryRules OneWordRules(std::wstring kindWord, std::size_t maxChars)
{
    NameEntryRules rules;
    rules.emptyWord = rules.takenWord = std::move(kindWord);
    rules.maxChars = maxChars;
    return rules;
}

}  // namespace

NameEntryRules FormatNameRules()
{
    // maxBytes stays 0, so the 12 counts UTF-16 units even though the characters must fit code
    // page 932.
    NameEntryRules rules = OneWordRules(L"書式", 12);
    rules.askOverwrite = true;
    rules.reserved = {L"(自動割付)"};
    rules.codePage932 = true;
    rules.forbidden = L"\\";
    return rules;
}

NameEntryRules ListSettingNameRules()
{
    NameEntryRules rules = OneWordRules(L"登録", 30);
    // The byte limit takes the place of the 30 characters in OnOK: 30 bytes hold 30 ASCII letters
    // or 15 kanji.
    rules.maxBytes = 30;
    rules.askOverwrite = true;
    rules.reserved = {L"(現在の設定)", L"(初期設定)"};
    rules.emptyMessage = 0x0F8010BB;
    return rules;
}

CNameEntryDlg::CNameEntryDlg(UINT templateId, std::wstring name, std::vector<std::wstring> existing,
                             NameEntryRules rules, CFwWnd* parent)
    : CQxDialog(templateId, parent), m_name(std::move(name)), m_existing(std::move(existing)), m_rules(std::move(rules))
{
    m_wDialogOptions |= kDialogNoWindowless;  // the name field is read by id
}

CNameEntryDlg::CNameEntryDlg(UINT templateId, std::wstring name, std::vector<std::wstring> existing,
                             std::wstring kindWord, std::size_t maxChars, CFwWnd* parent)
    : CNameEntryDlg(templateId, std::move(name), std::move(existing),
                    OneWordRules(std::move(kindWord), maxChars), parent)
{
}

BOOL CNameEntryDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    if (!m_caption.empty())
        ::SetWindowTextW(m_hWnd, m_caption.c_str());
    ::SetWindowTextW(::GetDlgItem(m_hWnd, m_rules.edit), m_name.c_str());
    // Covers the name just put in the field; later edits are handled by OnCommand.
    if (m_rules.liveLimit)
        LimitEditToChars(::GetDlgItem(m_hWnd, m_rules.edit), m_rules.maxChars);
    return TRUE;
}

BOOL CNameEntryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_rules.liveLimit && LOWORD(wParam) == m_rules.edit && HIWORD(wParam) == EN_CHANGE) {
        // With EN_CHANGE, lParam is the handle of the edit itself.
        LimitEditToChars(reinterpret_cast<HWND>(lParam), m_rules.maxChars);
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

// Inserts a message does not need are passed as empty text. The focus is set after the message,
// because the message box takes it while open.
bool CNameEntryDlg::Refuse(DWORD code, const std::wstring& insert, const std::wstring& second, const std::wstring& third)
{
    const QxMessageInsert inserts[] = {{CString("PLACE01"), CString(WideToCp932(insert).c_str())},
                                       {CString("PLACE02"), CString(WideToCp932(second).c_str())},
                                       {CString("PLACE03"), CString(WideToCp932(third).c_str())}};
    ShowErrorCode(code, inserts);
    ::SetFocus(::GetDlgItem(m_hWnd, m_rules.edit));
    return false;
}

void CNameEntryDlg::OnOK()
{
    HWND edit = ::GetDlgItem(m_hWnd, m_rules.edit);
    // One unit more than the text, for the terminating null that GetWindowTextW writes; the resize
    // to the returned count drops it again. An empty field gives a buffer of 1 and a count of 0.
    std::wstring name(static_cast<std::size_t>(::GetWindowTextLengthW(edit)) + 1, L'\0');
    name.resize(static_cast<std::size_t>(::GetWindowTextW(edit, name.data(), static_cast<int>(name.size()))));
    if (name.empty()) {
        Refuse(m_rules.emptyMessage, m_rules.emptyWord);
        return;
    }
    // Counted in UTF-16 units, as the book counts them, or in code page 932
    // bytes for a name kept in that code page. The shortened name stays in
    // the field for the user to see before pressing OK again.
    if (m_rules.maxBytes || m_rules.codePage932) {
        // Only characters the code page holds as themselves: a best fit
        // ("é" as "e") would keep another name than the one typed.
        const bool exact = std::all_of(name.begin(), name.end(), [](wchar_t ch) {
            return qn::misc::Cp932FitOf(static_cast<char16_t>(ch)) == qn::misc::Cp932Fit::Exact;
        });
        // An empty forbidden matches nothing, which leaves only the code page test.
        if (!exact || name.find_first_of(m_rules.forbidden) != std::wstring::npos) {
            Refuse(kNameNotInCodePage, name);
            return;
        }
    }
    if (m_rules.maxBytes) {
        // Has to follow the exactness test: each character now converts as itself, so this is the
        // size of the name as kept.
        const std::string bytes = WideToCp932(name);
        if (bytes.size() > m_rules.maxBytes) {
            // The limit is in bytes but the cut length is in units of name, as resize needs.
            // Sixteen kanji make 32 bytes and are cut for a limit of 30; fifteen pass.
            name.resize(NameCutLengthCp932(name, m_rules.maxBytes));
            ::SetWindowTextW(edit, name.c_str());
            ::SendMessageW(edit, EM_SETSEL, 0, -1);
            // The third insert is the limit in double-byte characters, 15 for 30 bytes.
            Refuse(kNameShortenedBytes, m_rules.takenWord, std::to_wstring(m_rules.maxBytes),
                   std::to_wstring(m_rules.maxBytes / 2));
            return;
        }
    } else if (name.size() > m_rules.maxChars) {
        name.resize(NameCutLength(name, m_rules.maxChars));
        ::SetWindowTextW(edit, name.c_str());
        ::SendMessageW(edit, EM_SETSEL, 0, -1);
        Refuse(kNameShortened, m_rules.takenWord, std::to_wstring(m_rules.maxChars));
        return;
    }
    // Tested before the existing names, so a reserved name cannot be reached through the overwrite
    // question. The comparison is exact, case included.
    if (std::find(m_rules.reserved.begin(), m_rules.reserved.end(), name) != m_rules.reserved.end()) {
        Refuse(kReservedName, name);
        return;
    }
    // The opening name gets no exemption: if the caller leaves it in the existing names, OK on an
    // unchanged name counts as taken.
    if (std::find(m_existing.begin(), m_existing.end(), name) != m_existing.end()) {
        if (!m_rules.askOverwrite) {
            Refuse(kNameTaken, m_rules.takenWord);
            return;
        }
        const QxMessageInsert inserts[] = {{CString("PLACE01"), CString(WideToCp932(name).c_str())}};
        if (AskMessageCode(kAskOverwrite, inserts) != kAnswerYes) {
            ::SetFocus(edit);
            return;
        }
    }
    // Runs last, after a yes to overwriting. m_name is still the old name here, so a refusal or a
    // later Cancel leaves Name() unchanged.
    if (!AcceptName(name))
        return;
    m_name = name;
    EndDialog(IDOK);
}
