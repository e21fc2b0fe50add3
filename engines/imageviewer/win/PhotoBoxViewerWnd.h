#pragma once
// The photo-box window of the image viewer: a list of the user's photo
// boxes on top, the pictures of the chosen box below (a picture whose file
// is gone is listed last and marked). 写真を登録 adds picture files to the
// box shown.
#include <windows.h>

#include <string>

#include "imageviewer/ImageViewer.h"
#include "imageviewer/core/PhotoBoxStore.h"
#include "imageviewer/core/PictureFilter.h"
#include "imageviewer/win/ViewerList.h"

namespace qn::iview {

class CPhotoBoxViewerWnd {
public:
    static HWND Create(DWORD style, const RECT& rect, HWND parent, const std::wstring& profile,
                       const std::wstring& filter);

private:
    CPhotoBoxViewerWnd(std::wstring filter, std::wstring profile);
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Request(int code, LPARAM lParam);
    LRESULT OnListNotify(const NMHDR& header);
    void ShowBox(int box);
    void FillBoxList();
    int RegisterPhotos();
    void ReportSelected(int index);
    void Layout();

    HWND window_ = nullptr;
    HWND boxes_ = nullptr;
    CViewerList list_;
    std::wstring filterText_;
    CPictureFilter filter_;
    std::wstring profileName_;
    ViewerProfile profile_;
    CPhotoBoxStore store_;
    int box_ = 0;
    int widthLimit_ = 0;
    bool clientEdge_ = false;
    bool hadSelection_ = false;
};

}  // namespace qn::iview
