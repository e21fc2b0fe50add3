/*
 * Lets the user edit seven names and carries them between the engine and the dialog.
 * ReadUserItemNames gives the names the dialog is built with, and WriteUserItemNames puts a set of
 * names back. OnOK checks the fields and takes them into m_names only when all checks pass; until
 * then NewNames returns the names passed in.
 */
#include "address/dialogs/UserItemNamesDlg.h"

#include <algorithm>

#include "address/AddressUndoGroup.h"
#include "address/EngineValues.h"
#include "address/dialogs/LimitEditToChars.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr int kColumnsTable = 1;
constexpr int kAttrName = 20;
constexpr int kAttrState = 12;

std::wstring FieldText(HWND dialog, int id)
{
    HWND edit = ::GetDlgItem(dialog, id);
    // One character more than the length makes room for the terminator; the resize then cuts the
    // text to the number of characters copied.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

bool ReadUserItemNames(CUserItemNamesDlg::Names& names)
{
    for (std::size_t i = 0; i < CUserItemNamesDlg::kItems; ++i) {
        CSprString name;
        // A failure ends the loop at once, so names may already be partly overwritten when false
        // is returned.
        if (ADL_GetUserItemName(2, CUserItemNamesDlg::kFirstItem + static_cast<int>(i), name) == -1)
            return false;
        const std::u16string text = name.Str();
        names[i].assign(text.begin(), text.end());
        if (names[i].empty())
            return false;
    }
    return true;
}

int WriteUserItemNames(const CUserItemNamesDlg::Names& names)
{
    CAddressUndoGroup undo;
    // The first failing write stops the loop, and the items after it are not tried.
    for (std::size_t i = 0; i < CUserItemNamesDlg::kItems; ++i)
        if (ADL_SetUserItemName(2, CUserItemNamesDlg::kFirstItem + static_cast<int>(i), names[i].c_str()) == -1)
            return -1;
    return 0;
}

CUserItemNamesDlg::CUserItemNamesDlg(const Names& current, CFwWnd* parent)
    : CQxDialog(kTemplateId, parent), m_current(current), m_names(current)
{
    m_wDialogOptions |= kDialogNoWindowless;  // the fields are read by id
}

BOOL CUserItemNamesDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    for (std::size_t i = 0; i < kItems; ++i) {
        HWND edit = ::GetDlgItem(m_hWnd, kEdits[i]);
        ::SetWindowTextW(edit, m_current[i].c_str());
        LimitEditToChars(edit, kMaxNameChars);
    }
    return TRUE;
}

BOOL CUserItemNamesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // For EN_CHANGE, lParam is the handle of the edit that changed, so the limit is applied to
    // that field alone.
    if (HIWORD(wParam) == EN_CHANGE && std::find(kEdits.begin(), kEdits.end(), LOWORD(wParam)) != kEdits.end()) {
        LimitEditToChars(reinterpret_cast<HWND>(lParam), kMaxNameChars);
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

void CUserItemNamesDlg::Refuse(DWORD code, std::size_t field, const std::wstring& insert)
{
    // field is an index into kEdits, not a control id. The focus moves after the message, to the
    // field to be corrected, and the dialog stays open.
    const QxMessageInsert inserts[] = {{CString("PLACE01"), CString(WideToCp932(insert).c_str())}};
    ShowErrorCode(code, inserts);
    ::SetFocus(::GetDlgItem(m_hWnd, kEdits[field]));
}

void CUserItemNamesDlg::OnOK()
{
    Names names;
    for (std::size_t i = 0; i < kItems; ++i) {
        names[i] = FieldText(m_hWnd, kEdits[i]);
        if (names[i].empty()) {
            Refuse(kEmptyName, i, L"項目");
            return;
        }
    }
    CSprData columns;
    if (ADL_GetMandataRow(kColumnsTable, kAttrName, columns) == -1) {
        ShowErrorCode(ADL_GetLastError());
        return;
    }
    // Another item's name would make two columns alike; the user items'
    // own current names may be swapped among them.
    for (int column = 1; column <= qn::spr::Count(&columns); ++column) {
        CSprData state;
        // A column whose state cannot be read or is -1 takes no part in the comparison.
        if (ADL_GetMandataOne(kColumnsTable, column, kAttrState, state) == -1 || IntOf(state, 0) == -1)
            continue;
        const std::u16string text = TextOf(columns, column);
        const std::wstring name(text.begin(), text.end());
        // If two items are named A and B, entering B and A passes: both columns are skipped here,
        // and the pairwise check below sees two different names.
        if (std::find(m_current.begin(), m_current.end(), name) != m_current.end())
            continue;
        const auto same = std::find(names.begin(), names.end(), name);
        if (same != names.end()) {
            Refuse(kOtherItemsName, static_cast<std::size_t>(same - names.begin()), name);
            return;
        }
    }
    // Needed because the loop above skips the user items' current names. The later field of a pair
    // is refused: if indices 1 and 4 are alike, the focus goes to 4.
    for (std::size_t i = 0; i < kItems; ++i)
        for (std::size_t j = i + 1; j < kItems; ++j)
            if (names[i] == names[j]) {
                Refuse(kNamesAlike, j, names[j]);
                return;
            }
    m_names = names;
    EndDialog(IDOK);
}
