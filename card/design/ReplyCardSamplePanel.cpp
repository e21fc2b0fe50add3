/*
 * Shows the sample designs of one paper family and passes the chosen one to the host for loading.
 * The host's paper kind selects a parts kind, InitLibrary opens its library, FillKinds lists the
 * kinds and FillList the thumbnails of the kind chosen; LoadItem turns the current thumbnail into
 * a file for the host. These steps share m_path, an index path that starts with the parts kind,
 * continues with kind and sample, and has -1 after the last index in use. When reading the library
 * fails, MarkClosed empties both lists, and the next click or Enter in them tries to open it
 * again.
 */
#include "card/design/ReplyCardSamplePanel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "card/design/ThumbnailGridLayout.h"
#include "services/content/PartsLibraryManager.h"
#include "services/phrases/PartsLibraryMenu.h"
#include "controls/list/QNImageList.h"
#include "misc/core/Cp932.h"
#include "misc/win/WideText.h"
#include "uilib/controls/QxCustomControl.h"

namespace {

constexpr int kKindSound = 10;
constexpr int kLoadSound = 12;
constexpr int kSizeSound = 13;
// Every orientation of sample shows.
constexpr std::uint32_t kAllOrientations = 7;

RECT ChildRect(HWND dialog, int id) {
    RECT rect{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

CReplyCardSamplePanel::CReplyCardSamplePanel(CPartsLibraryManager* libraries, Host host)
    : m_libraries(libraries), m_host(std::move(host)) {
    m_path.fill(-1);
    m_wDialogOptions |= kDialogNoWindowless;
}

CReplyCardSamplePanel::~CReplyCardSamplePanel() {
    // The window is destroyed here, while the object is still a CReplyCardSamplePanel, so that
    // WM_DESTROY reaches this class's WindowProc and the library choice is stored.
    if (m_hWnd)
        DestroyWindow();
}

bool CReplyCardSamplePanel::CreatePanel(CFwWnd* parent) {
    // The parts kind must be known before Create, because OnInitDialog runs inside it and
    // InitLibrary reads m_partsKind. A family without samples leaves -1 and no window is
    // attempted.
    SelectPartsKind();
    return m_partsKind >= 0 && Create(kTemplateId, parent) != FALSE && m_hWnd;
}

int CReplyCardSamplePanel::PartsKindOfPaper(int paperKind) {
    switch (paperKind) {
    case 0: return 6;
    case 1: return 5;
    case 2: return 7;
    default: return -1;
    }
}

bool CReplyCardSamplePanel::SelectPartsKind() {
    m_partsKind = PartsKindOfPaper(m_host.paperKind ? m_host.paperKind() : -1);
    // m_lastPartsKind starts at -1, so a first call for a family without samples also reports no
    // change.
    if (m_partsKind == m_lastPartsKind)
        return false;
    m_lastPartsKind = m_partsKind;
    // Only the state is reset; the controls keep their old content until the caller runs
    // InitLibrary.
    m_path.fill(-1);
    m_libraryOpen = false;
    m_libraryCount = 0;
    m_suppressListNotify = false;
    return true;
}

void CReplyCardSamplePanel::Sound(int id) const {
    if (m_host.playSound)
        m_host.playSound(id);
}

CQNImageList* CReplyCardSamplePanel::Grid() const { return CQNImageList::FromDialogItem(m_hWnd, kGrid); }

BOOL CReplyCardSamplePanel::OnInitDialog() {
    CQxDialog::OnInitDialog();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // LayOut measures every later size against these rectangles, so they must be taken before
    // anything moves the controls.
    m_initial = {client.right, client.bottom};
    m_gridRect = ChildRect(m_hWnd, kGrid);
    m_largerRect = ChildRect(m_hWnd, kLarger);
    m_smallerRect = ChildRect(m_hWnd, kSmaller);
    m_backRect = ChildRect(m_hWnd, kBack);
    if (CQNImageList* grid = Grid()) {
        grid->SetShowCaptions(TRUE);
        grid->SetFramePictures(TRUE);
    }
    InitLibrary();
    return TRUE;
}

std::string CReplyCardSamplePanel::LibraryName() const { return ShownPartsLibrary(::GetDlgItem(m_hWnd, kLibraryName)); }

bool CReplyCardSamplePanel::InitLibrary() {
    if (!m_hWnd)
        return false;
    m_libraryOpen = false;
    m_libraryCount = 0;
    std::string name;
    if (m_libraries && m_partsKind >= 0) {
        m_libraryCount = m_libraries->GetLibraryCount(m_partsKind);
        m_libraries->GetCurrentLibrary(m_partsKind, name, false);
        // OpenPartsSlot is tried only when the kind has a library and a current name; otherwise
        // the panel comes up closed, with empty lists.
        m_libraryOpen = m_libraryCount > 0 && !name.empty() && m_libraries->OpenPartsSlot(m_partsKind, name);
    }
    if (m_libraries)
        ShowPartsLibrary(*m_libraries, m_partsKind, ::GetDlgItem(m_hWnd, kLibraryName),
                         m_libraryOpen ? name : std::string());
    ::EnableWindow(::GetDlgItem(m_hWnd, kSwitch), m_libraryOpen && m_libraryCount > 1);
    // Each initialisation returns to the starting thumbnail size, so a size chosen for one paper
    // family does not carry over to the next.
    m_sizer.SetSizeIndex(kStartSizeIndex);
    if (m_libraries)
        m_libraries->SetAttribute(kAllOrientations);
    m_path.fill(-1);
    m_path[0] = m_partsKind;
    if (m_libraryOpen) {
        FillKinds();
        FillList();
    } else {
        ::SendDlgItemMessageW(m_hWnd, kKinds, LB_RESETCONTENT, 0, 0);
        if (CQNImageList* grid = Grid())
            grid->ResetContent();
    }
    // FillKinds or FillList may have closed the library on a read error; this call then clears
    // whatever was still filled in.
    UpdateControls();
    LayoutList();
    return m_partsKind >= 0;
}

void CReplyCardSamplePanel::MarkClosed() {
    m_libraryOpen = false;
    UpdateControls();
}

void CReplyCardSamplePanel::FillKinds() {
    HWND kinds = ::GetDlgItem(m_hWnd, kKinds);
    ::SendMessageW(kinds, LB_RESETCONTENT, 0, 0);
    const int count = m_libraries ? m_libraries->GetCount(1, m_path.data()) : 0;
    for (int i = 0; i < count; ++i) {
        m_path[1] = i;
        m_path[2] = -1;
        PCXP_ITEMDATA record;
        if (!m_libraries->GetItemData(2, m_path.data(), record)) {
            MarkClosed();
            return;
        }
        // The name is copied into a string of its own before FreeItemData releases the record it
        // points into.
        const std::wstring name = qn::misc::ToWide(record.name ? std::u16string(record.name) : std::u16string());
        CPartsLibraryManager::FreeItemData(record);
        ::SendMessageW(kinds, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    m_path[2] = -1;
    // Setting the selection by message sends no LBN_SELCHANGE, so the first kind is entered in the
    // path here and callers run FillList themselves.
    m_path[1] = 0;
    ::SendMessageW(kinds, LB_SETCURSEL, 0, 0);
}

void CReplyCardSamplePanel::FillList() {
    CQNImageList* grid = Grid();
    if (!grid || !m_libraries)
        return;
    HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));
    ::SendMessageW(grid->m_hWnd, WM_SETREDRAW, FALSE, 0);
    grid->ResetContent();
    const std::string library = LibraryName();
    m_path[2] = -1;
    const int count = m_path[1] >= 0 ? m_libraries->GetCount(2, m_path.data()) : 0;
    bool failed = false;
    for (int i = 0; i < count; ++i) {
        m_path[2] = i;
        // The -1 ends the path after the sample index: the third sample of the second kind is
        // parts kind, 1, 2, -1.
        m_path[3] = -1;
        std::wstring thumbnail;
        PCXP_ITEMDATA record;
        if (!m_libraries->GetItemFilePath(m_partsKind, library, m_path.data(), 3, false, thumbnail) ||
            !m_libraries->GetItemData(3, m_path.data(), record)) {
            failed = true;
            // Leaving the loop and not the method lets redrawing and the cursor be restored before
            // the library is marked closed.
            break;
        }
        const std::wstring caption = qn::misc::ToWide(record.name ? std::u16string(record.name) : std::u16string());
        CPartsLibraryManager::FreeItemData(record);
        grid->AddItem(thumbnail, caption);
    }
    ::SendMessageW(grid->m_hWnd, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(grid->m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    ::SetCursor(previous);
    if (failed) {
        MarkClosed();
        return;
    }
    // The path counts samples from 0 and the grid counts thumbnails from 1, so index 0 here and
    // selection 1 below mean the same sample.
    m_path[2] = 0;
    if (grid->GetCount() > 0) {
        m_suppressListNotify = true;
        grid->AccessSetCurSel(1);
        m_suppressListNotify = false;
    }
}

void CReplyCardSamplePanel::OnKindChange() {
    const int chosen = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kKinds, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL gives -1 when nothing is selected. Choosing the kind already shown neither
    // refills the grid nor plays a sound.
    if (chosen < 0 || chosen == m_path[1])
        return;
    Sound(kKindSound);
    m_path[2] = -1;
    m_path[1] = chosen;
    FillList();
}

int CReplyCardSamplePanel::ThumbnailAt(POINT gridPoint) const {
    CQNImageList* grid = Grid();
    return grid ? grid->IndexAtPoint(gridPoint, false) : 0;
}

void CReplyCardSamplePanel::ClickThumbnail(int index) {
    CQNImageList* grid = Grid();
    if (!grid || index < 1 || index > grid->GetCount())
        return;
    if (grid->AccessCurSel() == index)
        LoadItem();
    else
        grid->AccessSetCurSel(index);
}

bool CReplyCardSamplePanel::LoadItem() {
    CQNImageList* grid = Grid();
    const int current = grid ? grid->AccessCurSel() : 0;
    if (!m_libraryOpen || !m_libraries || current < 1)
        return false;
    // Thumbnail 3 of the grid is index 2 in the path.
    m_path[2] = current - 1;
    m_path[3] = -1;
    HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));
    std::wstring file;
    // With true as the fifth argument the call yields the file for the host; FillList passes false
    // to get the thumbnail picture.
    const bool found = m_libraries->GetItemFilePath(m_partsKind, LibraryName(), m_path.data(), 3, true, file);
    ::SetCursor(previous);
    if (!found) {
        // Only a file that cannot be found closes the library. When the host fails to load a file
        // that was found, the result is false but the lists stay.
        MarkClosed();
        return false;
    }
    Sound(kLoadSound);
    return m_host.load && m_host.load(file);
}

void CReplyCardSamplePanel::LayoutList() { m_sizer.LayOut(Grid()); }

void CReplyCardSamplePanel::OnLarger() { StepSize(1); }

void CReplyCardSamplePanel::OnSmaller() { StepSize(-1); }

void CReplyCardSamplePanel::StepSize(int step) {
    // Step returns false when it made no change, and then there is neither a sound nor a button
    // update.
    if (!m_sizer.Step(Grid(), step))
        return;
    Sound(kSizeSound);
    UpdateControls();
}

void CReplyCardSamplePanel::UpdateControls() {
    if (!m_hWnd)
        return;
    bool smaller = m_libraryOpen && m_sizer.CanShrink(Grid());
    bool larger = m_libraryOpen && m_sizer.CanGrow(Grid());
    // A closed library always means empty lists and both size buttons disabled, so callers that
    // clear m_libraryOpen only need to call this method.
    if (!m_libraryOpen) {
        ::SendDlgItemMessageW(m_hWnd, kKinds, LB_RESETCONTENT, 0, 0);
        if (CQNImageList* grid = Grid())
            grid->ResetContent();
        smaller = larger = false;
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, kSmaller), smaller);
    ::EnableWindow(::GetDlgItem(m_hWnd, kLarger), larger);
}

void CReplyCardSamplePanel::RetryOpening() {
    if (!m_libraries || m_partsKind < 0)
        return;
    m_libraries->RequestRecheck(m_partsKind);
    // The library named on the panel is tried first; the parts kind's current one is asked for
    // only when no name is shown.
    std::string name = LibraryName();
    if (name.empty())
        m_libraries->GetCurrentLibrary(m_partsKind, name, false);
    if (!name.empty() && m_libraries->OpenPartsSlot(m_partsKind, name)) {
        m_libraryOpen = true;
        FillKinds();
        FillList();
    }
    UpdateControls();
}

void CReplyCardSamplePanel::ChooseLibrary(int index) {
    if (!m_libraries || m_partsKind < 0)
        return;
    const std::string name = PartsLibraryOfMenuItem(*m_libraries, m_partsKind, index);
    if (name.empty())
        return;
    m_libraryOpen = m_libraries->OpenPartsSlot(m_partsKind, name);
    // When opening fails, the old name stays on the panel, and UpdateControls below empties the
    // lists.
    if (m_libraryOpen) {
        ShowPartsLibrary(*m_libraries, m_partsKind, ::GetDlgItem(m_hWnd, kLibraryName), name);
        m_path.fill(-1);
        m_path[0] = m_partsKind;
        FillKinds();
        FillList();
    }
    UpdateControls();
}

void CReplyCardSamplePanel::ShowLibraryMenu() {
    if (!m_libraries || m_partsKind < 0)
        return;
    const int chosen = ChoosePartsLibraryFromMenu(*m_libraries, m_partsKind, m_hWnd, ::GetDlgItem(m_hWnd, kSwitch),
                                                  kFirstLibraryCommand);
    if (chosen >= 0)
        ChooseLibrary(chosen);
}

void CReplyCardSamplePanel::LayOut(int width, int height) {
    if (m_initial.cx == 0)
        return;
    // The offsets are taken from the initial size, not the previous one, so repeated resizing adds
    // up no error. From 300 by 400 to 340 by 450 the grid gains 40 by 50; below the initial size
    // the offsets stay 0.
    const int dx = std::max(0, width - static_cast<int>(m_initial.cx));
    const int dy = std::max(0, height - static_cast<int>(m_initial.cy));
    HWND grid = ::GetDlgItem(m_hWnd, kGrid);
    RECT before{};
    ::GetWindowRect(grid, &before);
    const RECT& g = m_gridRect;
    ::MoveWindow(grid, g.left, g.top, g.right - g.left + dx, g.bottom - g.top + dy, TRUE);
    for (auto [id, rect] : {std::pair{kLarger, m_largerRect}, std::pair{kSmaller, m_smallerRect}})
        ::MoveWindow(::GetDlgItem(m_hWnd, id), rect.left + dx, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, TRUE);
    // The back button sits as far above the bottom as it is from the left,
    // once the panel is tall enough for that.
    const RECT& b = m_backRect;
    const int margin = b.left;
    // With the button at left 10, top 370 and bottom 390, the margin is 10. At height 450 the top
    // becomes 450 - 10 - 20 = 420; up to height 400 it stays at 370.
    const int top = height > b.bottom + margin ? height - margin - (b.bottom - b.top) : b.top;
    ::MoveWindow(::GetDlgItem(m_hWnd, kBack), b.left, top, b.right - b.left, b.bottom - b.top, TRUE);
    RECT after{};
    ::GetWindowRect(grid, &after);
    // Thumbnails are arranged again only when the grid's own rectangle changed.
    if (!::EqualRect(&before, &after)) {
        LayoutList();
        UpdateControls();
    }
}

void CReplyCardSamplePanel::OnDestroyPanel() {
    const std::string name = LibraryName();
    // A library that is closed at this point is not stored, so a failed opening leaves the earlier
    // choice in place.
    if (m_libraries && m_libraryOpen && !name.empty())
        m_libraries->SetCurrentLibrary(m_partsKind, name);
}

BOOL CReplyCardSamplePanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case kKinds:
        if (code == LBN_SELCHANGE)
            OnKindChange();
        return TRUE;
    case kLarger:
        if (code == BN_CLICKED)
            OnLarger();
        return TRUE;
    case kSmaller:
        if (code == BN_CLICKED)
            OnSmaller();
        return TRUE;
    case kSwitch:
        if (code == BN_CLICKED)
            ShowLibraryMenu();
        return TRUE;
    case kBack:
        if (code == BN_CLICKED && m_host.back)
            m_host.back();
        return TRUE;
    default:
        return CQxDialog::OnCommand(wParam, lParam);
    }
}

BOOL CReplyCardSamplePanel::PreTranslateMessage(MSG* msg) {
    HWND grid = ::GetDlgItem(m_hWnd, kGrid);
    const bool inLists = msg->hwnd == grid || msg->hwnd == ::GetDlgItem(m_hWnd, kKinds);
    const bool enter = msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN;
    // This test comes first: while the library is closed, a click or Enter in either list only
    // tries to open it and is used up, without also loading a sample.
    if (!m_libraryOpen && inLists && (enter || msg->message == WM_LBUTTONDOWN)) {
        RetryOpening();
        return TRUE;
    }
    if (enter && msg->hwnd == grid) {
        LoadItem();
        return TRUE;
    }
    if (msg->message == WM_LBUTTONDOWN && msg->hwnd == grid) {
        // The coordinates are signed 16-bit values, so the casts to short keep negative positions
        // negative.
        const POINT point{static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))};
        const int index = ThumbnailAt(point);
        CQNImageList* list = Grid();
        // Only a click on the thumbnail already current loads it; any other
        // click goes to the grid, which makes the thumbnail current.
        if (index > 0 && list && list->AccessCurSel() == index) {
            ::SetFocus(grid);
            // Returning TRUE keeps this click from the grid, which is why the focus is set by hand
            // before loading.
            LoadItem();
            return TRUE;
        }
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && (::GetKeyState(VK_CONTROL) & 0x8000) &&
        m_host.cycleTab && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        // Shift held down together with Ctrl+Tab asks the host for the previous tab.
        m_host.cycleTab((::GetKeyState(VK_SHIFT) & 0x8000) != 0);
        return TRUE;
    }
    return CQxDialog::PreTranslateMessage(msg);
}

LRESULT CReplyCardSamplePanel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE: {
        const LRESULT result = CQxDialog::WindowProc(msg, wParam, lParam);
        LayOut(LOWORD(lParam), HIWORD(lParam));
        return result;
    }
    case WM_DESTROY:
        // Child windows still exist while their parent handles WM_DESTROY, so the library name can
        // still be read from its control here.
        OnDestroyPanel();
        break;
    default: break;
    }
    return CQxDialog::WindowProc(msg, wParam, lParam);
}
