/*
 * Loads the bitmap of a picture page into its label and owns it until the page is destroyed;
 * ShowPicture hands the making and dropping of such a page to ShowOrDrop.
 */
#include "card/decoration/DesignPicturePage.h"

#include <commctrl.h>

#include "card/decoration/DecorationDesignPage.h"

CDesignPicturePage::~CDesignPicturePage() {
    // The label only displays the bitmap given by STM_SETIMAGE, so the page deletes it.
    if (m_bitmap)
        ::DeleteObject(m_bitmap);
}

void CDesignPicturePage::OnInit() {
    // Black, greys and white of the picture take the system's button colours.
    m_bitmap = ::CreateMappedBitmap(::GetModuleHandleW(nullptr), static_cast<INT_PTR>(m_bitmapId), 0, nullptr, 0);
    if (m_bitmap)
        ::SendDlgItemMessageW(m_window, kPicture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_bitmap));
}

void ShowPicture(std::unique_ptr<CDesignPicturePage>& page, bool shown, CDesignPicturePage::Kind kind, HWND parent,
                 int placeholder) {
    ShowOrDrop(page, shown, parent, placeholder, [kind] { return std::make_unique<CDesignPicturePage>(kind); });
}
