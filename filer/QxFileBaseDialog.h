#pragma once
// The program's own file dialog: the folder box, a tool bar, the folder tree
// and the file list fed by the listing window, a name box with its history,
// a type box and a status bar. It runs modal on a loop of its own (so that
// its shortcut keys are seen before the controls get them) or modeless for
// a host. The open, save and select dialogs decide what a chosen name means
// (ValidateResult); this level turns typed names and list choices into
// paths and keeps the dialog's state between runs.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "filer/DocInfoListPane.h"
#include "filer/FileDialogOptions.h"
#include "filer/FilePreviewPane.h"
#include "filer/FileSearchPanel.h"
#include "filer/FileViewerDialog.h"
#include "filer/FilerFileList.h"
#include "filer/FilerFolderCombo.h"
#include "filer/FilerFolderTree.h"
#include "filer/FilerSplitter.h"
#include "filer/core/DialogStateRecord.h"
#include "filer/core/FileMenuRules.h"
#include "uilib/bars/QxFileToolBarCtrl.h"

namespace filer {

class CFilerEnumWnd;

class CQxFileBaseDialog {
public:
    static constexpr UINT kTemplate = 31036;
    enum : int {
        kIdLocationLabel = 2002, kIdNameLabel = 2006, kIdNameCombo = 2007, kIdTypeLabel = 2009, kIdTypeCombo = 2010,
        kIdHeadingLabel = 2102, kIdHeadingEdit = 2103, kIdHeadingText = 2104, kIdFormatLabel = 2105, kIdFormatCombo = 2106,
        kIdFormatText = 2107, kIdOptionsButton = 2902,
        kIdHistoryButton = 2021, kIdPreview = 2011, kIdDocInfoList = 2012, kIdList = 2051, kIdPlaces = 2052, kIdTree = 2053, kIdSplitter = 2054, kIdStatusBar = 2091, kIdToolBar = 2092,
    };
    enum ValidateAnswer : int { kStay = 0, kAccept = 1, kCancel = 2 };
    // Timers: 2004 the start folder did not open, 2005-2008 the view button.
    enum : UINT_PTR { kTimerFirst = 2001, kTimerStartFolder = 2004, kTimerViewFirst = 2005, kTimerViewLast = 2008, kTimerLast = 2009 };

    explicit CQxFileBaseDialog(FileDialogOptions options);
    virtual ~CQxFileBaseDialog();
    CQxFileBaseDialog(const CQxFileBaseDialog&) = delete;
    CQxFileBaseDialog& operator=(const CQxFileBaseDialog&) = delete;

    // IDOK when a result was accepted, IDCANCEL otherwise, -1 when the
    // dialog could not be made.
    INT_PTR DoModal(HWND owner);
    // Modeless: the caller pumps its messages (through TranslateKey) and
    // reads Ended().
    HWND Create(HWND owner);
    HWND GetSafeHwnd() const { return m_hwnd; }
    bool Ended() const { return m_ended; }
    INT_PTR EndCode() const { return m_endCode; }

    const FileDialogOptions& Options() const { return m_options; }
    // The accepted paths (one, or several with several names or items).
    const std::vector<std::wstring>& ResultPaths() const { return m_result; }
    // The type entry chosen when the dialog ended (-1 without a type box).
    int ResultType() const { return m_resultType; }
    // The file was chosen with 参照用として開く.
    bool ResultReadOnly() const { return m_resultReadOnly; }
    // Save: the heading as the dialog ended; whether the user could edit it.
    const std::wstring& ResultHeading() const { return m_resultHeading; }
    bool HeadingEditable() const { return m_headingEditable; }
    // The box of the types: the save formats (2106) in a save dialog, else 2010.
    HWND TypeBox() const { return Item(IsSaving() ? kIdFormatCombo : kIdTypeCombo); }

    // What a host or a test looks at.
    CFilerEnumWnd* Listing() const { return m_listing; }
    CFilerFolderTree& Tree() { return m_tree; }
    CFilerFolderCombo& Places() { return m_places; }
    CFilerFileList& List() { return m_list; }
    bool IsTreeShown() const { return m_state.treeShown != 0; }
    // The menu bar (operations and views) and the status bar, shown or
    // hidden; the window grows or shrinks so that the controls keep their room.
    void ShowMenuBar(bool show);
    bool IsMenuBarShown() const { return m_hwnd && GetMenu(m_hwnd) != nullptr; }
    void ShowStatusBar(bool show);
    bool IsStatusBarShown() const { return m_statusBar && (GetWindowLongW(m_statusBar, GWL_STYLE) & WS_VISIBLE); }
    // 1 list, 2 details, 3 with the document information, 4 with the preview.
    int ViewMode() const { return m_viewMode; }
    const CFilePreviewPane& Preview() const { return m_preview; }
    const CDocInfoListPane& DocInfoList() const { return m_docInfo; }
    // The viewer window, while one is open (closed: not IsOpen()).
    CFileViewerDialog& Viewer() { return m_viewer; }
    std::wstring CurrentFolder() const;
    std::vector<std::wstring> NameHistory() const;

    // A key before it is dispatched: true when it ran a command.
    bool TranslateKey(const MSG& msg);
    // F1: the dialog's help topic handed to its help call; false when it
    // has none.
    bool ShowHelp();
    // One of the dialog's commands (FileCommand); false when it does not apply.
    bool RunCommand(int command);
    // The OK button: the name box's text is taken.
    void OnOK();
    // What the panes' popup menus show now.
    MenuContext MenuState() const;

    // The folder history: the current folder kept after the user agrees;
    // entry n (1-based) listed; the entries put first in the history menu.
    void AddFolderToHistory();
    bool GoToHistoryFolder(int entry);
    void FillHistoryMenu(HMENU menu) const;

    // The status bar's text: one part, or with -1 the single line shown while
    // a menu is open; empty when the bar shows the other.
    std::wstring StatusText(int part) const;

    // A list of found files shown in place of the folder; an empty one goes
    // back to the folder. Lists come from a finder (WM_COPYDATA, data code
    // 2003) or from the program itself (kMsgFoundFiles with a FoundFilesRecord):
    // only from windows of this process on this thread; a record only through
    // SendFoundFiles, never posted or sent from elsewhere.
    void ShowFoundFiles(std::vector<std::wstring> paths);
    static constexpr UINT kMsgFoundFiles = WM_USER + 100;
    struct FoundFilesRecord {
        std::uint32_t size = sizeof(FoundFilesRecord);
        HWND window = nullptr;  // the dialog the list is for
        const wchar_t* folder = nullptr;
        const wchar_t* filter = nullptr;
        const wchar_t* const* paths = nullptr;
        std::uint16_t count = 0;
        std::uint32_t reserved = 0;
    };
    bool IsShowingFoundFiles() const { return m_showingFound; }
    // Hands the dialog a record (nonzero: taken).
    static LRESULT SendFoundFiles(HWND dialog, const FoundFilesRecord& record);

    // The search panel's rows shown or hidden (open dialogs with kOptSearch).
    void ShowSearchPanel(bool show);
    bool IsSearchPanelShown() const { return m_search.Shown(); }

protected:
    // A chosen name: kAccept ends the dialog, kCancel cancels it, anything
    // else keeps it open.
    virtual int ValidateResult(const std::vector<std::wstring>& paths);
    HWND Window() const { return m_hwnd; }
    // A message of the file dialogs; insert is PLACE01 when not empty.
    static int ShowMessage(DWORD code, const std::wstring& insert = {});

private:
    static INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnCommandMessage(int id, int code);
    // With the search panel shown, OK reads "検索" whenever it would search.
    bool OkSearches() const;
    void UpdateOkCaption();
    bool OnInitDialog();
    bool OnCopyData(HWND sender, const COPYDATASTRUCT* data);
    bool OnFoundFilesRecord(const FoundFilesRecord* record);
    void CreateToolBar();
    void CreateStatusBar();
    void FillTypes();
    void ApplyFilter();
    void OpenStartFolder();
    void OnNotify(NMHDR* header);
    void OnPaneNotify(const FilerNotify& record);
    void ShowPaneMenu(UINT menuId, LONG_PTR x, LONG_PTR y);
    // The history button's menu below the button, or at a screen point.
    void ShowHistoryMenu(const POINT* at = nullptr);
    bool OpenSelection(bool readOnly);
    // The file the list's focus is on; empty for a folder or none.
    std::wstring FocusedFile() const;
    bool ShowDocumentInfo();
    bool ShowViewer();
    void CloseViewer() { m_viewer.Close(); }
    void OnViewerClosed();
    bool RunAssociatedProgram();
    // A file operation of the list ended with result: its message, if any.
    void ReportEnumError(HRESULT result, int kind);
    // The user agrees to delete the list's selection.
    bool ConfirmDelete();
    // Lists a place of the library's (the history files, the clip folder).
    bool GoToPlace(const std::wstring& folder);
    // Asks, then puts shortcuts to the selection (or the folder listed) into the clip folder.
    bool RegisterInClipFolder(bool selection);
    void OnSplitter(int code, RECT* rect);
    void OnSize();
    void Layout();
    // How far the controls above the search rows move for the client size.
    int BodyDy(const RECT& client) const;
    // The panel's conditions with typed as name pattern; false when there
    // is nothing to search for.
    bool Search(const std::wstring& typed);
    void ResetSearch();
    // Asked of the listing; the change comes back as kNotifyViewChanged.
    void ShowTree(bool show);
    void SetViewMode(int mode);
    // A press of the tool bar's view button showing shownCommand.
    void PressViewButton(int shownCommand);
    // The window taller (or shorter) by dy, its minimum height with it.
    void ResizeBy(int dy);
    void OnTimer(UINT_PTR timer);
    void OnViewChanged(int listMode, int treeBits);
    void ApplyTree(bool show);
    void ApplyViewMode(int mode);
    // Views 3 and 4 show the item the list's focus settled on (null: none).
    void RefreshPreview(const qn::vda::FilerItem* item);
    void RefreshPreview();
    bool IsPaneView() const { return m_viewMode >= 3; }
    void NameFromSelection();
    // folder: where the choice lies when it is not the folder listed (a
    // name typed with its path); it is where the dialog opens next time.
    void Finish(const std::vector<std::wstring>& paths, const std::wstring& folder = {});
    // The name goes first in the name box's history.
    void PushName(const std::wstring& name);
    void End(INT_PTR code);
    void LoadState();
    void StoreState();
    void SetStatus(int part, const std::wstring& text);
    // While a menu is open the status bar says what its highlighted item does.
    void OnMenuSelect(UINT item, UINT flags, HMENU menu);
    void UpdateToolBar();
    HWND Item(int id) const { return GetDlgItem(m_hwnd, id); }
    std::wstring NameText() const;
    bool IsSaving() const { return m_options.mode == DialogMode::Save || m_options.mode == DialogMode::SavePick; }
    // Save: the format row in place of the type row, the heading row and the
    // options button below it.
    void SetupSaveRows();
    // The button beside OK when the options name one; true when shown.
    bool SetupOptionsButton();
    void ApplyHeadingRow();
    // A format picked: the typed name takes its extension.
    void NameFollowsFormat();
    // Before a save and when the format box takes the focus: a name typed
    // with another offered format's extension chooses that format; any other
    // name takes the chosen format's extension.
    void MatchNameToFormat();
    // The list, the heading row and the list's filter follow the format box.
    void OnFormatChosen();
    // Each type's extensions, in the order offered.
    std::vector<std::vector<std::u16string>> FormatExtensionLists() const;
    // Rows below the name and type rows that show now (search or save), in pixels.
    int ShownRowsHeight() const;

    FileDialogOptions m_options;
    HWND m_hwnd = nullptr;
    HWND m_owner = nullptr;
    CFilerEnumWnd* m_listing = nullptr;
    CFilerFileList m_list;
    CFilerFolderTree m_tree;
    CFilerFolderCombo m_places;
    CFilerSplitter m_splitter;
    CFileSearchPanel m_search;
    int m_searchRowsHeight = 0;  // pixels
    int m_saveRowHeight = 0;     // pixels; 0 while the save dialog's row below is left out
    bool m_headingEditable = false;
    bool m_showingFound = false;
    std::wstring m_resultHeading;
    CFilePreviewPane m_preview;
    CDocInfoListPane m_docInfo;
    CFileViewerDialog m_viewer;
    int m_viewMode = 1;
    int m_hiddenStatusHeight = 0;  // pixels; 0 while the status bar shows
    int m_barsDy = 0;           // pixels the menu bar and a hidden status bar changed the window's height by
    int m_buttonView = 0;       // the view the view button shows until its timer applies it; 0: none pending
    int m_listMode = 1;         // the last of list (1) and details (2)
    int m_followFocus = 0;      // panes that follow the list's focused item
    int m_reportedMode = 0;     // what the listing last reported; 0 before its first report
    int m_reportedTree = 0;
    int m_paneListWidth = 0;  // views 3 and 4: the list's width left of the splitter; 0 until set
    CQxFileToolBarCtrl m_toolBarCtrl;
    HWND m_toolBar = nullptr;  // its window, while it exists
    HWND m_statusBar = nullptr;
    DialogState m_state;
    std::vector<std::wstring> m_result;
    int m_resultType = -1;
    bool m_readOnlyRequest = false;
    bool m_resultReadOnly = false;
    bool m_ended = false;
    bool m_modal = false;
    bool m_accepted = false;
    std::wstring m_acceptedFolder;  // empty: the folder listed
    INT_PTR m_endCode = IDCANCEL;
    int m_treeWidth = 0;       // pixels; 0 until laid out
    SIZE m_minSize{};
    SIZE m_client{};           // the client size the anchors were taken at
    struct Anchor {
        int id;
        RECT rect;
        int flags;
    };
    std::vector<Anchor> m_anchors;
    std::vector<std::u16string> m_filter;
};

}  // namespace filer
