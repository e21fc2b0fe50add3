#include "filer/DocumentInfoDialog.h"

#include <filesystem>
#include <vector>

#include "filer/CompactPath.h"
#include "filer/core/DocInfoRows.h"
#include "filer/core/ResolverMessages.h"
#include "misc/win/WideText.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/documents/core/DocumentFileOpen.h"

namespace filer {

namespace {

bool IsDocInfoEdit(int id)
{
    for (int edit : CDocumentInfoDialog::kEditIds)
        if (edit == id)
            return true;
    return false;
}

std::wstring DialogItemText(HWND dialog, int id)
{
    HWND item = ::GetDlgItem(dialog, id);
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(item)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

CDocumentInfoDialog::CDocumentInfoDialog(std::wstring path, CFwWnd* parent, bool readOnly)
    : CQxDialog(kTemplate, parent), m_path(std::move(path)), m_readOnly(readOnly)
{
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CDocumentInfoDialog::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    if (m_readOnly) {
        // Shown only: the edits cannot change, OK is hidden and Cancel closes.
        for (int id : kEditIds)
            ::SendDlgItemMessageW(m_hWnd, id, EM_SETREADONLY, TRUE, 0);
        ::ShowWindow(::GetDlgItem(m_hWnd, IDOK), SW_HIDE);
        ::SetDlgItemTextW(m_hWnd, IDCANCEL, L"閉じる");
    }
    std::vector<DocInfoRow> rows = DocumentInfoRows(std::filesystem::path(m_path));
    ClearAbsentStatistics(rows);
    // A file without readable properties says so in the first row only.
    for (std::size_t i = 0; i < rows.size() && i < std::size(kValueIds); ++i) {
        const int id = kValueIds[i];
        const std::wstring value = qn::misc::ToWide(rows.size() == 1 ? rows[i].label : rows[i].value);
        if (IsDocInfoEdit(id)) {
            ::SetDlgItemTextW(m_hWnd, id, value.c_str());
            continue;
        }
        HWND label = ::GetDlgItem(m_hWnd, id);
        RECT r{};
        ::GetClientRect(label, &r);
        ::SetWindowTextW(label, CompactPath(label, value, r.right - r.left).c_str());
    }
    for (std::size_t i = 0; i < m_startTexts.size(); ++i)
        m_startTexts[i] = DialogItemText(m_hWnd, kEditIds[i]);
    // A file without readable properties offers nothing to edit.
    if (rows.size() == 1)
        for (int id : kEditIds)
            ::SendDlgItemMessageW(m_hWnd, id, EM_SETREADONLY, TRUE, 0);
    ::SetFocus(::GetDlgItem(m_hWnd, m_readOnly || rows.size() == 1 ? IDCANCEL : kEditIds[0]));
    return FALSE;
}

bool CDocumentInfoDialog::ValidateTexts(const std::array<std::wstring, 4>&) { return true; }

void CDocumentInfoDialog::OnOK()
{
    std::array<std::wstring, 4> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = DialogItemText(m_hWnd, kEditIds[i]);
    if (!ValidateTexts(texts))
        return;
    // Read-only, the texts cannot differ: Enter closes as 閉じる does.
    if (texts != m_startTexts) {
        if (WriteTexts(texts) != 0)
            return;
        m_changed = true;
    }
    EndDialog(1);
}

int CDocumentInfoDialog::WriteTexts(const std::array<std::wstring, 4>& texts)
{
    qx::doc::CQxDocProperties& props = qx::doc::GetFileObjectPool();
    const qx::doc::OpenMessageSink messages = [](std::uint32_t code, std::u16string_view place) {
        // The drive's letter and colon: plain ASCII.
        const std::string drive(place.begin(), place.end());
        const QxMessageInsert insert{CString("PLACE01"), CString(drive.c_str())};
        ShowMessageCode(code, std::span<const QxMessageInsert>(&insert, place.empty() ? 0 : 1));
    };
    qx::doc::OpenRequest request;
    request.readOnly = 0;
    request.messages = &messages;
    const std::u16string path(m_path.begin(), m_path.end());
    int result = qx::doc::OpenDocumentFile(props, path, request);
    if (result == 0) {
        auto u16 = [](const std::wstring& w) { return std::u16string(w.begin(), w.end()); };
        props.SetTitle(u16(texts[0]));
        props.SetKeywords(u16(texts[1]));
        props.SetCompany(u16(texts[2]));
        props.SetCurrentEditor(u16(texts[3]));
        // What writing refused, as the file commands report it.
        switch (props.ClosePropertySet()) {
        case 0: break;
        case -28: result = -110; break;
        case -11: result = -112; break;
        default: result = -8; break;
        }
    } else if (result == -1) {
        result = -8;  // a read-only file
    }
    props.Close();
    if (result < 0 && result != -100)
        ShowMessageCode(ResolverMessageCode(result));
    return result;
}

}  // namespace filer
