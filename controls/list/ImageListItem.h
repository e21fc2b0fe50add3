#pragma once
// CQxImageListItem: one thumbnail of the image list: the picture file, its
// caption and the picture scaled for the cell, made off the window's thread.
#include <windows.h>

#include <string>

#include "controls/list/core/ListItems.h"

class CQxImageListItem : public CqxListItem {
public:
    CQxImageListItem(std::wstring path, std::wstring caption, unsigned serial)
        : m_path(std::move(path)), m_caption(std::move(caption)), m_serial(serial) {}
    ~CQxImageListItem() override { DropImage(); }

    const std::wstring& Path() const { return m_path; }
    const std::wstring& Caption() const { return m_caption; }
    unsigned Serial() const { return m_serial; }
    HBITMAP Image() const { return m_image; }
    SIZE ImageSize() const { return m_imageSize; }
    bool Opaque() const { return m_bOpaque; }
    int Format() const { return m_format; }
    bool Pending() const { return m_bPending; }

    // True when a decode should be asked for this box: no image of the
    // right size, nothing on its way, and neither an unknown file nor a
    // picture that already failed for this box.
    bool NeedsLoad(int boxWidth, int boxHeight) const;
    void MarkRequested(int boxWidth, int boxHeight);
    // Takes the decoded picture (or its failure) for the box it was asked for.
    void TakeResult(int boxWidth, int boxHeight, HBITMAP image, SIZE size, int format, bool opaque,
                    const std::wstring& fullPath);
    // Releases the picture so that the next paint decodes it again.
    void DropImage();
    // True after a failed decode for the current box, or for an unknown file.
    bool Broken() const { return !m_image && !m_bPending && (m_format == 0 || m_bFailed); }

private:
    std::wstring m_path;
    std::wstring m_caption;
    unsigned m_serial;
    HBITMAP m_image = nullptr;
    SIZE m_imageSize = {};
    SIZE m_box = {};
    int m_format = 255;
    bool m_bOpaque = false;
    bool m_bPending = false;
    bool m_bFailed = false;
};
