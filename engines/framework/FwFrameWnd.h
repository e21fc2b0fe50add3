#pragma once
// CFwFrameWnd: a frame with control bars around one client window (a view,
// a splitter or the MDI client). Bars are laid out by the size-parent
// protocol: every bar takes its strip from the remaining rectangle.
#include <vector>
#include <windows.h>

#include "framework/FwCreateContext.h"
#include "framework/FwWnd.h"
#include "framework/String.h"

class CFwControlBar;
class CFwDockBar;
class CFwDocument;
class CFwView;

// Layout record carried by WM_SIZEPARENT (lParam).
struct FwSizeParentLayout {
    BOOL bStretch;      // bars take the full length of their side
    SIZE sizeTotal;     // with hdwp null: the space the bars asked for
    RECT rect;          // what is left for the client so far
    HDWP hdwp;          // null: query only, nothing moves
};

// Frame idle flags, consumed at the next idle pass.
#define FW_IDLE_MENU    0x01
#define FW_IDLE_TITLE   0x02
#define FW_IDLE_NOTIFY  0x04
#define FW_IDLE_LAYOUT  0x08

// Frame style bit (kept out of the window style): add the document title.
#define FWS_ADDTOTITLE  0x00008000L

// Dock sides for EnableDocking / DockControlBar.
#define FW_DOCK_SIDES   CBRS_ALIGN_ANY

class CFwFrameWnd : public CFwWnd {
    FW_DECLARE_DYNCREATE(CFwFrameWnd)
public:
    CFwFrameWnd();
    ~CFwFrameWnd() override;

    BOOL IsFrameWnd() const override { return TRUE; }
    // Floating frames of control bars are not the frames bars and views belong to.
    virtual BOOL IsMiniFrame() const { return FALSE; }

    // Loads title (string resId, text before the first '\n'), menu,
    // accelerators and icon of resId and creates the frame.
    virtual BOOL LoadFrame(UINT resId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CFwWnd* parent = nullptr, CFwCreateContext* context = nullptr);
    BOOL CreateFrame(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CFwWnd* parent,
                     HMENU menu, DWORD exStyle, CFwCreateContext* context);
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    // Default: one view of the context's view class with the first pane id.
    virtual BOOL OnCreateClient(CREATESTRUCTA* cs, CFwCreateContext* context);
    CFwWnd* CreateView(CFwCreateContext* context, UINT id = FW_IDW_PANE_FIRST);

    // Layout.
    virtual void RecalcLayout(BOOL notify = TRUE);
    // Lays out at the next idle pass.
    void DelayRecalcLayout(BOOL notify = TRUE) { m_nIdleFlags |= FW_IDLE_LAYOUT | (notify ? FW_IDLE_NOTIFY : 0); }
    void RequestLayout(BOOL notify = TRUE) { DelayRecalcLayout(notify); }
    // The window that gets what the bars leave.
    virtual HWND GetLayoutClient() const;
    void RepositionBars(const RECT& client, RECT* leftOver, BOOL query = FALSE);

    // Control bars.
    void AddControlBar(CFwControlBar* bar);
    void RemoveControlBar(CFwControlBar* bar);
    CFwControlBar* GetControlBar(UINT id) const;
    const std::vector<CFwControlBar*>& GetControlBars() const { return m_listControlBars; }
    void ShowControlBar(CFwControlBar* bar, BOOL show, BOOL delay);
    void EnableDocking(DWORD sides);
    void DockControlBar(CFwControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr);
    void FloatControlBar(CFwControlBar* bar, POINT screenPoint, DWORD style = CBRS_ALIGN_TOP);
    CFwDockBar* CanDockAt(const RECT& screenRect, DWORD allowed) const;
    const CFwRuntimeClass* m_pFloatingFrameClass = nullptr;

    // Views and documents.
    CFwView* GetActiveView() const { return m_pViewActive; }
    virtual void SetActiveView(CFwView* view, BOOL notify = TRUE);
    virtual CFwDocument* GetActiveDocument();
    virtual CFwFrameWnd* GetActiveFrame() { return this; }
    // Initial update of every view, then activation (and title).
    virtual void InitialUpdateFrame(CFwDocument* doc, BOOL makeVisible);
    void RunInitialUpdate(CFwDocument* doc, BOOL makeVisible) { InitialUpdateFrame(doc, makeVisible); }
    virtual void ActivateFrame(int showCmd = -1);
    void Activate(int showCmd = -1) { ActivateFrame(showCmd); }
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    void UpdateFrameTitleForDocument(const char* docName);
    DWORD m_dwFrameStyle = 0;   // FWS_* bits taken out of the window style
    CString m_strTitle;

    // Status text: the prompt of a command id (before the first '\n').
    virtual void GetMessageString(UINT id, CString& text) const;
    // The bar that shows status text (id 0xE801), or null.
    virtual CFwWnd* GetMessageBar();
    UINT m_nIDTracking = 0;      // command whose prompt is shown
    UINT m_nIDLastMessage = 0;

    // Help mode.
    BOOL m_bHelpMode = FALSE;
    BOOL IsInHelpMode() const { return m_bHelpMode; }
    virtual void ExitHelpMode();
    // The help context of the deepest window under screenPoint below start
    // (WM_HELPHITTEST up the parent chain); 0 when nobody answers.
    static DWORD_PTR HelpContextAt(HWND start, POINT screenPoint);

    // Modal state: the frame and its floating bars are disabled.
    void BeginModalState() override;
    void EndModalState() override;
    BOOL InModalState() const { return m_nModalCount > 0; }

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override;
    void PostNcDestroy() override;

    UINT m_nIdleFlags = 0;
    UINT m_nIDHelp = 0;            // resource id the frame was loaded from
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    BOOL m_bAutoMenuEnable = TRUE;

protected:
    FW_DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(HWND old);
    void OnInitMenuPopup(HMENU menu, UINT index, BOOL sysMenu);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryEndSession(WPARAM wParam, LPARAM lParam);
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    void OnContextHelp();
    void OnHelp();
    void OnHelpFinder();
    // Runs the help-mode loop; TRUE with *context when a window was clicked.
    BOOL RunHelpMode(DWORD_PTR* context);
    // The frame's own work at WM_CREATE (client, layout); -1 refuses.
    int OnCreateHelper(LPCREATESTRUCT cs, CFwCreateContext* context);

    std::vector<CFwControlBar*> m_listControlBars;
    CFwView* m_pViewActive = nullptr;
    BOOL m_bInRecalcLayout = FALSE;
    int m_nModalCount = 0;
    std::vector<HWND> m_modalDisabled;
    HMENU m_hMenuLoaded = nullptr;   // loaded by LoadFrame; destroyed with the frame when not shown
    HICON m_hIconLoaded = nullptr;
};

// Frame that owns a window (a view's or bar's frame, skipping mini frames).
CFwFrameWnd* FwGetParentFrame(const CFwWnd* wnd);
// The whole string resource id from the resource modules ("" when none).
CString FwLoadFrameString(UINT id);
// The top-level frame above wnd (the main frame for MDI children).
CFwFrameWnd* FwGetTopLevelFrame(const CFwWnd* wnd);
