#include "filer/DocumentInfoDialog.h"

#include <filesystem>
#include <vector>

#include "filer/CompactPath.h"
#include "filer/core/DocInfoRows.h"
#include "misc/win/WideText.h"

namespace filer {

namespace {

constexpr int kEditIds[] = {2120, 2123, 2158, 2126};

bool IsDocInfoEdit(int id)
{
    for (int edit : kEditIds)
        if (edit == id)
            return true;
    return false;
}

}  // namespace

CDocumentInfoDialog::CDocumentInfoDialog(std::wstring path, CFwWnd* parent)
    : CQxDialog(kTemplate, parent), m_path(std::move(path))
{
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CDocumentInfoDialog::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    // Shown only: the edits cannot change, OK is hidden and Cancel closes.
    for (int id : kEditIds)
        ::SendDlgItemMessageW(m_hWnd, id, EM_SETREADONLY, TRUE, 0);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDOK), SW_HIDE);
    ::SetDlgItemTextW(m_hWnd, IDCANCEL, L"閉じる");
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
    ::SetFocus(::GetDlgItem(m_hWnd, IDCANCEL));
    return FALSE;
}

void CDocumentInfoDialog::OnOK()
{
    // Nothing can have changed: Enter closes as 閉じる does, with 1.
    EndDialog(1);
}

}  // namespace filer
