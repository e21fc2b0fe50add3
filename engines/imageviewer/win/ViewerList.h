#pragma once
// What the two picture browsers share: the list view that shows the items
// (a list of names, or details with size, type and date), the profile that
// keeps view mode, sort and place, and the notification to the parent.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "imageviewer/ImageViewer.h"
#include "imageviewer/core/ViewerItems.h"

namespace qn::iview {

struct ViewerProfile {
    int mode = QNIVIEW_MODE_LIST;
    int sort = kSortName;
    std::wstring place;  // the folder, or the box's name

    void Load(const std::wstring& profile);
    void Save(const std::wstring& profile) const;
};

class CViewerList {
public:
    CViewerList() = default;
    ~CViewerList();
    CViewerList(const CViewerList&) = delete;
    CViewerList& operator=(const CViewerList&) = delete;

    // The list view as a child of the viewer window, filling its client area
    // below `top`.
    bool Create(HWND owner, int id, int top, bool clientEdge);
    HWND Window() const { return list_; }
    void Place(int top);
    void SetMode(int mode);
    int Mode() const { return mode_; }
    // The list mode shows each picture as a small picture of width x height
    // (a folder's icon, a file's until its picture comes); details stay rows.
    void EnableThumbnails(int width, int height);
    // The item's small picture (taken over); false when the item is gone.
    bool SetThumbnail(int index, HBITMAP bitmap);
    // Answers LVN_GETDISPINFO for the items' pictures; false when it is not for them.
    bool OnGetDispInfo(NMLVDISPINFOW& info) const;
    // Shows the items in their order; nothing is selected afterwards.
    void Fill(std::vector<ViewerItem> items);
    const std::vector<ViewerItem>& Items() const { return items_; }
    // The selected item, or -1.
    int Selected() const;
    void Select(int index);

private:
    bool ShowsThumbnails() const { return thumbnails_ && mode_ == QNIVIEW_MODE_LIST; }
    void ResetThumbnails();

    HWND list_ = nullptr;
    int mode_ = QNIVIEW_MODE_LIST;
    std::vector<ViewerItem> items_;
    bool thumbnails_ = false;
    SIZE thumbnailSize_{};
    HIMAGELIST thumbnailImages_ = nullptr;  // 0 a folder, 1 a file, then the pictures come
    std::vector<int> shellIcons_;  // per item: its icon in the system's small icons
    std::vector<int> pictures_;    // per item: its picture in thumbnailImages_, -1 until it came
};

// WM_NOTIFY to the viewer's parent with the viewer's control id.
void SendViewerNotify(HWND viewer, int code, int value, const std::wstring& path);

// A viewer request's text argument, read with a bound.
std::wstring RequestText(LPARAM lParam);

}  // namespace qn::iview
