/*
 * Runs the picture screen's dialog: it fills the tab strip, makes a tab's page the first time that
 * tab is shown, and carries the picture chosen there onto the active card. A chosen picture goes
 * through AddPictureFrame or ChangeSelectedPictures, and after success both hand over to
 * PictureTaken for the sound, the recent list and the redraw. m_tabOf maps page kinds to tab
 * indexes and is how pages are found again, so it must be filled before the first ShowPage. The
 * recent pictures are read from the settings when the dialog starts and written back on
 * WM_DESTROY, where the pages are released too.
 */
#include "card/message/picture/IllustPanel.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/CardPane.h"
#include "card/CardSheetView.h"
#include "card/IllustPanelSettings.h"
#include "card/PictureInsertion.h"
#include "card/TrimmingDialog.h"
#include "card/UndoGroupScope.h"
#include "card/design/UnderlayFolderBrowser.h"
#include "card/design/UnderlayPhotoBoxBrowser.h"
#include "card/message/picture/AutoLayoutRun.h"
#include "card/message/picture/MaterialListPanel.h"
#include "card/message/picture/SampleTreePanel.h"
#include "card/message/picture/PictureChangeMethod.h"
#include "imageviewer/ImageViewer.h"
#include "commands/CommandIds.h"
#include "services/commands/CommandHost.h"
#include "services/content/OperationSounds.h"
#include "services/content/PartsLibraryManager.h"
#include "services/panes/PaneHost.h"
#include "services/settings/UserSettings.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kSoundInsertFrame = 8;
constexpr UINT kAddPictureCommand = ID_イラスト作成;  // 挿入 > 絵や写真の追加
constexpr UINT kHelpCommand = 32926;
constexpr UINT kCloseScreenCommand = 32966;

PCXDOC ActiveDocument() {
    CCardDocument* cards = GetCardDocument();
    return cards ? cards->GetActiveDoc() : nullptr;
}

void RefreshCard() {
    if (CCardDocument* cards = GetCardDocument())
        RefreshCardSheetView(cards->GetCurrentSheetView());
}

CUserSettings* Settings() {
    IPaneHost* host = GetPaneHost();
    return host ? host->GetUserSettings() : nullptr;
}

// Whether the program has picture samples: its parts list holds some
// already, or an illustration library is installed (its slot fills when the
// samples page opens it).
bool HasPictureSamples() {
    CPartsLibraryManager* parts = ProgramPartsLibraries();
    const std::int32_t path[10] = {CSampleTreePanel::kKind, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // A missing library manager counts as no samples, so MakePage later builds the samples page
    // only after this test found a manager.
    return parts && (parts->GetCount(1, path) > 0 || parts->GetLibraryCount(CSampleTreePanel::kKind) > 0);
}

// Settings texts are code page 932 whatever the system locale is, so the page is named rather than
// left to CP_ACP. A failed conversion gives an empty string.
std::wstring Wide(const CString& text) {
    const char* s = static_cast<const char*>(text);
    // With a length of -1 the count includes the terminator: "abc" gives 4.
    const int n = ::MultiByteToWideChar(932, 0, s, -1, nullptr, 0);
    std::wstring out(n > 0 ? static_cast<std::size_t>(n) : 1, L'\0');
    if (n > 0)
        ::MultiByteToWideChar(932, 0, s, -1, out.data(), n);
    // Cuts the terminator that was converted along with the text, so the 4 units of "abc" become a
    // string of length 3 that compares and joins properly.
    out.resize(std::wcslen(out.c_str()));
    return out;
}

// The way back from Wide. Characters outside code page 932 are replaced here without notice, which
// is why NoteRecentPicture asks StoresInSettings before it keeps a path.
CString Narrow(const std::wstring& text) {
    const int n = ::WideCharToMultiByte(932, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? static_cast<std::size_t>(n) : 1, '\0');
    if (n > 0)
        ::WideCharToMultiByte(932, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    return CString(out.c_str());
}

// A path that survives the settings' code page; others are not remembered.
bool StoresInSettings(const std::wstring& path) {
    // The call converts nothing into a buffer and just reports whether a default character was
    // needed. WC_NO_BEST_FIT_CHARS makes a lookalike substitution count as a loss too; a Hangul
    // letter in a file name, for example, sets the flag and the path is refused.
    BOOL lost = FALSE;
    ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, path.c_str(), -1, nullptr, 0, nullptr, &lost);
    return !lost;
}

// A control's rectangle in the dialog's client coordinates, the form SetWindowPos expects for a
// child window. The RECT is mapped from the screen as two points.
RECT ChildRect(HWND dialog, int id) {
    RECT rect{};
    HWND item = ::GetDlgItem(dialog, id);
    ::GetWindowRect(item, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

// Empty document slots are skipped. The active card gets no special treatment: the setting reaches
// the other open sheets as well.
void SetFitIllustFrameOnAllSheets(bool on) {
    if (CCardDocument* cards = GetCardDocument())
        for (int i = 0; i < cards->GetCount(); ++i)
            if (PCXDOC document = cards->GetDoc(i))
                PCX_SetFitIllustFrame(document, on ? 1 : 0);
}

CIllustPanel::CIllustPanel() : CW2Dialog(kTemplateId) {
    // The panel hides, moves and enables its buttons by their windows.
    m_wDialogOptions |= kDialogNoWindowless;
}

// Defined here and not in the header because the page classes are just forward declared there, and
// unique_ptr needs the complete types to delete them.
CIllustPanel::~CIllustPanel() = default;

// The option bits are read afresh at each call and not cached, so a change made elsewhere is seen
// at once. Without user settings a fixed value stands in and callers need no null test.
int CIllustPanel::Options() const {
    CUserSettings* settings = Settings();
    return settings ? settings->GetVozodoOption() : 134;
}

// mask names the bits that may change and bits gives their new values. Turning a flag off
// therefore means passing its mask with 0, as OnKeepSize does. Without user settings the change is
// dropped.
void CIllustPanel::SetOptions(int mask, int bits) const {
    if (CUserSettings* settings = Settings())
        settings->SetVozodoOption(mask, bits);
}

BOOL CIllustPanel::OnInitDialog() {
    CW2Dialog::OnInitDialog();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // The client size and the control rectangles are taken while the dialog still has its template
    // layout. OnSized works out later positions from these, so they must be read before anything
    // is moved.
    m_initialClient = {client.right, client.bottom};
    m_tabRect = ChildRect(m_hWnd, kTabs);
    m_browserReview.Attach(m_hWnd);
    m_titleRect = ChildRect(m_hWnd, kTitle);
    m_helpRect = ChildRect(m_hWnd, kHelp);
    m_closeRect = ChildRect(m_hWnd, kClose);
    for (int id : {kFolderButton, kArrange3D, kAdjust, kChange}) {
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
        ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    }
    // The stored texts are turned into wide paths once, here. From then on m_recent is the list in
    // use until WM_DESTROY writes it back.
    CIllustPanelSettings settings;
    settings.Read();
    std::vector<std::wstring> stored;
    for (const CString& text : settings.texts)
        stored.push_back(Wide(text));
    m_recent = CRecentPictures(stored);

    HWND tabs = ::GetDlgItem(m_hWnd, kTabs);
    TabCtrl_DeleteAllItems(tabs);
    static const wchar_t* const kTitles[kPageKinds] = {L"サンプル", L"フォリアントの画像", L"フォルダから選択",
                                                       L"お気に入り"};
    // Without samples the samples tab is left out and the others move up.
    const bool samples = HasPictureSamples();
    // Indexed by page kind. With samples the folder page (kind 2) is tab 2; without them it is tab
    // 1 and the samples entry is -1, which must not be mistaken for a tab even though
    // TabCtrl_GetCurSel also answers -1 for no selection.
    m_tabOf = samples ? std::array<int, kPageKinds>{0, 1, 2, 3} : std::array<int, kPageKinds>{-1, 0, 1, 2};
    m_tabCount = samples ? 4 : 3;
    // The entries of m_tabOf rise with the kind, so each insertion appends at the end of the strip
    // and lands on exactly the index recorded for it.
    for (int kind = 0; kind < kPageKinds; ++kind) {
        if (m_tabOf[kind] < 0)
            continue;
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(kTitles[kind]);
        ::SendMessageW(tabs, TCM_INSERTITEMW, m_tabOf[kind], reinterpret_cast<LPARAM>(&item));
    }
    // The selection is set before ShowPage because PlacePages asks the tab control which page is
    // in front. Setting it from code sends no TCN_SELCHANGE, so the page has to be shown
    // explicitly.
    TabCtrl_SetCurSel(tabs, 0);
    ShowPage(0);

    ::CheckDlgButton(m_hWnd, kKeepSize, (Options() & picture_option::kKeepFrameSize) ? BST_CHECKED : BST_UNCHECKED);
    ShowMethod();
    // The face search takes the photo search's place.
    const RECT search = ChildRect(m_hWnd, kPhotoSearch);
    ::SetWindowPos(::GetDlgItem(m_hWnd, kFaceSearch), nullptr, search.left, search.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(::GetDlgItem(m_hWnd, kPhotoSearch), SW_HIDE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kPhotoSearch), FALSE);
    // Comes after the check box is set: the fitting controls are enabled from the box's state, not
    // from the stored option.
    RefreshButtons(false);
    return TRUE;
}

int CIllustPanel::CurrentTab() const {
    return m_hWnd ? TabCtrl_GetCurSel(::GetDlgItem(m_hWnd, kTabs)) : -1;
}

// Turns the tab index back into a kind, counted from 1. Without samples, tab 0 matches
// m_tabOf[kOrganiser], kind 1, and the answer is 2; with samples the same tab gives 1.
int CIllustPanel::CurrentTabKind() const {
    const int tab = CurrentTab();
    for (int kind = 0; kind < kPageKinds; ++kind)
        if (tab >= 0 && m_tabOf[kind] == tab)
            return kind + 1;
    return 0;
}

// Gives null both for a tab of another kind and for a browser page not made yet, so callers test
// the pointer and not the tab.
CUnderlayBrowserPage* CIllustPanel::BrowserOf(int tab) const {
    for (int kind : {kOrganiser, kFolder})
        if (m_tabOf[kind] == tab && tab >= 0)
            return m_browsers[kind].get();
    return nullptr;
}

CPictureGridPage* CIllustPanel::GridPageOf(int tab) const {
    // Needed because m_tabOf[kSamples] is -1 when that tab is left out: a missing selection would
    // otherwise compare equal to it.
    if (tab < 0)
        return nullptr;
    if (tab == m_tabOf[kFavourites])
        return m_favourites.get();
    if (tab == m_tabOf[kSamples])
        return m_samples.get();
    return nullptr;
}

// Null means the page has not been made. MakePage relies on this to build a page once, and
// PlacePages to pass over tabs that were not opened yet.
HWND CIllustPanel::PageWindow(int tab) const {
    if (CPictureGridPage* page = GridPageOf(tab))
        return page->m_hWnd;
    CUnderlayBrowserPage* browser = BrowserOf(tab);
    return browser ? browser->Window() : nullptr;
}

// Makes the page of a tab on first use and answers true at once if it is there. tab must be a
// valid index, which ShowPage checks: a -1 would match the samples entry when that tab is left
// out. A page whose window cannot be created is dropped again, so the next visit to the tab tries
// anew.
bool CIllustPanel::MakePage(int tab) {
    if (PageWindow(tab))
        return true;
    if (tab == m_tabOf[kFavourites]) {
        auto page = std::make_unique<CMaterialListPanel>(*this);
        m_favourites = std::move(page);  // held before its window exists: its start asks the panel
        if (!m_favourites->Create(CMaterialListPanel::kTemplateId, this) || !m_favourites->m_hWnd) {
            m_favourites.reset();
            return false;
        }
        return true;
    }
    if (tab == m_tabOf[kSamples]) {
        m_samples = std::make_unique<CSampleTreePanel>(*this, ProgramPartsLibraries());
        if (!m_samples->Create(CSampleTreePanel::kTemplateId, this) || !m_samples->m_hWnd) {
            m_samples.reset();
            return false;
        }
        return true;
    }
    for (int kind : {kOrganiser, kFolder}) {
        if (m_tabOf[kind] != tab)
            continue;
        // Held locally until its window exists. If Create fails, the page goes away with this
        // variable and m_browsers keeps its null entry.
        std::unique_ptr<CUnderlayBrowserPage> page;
        if (kind == kOrganiser)
            page = std::make_unique<CUnderlayPhotoBoxBrowser>(PictureDialog::ImageChooser);
        else
            page = std::make_unique<CUnderlayFolderBrowser>(PictureDialog::ImageChooser);
        if (!page->Create(m_hWnd))
            return false;
        // The callbacks capture the panel's pointer, which is sound because the panel owns the
        // page and releases it on WM_DESTROY. tab can be captured by value since the tab numbering
        // is settled before any page is made.
        page->SetAccept([this, tab] { OnPageAccept(tab); });
        // The two viewers report a changed picture count under different codes, so the listener is
        // given the one that fits its page. The review buttons are then brought up to date with
        // the new count.
        const int countChanged = kind == kFolder ? int{QNIVIEW_FN_COUNT} : int{QNIVIEW_BN_COUNT};
        page->SetViewerListener([this, countChanged](int code, int) {
            if (code == countChanged)
                m_browserReview.UpdateButtons();
        });
        m_browsers[kind] = std::move(page);
        return true;
    }
    return false;
}

// Places the pages but leaves the tab control's selection alone. The caller must have selected the
// tab already, because PlacePages brings forward the selected one and not the one passed here.
bool CIllustPanel::ShowPage(int tab) {
    if (tab < 0 || tab >= m_tabCount)
        return false;
    if (!MakePage(tab))
        return false;
    PlacePages();
    return true;
}

// Selecting a tab from code sends no TCN_SELCHANGE, so OnTabChange does not run. The page is
// therefore shown and the buttons refreshed here.
HWND CIllustPanel::SelectOrganiserPage() {
    const int tab = m_tabOf[kOrganiser];
    if (!m_hWnd || tab < 0)
        return nullptr;
    TabCtrl_SetCurSel(::GetDlgItem(m_hWnd, kTabs), tab);
    if (!ShowPage(tab))
        return nullptr;
    RefreshButtons(false);
    CUnderlayBrowserPage* browser = BrowserOf(tab);
    return browser ? browser->Viewer() : nullptr;
}

// Lays the pages that exist over the tab control: the current one is sized and raised, the others
// are moved and hidden without resizing. Called after a page is shown and after the panel is
// resized.
void CIllustPanel::PlacePages() {
    HWND tabs = ::GetDlgItem(m_hWnd, kTabs);
    const RECT area = ChildRect(m_hWnd, kTabs);
    RECT item{};
    // The bottom of the first tab's label is where the page area starts.
    TabCtrl_GetItemRect(tabs, 0, &item);
    const int current = CurrentTab();
    // The photo boxes and the folder leave a row for 自動確認 under their list.
    CUnderlayBrowserPage* browser = BrowserOf(current);
    // The review is told its browser before RowHeight is asked, so the height answers for the page
    // now in front. On the samples and favourites tabs it gets null.
    m_browserReview.SetBrowser(browser ? browser->Viewer() : nullptr, current == m_tabOf[kFolder]);
    const LONG rowHeight = m_browserReview.RowHeight();
    for (int tab = 0; tab < m_tabCount; ++tab) {
        HWND page = PageWindow(tab);
        if (!page)
            continue;
        const int x = area.left + 1, y = area.top + item.bottom + 1;
        // With a tab control 400 by 300 at the origin, labels ending at 22 and a review row of 24,
        // the page starts at (1, 23) and measures 394 by 248. It ends at 271, and the row follows
        // at 274. The max calls keep a very small panel from giving negative sizes.
        if (tab == current)
            ::SetWindowPos(page, HWND_TOP, x, y, std::max<LONG>(0, area.right - area.left - 6),
                           std::max<LONG>(0, area.bottom - area.top - item.bottom - 6 - rowHeight), SWP_SHOWWINDOW);
        else
            ::SetWindowPos(page, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
    }
    m_browserReview.PlaceRow(POINT{area.left + 4, area.bottom - 4 - rowHeight + 2});
}

// Called by the review for its next picture. It never adds a frame: without a selected picture
// frame it reports that and returns false. Each picture is its own undo step because
// ChangeSelectedPictures opens one group per call.
bool CIllustPanel::PutReviewedPicture() {
    const int tab = CurrentTab();
    CUnderlayBrowserPage* browser = BrowserOf(tab);
    std::wstring path;
    if (!browser || !browser->GetSelectedPath(path)) {
        ShowErrorCode(kNothingSelected);
        return false;
    }
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        ShowErrorCode(kFileMissing);
        return false;
    }
    // The review changes the pictures of the selected frames, one step each.
    PCXDOC document = ActiveDocument();
    if (!document || !IsAreaTypeSelected(document, kPictureAreaType)) {
        ShowMessageCode(kNoPictureFrame);
        return false;
    }
    // whereabouts 1 stands for a file that must be on the disk, as for other pictures from the
    // browser pages. Passing false for interactive keeps reviewed pictures out of the recent list.
    return ChangeSelectedPictures(tab, path, 1, false);
}

// Positions come from the template rectangles plus the growth since the start, not from the
// current positions, so repeated resizing adds up no error. From 400 to 500 wide, the tabs and
// title grow by 100 and the help and close buttons move right by 100.
void CIllustPanel::OnSized(int width, int height) {
    // WM_SIZE can arrive before OnInitDialog has recorded the template layout; there is nothing to
    // measure against then.
    if (m_initialClient.cx == 0)
        return;
    // Below the starting size the growth stays 0: the controls keep their template places and are
    // clipped instead of overlapping.
    const int dx = std::max<int>(0, width - m_initialClient.cx);
    const int dy = std::max<int>(0, height - m_initialClient.cy);
    auto place = [this](int id, const RECT& r, int moveX, int growX, int growY) {
        ::SetWindowPos(::GetDlgItem(m_hWnd, id), nullptr, r.left + moveX, r.top, r.right - r.left + growX,
                       r.bottom - r.top + growY, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(kTabs, m_tabRect, 0, dx, dy);
    place(kTitle, m_titleRect, 0, dx, 0);
    place(kHelp, m_helpRect, dx, 0, 0);
    place(kClose, m_closeRect, dx, 0, 0);
    PlacePages();
}

void CIllustPanel::OnTabChange() {
    const int tab = CurrentTab();
    if (tab >= 0)
        ShowPage(tab);
    // Tested before the focus is moved. Someone stepping through the tabs with the arrow keys
    // keeps the focus on the strip; otherwise it goes to the new page's list.
    const bool tabsFocused = ::GetFocus() == ::GetDlgItem(m_hWnd, kTabs);
    if (CUnderlayBrowserPage* browser = BrowserOf(tab); browser && !tabsFocused && browser->Viewer())
        ::SetFocus(browser->Viewer());
    // A thumbnail page left behind must not go on with its own review while hidden. The review of
    // the browser pages belongs to the panel and was switched over in PlacePages.
    for (CPictureGridPage* page : {static_cast<CPictureGridPage*>(m_samples.get()),
                                   static_cast<CPictureGridPage*>(m_favourites.get())})
        if (page && page != GridPageOf(tab))
            page->StopReview();
    // The favourites are files in a folder that may have changed while another tab was in front,
    // so the list is read again on each visit.
    if (tab >= 0 && tab == m_tabOf[kFavourites] && m_favourites)
        m_favourites->ReloadList();
    if (tab >= 0 && tab == m_tabOf[kSamples] && m_samples)
        m_samples->ReopenLibrary();
    if (CPictureGridPage* page = GridPageOf(tab); page && !tabsFocused)
        ::SetFocus(::GetDlgItem(page->m_hWnd, tab == m_tabOf[kSamples] ? int{CSampleTreePanel::kGrid}
                                                                         : int{CMaterialListPanel::kGrid}));
    RefreshButtons(false);
}

// Sets the buttons from the selection on the card, the current page's picture and the check box.
// It is called after any of these may have changed, also by the favourites page while that page is
// still being created.
void CIllustPanel::RefreshButtons(bool) {
    if (!m_hWnd)
        return;
    ::ShowWindow(::GetDlgItem(m_hWnd, kAdjust), SW_HIDE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kAdjust), FALSE);
    PCXDOC document = ActiveDocument();
    bool change = false;
    if (document && IsAreaTypeSelected(document, kPictureAreaType)) {
        // Just receives the path; what counts is whether the browser has a selected picture.
        std::wstring path;
        if (CUnderlayBrowserPage* browser = BrowserOf(CurrentTab()))
            change = browser->GetSelectedPath(path);
        else if (CPictureGridPage* page = GridPageOf(CurrentTab()))
            change = !page->CurrentFile().empty();
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, kChange), change);
    ::ShowWindow(::GetDlgItem(m_hWnd, kAdd), SW_SHOW);
    ::ShowWindow(::GetDlgItem(m_hWnd, kChange), SW_HIDE);
    const bool keep = ::IsDlgButtonChecked(m_hWnd, kKeepSize) == BST_CHECKED;
    ::EnableWindow(::GetDlgItem(m_hWnd, kMethodText), keep);
    ::EnableWindow(::GetDlgItem(m_hWnd, kMethodButton), keep);
    ::EnableWindow(::GetDlgItem(m_hWnd, kArrange3D), FALSE);
    ::ShowWindow(::GetDlgItem(m_hWnd, kArrange3D), SW_HIDE);
}

void CIllustPanel::NoteRecentPicture(int mode, const std::wstring& path) {
    // The high bit of GetKeyState tells whether Shift was down when the message now being handled
    // was sent.
    if (mode == 3 && !(::GetKeyState(VK_SHIFT) & 0x8000))
        return;
    if (StoresInSettings(path))
        m_recent.Add(path);
}

// whereabouts 0 skips the test for a file on the disk. With any other value a vanished file is
// reported here, before the card is touched.
PCXDOC CIllustPanel::DocumentForPicture(const std::wstring& path, int whereabouts) const {
    PCXDOC document = ActiveDocument();
    if (document && whereabouts != 0 && ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        ShowMessageCode(kFileMissing);
        return nullptr;
    }
    return document;
}

void CIllustPanel::PictureTaken(int sourceTab, const std::wstring& path, bool interactive) {
    if (CUserSettings* settings = Settings())
        PlayOperationSound(*settings, kSoundInsertFrame);
    // Without a samples tab nothing is noted. With samples at tab 0, a picture from tab 0 passes
    // mode 2 and is noted at once, while one from tab 2 passes mode 3 and needs Shift.
    if (interactive && m_tabOf[kSamples] >= 0)
        NoteRecentPicture(sourceTab == m_tabOf[kSamples] ? 2 : 3, path);
    RefreshCard();
}

bool CIllustPanel::AddPictureFrame(int sourceTab, const std::wstring& path, int whereabouts) {
    PCXDOC document = DocumentForPicture(path, whereabouts);
    if (!document)
        return false;
    // Receives the new frame's area index from the insertion; the whereabouts can be recorded on
    // the frame just after that.
    int index = -1;
    if (const std::uint32_t code = InsertPictureFrameFromFile(document, path, -1, -1, &index)) {
        ShowErrorCode(code);
        // The card is redrawn after a failure too, so the screen shows the document as the attempt
        // left it.
        RefreshCard();
        return false;
    }
    PCX_SetSampleWhereabouts(document, index, whereabouts);
    PictureTaken(sourceTab, path, true);
    RefreshButtons(false);
    return true;
}

// Puts one file into the selected picture frames. It gives false when no frame was selected or a
// frame failed; in both cases there is no sound and no entry in the recent list.
bool CIllustPanel::ChangeSelectedPictures(int sourceTab, const std::wstring& path, int whereabouts, bool interactive) {
    PCXDOC document = DocumentForPicture(path, whereabouts);
    if (!document)
        return false;
    // Read once, so the frames are fitted by the same rule and the trimming decision below agrees
    // with it.
    const int options = Options();
    // The changed frames are collected so that trimming can start after the loop, when the undo
    // group is closed.
    std::vector<int> changed;
    {
        // The inner block ends the group's life before the trimming dialogs open. One undo step
        // covers the frames changed in the loop, and the dialogs run outside it.
        const CUndoGroupScope group(document);
        for (int i = 0; i < PCX_GetAreaCount(document); ++i) {
            const PcxAreaRecord* area = PCX_GetAreaData(document, i);
            if (!area || area->areaType != kPictureAreaType || !PCX_IsSelected(document, i))
                continue;
            // The first frame that fails ends the run: the group is cancelled, the card redrawn
            // and the error shown, without trying the remaining frames.
            if (const std::uint32_t code = SetAreaPictureFromFile(document, i, path, FitsReplacedPicture(options))) {
                group.Cancel();
                RefreshCard();
                ShowErrorCode(code);
                return false;
            }
            PCX_SetSampleWhereabouts(document, i, whereabouts);
            changed.push_back(i);
        }
    }
    if (changed.empty())
        return false;
    PictureTaken(sourceTab, path, interactive);
    // Trimming opens once per changed frame, one dialog after the other. It depends on the chosen
    // method and on whether the user picked the picture personally.
    if (OpensTrimmingAfterReplace(options, interactive))
        for (int area : changed)
            RunTrimmingDialog(false, document, area, ::GetParent(m_hWnd));
    RefreshButtons(false);
    return true;
}

void CIllustPanel::OnPageAccept(int tab) {
    // A step of the review puts its picture in itself.
    if (m_browserReview.IsStepping())
        return;
    CUnderlayBrowserPage* browser = BrowserOf(tab);
    std::wstring path;
    if (!browser || !browser->GetSelectedPath(path))
        return;
    // The selection on the card decides: with a picture frame selected the picture replaces its
    // content, otherwise it becomes a new frame.
    PCXDOC document = ActiveDocument();
    if (document && IsAreaTypeSelected(document, kPictureAreaType))
        ChangeSelectedPictures(tab, path, 1, true);
    else
        AddPictureFrame(tab, path, 1);
}

// Adds a frame even when picture frames are selected, unlike OnPageAccept. If the current page has
// no picture to offer, the general command for adding a picture is sent instead.
void CIllustPanel::OnAdd() {
    const int tab = CurrentTab();
    std::wstring path;
    if (CUnderlayBrowserPage* browser = BrowserOf(tab); browser && browser->GetSelectedPath(path))
        AddPictureFrame(tab, path, 1);
    else if (CPictureGridPage* page = GridPageOf(tab); page && !(path = page->CurrentFile()).empty())
        AddPictureFrame(tab, path, page->Whereabouts());
    else
        SendFrameCommand(kAddPictureCommand);
}

void CIllustPanel::OnOK() {
    // Enter on a page's browser chooses its picture; elsewhere nothing.
    const int tab = CurrentTab();
    // The focus must be in a window inside the viewer, as IsChild does not count the viewer
    // itself. The base class is not called, so Enter in another control has no effect through this
    // handler.
    if (CUnderlayBrowserPage* browser = BrowserOf(tab))
        if (browser->Viewer() && ::IsChild(browser->Viewer(), ::GetFocus()))
            OnPageAccept(tab);
}

// The stored option, the open sheets and the fitting controls have to agree, so they are updated
// together, with the option first.
void CIllustPanel::OnKeepSize() {
    const bool keep = ::IsDlgButtonChecked(m_hWnd, kKeepSize) == BST_CHECKED;
    SetOptions(picture_option::kKeepFrameSize, keep ? picture_option::kKeepFrameSize : 0);
    SetFitIllustFrameOnAllSheets(keep);
    RefreshButtons(false);
}

void CIllustPanel::ShowMethod() {
    ::SetDlgItemTextW(m_hWnd, kMethodText, ChangeMethodText(Options()).c_str());
}

void CIllustPanel::OnMethodButton() {
    // The menu is loaded for each click and destroyed after use, so its check marks start from the
    // resource. The popup belongs to the loaded menu and goes with it.
    HMENU menu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kMethodMenu));
    if (!menu)
        return;
    HMENU popup = ::GetSubMenu(menu, 0);
    const int checked = CheckedChangeMethod(Options());
    for (int id : {kMethodOpenTrimming, kMethodAutoTrimming, kMethodFitFrame})
        ::CheckMenuItem(popup, id, MF_BYCOMMAND | (id == checked ? MF_CHECKED : MF_UNCHECKED));
    RECT button{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, kMethodButton), &button);
    // TPM_RETURNCMD returns the chosen id directly and no WM_COMMAND follows, so OnCommand has no
    // case for these ids. 0 means the menu was closed without a choice.
    const int chosen = ::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, button.left, button.bottom,
                                        0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
    if (chosen == 0)
        return;
    // Read again because messages are handled while the menu is open and the options may have
    // changed meanwhile. The menu ids double as PictureChangeMethod values, which is what the cast
    // rests on.
    const int options = Options();
    SetOptions(picture_option::kMethodBits, ChooseChangeMethod(options, static_cast<PictureChangeMethod>(chosen)));
    ShowMethod();
}

void CIllustPanel::OnFaceSearch() {
    // The face search is a separate program that this installation does not
    // have: say so, and leave the card alone.
    ShowMessageCode(kFaceSearchMissing);
}

// The command is posted and not run on the spot, so the button's own handler finishes first. That
// matters for closing the screen, which would otherwise happen inside the panel's message. Without
// a command host nothing is sent.
void CIllustPanel::SendFrameCommand(UINT id) const {
    if (ICommandHost* host = GetCommandHost())
        host->PostCommand(id);
}

BOOL CIllustPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The review sees the command first and claims what belongs to its row of controls. It gets
    // the shared speed and two callbacks, one to put in a picture and one to store a newly chosen
    // speed, which SetReviewSpeed holds between 1 and 5.
    if (m_browserReview.OnCommand(wParam, m_reviewSpeed, [this] { return PutReviewedPicture(); },
                                  [this](int seconds) { SetReviewSpeed(seconds); }))
        return TRUE;
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED)
        return CW2Dialog::OnCommand(wParam, lParam);
    switch (id) {
    case kAdd: OnAdd(); return TRUE;
    // The counterpart of OnAdd for the selected frames: same search for a picture and same
    // fallback command, but the picture goes into existing frames.
    case kChange: {
        const int tab = CurrentTab();
        std::wstring path;
        if (CUnderlayBrowserPage* browser = BrowserOf(tab); browser && browser->GetSelectedPath(path))
            ChangeSelectedPictures(tab, path, 1, true);
        else if (CPictureGridPage* page = GridPageOf(tab); page && !(path = page->CurrentFile()).empty())
            ChangeSelectedPictures(tab, path, page->Whereabouts(), true);
        else
            SendFrameCommand(kAddPictureCommand);
        return TRUE;
    }
    case kKeepSize: OnKeepSize(); return TRUE;
    case kMethodButton: OnMethodButton(); return TRUE;
    case kFaceSearch: OnFaceSearch(); return TRUE;
    case kHelp: SendFrameCommand(kHelpCommand); return TRUE;
    case kClose: SendFrameCommand(kCloseScreenCommand); return TRUE;
    default: return CW2Dialog::OnCommand(wParam, lParam);
    }
}

BOOL CIllustPanel::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == static_cast<UINT_PTR>(kTabs) && header->code == TCN_SELCHANGE) {
        OnTabChange();
        return TRUE;
    }
    return CW2Dialog::OnNotify(wParam, lParam, result);
}

LRESULT CIllustPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Other timers fall through to the base class; just the review's own tick is answered here.
    if (message == WM_TIMER && wParam == kBrowserReviewTimer) {
        m_browserReview.Tick(m_reviewSpeed, [this] { return PutReviewedPicture(); });
        return 0;
    }
    if (message == WM_DESTROY) {
        // The timer's work is stopped before the pages go, since a tick would ask a browser page
        // for its picture.
        m_browserReview.Stop();
        CIllustPanelSettings settings;
        // Read before writing, so that whatever else these settings hold goes back as it was and
        // just the texts are replaced.
        settings.Read();
        // Every slot is written: those beyond the current list become empty, so an entry from an
        // earlier, longer list does not linger.
        for (int i = 0; i < CIllustPanelSettings::kTextCount; ++i)
            settings.texts[static_cast<std::size_t>(i)] = i < m_recent.Count() ? Narrow(m_recent.At(i)) : CString();
        settings.Write();
        // The pages are released while the panel's window still exists, before the base class
        // handles WM_DESTROY.
        for (auto& browser : m_browsers)
            browser.reset();
        m_samples.reset();
        m_favourites.reset();
    }
    const LRESULT result = CW2Dialog::WindowProc(message, wParam, lParam);
    // The children are placed after the base class has handled the new size. lParam carries the
    // client size, the same measure as m_initialClient.
    if (message == WM_SIZE)
        OnSized(LOWORD(lParam), HIWORD(lParam));
    return result;
}
