/*
 * Runs the file dialog: a template window whose places box, tree and list are attached to one
 * listing window, with a tool bar, a status bar, search rows and view panes around them. Create or
 * DoModal builds it, DialogProc passes messages to Handle, and keys, menus and buttons meet in
 * RunCommand. The listing does the browsing and reports through notifications, which OnPaneNotify
 * turns into view changes, name box text, messages or a choice. Typed and double-clicked choices
 * both end in Finish, which asks ValidateResult and then calls End. End works once: it stores the
 * state, sets m_ended and hides the window, and destroying it comes later.
 */
#include "filer/QxFileBaseDialog.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <utility>

#include "filer/CompactPath.h"
#include "filer/DocumentInfoDialog.h"
#include "filer/FileDialogMenus.h"
#include "filer/FileDialogState.h"
#include "filer/FileSearchPanel.h"
#include "filer/FilerEnumWnd.h"
#include "filer/FolderChecks.h"
#include "filer/HomeFolder.h"
#include "filer/ClipFolder.h"
#include "filer/ListTextClipboard.h"
#include "filer/MoveHomenestDialog.h"
#include "filer/UserKeyStore.h"
#include "filer/core/FolderHistory.h"
#include "filer/core/FileDialogKeys.h"
#include "filer/ComboHistory.h"
#include "filer/core/FormatExtension.h"
#include "filer/core/ListMenuItems.h"
#include "filer/core/FoundFiles.h"
#include "filer/core/NamePattern.h"
#include "uilib/dialog/QxHelp.h"
#include "uilib/dialog/QxMessageBox.h"
#include "viewsupport/core/DocPath.h"
#include "misc/win/WideText.h"
#include "misc/win/WindowsX.h"

namespace filer {
namespace {

using qn::misc::ToWide;
using qn::misc::ToU16;

// How a control follows the dialog's size.
enum : int { kMoveX = 1, kMoveY = 2, kGrowX = 4, kGrowY = 8 };
// The heights of the search rows and of the save dialog's row below the
// format row, in dialog units. The template holds the search rows; the
// dialog starts without them, or with only the save row's part of them.
constexpr int kSearchRowsHeight = 50;
constexpr int kSaveRowHeight = 18;
// One row of the table below. OnInitDialog copies it into m_anchors together with the rectangle
// the control has in the template.
struct AnchorSpec {
    int id;
    int flags;
};
// OnSize applies these bits to the template rectangles. The OK button (kMoveX | kMoveY) keeps its
// size and travels with the lower right corner, while the name box (kMoveY | kGrowX) goes down
// with the bottom edge and gets wider. Layout places the list once more afterwards, and the tree
// while it is shown; the list's entry is still needed there, as its rectangle marks the row they
// share.
constexpr AnchorSpec kAnchors[] = {
    {CQxFileBaseDialog::kIdPlaces, kGrowX},
    {CQxFileBaseDialog::kIdList, kGrowX | kGrowY},
    {CQxFileBaseDialog::kIdTree, kGrowY},
    {CQxFileBaseDialog::kIdNameLabel, kMoveY},
    {CQxFileBaseDialog::kIdNameCombo, kMoveY | kGrowX},
    {CQxFileBaseDialog::kIdTypeLabel, kMoveY},
    {CQxFileBaseDialog::kIdTypeCombo, kMoveY | kGrowX},
    {CQxFileBaseDialog::kIdFormatLabel, kMoveY},
    {CQxFileBaseDialog::kIdFormatCombo, kMoveY | kGrowX},
    {CQxFileBaseDialog::kIdFormatText, kMoveY | kGrowX},
    {CQxFileBaseDialog::kIdHeadingLabel, kMoveY},
    {CQxFileBaseDialog::kIdHeadingEdit, kMoveY | kGrowX},
    {CQxFileBaseDialog::kIdHeadingText, kMoveY | kGrowX},
    {CQxFileBaseDialog::kIdOptionsButton, kMoveX | kMoveY},
    {IDOK, kMoveX | kMoveY},
    {IDCANCEL, kMoveX | kMoveY},
};

constexpr UINT kMenuHistory = 31749;
constexpr UINT kMenuBar = 31750;
constexpr DWORD kMsgFolderNotOpened = 0x040102ED;
constexpr DWORD kMsgRegisterInClipFolder = 0x0401041C, kMsgRegisterNothingSelected = 0x0401041D;
constexpr DWORD kMsgDeleteSeveral = 0x040102D2, kMsgDeleteFile = 0x040102D3, kMsgDeleteFolder = 0x040102D4;
// Adding a folder reads every kept entry, however many the capacity allows.
constexpr int kReadEveryEntry = 10000;

// Pixels, unlike the row heights above: Layout uses this and the two widths below without
// MapDialogRect.
constexpr int kSplitterWidth = 4;
// Also the least width of the list when a pane stands beside it, in Layout as in OnSplitter.
constexpr int kMinTreeWidth = 110;
constexpr int kMinPaneWidth = 120;  // the preview or information pane right of the splitter

// Sorts a path by its attributes, for ResolveTypedName and MatchNameToFormat. Any failure of the
// query reads as Missing, so a path that exists but cannot be reached or queried counts as absent
// too.
PathKindFound ProbePath(const std::u16string& path)
{
    const DWORD a = GetFileAttributesW(ToWide(qn::vda::ToExtendedPath(path)).c_str());
    if (a == INVALID_FILE_ATTRIBUTES)
        return PathKindFound::Missing;
    return (a & FILE_ATTRIBUTE_DIRECTORY) ? PathKindFound::Folder : PathKindFound::File;
}

}  // namespace

// Trimming the options once here lets later code test kOptSearch alone, without looking at the
// mode again.
CQxFileBaseDialog::CQxFileBaseDialog(FileDialogOptions options) : m_options(std::move(options))
{
    // Only an open dialog searches.
    if (m_options.mode != DialogMode::Open)
        m_options.options &= ~kOptSearch;
}

// DestroyWindow runs while the members are still alive, because WM_DESTROY comes back into Handle,
// which may call End and detaches the panes. A window destroyed earlier has cleared m_hwnd in
// WM_NCDESTROY and is not destroyed twice.
CQxFileBaseDialog::~CQxFileBaseDialog()
{
    if (m_hwnd)
        DestroyWindow(m_hwnd);
}

// The state is loaded first, because WM_INITDIALOG arrives inside CreateDialogParamW and
// OnInitDialog already reads m_state. Returns null when the window could not be made.
HWND CQxFileBaseDialog::Create(HWND owner)
{
    m_owner = owner;
    LoadState();
    HINSTANCE module = GetModuleHandleW(nullptr);
    m_hwnd = CreateDialogParamW(module, MAKEINTRESOURCEW(kTemplate), owner, &DialogProc, reinterpret_cast<LPARAM>(this));
    return m_hwnd;
}

// Runs its own message loop until End sets m_ended, and returns the code given to End, or -1 when
// the window could not be created. End only hides the window, so it is destroyed here, after the
// loop.
INT_PTR CQxFileBaseDialog::DoModal(HWND owner)
{
    m_modal = true;
    if (!Create(owner))
        return -1;
    // Only an owner that was enabled gets disabled and enabled again. One that was already
    // disabled, for instance by another modal window, stays as it was.
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled)
        EnableWindow(owner, FALSE);
    ShowWindow(m_hwnd, SW_SHOW);
    MSG msg;
    while (!m_ended) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW gives 0 for WM_QUIT and -1 for an error. Both cancel the dialog, but only
        // the quit is posted again.
        if (got <= 0) {
            if (got == 0)
                PostQuitMessage(int(msg.wParam));  // the program's loop must see it too
            End(IDCANCEL);
            break;
        }
        // Messages of the open viewer get the viewer's own dialog handling and none of this
        // dialog's shortcuts. For all others TranslateKey has to come before IsDialogMessageW,
        // which would otherwise use up keys such as Enter, Esc, Tab and the arrows.
        if (m_viewer.IsOpen() && (msg.hwnd == m_viewer.GetSafeHwnd() || IsChild(m_viewer.GetSafeHwnd(), msg.hwnd))) {
            if (IsDialogMessageW(m_viewer.GetSafeHwnd(), &msg))
                continue;
        } else if (TranslateKey(msg) || IsDialogMessageW(m_hwnd, &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The owner has to be enabled before it is made active below, and before the dialog goes, so
    // that Windows can give the activation back to it.
    if (ownerWasEnabled)
        EnableWindow(owner, TRUE);
    if (m_hwnd)
        DestroyWindow(m_hwnd);
    if (owner)
        SetActiveWindow(owner);
    return m_endCode;
}

// WM_INITDIALOG brings the object pointer that Create passed, and DWLP_USER keeps it for the
// messages that follow. Messages sent earlier, such as WM_SETFONT, find no pointer and get FALSE.
// m_hwnd is set before OnInitDialog, because that works on it while CreateDialogParamW has not
// returned yet.
INT_PTR CALLBACK CQxFileBaseDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        auto* self = reinterpret_cast<CQxFileBaseDialog*>(lParam);
        self->m_hwnd = hwnd;
        return self->OnInitDialog();
    }
    auto* self = reinterpret_cast<CQxFileBaseDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    return self ? self->Handle(message, wParam, lParam) : FALSE;
}

// The order of the steps matters: the template's rectangles are recorded before anything resizes
// the window, the unused rows are cut off next, and the stored size, view, bars and folder come
// last. Returns false because the focus is set here; true would let Windows put it on the dialog's
// default control.
bool CQxFileBaseDialog::OnInitDialog()
{
    if (!m_options.title.empty())
        SetWindowTextW(m_hwnd, m_options.title.c_str());
    if (m_options.helpContext)
        SetWindowContextHelpId(m_hwnd, m_options.helpContext);
    // m_listing may stay null. RunCommand then refuses every command, which is why helpers it
    // calls, such as GoToPlace and ConfirmDelete, use the pointer without a test.
    m_listing = CFilerEnumWnd::Create(0, nullptr);
    if (m_listing) {
        m_list.Attach(m_listing, kIdList, m_hwnd);
        m_tree.Attach(m_listing, kIdTree, m_hwnd);
        m_places.Attach(m_listing, kIdPlaces, m_hwnd);
        m_listing->Advise();
    }
    if (!(m_options.options & kOptSeveralNames) && !(m_options.options & kOptSeveralItems))
        SetWindowLongPtrW(Item(kIdList), GWL_STYLE, GetWindowLongPtrW(Item(kIdList), GWL_STYLE) | LVS_SINGLESEL);
    CreateToolBar();
    CreateStatusBar();
    RECT client;
    GetClientRect(m_hwnd, &client);
    // The client size of the untouched template. OnSize, BodyDy and Layout measure every later
    // size against it, so it belongs with the rectangles recorded below and must not be updated on
    // its own.
    m_client = {client.right, client.bottom};
    for (const AnchorSpec& a : kAnchors) {
        RECT r;
        GetWindowRect(Item(a.id), &r);
        // Screen to client coordinates, with the rectangle passed as its two corner points.
        MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&r), 2);
        m_anchors.push_back({a.id, r, a.flags});
    }
    m_search.Attach(m_hwnd);
    // The search rows only travel with the bottom edge; none of their controls gets wider.
    for (int id : CFileSearchPanel::ControlIds()) {
        RECT r;
        GetWindowRect(Item(id), &r);
        MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&r), 2);
        m_anchors.push_back({id, r, kMoveY});
    }
    RECT rows{0, 0, 0, kSearchRowsHeight};
    MapDialogRect(m_hwnd, &rows);
    m_searchRowsHeight = rows.bottom;
    if (IsSaving()) {
        SetupSaveRows();
    } else if (!(m_options.options & kOptSearch) && SetupOptionsButton()) {
        // An open dialog's button takes the row a save's heading has.
        RECT row{0, 0, 0, kSaveRowHeight};
        MapDialogRect(m_hwnd, &row);
        m_saveRowHeight = row.bottom;
    }
    RECT window;
    GetWindowRect(m_hwnd, &window);
    // The template has room for the search rows, and what is not in use of it is cut off the
    // window. With 80 pixels for the search rows and a save row of 29, 51 pixels go; with neither
    // row in use all 80 go.
    const int unused = m_searchRowsHeight - ShownRowsHeight();
    SetWindowPos(m_hwnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top - unused,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The shortened window is the smallest the user can drag to. ResizeBy and ShowSearchPanel move
    // this limit along with whatever they add or remove.
    m_minSize = {window.right - window.left, window.bottom - window.top - unused};
    RECT tree;
    GetWindowRect(Item(kIdTree), &tree);
    m_treeWidth = tree.right - tree.left;
    // Empty for now; Layout gives the splitter its place.
    RECT splitter{};
    m_splitter.Create(m_hwnd, kIdSplitter, splitter);
    m_preview.Create(m_hwnd, kIdPreview);
    m_docInfo.Create(m_hwnd, kIdDocInfoList);

    // Names the user typed before, newest first.
    SetComboHistory(Item(kIdNameCombo), m_state.names);
    SetDlgItemTextW(m_hwnd, kIdNameCombo, m_options.initialName.c_str());
    m_search.SetTexts(m_state.searchTexts);
    FillTypes();
    // Has to follow FillTypes, since ApplyHeadingRow reads the chosen format from the type box.
    if (IsSaving())
        ApplyHeadingRow();
    if (!m_options.okText.empty())
        SetDlgItemTextW(m_hwnd, IDOK, m_options.okText.c_str());
    // The name box names a folder, or with the search panel also takes a search.
    if (m_options.mode == DialogMode::SelectFolder)
        SetDlgItemTextW(m_hwnd, kIdNameLabel, L"ﾌｫﾙﾀﾞ名(&N)");
    else if (m_options.options & kOptSearch)
        SetDlgItemTextW(m_hwnd, kIdNameLabel, L"ﾌｧｲﾙ名/検索(&N)");
    // The stored height leaves out the search rows and the changes made for the bars (see
    // StoreState). It is therefore applied before ShowMenuBar and ShowStatusBar, which resize the
    // window for their bars again. The least size wins over a smaller stored one.
    if (m_state.width > 0 && m_state.height > 0 && (m_options.options & kOptResizable))
        SetWindowPos(m_hwnd, nullptr, m_state.left, m_state.top, std::max<int>(m_state.width, m_minSize.cx),
                     std::max<int>(m_state.height, m_minSize.cy), SWP_NOZORDER | SWP_NOACTIVATE);
    // Views 3 and 4 need a plain mode to go back to, so m_listMode is settled first. A stored 4
    // opens view 4 over mode 1 with kOptRememberPaneViews, and plain mode 1 without it.
    m_listMode = m_state.viewMode == 2 ? 2 : 1;
    const bool paneView = (m_options.options & kOptRememberPaneViews) && (m_state.viewMode == 3 || m_state.viewMode == 4);
    SetViewMode(paneView ? m_state.viewMode : m_listMode);
    ShowTree(m_state.treeShown != 0 && !paneView);
    // Both values are taken before either call, as ShowMenuBar and ShowStatusBar write these
    // fields of m_state themselves.
    const bool menuShown = m_state.menuShown != 0, statusShown = m_state.statusShown != 0;
    ShowMenuBar(menuShown);
    ShowStatusBar(statusShown);
    // The folder must be open before MatchNameToFormat runs, which joins the initial name to the
    // current folder to see whether it names a folder.
    OpenStartFolder();
    // A save's name starts with the extension of the format shown.
    if (!m_options.initialName.empty())
        MatchNameToFormat();
    Layout();
    // A save names a file first; an open starts in the list.
    if (m_options.mode == DialogMode::Save || !m_options.initialName.empty()) {
        SetFocus(Item(kIdNameCombo));
        SendMessageW(Item(kIdNameCombo), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    } else {
        SetFocus(Item(kIdList));
    }
    return false;
}

// Puts the bar to the right of the folder box. m_toolBar is set only when both the class and the
// window could be had, and the code that talks to the bar later tests it first.
void CQxFileBaseDialog::CreateToolBar()
{
    RECT places;
    GetWindowRect(Item(kIdPlaces), &places);
    MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&places), 2);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!RegisterToolWindowClass(instance))
        return;
    const RECT area{places.right + 6, places.top - 2, places.right + 6 + 320, places.top - 2 + 24};
    if (!m_toolBarCtrl.CreateEx(0, kToolWindowClass, "", WS_CHILD | WS_VISIBLE, area, CFwWnd::FromHandle(m_hwnd),
                                kIdToolBar))
        return;
    m_toolBar = m_toolBarCtrl.m_hWnd;
    // The buttons this dialog acts on, in the toolbar's own order.
    std::vector<UINT> wanted;
    if (!(m_options.options & kOptNoUp))
        wanted.push_back(kCmdUp);
    wanted.push_back(kCmdHome);
    if (m_options.mode != DialogMode::Open)
        wanted.push_back(60191);  // new folder: an open dialog makes none
    // One button stands for all the views. UpdateToolBar finds it again later and changes its
    // command and picture.
    wanted.push_back(CQxFileToolBarCtrl::kFirstView);
    wanted.push_back(kCmdTree);
    if (m_options.options & kOptSearch)
        wanted.push_back(kCmdSearchPanel);
    wanted.push_back(kCmdMenuBar);
    wanted.push_back(kCmdStop);
    // Setup gets no count; the zero marks the end of the list.
    wanted.push_back(0);
    m_toolBarCtrl.Setup(wanted.data(), TRUE, FALSE);
    m_toolBarCtrl.SizeToLastItem();
    // Its own tooltip window: this dialog runs no framework message loop.
    m_toolBarCtrl.SendMessage(TWM_CREATETOOLTIPS, reinterpret_cast<WPARAM>(instance), 0);
}

// Created without a size: a status bar places itself along the bottom when OnSize passes WM_SIZE
// on to it.
void CQxFileBaseDialog::CreateStatusBar()
{
    m_statusBar = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, m_hwnd,
                                  reinterpret_cast<HMENU>(kIdStatusBar), GetModuleHandleW(nullptr), nullptr);
}

void CQxFileBaseDialog::SetStatus(int part, const std::wstring& text)
{
    if (m_statusBar)
        SendMessageW(m_statusBar, SB_SETTEXTW, WPARAM(part), reinterpret_cast<LPARAM>(text.c_str()));
}

// Reads a part's text, or with a negative part the single line shown while a menu is open. Asking
// for the kind not on display gives an empty string, so a menu's help text is never taken for the
// text of part 0.
std::wstring CQxFileBaseDialog::StatusText(int part) const
{
    if (!m_statusBar)
        return {};
    // A simple status bar answers for its one line at index 0.
    const bool simple = SendMessageW(m_statusBar, SB_ISSIMPLE, 0, 0) != 0;
    if ((part < 0) != simple)
        return {};
    const WPARAM index = part < 0 ? 0 : WPARAM(part);
    const int length = LOWORD(SendMessageW(m_statusBar, SB_GETTEXTLENGTHW, index, 0));
    // One place more than the length, for the terminator that SB_GETTEXTW writes. The resize below
    // cuts the string at that terminator.
    std::wstring text(std::size_t(length) + 1, L'\0');
    SendMessageW(m_statusBar, SB_GETTEXTW, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(wcslen(text.c_str()));
    return text;
}

// Shows help for the highlighted menu item in one line that covers the parts. Handle also calls
// this with 0xFFFF and no menu on WM_EXITMENULOOP, which brings the parts back when the menu loop
// ends.
void CQxFileBaseDialog::OnMenuSelect(UINT item, UINT flags, HMENU menu)
{
    if (!m_statusBar)
        return;
    if (flags == 0xFFFF && !menu) {
        // The menu closed: the parts come back as they were.
        SendMessageW(m_statusBar, SB_SIMPLE, FALSE, 0);
        return;
    }
    std::wstring text;
    wchar_t buffer[256] = {};
    // Popups, separators and ids outside the file commands leave the text empty, which wipes the
    // line of the item highlighted before.
    const bool command = !(flags & (MF_POPUP | MF_SEPARATOR)) && item >= kFirstFileCommand && item <= kLastFileCommand;
    if (command) {
        const MenuContext context = MenuState();
        text = ToWide(BuiltItemStatus(int(item), context.placeNames, context.columnNames, context.sortColumn,
                                      context.sortDescending));
    }
    // A text from BuiltItemStatus wins, as it can take the present places, columns and sort order
    // into account; the string resource with the command's id is the fallback.
    if (command && text.empty() && LoadStringW(GetModuleHandleW(nullptr), item, buffer, int(std::size(buffer))) > 0)
        text = buffer;
    SendMessageW(m_statusBar, SB_SIMPLE, TRUE, 0);
    SendMessageW(m_statusBar, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
}

// Fills the type box and selects the caller's default, unless the text stored last time matches an
// entry. The default is clamped into the list: 7 with three types becomes 2. Without types the
// index is 0, selecting it in the empty box fails, and ApplyFilter falls back to filterPattern.
void CQxFileBaseDialog::FillTypes()
{
    HWND types = TypeBox();
    if (m_options.types.empty() && !IsSaving()) {
        ShowWindow(types, SW_HIDE);
        ShowWindow(Item(kIdTypeLabel), SW_HIDE);
    }
    int chosen = std::clamp(m_options.defaultType, 0, std::max(0, int(m_options.types.size()) - 1));
    for (std::size_t i = 0; i < m_options.types.size(); ++i) {
        const std::wstring text = m_options.types[i].Display();
        SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (ToU16(text) == m_state.typeText)
            chosen = int(i);  // the type last chosen
    }
    // A selection set by message sends no CBN_SELCHANGE, so the filter has to be applied by hand.
    SendMessageW(types, CB_SETCURSEL, WPARAM(chosen), 0);
    ApplyFilter();
}

// Several formats get a box, a single one a fixed text, and none leaves the format row hidden. The
// heading and the options button share one more row; its height is recorded only when one of them
// is used, and OnInitDialog leaves that much of the window standing.
void CQxFileBaseDialog::SetupSaveRows()
{
    // The type row names the formats a save writes.
    ShowWindow(Item(kIdTypeLabel), SW_HIDE);
    ShowWindow(Item(kIdTypeCombo), SW_HIDE);
    if (m_options.types.size() > 1) {
        ShowWindow(Item(kIdFormatLabel), SW_SHOW);
        ShowWindow(Item(kIdFormatCombo), SW_SHOW);
    } else if (m_options.types.size() == 1) {
        // One format: said, not offered.
        std::wstring label(256, L'\0');
        label.resize(std::size_t(GetDlgItemTextW(m_hwnd, kIdFormatLabel, label.data(), int(label.size()))));
        // The fixed text cannot be reached by an access key, so the label is cut at its
        // parenthesis: a label like "Type(&T)" becomes "Type" with a full-width colon. Without a
        // parenthesis find gives npos and the whole label stays.
        label = label.substr(0, label.find(L'(')) + L"：";
        SetDlgItemTextW(m_hwnd, kIdFormatLabel, label.c_str());
        SetDlgItemTextW(m_hwnd, kIdFormatText, m_options.types.front().Display().c_str());
        ShowWindow(Item(kIdFormatLabel), SW_SHOW);
        ShowWindow(Item(kIdFormatText), SW_SHOW);
    }
    const bool heading = !m_options.heading.empty() || !m_options.headingTypes.empty();
    const bool button = SetupOptionsButton();
    if (heading) {
        ShowWindow(Item(kIdHeadingLabel), SW_SHOW);
        SetDlgItemTextW(m_hwnd, kIdHeadingEdit, m_options.heading.c_str());
        SetDlgItemTextW(m_hwnd, kIdHeadingText, m_options.heading.c_str());
        // A negative limit leaves the edit control's own limit in place.
        if (m_options.headingLimit >= 0)
            SendMessageW(Item(kIdHeadingEdit), EM_LIMITTEXT, WPARAM(m_options.headingLimit), 0);
    }
    if (heading || button) {
        RECT row{0, 0, 0, kSaveRowHeight};
        MapDialogRect(m_hwnd, &row);
        m_saveRowHeight = row.bottom;
    }
}

// The button needs both a caption and a handler. The result tells the caller whether a row must be
// kept for it.
bool CQxFileBaseDialog::SetupOptionsButton()
{
    if (m_options.optionsButton.empty() || !m_options.onOptions)
        return false;
    SetDlgItemTextW(m_hwnd, kIdOptionsButton, m_options.optionsButton.c_str());
    ShowWindow(Item(kIdOptionsButton), SW_SHOW);
    return true;
}

// Swaps the heading between an edit box and a fixed text. With headingTypes 0 and 2, format 2
// shows the edit box and format 1 the text; a dialog without types counts as format 0. Finish uses
// m_headingEditable to decide whether to read the edit box back.
void CQxFileBaseDialog::ApplyHeadingRow()
{
    if (m_options.heading.empty() && m_options.headingTypes.empty())
        return;
    // The heading is edited only for the formats that keep one.
    const int chosen = int(SendMessageW(TypeBox(), CB_GETCURSEL, 0, 0));
    const auto& kinds = m_options.headingTypes;
    m_headingEditable = std::find(kinds.begin(), kinds.end(), m_options.types.empty() ? 0 : chosen) != kinds.end();
    ShowWindow(Item(kIdHeadingEdit), m_headingEditable ? SW_SHOW : SW_HIDE);
    ShowWindow(Item(kIdHeadingText), m_headingEditable ? SW_HIDE : SW_SHOW);
}

// One list per type, in the order of m_options.types, so that an index from the format box also
// fits the result.
std::vector<std::vector<std::u16string>> CQxFileBaseDialog::FormatExtensionLists() const
{
    std::vector<std::vector<std::u16string>> formats;
    for (const FileTypeEntry& type : m_options.types)
        formats.push_back(PatternExtensions(ToU16(type.pattern)));
    return formats;
}

// Fits the typed name to a format the user has just picked; MatchNameToFormat goes the other way
// and lets the name pick the format. NameForFormat gets the chosen format's extensions and,
// separately, those of all formats. The box is written only when the name really changes.
void CQxFileBaseDialog::NameFollowsFormat()
{
    const int chosen = int(SendMessageW(TypeBox(), CB_GETCURSEL, 0, 0));
    const auto formats = FormatExtensionLists();
    if (chosen < 0 || chosen >= int(formats.size()))
        return;
    std::vector<std::u16string> offered;
    for (const auto& format : formats)
        offered.insert(offered.end(), format.begin(), format.end());
    const std::wstring typed = NameText();
    const std::u16string shown = NameForFormat(ToU16(typed), formats[std::size_t(chosen)], offered);
    if (shown != ToU16(typed))
        SetDlgItemTextW(m_hwnd, kIdNameCombo, ToWide(shown).c_str());
}

void CQxFileBaseDialog::MatchNameToFormat()
{
    if (!IsSaving() || m_options.types.empty())
        return;
    const std::wstring typed = NameText();
    // A folder's name is left for OK to go into.
    if (typed.empty() || ProbePath(qn::vda::NormalizePath(qn::vda::JoinPath(ToU16(CurrentFolder()), ToU16(typed)))) ==
                             PathKindFound::Folder)
        return;
    const int chosen = int(SendMessageW(TypeBox(), CB_GETCURSEL, 0, 0));
    const FormatMatch match = MatchNameToFormats(ToU16(typed), FormatExtensionLists(), chosen);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so OnFormatChosen is called here. NameFollowsFormat
    // stays out of it on purpose of the flow: the name has led to the format, not the format to
    // the name.
    if (match.format != chosen) {
        SendMessageW(TypeBox(), CB_SETCURSEL, WPARAM(match.format), 0);
        OnFormatChosen();
    }
    if (match.name != ToU16(typed))
        SetDlgItemTextW(m_hwnd, kIdNameCombo, ToWide(match.name).c_str());
}

// The filter is set before the refresh, so that the list is read again with the patterns of the
// new format.
void CQxFileBaseDialog::OnFormatChosen()
{
    ApplyFilter();
    if (IsSaving())
        ApplyHeadingRow();
    if (m_listing)
        m_listing->Refresh();
}

// The room in use below the format row: the search rows when they show, otherwise the heading or
// button row, if the dialog has one. The window's starting height and BodyDy both depend on it.
int CQxFileBaseDialog::ShownRowsHeight() const { return m_search.Shown() ? m_searchRowsHeight : m_saveRowHeight; }

// Uses the chosen type's pattern, or the caller's filterPattern when the box has no valid choice.
// m_filter is shared with OnOK, so picking a type also replaces a pattern typed in the name box.
void CQxFileBaseDialog::ApplyFilter()
{
    const int chosen = int(SendMessageW(TypeBox(), CB_GETCURSEL, 0, 0));
    const std::wstring pattern = chosen >= 0 && chosen < int(m_options.types.size()) ? m_options.types[std::size_t(chosen)].pattern
                                                                                    : m_options.filterPattern;
    m_filter = SplitPatterns(ToU16(pattern));
    if (m_listing)
        m_listing->SetFilter(m_filter);
}

// The first folder that exists and opens wins; the root of C: is the last resort and is browsed
// without a test. When the caller wants to hear of a failure, a timer of half a second delays the
// message, and OnTimer shows it once.
void CQxFileBaseDialog::OpenStartFolder()
{
    if (!m_listing)
        return;
    // The caller's folder, the one last chosen, the caller's default, the documents folder.
    std::vector<std::wstring> candidates{m_options.startFolder, ToWide(m_state.folder), m_options.defaultFolder};
    wchar_t documents[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)))
        candidates.emplace_back(documents);
    // The caller may want to hear that its folder did not open, once the
    // dialog shows.
    if ((m_options.options & kOptReportStartFolder) && !m_options.startFolder.empty() &&
        !(IsFolder(m_options.startFolder) && m_listing->BrowsePath(m_options.startFolder)))
        SetTimer(m_hwnd, kTimerStartFolder, 500, nullptr);
    for (const std::wstring& folder : candidates)
        if (!folder.empty() && IsFolder(folder) && m_listing->BrowsePath(folder))
            return;
    m_listing->BrowsePath(L"C:\\");
}

std::wstring CQxFileBaseDialog::CurrentFolder() const { return m_listing ? m_listing->CurrentFolder() : std::wstring(); }

std::vector<std::wstring> CQxFileBaseDialog::NameHistory() const
{
    std::vector<std::wstring> names;
    for (const std::u16string& name : ComboHistory(Item(kIdNameCombo)))
        names.push_back(ToWide(name));
    return names;
}

// The buffer has one place more than the text, for the terminator. GetWindowTextW returns the
// length without it, which sets the final size.
std::wstring CQxFileBaseDialog::NameText() const
{
    HWND name = Item(kIdNameCombo);
    std::wstring text(std::size_t(GetWindowTextLengthW(name)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(name, text.data(), int(text.size()))));
    return text;
}

// Returns the user's answer. The insert takes the place of PLACE01 in the message; an empty one
// counts as no insert at all, which is why ReportEnumError builds its own pair.
int CQxFileBaseDialog::ShowMessage(DWORD code, const std::wstring& insert)
{
    if (insert.empty())
        return ShowMessageCode(code);
    const QxMessageInsert pair{CString("PLACE01"), CString(insert.c_str())};
    return ShowMessageCode(code, std::span<const QxMessageInsert>(&pair, 1));
}

// Accepts any choice. Finish closes with the result on kAccept, cancels the dialog on kCancel, and
// on other answers keeps it open with the focus in the name box.
int CQxFileBaseDialog::ValidateResult(const std::vector<std::wstring>&) { return kAccept; }

// Finds out what the typed text means. A search is tried first; after that ResolveTypedName, with
// ProbePath to ask the disk, decides between staying, a message, a folder to enter, a filter for
// the list and paths to accept.
void CQxFileBaseDialog::OnOK()
{
    TypedNameRequest request;
    request.mode = m_options.mode;
    request.severalNames = (m_options.options & kOptSeveralNames) != 0;
    request.folderAccepted = (m_options.options & kOptFolderAccepted) != 0;
    for (const std::wstring& e : m_options.extensions)
        request.extensions.push_back(ToU16(e));
    // The name saved carries the extension of the format it is saved in.
    MatchNameToFormat();
    // Read only now, as MatchNameToFormat may just have changed the box.
    const std::wstring typed = NameText();
    // With search conditions, an empty name or a pattern searches and the dialog stays.
    if (m_search.Shown() && (typed.empty() || typed.find_first_of(L"*?") != std::wstring::npos) && Search(typed))
        return;
    // Also reached when Search refuses because its conditions narrow nothing, so an open but empty
    // search panel does not get in the way of names and patterns.
    const TypedNameOutcome out = ResolveTypedName(ToU16(CurrentFolder()), ToU16(typed), request, &ProbePath);
    if (out.kind == TypedNameOutcome::Stay || out.kind == TypedNameOutcome::Message) {
        if (out.kind == TypedNameOutcome::Message)
            ShowMessage(out.message, typed);
        SetFocus(Item(kIdNameCombo));
        return;
    }
    // Refused texts have returned above, so the history takes only those that led somewhere.
    PushName(typed);
    switch (out.kind) {
    case TypedNameOutcome::EnterFolder:
        if (m_listing)
            m_listing->BrowsePath(ToWide(out.folder));
        // The text may have been relative to the folder just left. Still in the box, the next OK
        // would read it against the new folder.
        SetDlgItemTextW(m_hwnd, kIdNameCombo, L"");
        break;
    case TypedNameOutcome::Filter:
        m_filter = SplitPatterns(out.pattern);
        if (m_listing) {
            // Set before browsing, so that the folder is listed through the new pattern. The
            // pattern stays in m_filter until ApplyFilter or another typed pattern replaces it.
            m_listing->SetFilter(m_filter);
            m_listing->BrowsePath(ToWide(out.folder));
        }
        break;
    default: {
        // Written before Finish, which may refuse the choice and leave the dialog open with this
        // name in view.
        if (!out.completedName.empty() && out.completedName != ToU16(typed))
            SetDlgItemTextW(m_hwnd, kIdNameCombo, ToWide(out.completedName).c_str());
        std::vector<std::wstring> paths;
        for (const std::u16string& p : out.paths)
            paths.push_back(ToWide(p));
        Finish(paths, ToWide(out.folder));
        break;
    }
    }
}

void CQxFileBaseDialog::PushName(const std::wstring& name) { PushComboHistory(Item(kIdNameCombo), ToU16(name)); }

// Nothing is kept before ValidateResult agrees, so a refused choice leaves the earlier result as
// it was. An empty folder makes StoreState remember the folder being listed.
void CQxFileBaseDialog::Finish(const std::vector<std::wstring>& paths, const std::wstring& folder)
{
    if (paths.empty())
        return;
    const int answer = ValidateResult(paths);
    // The request holds for this choice only: a refused one leaves the next open plain.
    const bool readOnly = std::exchange(m_readOnlyRequest, false);
    if (answer == kCancel) {
        End(IDCANCEL);
        return;
    }
    if (answer != kAccept) {
        SetFocus(Item(kIdNameCombo));
        return;
    }
    m_result = paths;
    m_resultReadOnly = readOnly;
    // -1 tells the caller that no types were offered.
    m_resultType = m_options.types.empty() ? -1 : int(SendMessageW(TypeBox(), CB_GETCURSEL, 0, 0));
    if (m_headingEditable) {
        std::wstring heading(std::size_t(GetWindowTextLengthW(Item(kIdHeadingEdit))) + 1, L'\0');
        heading.resize(std::size_t(GetDlgItemTextW(m_hwnd, kIdHeadingEdit, heading.data(), int(heading.size()))));
        m_resultHeading = heading;
    }
    // Both must be set before End, whose StoreState remembers a folder only for an accepted
    // choice.
    m_accepted = true;
    m_acceptedFolder = folder;
    End(IDOK);
}

// A second call does nothing; that happens when WM_DESTROY follows an End already made, and the
// first code stands. The viewer is closed and the state stored while the controls can still be
// read. The window is only hidden here, as this may run deep inside one of its own messages.
void CQxFileBaseDialog::End(INT_PTR code)
{
    if (m_ended)
        return;
    CloseViewer();
    m_endCode = code;
    StoreState();
    m_ended = true;
    if (m_hwnd)
        ShowWindow(m_hwnd, SW_HIDE);
}

// Later sources replace earlier ones: the caller's wish for the tree, the state under stateKey,
// then the folder under sharedStateKey. If the own state says D:\A and the shared one D:\B, the
// dialog tries D:\B, though startFolder still comes before it. With kOptRememberNothing only the
// caller's wish counts.
void CQxFileBaseDialog::LoadState()
{
    m_state.treeShown = m_options.treeShownAtStart ? 1 : 0;
    if (m_options.options & kOptRememberNothing)
        return;
    LoadFileDialogState(m_options.stateKey, m_state);
    DialogState shared;
    if (LoadFileDialogState(m_options.sharedStateKey, shared) && !shared.folder.empty())
        m_state.folder = shared.folder;
}

// Runs for OK and cancel alike, so the name history, type, view and size are kept either way, and
// only the folder needs an accepted choice. It reads the controls and so needs the window alive.
void CQxFileBaseDialog::StoreState()
{
    if ((m_options.options & kOptRememberNothing) || m_options.stateKey.empty() || !m_hwnd)
        return;
    // The folder is remembered only when the user chose something there:
    // where the choice lies, which a path typed in the name box may put
    // outside the folder listed.
    if (m_accepted)
        m_state.folder = ToU16(m_acceptedFolder.empty() ? CurrentFolder() : m_acceptedFolder);
    m_state.names = ComboHistory(Item(kIdNameCombo));
    m_state.searchTexts = m_search.Texts();
    const int type = int(SendMessageW(TypeBox(), CB_GETCURSEL, 0, 0));
    if (type >= 0 && type < int(m_options.types.size()))
        m_state.typeText = ToU16(m_options.types[std::size_t(type)].Display());
    // The height is stored without the search rows and without m_barsDy, because a new dialog
    // starts without those rows and resizes for its bars again. A window of 600 pixels with 80 of
    // search rows and 20 added for the menu is stored as 500.
    if (m_options.options & kOptResizable) {
        RECT r;
        GetWindowRect(m_hwnd, &r);
        m_state.left = r.left, m_state.top = r.top, m_state.width = r.right - r.left,
        m_state.height = r.bottom - r.top - (m_search.Shown() ? m_searchRowsHeight : 0) - m_barsDy;
    }
    StoreFileDialogState(m_options.stateKey, m_state);
    // The shared entry is written with the folder alone, so dialogs given the same shared key
    // follow each other's folder but keep their own sizes and views.
    if (m_accepted && !m_state.folder.empty()) {
        DialogState shared;
        shared.folder = m_state.folder;
        StoreFileDialogState(m_options.sharedStateKey, shared);
    }
}

// Turns a key press into a command before the dialog manager sees it. True means the key is used
// up, and DoModal then does not dispatch the message. Keys for windows outside the dialog, and all
// keys after End, pass through.
bool CQxFileBaseDialog::TranslateKey(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || !m_hwnd || m_ended)
        return false;
    if (msg.hwnd != m_hwnd && !IsChild(m_hwnd, msg.hwnd))
        return false;
    // Help comes before the listing test, as it works without one.
    if (msg.wParam == VK_F1)
        return ShowHelp();
    if (!m_listing)
        return false;
    // The label editors take their own keys.
    if (msg.hwnd == ListView_GetEditControl(Item(kIdList)) || msg.hwnd == TreeView_GetEditControl(Item(kIdTree)))
        return false;
    HWND focus = GetFocus();
    const FocusPane pane = focus == Item(kIdList)   ? FocusPane::List
                           : focus == Item(kIdTree) ? FocusPane::Tree
                           : focus == Item(kIdPlaces) ? FocusPane::Places
                                                      : FocusPane::Other;
    KeyPress key;
    key.key = unsigned(msg.wParam);
    // GetKeyState reports a held key in its high bit, which makes the value negative.
    key.ctrl = GetKeyState(VK_CONTROL) < 0;
    key.shift = GetKeyState(VK_SHIFT) < 0;
    key.alt = GetKeyState(VK_MENU) < 0;
    const int command = CommandForKey(key, m_options.options, true, pane);
    if (command == kCmdBeep) {
        MessageBeep(MB_ICONWARNING);
        return true;
    }
    // A command that refuses to run gives its key back, so the focused control or the dialog
    // manager can still use it.
    return command != kCmdNone && RunCommand(command);
}

// False without a topic or a handler, so that F1 goes on to the usual key handling.
bool CQxFileBaseDialog::ShowHelp()
{
    // The topic is read from the window, where the dialog put it at the start.
    const DWORD context = GetWindowContextHelpId(m_hwnd);
    if (!IsHelpTopicId(context) || !m_options.onHelp)
        return false;
    m_options.onHelp(m_hwnd, context);
    return true;
}

// True means the command was taken, which TranslateKey uses to decide whether a key is spent;
// OnCommandMessage does not look at the answer.
bool CQxFileBaseDialog::RunCommand(int command)
{
    if (!m_listing)
        return false;
    // Read first, because several cases move the focus to the list. With the focus in the tree,
    // delete is refused, rename acts on the tree, and registering takes the current folder instead
    // of the selection.
    const bool inTree = GetFocus() == Item(kIdTree);
    switch (command) {
    case kCmdUp:
        return !(m_options.options & kOptNoUp) && m_listing->BrowseUp();
    case kCmdRefresh:
        return m_listing->Refresh();
    case kCmdStop:
        m_listing->Stop();
        return true;
    case kCmdSearchPanel:
        if (!(m_options.options & kOptSearch))
            return false;
        ShowSearchPanel(!m_search.Shown());
        // Hiding the panel needs no focus change here, as ShowSearchPanel moves the focus to the
        // list itself.
        if (m_search.Shown())
            SetFocus(Item(CFileSearchPanel::kIdText));
        return true;
    case kCmdFindText:
        if (!(m_options.options & kOptSearch) || !m_search.Shown())
            return false;
        ResetSearch();
        return true;
    case kCmdListView:
        SetViewMode(1);
        return true;
    case kCmdDetailsView:
        SetViewMode(2);
        return true;
    case kCmdDocInfoView:
        SetViewMode(3);
        return true;
    case kCmdViewerView:
        SetViewMode(4);
        return true;
    case kCmdTree:
        ShowTree(!IsTreeShown());
        return true;
    case kCmdMenuBar:
        ShowMenuBar(!IsMenuBarShown());
        return true;
    case kCmdStatusBar:
        ShowStatusBar(!IsStatusBarShown());
        return true;
    case kCmdNewFolder:
        SetFocus(Item(kIdList));
        return m_listing->NewFolder();
    case kCmdDelete:
        // Left to right: nothing is asked in the tree, and nothing is deleted without a yes.
        return !inTree && ConfirmDelete() && m_listing->DeleteSelection();
    case kCmdRename:
        return inTree ? m_tree.BeginRename() : m_listing->BeginRename();
    case kCmdCopy:
        return m_listing->CopySelection();
    case kCmdCut:
        return m_listing->CutSelection();
    case kCmdPaste:
        return m_listing->Paste(false);
    case kCmdSelectAll:
        SetFocus(Item(kIdList));
        // Index -1 sets the state on all rows at once.
        ListView_SetItemState(Item(kIdList), -1, LVIS_SELECTED, LVIS_SELECTED);
        return true;
    case kCmdHome:
        SetFocus(Item(kIdList));
        return m_listing->BrowsePath(HomeFolderPath(HomeLocation::Current));
    case kCmdMoveHome: {
        CMoveHomenestDialog dialog(m_listing, CFwWnd::FromHandle(m_hwnd));
        return dialog.DoModal() == 1;
    }
    case kCmdKeepFolder:
        AddFolderToHistory();
        return true;
    case kCmdDocInfo:
    case kCmdDocInfoOfItem:
        return ShowDocumentInfo();
    case kCmdViewer:
    case kCmdViewerOfItem:
        return ShowViewer();
    case kCmdRunAssociated:
    case kCmdRunAssociatedOfItem:
        return RunAssociatedProgram();
    case kCmdOpen:
    case kCmdOpenReadOnly:
        return OpenSelection(command == kCmdOpenReadOnly);
    case kCmdFirstViewButton:
    case kCmdFirstViewButton + 1:
    case kCmdFirstViewButton + 2:
    case kCmdLastViewButton:
        // Only starts a delay; the view itself changes in OnTimer.
        PressViewButton(command);
        return true;
    case kCmdOpenPlaces:
        SetFocus(Item(kIdPlaces));
        SendMessageW(Item(kIdPlaces), CB_SHOWDROPDOWN, TRUE, 0);
        return true;
    case kCmdCopyAllNames:
    case kCmdCopySelectedNames:
        return CopyListRows(m_hwnd, Item(kIdList), *m_listing, command == kCmdCopySelectedNames, m_viewMode == 2);
    case kCmdFoldersByName:
        m_listing->SetFoldersByName(!m_listing->FoldersByName());
        return true;
    case kCmdHistoryFiles:
        return GoToPlace(HistoryFilesPath());
    case kCmdClipFolder:
        return GoToPlace(ClipFolderPath());
    case kCmdRegisterLocation:
    case kCmdRegisterSelection:
        return RegisterInClipFolder(command == kCmdRegisterSelection && !inTree);
    case kCmdConnectDrive:
    case kCmdDisconnectDrive:
        // The system's own dialogs; a drive they add or remove shows after the refresh.
        if (command == kCmdConnectDrive)
            WNetConnectionDialog(m_hwnd, RESOURCETYPE_DISK);
        else
            WNetDisconnectDialog(m_hwnd, RESOURCETYPE_DISK);
        m_listing->Refresh();
        return true;
    default:
        // History entries are counted from 1, so the id kCmdHistoryFolder1 + 2 asks for entry 3.
        if (command >= kCmdHistoryFolder1 && command < kCmdHistoryFolder1 + kFolderHistoryMenuEntries)
            return GoToHistoryFolder(command - kCmdHistoryFolder1 + 1);
        if (command >= kCmdFirstPlace && command < kCmdFirstPlace + kMaxPlaceItems) {
            // The places are listed anew and found by position. The bound covers a list that has
            // become shorter since the menu was built.
            const std::vector<Place> places = CFilerFolderCombo::TopPlaces();
            const std::size_t n = std::size_t(command - kCmdFirstPlace);
            return n < places.size() && GoToPlace(ToWide(places[n].path));
        }
        if (command >= kCmdFirstSortColumn && command < kCmdFirstSortColumn + kMaxSortItems) {
            // The first sort id stands for kColumnName and the following ones for the columns
            // after it. Ids that would go past kColumnModified are refused.
            const int column = command - kCmdFirstSortColumn + qn::vda::kColumnName;
            if (column > qn::vda::kColumnModified)
                return false;
            m_listing->SortBy(column);
            return true;
        }
        if (command == kCmdReverseSort) {
            m_listing->ReverseSort();
            return true;
        }
        return false;  // the desktop and the library's own places are not in these dialogs
    }
}

// Shared by the history files, the clip folder and the places menu; an empty path or a folder that
// does not open is simply refused, without a message.
bool CQxFileBaseDialog::GoToPlace(const std::wstring& folder)
{
    if (folder.empty() || !m_listing->BrowsePath(folder))
        return false;
    // A save dialog keeps the focus in its name box.
    if (m_options.mode != DialogMode::Save)
        SetFocus(Item(kIdList));
    return true;
}

// Asks first, then registers the selected items, or the current folder when no selection is wanted
// or there is none. In the last case the question is another one and carries no name, because what
// gets registered is not what was asked for.
bool CQxFileBaseDialog::RegisterInClipFolder(bool selection)
{
    std::vector<std::wstring> targets;
    DWORD question = kMsgRegisterInClipFolder;
    std::wstring named;
    if (selection) {
        targets = m_listing->Paths(m_listing->GetSelectedItems());
        if (targets.empty())
            question = kMsgRegisterNothingSelected;
        else
            named = targets.front();
    }
    if (targets.empty()) {
        const std::wstring here = CurrentFolder();
        if (here.empty())
            return false;
        targets.push_back(here);
        if (question == kMsgRegisterInClipFolder)
            named = here;
    }
    // Several items are asked about by the first name and the number of the others: three items
    // give the first name followed by " ほか2件".
    std::wstring insert = named.empty() ? std::wstring() : CompactPath(m_hwnd, named, 200);
    if (selection && targets.size() > 1)
        insert += L" ほか" + std::to_wstring(targets.size() - 1) + L"件";
    if (ShowMessage(question, insert) != kAnswerYes)
        return false;
    // The first failure ends the loop; targets before it stay registered. The filer:: is needed,
    // since the plain name would find this method and not the free function.
    for (const std::wstring& target : targets)
        if (const HRESULT hr = filer::RegisterInClipFolder(target); FAILED(hr)) {
            ReportEnumError(hr, -1);
            return false;
        }
    return true;
}

// Refuses without a question when nothing is selected or the listing forbids deleting. Several
// items are asked about without a name, a single one by its name and as a file or a folder.
bool CQxFileBaseDialog::ConfirmDelete()
{
    const auto selected = m_listing->GetSelectedItems();
    if (selected.empty() || (m_listing->GetDisabledOps() & kNoDelete))
        return false;
    if (selected.size() > 1)
        return ShowMessage(kMsgDeleteSeveral) == kAnswerYes;
    const qn::vda::FilerItem& item = *selected.front();
    // The name must be longer than the ending itself, so "a.lnk" is called a shortcut and a file
    // named only ".lnk" is not. Case does not matter.
    const bool shortcut = item.name.size() > 4 && _wcsicmp(item.name.c_str() + item.name.size() - 4, L".lnk") == 0;
    const std::wstring name = (shortcut ? L"ｼｮｰﾄｶｯﾄ" : L"") + CompactPath(m_hwnd, item.name, 200);
    return ShowMessage(item.IsFolder() ? kMsgDeleteFolder : kMsgDeleteFile, name) == kAnswerYes;
}

// Empty for a folder, for the entry that leads up and when nothing has the focus; the callers take
// that as nothing to do.
std::wstring CQxFileBaseDialog::FocusedFile() const
{
    const qn::vda::FilerItemPtr item = m_listing ? m_listing->GetFocusedItem() : nullptr;
    if (!item || item->IsFolder() || item->IsUp())
        return {};
    return item->Path();
}

bool CQxFileBaseDialog::ShowDocumentInfo()
{
    const std::wstring path = FocusedFile();
    if (path.empty())
        return false;
    CDocumentInfoDialog dialog(path, CFwWnd::FromHandle(m_hwnd));
    dialog.DoModal();
    return true;
}

// Opens the viewer where it was last, or reuses the open one, and hands it the focused item.
// Folders are passed on too; only the entry that leads up is refused.
bool CQxFileBaseDialog::ShowViewer()
{
    const qn::vda::FilerItemPtr item = m_listing ? m_listing->GetFocusedItem() : nullptr;
    if (!item || item->IsUp())
        return false;
    if (!m_viewer.IsOpen()) {
        m_viewer.SetOnClosed([this] { OnViewerClosed(); });
        // A failed start returns before m_followFocus is raised, so the count still matches the
        // one step down in OnViewerClosed.
        if (!m_viewer.Create(m_hwnd, m_viewer.LastRect()))
            return false;
        // The viewer follows the list's focus as views 3 and 4 do.
        ++m_followFocus;
        m_listing->SetFollowFocus(true);
    }
    SetActiveWindow(m_viewer.GetSafeHwnd());
    m_viewer.SetFile(item->Path());
    return true;
}

// m_followFocus counts who needs the listing's focus reports: an open viewer is one, a pane view
// another. Closing the viewer beside view 4 takes it from 2 to 1 and the reports go on; only 0
// stops them. The test against 0 keeps the count from going negative.
void CQxFileBaseDialog::OnViewerClosed()
{
    if (m_followFocus > 0 && --m_followFocus == 0 && m_listing)
        m_listing->SetFollowFocus(false);
}

// True once there is a file to run, even if starting it fails, so that the command counts as
// handled.
bool CQxFileBaseDialog::RunAssociatedProgram()
{
    // The file itself is handed to Windows, which starts the program it
    // associates with the file's type; nothing of the file is read here.
    const std::wstring path = FocusedFile();
    if (path.empty())
        return false;
    SHELLEXECUTEINFOW run{};
    run.cbSize = sizeof run;
    // SEE_MASK_FLAG_NO_UI holds back the system's error box, as the message is shown here.
    // SEE_MASK_NOASYNC makes the call finish its work before it returns.
    run.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    run.hwnd = m_hwnd;
    run.lpVerb = L"open";
    run.lpFile = path.c_str();
    run.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&run))
        return true;
    // The system's own code (SE_ERR_*) says more than the last error, which
    // Wine sets to a bad-format error for a file without association.
    const DWORD error = GetLastError();
    const INT_PTR code = reinterpret_cast<INT_PTR>(run.hInstApp);
    // A cancel by the user is kept as it is. Otherwise a code from 0 to 32 in hInstApp wins, such
    // as 31 for a file type without a program, and anything above 32 leaves the last error as the
    // reason.
    const DWORD reason = error == ERROR_CANCELLED ? error : code >= 0 && code <= 32 ? DWORD(code) : error;
    if (const std::uint32_t message = AssociatedProgramMessage(reason))
        ShowMessage(message);
    return true;
}

// Turns the result of a list operation into a message, or into nothing when OperationError gives
// code 0. The dialog's mode and options go along, since the message depends on them.
void CQxFileBaseDialog::ReportEnumError(HRESULT result, int kind)
{
    OperationErrorContext context;
    context.selectsFolder = m_options.mode == DialogMode::SelectFolder;
    context.mayMoveHomeFolder = (m_options.options & kOptOfferHomeFolderMove) != 0;
    const OperationErrorMessage message = OperationError(result, ListOperationOfKind(kind), context);
    if (message.code == 0)
        return;
    if (message.offersHomeFolderMove) {
        // The offer to move the home folder is a question, and a yes goes through RunCommand like
        // the menu item.
        if (ShowMessage(message.code) == kAnswerYes)
            RunCommand(kCmdMoveHome);
        return;
    }
    std::wstring insert;
    switch (message.insert) {
    case OperationErrorMessage::Insert::RenamedName:
        insert = CompactPath(m_hwnd, m_listing ? m_listing->RenamedName() : std::wstring(), 200);
        break;
    case OperationErrorMessage::Insert::Drive:
        // The first two characters of a path such as D:\Work are its drive, "D:". An empty folder
        // gives an empty insert, as substr from 0 is valid there too.
        insert = CompactPath(m_hwnd, CurrentFolder().substr(0, 2), 200);
        break;
    case OperationErrorMessage::Insert::Empty:
    case OperationErrorMessage::Insert::None:
        break;
    }
    const QxMessageInsert pair{CString("PLACE01"), CString(insert.c_str())};
    // Empty and None differ: Empty passes an insert without text, so that PLACE01 is replaced by
    // nothing, while None passes no insert. ShowMessage cannot tell the two apart and has no way
    // to choose the buttons.
    const bool withInsert = message.insert != OperationErrorMessage::Insert::None;
    QxMessageBox(message.code, withInsert ? std::span<const QxMessageInsert>(&pair, 1) : std::span<const QxMessageInsert>(),
                 message.buttonSet, 1);
}

// The flag is set before OpenItems, because the accept notification leads to Finish, which takes
// it from there. If the dialog is still open afterwards it is cleared, or a later double-click
// would be accepted as read-only.
bool CQxFileBaseDialog::OpenSelection(bool readOnly)
{
    if (m_options.mode != DialogMode::Open)
        return false;
    SetFocus(Item(kIdList));
    m_readOnlyRequest = readOnly;
    const bool opened = m_listing->OpenItems();
    if (!m_ended)
        m_readOnlyRequest = false;  // nothing was accepted: the next open is a plain one
    return opened;
}

// Gathers what the menus and their help lines depend on: what the listing allows, what is
// selected, which pane has the focus and what is shown. It is built anew for every use, so no menu
// works from an old state.
MenuContext CQxFileBaseDialog::MenuState() const
{
    MenuContext context;
    DWORD word = 0;
    if (m_listing)
        m_listing->GetCommandState(word);
    context.availability = word;
    context.options = m_options.options;
    context.openDialog = m_options.mode == DialogMode::Open;
    context.saveDialog = IsSaving();
    context.listFocused = GetFocus() == Item(kIdList);
    if (m_listing) {
        const auto selected = m_listing->GetSelectedItems();
        // Judged by the first selected item alone.
        context.fileSelected = !selected.empty() && !selected.front()->IsFolder() && !selected.front()->IsUp();
    }
    context.treeShown = IsTreeShown();
    context.statusBarShown = IsStatusBarShown();
    context.viewMode = m_viewMode;
    context.foldersByName = m_listing && m_listing->FoldersByName();
    context.treeFocused = GetFocus() == Item(kIdTree);
    if (m_listing) {
        const auto selected = m_listing->GetSelectedItems();
        // A name is given only for exactly one item; with more there is no single name to show.
        if (selected.size() == 1)
            context.selectedName = std::u16string(selected.front()->name.begin(), selected.front()->name.end());
        // Counted from the name column as 0, the same way RunCommand counts its sort ids.
        context.sortColumn = m_listing->SortColumn() - qn::vda::kColumnName;
        context.sortDescending = m_listing->SortDescending();
    }
    for (const Place& place : CFilerFolderCombo::TopPlaces())
        context.placeNames.push_back(place.name);
    context.columnNames = CFilerFileList::ColumnNames();
    return context;
}

void CQxFileBaseDialog::ShowPaneMenu(UINT menuId, LONG_PTR x, LONG_PTR y)
{
    // 0 means the menu was closed without a choice. The command runs only after TrackPaneMenu has
    // returned.
    const int command = TrackPaneMenu(m_hwnd, menuId, POINT{LONG(x), LONG(y)}, MenuState());
    if (command)
        RunCommand(command);
}

// CheckFolderToKeep may refuse the folder, and its message says why; otherwise the user is asked
// before anything is written. All entries are read, not just those the menu shows, because the
// whole list is written back and the rest would be lost.
void CQxFileBaseDialog::AddFolderToHistory()
{
    qn::misc::IKeyStore& store = UserKeyStore();
    const std::u16string folder = ToU16(CurrentFolder());
    const std::vector<std::u16string> entries = ReadFolderHistory(store, kReadEveryEntry);
    if (const std::uint32_t refused = CheckFolderToKeep(folder, entries.size(), ReadFolderCapacity(store))) {
        ShowMessage(refused);
        return;
    }
    if (ShowMessage(kMsgKeepFolder, CompactPath(m_hwnd, ToWide(folder), 200)) != kAnswerYes)
        return;
    WriteFolderHistory(store, WithFolderFirst(entries, folder));
}

// Entries count from 1, as in the menu. The list is read again, so a number it no longer has is
// refused quietly, while a folder that does not open gives a message.
bool CQxFileBaseDialog::GoToHistoryFolder(int entry)
{
    const std::vector<std::u16string> entries = ReadFolderHistory(UserKeyStore(), kFolderHistoryMenuEntries);
    if (!m_listing || entry < 1 || entry > int(entries.size()))
        return false;
    const std::wstring folder = ToWide(entries[std::size_t(entry - 1)]);
    if (IsFolder(folder) && m_listing->BrowsePath(folder))
        return true;
    ShowMessage(kMsgFolderNotOpened);
    return false;
}

// Puts the kept folders above the items the popup has from its resource, with a separator after
// them only when there are any. The number shown is the smaller of the user's capacity and the
// menu's own limit.
void CQxFileBaseDialog::FillHistoryMenu(HMENU menu) const
{
    qn::misc::IKeyStore& store = UserKeyStore();
    const int shown = std::min(ReadFolderCapacity(store), kFolderHistoryMenuEntries);
    const std::vector<std::u16string> entries = ReadFolderHistory(store, shown);
    UINT position = 0;
    for (const std::u16string& folder : entries) {
        // Menus take a single ampersand for an access key, so a folder "R&D" must be passed as
        // "R&&D". The path is shortened first, so that the doubled signs do not count in its
        // width.
        const std::wstring text = DoubleAmpersands(CompactPath(m_hwnd, ToWide(folder), 400));
        // The id grows with the position, which is how RunCommand gets the entry back from it.
        InsertMenuW(menu, position, MF_BYPOSITION | MF_STRING, kCmdHistoryFolder1 + position, text.c_str());
        ++position;
    }
    if (position > 0)
        InsertMenuW(menu, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

// Both the given point and the window rectangle are in screen coordinates, as TrackPopupMenu
// expects.
void CQxFileBaseDialog::ShowHistoryMenu(const POINT* at)
{
    HMENU bar = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kMenuHistory));
    if (!bar)
        return;
    HMENU popup = GetSubMenu(bar, 0);
    FillHistoryMenu(popup);
    // Applied after the folders are in, so that the rules see the finished menu.
    ApplyMenuRules(popup, MenuState());
    // Below the button that asked for it, or below the folder box.
    RECT button{};
    const HWND from = Item(kIdHistoryButton) ? Item(kIdHistoryButton) : Item(kIdPlaces);
    GetWindowRect(from, &button);
    const POINT where = at ? *at : POINT{button.left, button.bottom};
    // TPM_RETURNCMD hands the choice back instead of sending WM_COMMAND. It is run only after the
    // menu is gone; destroying the bar destroys the popup with it.
    const int command = int(TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                           where.x, where.y, 0, m_hwnd, nullptr));
    DestroyMenu(bar);
    if (command)
        RunCommand(command);
}

namespace {

// The listing numbers the two views beside a pane the other way round.
int ListingViewMode(int dialogMode)
{
    if (dialogMode == 3)
        return qn::vda::kViewDocInfoList;
    // Modes 1 and 2 go through unchanged.
    return dialogMode == 4 ? int(qn::vda::kViewBesideViewer) : dialogMode;
}

// The way back from ListingViewMode, for the listing's reports. A value it does not know becomes
// the plain list.
int DialogViewMode(int listingMode)
{
    switch (listingMode) {
    case qn::vda::kViewDetails:
        return 2;
    case qn::vda::kViewDocInfoList:
        return 3;
    case qn::vda::kViewBesideViewer:
        return 4;
    default:
        return 1;
    }
}

}  // namespace

// Makes the window taller by dy for a bar that came, or shorter for one that went, so that the
// controls keep their room. m_minSize and m_barsDy follow, the latter so that StoreState can take
// the bars out again.
void CQxFileBaseDialog::ResizeBy(int dy)
{
    // Taller than the screen allows: shorter first, so that it still fits.
    RECT window{}, screen{};
    GetWindowRect(m_hwnd, &window);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    int height = window.bottom - window.top;
    // With a work area of 1040, a window of 1030 and a dy of 20, the height first drops to 1015
    // and ends at 1035. It never drops below the least size, even if the window then does not fit.
    if (dy > 0 && height + dy + 5 > screen.bottom - screen.top)
        height = std::max<int>(m_minSize.cy, screen.bottom - screen.top - dy - 5);
    m_minSize.cy += dy;
    m_barsDy += dy;
    SetWindowPos(m_hwnd, nullptr, 0, 0, window.right - window.left, height + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The menu's height is measured, not assumed: if the client area goes from 500 to 480 pixels, the
// window grows by 20, and hiding the menu later gives -20.
void CQxFileBaseDialog::ShowMenuBar(bool show)
{
    if (show == IsMenuBarShown())
        return;
    RECT before{}, after{};
    GetClientRect(m_hwnd, &before);
    if (show) {
        SetMenu(m_hwnd, LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kMenuBar)));
    } else {
        HMENU menu = GetMenu(m_hwnd);
        // Taking a menu off a window does not free it, so it is fetched before and destroyed
        // after.
        SetMenu(m_hwnd, nullptr);
        DestroyMenu(menu);
    }
    GetClientRect(m_hwnd, &after);
    // The menu takes its height from the window, not from the controls.
    ResizeBy(before.bottom - after.bottom);
    // Asks the window instead of using show, so a menu that could not be loaded is kept as hidden.
    m_state.menuShown = IsMenuBarShown() ? 1 : 0;
    if (m_toolBar)
        m_toolBarCtrl.SendMessage(TWM_CHECKCOMMAND, kCmdMenuBar, m_state.menuShown ? 1 : 0);
}

// The bar lies inside the client area, so hiding it leaves a gap. ResizeBy shortens the window by
// the bar's height h, m_hiddenStatusHeight adds h back in BodyDy, and the controls stay where they
// were.
void CQxFileBaseDialog::ShowStatusBar(bool show)
{
    if (!m_statusBar || show == IsStatusBarShown())
        return;
    RECT bar{};
    GetWindowRect(m_statusBar, &bar);
    ShowWindow(m_statusBar, show ? SW_SHOW : SW_HIDE);
    m_state.statusShown = show ? 1 : 0;
    // Must be set before ResizeBy, whose WM_SIZE runs OnSize and reads it.
    m_hiddenStatusHeight = show ? 0 : bar.bottom - bar.top;
    ResizeBy(show ? bar.bottom - bar.top : -(bar.bottom - bar.top));
}

// Moves the button on at once but leaves the view alone. Each press stops the timers of earlier
// ones and starts a new half second, so quick presses run through the views and only the last one
// is applied.
void CQxFileBaseDialog::PressViewButton(int shownCommand)
{
    const bool noPaneViews = (m_options.options & kOptNoPaneViews) != 0;
    for (UINT_PTR timer = kTimerViewFirst; timer <= kTimerViewLast; ++timer)
        KillTimer(m_hwnd, timer);
    // Turns a button command into a view number: kCmdFirstViewButton is 1. UpdateToolBar shows
    // this view while it is pending.
    m_buttonView = NextViewButton(shownCommand, noPaneViews) - (kCmdFirstViewButton - 1);
    UpdateToolBar();
    // The timer's id carries the choice, and OnTimer gets the view back from it.
    SetTimer(m_hwnd, UINT_PTR(ViewButtonTimer(shownCommand)), 500, nullptr);
}

// Timers repeat until they are killed, and a message box runs a loop that would deliver them
// again. So the timer goes first and each one acts a single time.
void CQxFileBaseDialog::OnTimer(UINT_PTR timer)
{
    KillTimer(m_hwnd, timer);
    if (timer == kTimerStartFolder) {
        ShowMessage(kMsgFolderNotOpened);
        return;
    }
    if (const int mode = ViewOfViewButtonTimer(int(timer), (m_options.options & kOptNoPaneViews) != 0)) {
        // With no press pending the button shows m_viewMode again. The tool bar is updated after
        // SetViewMode too, as a view already in use need not cause any report.
        m_buttonView = 0;
        SetViewMode(mode);
        UpdateToolBar();
    }
}

// The request goes to the listing, and its kNotifyViewChanged comes back through OnViewChanged to
// ApplyViewMode. Only without a listing, or when it returns false, is the view applied directly.
// ShowTree works the same way.
void CQxFileBaseDialog::SetViewMode(int mode)
{
    if (mode < 1 || mode > 4)
        return;
    if (!m_listing || !m_listing->SetViewMode(std::uint32_t(ListingViewMode(mode))))
        ApplyViewMode(mode);
}

void CQxFileBaseDialog::ShowTree(bool show)
{
    if (!m_listing || !m_listing->SetViewMode(show ? qn::vda::kTreeShown : qn::vda::kTreeHidden))
        ApplyTree(show);
}

void CQxFileBaseDialog::OnViewChanged(int listMode, int treeBits)
{
    // Only what changed since the listing's last report acts, so that the
    // answer to a change made here never undoes the next one.
    const bool modeChanged = listMode != m_reportedMode, treeChanged = treeBits != m_reportedTree;
    // Stored before acting, because ApplyViewMode and ApplyTree call the listing again, and its
    // next report may arrive before they return.
    m_reportedMode = listMode;
    m_reportedTree = treeBits;
    if (modeChanged)
        ApplyViewMode(DialogViewMode(listMode));
    if (treeChanged)
        ApplyTree(treeBits == qn::vda::kTreeShown);
}

// Does the visible part of a view change: 1 is the list, 2 the details, 3 the list beside the
// document information, 4 the list beside the preview. m_listMode keeps the last of 1 and 2, to
// which the tree returns.
void CQxFileBaseDialog::ApplyViewMode(int mode)
{
    if (mode < 1 || mode > 4)
        return;
    const bool wasPaneView = IsPaneView();
    const bool changed = mode != m_viewMode;
    m_viewMode = mode;
    if (mode <= 2)
        m_listMode = mode;
    // Without kOptRememberPaneViews the plain mode is stored: view 3 entered from the details
    // leaves 2.
    m_state.viewMode = std::int16_t((m_options.options & kOptRememberPaneViews) ? mode : m_listMode);
    if (!m_listing)
        m_list.SetViewType(mode == 2 ? CFilerFileList::kViewDetails : CFilerFileList::kViewList);
    // This does not run in circles: ApplyTree changes the view only when it shows the tree, never
    // when it hides it.
    if (IsPaneView() && IsTreeShown()) {
        // The tree and the views' panes do not show together.
        ApplyTree(false);
        if (m_listing)
            m_listing->SetViewMode(qn::vda::kTreeHidden);
    }
    ShowWindow(m_docInfo.GetSafeHwnd(), mode == 3 ? SW_SHOW : SW_HIDE);
    ShowWindow(m_preview.GetSafeHwnd(), mode == 4 ? SW_SHOW : SW_HIDE);
    ShowWindow(m_splitter.GetSafeHwnd(), IsPaneView() || IsTreeShown() ? SW_SHOW : SW_HIDE);
    if (mode != 3)
        m_docInfo.Clear();
    if (mode != 4)
        m_preview.Clear();
    Layout();
    if (changed || wasPaneView != IsPaneView()) {
        // Entering a pane view adds one, leaving takes one away: from 1 to 3 gives +1, from 3 to 4
        // gives 0, from 4 to 2 gives -1. SetFollowFocus is called even for 0, so that the newly
        // shown pane gets the focused item.
        m_followFocus += (IsPaneView() ? 1 : 0) - (wasPaneView ? 1 : 0);
        // Switching on reports the item focused now.
        if (m_listing)
            m_listing->SetFollowFocus(m_followFocus > 0);
        else
            RefreshPreview();
    }
    UpdateToolBar();
}

void CQxFileBaseDialog::RefreshPreview()
{
    const qn::vda::FilerItemPtr item = m_listing ? m_listing->GetFocusedItem() : nullptr;
    RefreshPreview(item && !item->IsUp() ? item.get() : nullptr);
}

// Feeds the open viewer and the pane of the present view. Without an item the viewer keeps its
// last file, while the pane is emptied.
void CQxFileBaseDialog::RefreshPreview(const qn::vda::FilerItem* item)
{
    const std::wstring path = item ? item->Path() : std::wstring{};
    if (m_viewer.IsOpen() && !path.empty())
        m_viewer.SetFile(path);
    if (!IsPaneView())
        return;
    if (m_viewMode == 3) {
        if (path.empty())
            m_docInfo.Clear();
        else
            m_docInfo.ShowFile(path);
    } else {
        if (path.empty())
            m_preview.Clear();
        else
            m_preview.ShowFile(path);
    }
}

void CQxFileBaseDialog::ApplyTree(bool show)
{
    // The tree brings the list back from the views beside a pane.
    if (show && IsPaneView()) {
        // m_listMode is 1 or 2, so after this no pane view is left and Layout below can give the
        // tree its place.
        ApplyViewMode(m_listMode);
        if (m_listing)
            m_listing->SetViewMode(std::uint32_t(m_listMode));
    }
    m_state.treeShown = show ? 1 : 0;
    ShowWindow(Item(kIdTree), show ? SW_SHOW : SW_HIDE);
    ShowWindow(m_splitter.GetSafeHwnd(), show || IsPaneView() ? SW_SHOW : SW_HIDE);
    // A hidden control must not keep the keyboard.
    if (!show && GetFocus() == Item(kIdTree))
        SetFocus(Item(kIdList));
    Layout();
    UpdateToolBar();
}

void CQxFileBaseDialog::UpdateToolBar()
{
    if (!m_toolBar)
        return;
    // The view button shows the view in use (or the one a press is about
    // to apply): its command and its picture.
    const int shown = m_buttonView ? m_buttonView : m_viewMode;
    int view = -1;
    // The button's command changes with the view, so it is looked for under each view command
    // until one is found.
    for (UINT command = CQxFileToolBarCtrl::kFirstView; command <= CQxFileToolBarCtrl::kLastView && view < 0; ++command)
        m_toolBarCtrl.FindButtons(command, 1, &view);
    if (view >= 0) {
        // View 2 gives the button the command kFirstView + 1 and picture 32526.
        m_toolBarCtrl.SendMessage(TWM_SETCOMMANDID, WPARAM(view), CQxFileToolBarCtrl::kFirstView - 1 + UINT(shown));
        const LPCSTR picture = MAKEINTRESOURCEA(32524 + shown);
        m_toolBarCtrl.SetButtonImages(view, 1, &picture);
    }
    m_toolBarCtrl.SendMessage(TWM_CHECKCOMMAND, kCmdTree, m_state.treeShown != 0 ? 1 : 0);
    if (m_listing) {
        const bool canGoUp = (m_listing->StateBits() & qn::vda::kStateCanGoUp) != 0;
        m_toolBarCtrl.SendMessage(TWM_ENABLECOMMAND, kCmdUp, canGoUp);
    }
}

// Each control is placed from its template rectangle, not from where it is now, so rounding and
// clipping at small sizes never add up. With dx 100 and dy 50 the name box goes 50 down and gets
// 100 wider. A width of 0, as when minimized, and sizes before the anchors exist are skipped.
void CQxFileBaseDialog::OnSize()
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    if (client.right == 0 || m_anchors.empty())
        return;
    const int dx = client.right - m_client.cx;
    for (const Anchor& a : m_anchors) {
        const int dy = BodyDy(client);
        RECT r = a.rect;
        if (a.flags & kMoveX)
            OffsetRect(&r, dx, 0);
        if (a.flags & kMoveY)
            OffsetRect(&r, 0, dy);
        if (a.flags & kGrowX)
            r.right += dx;
        if (a.flags & kGrowY)
            r.bottom += dy;
        SetWindowPos(Item(a.id), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_statusBar)
        SendMessageW(m_statusBar, WM_SIZE, 0, 0);
    if (m_statusBar) {
        // Right edges of the parts: at a width of 600 they are 200 and 400, and -1 runs to the
        // border.
        const int third = client.right / 3;
        const int parts[3] = {third, 2 * third, -1};
        SendMessageW(m_statusBar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
    }
    // Comes last, because the loop above has put the list at its full template width even when the
    // tree or a pane shares the row.
    Layout();
}

// How far the lower edge of the body has moved from the template. With a template 500 high, 80 for
// the search rows and a save row of 29, the dialog opens 449 high: -51 plus 51 is 0, and nothing
// moves.
int CQxFileBaseDialog::BodyDy(const RECT& client) const
{
    // The search rows' room is below the rest of the dialog: without them
    // (or with the save row only) the rest keeps the places it has in the
    // template. A hidden status bar leaves its room to the controls above it.
    return client.bottom - m_client.cy + (m_searchRowsHeight - ShownRowsHeight()) + m_hiddenStatusHeight;
}

void CQxFileBaseDialog::ShowSearchPanel(bool show)
{
    if (!(m_options.options & kOptSearch) || show == m_search.Shown())
        return;
    // Must come before the resize, whose WM_SIZE leads to ShownRowsHeight and has to find the new
    // state.
    m_search.Show(show);
    const int grow = show ? m_searchRowsHeight : -m_searchRowsHeight;
    RECT window;
    GetWindowRect(m_hwnd, &window);
    // Windows asks for the least size through WM_GETMINMAXINFO while it resizes, so an old limit
    // would hold the window at its former height.
    m_minSize.cy += grow;
    SetWindowPos(m_hwnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top + grow,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Called directly as well, since no WM_SIZE comes if the window could not take another size.
    OnSize();
    if (m_toolBar)
        m_toolBarCtrl.SendMessage(TWM_CHECKCOMMAND, kCmdSearchPanel, show ? 1 : 0);
    if (!show)
        SetFocus(Item(kIdList));
    UpdateOkCaption();
}

// An empty list ends the display of found files: it refreshes only if such files were showing and
// otherwise leaves the folder alone. A filled list first stops what the listing is doing, then
// replaces its content. The focus goes to the list either way.
void CQxFileBaseDialog::ShowFoundFiles(std::vector<std::wstring> paths)
{
    if (!m_listing)
        return;
    if (paths.empty()) {
        if (std::exchange(m_showingFound, false))
            m_listing->Refresh();
    } else {
        m_listing->Stop();
        m_showingFound = m_listing->ShowFoundFiles(std::move(paths));
    }
    SetFocus(Item(kIdList));
}

namespace {

bool IsWindowOfThisProcess(HWND window)
{
    // GetWindowThreadProcessId returns 0 when it fails, so the process id is compared only once it
    // has been filled in.
    DWORD process = 0;
    return window && IsWindow(window) && GetWindowThreadProcessId(window, &process) && process == GetCurrentProcessId();
}

}  // namespace

bool CQxFileBaseDialog::OnCopyData(HWND sender, const COPYDATASTRUCT* data)
{
    // Lists from other programs are refused: a file dialog shows only what
    // this program found. The sender's window is only what the sender says,
    // so the list must also come from this thread.
    if (!data || data->dwData != kFoundFilesDataCode || InSendMessageEx(nullptr) != ISMEX_NOSEND || !IsWindowOfThisProcess(sender))
        return false;
    // Gives no value for data it cannot read, and the message is then answered with false. The
    // paths are copied out, since the data of WM_COPYDATA is only valid during the message.
    const auto list = ParseFoundFiles(data->lpData, data->cbData);
    if (!list)
        return false;
    std::vector<std::wstring> paths;
    for (const std::u16string& path : list->paths)
        paths.push_back(ToWide(path));
    ShowFoundFiles(std::move(paths));
    return true;
}

namespace {

// Set while SendFoundFiles hands a record over: a record message that comes
// any other way (posted, or from another thread or program) carries a pointer
// from anywhere and is never read.
thread_local bool t_handingFoundFiles = false;

}  // namespace

// Has to be called on the dialog's thread: the flag is kept per thread, so a dialog on another one
// would not see it and would refuse the record. The former value is put back, not false, so that a
// hand-over inside another does not end the outer one's.
LRESULT CQxFileBaseDialog::SendFoundFiles(HWND dialog, const FoundFilesRecord& record)
{
    const bool was = std::exchange(t_handingFoundFiles, true);
    const LRESULT taken = SendMessageW(dialog, kMsgFoundFiles, 0, reinterpret_cast<LPARAM>(&record));
    t_handingFoundFiles = was;
    return taken;
}

// The flag and the way the message was sent are tested before the record is touched, then its
// size, and only after that the other fields. Null and incomplete paths are skipped one by one; if
// none is left, ShowFoundFiles gets an empty list and ends the display of found files.
bool CQxFileBaseDialog::OnFoundFilesRecord(const FoundFilesRecord* record)
{
    if (!t_handingFoundFiles || InSendMessageEx(nullptr) != ISMEX_NOSEND || !record ||
        record->size != sizeof(FoundFilesRecord) ||
        record->window != m_hwnd || record->count > kMostFoundFiles || (record->count > 0 && !record->paths))
        return false;
    std::vector<std::wstring> paths;
    for (std::uint16_t i = 0; i < record->count; ++i)
        if (record->paths[i] && IsFullPath(std::u16string_view(reinterpret_cast<const char16_t*>(record->paths[i]))))
            paths.emplace_back(record->paths[i]);
    ShowFoundFiles(std::move(paths));
    return true;
}

// False sends OnOK on to treat the text as a name or a pattern. Narrows is asked before the typed
// pattern is added, so a pattern alone is never a search.
bool CQxFileBaseDialog::Search(const std::wstring& typed)
{
    SearchSpec spec = m_search.Conditions();
    if (!m_listing || !spec.Narrows())
        return false;
    if (!typed.empty()) {
        spec.flags |= kSearchName;
        spec.namePattern = ToU16(typed);
        PushName(typed);
    }
    m_search.RememberText();
    return m_listing->Search(spec);
}

// The name box is cleared too, as a pattern left in it would count for the next search. The
// refresh reads the folder anew, and the caption is worked out last, from the emptied fields.
void CQxFileBaseDialog::ResetSearch()
{
    m_search.Reset();
    SetDlgItemTextW(m_hwnd, kIdNameCombo, L"");
    SetFocus(Item(kIdNameCombo));
    if (m_listing)
        m_listing->Refresh();
    UpdateOkCaption();
}

// The row to divide is the list's template rectangle, stretched by the change in client size. A
// pane view puts the list left and its pane right; otherwise the list takes what the tree leaves,
// or all of the row.
void CQxFileBaseDialog::Layout()
{
    // The tree and the list share the panes' row: the tree at its width,
    // the splitter, then the list.
    const Anchor* listAnchor = nullptr;
    for (const Anchor& a : m_anchors)
        if (a.id == kIdList)
            listAnchor = &a;
    if (!listAnchor)
        return;
    RECT client;
    GetClientRect(m_hwnd, &client);
    RECT row = listAnchor->rect;
    row.right += client.right - m_client.cx;
    row.bottom += BodyDy(client);
    RECT list = row;
    if (IsPaneView()) {
        // The list on the left up to the splitter, the view's pane on the right.
        const int rowWidth = int(row.right - row.left);
        // No drag has set a width yet, so the row is halved.
        if (m_paneListWidth <= 0)
            m_paneListWidth = rowWidth / 2;
        // In a row of 600 the list may take 110 to 480 pixels, so a half of 300 stands. The inner
        // max matters below 230, where the upper bound would fall under the lower one, which
        // std::clamp does not allow.
        const int width = std::clamp(m_paneListWidth, kMinTreeWidth, std::max<int>(kMinTreeWidth, rowWidth - kMinPaneWidth));
        const HWND pane = m_viewMode == 3 ? m_docInfo.GetSafeHwnd() : m_preview.GetSafeHwnd();
        SetWindowPos(Item(kIdList), nullptr, row.left, row.top, width, row.bottom - row.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(m_splitter.GetSafeHwnd(), nullptr, row.left + width, row.top, kSplitterWidth, row.bottom - row.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(pane, nullptr, row.left + width + kSplitterWidth, row.top, rowWidth - width - kSplitterWidth,
                     row.bottom - row.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (IsTreeShown()) {
        // The tree gets at most half of the row. m_treeWidth itself is not changed, so a tree
        // squeezed by a small window gets its width back when the window grows.
        const int width = std::clamp(m_treeWidth, kMinTreeWidth, std::max<int>(kMinTreeWidth, int(row.right - row.left) / 2));
        SetWindowPos(Item(kIdTree), nullptr, row.left, row.top, width, row.bottom - row.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(m_splitter.GetSafeHwnd(), nullptr, row.left + width, row.top, kSplitterWidth, row.bottom - row.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        list.left = row.left + width + kSplitterWidth;
    }
    SetWindowPos(Item(kIdList), nullptr, list.left, list.top, list.right - list.left, list.bottom - list.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Serves the splitter's two codes: the range it may move in and the place where it was dropped.
// All rectangles are in screen coordinates, so a new width is the difference of two left edges. An
// empty rectangle changes nothing.
void CQxFileBaseDialog::OnSplitter(int code, RECT* rect)
{
    if (IsPaneView()) {
        RECT list, pane;
        GetWindowRect(Item(kIdList), &list);
        GetWindowRect(m_viewMode == 3 ? m_docInfo.GetSafeHwnd() : m_preview.GetSafeHwnd(), &pane);
        if (code == CFilerSplitter::kAskRange) {
            *rect = {list.left + kMinTreeWidth, list.top, pane.right - kMinPaneWidth, list.bottom};
        } else if (code == CFilerSplitter::kMoved && rect && !IsRectEmpty(rect)) {
            m_paneListWidth = rect->left - list.left;
            Layout();
        }
        return;
    }
    RECT tree;
    GetWindowRect(Item(kIdTree), &tree);
    RECT list;
    GetWindowRect(Item(kIdList), &list);
    if (code == CFilerSplitter::kAskRange) {
        // The tree keeps its least width, the list a little more.
        *rect = {tree.left + kMinTreeWidth, tree.top, list.right - kMinTreeWidth, tree.bottom};
    } else if (code == CFilerSplitter::kMoved && rect && !IsRectEmpty(rect)) {
        m_treeWidth = rect->left - tree.left;
        Layout();
    }
}

// Runs when the listing sends the text of status part 0. The focus test keeps it from writing over
// a name while the user is typing it.
void CQxFileBaseDialog::NameFromSelection()
{
    // Picking a file in the list names it, as typing it would.
    if (!m_listing || GetFocus() != Item(kIdList) || m_options.mode == DialogMode::SelectFolder)
        return;
    const auto selected = m_listing->GetSelectedItems();
    std::wstring text;
    // One file gives its plain name, two give "a.txt" "b.txt" in quotes. Folders add no name but
    // still count for the quotes.
    for (const auto& item : selected) {
        if (item->IsFolder())
            continue;
        if (!text.empty() || selected.size() > 1)
            text += (text.empty() ? L"\"" : L" \"") + item->name + L"\"";
        else
            text = item->name;
    }
    // A selection of folders only leaves the text empty and the typed name untouched. Several
    // names are written only where OK may take several.
    if (!text.empty() && (selected.size() == 1 || (m_options.options & kOptSeveralNames)))
        SetDlgItemTextW(m_hwnd, kIdNameCombo, text.c_str());
}

// What v1 to v5 hold depends on the code, so each case casts them for itself. The pointers among
// them belong to the sender and are not kept.
void CQxFileBaseDialog::OnPaneNotify(const FilerNotify& record)
{
    switch (static_cast<int>(record.hdr.code)) {
    case kNotifyMayRun:
        // The answer goes into the sender's own record, so const has to be cast away.
        const_cast<FilerNotify&>(record).v1 = 1;
        break;
    case kNotifyStatusText: {
        const auto* text = reinterpret_cast<const wchar_t*>(record.v4);
        SetStatus(int(record.v3), text ? text : L"");
        if (record.v3 == 0)
            NameFromSelection();
        break;
    }
    case kNotifyItemReady: {
        const auto* items = reinterpret_cast<const qn::vda::FilerItemPtr*>(record.v1);
        // Only the first item reported is shown; none at all empties the pane.
        RefreshPreview(items && record.v2 > 0 ? items[0].get() : nullptr);
        break;
    }
    case kNotifyViewChanged:
        OnViewChanged(int(record.v3), int(record.v5));
        break;
    case kNotifyListMenu: {
        const auto selected = m_listing ? m_listing->GetSelectedItems() : std::vector<qn::vda::FilerItemPtr>{};
        const UINT menu = selected.empty()                                                   ? kMenuListSpace
                          : selected.front()->IsFolder() || selected.front()->IsUp() ? kMenuFolderItem
                                                                                          : kMenuFileItem;
        ShowPaneMenu(menu, record.v1, record.v2);
        break;
    }
    case kNotifyTreeMenu:
        ShowPaneMenu(kMenuTree, record.v1, record.v2);
        break;
    case kNotifyStateChanged:
    case kNotifyFolderListed:
        UpdateToolBar();
        RefreshPreview();
        break;
    case kNotifyAccept: {
        // A double-click or Enter on files of the list.
        const auto* items = reinterpret_cast<const qn::vda::FilerItemPtr*>(record.v1);
        std::vector<std::wstring> paths;
        for (LONG_PTR i = 0; i < record.v2; ++i)
            paths.push_back(items[i]->Path());
        // Without leave for several files the first one stands for the choice.
        if (paths.size() > 1 && !(m_options.options & (kOptSeveralNames | kOptSeveralItems)))
            paths.resize(1);
        if (m_options.mode == DialogMode::SelectFolder)
            return;  // files are no answer here
        if (paths.size() == 1)
            SetDlgItemTextW(m_hwnd, kIdNameCombo, items[0]->name.c_str());
        // No folder is passed, so the one remembered is the folder listed at the end.
        Finish(paths);
        break;
    }
    case kNotifyOperationDone:
        ReportEnumError(static_cast<HRESULT>(record.v1), int(record.v2));
        break;
    default:
        break;
    }
}

void CQxFileBaseDialog::OnNotify(NMHDR* header)
{
    const int code = static_cast<int>(header->code);
    if (header->idFrom == UINT_PTR(kIdSplitter)) {
        const auto* record = reinterpret_cast<const FilerNotify*>(header);
        OnSplitter(code, reinterpret_cast<RECT*>(record->v1));
        return;
    }
    // Only codes from -9999 to -9983 come with a FilerNotify. The common controls send their own
    // notifications under the same ids with other structures behind the header, and those must not
    // be cast.
    if ((header->idFrom == UINT_PTR(kIdList) || header->idFrom == UINT_PTR(kIdTree)) && code <= -9983 && code >= -9999) {
        OnPaneNotify(*reinterpret_cast<const FilerNotify*>(header));
        return;
    }
}

// Controls with an id of their own come first, then the search panel, and last the range of file
// commands. TRUE means the message needs no further handling.
INT_PTR CQxFileBaseDialog::OnCommandMessage(int id, int code)
{
    if (id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL) {
        End(IDCANCEL);
        return TRUE;
    }
    if ((id == kIdTypeCombo || id == kIdFormatCombo) && code == CBN_SELCHANGE) {
        OnFormatChosen();
        // The user picked the format here, so the name gives way to it.
        if (IsSaving())
            NameFollowsFormat();
        return TRUE;
    }
    if (id == kIdFormatCombo && code == CBN_SETFOCUS) {
        // Going to the formats shows the one the typed name is saved in.
        MatchNameToFormat();
        return TRUE;
    }
    if (id == CFileSearchPanel::kIdClear) {
        RunCommand(kCmdFindText);
        return TRUE;
    }
    if (m_search.OnCommand(id, code))
        return TRUE;
    if (id == kIdOptionsButton && code == BN_CLICKED) {
        if (m_options.onOptions)
            m_options.onOptions(m_hwnd);
        return TRUE;
    }
    if (id == kIdHistoryButton) {
        ShowHistoryMenu();
        return TRUE;
    }
    // The tool bar, the menus and anyone sending the dialog its commands.
    if (code == 0 && id >= kFirstFileCommand && id <= kLastFileCommand) {
        // The result is dropped: an id in this range counts as handled even when the command
        // refuses.
        RunCommand(id);
        return TRUE;
    }
    return FALSE;
}

bool CQxFileBaseDialog::OkSearches() const
{
    if (!m_search.Shown() || !m_listing)
        return false;
    // As OK does: a pattern searches with the conditions, an empty name
    // only when the conditions narrow the list.
    const std::wstring typed = NameText();
    if (typed.empty())
        return m_search.Conditions().Narrows();
    return typed.find_first_of(L"*?") != std::wstring::npos;
}

// Runs after most command messages, those of typing in the name box included, and so writes the
// caption only when it differs, which spares redrawing the button. Dialogs without kOptSearch keep
// the caller's okText.
void CQxFileBaseDialog::UpdateOkCaption()
{
    if (!m_hwnd || m_ended || !(m_options.options & kOptSearch))
        return;
    const wchar_t* caption = OkSearches() ? L"検索" : L"OK";
    wchar_t shown[16] = {};
    GetDlgItemTextW(m_hwnd, IDOK, shown, int(std::size(shown)));
    if (wcscmp(shown, caption) != 0)
        SetDlgItemTextW(m_hwnd, IDOK, caption);
}

// The return value only says whether a message was handled. Where the sender expects a real
// answer, it goes into DWLP_MSGRESULT first.
INT_PTR CQxFileBaseDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // A click on the view button's face goes on to the next view.
        if (m_toolBar && HWND(lParam) == m_toolBar && UINT(id) >= CQxFileToolBarCtrl::kFirstView &&
            UINT(id) <= CQxFileToolBarCtrl::kLastView) {
            PressViewButton(id);
            return TRUE;
        }
        const INT_PTR handled = OnCommandMessage(id, HIWORD(wParam));
        UpdateOkCaption();
        return handled;
    }
    case WM_NOTIFY: {
        // The toolbar answers its own notifications (its view palette, its tips).
        LRESULT answer = 0;
        if (m_toolBar && reinterpret_cast<NMHDR*>(lParam)->hwndFrom == m_toolBar &&
            CFwWnd::ReflectToChild(m_toolBar, message, wParam, lParam, &answer)) {
            SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT, answer);
            return TRUE;
        }
        OnNotify(reinterpret_cast<NMHDR*>(lParam));
        return TRUE;
    }
    case WM_SIZE:
        OnSize();
        return TRUE;
    case WM_COPYDATA:
        SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT, OnCopyData(HWND(wParam), reinterpret_cast<COPYDATASTRUCT*>(lParam)));
        return TRUE;
    case kMsgFoundFiles:
        SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT, OnFoundFilesRecord(reinterpret_cast<const FoundFilesRecord*>(lParam)));
        return TRUE;
    case WM_TIMER:
        OnTimer(wParam);
        return TRUE;
    case WM_INITMENUPOPUP:
        // A set high word marks the window's own system menu, which is left alone. For the others
        // the rules run just before the popup shows, so its checks and grey items are current.
        if (!HIWORD(lParam))
            ApplyMenuRules(reinterpret_cast<HMENU>(wParam), MenuState());
        return FALSE;
    case WM_MENUSELECT:
        OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return TRUE;
    case WM_CONTEXTMENU: {
        // The list and the tree show their own menus; elsewhere the places.
        const HWND from = reinterpret_cast<HWND>(wParam);
        for (int pane : {kIdList, kIdTree})
            if (Item(pane) && (from == Item(pane) || IsChild(Item(pane), from)))
                return FALSE;
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Both coordinates are -1 when the menu was asked for by keyboard. There is no mouse
        // position then, so a point near the upper left corner of the dialog is used.
        if (at.x == -1 && at.y == -1) {
            RECT client{};
            GetClientRect(m_hwnd, &client);
            at = {client.left + 8, client.top + 8};
            ClientToScreen(m_hwnd, &at);
        }
        ShowHistoryMenu(&at);
        return TRUE;
    }
    case WM_EXITMENULOOP:
        OnMenuSelect(0, 0xFFFF, nullptr);
        return TRUE;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {m_minSize.cx, m_minSize.cy};
        return TRUE;
    case WM_CLOSE:
        End(IDCANCEL);
        return TRUE;
    // The child windows still exist at this point, so an End that nobody called before can still
    // read them for StoreState. Only after it are the tool bar, the panes and the listing let go.
    case WM_DESTROY:
        for (UINT_PTR timer = kTimerFirst; timer <= kTimerLast; ++timer)
            KillTimer(m_hwnd, timer);
        if (!m_ended)
            End(IDCANCEL);
        m_toolBar = nullptr;
        m_places.Detach();
        m_tree.Detach();
        m_list.Detach();
        m_listing = nullptr;  // the last pane took the listing window with it
        return FALSE;
    case WM_NCDESTROY:
        // The last message a window gets. With m_hwnd cleared, neither DoModal nor the destructor
        // destroys it again.
        m_hwnd = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace filer
