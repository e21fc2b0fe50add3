/*
 * Holds one item's scaled picture and the state of its loading. NeedsLoad decides whether to ask,
 * MarkRequested records the box asked for, and TakeResult accepts only a result for that box.
 */
#include "controls/list/ImageListItem.h"

#include "controls/list/core/ListGrid.h"

bool CQxImageListItem::NeedsLoad(int boxWidth, int boxHeight) const {
    if (boxWidth <= 0 || boxHeight <= 0 || m_bPending || m_format == 0)
        return false;
    bool sameBox = m_box.cx == boxWidth && m_box.cy == boxHeight;
    // An existing picture is kept while its size still fits the box, even if the box itself
    // changed.
    if (m_image) {
        ListSize fit = FitAspect(m_imageSize.cx, m_imageSize.cy, boxWidth, boxHeight);
        return fit.width != m_imageSize.cx || fit.height != m_imageSize.cy;
    }
    return !(m_bFailed && sameBox);
}

void CQxImageListItem::MarkRequested(int boxWidth, int boxHeight) {
    m_bPending = true;
    m_bFailed = false;
    m_box = {boxWidth, boxHeight};
}

void CQxImageListItem::TakeResult(int boxWidth, int boxHeight, HBITMAP image, SIZE size, int format, bool opaque,
                                  const std::wstring& fullPath) {
    if (m_box.cx != boxWidth || m_box.cy != boxHeight) {
        // Asked for another box since: this picture is not wanted any more.
        if (image)
            ::DeleteObject(image);
        // The pending mark stays set, because the newer request is still to be answered.
        return;
    }
    m_bPending = false;
    if (m_image)
        ::DeleteObject(m_image);
    m_image = image;
    m_imageSize = image ? size : SIZE{};
    m_format = format;
    m_bOpaque = image && opaque;
    m_bFailed = !image;
    if (!fullPath.empty())
        m_path = fullPath;
}

void CQxImageListItem::DropImage() {
    if (m_image)
        ::DeleteObject(m_image);
    m_image = nullptr;
    m_imageSize = {};
    m_bFailed = false;
    // Format 0 survives the drop, so NeedsLoad keeps refusing that file.
    if (m_format != 0)
        m_format = 255;
}
