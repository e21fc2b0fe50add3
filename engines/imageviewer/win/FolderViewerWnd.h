#pragma once
// The folder window of the image viewer: on top a path box, below it the
// folder's parent (".."), its subfolders and its picture files. A
// double-click or Enter on a folder lists that folder; on a file it is
// reported to the parent as chosen. The path box drops down the drives and
// the folders above the one listed, so that a picture on another drive (a
// memory card) is reached; a path typed into it and Enter go there. With
// the thumbnails style the list mode shows the pictures themselves.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "imageviewer/ImageViewer.h"
#include "imageviewer/core/PictureFilter.h"
#include "imageviewer/win/ThumbnailWorker.h"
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
    LRESULT OnListNotify(NMHDR& header);
    bool Go(const std::wstring& folder);
    // What to list first: the start folder, the profile's, the user's pictures.
    std::wstring FirstFolder() const;
    void Activate(int index, int how);
    void Layout();
    void OnPathBoxCommand(int code);
    // The drives, and under the drive of the folder listed the folders down to it.
    void FillPlaces();
    // The text of the path box: a folder is listed, a picture's folder is
    // listed with the picture selected; anything else is refused with a message.
    void GoTyped();
    void ShowPathText();
    void RefuseFolder(const std::wstring& path);
    static LRESULT CALLBACK PathEditKeys(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);

    HWND window_ = nullptr;
    HWND pathBox_ = nullptr;
    int pathHeight_ = 20;
    std::vector<std::wstring> places_;
    CViewerList list_;
    CPictureFilter filter_;
    std::wstring start_;
    std::wstring profileName_;
    ViewerProfile profile_;
    std::wstring folder_;
    bool clientEdge_ = false;
    bool thumbnails_ = false;
    std::unique_ptr<CThumbnailWorker> thumbnailer_;
    bool stepping_ = false;
};

}  // namespace qn::iview
