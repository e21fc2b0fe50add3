#pragma once
// CFwControlBar: a strip along one side of a frame (toolbar, status bar,
// dialog bar, dock bar). The frame lays bars out with WM_SIZEPARENT; each bar
// answers with its size from CalcDynamicLayout and takes that strip.
#include <windows.h>

#include "framework/FwWnd.h"

class CFwFrameWnd;
class CFwDockBar;
class CFwDockContext;

class CFwControlBar : public CFwWnd {
    FW_DECLARE_DYNAMIC(CFwControlBar)
public:
    CFwControlBar();
    ~CFwControlBar() override;

    // Creates the bar window as a child of parent; the low word of style
    // holds the CBRS_* bits, the rest the window style; controlStyle adds
    // class styles of the window (toolbar styles). Registers the bar with
    // its frame.
    BOOL CreateBar(DWORD exStyle, LPCSTR className, DWORD style, CFwWnd* parent, UINT id, DWORD controlStyle = 0);

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style);
    virtual void OnBarStyleChange(DWORD oldStyle, DWORD newStyle);
    // Sides it may dock on (CBRS_ALIGN_*); creates the dock context.
    void EnableDocking(DWORD sides);

    // Sizes. The base: the inside borders, and the full length when stretched.
    virtual CFwSize CalcFixedLayout(BOOL stretch, BOOL horz);
    virtual CFwSize CalcDynamicLayout(int length, DWORD mode);
    // The layout mode the frame and the dock bars ask this bar with.
    DWORD GetDockedLayoutMode() const;
    // The client rectangle less the inside borders (left/right become
    // top/bottom for vertical bars).
    void CalcInsideRect(RECT& rect, BOOL horz) const;
    void GetInsideRect(RECT& rect) const;

    BOOL IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
    BOOL IsHorz() const;
    BOOL IsVisible() const;
    virtual BOOL IsDockBar() const { return FALSE; }
    // The floating frame holding this bar, or null.
    CFwFrameWnd* GetMiniFrame() const;

    // Idle update: commands of the bar's items and its child controls.
    virtual void OnUpdateCmdUI(CFwFrameWnd* target, BOOL disableIfNoHandler);
    void UpdateChildControls(CFwCmdTarget* target, BOOL disableIfNoHandler);

    // Fly-by status text of the command under the pointer.
    BOOL PreTranslateMessage(MSG* msg) override;
    void SetStatusText(INT_PTR id);

    virtual void DoPaint(HDC dc);
    virtual void DrawBorders(HDC dc, RECT& rect);
    BOOL DestroyWindow() override;
    // Tool-tip text requests nobody here answers go to the frame.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Commands of the bar's controls go on to the frame.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 2;
    int m_cyBottomBorder = 2;
    DWORD m_dwStyle = 0;          // CBRS_*
    DWORD m_dwDockStyle = 0;      // sides it may dock on
    int m_nMRUWidth = 32767;      // most recently used floating width
    CFwFrameWnd* m_pDockSite = nullptr;
    CFwDockBar* m_pDockBar = nullptr;
    CFwDockContext* m_pDockContext = nullptr;
    BOOL m_bAutoDelete = FALSE;
    BOOL m_bLayoutQuery = FALSE;  // inside a size query: nothing moves

protected:
    FW_DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT cs);
    void OnTimer(UINT_PTR id);
    void OnPaint();
    void OnDestroy();
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);

    INT_PTR m_nFlyByHit = -1;     // command under the pointer at the last mouse message
};

// Routes an update for every child control with a command id of parent.
void FwUpdateDialogControls(CFwWnd* parent, CFwCmdTarget* target, BOOL disableIfNoHandler);
