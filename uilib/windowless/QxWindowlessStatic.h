#pragma once
// CQxWindowlessStatic: static text, picture, rectangle or etched line that
// the dialog draws itself. Clicks fall through it to the dialog.
#include "uilib/windowless/QxDlgItemWindowless.h"

class CQxWindowlessStatic : public CQxDlgItemWindowless {
public:
    ~CQxWindowlessStatic() override;

    // Loads the template's icon or bitmap through the resource chain.
    BOOL OnCreateItem() override;
    LRESULT SendItemMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc, const RECT& paint) override;

    // As STM_SETIMAGE: the old image when its type is the one given, else
    // null. A type outside 0-3 stores no image. Images the item loaded
    // itself are destroyed here rather than handed back.
    HANDLE SetImage(int type, HANDLE image);
    // The image when its type is the one asked for, else null.
    HANDLE GetImage(int type) const { return type == m_nImageType ? m_hImage : nullptr; }

private:
    void ReleaseOwnedImage();
    void PaintIcon(HDC dc) const;
    void PaintBitmap(HDC dc) const;

    int m_nImageType = -1;  // IMAGE_BITMAP, IMAGE_ICON, ...; -1 none
    bool m_bOwnsImage = false;
};
