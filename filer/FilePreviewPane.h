#pragma once
// The file dialog's preview (view 4): the focused card drawn from the
// picture its file keeps, fitted into the pane, or a text saying why there
// is none. A damaged file only ever gives the text.
#include <windows.h>

#include <string>

namespace filer {

class CFilePreviewPane {
public:
    CFilePreviewPane() = default;
    ~CFilePreviewPane();
    CFilePreviewPane(const CFilePreviewPane&) = delete;
    CFilePreviewPane& operator=(const CFilePreviewPane&) = delete;

    // A hidden child of parent with that id.
    bool Create(HWND parent, int id);
    HWND GetSafeHwnd() const { return m_hwnd; }
    // Shows path; the same path again changes nothing.
    void ShowFile(const std::wstring& path);
    void Clear();

    const std::wstring& Path() const { return m_path; }
    bool HasPicture() const { return m_picture != nullptr; }
    SIZE PictureSize() const { return m_size; }
    const std::wstring& Text() const { return m_text; }

private:
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    void Paint(HDC dc) const;
    void DropPicture();

    HWND m_hwnd = nullptr;
    std::wstring m_path;
    std::wstring m_text;
    HBITMAP m_picture = nullptr;
    SIZE m_size{};
};

}  // namespace filer
