#pragma once
// "ﾋﾞｭｰｱ": a window beside the file dialog that shows the file the dialog's
// list is on, larger than the preview of view 4 and resizable. Folders,
// missing and protected files show a text; "!" asks for a protected card's
// password. The file dialog owns it, feeds it the focused file and closes
// it when it ends.
#include <windows.h>

#include <functional>
#include <string>

#include "filer/FilePreviewPane.h"

namespace filer {

class CFileViewerDialog {
public:
    static constexpr UINT kTemplate = 31025;
    enum : int { kIdPathLabel = 2127, kIdViewer = 2011, kIdHelp = 9, kIdSizeGrip = 2903 };
    static constexpr SIZE kMinimumSize{350, 300};

    CFileViewerDialog() = default;
    ~CFileViewerDialog();
    CFileViewerDialog(const CFileViewerDialog&) = delete;
    CFileViewerDialog& operator=(const CFileViewerDialog&) = delete;

    // The window, owned by owner, at start when that lies on the screen
    // (else where the template puts it).
    bool Create(HWND owner, const RECT& start);
    // Called once its window is gone, however it closed.
    void SetOnClosed(std::function<void()> onClosed) { m_onClosed = std::move(onClosed); }
    bool IsOpen() const { return m_hwnd != nullptr; }
    HWND GetSafeHwnd() const { return m_hwnd; }
    // Shows path; the same path again does not load it again.
    void SetFile(const std::wstring& path);
    void Close();
    // Where the window was when it last closed (empty before).
    const RECT& LastRect() const { return m_lastRect; }

    const CFilePreviewPane& Pane() const { return m_pane; }
    CFilePreviewPane& Pane() { return m_pane; }
    std::wstring PathLabelText() const;

    // A rectangle is used only when all of it fits the screen.
    static bool FitsScreen(const RECT& rect, const RECT& screen);

private:
    static INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit();
    void OnSize();
    void ShowPathLabel();

    HWND m_hwnd = nullptr;
    CFilePreviewPane m_pane;
    RECT m_start{};
    RECT m_lastRect{};
    SIZE m_lastSize{-1, -1};
    std::wstring m_path;
    std::function<void()> m_onClosed;
};

}  // namespace filer
