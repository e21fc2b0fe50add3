/*
 * Collects a class and an icon choice for an OLE object through two pages of classes and hands the
 * result back without altering the object. Each page fills its list from the item held by the
 * dialog, so SetItem has to come before the window is created. The icon controls, the result
 * sentence and the icon snapshots belong to the dialog, and a page reports a new selection to it.
 * OnOK copies the controls into members, and the getters read those members after the window is
 * gone.
 */
#include "uilib/ole/OleConvertDialog.h"

#include <cwchar>
#include <initializer_list>

#include "uilib/ole/QNDispIconProxy.h"
#include "uilib/ole/QxOleRegistry.h"
#include "uilib/ole/OleDialogText.h"
#include "uilib/ole/QxOleUIItem.h"
#include "uilib/text/WideString.h"

namespace {

using qxole::SameText;
using qxole::Text;

constexpr UINT kConvertText = 65379;
constexpr UINT kActivateAsText = 65380;
constexpr UINT kAsIconText = 65381;
constexpr UINT kStaticClasses[] = {65376, 65377, 65378};

// A text with its "%s" markers replaced in order.
std::wstring Format(std::wstring pattern, std::initializer_list<std::wstring> values)
{
    // The search resumes behind the inserted value, so a "%s" inside a value is not taken for a
    // marker. "%s>%s" with "a%s" and "b" gives "a%s>b": after the first replacement the search
    // goes on from 3 and finds the marker at 4. Surplus values are dropped and surplus markers
    // stay in the text.
    std::size_t at = 0;
    for (const std::wstring& value : values) {
        at = pattern.find(L"%s", at);
        if (at == std::wstring::npos)
            break;
        pattern.replace(at, 2, value);
        at += value.size();
    }
    return pattern;
}

// The ProgIDs to match come from string resources and are compared without case.
bool IsStaticClass(const std::wstring& progId)
{
    for (UINT id : kStaticClasses)
        if (SameText(progId, Text(id)))
            return true;
    return false;
}

}  // namespace

COleClassPage::COleClassPage(UINT templateId, COleConvertDialog& owner, bool convert)
    : CQxTabbedPage(templateId), m_dialog(owner), m_convert(convert)
{
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL COleClassPage::OnInitDialog()
{
    CQxTabbedPage::OnInitDialog();
    Fill();
    return TRUE;
}

// Builds m_entries and then the list box in the same order, with the item's current class put in
// before the others.
void COleClassPage::Fill()
{
    CQxOleUIItem* item = m_dialog.Item();
    m_entries.clear();
    std::wstring current;
    if (item && SUCCEEDED(item->GetUserTypeName(current)) && !current.empty()) {
        Entry own{current, {}, CLSID_NULL};
        // Without a class id the entry is still listed by name, with CLSID_NULL and an empty
        // ProgID; the id is set back because the failed call may have written to it.
        if (SUCCEEDED(item->GetClassId(own.classId)))
            CQxOleRegistry::ProgIdFromClassId(own.classId, own.progId);
        else
            own.classId = CLSID_NULL;
        m_entries.push_back(std::move(own));
    }
    ::SetDlgItemTextW(m_hWnd, kCurrentClass, current.c_str());
    bool asIcon = false;
    // -1 means no icon was read; OnPageFilled takes only indexes from 0 up.
    int iconIndex = -1;
    std::wstring iconFile, iconLabel;
    if (m_convert && item && item->IsDisplayAsIcon()) {
        asIcon = true;
        iconIndex = item->GetIcon(&iconFile, &iconLabel);
    }
    if (item) {
        // The list built here is the one the loop below walks, so both choices must follow
        // m_convert.
        if (m_convert)
            item->BuildConvertList();
        else
            item->BuildActivateAsList();
        CLSID id;
        std::wstring name;
        while (m_convert ? item->GetNextConvertClass(id, &name) : item->GetNextActivateAsClass(id, &name)) {
            // The current class already has its entry. The test is by name, so another class with
            // the same user type name is left out too.
            if (SameText(name, current))
                continue;
            Entry entry{name, {}, id};
            CQxOleRegistry::ProgIdFromClassId(id, entry.progId);
            // An object shown as an icon cannot become a bare picture.
            if (m_convert && asIcon && IsStaticClass(entry.progId))
                continue;
            m_entries.push_back(std::move(entry));
            // Cleared so that the next class starts from an empty name and not this one.
            name.clear();
        }
    }
    const HWND list = ::GetDlgItem(m_hWnd, kClassList);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    // Selected() uses the list index directly as an index into m_entries. The list must therefore
    // keep insertion order; the LBS_SORT style would pair names with the wrong classes.
    for (const Entry& entry : m_entries)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
    ::SendMessageW(list, LB_SETCURSEL, 0, 0);
    // Kept for the dialog, which reads it through OwnIcon() once the pages are filled.
    m_itemIcon = {asIcon, iconIndex, iconFile, iconLabel};
}

const COleClassPage::Entry* COleClassPage::Selected() const
{
    // Before the window exists this is LB_ERR, which is negative and so gives null like an empty
    // selection. The returned pointer goes into m_entries and is valid only until Fill runs again.
    const LRESULT at = m_hWnd ? ::SendDlgItemMessageW(m_hWnd, kClassList, LB_GETCURSEL, 0, 0) : LB_ERR;
    return at >= 0 && static_cast<std::size_t>(at) < m_entries.size() ? &m_entries[static_cast<std::size_t>(at)]
                                                                      : nullptr;
}

BOOL COleClassPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kClassList && HIWORD(wParam) == LBN_SELCHANGE) {
        m_dialog.OnClassSelected(m_convert);
        return TRUE;
    }
    return CQxTabbedPage::OnCommand(wParam, lParam);
}

// The order of the AddPage calls fixes the indexes: 0 is convert, 1 is activate. OnPageChanged,
// UpdateResultText and OnOK test these numbers, so earlier pages are removed first.
COleConvertDialog::COleConvertDialog(CFwWnd* parent) : CQxTabbedDialog(kTemplateId, parent)
{
    m_wDialogOptions |= kDialogNoWindowless;
    DeleteAllPages();
    m_convertPage = new COleConvertToPage(*this);
    m_activatePage = new COleActivateAsPage(*this);
    AddPage(m_convertPage);
    AddPage(m_activatePage);
}

BOOL COleConvertDialog::OnInitDialog()
{
    CQxTabbedDialog::OnInitDialog();
    // The convert page must have run Fill by now; otherwise this is a default ItemIcon, and the
    // icon area starts empty.
    const COleClassPage::ItemIcon& own = m_convertPage->OwnIcon();
    OnPageFilled(own.shown, own.index, own.file, own.label);
    // Recorded so that the next WM_NOTIFY is not taken for a page change.
    m_shownPage = GetActiveIndex();
    ::EnableWindow(::GetDlgItem(m_hWnd, kChangeIcon), m_itemAsIcon);
    // Until this point a page change may not write a saved state into the icon controls.
    m_restoreAllowed = true;
    UpdateResultText();
    return TRUE;
}

void COleConvertDialog::OnPageFilled(bool itemShownAsIcon, int iconIndex, const std::wstring& iconFile,
                                     const std::wstring& iconLabel)
{
    m_itemAsIcon = itemShownAsIcon;
    // An item shown as an icon but with index -1 gets the empty area, although m_itemAsIcon stays
    // true.
    if (itemShownAsIcon && iconIndex >= 0) {
        ::EnableWindow(::GetDlgItem(m_hWnd, kShowAsIcon), TRUE);
        ::CheckDlgButton(m_hWnd, kShowAsIcon, BST_CHECKED);
        ::EnableWindow(::GetDlgItem(m_hWnd, kChangeIcon), TRUE);
        CQNDispIconProxy(m_hWnd, kIcon).Set(TRUE, iconFile, iconIndex, iconLabel);
    } else {
        ResetIconArea(true);
    }
    // Both snapshots start as the item's own icon. m_state1 is replaced as the user works, while
    // m_state2 is not written again, so OnShowAsIcon can return to the original file and index.
    m_state1 = m_state2 = SaveIconState();
    m_hasState1 = true;
}

COleConvertDialog::IconState COleConvertDialog::SaveIconState() const
{
    // The controls hold the live values, so a snapshot must be taken after they are set and before
    // ResetIconArea empties them.
    CQNDispIconProxy icon(m_hWnd, kIcon);
    IconState state;
    state.checked = ::IsDlgButtonChecked(m_hWnd, kShowAsIcon) == BST_CHECKED;
    state.buttonEnabled = ::IsWindowEnabled(::GetDlgItem(m_hWnd, kChangeIcon)) != FALSE;
    state.show = icon.GetShow();
    state.file = icon.GetFile();
    state.index = icon.GetIndex();
    state.label = icon.GetLabel();
    return state;
}

// Whether the check box is enabled is not part of the state; OnPageChanged enables it before
// calling this. CheckDlgButton sends no BN_CLICKED, so restoring does not run OnShowAsIcon.
void COleConvertDialog::RestoreIconState(const IconState& state)
{
    ::CheckDlgButton(m_hWnd, kShowAsIcon, state.checked ? BST_CHECKED : BST_UNCHECKED);
    ::EnableWindow(::GetDlgItem(m_hWnd, kChangeIcon), state.buttonEnabled);
    CQNDispIconProxy(m_hWnd, kIcon).Set(state.show, state.file, state.index, state.label);
}

void COleConvertDialog::ResetIconArea(bool checkboxEnabled)
{
    ::EnableWindow(::GetDlgItem(m_hWnd, kShowAsIcon), checkboxEnabled);
    ::CheckDlgButton(m_hWnd, kShowAsIcon, BST_UNCHECKED);
    ::EnableWindow(::GetDlgItem(m_hWnd, kChangeIcon), FALSE);
    CQNDispIconProxy(m_hWnd, kIcon).Set(FALSE, L"", 0, L"");
}

BOOL COleConvertDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kShowAsIcon) {
        OnShowAsIcon();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kChangeIcon) {
        OnChangeIcon();
        return TRUE;
    }
    return CQxTabbedDialog::OnCommand(wParam, lParam);
}

LRESULT COleConvertDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The base class goes first because it may switch the page. The switch is then noticed by
    // comparing indexes, whatever the notification was, and m_hWnd is tested again since the
    // message may have ended the window.
    const LRESULT result = CQxTabbedDialog::WindowProc(msg, wParam, lParam);
    if (msg == WM_NOTIFY && m_hWnd && GetActiveIndex() != m_shownPage) {
        m_shownPage = GetActiveIndex();
        OnPageChanged();
    }
    return result;
}

void COleConvertDialog::OnPageChanged()
{
    if (GetActiveIndex() == 0) {
        ::EnableWindow(::GetDlgItem(m_hWnd, kShowAsIcon), TRUE);
        // Nothing is saved on leaving this page, so each handler that changes the icon area must
        // have stored m_state1 already.
        if (m_hasState1 && m_restoreAllowed)
            RestoreIconState(m_state1);
    } else {
        // The activate page offers no icon. The box is left unchecked and disabled, so OnOK
        // records none, while m_state1 keeps the convert page's choice for the way back.
        ResetIconArea(false);
    }
    UpdateResultText();
}

void COleConvertDialog::OnClassSelected(bool convertPage)
{
    if (convertPage) {
        // Covers the unchecked case; with the box checked, OnShowAsIcon rebuilds the icon for the
        // new class and saves again.
        m_state1 = SaveIconState();
        if (::IsDlgButtonChecked(m_hWnd, kShowAsIcon) == BST_CHECKED)
            OnShowAsIcon();
    }
    UpdateResultText();
}

void COleConvertDialog::OnShowAsIcon()
{
    CQNDispIconProxy icon(m_hWnd, kIcon);
    // The box is read and not toggled, so the same code serves a click and a change of class.
    if (::IsDlgButtonChecked(m_hWnd, kShowAsIcon) == BST_CHECKED) {
        ::EnableWindow(::GetDlgItem(m_hWnd, kChangeIcon), TRUE);
        const COleClassPage::Entry* selected = m_convertPage->Selected();
        std::wstring label;
        // The registered type name is preferred, then the name in the list; without a selection
        // the label stays empty.
        if (selected && !CQxOleRegistry::GetUserType(selected->classId, &label))
            label = selected->name;
        std::wstring file = m_state2.file;
        long index = m_state2.index;
        // An item already shown as an icon keeps its own file and index, and only the label
        // follows the class. Any other item takes the icon registered for the class, or the values
        // of m_state2 when there is none.
        if (!m_itemAsIcon) {
            std::string path;
            int sourceIndex = 0;
            if (selected && CQxOleRegistry::GetIconSource(selected->classId, path, sourceIndex)) {
                file = Cp932ToWide(path);
                index = sourceIndex;
            }
        }
        icon.Set(TRUE, file, index, label);
    } else {
        ::EnableWindow(::GetDlgItem(m_hWnd, kChangeIcon), FALSE);
        icon.Set(FALSE, L"", 0, L"");
    }
    UpdateResultText();
    // Saved after the proxy is set, so that a visit to the other page brings this icon back.
    m_state1 = SaveIconState();
}

void COleConvertDialog::OnChangeIcon()
{
    const COleClassPage::Entry* selected = m_convertPage->Selected();
    CQNDispIconProxy icon(m_hWnd, kIcon);
    CChangeIconDialog dialog(icon, selected ? selected->classId : CLSID_NULL, this);
    dialog.SetFileChooser(m_chooser);
    if (dialog.DoModal() != IDOK)
        return;
    // The proxy is changed only after OK, and the new values are saved at once for the next return
    // to this page.
    icon.SetFile(dialog.GetIconFile());
    icon.SetIndex(dialog.GetIconIndex());
    icon.SetLabel(dialog.GetIconLabel());
    m_state1 = SaveIconState();
}

void COleConvertDialog::UpdateResultText()
{
    // The convert page's first entry names the source class on both pages, so the activate page's
    // own list is not consulted. With no entries the sentence is empty.
    const auto& entries = m_convertPage->Entries();
    std::wstring text;
    if (!entries.empty()) {
        if (GetActiveIndex() == 1) {
            text = Format(Text(kActivateAsText), {entries.front().name});
        } else {
            const COleClassPage::Entry* selected = m_convertPage->Selected();
            text = Format(Text(kConvertText), {entries.front().name, selected ? selected->name : std::wstring()});
            if (::IsDlgButtonChecked(m_hWnd, kShowAsIcon) == BST_CHECKED)
                text += Text(kAsIconText);
        }
    }
    ::SetDlgItemTextW(m_hWnd, kResult, text.c_str());
}

void COleConvertDialog::OnOK()
{
    // All results are copied before the base class ends the dialog, because they are read from its
    // controls. The icon members change only when the box is checked.
    m_page = GetActiveIndex() == 1 ? 1 : 0;
    m_asIcon = ::IsDlgButtonChecked(m_hWnd, kShowAsIcon) == BST_CHECKED;
    if (m_asIcon) {
        CQNDispIconProxy icon(m_hWnd, kIcon);
        m_iconFile = icon.GetFile();
        m_iconIndex = static_cast<int>(icon.GetIndex());
        m_iconLabel = icon.GetLabel();
    }
    // Only the visible page's selection counts; what is selected on the other is ignored.
    const COleClassPage* page = m_page == 1 ? static_cast<const COleClassPage*>(m_activatePage) : m_convertPage;
    const COleClassPage::Entry* selected = page->Selected();
    m_classId = selected ? selected->classId : CLSID_NULL;
    m_progId = selected ? selected->progId : std::wstring();
    CQxTabbedDialog::OnOK();
}

void COleConvertDialog::OnCancel()
{
    // The page and icon flags are not reset, so GetResultKind still returns a kind after a cancel;
    // callers have to check how the dialog ended.
    m_classId = CLSID_NULL;
    m_progId.clear();
    CQxTabbedDialog::OnCancel();
}

bool COleConvertDialog::GetSelectedProgId(std::wstring& out) const
{
    // Works on a copy so that `out` is untouched on failure. An entry without a ProgID gets one
    // more lookup by class id.
    std::wstring progId = m_progId;
    if (progId.empty() && !CQxOleRegistry::ProgIdFromClassId(m_classId, progId))
        return false;
    out = progId;
    return true;
}

int COleConvertDialog::GetResultKind() const
{
    // For example, page 0 with the box checked gives kConvertAsIcon, 2.
    if (m_page == 1)
        return m_asIcon ? kActivateAsIcon : kActivateAs;
    return m_asIcon ? kConvertAsIcon : kConvert;
}
