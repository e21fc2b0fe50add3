/*
 * Runs a three-page dialog that loads a mail program's address-book module, lets the user choose
 * an account and groups, and collects their addresses as columns of text. Next and Back drive it:
 * ShowPage creates or reveals a page, and then FillTree, EmptyTree or EnterGroupPage fills it from
 * m_module. The handles in m_user, m_account, m_book and m_groups come from the running module, so
 * UnloadModule closes the book before it ends the module, and going back to the account page
 * starts the module afresh. On the last page CollectRecords fills m_records, which the caller
 * takes after IDOK.
 */
#include "address/importers/MailBookImportWizard.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>

#include "addressbook/Adl.h"
#include "address/importers/MailBookModuleAddress.h"
#include "address/importers/MailBookModuleList.h"
#include "address/importers/MailBookPasswordDlg.h"
#include "address/importers/core/MailBookComposition.h"
#include "address/importers/core/ReadNoteText.h"
#include "misc/core/Cp932.h"
#include "uilib/dialog/FramePages.h"
#include "uilib/dialog/QxMessageBox.h"

namespace qn::importers {

namespace {

constexpr DWORD kNothingTaken = 0x0F80118E;
constexpr DWORD kNoRecords = 0x0F801190;
constexpr DWORD kBookNotOpened = 0x0F801191;
constexpr DWORD kReadNotes = 0x0F8013A0;
// ShowPage adds the page number, so pages 0, 1 and 2 get the help ids 11112, 11113 and 11114.
constexpr DWORD kFirstPageHelpId = 11112;
constexpr std::size_t kReadNoteLines = 6;  // the message's lines after its first
// Kept in a tree node's lParam. A root node can be either kind, and TakeTreeSelection tells them
// apart by this mark.
constexpr LPARAM kUserNode = 1, kAccountNode = 2;
constexpr const wchar_t* kNoName = L"(名前なし)";

std::wstring Wide(const std::string& cp932)
{
    // Copying unit by unit keeps surrogate pairs whole, because wchar_t on Windows is a UTF-16
    // unit just like char16_t.
    const std::u16string text = misc::Cp932ToUtf16(cp932);
    return std::wstring(text.begin(), text.end());
}

// Whether the item keeps its line breaks (item definition column 9).
bool KeepsLineBreaks(int item)
{
    // A failed read of the row, a missing or nil entry and a value other than 1 all count as not
    // keeping line breaks.
    CSprData column;
    if (ADL_GetMandataRow(2, 9, column) != 0)
        return false;
    const CSprData* value = column.Find(item);
    return value && !value->IsNil() && value->ToInt32() == 1;
}

// The blank the open book puts in its first names (records 1-3).
int OpenBookNameStyle()
{
    std::vector<std::u16string> names;
    // Three records at most are sampled, and empty names are left out. With an empty book
    // DetectNameSpaceStyle gets an empty list.
    const int count = std::min(ADL_GetRecordCount(-2, -2, -2), 3);
    for (int rid = 1; rid <= count; ++rid) {
        CSprData name;
        if (ADL_GetRecordItem(rid, 2, 14, name, 1) != 0)
            names.push_back(name.ToText().Str());
    }
    return DetectNameSpaceStyle(names);
}

// Walks back over the earlier siblings, so the first node gives 0 and the third gives 2.
// TakeTreeSelection hands this number to the module as the index of a user or account.
int SiblingPosition(HWND tree, HTREEITEM item)
{
    int position = 0;
    for (HTREEITEM previous = TreeView_GetPrevSibling(tree, item); previous;
         previous = TreeView_GetPrevSibling(tree, previous))
        ++position;
    return position;
}

void AddListLine(HWND list, const std::wstring& text)
{
    LVITEMW line{};
    line.mask = LVIF_TEXT;
    // The current count as the index puts the line at the end. LineGroup relies on that order to
    // match lines with m_groups.
    line.iItem = ListView_GetItemCount(list);
    // The structure wants a writable pointer, but inserting just reads the text and the control
    // keeps its own copy, so a caller may pass a temporary string.
    line.pszText = const_cast<wchar_t*>(text.c_str());
    ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&line));
}

// Shows the wait cursor for the length of a scope and puts the former one back on early returns
// too.
class CWaitCursor {
public:
    CWaitCursor() : m_old(::SetCursor(::LoadCursorA(nullptr, IDC_WAIT))) {}
    ~CWaitCursor() { ::SetCursor(m_old); }

private:
    HCURSOR m_old;
};

}  // namespace

CMailBookImportWizard::CMailBookImportWizard(CFwWnd* parent, std::function<std::wstring(int)> modulePath)
    : CQxDialog(kTemplateId, parent), m_modulePath(modulePath ? std::move(modulePath) : MailBookModulePath)
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
}

// Neither OK nor Cancel unloads the module, so an open book is closed and the module ended here.
CMailBookImportWizard::~CMailBookImportWizard() { UnloadModule(); }

BOOL CMailBookImportWizard::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    // Read once per dialog. It sets the first state of the name-blank box in ShowPage and goes
    // into the options of the composition through RecordOptions.
    m_nameStyle = OpenBookNameStyle();
    ShowPage(0);
    return FALSE;  // the page set the focus
}

// False means that the page shown has not changed, and the caller must not go on to fill the new
// one. The password is asked before anything is touched, so a refusal leaves the account page as
// it was.
bool CMailBookImportWizard::ShowPage(int page)
{
    if (page == 2 && !PasswordPasses())
        return false;
    // A reference into m_pages, so the window created below is stored for later visits. A failed
    // creation leaves it null and is tried again the next time.
    HWND& window = m_pages[static_cast<std::size_t>(page)];
    const bool created = !window;
    if (created) {
        // The page templates follow the frame's 2531: pages 0, 1 and 2 are 2532, 2533 and 2534.
        window = CreateFramePage(m_hWnd, 2532 + page);
        if (!window)
            return false;
        if (page == 0)
            FillModuleList();
        if (page == 2) {
            ::CheckDlgButton(window, kNameBlank, m_nameStyle != 0 ? BST_CHECKED : BST_UNCHECKED);
            HWND groups = ::GetDlgItem(window, kGroupList);
            ListView_SetExtendedListViewStyle(groups, LVS_EX_CHECKBOXES);
            LVCOLUMNW column{};
            column.mask = LVCF_WIDTH;
            RECT room{};
            ::GetClientRect(groups, &room);
            // The one column starts as wide as the list less a vertical scroll bar. AddGroup
            // widens it for longer names.
            column.cx = room.right - ::GetSystemMetrics(SM_CXVSCROLL);
            ::SendMessageW(groups, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
        }
    }
    // The other pages are hidden and disabled but not destroyed, so the module list and the check
    // boxes keep their state when the user goes back and forth.
    for (int other = 0; other < kPageCount; ++other)
        if (other != page && m_pages[static_cast<std::size_t>(other)]) {
            ::ShowWindow(m_pages[static_cast<std::size_t>(other)], SW_HIDE);
            ::EnableWindow(m_pages[static_cast<std::size_t>(other)], FALSE);
        }
    ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
    ::EnableWindow(window, TRUE);
    ::ShowWindow(window, SW_SHOW);
    m_page = page;
    ::SetWindowContextHelpId(m_hWnd, kFirstPageHelpId + static_cast<DWORD>(page));
    // This leaves the enabled state of the forward button alone. Page 0 settles it in
    // RefreshListNext; for pages 1 and 2 the caller does so right after ShowPage, through
    // FillTree, EmptyTree or EnterGroupPage.
    UpdateFrameButtons();
    if (page == 0)
        RefreshListNext();
    return true;
}

void CMailBookImportWizard::UpdateFrameButtons()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, kBack), m_page != 0);
    ::SetDlgItemTextW(m_hWnd, IDOK, m_page == 2 ? L"取り込み(&T)" : L"進む(&N) ＞");
}

// Tries the modules one after another in a local CMailBookModule, leaving m_module alone. A module
// gets a line if it loads, starts, reports its mailer as present and gives a name.
void CMailBookImportWizard::FillModuleList()
{
    CWaitCursor wait;
    HWND list = ::GetDlgItem(m_pages[0], kModuleList);
    for (int index = 0; index < kMailBookModuleCount; ++index) {
        const std::wstring path = m_modulePath(index);
        CMailBookModule module;
        if (path.empty() || !module.Load(path))
            continue;
        std::string name;
        if (module.Initialize() && module.IsExistMailer() && module.GetMailerName(name)) {
            const std::wstring line = Wide(name);
            const LRESULT at = ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
            // Skipped modules make line numbers and module indexes differ, so the index is kept as
            // the line's data, where Next reads it. If just modules 1 and 4 are present, their two
            // lines carry 1 and 4.
            if (at >= 0)
                ::SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), index);
        }
        // Runs after a failed Initialize as well, because Terminate also frees the library.
        module.Terminate();
    }
}

void CMailBookImportWizard::RefreshListNext()
{
    HWND list = ::GetDlgItem(m_pages[0], kModuleList);
    const bool lines = ::SendMessageW(list, LB_GETCOUNT, 0, 0) > 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), lines);
    // A line chosen on an earlier visit stays chosen. Otherwise the first is selected, so that
    // Next finds a line whenever its button is enabled.
    if (lines && ::SendMessageW(list, LB_GETCURSEL, 0, 0) < 0)
        ::SendMessageW(list, LB_SETCURSEL, 0, 0);
    ::SetFocus(list);
}

// Load ends a module that is still loaded but does not close its book, so Back calls UnloadModule
// before coming here. If Initialize fails the library stays loaded until the next Load or
// UnloadModule.
bool CMailBookImportWizard::LoadChosenModule()
{
    return m_moduleIndex >= 0 && m_module.Load(m_modulePath(m_moduleIndex)) && m_module.Initialize() != 0;
}

// Decides whether Next shows the account page or goes straight from the programs to the groups.
bool CMailBookImportWizard::HasSomethingToChoose()
{
    const int users = m_module.GetUserCount();
    if (users > 1)
        return true;
    // A count of -1 is handled as a module whose accounts belong to no user: they are asked for
    // with user 0, and a single account needs no page.
    if (users == -1)
        return m_module.GetAccountCount(0) > 1;
    // With at most one user counted, the page is still shown if the module gives a user at index
    // 0, so that the user's accounts can be seen.
    return m_module.GetUser(0) != 0;
}

// Users become roots with their accounts below them. The focus moves to Back first, because the
// forward button is disabled further down and a disabled button should not hold the keyboard
// focus.
void CMailBookImportWizard::FillTree()
{
    ::SetFocus(::GetDlgItem(m_hWnd, kBack));
    HWND tree = ::GetDlgItem(m_pages[1], kAccountTree);
    TreeView_DeleteAllItems(tree);
    const auto add = [&](HTREEITEM parent, MailBookHandle object, LPARAM mark) {
        std::string name;
        m_module.GetName(object, name);
        std::wstring text = Wide(name);
        // GetName empties the string when it fails, so a failed call and an empty name both end up
        // with the placeholder.
        if (text.empty())
            text = kNoName;
        TVINSERTSTRUCTW node{};
        node.hParent = parent;
        node.hInsertAfter = TVI_LAST;
        node.item.mask = TVIF_TEXT | TVIF_PARAM;
        node.item.pszText = text.data();
        node.item.lParam = mark;
        return reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&node)));
    };
    const int users = m_module.GetUserCount();
    for (int i = 0; i < users; ++i) {
        const MailBookHandle user = m_module.GetUser(i);
        if (!user)
            continue;
        HTREEITEM node = add(TVI_ROOT, user, kUserNode);
        const int accounts = m_module.GetAccountCount(user);
        for (int j = 0; j < accounts; ++j)
            if (const MailBookHandle account = m_module.GetAccount(user, j))
                add(node, account, kAccountNode);
    }
    // Covers both 0 and -1 users: the accounts are asked for with user 0 and become roots
    // themselves.
    if (users < 1) {
        const int accounts = m_module.GetAccountCount(0);
        for (int j = 0; j < accounts; ++j)
            if (const MailBookHandle account = m_module.GetAccount(0, j))
                add(TVI_ROOT, account, kAccountNode);
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);
    if (HTREEITEM first = TreeView_GetRoot(tree))
        TreeView_SelectItem(tree, first);
    // Called directly as well as from OnNotify, so that the button is right even if the tree
    // stayed empty and no selection was made.
    UpdateTreeNext();
    ::SetFocus(tree);
}

// A module that did not load or start has nothing to choose.
void CMailBookImportWizard::EmptyTree()
{
    TreeView_DeleteAllItems(::GetDlgItem(m_pages[1], kAccountTree));
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);
}

// A node with children cannot be taken: a user with accounts has to be opened down to one of them.
// An account, or a user without accounts, is a leaf and enables the button.
void CMailBookImportWizard::UpdateTreeNext()
{
    HWND tree = ::GetDlgItem(m_pages[1], kAccountTree);
    HTREEITEM selected = TreeView_GetSelection(tree);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), selected && !TreeView_GetChild(tree, selected));
}

// The nodes hold a mark but no handle, so the handles are asked for again by position. Both are
// zeroed first, and with nothing selected they stay 0.
void CMailBookImportWizard::TakeTreeSelection()
{
    m_user = m_account = 0;
    HWND tree = ::GetDlgItem(m_pages[1], kAccountTree);
    HTREEITEM selected = TreeView_GetSelection(tree);
    if (!selected)
        return;
    // A node below another is an account under a user. The second child of the third root leads to
    // GetUser(2) and then GetAccount(m_user, 1).
    if (HTREEITEM parent = TreeView_GetParent(tree, selected)) {
        m_user = m_module.GetUser(SiblingPosition(tree, parent));
        m_account = m_module.GetAccount(m_user, SiblingPosition(tree, selected));
        return;
    }
    TVITEMW item{};
    item.mask = TVIF_PARAM;
    item.hItem = selected;
    ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // A root marked as a user leaves m_account at 0; a root account leaves m_user at 0.
    if (item.lParam == kUserNode)
        m_user = m_module.GetUser(SiblingPosition(tree, selected));
    else
        m_account = m_module.GetAccount(0, SiblingPosition(tree, selected));
}

// A password is asked for when the module's option 1 is nonzero, a user is chosen and the module
// reports a password for that user. ShowPage calls this on the way to page 2, so m_user must be
// settled before then.
bool CMailBookImportWizard::PasswordPasses()
{
    if (m_module.GetMailerOption(1) == 0 || m_user == 0 || m_module.IsExistPassword(m_user) == 0)
        return true;
    CMailBookPasswordDlg password(
        [&](const std::wstring& text) { return m_module.CheckAccessPrivilege(m_user, text) != 0; }, this);
    // Any other ending of the password dialog makes ShowPage return false, and the group page is
    // not entered.
    return password.DoModal() == IDOK;
}

void CMailBookImportWizard::EnterGroupPage()
{
    HWND page = m_pages[2];
    // When the account page was skipped nobody has chosen anything, so the first user and account
    // are taken. If there is no user, m_user stays 0 and the account is asked for with user 0.
    if (!m_accountPageShown && m_user == 0) {
        m_user = m_module.GetUser(0);
        m_account = m_module.GetAccount(m_user, 0);
    }
    // A book that does not open gives 0. The page is shown all the same, with empty lists, the
    // import button off and a message, and the focus goes to Back.
    m_book = m_module.OpenAddressBook(m_user, m_account);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), m_book != 0);
    // The blank between name parts matters when this module builds the name from more than one
    // field, which shows as a comma in its field list. A list like "a,b" shows the box; "a" or a
    // null entry hides and disables it.
    const MailBookRow& names = MailBookFieldTable[0];
    const char* fields = names.fields[static_cast<std::size_t>(m_moduleIndex)];
    const bool twoFields = fields && std::string_view(fields).find(',') != std::string_view::npos;
    HWND blank = ::GetDlgItem(page, kNameBlank);
    ::ShowWindow(blank, twoFields ? SW_SHOW : SW_HIDE);
    ::EnableWindow(blank, twoFields);
    HWND preview = ::GetDlgItem(page, kPreview);
    ListView_SetExtendedListViewStyle(preview, LVS_EX_FULLROWSELECT);
    // The order counts: FillPreview uses the focused line and m_groups from this call, and
    // RecordOptions looks at whether the box above is enabled.
    FillGroupList();
    // Runs without a book too, so that the lines of an earlier book are cleared.
    FillPreview();
    if (m_book) {
        TellReadNotes();
        ::SetFocus(::GetDlgItem(page, kGroupList));
    } else {
        ShowMessageCode(kBookNotOpened);
        ::SetFocus(::GetDlgItem(m_hWnd, kBack));
    }
}

// What the module's reader passed over in the book, told before anything
// is chosen: the rest of the book can still be taken.
void CMailBookImportWizard::TellReadNotes()
{
    const std::u16string text = DescribeReadNotes(m_module.GetNotes(m_book), kReadNoteLines);
    if (text.empty())
        return;
    // The insert takes a narrow string, so the description is converted to code page 932 before it
    // goes into the message under PLACE01.
    const std::string place = misc::Utf16ToCp932(text);
    const QxMessageInsert insert{CString("PLACE01"), CString(place.c_str())};
    ShowMessageCode(kReadNotes, std::span<const QxMessageInsert>(&insert, 1));
}

void CMailBookImportWizard::FillGroupList()
{
    HWND page = m_pages[2];
    HWND list = ::GetDlgItem(page, kGroupList);
    ListView_DeleteAllItems(list);
    m_groups.clear();
    ::EnableWindow(::GetDlgItem(page, kUncheckAll), m_book != 0);
    if (!m_book)
        return;
    AddListLine(list, L"すべてのアドレス");
    int width = 0;
    AddGroup(m_book, list, width);
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Goes depth first, a parent before its children, starting at the book itself, which gets its own
// line if it has a name. An object without a name gets no line, yet its children are still
// visited. A line and its m_groups entry must be added together, or LineGroup would return the
// wrong group for the lines after it.
void CMailBookImportWizard::AddGroup(MailBookHandle object, HWND list, int& width)
{
    const int children = m_module.GetChildGroupCount(object);
    std::string name;
    m_module.GetName(object, name);
    if (!name.empty()) {
        const std::wstring text = Wide(name);
        AddListLine(list, text);
        m_groups.push_back(object);
        // The line's width, so that a long name can be scrolled to.
        width = std::max(width, static_cast<int>(::SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str()))) + 24);
        if (ListView_GetColumnWidth(list, 0) < width)
            ListView_SetColumnWidth(list, 0, width);
    }
    for (int i = 0; i < children; ++i)
        if (const MailBookHandle child = m_module.GetChildGroup(object, i))
            AddGroup(child, list, width);
}

MailBookHandle CMailBookImportWizard::LineGroup(int line) const
{
    if (line <= 0)
        return m_book;
    return static_cast<std::size_t>(line) <= m_groups.size() ? m_groups[static_cast<std::size_t>(line) - 1] : 0;
}

MailBookRecordOptions CMailBookImportWizard::RecordOptions() const
{
    MailBookRecordOptions options;
    // The box can still be checked from an earlier module when EnterGroupPage disables it, so its
    // check counts only while it is enabled.
    options.blankWanted = ::IsDlgButtonChecked(m_pages[2], kNameBlank) == BST_CHECKED &&
                          ::IsWindowEnabled(::GetDlgItem(m_pages[2], kNameBlank));
    options.style = m_nameStyle;
    // Bit r stands for a row's position in the table, not for its item number: if row 3 alone
    // keeps its line breaks, the mask is 8. The shift of 1u needs the table to stay within 32
    // rows.
    for (std::size_t r = 0; r < MailBookFieldTable.size(); ++r)
        if (KeepsLineBreaks(MailBookFieldTable[r].item))
            options.keepsLineBreaks |= 1u << r;
    return options;
}

std::u16string CMailBookImportWizard::Compose(std::size_t row, MailBookHandle address,
                                              const MailBookRecordOptions& options)
{
    CModuleAddress source(m_module, m_book, address);
    return ComposeMailBookValue(m_moduleIndex, MailBookFieldTable[row], source, options.ForRow(row));
}

void CMailBookImportWizard::FillPreview()
{
    CWaitCursor wait;
    // Drawing stays off until the end of the method, so an early return added in between would
    // leave the list frozen.
    HWND preview = ::GetDlgItem(m_pages[2], kPreview);
    ::SendMessageW(preview, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(preview);
    // Deleting column 0 fails once no column is left, which ends the loop.
    while (ListView_DeleteColumn(preview, 0)) {
    }
    if (m_book) {
        CSprData names, widths;
        ADL_GetMandataRow(2, 20, names);
        ADL_GetMandataRow(2, 13, widths);
        // The item widths are multiples of the width of an "x" in the list's font; 8 pixels serve
        // if that cannot be measured.
        int unit = 8;
        if (HDC dc = ::GetDC(preview)) {
            HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(preview, WM_GETFONT, 0, 0)));
            SIZE x{};
            if (::GetTextExtentPoint32W(dc, L"x", 1, &x) && x.cx > 0)
                unit = x.cx;
            ::SelectObject(dc, old);
            ::ReleaseDC(preview, dc);
        }
        int column = 0;
        for (int item : kMailBookPreviewItems) {
            const CSprData* name = names.Find(item);
            const CSprData* width = widths.Find(item);
            std::u16string title = name && !name->IsNil() ? name->ToText().Str() : u"";
            std::wstring text(title.begin(), title.end());
            LVCOLUMNW lv{};
            lv.mask = LVCF_TEXT | LVCF_WIDTH;
            lv.pszText = text.data();
            // An item without a width gets 10 units, which makes 70 pixels when an "x" is 7 wide.
            lv.cx = (width && !width->IsNil() ? width->ToInt32() : 10) * unit;
            ::SendMessageW(preview, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column++), reinterpret_cast<LPARAM>(&lv));
        }
        // The preview shows the focused group, whatever is checked. With no line focused it shows
        // the whole book.
        const int line = ListView_GetNextItem(::GetDlgItem(m_pages[2], kGroupList), -1, LVNI_FOCUSED);
        const MailBookHandle group = LineGroup(line < 0 ? 0 : line);
        const int count = m_module.GetAddressCount(group);
        const MailBookRecordOptions options = RecordOptions();
        for (int i = 0, row = 0; i < count; ++i) {
            const MailBookHandle address = m_module.GetAddress(group, i);
            if (!address)
                continue;
            for (int c = 0; c < static_cast<int>(kMailBookPreviewItems.size()); ++c) {
                // The pointer's distance from the start of the table is the row number Compose
                // wants, so each preview item must have a row in MailBookFieldTable.
                const MailBookRow* previewRow = FindMailBookRow(kMailBookPreviewItems[static_cast<std::size_t>(c)]);
                const std::u16string value =
                    Compose(static_cast<std::size_t>(previewRow - MailBookFieldTable.data()), address, options);
                std::wstring text(value.begin(), value.end());
                // Column 0 creates the line, and the later columns set their text on it, so it has
                // to come first.
                if (c == 0) {
                    LVITEMW lv{};
                    lv.mask = LVIF_TEXT;
                    lv.iItem = row;
                    lv.pszText = text.data();
                    ::SendMessageW(preview, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&lv));
                } else {
                    LVITEMW cell{};
                    cell.iSubItem = c;
                    cell.pszText = text.data();
                    ::SendMessageW(preview, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
                }
            }
            ++row;
        }
    }
    ::SendMessageW(preview, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(preview, nullptr, TRUE);
}

void CMailBookImportWizard::TakeAddresses(MailBookHandle group, std::set<int>& taken,
                                          const MailBookRecordOptions& options)
{
    const int count = m_module.GetAddressCount(group);
    for (int i = 0; i < count; ++i) {
        const MailBookHandle address = m_module.GetAddress(group, i);
        // The set of ids is shared by the groups of one import, so an address that is in two
        // checked groups is taken once.
        if (!address || !taken.insert(m_module.GetId(address)).second)
            continue;
        // A column is ended for each row of the table even if its value is empty, so that the
        // addresses all fill the same number of columns.
        for (std::size_t r = 0; r < MailBookFieldTable.size(); ++r) {
            m_records.Building() += Compose(r, address, options);
            m_records.EndColumn();
        }
    }
}

bool CMailBookImportWizard::CollectRecords(int& taken)
{
    CWaitCursor wait;
    // A try that yields nothing leaves the dialog open, so Next can come here again and must start
    // from an empty table.
    m_records.clear();
    taken = 0;
    HWND list = ::GetDlgItem(m_pages[2], kGroupList);
    const int lines = ListView_GetItemCount(list);
    std::vector<MailBookHandle> groups;
    if (lines > 0 && ListView_GetCheckState(list, 0)) {
        groups.push_back(m_book);
    } else {
        for (int line = 1; line < lines; ++line)
            if (ListView_GetCheckState(list, line))
                groups.push_back(LineGroup(line));
    }
    const MailBookRecordOptions options = RecordOptions();
    // One group from a module that hands its records over at once: no
    // address is asked for item by item.
    if (groups.size() == 1) {
        // Several groups go address by address instead, where one set of ids drops the repeats
        // between them.
        MailBookRecordsRequest request;
        request.module = m_moduleIndex;
        request.blankWanted = options.blankWanted;
        request.style = options.style;
        request.keepsLineBreaks = options.keepsLineBreaks;
        // False means that the export is missing, failed or gave records that were not accepted.
        // The address-by-address way below then does the work.
        if (m_module.GetRecords(groups.front(), request, m_records, taken))
            return !m_records.empty();
    }
    std::set<int> ids;
    for (const MailBookHandle group : groups)
        TakeAddresses(group, ids, options);
    taken = static_cast<int>(ids.size());
    return !m_records.empty();
}

// The book is closed first, with the user and account it was opened with and while the module is
// still running. Zeroed handles leave a second call, such as the destructor's after Back, no book
// to close.
void CMailBookImportWizard::UnloadModule()
{
    if (m_book)
        m_module.CloseAddressBook(m_user, m_account, m_book);
    m_book = 0;
    m_user = m_account = 0;
    if (m_module.Loaded())
        m_module.Terminate();
}

void CMailBookImportWizard::Next()
{
    switch (m_page) {
    case 0: {
        HWND list = ::GetDlgItem(m_pages[0], kModuleList);
        const LRESULT line = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
        if (line < 0)
            return;
        m_moduleIndex = static_cast<int>(::SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(line), 0));
        const bool loaded = LoadChosenModule();
        // A module that did not load also leads to the account page, where EmptyTree keeps the
        // forward button off and the user can go back.
        m_accountPageShown = !loaded || HasSomethingToChoose();
        if (!m_accountPageShown) {
            if (ShowPage(2))
                EnterGroupPage();
            return;
        }
        if (ShowPage(1))
            loaded ? FillTree() : EmptyTree();
        return;
    }
    case 1:
        // Has to come before ShowPage(2), whose password check depends on m_user.
        TakeTreeSelection();
        if (ShowPage(2))
            EnterGroupPage();
        return;
    default: {
        int taken = 0;
        const bool any = CollectRecords(taken);
        // Nothing taken means that the checked groups gave no address, or that nothing was
        // checked; addresses without records get a different message. In both cases the dialog
        // stays open for another choice.
        if (taken == 0) {
            ShowMessageCode(kNothingTaken);
            return;
        }
        if (!any) {
            ShowMessageCode(kNoRecords);
            return;
        }
        // Copied now because the caller asks after the dialog has ended, when the page and its
        // check box are gone.
        m_duplicateCheck = ::IsDlgButtonChecked(m_pages[2], kDuplicateCheck) == BST_CHECKED;
        EndDialog(IDOK);
    }
    }
}

void CMailBookImportWizard::Back()
{
    if (m_page == 2) {
        UnloadModule();
        // Returns the way Next came: if the account page was skipped going forward, it is skipped
        // going back.
        if (!m_accountPageShown) {
            ShowPage(0);
            return;
        }
        ShowPage(1);
        // UnloadModule has ended the module, so it is loaded and started again before the tree can
        // be read from it.
        LoadChosenModule() ? FillTree() : EmptyTree();
        return;
    }
    if (m_page == 1) {
        UnloadModule();
        ShowPage(0);
    }
}

// OK does not close the dialog by itself; Next ends it once the group page has yielded records.
void CMailBookImportWizard::OnOK() { Next(); }

void CMailBookImportWizard::OnCancel() { EndDialog(IDCANCEL); }

BOOL CMailBookImportWizard::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kBack && code == BN_CLICKED) {
        Back();
        return TRUE;
    }
    if (id == kUncheckAll && code == BN_CLICKED) {
        HWND list = ::GetDlgItem(m_pages[2], kGroupList);
        for (int line = 0, lines = ListView_GetItemCount(list); line < lines; ++line)
            ListView_SetCheckState(list, line, FALSE);
        return TRUE;
    }
    // The blank changes how names are composed, so the preview has to be composed again.
    if (id == kNameBlank && code == BN_CLICKED) {
        FillPreview();
        return TRUE;
    }
    if (id == kModuleList && code == LBN_DBLCLK) {
        Next();
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

BOOL CMailBookImportWizard::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom == kAccountTree && header->code == TVN_SELCHANGEDW) {
        UpdateTreeNext();
        return TRUE;
    }
    if (header->idFrom == kGroupList && header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // The same notification also reports checks and selection changes. Reacting just to a line
        // that gains the focus avoids reading the group from the module again for those.
        if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_FOCUSED) &&
            !(change->uOldState & LVIS_FOCUSED))
            FillPreview();
        return TRUE;
    }
    return CQxDialog::OnNotify(wParam, lParam, result);
}

LRESULT CMailBookImportWizard::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The pages are destroyed before the base class handles the message, so no page control can be
    // read from here on.
    if (msg == WM_DESTROY)
        DestroyFramePages(m_pages);
    return CQxDialog::WindowProc(msg, wParam, lParam);
}

}  // namespace qn::importers
