#pragma once
// The folder window of the image viewer: the folder's path on top, below it
// the folder's parent (".."), its subfolders and its picture files. A
// double-click or Enter on a folder lists that folder; on a file it is
// reported to the parent as chosen.
#include <windows.h>

#include <string>

#include "imageviewer/ImageViewer.h"
#include "imageviewer/core/PictureFilter.h"
#include "imageviewer/win/ViewerList.h"

namespace qn::iview {

class CFolderViewerWnd {
public:
    static HWND Create(const QNIVIEW_FOLDERPARAM* param, DWORD style, const RECT& rect, HWND parent,
                       const std::wstring& profile);

private:
    CFolderViewerWnd(std::wstring filter, std::wstring start, std::wstring profile);
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Request(int code, LPARAM lParam);
    LRESULT OnListNotify(const NMHDR& header);
    bool Go(const std::wstring& folder);
    // What to list first: the start folder, the profile's, the user's pictures.
    std::wstring FirstFolder() const;
    void Activate(int index, int how);
    void Layout();

    HWND window_ = nullptr;
    HWND pathLabel_ = nullptr;
    CViewerList list_;
    CPictureFilter filter_;
    std::wstring start_;
    std::wstring profileName_;
    ViewerProfile profile_;
    std::wstring folder_;
    bool clientEdge_ = false;
    bool stepping_ = false;
};

}  // namespace qn::iview
