#pragma once
// What the two picture browsers share: the list view that shows the items
// (a list of names, or details with size, type and date), the profile that
// keeps view mode, sort and place, and the notification to the parent.
#include <windows.h>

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
    // The list view as a child of the viewer window, filling its client area
    // below `top`.
    bool Create(HWND owner, int id, int top, bool clientEdge);
    HWND Window() const { return list_; }
    void Place(int top);
    void SetMode(int mode);
    int Mode() const { return mode_; }
    // Shows the items in their order; nothing is selected afterwards.
    void Fill(std::vector<ViewerItem> items);
    const std::vector<ViewerItem>& Items() const { return items_; }
    // The selected item, or -1.
    int Selected() const;
    void Select(int index);

private:
    HWND list_ = nullptr;
    int mode_ = QNIVIEW_MODE_LIST;
    std::vector<ViewerItem> items_;
};

// WM_NOTIFY to the viewer's parent with the viewer's control id.
void SendViewerNotify(HWND viewer, int code, int value, const std::wstring& path);

// A viewer request's text argument, read with a bound.
std::wstring RequestText(LPARAM lParam);

}  // namespace qn::iview
