/*
 * Edits one sentence and hands it back through Text. OnInitDialog puts m_text into the edit and
 * OnOK replaces it with what was typed, so after a cancel it still holds the text given at the
 * start. WindowProc offers each message to m_sizing first, which reports size changes back to
 * MoveControls.
 */
#include "services/phrases/RegisterSentenceDialog.h"

#include <utility>

#include "misc/win/WideText.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr WORD kRegisterPlaceProfile = 92;
constexpr DWORD kRegisterHelp = 11255;
constexpr DWORD kChangeHelp = 11256;

}  // namespace

// The callback captures this, so the dialog object must stay where it was constructed.
CRegisterSentenceDialog::CRegisterSentenceDialog(Mode mode, std::u16string text, CFwWnd* parent)
    : CQxDialog(kTemplateId, parent), m_mode(mode), m_text(std::move(text)),
      m_sizing(kRegisterPlaceProfile, 4, [this](int dx, int dy) { MoveControls(dx, dy); }) {
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CRegisterSentenceDialog::OnInitDialog() {
    CQxDialog::OnInitDialog();
    ::SetWindowContextHelpId(m_hWnd, m_mode == kChange ? kChangeHelp : kRegisterHelp);
    if (m_mode == kChange)
        ::SetWindowTextW(m_hWnd, L"文例の変更");
    ::SendDlgItemMessageW(m_hWnd, kEdit, EM_LIMITTEXT, kMaxLength, 0);
    ::SetDlgItemTextW(m_hWnd, kEdit, qn::misc::ToWide(m_text).c_str());
    m_sizing.Start(m_hWnd, IDHELP);
    return TRUE;
}

// The edit grows with the dialog; the buttons keep to its corner.
void CRegisterSentenceDialog::MoveControls(int dx, int dy) {
    ShiftDialogControl(m_hWnd, ::GetDlgItem(m_hWnd, kEdit), dx, dy, true);
    for (int id : {IDOK, IDCANCEL, IDHELP})
        ShiftDialogControl(m_hWnd, ::GetDlgItem(m_hWnd, id), dx, dy);
}

void CRegisterSentenceDialog::OnOK() {
    HWND edit = ::GetDlgItem(m_hWnd, kEdit);
    const int length = ::GetWindowTextLengthW(edit);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(edit, text.data(), length + 1)));
    // Returning before the base call keeps the dialog open with its text; only an entirely empty
    // text is refused, spaces pass.
    if (text.empty()) {
        ShowErrorCode(kEmptyText);
        return;
    }
    // The text is stored before the base call ends the dialog.
    m_text = qn::misc::ToU16(text);
    CQxDialog::OnOK();
}

LRESULT CRegisterSentenceDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (m_sizing.HandleMessage(m_hWnd, msg, wParam, lParam))
        return 0;
    return CQxDialog::WindowProc(msg, wParam, lParam);
}
