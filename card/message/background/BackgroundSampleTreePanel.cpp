/*
 * Runs a tree of sample categories beside a grid of thumbnails and passes the chosen thumbnail to
 * the host as the card's background. Clicks, Enter and the steps of the timed review all end in
 * Choose, which tells the tree the position and then calls the host. The tree calls back through
 * ListFilled when a category's thumbnails are in, and the grid's selection is then set. Splitter,
 * thumbnail size and last path are read from the profile in OnInitDialog and written back on
 * WM_DESTROY, while the controls can still be asked.
 */
#include "card/message/background/BackgroundSampleTreePanel.h"

#include <algorithm>
#include <utility>

#include "card/message/background/BackgroundPanel.h"
#include "card/message/background/BackgroundProfiles.h"
#include "card/message/background/BackgroundRules.h"
#include "card/message/background/BackgroundTabsPanel.h"
#include "card/message/samples/CatalogCodeSearchDialog.h"
#include "card/message/samples/ReviewSpeedMenu.h"
#include "controls/list/ListMessages.h"
#include "controls/list/QNImageList.h"
#include "misc/core/Cp932.h"
#include "services/content/OperationSounds.h"
#include "services/content/PartsLibraryManager.h"
#include "services/panes/PaneHost.h"
#include "services/settings/UserSettings.h"

namespace {

constexpr int kChangeSound = 13;

// The first opening since the program started shows the first category at
// the middle size, whatever was stored.
bool g_samplesFirstOpening = true;

}  // namespace

// Entries of -1 mark path levels with nothing stored, so until a profile is read there is no path
// to follow.
CBackgroundSampleTreePanel::CBackgroundSampleTreePanel(CBackgroundTabsPanel& host, CPartsLibraryManager* parts)
    : CBackgroundPage(kTemplateId), m_host(host), m_parts(parts),
      m_tree(*this, parts, kKind, {kTree, kGrid, kLibraryName, kSwitch}) {
    m_stored.fill(-1);
}

// The window is destroyed here and not left to a base destructor, because WM_DESTROY runs this
// class's StopReview and SaveProfile, which need the tree, sizer, splitter and reviewer members
// still alive.
CBackgroundSampleTreePanel::~CBackgroundSampleTreePanel() {
    if (m_hWnd)
        DestroyWindow();
}

// Looked up on each call and null when the control is not there, so callers test the result.
CQNImageList* CBackgroundSampleTreePanel::Grid() const { return CQNImageList::FromDialogItem(m_hWnd, kGrid); }

void CBackgroundSampleTreePanel::Sound(int id) {
    IPaneHost* host = GetPaneHost();
    if (CUserSettings* settings = host ? host->GetUserSettings() : nullptr)
        PlayOperationSound(*settings, id);
}

BOOL CBackgroundSampleTreePanel::OnInitDialog() {
    CBackgroundPage::OnInitDialog();
    // The places are taken before anything is moved; LayOut works out each later position from
    // these rectangles and not from the current ones.
    m_treeRect = ItemRectIn(m_hWnd, kTree);
    m_gridRect = ItemRectIn(m_hWnd, kGrid);
    m_labelRect = ItemRectIn(m_hWnd, kLabel);
    m_largerRect = ItemRectIn(m_hWnd, kLarger);
    m_smallerRect = ItemRectIn(m_hWnd, kSmaller);
    m_nameRect = ItemRectIn(m_hWnd, kLibraryName);
    m_switchRect = ItemRectIn(m_hWnd, kSwitch);
    m_searchRect = ItemRectIn(m_hWnd, kCatalogSearch);
    m_reviewRect = ItemRectIn(m_hWnd, kReview);
    m_speedRect = ItemRectIn(m_hWnd, kSpeed);
    static constexpr std::pair<int, const char*> kTips[] = {
        {kLarger, "表示サイズを大きく"},        {kSmaller, "表示サイズを小さく"},
        {kReview, "サンプル自動確認の実行／停止"}, {kSpeed, "確認速度の設定"},
        {kSwitch, "サンプル切替"},           {kCatalogSearch, "冊子のコードから背景を選択"},
    };
    for (const auto& [id, tip] : kTips)
        AddItemTool(::GetDlgItem(m_hWnd, id), qn::misc::Utf8ToCp932(tip).c_str(), FALSE);
    if (CQNImageList* grid = Grid())
        grid->SetFramePictures(TRUE);

    CBackgroundSampleTreeProfile profile;
    profile.Load(kExchangeLoad);
    // The flag is read and cleared together, so a panel made later in the same run goes by the
    // stored size and path.
    const bool first = g_samplesFirstOpening;
    g_samplesFirstOpening = false;
    m_sizer.SetSizeIndex(first ? 2 : profile.sizeLevel);
    // Levels that are missing or negative in the profile become -1: a stored path of 1, 4 gives 1,
    // 4 and then -1 for the rest.
    for (std::size_t i = 0; i < m_stored.size(); ++i)
        m_stored[i] = i < profile.path.size() && profile.path[i] >= 0 ? profile.path[i] : -1;
    m_storedLibrary = profile.library;
    m_splitter.Capture(m_hWnd, m_treeRect, m_gridRect, profile.splitter);
    m_splitter.Create();

    // The tree needs its window and an open library before Fill, and the flag for following the
    // stored path must be set before Fill as well, since ListFilled reads it.
    m_tree.Attach(m_hWnd);
    m_tree.OpenCurrent();
    m_sizer.LayOut(Grid());
    // A path never stored (its first entry is not this kind) has nothing to follow.
    m_followingStored = !first && m_stored[0] == kKind;
    m_tree.Fill(m_followingStored ? &m_stored : nullptr);
    // Cleared straight after the fill, so a category opened later by the user starts at its first
    // thumbnail and not at the stored position.
    m_followingStored = false;
    m_reviewer.Attach(m_hWnd);
    UpdateControls();
    return TRUE;
}

// Selects a thumbnail once a list has been filled. Grid positions count from 1 while stored path
// entries count from 0: at depth 3 with m_stored[2] = 5 the position is 6, cut to 4 if the grid
// holds only four. A stored -1 gives position 1.
void CBackgroundSampleTreePanel::ListFilled() {
    CQNImageList* grid = Grid();
    if (!grid || grid->GetCount() < 1)
        return;
    int position = 1;
    const int depth = m_tree.ListDepth();
    // Back at the sample chosen last, when this is still its library.
    if (m_followingStored && depth >= 2 && m_tree.LibraryName() == m_storedLibrary)
        position = std::max<int>(0, m_stored[static_cast<std::size_t>(depth - 1)]) + 1;
    position = std::min(position, grid->GetCount());
    grid->AccessSetCurSel(position);
    grid->AccessSetTopIndex(position);
    m_tree.SetListPosition(position);
}

// Selection 0 means no current thumbnail and gives an empty name, as does a missing grid.
std::wstring CBackgroundSampleTreePanel::CurrentSampleFile() {
    CQNImageList* grid = Grid();
    const int current = grid ? grid->AccessCurSel() : 0;
    return current > 0 ? m_tree.ItemFile(current, true) : std::wstring();
}

bool CBackgroundSampleTreePanel::IsPlainBackgroundSample() {
    CQNImageList* grid = Grid();
    const int current = grid ? grid->AccessCurSel() : 0;
    // Both records start zeroed because they are released below whether or not they were read.
    PCXP_ITEMDATA sample{}, category{};
    const bool read = current > 0 && m_tree.ItemRecord(current, sample);
    // Item 0 stands for the category itself. If it cannot be read, its flags count as 0 and the
    // sample's own flags decide.
    const bool categoryRead = read && m_tree.ItemRecord(0, category);
    const bool plain = read && background::IsPlainSample(sample.flags, categoryRead ? category.flags : 0);
    CPartsLibraryManager::FreeItemData(sample);
    CPartsLibraryManager::FreeItemData(category);
    return plain;
}

// Common end of click, Enter and review. Without an open library or a current thumbnail nothing
// happens; otherwise the tree learns the position before the host sets the background, and the
// buttons are brought up to date last.
void CBackgroundSampleTreePanel::Choose() {
    CQNImageList* grid = Grid();
    const int current = grid ? grid->AccessCurSel() : 0;
    if (!m_tree.IsOpen() || current < 1)
        return;
    m_tree.SetListPosition(current);
    m_host.ChooseSample();
    UpdateControls();
}

// May be called before the window exists, and then does nothing. With an empty grid all four
// buttons are disabled; otherwise the size buttons also depend on whether the sizer can go further
// in that direction.
void CBackgroundSampleTreePanel::UpdateControls() {
    if (!m_hWnd)
        return;
    CQNImageList* grid = Grid();
    const bool pictures = grid && grid->GetCount() > 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, kSmaller), pictures && m_sizer.CanShrink(grid));
    ::EnableWindow(::GetDlgItem(m_hWnd, kLarger), pictures && m_sizer.CanGrow(grid));
    ::EnableWindow(::GetDlgItem(m_hWnd, kReview), pictures);
    ::EnableWindow(::GetDlgItem(m_hWnd, kSpeed), pictures);
}

void CBackgroundSampleTreePanel::StepSize(int step) {
    // No sound and no update when the size did not change, for instance at the end of the range.
    if (!m_sizer.Step(Grid(), step))
        return;
    Sound(kChangeSound);
    UpdateControls();
}

void CBackgroundSampleTreePanel::OnReviewButton() {
    // When Toggle reports true the current thumbnail is applied at once, without waiting for the
    // first timer tick.
    if (m_reviewer.Toggle(Grid(), m_host.ReviewSeconds()))
        Choose();
}

void CBackgroundSampleTreePanel::StopReview() { m_reviewer.Stop(); }

void CBackgroundSampleTreePanel::OnReviewTick() {
    // Each step goes to the card's background, whatever frame is selected.
    if (m_reviewer.Tick(Grid()) == 0)
        return;
    // The background is set before the review goes on, and the seconds are read anew, so a speed
    // chosen during a run counts from the next step.
    Choose();
    m_reviewer.Continue(m_host.ReviewSeconds());
}

// Places the controls by how far the client area has grown beyond its initial size. Growth below
// zero counts as zero, so a smaller window leaves the controls at their original extent. Nothing
// is moved until the initial size is known.
void CBackgroundSampleTreePanel::LayOut(int width, int height) {
    if (m_initialClient.cx == 0)
        return;
    const int dx = std::max(0, width - static_cast<int>(m_initialClient.cx));
    const int dy = std::max(0, height - static_cast<int>(m_initialClient.cy));
    const auto move = [this](int id, const RECT& from, int x, int y, int w, int h) {
        ::MoveWindow(::GetDlgItem(m_hWnd, id), from.left + x, from.top + y, from.right - from.left + w,
                     from.bottom - from.top + h, TRUE);
    };
    // The tree reaches to the bar, the grid and its label start after it.
    m_splitter.Place(dx, dy);
    // Read after Place, which has just fitted the bar to the new size.
    const int shift = m_splitter.Shift();
    move(kTree, m_treeRect, 0, 0, shift, dy);
    // The grid gives up on the left what the tree gains: with dx 100 and shift 20 it moves right
    // by 20 and widens by 80, so its right edge still follows the window by 100.
    move(kGrid, m_gridRect, shift, 0, dx - shift, dy);
    move(kLabel, m_labelRect, shift, 0, 0, 0);
    move(kLarger, m_largerRect, dx, 0, 0, 0);
    move(kSmaller, m_smallerRect, dx, 0, 0, 0);
    move(kLibraryName, m_nameRect, 0, 0, dx, 0);
    move(kSwitch, m_switchRect, dx, 0, 0, 0);
    move(kCatalogSearch, m_searchRect, dx, 0, 0, 0);
    move(kReview, m_reviewRect, 0, dy, 0, 0);
    move(kSpeed, m_speedRect, 0, dy, 0, 0);
    // The grid has a new width by now, so its thumbnails are arranged again before the size
    // buttons are checked.
    m_sizer.LayOut(Grid());
    UpdateControls();
}

void CBackgroundSampleTreePanel::SaveProfile() {
    CBackgroundSampleTreeProfile profile;
    // Loaded first so that values not set below keep what was stored; with no tree selection that
    // is the path, the library and the thumbnail size.
    profile.Load(kExchangeLoad);
    profile.splitter = m_splitter.Left();
    if (m_parts && m_tree.IsOpen()) {
        const std::string name = m_tree.LibraryName();
        if (!name.empty())
            m_parts->SetCurrentLibrary(kKind, name);
    }
    if (TreeView_GetSelection(m_tree.Tree())) {
        const SampleTreePath& path = m_tree.Path();
        profile.path.assign(path.begin(), path.end());
        // Any entry below -1 is stored as -1, the one mark for an unused level.
        for (std::int32_t& entry : profile.path)
            entry = std::max<std::int32_t>(entry, -1);
        profile.library = m_tree.LibraryName();
        profile.sizeLevel = m_sizer.SizeIndex();
    }
    profile.Load(kExchangeSave);
}

BOOL CBackgroundSampleTreePanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // Tested before the click filter below, which would hand this notification to the base class:
    // the review ends when its button loses the focus.
    if (id == kReview && HIWORD(wParam) == BN_KILLFOCUS) {
        StopReview();
        return TRUE;
    }
    if (HIWORD(wParam) != BN_CLICKED)
        return CBackgroundPage::OnCommand(wParam, lParam);
    switch (id) {
    case kLarger: StepSize(1); return TRUE;
    case kSmaller: StepSize(-1); return TRUE;
    case kReview: OnReviewButton(); return TRUE;
    case kSpeed:
        // A result of 0 leaves the review speed as it was.
        if (const int seconds = ChooseReviewSpeed(m_hWnd, ::GetDlgItem(m_hWnd, kSpeed), m_host.ReviewSeconds()))
            m_host.SetReviewSeconds(seconds);
        return TRUE;
    case kSwitch: m_tree.ChooseFromMenu(kFirstLibraryCommand); return TRUE;
    case kCatalogSearch:
        // A background found changes what the panel's controls offer.
        if (CCatalogCodeSearchDialog(m_hWnd, 2).Run() == IDOK && m_owner)
            m_owner->UpdateControls();
        return TRUE;
    default: return CBackgroundPage::OnCommand(wParam, lParam);
    }
}

BOOL CBackgroundSampleTreePanel::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The splitter sees each notification first. A moved bar needs a full layout at the current
    // client size; one it has merely taken goes no further.
    switch (m_splitter.OnNotify(reinterpret_cast<const NMHDR*>(lParam), result)) {
    case CTreeGridSplitter::Notice::kMoved: {
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        LayOut(client.right, client.bottom);
        return TRUE;
    }
    case CTreeGridSplitter::Notice::kTaken: return TRUE;
    case CTreeGridSplitter::Notice::kOther: break;
    }
    // The base class gets only what neither the splitter nor the tree has handled.
    if (!m_tree.OnNotify(reinterpret_cast<const NMHDR*>(lParam)))
        return CBackgroundPage::OnNotify(wParam, lParam, result);
    *result = 0;
    return TRUE;
}

BOOL CBackgroundSampleTreePanel::PreTranslateMessage(MSG* msg) {
    // Comes before the selection keys and clicks, so a message used to retry a lost library does
    // not also choose a thumbnail.
    if (m_tree.RetryWhileLost(msg))
        return TRUE;
    CQNImageList* grid = Grid();
    if (grid && m_tree.IsOpen() &&
        (IsEnterFor(msg, grid->m_hWnd) || ClicksThumbnail(msg, grid))) {
        // The message is consumed here, so the grid does not process the same key or click again.
        Choose();
        return TRUE;
    }
    return CBackgroundPage::PreTranslateMessage(msg);
}

LRESULT CBackgroundSampleTreePanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kReviewTimer) {
            OnReviewTick();
            return 0;
        }
        break;
    // An unfinished drag is dropped when the system cancels the current mode; the message still
    // goes on to the base class.
    case WM_CANCELMODE: m_splitter.CancelDrag(); break;
    case WM_DESTROY:
        // Done ahead of the base class, while the child controls still exist: SaveProfile asks the
        // tree view for its selection.
        StopReview();
        SaveProfile();
        break;
    default: break;
    }
    const LRESULT result = CBackgroundPage::WindowProc(message, wParam, lParam);
    // The layout follows the base class's own handling of the size. A minimised window reports 0
    // by 0, which LayOut treats as no growth.
    if (message == WM_SIZE)
        LayOut(LOWORD(lParam), HIWORD(lParam));
    return result;
}
