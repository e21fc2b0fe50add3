/*
 * Runs a tabbed page of picture sources and passes each pick to the owner, whose ApplyBackground
 * changes the card. Tab numbers and source numbers differ: m_tabOf leads from a source to its tab
 * and SourceOf leads back, so code converts before it touches m_pages. MakePage creates a page the
 * first time its tab is shown, and PlacePages lays the pages out and tells the review which viewer
 * to step through. The review's timer comes in through WindowProc. The tab and the review seconds
 * are loaded in OnInitDialog and saved on WM_DESTROY.
 */
#include "card/message/background/BackgroundTabsPanel.h"

#include <commctrl.h>

#include <algorithm>

#include "card/CardPane.h"
#include "card/design/UnderlayFolderBrowser.h"
#include "card/design/UnderlayPhotoBoxBrowser.h"
#include "card/message/background/BackgroundPanel.h"
#include "card/message/background/BackgroundProfiles.h"
#include "card/message/background/BackgroundRules.h"
#include "card/message/background/BackgroundSampleTreePanel.h"
#include "misc/core/Cp932.h"
#include "imageviewer/ImageViewer.h"
#include "services/content/PartsLibraryManager.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {
// The first opening since the program started shows the first tab.
bool g_tabsFirstOpening = true;

// Gives the photo boxes' combo for every source but the folder, so MakePage and SinglePicture deal
// with the samples before they call it.
int PlacementOf(int source) {
    return source == CBackgroundTabsPanel::kFolder ? CBackgroundTabsPanel::kFolderPlacement
                                                   : CBackgroundTabsPanel::kBoxPlacement;
}
}  // namespace

CBackgroundTabsPanel::CBackgroundTabsPanel() : CBackgroundPage(kTemplateId) {}

CBackgroundTabsPanel::~CBackgroundTabsPanel() = default;

BOOL CBackgroundTabsPanel::OnInitDialog() {
    CBackgroundPage::OnInitDialog();
    // The rectangle before any resizing. OnSized adds the growth to this one and not to the
    // current size, so repeated sizing does not add up.
    m_tabRect = ItemRectIn(m_hWnd, kTabs);
    CBackgroundTabsProfile profile;
    profile.Load(kExchangeLoad);
    HWND tabs = ::GetDlgItem(m_hWnd, kTabs);
    TabCtrl_DeleteAllItems(tabs);
    // A stored value outside the range is pulled to its nearer end: 0 becomes 1 and 9 becomes 5.
    m_reviewSeconds = std::clamp<int>(profile.reviewSeconds, 1, 5);
    m_review.Attach(m_hWnd);
    AddItemTool(::GetDlgItem(m_hWnd, kReview), qn::misc::Utf8ToCp932("自動確認の実行／停止").c_str(), FALSE);
    AddItemTool(::GetDlgItem(m_hWnd, kSpeed), qn::misc::Utf8ToCp932("確認速度の設定").c_str(), FALSE);
    // The samples' tab comes with a library of background samples; without
    // one the photo boxes and the folder are the first two tabs.
    CPartsLibraryManager* parts = ProgramPartsLibraries();
    if (parts && parts->GetLibraryCount(CBackgroundSampleTreePanel::kKind) > 0)
        m_tabOf = {0, 1, 2};
    else
        m_tabOf = {-1, 0, 1};
    // Indexed by source, like m_tabOf. The loop walks the sources in ascending order, so tabs are
    // inserted at 0, 1, 2 and land exactly where m_tabOf says.
    static const wchar_t* const kTitles[kSources] = {L"サンプル", L"フォリアントの画像", L"フォルダから選択"};
    for (int source = 0; source < kSources; ++source) {
        if (m_tabOf[source] < 0)
            continue;
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(kTitles[source]);
        ::SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(m_tabOf[source]), reinterpret_cast<LPARAM>(&item));
    }
    // The stored tab may be gone by now: with 2 stored and no sample library there are two tabs,
    // and the clamp gives 1. This works only after the tabs were inserted, as TabCount() asks the
    // control.
    const int tab = g_tabsFirstOpening ? 0 : std::clamp(profile.tab, 0, TabCount() - 1);
    // Selecting by message sends no TCN_SELCHANGE, so the page has to be shown by hand. The
    // selection comes first because PlacePages goes by the control's current tab.
    TabCtrl_SetCurSel(tabs, tab);
    ShowPage(tab);
    UpdateControls();
    g_tabsFirstOpening = false;
    return TRUE;
}

int CBackgroundTabsPanel::TabCount() const {
    return m_hWnd ? static_cast<int>(TabCtrl_GetItemCount(::GetDlgItem(m_hWnd, kTabs))) : 0;
}

int CBackgroundTabsPanel::CurrentTab() const { return m_hWnd ? TabCtrl_GetCurSel(::GetDlgItem(m_hWnd, kTabs)) : -1; }

// The way back from m_tabOf. The test for tab >= 0 matters: a source without a tab is stored as
// -1, and a tab control with no selection reports -1 too, so the two would match.
int CBackgroundTabsPanel::SourceOf(int tab) const {
    for (int source = 0; source < kSources; ++source)
        if (tab >= 0 && m_tabOf[source] == tab)
            return source;
    return -1;
}

int CBackgroundTabsPanel::CurrentSource() const { return SourceOf(CurrentTab()); }

// Null on the samples tab as well: their page is kept in m_samplePage, and their slot in m_pages
// stays empty.
CUnderlayBrowserPage* CBackgroundTabsPanel::PageOf(int tab) const {
    const int source = SourceOf(tab);
    return source >= 0 ? m_pages[static_cast<std::size_t>(source)].get() : nullptr;
}

HWND CBackgroundTabsPanel::PageWindow(int tab) const {
    if (SourceOf(tab) == kSamples)
        return m_samplePage ? m_samplePage->m_hWnd : nullptr;
    CUnderlayBrowserPage* page = PageOf(tab);
    return page ? page->Window() : nullptr;
}

// Does nothing when the page exists already. A new page is stored only after its window was
// created, so a failure leaves the slot empty and the next showing of the tab tries again.
bool CBackgroundTabsPanel::MakePage(int tab) {
    const int source = SourceOf(tab);
    if (source == kSamples) {
        if (m_samplePage)
            return true;
        auto page = std::make_unique<CBackgroundSampleTreePanel>(*this, ProgramPartsLibraries());
        page->SetOwner(m_owner);
        if (!page->Create(CBackgroundSampleTreePanel::kTemplateId, this) || !page->m_hWnd)
            return false;
        m_samplePage = std::move(page);
        return true;
    }
    if (source < 0)
        return false;
    if (m_pages[static_cast<std::size_t>(source)])
        return true;
    std::unique_ptr<CUnderlayBrowserPage> page;
    if (source == kPhotoBoxes)
        page = std::make_unique<CUnderlayPhotoBoxBrowser>(PictureDialog::Background);
    else
        page = std::make_unique<CUnderlayFolderBrowser>(PictureDialog::Background);
    if (!page->Create(m_hWnd))
        return false;
    // The order of the two strings is a rule: index 0 is the repeated pattern and index 1 the
    // single picture. SinglePicture and SyncPlacementFromDocument use the index as that very
    // value.
    HWND placement = ::GetDlgItem(page->Window(), PlacementOf(source));
    ::SendMessageW(placement, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"並べて"));
    ::SendMessageW(placement, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"全面"));
    ::SendMessageW(placement, CB_SETCURSEL, 0, 0);
    page->SetAccept([this] { OnChosen(); });
    page->SetCommandHandler([this](int id, int code) { return OnPageCommand(id, code); });
    // The two viewers report a changed count under different codes. The code to wait for is picked
    // by the tab shown when the notice arrives, not by the page that sent it.
    page->SetViewerListener([this](int code, int) {
        const int countChanged = SourceOf(CurrentTab()) == kFolder ? int{QNIVIEW_FN_COUNT} : int{QNIVIEW_BN_COUNT};
        if (code == countChanged)
            m_review.UpdateButtons();
    });
    m_pages[static_cast<std::size_t>(source)] = std::move(page);
    return true;
}

// Makes the page of the given tab, but PlacePages then shows the page of the tab selected in the
// control. Callers therefore select the tab before they call this.
bool CBackgroundTabsPanel::ShowPage(int tab) {
    if (tab < 0 || tab >= TabCount() || !MakePage(tab))
        return false;
    PlacePages();
    return true;
}

void CBackgroundTabsPanel::PlacePages() {
    HWND tabs = ::GetDlgItem(m_hWnd, kTabs);
    const RECT area = ItemRectIn(m_hWnd, kTabs);
    RECT item{};
    // The bottom edge of the first tab gives the height of the tab strip, measured inside the
    // control. With the control at 10 and a strip of 20 the pages start at 31.
    TabCtrl_GetItemRect(tabs, 0, &item);
    const int current = CurrentTab();
    // The photo boxes and the folder leave a row for 自動確認 under their list.
    m_review.SetBrowser(ShownViewer(), CurrentSource() == kFolder);
    // Asked only after SetBrowser has told the review which viewer is shown. The shown page gives
    // up this height: an area 300 high with a strip of 20 and a row of 30 leaves 244.
    const LONG rowHeight = m_review.RowHeight();
    for (int tab = 0; tab < TabCount(); ++tab) {
        HWND page = PageWindow(tab);
        if (!page)
            continue;
        const int x = area.left + 1, y = area.top + item.bottom + 1;
        // Hidden pages are moved but not sized; they get their size here once their tab is
        // selected. The lower bound of 0 keeps a very small panel from asking for a negative size.
        if (tab == current)
            ::SetWindowPos(page, HWND_TOP, x, y, std::max<LONG>(0, area.right - area.left - 6),
                           std::max<LONG>(0, area.bottom - area.top - item.bottom - 6 - rowHeight), SWP_SHOWWINDOW);
        else
            ::SetWindowPos(page, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
    }
    m_review.PlaceRow(POINT{area.left + 4, area.bottom - 4 - rowHeight + 2});
}

HWND CBackgroundTabsPanel::ShownViewer() const {
    CUnderlayBrowserPage* page = PageOf(CurrentTab());
    return page ? page->Viewer() : nullptr;
}

bool CBackgroundTabsPanel::PutReviewedPicture() {
    // Each step is one change of the card's background; a picture that
    // cannot be set (gone, damaged) ends the review with its message.
    return m_owner && m_owner->ApplyBackground(background::kPictureFile);
}

void CBackgroundTabsPanel::OnTabChange() {
    // The review belongs to the list it steps through.
    m_review.Stop();
    const int tab = CurrentTab();
    if (!ShowPage(tab))
        return;
    // The page may be new, with its combo still at the first entry, or the card may have changed
    // while another tab was shown.
    SyncPlacementFromDocument();
    // When the tab control has the focus it keeps it, so that the arrow keys can go on walking
    // along the tabs.
    const bool tabsFocused = ::GetFocus() == ::GetDlgItem(m_hWnd, kTabs);
    if (CUnderlayBrowserPage* page = PageOf(tab); page && !tabsFocused && page->Viewer())
        ::SetFocus(page->Viewer());
    if (SourceOf(tab) == kSamples && m_samplePage && !tabsFocused)
        ::SetFocus(::GetDlgItem(m_samplePage->m_hWnd, CBackgroundSampleTreePanel::kTree));
    UpdateControls();
}

// On the samples tab this returns false without a message, since there is no browser page to ask.
// When the file is gone, path still holds its name although the result is false.
bool CBackgroundTabsPanel::SelectedFile(std::wstring& path) {
    path.clear();
    CUnderlayBrowserPage* page = PageOf(CurrentTab());
    if (!page)
        return false;
    if (!page->GetSelectedPath(path) || path.empty()) {
        // The review stops before the message is shown, so that its timer does not step on to
        // further pictures meanwhile.
        m_review.Stop();
        ShowErrorCode(kNothingSelected);
        return false;
    }
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        m_review.Stop();
        ShowErrorCode(kFileMissing);
        return false;
    }
    return true;
}

// For a sample the answer comes from the sample itself. Otherwise it is the combo's index, where 0
// and CB_ERR (-1) both give 0.
int CBackgroundTabsPanel::SinglePicture() const {
    if (CurrentSource() == kSamples)
        return m_samplePage && m_samplePage->IsPlainBackgroundSample() ? 1 : 0;
    CUnderlayBrowserPage* page = PageOf(CurrentTab());
    if (!page)
        return 0;
    const LRESULT index = ::SendDlgItemMessageW(page->Window(), PlacementOf(CurrentSource()), CB_GETCURSEL, 0, 0);
    return index > 0 ? 1 : 0;
}

// Without a card, or without its data, the combos go to the pattern entry. CB_SETCURSEL sends no
// CBN_SELCHANGE, so this does not come back through OnPageCommand and change the card.
void CBackgroundTabsPanel::SyncPlacementFromDocument() {
    PCXDOC document = GetActiveCardDoc();
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    const int single = data && data->documentBackground.singlePicture ? 1 : 0;
    for (int source : {kPhotoBoxes, kFolder})
        if (const auto& page = m_pages[static_cast<std::size_t>(source)])
            ::SendDlgItemMessageW(page->Window(), PlacementOf(source), CB_SETCURSEL, static_cast<WPARAM>(single), 0);
}

// While the review is stepping, PutReviewedPicture sets the picture. A choice reported meanwhile
// is passed over, so that one step does not change the card twice.
void CBackgroundTabsPanel::OnChosen() {
    if (m_owner && !m_review.IsStepping())
        m_owner->ApplyBackground(background::kPictureFile);
}

bool CBackgroundTabsPanel::OnPageCommand(int id, int code) {
    if ((id != kFolderPlacement && id != kBoxPlacement) || code != CBN_SELCHANGE)
        return false;
    // Up only during the call below. The background kind is the same as for a newly chosen
    // picture, so PlacementChanging() is what tells the two cases apart.
    m_placementChanging = true;
    if (m_owner)
        m_owner->ApplyBackground(background::kPictureFile);
    m_placementChanging = false;
    return true;
}

void CBackgroundTabsPanel::ChooseSample() {
    if (m_owner)
        m_owner->ApplyBackground(background::kSamplePicture);
}

void CBackgroundTabsPanel::SetReviewSeconds(int seconds) { m_reviewSeconds = std::clamp(seconds, 1, 5); }

void CBackgroundTabsPanel::UpdateControls() {
    if (CurrentSource() == kSamples && m_samplePage)
        m_samplePage->UpdateControls();
    else
        m_review.UpdateButtons();
}

void CBackgroundTabsPanel::OnSized(int width, int height) {
    // Until the initial client size is known there is nothing to measure the growth against.
    if (m_initialClient.cx == 0)
        return;
    // The control grows with the panel but never falls below its first size: from 400 by 300 to
    // 450 by 280 gives dx 50 and dy 0.
    const int dx = std::max(0, width - static_cast<int>(m_initialClient.cx));
    const int dy = std::max(0, height - static_cast<int>(m_initialClient.cy));
    ::SetWindowPos(::GetDlgItem(m_hWnd, kTabs), nullptr, m_tabRect.left, m_tabRect.top,
                   m_tabRect.right - m_tabRect.left + dx, m_tabRect.bottom - m_tabRect.top + dy,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    PlacePages();
}

BOOL CBackgroundTabsPanel::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == static_cast<UINT_PTR>(kTabs) && header->code == TCN_SELCHANGE) {
        OnTabChange();
        return TRUE;
    }
    return CBackgroundPage::OnNotify(wParam, lParam, result);
}

BOOL CBackgroundTabsPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The review sees each command first; what it does not take goes to the base class.
    if (m_review.OnCommand(wParam, m_reviewSeconds, [this] { return PutReviewedPicture(); },
                           [this](int seconds) { SetReviewSeconds(seconds); }))
        return TRUE;
    return CBackgroundPage::OnCommand(wParam, lParam);
}

LRESULT CBackgroundTabsPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kReviewTimer) {
        m_review.Tick(m_reviewSeconds, [this] { return PutReviewedPicture(); });
        return 0;
    }
    // A window gets WM_DESTROY before its children are destroyed, so the tab control can still be
    // asked for its selection. The profile is loaded before the two fields are set, which keeps
    // whatever else it holds, and is then written back by the same Load with kExchangeSave. The
    // pages are released before the base class sees the message.
    if (message == WM_DESTROY) {
        m_review.Stop();
        CBackgroundTabsProfile profile;
        profile.Load(kExchangeLoad);
        // With no tab selected CurrentTab() is -1, which is stored as the first tab.
        profile.tab = std::max(0, CurrentTab());
        profile.reviewSeconds = static_cast<std::int16_t>(m_reviewSeconds);
        profile.Load(kExchangeSave);
        for (auto& page : m_pages)
            page.reset();
        m_samplePage.reset();
    }
    const LRESULT result = CBackgroundPage::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        OnSized(LOWORD(lParam), HIWORD(lParam));
    return result;
}
