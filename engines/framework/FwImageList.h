#pragma once
// CFwImageList: an image-list handle with its object (owned: the destructor
// destroys it; Detach lets it go).
#include <windows.h>
#include <commctrl.h>

#include "framework/FwObject.h"

class CFwBitmap;

class CFwImageList : public CFwObject {
    FW_DECLARE_DYNCREATE(CFwImageList)
public:
    CFwImageList() = default;
    ~CFwImageList() override;
    CFwImageList(const CFwImageList&) = delete;
    CFwImageList& operator=(const CFwImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    HIMAGELIST GetSafeHandle() const;
    operator HIMAGELIST() const { return m_hImageList; }

    static CFwImageList* FromHandle(HIMAGELIST list);
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // From a bitmap resource of the resource module chain, cx wide per image.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    BOOL DeleteImageList();

    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    // The mask colour marks transparent pixels.
    int Add(CFwBitmap* bitmap, COLORREF mask);
    int Add(CFwBitmap* bitmap, CFwBitmap* mask);
    int Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }
    BOOL Remove(int image) { return ImageList_Remove(m_hImageList, image); }
    BOOL Draw(HDC dc, int image, POINT pt, UINT style) const {
        return ImageList_Draw(m_hImageList, image, dc, pt.x, pt.y, style);
    }
    COLORREF SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }
    HICON ExtractIcon(int image) const { return ImageList_GetIcon(m_hImageList, image, ILD_NORMAL); }
    BOOL GetImageInfo(int image, IMAGEINFO* info) const { return ImageList_GetImageInfo(m_hImageList, image, info); }
};
