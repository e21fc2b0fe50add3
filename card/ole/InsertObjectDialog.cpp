/*
 * Runs a tabbed dialog whose first page lists the insertable classes and whose second takes a
 * file. The pages hold only their controls and report selections, links and chosen files to the
 * dialog, which refreshes the icon preview and the explaining text. OnOK reads the controls once
 * more, checks the choice and stores the class or path before the dialog closes. ResultKind then
 * turns page, link and icon into a single number.
 */
#include "card/ole/InsertObjectDialog.h"

#include <cstring>
#include <filesystem>

#include "card/ole/core/OwnDocumentFile.h"
#include "controls/color/ColorControlProxy.h"
#include "filer/FileDialogs.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/ole/QxOleRegistry.h"
#include "uilib/text/WideString.h"

namespace {

constexpr UINT kPackager = 61453;
constexpr UINT kNewPrefix = 61454;
constexpr UINT kNewSuffix = 61455;
constexpr UINT kFromFileText = 61456;
constexpr UINT kAsIconText = 61457;
constexpr UINT kLinkIconText = 61458;
constexpr UINT kLinkText = 61459;
constexpr std::uint32_t kFileMissing = 0x0F8002AE;
constexpr std::uint32_t kOwnDocument = 0x0F80024D;
constexpr std::uint32_t kCannotLink = 0x0F8002AD;
// Counted in bytes of the converted text, not in characters.
constexpr std::size_t kMaxClassName = 128;

std::wstring Text(UINT id)
{
    CWideString text;
    text.LoadString(id);
    return static_cast<const wchar_t*>(text);
}

std::wstring ItemText(HWND window, int id)
{
    const HWND item = ::GetDlgItem(window, id);
    // One character more than the reported length makes room for the terminator; the count
    // actually copied then cuts it off again.
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(item)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Converts to code page 932 whatever the system's own code page is. The measured size includes the
// terminator: "ab" needs 3 bytes and is cut back to 2. A failed measurement gives an empty string.
std::string Ansi(const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(932, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size : 1, '\0');
    ::WideCharToMultiByte(932, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    out.resize(std::strlen(out.c_str()));
    return out;
}

// Lists the insertable classes into the class list, each with its class id.
class CClassLister : public CQxOleRegistry {
public:
    explicit CClassLister(HWND list) : list_(list) {}
    void OnInsertableClass(REFCLSID classId, const std::wstring& name) override
    {
        // The item data holds only a pointer-sized value, so each entry owns a separately
        // allocated id. CInsertObjectNewPage frees it with the same allocator.
        auto* id = static_cast<CLSID*>(::CoTaskMemAlloc(sizeof(CLSID)));
        if (!id)
            return;
        *id = classId;
        // The returned position must be used, because a sorting list may put the entry anywhere. A
        // negative value means that nothing was added, and the id is freed at once.
        const LRESULT at = ::SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        if (at < 0)
            ::CoTaskMemFree(id);
        else
            ::SendMessageW(list_, LB_SETITEMDATA, at, reinterpret_cast<LPARAM>(id));
    }

private:
    HWND list_;
};

// The class's full name; false when it has none.
bool UserTypeOf(REFCLSID id, std::wstring& out)
{
    return !IsEqualCLSID(id, CLSID_NULL) && CQxOleRegistry::GetUserType(id, &out);
}

// The file and index of the class's icon from its DefaultIcon key ("file,index").
bool IconOf(REFCLSID id, std::wstring& file, int& index)
{
    // "C:\app\draw.exe,2" gives the file "C:\app\draw.exe" and index 2; without a comma the index
    // is 0. Both outputs may have been changed when the result is false, so callers then set their
    // own.
    wchar_t guid[40] = {};
    if (IsEqualCLSID(id, CLSID_NULL) || !::StringFromGUID2(id, guid, 40))
        return false;
    const std::wstring key = std::wstring(L"CLSID\\") + guid + L"\\DefaultIcon";
    wchar_t value[MAX_PATH + 16] = {};
    LONG size = sizeof value;
    if (::RegQueryValueW(HKEY_CLASSES_ROOT, key.c_str(), value, &size) != ERROR_SUCCESS || !value[0])
        return false;
    file = value;
    index = 0;
    // The last comma is the separator, so a comma earlier in the path stays part of it.
    if (const auto comma = file.rfind(L','); comma != std::wstring::npos) {
        index = _wtoi(file.c_str() + comma + 1);
        file.resize(comma);
    }
    return !file.empty();
}

// A file's object class; false when the system knows none for it.
bool ClassOfFile(const std::wstring& path, CLSID& out)
{
    out = CLSID_NULL;
    return !path.empty() && SUCCEEDED(::GetClassFile(path.c_str(), &out));
}

}  // namespace

CInsertObjectNewPage::CInsertObjectNewPage(CInsertObjectDialog& owner)
    : CQxTabbedPage(kTemplateId), m_dialog(owner)
{
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CInsertObjectNewPage::OnInitDialog()
{
    CQxTabbedPage::OnInitDialog();
    // The list is filled before its first entry is selected. Selecting by message sends no
    // LBN_SELCHANGE, so the dialog's text is not refreshed from here.
    m_dialog.FillClasses(::GetDlgItem(m_hWnd, kClassList));
    ::SendDlgItemMessageW(m_hWnd, kClassList, LB_SETCURSEL, 0, 0);
    return TRUE;
}

BOOL CInsertObjectNewPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kClassList && HIWORD(wParam) == LBN_SELCHANGE) {
        m_dialog.OnClassSelected();
        return TRUE;
    }
    // The first click of the pair has already selected the entry, so a double click can confirm it
    // directly.
    if (LOWORD(wParam) == kClassList && HIWORD(wParam) == LBN_DBLCLK) {
        m_dialog.OnOK();
        return TRUE;
    }
    return CQxTabbedPage::OnCommand(wParam, lParam);
}

LRESULT CInsertObjectNewPage::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The class ids held as item data are freed with their entries.
    if (msg == WM_DELETEITEM && wParam == kClassList) {
        const auto* item = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
        if (item->itemData)
            ::CoTaskMemFree(reinterpret_cast<void*>(item->itemData));
        return TRUE;
    }
    // The page gets this message while its list still exists. Each id is freed and its item data
    // set to 0, so that a WM_DELETEITEM sent later for the same entry finds nothing to free a
    // second time.
    if (msg == WM_DESTROY) {
        const HWND list = ::GetDlgItem(m_hWnd, kClassList);
        const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            ::CoTaskMemFree(reinterpret_cast<void*>(::SendMessageW(list, LB_GETITEMDATA, i, 0)));
            ::SendMessageW(list, LB_SETITEMDATA, i, 0);
        }
    }
    return CQxTabbedPage::WindowProc(msg, wParam, lParam);
}

// Copies the id out, so the caller does not depend on the list's memory. Without a page window or
// a selection it returns false and leaves the output untouched, which lets callers start from
// CLSID_NULL.
bool CInsertObjectNewPage::SelectedClass(CLSID& out) const
{
    const LRESULT at = m_hWnd ? ::SendDlgItemMessageW(m_hWnd, kClassList, LB_GETCURSEL, 0, 0) : LB_ERR;
    const LRESULT data = at >= 0 ? ::SendDlgItemMessageW(m_hWnd, kClassList, LB_GETITEMDATA, at, 0) : 0;
    if (data == 0 || data == LB_ERR)
        return false;
    out = *reinterpret_cast<const CLSID*>(data);
    return true;
}

std::wstring CInsertObjectNewPage::SelectedName() const
{
    const LRESULT at = m_hWnd ? ::SendDlgItemMessageW(m_hWnd, kClassList, LB_GETCURSEL, 0, 0) : LB_ERR;
    if (at < 0)
        return {};
    // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, so there is room for one
    // more; the returned length trims it.
    std::wstring name(static_cast<size_t>(::SendDlgItemMessageW(m_hWnd, kClassList, LB_GETTEXTLEN, at, 0)) + 1, L'\0');
    name.resize(static_cast<size_t>(
        ::SendDlgItemMessageW(m_hWnd, kClassList, LB_GETTEXT, at, reinterpret_cast<LPARAM>(name.data()))));
    return name;
}

CInsertObjectFilePage::CInsertObjectFilePage(CInsertObjectDialog& owner)
    : CQxTabbedPage(kTemplateId), m_dialog(owner)
{
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CInsertObjectFilePage::OnInitDialog()
{
    CQxTabbedPage::OnInitDialog();
    return TRUE;
}

BOOL CInsertObjectFilePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kBrowse) {
        OnBrowse();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kLink) {
        m_dialog.OnLinkClicked(::IsDlgButtonChecked(m_hWnd, kLink) == BST_CHECKED);
        return TRUE;
    }
    return CQxTabbedPage::OnCommand(wParam, lParam);
}

// Gives an empty path as long as the page has no window.
std::wstring CInsertObjectFilePage::Path() const { return m_hWnd ? ItemText(m_hWnd, kPath) : std::wstring(); }

void CInsertObjectFilePage::OnBrowse()
{
    filer::FileChoice choice;
    choice.types = {{L"すべてのファイル", L"*.*"}};
    choice.stateKey = "InsertObjectFile";
    filer::OfferPath(choice, Path());
    // Cancelling leaves the path and the preview as they were; the focus returns to the path field
    // in either case.
    if (const auto path = filer::ChooseFileToOpen(m_hWnd, choice)) {
        ::SetDlgItemTextW(m_hWnd, kPath, path->c_str());
        m_dialog.OnFileChosen();
    }
    ::SetFocus(::GetDlgItem(m_hWnd, kPath));
}

CInsertObjectDialog::CInsertObjectDialog(CFwWnd* parent, std::function<bool(const std::wstring&)> canLink)
    : CQxTabbedDialog(kTemplateId, parent), m_canLink(std::move(canLink))
{
    m_wDialogOptions |= kDialogNoWindowless;
    DeleteAllPages();
    m_newPage = new CInsertObjectNewPage(*this);
    m_filePage = new CInsertObjectFilePage(*this);
    // The order fixes the page numbers: 0 is the new object, 1 the file. The tests of
    // GetActiveIndex and ResultKind rely on it.
    AddPage(m_newPage);
    AddPage(m_filePage);
}

CInsertObjectDialog::~CInsertObjectDialog() = default;

void CInsertObjectDialog::FillClasses(HWND list)
{
    // The lister is needed only during the enumeration; the ids it allocated stay behind with the
    // list's entries.
    CClassLister lister(list);
    lister.EnumInsertableClasses();
}

BOOL CInsertObjectDialog::OnInitDialog()
{
    CQxTabbedDialog::OnInitDialog();
    m_link = false;
    // Remembers the starting page, so that WindowProc takes only a real switch for a page change.
    m_shownPage = GetActiveIndex();
    ::EnableWindow(::GetDlgItem(m_hWnd, kChangeIcon), FALSE);
    ShowIcon(false);
    UpdateResultText();
    if (m_newPage->GetSafeHwnd())
        ::SetFocus(::GetDlgItem(m_newPage->GetSafeHwnd(), CInsertObjectNewPage::kClassList));
    // FALSE tells the system that the focus has been set here and must not be moved to the first
    // control.
    return FALSE;
}

LRESULT CInsertObjectDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The base class handles the message first, so the index compared below is already that of the
    // newly shown page. Comparing indexes catches a switch without relying on a particular
    // notification code.
    const LRESULT result = CQxTabbedDialog::WindowProc(msg, wParam, lParam);
    if (msg == WM_NOTIFY && m_hWnd && GetActiveIndex() != m_shownPage) {
        m_shownPage = GetActiveIndex();
        OnPageChanged();
    }
    return result;
}

BOOL CInsertObjectDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kShowAsIcon) {
        OnShowAsIcon();
        return TRUE;
    }
    return CQxTabbedDialog::OnCommand(wParam, lParam);
}

void CInsertObjectDialog::OnPageChanged()
{
    // Switching pages always starts without the icon.
    ::CheckDlgButton(m_hWnd, kShowAsIcon, BST_UNCHECKED);
    m_icon = false;
    // Any index other than 1 counts as the page for new objects.
    m_page = GetActiveIndex() == 1 ? 1 : 0;
    ShowIcon(false);
    ::EnableWindow(::GetDlgItem(m_hWnd, kChangeIcon), FALSE);
    SetContextHelpId(0, m_page == 0 ? 10175 : 10176);
    UpdateResultText();
}

bool CInsertObjectDialog::IconChosen() const { return ::IsDlgButtonChecked(m_hWnd, kShowAsIcon) == BST_CHECKED; }

void CInsertObjectDialog::OnClassSelected()
{
    m_icon = IconChosen();
    // With the icon on, the new class needs another icon and caption; OnShowAsIcon finds both and
    // refreshes the text itself.
    if (m_icon)
        OnShowAsIcon();
    else
        UpdateResultText();
}

void CInsertObjectDialog::OnLinkClicked(bool link)
{
    // Linking changes only the explaining text: the icon is found from the file's path, which is
    // the same either way.
    m_link = link;
    m_icon = IconChosen();
    UpdateResultText();
}

void CInsertObjectDialog::OnFileChosen()
{
    // Without the icon there is nothing to refresh, as the text for the file page does not contain
    // the path.
    if (IconChosen())
        OnShowAsIcon();
}

// Brings the preview in line with the box: finds icon and caption for the active page's choice,
// then shows or hides them. It is also called when the class or file changes while the box is
// checked.
void CInsertObjectDialog::OnShowAsIcon()
{
    m_icon = IconChosen();
    m_page = GetActiveIndex() == 1 ? 1 : 0;
    // The icon cannot be changed yet: the button stays off.
    ::EnableWindow(::GetDlgItem(m_hWnd, kChangeIcon), FALSE);
    if (m_icon) {
        CLSID id = CLSID_NULL;
        int index = 0;
        if (m_page == 1) {
            const std::wstring path = m_filePage->Path();
            const bool exists = std::filesystem::is_regular_file(path);
            // For "C:\docs\report.txt" the caption is "report.txt"; a path that names no regular
            // file is shown just as typed.
            m_iconCaption = exists ? std::filesystem::path(path).filename().wstring() : path;
            // The three steps run in order and stop at the first failure. The fallback then sets
            // source and index together, since IconOf may already have changed them.
            if (!(exists && ClassOfFile(path, id) && IconOf(id, m_iconSource, index))) {
                m_iconSource = Text(kPackager);
                index = 0;
            }
        } else {
            // The result can be ignored: without a selection the id stays null, both lookups below
            // refuse it, and the caption becomes the empty selected name.
            m_newPage->SelectedClass(id);
            std::wstring name;
            m_iconCaption = UserTypeOf(id, name) ? name : m_newPage->SelectedName();
            if (!IconOf(id, m_iconSource, index)) {
                m_iconSource = Text(kPackager);
                index = 0;
            }
        }
        m_iconIndex = index;
    }
    ShowIcon(m_icon);
    UpdateResultText();
}

void CInsertObjectDialog::ShowIcon(bool show)
{
    CItemProxy<CQxControlProxy> icon(m_hWnd, kIcon);
    if (!icon.m_hWnd)
        return;
    if (show) {
        // Source, caption and index are handed over before the control is shown, so it does not
        // appear with the values of an earlier choice. Hiding leaves them in place.
        icon.SetProperty(3, VT_BSTR, Ansi(m_iconSource).c_str());
        icon.SetProperty(2, VT_BSTR, Ansi(m_iconCaption).c_str());
        icon.SetLongProp4(m_iconIndex);
    }
    icon.SetLongProp6(show ? 1 : 0);
    ::ShowWindow(icon.m_hWnd, show ? SW_SHOW : SW_HIDE);
}

// Asks the controls for the page and the icon box rather than using m_page and m_icon, so it does
// not matter whether a caller has updated those yet.
void CInsertObjectDialog::UpdateResultText()
{
    const bool icon = IconChosen();
    std::wstring text;
    if (GetActiveIndex() == 1) {
        if (m_link)
            text = Text(icon ? kLinkIconText : kLinkText);
        else
            text = Text(kFromFileText) + (icon ? Text(kAsIconText) : std::wstring());
    } else {
        CLSID id = CLSID_NULL;
        std::wstring name;
        // The registered full name comes first and the list's text is the substitute. With no
        // class selected the name stays empty, and so does the explanation.
        if (m_newPage->SelectedClass(id) && !UserTypeOf(id, name))
            name = m_newPage->SelectedName();
        if (!name.empty())
            text = Text(kNewPrefix) + name + Text(kNewSuffix) + (icon ? Text(kAsIconText) : std::wstring());
    }
    ::SetDlgItemTextW(m_hWnd, kResult, text.c_str());
}

bool CInsertObjectDialog::AcceptFile()
{
    const std::wstring path = m_filePage->Path();
    // Zero means accepted. The tests run from the most basic to the most special and the first
    // that fails supplies the message, so m_canLink is asked only about an existing file that is
    // not the program's own document.
    std::uint32_t refused = 0;
    if (path.empty() || !std::filesystem::is_regular_file(path))
        refused = kFileMissing;
    else if (card::ole::IsOwnDocumentFile(path))
        refused = kOwnDocument;
    else if (m_link && !(m_canLink && m_canLink(path)))
        refused = kCannotLink;
    if (refused) {
        ShowErrorCode(refused);
        ::SetFocus(::GetDlgItem(m_filePage->GetSafeHwnd(), CInsertObjectFilePage::kPath));
        return false;
    }
    // The path is stored only after all tests, so a refused file does not replace an earlier
    // accepted one.
    m_filePath = path;
    return true;
}

void CInsertObjectDialog::OnOK()
{
    // The state is read afresh, because ResultKind works from these members and not from the
    // controls.
    m_page = GetActiveIndex() == 1 ? 1 : 0;
    m_icon = IconChosen();
    if (m_page == 1) {
        if (!AcceptFile())
            return;
    } else {
        // Nothing chosen in the list: the dialog stays open.
        CLSID id = CLSID_NULL;
        std::wstring progId;
        // A class without a ProgID is not accepted either, since the ProgID is what the dialog
        // hands on.
        if (!m_newPage->SelectedClass(id) || !CQxOleRegistry::ProgIdFromClassId(id, progId))
            return;
        m_className = Ansi(progId);
        if (m_className.size() > kMaxClassName)
            m_className.resize(kMaxClassName);
    }
    // Closing comes last, when the path or class name is in place; each early return above leaves
    // the dialog open.
    CQxTabbedDialog::OnOK();
}

// A new object gives 1, an embedded file 3 and a linked file 5, each one higher when shown as an
// icon: a linked file with its icon gives 6. The link box has no effect on the page for new
// objects.
int CInsertObjectDialog::ResultKind() const
{
    if (m_page == 0)
        return m_icon ? 2 : 1;
    if (m_link)
        return m_icon ? 6 : 5;
    return m_icon ? 4 : 3;
}
