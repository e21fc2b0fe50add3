#pragma once
// CQxMDIFrame: base of the program's main frame. Registers the window class
// a second start looks for ("qn:" + application name), keeps the window
// placement, and answers the single-instance messages for the application.
#include <windows.h>

#include <optional>

#include "framework/FwMDIFrameWnd.h"

class CQxDockBar;

class CQxMDIFrame : public CFwMDIFrameWnd {
public:
    CQxMDIFrame();
    ~CQxMDIFrame() override;

    // Frame options.
    enum : DWORD { kFullScreenMaximize = 0x1, kShownOnce = 0x2, kSwallowInput = 0x4 };
    DWORD m_dwFrameOptions = 0;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL LoadFrame(UINT resId, DWORD style = WS_OVERLAPPEDWINDOW, CFwWnd* parent = nullptr,
                   CFwCreateContext* context = nullptr) override;
    // Places the hidden window where the last run left it (or where the
    // command line says), fitted onto the screen, and returns the show
    // command for its first showing in place of the application's.
    int PrepareFirstShow(int appShow);
    // A rectangle stored at close in place of the window's own; null: none.
    void SetSavedRect(const RECT* rect);

    // Makes the library's dock bar for each side in sides (CBRS_ALIGN_*) that
    // has none yet; bars float in the framework's mini dock frame.
    void EnableDocking(DWORD sides);
    // A new, not yet created dock bar for the sides; null when none can be made.
    virtual CQxDockBar* CreateDockBar(DWORD sides);

    // "qn:" + application name, upper case, at most 61 characters.
    static CString FrameClassName();
    // True when hwnd is a window of this process: only those may hand us
    // registered messages or data.
    static bool IsOwnProcessWindow(HWND hwnd);

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnDestroy();
    // Refused while the application has blockers; otherwise the framework closes.
    void OnClose();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    virtual LRESULT OnTsrProcess(WPARAM, LPARAM) { return 0; }
    virtual LRESULT OnTsrManager(WPARAM, LPARAM) { return 0; }
    virtual LRESULT OnTsrTrayIcon(WPARAM, LPARAM) { return 0; }
    // Data from a window of this process; the bytes are valid for the call only.
    virtual BOOL OnOwnCopyData(ULONG_PTR, const void*, DWORD) { return FALSE; }

    // The binary placement record an earlier version stored; false when
    // there is none. Only read: the placement is stored as separate values.
    virtual bool ReadPlacement(WINDOWPLACEMENT& out) const;

    UINT m_nFrameResId = 0;
    std::optional<RECT> m_savedRect;
};
