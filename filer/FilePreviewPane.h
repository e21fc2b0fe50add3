#pragma once
// The file dialog's preview (view 4): the focused card drawn from the
// picture its file keeps, fitted into the pane, or a text saying why there
// is none. A damaged file only ever gives the text. A protected card shows
// its picture after "!" (Shift+1) in the pane and its password.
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
    // The file shown waits for its password.
    bool NeedsPassword() const { return m_needsPassword; }
    // "!": asks for the password of the file shown and, when it opens the
    // file, shows the picture; false when nothing was asked.
    bool EnterPassword();

    const std::wstring& Path() const { return m_path; }
    bool HasPicture() const { return m_picture != nullptr; }
    SIZE PictureSize() const { return m_size; }
    const std::wstring& Text() const { return m_text; }

private:
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    void Paint(HDC dc) const;
    void DropPicture();
    void Load(const std::wstring& path, std::u16string_view password);

    HWND m_hwnd = nullptr;
    std::wstring m_path;
    std::wstring m_text;
    HBITMAP m_picture = nullptr;
    SIZE m_size{};
    bool m_needsPassword = false;
};

}  // namespace filer
