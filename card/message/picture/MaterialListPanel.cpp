/*
 * Shows the picture files of the user's favourites folder as a thumbnail grid and lets the user
 * delete them. The folder itself is the list: ReloadList reads it again, and DeleteCurrent removes
 * the file and then reloads. After each reload the owning panel refreshes its buttons, which calls
 * back into CurrentFile, so the owner must hold this page before its window is created. Grid
 * positions count from 1, and 0 means no selection.
 */
#include "card/message/picture/MaterialListPanel.h"

#include <algorithm>

#include <shlobj.h>

#include "card/CardEngineEvents.h"
#include "card/ScopedWaitCursor.h"
#include "card/message/picture/IllustPanel.h"
#include "controls/list/QNImageList.h"
#include "misc/core/Cp932.h"
#include "services/content/FileHelpers.h"
#include "uilib/base/ProgramFolder.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// The order is shared with m_bottomRects: OnInitDialog stores the rectangles by these positions
// and LayOut reads them back the same way.
constexpr int kFavouriteBottomIds[] = {CMaterialListPanel::kReview, CMaterialListPanel::kSpeed, CMaterialListPanel::kDelete};

}  // namespace

CMaterialListPanel::CMaterialListPanel(CIllustPanel& owner)
    : CPictureGridPage(kTemplateId, owner, CIllustPanel::kFavourites, {kGrid, kLarger, kSmaller, kReview, kSpeed},
                       kFavouritesGridRule) {}

// Finds the folder and creates it if needed. folder is set just on success and ends in a
// separator, so a file name can be appended directly.
bool CMaterialListPanel::GetFavoritesFolder(std::wstring& folder) {
    std::wstring found;
    if (!GetUserFolderOrDefault(GetProgramFolderPath(), "PORTACD\\Favorite", 3, found) || found.empty())
        return false;
    if (found.back() != L'\\' && found.back() != L'/')
        found += L'\\';
    ::SHCreateDirectoryExW(nullptr, found.c_str(), nullptr);
    // The result of the creation is not used, as it also reports an error for a folder that
    // already exists. The attributes settle it: a missing path, or a file of that name, gives
    // false.
    const DWORD attributes = ::GetFileAttributesW(found.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    folder = found;
    return true;
}

BOOL CMaterialListPanel::OnInitDialog() {
    CPictureGridPage::OnInitDialog();
    // Taken before LayoutGrid, while the controls still have their template places, because LayOut
    // adds the growth to these rectangles.
    m_gridRect = ChildRect(kGrid);
    m_largerRect = ChildRect(kLarger);
    m_smallerRect = ChildRect(kSmaller);
    for (int i = 0; i < 3; ++i)
        m_bottomRects[i] = ChildRect(kFavouriteBottomIds[i]);
    AddItemTool(::GetDlgItem(m_hWnd, kDelete), qn::misc::Utf8ToCp932("お気に入りから削除").c_str(), FALSE);
    ReloadList();
    LayoutGrid();
    UpdateControls();
    return TRUE;
}

void CMaterialListPanel::ReloadList() {
    CQNImageList* grid = Grid();
    if (!grid)
        return;
    const ScopedWaitCursor wait;
    // Emptied before the folder is looked up, so a folder that cannot be reached leaves an empty
    // grid and not stale pictures.
    grid->ResetContent();
    std::wstring folder;
    if (GetFavoritesFolder(folder)) {
        WIN32_FIND_DATAW found{};
        HANDLE search = ::FindFirstFileW((folder + L"*.*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                // Skips subfolders, and with them the "." and ".." entries.
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    continue;
                const std::wstring path = folder + found.cFileName;
                if (IsPictureFileName(path))
                    grid->AddItem(path);
            } while (::FindNextFileW(search, &found));
            ::FindClose(search);
        }
    }
    SelectFirst();
    UpdateControls();
    // The reload moved the selection to the first picture, or to none, so the panel's buttons must
    // be judged again.
    m_owner.RefreshButtons(false);
}

std::wstring CMaterialListPanel::CurrentFile() {
    CQNImageList* grid = Grid();
    const int current = grid ? grid->AccessCurSel() : 0;
    return current > 0 ? grid->GetPath(current) : std::wstring();
}

// The base class sets the shared controls first; deleting is then offered while the grid holds at
// least one picture.
void CMaterialListPanel::UpdateControls() {
    CPictureGridPage::UpdateControls();
    CQNImageList* grid = Grid();
    ::EnableWindow(::GetDlgItem(m_hWnd, kDelete), grid && grid->GetCount() > 0);
}

void CMaterialListPanel::DeleteCurrent() {
    CQNImageList* grid = Grid();
    const int current = grid ? grid->AccessCurSel() : 0;
    // Nothing is touched unless a picture is selected and the answer is 5. The file is then
    // removed by DeleteFileW, which does not go through the recycle bin.
    if (current < 1 || AskMessageCode(kAskDelete) != 5)
        return;
    // Remembered before ReloadList, which goes back to the first picture.
    const int top = grid->AccessTopIndex();
    if (!::DeleteFileW(grid->GetPath(current).c_str())) {
        ShowErrorCode(kDeleteFailed);
        return;
    }
    ReloadList();
    const int count = grid->GetCount();
    if (count > 0) {
        // The old position now holds the next picture. Deleting 2 of 5 selects the new 2; deleting
        // 5 of 5 leaves 4 pictures, and min selects 4.
        grid->AccessSetTopIndex(std::min(top, count));
        grid->AccessSetCurSel(std::min(current, count));
    } else {
        ::SetFocus(grid->m_hWnd);
    }
    ::InvalidateRect(grid->m_hWnd, nullptr, TRUE);
}

// The grid takes up the growth, the size buttons follow the right edge and the bottom row moves
// down. For dx 30 and dy 50 the grid becomes 30 wider and 50 taller, and the bottom row sits 50
// lower.
void CMaterialListPanel::LayOut(int dx, int dy) {
    MoveChild(kGrid, m_gridRect, 0, 0, dx, dy);
    MoveChild(kLarger, m_largerRect, dx, 0, 0, 0);
    MoveChild(kSmaller, m_smallerRect, dx, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
        MoveChild(kFavouriteBottomIds[i], m_bottomRects[i], 0, dy, 0, 0);
}

BOOL CMaterialListPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kDelete && HIWORD(wParam) == BN_CLICKED) {
        DeleteCurrent();
        return TRUE;
    }
    return CPictureGridPage::OnCommand(wParam, lParam);
}

BOOL CMaterialListPanel::PreTranslateMessage(MSG* msg) {
    // Caught before the message is dispatched, so the grid does not see the key. Delete pressed in
    // another control passes on to the base class.
    if (msg->hwnd == ::GetDlgItem(m_hWnd, kGrid) && msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE) {
        DeleteCurrent();
        return TRUE;
    }
    return CPictureGridPage::PreTranslateMessage(msg);
}
