/*
 * Runs the sample page: a category tree, a thumbnail grid and the buttons around them, over one
 * parts library at a time. Selecting a category sets m_path and fills the grid; Enter, a click on
 * the current thumbnail or the auto review then goes through LoadSampleCard, which resolves the
 * path to a file and hands it to the host. m_libraryOpen governs all of it: a failed read goes to
 * MarkClosed, UpdateControls empties the page, and RetryOpening or ChooseLibrary can bring it
 * back. LayOut derives its positions from the rectangles kept by OnInitDialog.
 */
#include "card/message/samples/SampleListPanel.h"

#include "card/message/samples/CatalogCodeSearchDialog.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "card/ScopedWaitCursor.h"
#include "card/design/PartsCategoryTree.h"
#include "card/message/samples/ReviewSpeedMenu.h"
#include "card/message/samples/SampleListProfile.h"
#include "card/message/samples/ThumbnailReview.h"
#include "controls/list/QNImageList.h"
#include "filer/FilerNotify.h"
#include "misc/core/Cp932.h"
#include "misc/win/WideText.h"
#include "card/message/samples/core/SampleExport.h"
#include "services/content/PartsLibraryManager.h"
#include "services/settings/ProfileStore.h"
#include "services/phrases/PartsLibraryMenu.h"
#include "uilib/controls/QxCustomControl.h"

namespace {

constexpr int kFolderSound = 10;
constexpr int kCategorySound = 11;
constexpr int kLoadSound = 12;
constexpr int kChangeSound = 13;
constexpr UINT kHelpCommand = 32926;
constexpr UINT kCloseScreenCommand = 32966;
constexpr UINT kOpenFileCommand = 32771;

// The parts attribute of an orientation button: bit 1 portrait, bit 2
// landscape; bit 4 (pictures of either orientation) always shows.
std::uint32_t AttributeOf(int button) {
    switch (button) {
    case CSampleListPanel::kPortrait: return 5;
    case CSampleListPanel::kLandscape: return 6;
    default: return 7;
    }
}

// The order ties each id to its slot in m_bottomRects: OnInitDialog fills the slots and LayOut
// reads them by the same index.
constexpr int kBottomButtons[] = {CSampleListPanel::kPortrait, CSampleListPanel::kLandscape, CSampleListPanel::kBoth,
                                  CSampleListPanel::kOpenFile, CSampleListPanel::kReview,
                                  CSampleListPanel::kReviewSpeed};
static_assert(std::size(kBottomButtons) == CSampleListPanel::kBottomCount);

RECT ChildRect(HWND dialog, int id) {
    RECT rect{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void MoveTo(HWND dialog, int id, const RECT& rect) {
    ::MoveWindow(::GetDlgItem(dialog, id), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

}  // namespace

CSampleListPanel::CSampleListPanel(CPartsLibraryManager* libraries, Host host)
    : CW2Dialog(kTemplateId), m_libraries(libraries), m_host(std::move(host)) {
    // -1 marks an unused level of the path, and so its end.
    m_path.fill(-1);
    m_wDialogOptions |= kDialogNoWindowless;
}

CSampleListPanel::~CSampleListPanel() {
    // The window goes while this class is still whole: WM_DESTROY then reaches WindowProc below,
    // which saves the settings through members that would be gone by the time the base destructor
    // runs.
    if (m_hWnd)
        DestroyWindow();
}

void CSampleListPanel::Sound(int id) const {
    if (m_soundsOn && m_host.playSound)
        m_host.playSound(id);
}

CQNImageList* CSampleListPanel::Grid() const { return CQNImageList::FromDialogItem(m_hWnd, kGrid); }

BOOL CSampleListPanel::OnInitDialog() {
    CW2Dialog::OnInitDialog();
    m_reviewer.Attach(m_hWnd, false);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // The sizes and places from the template are the base of every later LayOut, so they are taken
    // before anything moves. Until m_initial is set, LayOut returns at once, which covers a
    // WM_SIZE that comes early.
    m_initial = {client.right, client.bottom};
    m_treeRect = ChildRect(m_hWnd, kTree);
    m_gridRect = ChildRect(m_hWnd, kGrid);
    m_largerRect = ChildRect(m_hWnd, kLarger);
    m_smallerRect = ChildRect(m_hWnd, kSmaller);
    m_nameRect = ChildRect(m_hWnd, kLibraryName);
    m_switchRect = ChildRect(m_hWnd, kSwitch);
    m_searchRect = ChildRect(m_hWnd, kCatalogSearch);
    for (int i = 0; i < kBottomCount; ++i)
        m_bottomRects[static_cast<std::size_t>(i)] = ChildRect(m_hWnd, kBottomButtons[i]);
    m_listLabelRect = ChildRect(m_hWnd, kListLabel);
    SetRightEdgeControls(::GetDlgItem(m_hWnd, kHelpButton), ::GetDlgItem(m_hWnd, kCloseButton));

    const CSampleListProfile profile;
    m_sizer.SetSizeIndex(profile.sizeIndex);
    m_splitter.Capture(m_hWnd, m_treeRect, m_gridRect, profile.splitterX);
    m_lastItem = std::max<int>(1, profile.lastItem);
    // The stored orientation is an offset from kPortrait, held to 0 to 2 so that an odd stored
    // value still names one of the three buttons. This and CheckRadioButton need the three ids to
    // be consecutive.
    m_orientationButton = kPortrait + std::clamp<int>(profile.orientation, 0, 2);
    SetReviewSpeed(profile.reviewSpeed);

    static constexpr std::pair<int, const char*> kTips[] = {
        {kPortrait, "縦置きサンプルを表示"},       {kLandscape, "横置きサンプルを表示"},
        {kBoth, "縦置き・横置きサンプルを表示"},   {kLarger, "表示サイズを大きく"},
        {kSmaller, "表示サイズを小さく"},          {kSwitch, "サンプル切替"},
        {kReview, "サンプル自動確認の実行／停止"}, {kReviewSpeed, "確認速度の設定"},
        {kCatalogSearch, "冊子のコードからサンプルを選択"},
    };
    for (const auto& [id, tip] : kTips)
        AddItemTool(::GetDlgItem(m_hWnd, id), qn::misc::Utf8ToCp932(tip).c_str(), FALSE);

    // Without a library manager the count is 0 as well, so the calls after the early return can
    // rely on m_libraries.
    m_libraryCount = m_libraries ? m_libraries->GetLibraryCount(kKind) : 0;
    if (m_libraryCount == 0) {
        ShowNotInstalled();
        return TRUE;
    }
    OpenCurrentLibrary();
    m_splitter.Create();
    SetSampleTreeImages(::GetDlgItem(m_hWnd, kTree));
    if (CQNImageList* grid = Grid()) {
        grid->SetShowCaptions(TRUE);
        grid->SetFramePictures(TRUE);
    }
    ::CheckRadioButton(m_hWnd, kPortrait, kBoth, m_orientationButton);
    // The filter must be set before the tree is filled, as filling it also fills the grid for the
    // first category.
    ApplyOrientationAttribute();
    FillTree();
    LayoutList();
    UpdateControls();
    return TRUE;
}

// An empty current name and a failed opening both leave the library closed and its label blank.
// Switching needs an open library and a second one to go to. May only be called with a library
// manager at hand.
bool CSampleListPanel::OpenCurrentLibrary() {
    std::string name;
    m_libraries->GetCurrentLibrary(kKind, name, false);
    m_libraryOpen = !name.empty() && m_libraries->OpenPartsSlot(kKind, name);
    ShowLibraryName(m_libraryOpen ? name : std::string());
    ::EnableWindow(::GetDlgItem(m_hWnd, kSwitch), m_libraryOpen && m_libraryCount > 1);
    return m_libraryOpen;
}

void CSampleListPanel::ShowLibraryName(const std::string& name) {
    ShowPartsLibrary(*m_libraries, kKind, ::GetDlgItem(m_hWnd, kLibraryName), name);
}

std::string CSampleListPanel::LibraryName() const { return ShownPartsLibrary(::GetDlgItem(m_hWnd, kLibraryName)); }

void CSampleListPanel::ShowNotInstalled() {
    for (int id : {kTree, kGrid, kLarger, kSmaller, kPortrait, kLandscape, kBoth, kLibraryName, kSwitch, kListLabel,
                   kReview, kReviewSpeed}) {
        HWND item = ::GetDlgItem(m_hWnd, id);
        // Disabled first: the grid redoes its scroll bar when disabled.
        ::EnableWindow(item, FALSE);
        ::ShowWindow(item, SW_HIDE);
    }
    HWND notice = ::GetDlgItem(m_hWnd, kNotInstalled);
    ::SetWindowTextW(notice, kNotInstalledNotice);
    MoveTo(m_hWnd, kNotInstalled, {m_treeRect.left, m_treeRect.top, m_gridRect.right, m_treeRect.top + 40});
    ::EnableWindow(notice, TRUE);
    ::ShowWindow(notice, SW_SHOW);
}

void CSampleListPanel::ApplyOrientationAttribute() {
    if (m_libraries)
        m_libraries->SetAttribute(AttributeOf(m_orientationButton));
}

void CSampleListPanel::ReopenLibrary() {
    if (!m_hWnd || m_libraryCount == 0)
        return;
    // Other screens filter the shared parts list their own way meanwhile.
    ApplyOrientationAttribute();
    // An open library needs only its filter back; a closed one gets a new try with the name still
    // shown.
    if (m_libraryOpen)
        return;
    const std::string name = LibraryName();
    if (!name.empty() && m_libraries->OpenPartsSlot(kKind, name)) {
        m_libraryOpen = true;
        FillTree();
    }
}

// Rebuilds the tree from the root and selects its way down to the first category, which fills the
// grid through OnTreeSelChanged. Sounds are off meanwhile, since the selections made here are not
// the user's.
void CSampleListPanel::FillTree() {
    HWND tree = ::GetDlgItem(m_hWnd, kTree);
    m_soundsOn = false;
    if (m_libraryOpen) {
        // Deleting items can make the tree send selection changes; OnTreeSelChanged must not act
        // on items that are going.
        m_suppressTreeNotify = true;
        TreeView_DeleteAllItems(tree);
        m_suppressTreeNotify = false;
        m_path.fill(-1);
        m_path[0] = kKind;
        if (FillTreeLevel(2, TVI_ROOT)) {
            // Down through the first children to the first category of designs.
            m_expandOnSelect = true;
            // Selecting or expanding can fail to read and so close the library, which empties the
            // tree; the loop goes on only while it is open.
            for (HTREEITEM item = TreeView_GetRoot(tree); item && m_libraryOpen;
                 item = TreeView_GetChild(tree, item)) {
                TreeView_SelectItem(tree, item);
                if (!IsFolderItem(item))
                    break;
                TreeView_Expand(tree, item, TVE_EXPAND);
            }
            m_expandOnSelect = false;
        }
    }
    UpdateControls();
    m_soundsOn = true;
}

bool CSampleListPanel::IsFolderItem(HTREEITEM item) const { return IsPartsTreeFolder(::GetDlgItem(m_hWnd, kTree), item); }

bool CSampleListPanel::FillTreeLevel(int depth, HTREEITEM parent) {
    if (!m_libraries)
        return false;
    if (!FillPartsTreeLevel(::GetDlgItem(m_hWnd, kTree), *m_libraries, m_path, depth, parent)) {
        // Only a failure at a depth below kSampleTreeDepth counts as an unreadable library.
        if (depth <= kSampleTreeDepth - 1)
            MarkClosed();
        return false;
    }
    return true;
}

SampleTreePath CSampleListPanel::PathOfItem(HTREEITEM item) const {
    return PartsTreePathOf(::GetDlgItem(m_hWnd, kTree), item, kKind);
}

void CSampleListPanel::OnTreeExpanding(HTREEITEM item) {
    if (!m_libraries)
        return;
    m_suppressTreeNotify = true;
    const bool read = ExpandPartsTreeItem(::GetDlgItem(m_hWnd, kTree), *m_libraries, m_path, kKind, item);
    m_suppressTreeNotify = false;
    if (!read)
        MarkClosed();
}

void CSampleListPanel::OnTreeSelChanged(HTREEITEM item) {
    HWND tree = ::GetDlgItem(m_hWnd, kTree);
    if (m_suppressTreeNotify || !item || !TreeView_GetRoot(tree))
        return;
    // A folder shows no designs: the grid is emptied, and m_listDepth 0 makes LoadSampleCard give
    // up and OnOrientation change only the filter until a category is selected.
    if (IsFolderItem(item)) {
        Sound(kFolderSound);
        if (CQNImageList* grid = Grid())
            grid->ResetContent();
        m_listDepth = 0;
        if (m_expandOnSelect)
            TreeView_Expand(tree, item, TVE_EXPAND);
        UpdateControls();
    } else {
        Sound(kCategorySound);
        m_path = PathOfItem(item);
        // One level more than the category's path, for the design itself: a path length of 3 fills
        // the list at depth 4.
        FillList(SampleTreePathLength(m_path) + 1);
    }
    m_expandOnSelect = false;
}

void CSampleListPanel::FillList(int depth) {
    CQNImageList* grid = Grid();
    // Depth 2 is the least, so that the design's number, written at depth - 1, never overwrites
    // the kind in m_path[0].
    if (!grid || !m_libraries || depth < 2 || depth >= kSampleTreeDepth)
        return;
    if (!FillPartsThumbnails(*grid, *m_libraries, kKind, LibraryName(), m_path, depth, true)) {
        MarkClosed();
        return;
    }
    const auto last = static_cast<std::size_t>(depth - 1);
    m_listDepth = depth;
    m_path[last] = 0;
    // Thumbnails count from 1. Selecting the first loads nothing, but gives Enter and the auto
    // review a place to start.
    if (grid->GetCount() > 0)
        grid->AccessSetCurSel(1);
    UpdateControls();
}

void CSampleListPanel::ClickThumbnail(int index) {
    CQNImageList* grid = Grid();
    if (!grid || index < 1 || index > grid->GetCount())
        return;
    if (grid->AccessCurSel() == index)
        LoadSampleCard();
    else
        grid->AccessSetCurSel(index);
}

bool CSampleListPanel::LoadSampleCard(bool fromReview) {
    CQNImageList* grid = Grid();
    const int current = grid ? grid->AccessCurSel() : 0;
    if (!m_libraryOpen || !m_libraries || current < 1 || m_listDepth < 2)
        return false;
    const auto last = static_cast<std::size_t>(m_listDepth - 1);
    // The grid counts from 1 and the path from 0, and -1 closes the path: at depth 3 the fourth
    // thumbnail sets m_path[2] to 3 and m_path[3] to -1.
    m_path[last] = current - 1;
    m_path[last + 1] = -1;
    m_lastItem = current;
    std::wstring file;
    bool found = false;
    {
        const ScopedWaitCursor wait;
        found = m_libraries->GetItemFilePath(kKind, LibraryName(), m_path.data(), m_listDepth, true, file);
    }
    if (!found) {
        // A path that gives no file is taken to mean that the library can no longer be read, so
        // the page closes it and waits for a retry.
        MarkClosed();
        return false;
    }
    Sound(kLoadSound);
    // The second argument tells the host whether the user or the review asked. An absent load
    // callback counts as a failure, which ends a review.
    const bool loaded = m_host.load && m_host.load(file, !fromReview);
    if (loaded && fromReview)
        ExportReviewedSample(file);
    return loaded;
}

// Runs for each design the review has loaded. The setting is read afresh each time, so a change
// counts from the next design; if its key does not open, the plan is made from an empty text. Only
// kBadScale is reported to the user; any other result but kExport passes in silence.
void CSampleListPanel::ExportReviewedSample(const std::wstring& sampleFile) {
    CProfileReader machine;
    char value[MAX_PATH + 8] = {};
    if (machine.Open(kContentRootKey))
        machine.GetString(nullptr, "ConvSample", value, sizeof value, "");
    machine.Close();
    const SampleExport plan = PlanSampleExport(qn::misc::Cp932ToUtf16(value), qn::misc::ToU16(sampleFile));
    if (plan.result == SampleExport::kBadScale) {
        if (m_host.showMessage)
            m_host.showMessage(L"出力できませんでした");
    } else if (plan.result == SampleExport::kExport && m_host.exportImage) {
        m_host.exportImage(qn::misc::ToWide(plan.file), plan.scale);
    }
}

void CSampleListPanel::SetReviewSpeed(int seconds) { m_reviewSpeed = std::clamp(seconds, 1, 5); }

void CSampleListPanel::OnReviewButton() {
    if (!m_libraryOpen && !m_reviewer.IsRunning())
        return;
    // When Toggle answers true the current design is loaded at once, without waiting for a tick; a
    // failed load ends the review.
    if (m_reviewer.Toggle(Grid(), m_reviewSpeed) && !LoadSampleCard(true))
        StopReview();
}

void CSampleListPanel::StopReview() { m_reviewer.Stop(); }

void CSampleListPanel::OnReviewTick() {
    // The grid scrolls so that the design shown stays in sight.
    if (m_reviewer.Tick(Grid()) == 0)
        return;
    if (!LoadSampleCard(true)) {
        StopReview();
        return;
    }
    // Continue comes after the load and takes the speed as it is now, so a speed chosen during a
    // review counts from the next step.
    m_reviewer.Continue(m_reviewSpeed);
}

void CSampleListPanel::ShowSpeedMenu() {
    if (const int seconds = ChooseReviewSpeed(m_hWnd, ::GetDlgItem(m_hWnd, kReviewSpeed), m_reviewSpeed))
        SetReviewSpeed(seconds);
}

void CSampleListPanel::OnOrientation(int button) {
    ::CheckRadioButton(m_hWnd, kPortrait, kBoth, button);
    if (button == m_orientationButton)
        return;
    Sound(kChangeSound);
    m_orientationButton = button;
    ApplyOrientationAttribute();
    // A folder's selection shows no thumbnails: only the filter changes.
    if (m_listDepth < 2 || !m_libraryOpen)
        return;
    FillList(m_listDepth);
    LayoutList();
}

void CSampleListPanel::LayoutList() { m_sizer.LayOut(Grid()); }

void CSampleListPanel::OnLarger() { StepSize(1); }

void CSampleListPanel::OnSmaller() { StepSize(-1); }

void CSampleListPanel::StepSize(int step) {
    if (!m_sizer.Step(Grid(), step))
        return;
    Sound(kChangeSound);
    UpdateControls();
}

void CSampleListPanel::UpdateControls() {
    // Called after the library's state or the grid's content changes, to bring the controls in
    // line with both. With no library installed it does nothing, which keeps the notice from
    // ShowNotInstalled standing.
    if (!m_hWnd || m_libraryCount == 0)
        return;
    bool smaller = m_libraryOpen && m_sizer.CanShrink(Grid());
    bool larger = m_libraryOpen && m_sizer.CanGrow(Grid());
    // A closed library must leave no items on screen that lead into it: tree and grid are emptied
    // and m_listDepth goes back to 0.
    if (!m_libraryOpen) {
        m_suppressTreeNotify = true;
        TreeView_DeleteAllItems(::GetDlgItem(m_hWnd, kTree));
        m_suppressTreeNotify = false;
        if (CQNImageList* grid = Grid())
            grid->ResetContent();
        m_listDepth = 0;
        smaller = larger = false;
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, kSmaller), smaller);
    ::EnableWindow(::GetDlgItem(m_hWnd, kLarger), larger);
    for (int id : {kPortrait, kLandscape, kBoth})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), m_libraryOpen);
    CQNImageList* grid = Grid();
    const bool thumbnails = m_libraryOpen && grid && grid->GetCount() > 0;
    for (int id : {kReview, kReviewSpeed})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), thumbnails);
    // A library that cannot be read says so over the emptied tree.
    HWND notice = ::GetDlgItem(m_hWnd, kNotInstalled);
    ::SetWindowTextW(notice, m_libraryOpen ? L"" : kUnreadableNotice);
    ::EnableWindow(notice, !m_libraryOpen);
    ::ShowWindow(::GetDlgItem(m_hWnd, kTree), m_libraryOpen ? SW_SHOW : SW_HIDE);
    ::ShowWindow(notice, m_libraryOpen ? SW_HIDE : SW_SHOW);
}

void CSampleListPanel::MarkClosed() {
    m_libraryOpen = false;
    UpdateControls();
}

void CSampleListPanel::RetryOpening() {
    if (!m_libraries)
        return;
    m_libraries->RequestRecheck(kKind);
    if (OpenShownPartsLibrary(*m_libraries, kKind, LibraryName(), ::GetDlgItem(m_hWnd, kLibraryName))) {
        m_libraryOpen = true;
        ApplyOrientationAttribute();
        FillTree();
    }
    UpdateControls();
}

void CSampleListPanel::ChooseLibrary(int index) {
    if (!m_libraries)
        return;
    const std::string name = PartsLibraryOfMenuItem(*m_libraries, kKind, index);
    if (name.empty())
        return;
    // If the chosen library does not open, the former one is not brought back: the page shows the
    // unreadable notice instead.
    m_libraryOpen = OpenShownPartsLibrary(*m_libraries, kKind, name, ::GetDlgItem(m_hWnd, kLibraryName));
    if (m_libraryOpen)
        FillTree();
    UpdateControls();
}

void CSampleListPanel::ShowLibraryMenu() {
    if (!m_libraries)
        return;
    const int chosen =
        ChoosePartsLibraryFromMenu(*m_libraries, kKind, m_hWnd, ::GetDlgItem(m_hWnd, kSwitch), kFirstLibraryCommand);
    if (chosen >= 0)
        ChooseLibrary(chosen);
}

void CSampleListPanel::LayOut(int width, int height) {
    // Without a library only the notice stands; the grid must not be woken.
    if (m_initial.cx == 0 || m_libraryCount == 0)
        return;
    // Neither value goes below 0, so the layout never gets smaller than the template. Started at
    // 600 wide, a width of 750 gives a dx of 150, and 500 a dx of 0. All places are reckoned from
    // the starting rectangles, so repeated resizing adds up no error.
    const int dx = std::max(0, width - static_cast<int>(m_initial.cx));
    const int dy = std::max(0, height - static_cast<int>(m_initial.cy));
    HWND grid = ::GetDlgItem(m_hWnd, kGrid);
    RECT before{};
    ::GetWindowRect(grid, &before);
    // The tree reaches to the bar, the grid from it to what the panel gained;
    // the bar gives way when the grid would get too narrow.
    const int gridRight = m_gridRect.right + dx;
    // The bar is placed for the new size first; only then is Shift asked how far it stands from
    // its start. The tree's right and the grid's left edge move by the same shift, which keeps the
    // gap between them.
    m_splitter.Place(dx, dy);
    const int shift = m_splitter.Shift();
    MoveTo(m_hWnd, kTree, {m_treeRect.left, m_treeRect.top, m_treeRect.right + shift, m_treeRect.bottom + dy});
    MoveTo(m_hWnd, kGrid, {m_gridRect.left + shift, m_gridRect.top, gridRight, m_gridRect.bottom + dy});
    MoveTo(m_hWnd, kListLabel, {m_listLabelRect.left + shift, m_listLabelRect.top, m_listLabelRect.right + shift,
                                m_listLabelRect.bottom});
    MoveTo(m_hWnd, kLibraryName, {m_nameRect.left, m_nameRect.top, m_nameRect.right + dx, m_nameRect.bottom});
    for (auto [id, rect] : {std::pair{kLarger, m_largerRect}, std::pair{kSmaller, m_smallerRect},
                            std::pair{kSwitch, m_switchRect}, std::pair{kCatalogSearch, m_searchRect}})
        MoveTo(m_hWnd, id, {rect.left + dx, rect.top, rect.right + dx, rect.bottom});
    // The buttons below the lists go down with them.
    for (int i = 0; i < kBottomCount; ++i) {
        const RECT& rect = m_bottomRects[static_cast<std::size_t>(i)];
        MoveTo(m_hWnd, kBottomButtons[i], {rect.left, rect.top + dy, rect.right, rect.bottom + dy});
    }
    RECT after{};
    ::GetWindowRect(grid, &after);
    // The thumbnails are laid out again only if the grid itself changed; the size buttons follow,
    // as the sizer judges by the grid what is possible.
    if (!::EqualRect(&before, &after)) {
        LayoutList();
        UpdateControls();
    }
}

void CSampleListPanel::MoveSplitter(int left) {
    m_splitter.MoveTo(left);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    LayOut(client.right, client.bottom);
}

void CSampleListPanel::OnDestroyPanel() {
    // With nothing installed the page was never fully set up, so the saved settings are left as
    // they are.
    if (m_libraryCount == 0)
        return;
    const std::string name = LibraryName();
    // Only a library that is open at the end is remembered as the current one.
    if (m_libraries && m_libraryOpen && !name.empty())
        m_libraries->SetCurrentLibrary(kKind, name);
    CSampleListProfile profile;
    if (CQNImageList* grid = Grid())
        profile.lastItem = std::max(grid->AccessCurSel(), 1);
    profile.orientation = m_orientationButton - kPortrait;
    profile.sizeIndex = m_sizer.SizeIndex();
    profile.splitterX = m_splitter.Left();
    profile.reviewSpeed = static_cast<std::int16_t>(m_reviewSpeed);
    profile.Save();
}

BOOL CSampleListPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // The review stops when its button loses the keyboard.
    if (id == kReview && HIWORD(wParam) == BN_KILLFOCUS) {
        StopReview();
        return TRUE;
    }
    if (HIWORD(wParam) != BN_CLICKED)
        return CW2Dialog::OnCommand(wParam, lParam);
    switch (id) {
    case kLarger: OnLarger(); return TRUE;
    case kSmaller: OnSmaller(); return TRUE;
    case kSwitch: ShowLibraryMenu(); return TRUE;
    case kCatalogSearch: CCatalogCodeSearchDialog(m_hWnd, 0).Run(); return TRUE;
    case kReview: OnReviewButton(); return TRUE;
    case kReviewSpeed: ShowSpeedMenu(); return TRUE;
    case kPortrait:
    case kLandscape:
    case kBoth: OnOrientation(id); return TRUE;
    case kOpenFile:
        if (m_host.sendCommand)
            m_host.sendCommand(kOpenFileCommand);
        return TRUE;
    case kHelpButton:
        if (m_host.sendCommand)
            m_host.sendCommand(kHelpCommand);
        return TRUE;
    case kCloseButton:
        if (m_host.sendCommand)
            m_host.sendCommand(kCloseScreenCommand);
        return TRUE;
    default: return CW2Dialog::OnCommand(wParam, lParam);
    }
}

BOOL CSampleListPanel::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The splitter sees each notification first. A moved bar needs a new layout, while kTaken
    // needs nothing more.
    switch (m_splitter.OnNotify(header, result)) {
    case CTreeGridSplitter::Notice::kMoved: {
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        LayOut(client.right, client.bottom);
        return TRUE;
    }
    case CTreeGridSplitter::Notice::kTaken: return TRUE;
    case CTreeGridSplitter::Notice::kOther: break;
    }
    if (!header || header->idFrom != static_cast<UINT_PTR>(kTree))
        return CW2Dialog::OnNotify(wParam, lParam, result);
    switch (header->code) {
    // Both forms share one cast, as only the item handle is read and the wide and ANSI structures
    // lay it out alike.
    case TVN_SELCHANGEDW:
    case TVN_SELCHANGEDA:
        OnTreeSelChanged(reinterpret_cast<const NMTREEVIEWW*>(lParam)->itemNew.hItem);
        break;
    case TVN_ITEMEXPANDINGW:
    case TVN_ITEMEXPANDINGA: {
        const auto* change = reinterpret_cast<const NMTREEVIEWW*>(lParam);
        if (change->action & TVE_EXPAND)
            OnTreeExpanding(change->itemNew.hItem);
        // An expansion uses up the flag, so that a later selection made by the program does not
        // open a folder.
        m_expandOnSelect = false;
        break;
    }
    case NM_CLICK:
    // A click or key says that the next selection is the user's, and OnTreeSelChanged then opens a
    // folder as it is selected. The result 0 set below lets an expansion go ahead.
    case TVN_KEYDOWN: m_expandOnSelect = true; break;
    default: break;
    }
    *result = 0;
    return TRUE;
}

BOOL CSampleListPanel::PreTranslateMessage(MSG* msg) {
    HWND grid = ::GetDlgItem(m_hWnd, kGrid);
    const bool enter = msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN;
    // Runs before the grid handles the message, so a press on a thumbnail not yet current falls
    // through and only selects it. Messages answered with TRUE do not reach the grid.
    if (m_libraryCount > 0 && msg->hwnd == grid) {
        // With the library closed, the grid is where the user asks for another try: Enter or a
        // press there reopens it.
        if (!m_libraryOpen && (enter || msg->message == WM_LBUTTONDOWN)) {
            RetryOpening();
            return TRUE;
        }
        if (enter) {
            LoadSampleCard();
            return TRUE;
        }
        // Only a click on the thumbnail already current loads it.
        if (PressesCurrentThumbnail(msg, Grid(), false)) {
            LoadSampleCard();
            return TRUE;
        }
    }
    return CW2Dialog::PreTranslateMessage(msg);
}

LRESULT CSampleListPanel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE: {
        const LRESULT result = CW2Dialog::WindowProc(msg, wParam, lParam);
        LayOut(LOWORD(lParam), HIWORD(lParam));
        return result;
    }
    case WM_TIMER:
        if (wParam == kReviewTimer) {
            OnReviewTick();
            return 0;
        }
        break;
    case WM_DESTROY:
        // The child windows still exist at WM_DESTROY, and OnDestroyPanel needs them: it reads the
        // library name and the current thumbnail from them. The review stops first, so that no
        // tick loads a design into a page being taken down.
        StopReview();
        OnDestroyPanel();
        break;
    default: break;
    }
    return CW2Dialog::WindowProc(msg, wParam, lParam);
}
