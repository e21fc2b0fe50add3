/*
 * Lets the user pick the icon and label shown for an OLE object: the current icon, the default one
 * of its class, or one from a file. The constructor collects the current and default icons, and
 * OnInitDialog puts them into the controls. From then on the preview control holds the state:
 * radio buttons, icon list and label field each update it, and OnOK reads the result back from it.
 * The icon list takes file names in code page 932 and counts icons from 1, while the rest of the
 * dialog uses wide strings and counts from 0.
 */
#include "uilib/ole/ChangeIconDialog.h"

#include <shellapi.h>

#include <memory>

#include "framework/FwDefs.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/ole/QNDispIconProxy.h"
#include "uilib/ole/QxOleRegistry.h"
#include "uilib/text/WideString.h"

namespace {

constexpr DWORD kNoIconInFile = 0x040102F0;

std::wstring ItemText(HWND dialog, int id)
{
    const HWND item = ::GetDlgItem(dialog, id);
    // One character more than the reported length leaves room for the terminator. The length may
    // be reported too large, so the text is then cut to the number of characters really copied.
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(item)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The icon list's file and selected icon (the list counts from 1).
struct IconListChoice {
    std::wstring file;
    long index;
};

IconListChoice ListChoice(HWND dialog)
{
    CQxControlProxy list;
    list.m_hWnd = ::GetDlgItem(dialog, CChangeIconDialog::kIconList);
    CString file;
    list.GetProperty(3, VT_BSTR, &file);
    long selected = 0;
    list.GetProperty(4, VT_I4, &selected);
    // The window belongs to the dialog and the proxy only borrows its handle, so the handle is
    // taken out before the proxy ends.
    list.m_hWnd = nullptr;
    // The third icon in the list is 3 there and index 2 for the preview.
    return {Cp932ToWide(file.GetString() ? file.GetString() : ""), selected - 1};
}

void SetListFile(HWND dialog, const std::wstring& file, long selection)
{
    CQxControlProxy list;
    list.m_hWnd = ::GetDlgItem(dialog, CChangeIconDialog::kIconList);
    list.SetProperty(3, VT_BSTR, WideToCp932(file).c_str());
    // The file goes first because the selection refers to its icons. A selection of 0 means that
    // no icon is chosen from here.
    if (selection > 0)
        list.SetProperty(4, VT_I4, selection);
    list.m_hWnd = nullptr;
}

bool FileHoldsIcon(const std::wstring& file)
{
    const HICON icon = ::ExtractIconW(::GetModuleHandleW(nullptr), file.c_str(), 0);
    // ExtractIconW gives 0 for a file without icons and 1 for one that is not a program, library
    // or icon file, so small values are results and not handles. A real icon belongs to the caller
    // and must be destroyed.
    if (reinterpret_cast<UINT_PTR>(icon) <= 32)
        return false;
    ::DestroyIcon(icon);
    return true;
}

}  // namespace

CChangeIconDialog::CChangeIconDialog(const CQNDispIconProxy& source, REFCLSID classId, CFwWnd* parent)
    : CQxDialog(kTemplateId, parent), m_classId(classId)
{
    m_wDialogOptions |= kDialogNoWindowless;
    m_currentFile = source.GetFile();
    m_currentLabel = source.GetLabel();
    m_currentIndex = static_cast<int>(source.GetIndex());
    std::string path;
    // GetIconSource also fills m_defaultIndex; when it fails, both file and index are set by hand
    // so that they fit together.
    if (CQxOleRegistry::GetIconSource(classId, path, m_defaultIndex))
        m_defaultFile = Cp932ToWide(path);
    else {
        // Objects of no class (files without a program) show the packager's icon.
        m_defaultFile = L"packager.exe";
        m_defaultIndex = 0;
    }
}

BOOL CChangeIconDialog::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    CQNDispIconProxy current(m_hWnd, kCurrentIcon), byDefault(m_hWnd, kDefaultIcon), preview(m_hWnd, kPreview);
    current.Set(TRUE, m_currentFile, m_currentIndex, L"");
    byDefault.Set(TRUE, m_defaultFile, m_defaultIndex, L"");
    // Only the preview carries the label. It starts with the current icon, which matches the radio
    // button checked below, so ShowChoice is not needed here.
    preview.Set(TRUE, m_currentFile, m_currentIndex, m_currentLabel);
    SetListFile(m_hWnd, m_currentFile, 1);
    ::SetDlgItemTextW(m_hWnd, kFile, m_currentFile.c_str());
    ::SetDlgItemTextW(m_hWnd, kLabel, m_currentLabel.c_str());
    ::CheckRadioButton(m_hWnd, kCurrent, kFromFile, kCurrent);
    return TRUE;
}

// Copies the icon of the checked option to the preview. The label is left alone, so text already
// typed survives a change of option.
void CChangeIconDialog::ShowChoice()
{
    CQNDispIconProxy preview(m_hWnd, kPreview);
    if (::IsDlgButtonChecked(m_hWnd, kCurrent) == BST_CHECKED) {
        preview.SetFile(m_currentFile);
        preview.SetIndex(m_currentIndex);
    } else if (::IsDlgButtonChecked(m_hWnd, kDefault) == BST_CHECKED) {
        preview.SetFile(m_defaultFile);
        preview.SetIndex(m_defaultIndex);
    } else if (::IsDlgButtonChecked(m_hWnd, kFromFile) == BST_CHECKED) {
        const IconListChoice choice = ListChoice(m_hWnd);
        preview.SetFile(choice.file);
        preview.SetIndex(choice.index);
    }
}

BOOL CChangeIconDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == kCurrent || id == kDefault || id == kFromFile)) {
        ::CheckRadioButton(m_hWnd, kCurrent, kFromFile, id);
        ShowChoice();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kBrowse) {
        OnBrowse();
        return TRUE;
    }
    if (code == EN_CHANGE && id == kFile) {
        // The list follows each change of the name, including those made by SetDlgItemTextW. The
        // preview is not touched here.
        SetListFile(m_hWnd, ItemText(m_hWnd, kFile), 0);
        return TRUE;
    }
    if (code == EN_CHANGE && id == kLabel) {
        CQNDispIconProxy(m_hWnd, kPreview).SetLabel(ItemText(m_hWnd, kLabel));
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

BOOL CChangeIconDialog::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info)
{
    // A new icon chosen in the list shows while the file's icons are chosen.
    if (code == FW_CN_EVENT && id == kIconList && !info) {
        // The event is taken as handled even when another option is checked; then the list may
        // change without replacing the icon in the preview.
        if (::IsDlgButtonChecked(m_hWnd, kFromFile) == BST_CHECKED)
            ShowChoice();
        return TRUE;
    }
    return CQxDialog::OnCmdMsg(id, code, extra, info);
}

void CChangeIconDialog::OnBrowse()
{
    if (!m_chooser)
        return;
    const auto file = m_chooser(m_hWnd, ItemText(m_hWnd, kFile));
    if (!file)
        return;
    // Tested before any control changes, so a refused file leaves the dialog as it was.
    if (!FileHoldsIcon(*file)) {
        ShowErrorCode(kNoIconInFile);
        return;
    }
    ::SetDlgItemTextW(m_hWnd, kFile, file->c_str());
    // Setting the field's text has already given the list this file through EN_CHANGE, but with
    // selection 0; this call chooses the first icon, which ShowChoice then reads.
    SetListFile(m_hWnd, *file, 1);
    if (::IsDlgButtonChecked(m_hWnd, kFromFile) == BST_CHECKED)
        ShowChoice();
}

void CChangeIconDialog::OnOK()
{
    CQNDispIconProxy preview(m_hWnd, kPreview);
    // The values are taken before the base class ends the dialog, while the preview window still
    // exists. The result members are set only here.
    m_file = preview.GetFile();
    m_index = static_cast<int>(preview.GetIndex());
    m_label = preview.GetLabel();
    CQxDialog::OnOK();
}
