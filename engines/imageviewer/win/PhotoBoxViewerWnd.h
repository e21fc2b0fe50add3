#pragma once
// The photo-box window of the image viewer: a list of the user's photo
// boxes on top, the pictures of the chosen box below (a picture whose file
// is gone is listed last and marked). 写真を登録 adds picture files to the
// box shown. The boxes' context menu renames, deletes and makes boxes; the
// pictures' menu (and Delete) takes a picture out of its box. Each change
// asks first where pictures are concerned, and none touches a file on disk.
#include <windows.h>

#include <functional>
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
    // The box menu over the box list, the picture menu over the pictures;
    // at the point given in screen coordinates (-1, -1: under the control).
    void ShowContextMenu(HWND from, POINT at);
    void RenameShownBox();
    void DeleteShownBox();
    void MakeNewBox();
    void RemoveSelectedPhoto();
    // Applies a change to the store as the file holds it now (another
    // browser may have written it since this one read it), writes it, and
    // shows the box of that name; false (and a notice) when nothing changed.
    bool ChangeStore(const std::function<BoxChange(CPhotoBoxStore&)>& change, const std::u16string& showAfter);
    std::u16string ShownBoxName() const;
    int Ask(const std::wstring& text, const wchar_t* caption, UINT style) const;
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
