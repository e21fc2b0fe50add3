#pragma once
// CFwWnd: the framework window. One object per wrapped window handle, found
// through the thread's permanent map; other handles get temporary objects
// that live until the next idle pass.
#include <windows.h>
#include <commctrl.h>

#include "framework/FwCmdTarget.h"
#include "framework/FwDefs.h"
#include "framework/String.h"

class CFwMenu;
class CFwException;
struct CFwCreateContext;
class CFwOleControlSite;
class CFwOleControlContainer;
class CFwFile;

// Window flags (CFwWnd::m_nFlags).
#define FW_WNDF_CONTINUEMODAL   0x0001  // the modal loop keeps running
#define FW_WNDF_MODALLOOP       0x0002  // inside the modal loop
#define FW_WNDF_TEMPORARY       0x0004  // temporary object from FromHandle
#define FW_WNDF_IDLEUPDATE      0x0008  // gets WM_IDLEUPDATECMDUI at idle
#define FW_WNDF_TOOLTIPS        0x0010  // EnableToolTips is on
#define FW_WNDF_MODELESSOFF     0x0020  // disabled by EnableModeless(FALSE)

// Flags of the framework's modal loop.
#define FW_MLF_SHOWONIDLE       0x0001
#define FW_MLF_NOIDLEMSG        0x0002
#define FW_MLF_NOKICKIDLE       0x0004

// Window classes registered on first need (FwEnsureClassesRegistered).
#define FW_CLASS_COMMONCONTROLS 0x0010

class CFwWnd : public CFwCmdTarget {
    FW_DECLARE_DYNCREATE(CFwWnd)
public:
    CFwWnd() = default;
    explicit CFwWnd(HWND hwnd) : m_hWnd(hwnd) {}
    ~CFwWnd() override;
    CFwWnd(const CFwWnd&) = delete;
    CFwWnd& operator=(const CFwWnd&) = delete;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    // Null-safe: a null object gives a null handle.
    HWND GetSafeHwnd() const;

    // Permanent object, else a temporary one; null for a null handle.
    static CFwWnd* FromHandle(HWND hwnd);
    static CFwWnd* FromHandlePermanent(HWND hwnd);
    static CFwWnd* FindPermanent(HWND hwnd) { return FromHandlePermanent(hwnd); }

    // Attach takes the handle without subclassing; Detach lets it go without
    // destroying the window. Subclassing puts the framework's window
    // procedure in and keeps the old one for DefWindowProc.
    BOOL Attach(HWND hwnd);
    HWND Detach();
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CFwWnd* parent);
    HWND UnsubclassWindow();

    // Creation. A null class name uses the framework's default child class.
    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CFwWnd* parent,
                        UINT id, CFwCreateContext* context = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                          int cy, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                  CFwWnd* parent, UINT id, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();

    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    virtual void PreSubclassWindow();
    virtual void PostNcDestroy();

    // Message processing.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual BOOL DispatchWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Default();  // default processing of the current message
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Calls PreTranslateMessage of the windows with objects from msg's window
    // up to its top-level window (or stop); TRUE when one took the message.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification from this window to its parent, offered to this window
    // first (reflection). TRUE when handled here.
    virtual BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL ReflectChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Offers a child's notification to the child's object (if it has one).
    static BOOL ReflectToChild(HWND child, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    WNDPROC PreviousProc() const { return m_pfnSuper; }

    // Styles. flags 0: no SetWindowPos; otherwise SWP_FRAMECHANGED is added
    // with no move, size, z-order or activation.
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    static BOOL ModifyStyle(HWND hwnd, DWORD remove, DWORD add, UINT flags);
    static BOOL ModifyStyleEx(HWND hwnd, DWORD remove, DWORD add, UINT flags);

    // Text and ids.
    void SetWindowText(const char* text);
    void GetWindowText(CString& text) const;
    int GetWindowText(char* buffer, int size) const;
    int GetWindowTextLength() const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    CFwWnd* GetDlgItem(int id) const;
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    void SetDlgItemText(int id, const char* text);
    int GetDlgItemText(int id, CString& text) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Relatives.
    CFwWnd* GetParent() const;
    CFwWnd* SetParent(CFwWnd* parent);
    CFwWnd* GetOwner() const;
    CFwWnd* GetTopLevelParent() const;
    // The nearest parent that is a frame window (null when none).
    CFwWnd* GetParentFrame() const;
    virtual BOOL IsFrameWnd() const { return FALSE; }
    static CFwWnd* GetFocus();
    CFwWnd* SetFocus();
    static CFwWnd* GetActiveWindow();
    CFwWnd* SetActiveWindow();
    static CFwWnd* GetForegroundWindow();
    BOOL SetForegroundWindow();
    CFwWnd* GetWindow(UINT cmd) const;
    CFwWnd* GetLastActivePopup() const;
    BOOL IsChild(const CFwWnd* wnd) const;

    // Placement and state.
    BOOL SetWindowPos(const CFwWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    void CenterWindow(CFwWnd* alternateOwner = nullptr);
    BOOL ShowWindow(int cmd);
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;

    // Painting.
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void InvalidateRgn(HRGN rgn, BOOL erase = TRUE);
    void ValidateRect(LPCRECT rect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN rgn = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void SetRedraw(BOOL redraw = TRUE);
    BOOL LockWindowUpdate();
    void UnlockWindowUpdate();
    void ScrollWindow(int dx, int dy, LPCRECT scroll = nullptr, LPCRECT clip = nullptr);
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
    int GetScrollPos(int bar) const;
    void SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw = TRUE);
    BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = SIF_ALL) const;

    // Messages.
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // WM_COMMAND with the id (lParam 0); the handler's result.
    LRESULT SendCommand(UINT id) const;
    // Sends to every descendant (deep) or only to the direct children.
    void SendToDescendants(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE) const;
    static void SendToDescendants(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, BOOL deep);
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);
    CFwWnd* SetCapture();
    static CFwWnd* GetCapture();
    CFwMenu* GetMenu() const;
    BOOL SetMenu(CFwMenu* menu);
    void DragAcceptFiles(BOOL accept = TRUE);

    // Modal state and help.
    virtual void BeginModalState();
    virtual void EndModalState();
    virtual void WinHelp(DWORD_PTR data, UINT cmd = HELP_CONTEXT);

    // Tool tips: the thread's tool-tip control asks OnToolHitTest for the
    // tool under the pointer; text requests come back as TTN_NEEDTEXT.
    BOOL EnableToolTips(BOOL enable = TRUE);
    // The tool id under point (client coordinates) or -1; the default hit-tests child windows.
    virtual INT_PTR OnToolHitTest(CFwPoint point, TOOLINFOA* info) const;

    // Default handlers the framework's map uses.
    void OnNcDestroy();
    void OnSysColorChange();
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlType);

    UINT m_nFlags = 0;
    WNDPROC m_pfnSuper = nullptr;              // window procedure before subclassing
    CFwOleControlSite* m_pCtrlSite = nullptr;  // set when the window is a hosted OLE control
    CFwOleControlContainer* m_pCtrlCont = nullptr;  // the controls this window hosts

    // Creates a control by CLSID as a child of parent and makes this object
    // its window object (framework/FwOleControlContainer.h).
    BOOL CreateOleControl(REFCLSID clsid, LPCSTR windowName, DWORD style, const RECT& rect, CFwWnd* parent, UINT id,
                          CFwFile* persist = nullptr, BOOL storage = FALSE, BSTR licKey = nullptr);
    // Links this object to the parent's site of the same control.
    void AttachToSite(CFwWnd* parent);

protected:
    FW_DECLARE_MESSAGE_MAP()

    friend LRESULT FwCallWndProc(CFwWnd* wnd, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    friend LRESULT CALLBACK FwCbtFilterHook(int code, WPARAM wParam, LPARAM lParam);

private:
    void AttachPermanent(HWND hwnd);
};

// The handle of a window object that may be null.
inline HWND FwHwndOf(const CFwWnd* wnd) {
    return wnd ? wnd->m_hWnd : nullptr;
}

// The framework's window procedure and its call helper: stores the current
// message, calls WindowProc and turns exceptions into
// CFwWinApp::ProcessWndProcException.
LRESULT CALLBACK FwWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT FwCallWndProc(CFwWnd* wnd, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Create hook: the next window created on this thread is attached to wnd and
// subclassed before its first message. FwEndCreateHook answers whether the
// hook was consumed.
void FwBeginCreateHook(CFwWnd* wnd);
BOOL FwEndCreateHook();
// Destroys a window's control container and its controls (at WM_NCDESTROY).
void FwDestroyControlContainer(CFwOleControlContainer* container);

// Window classes (FwRegisterClass: FwWindowText.h). FwMakeWindowClass gives a
// generated class name for the combination (stable for the process).
const char* FwMakeWindowClass(UINT style, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                              HICON icon = nullptr);
BOOL FwEnsureClassesRegistered(DWORD classes);
// The framework's default child class: CS_DBLCLKS, arrow cursor, no background.
const char* FwDefaultWindowClass();

// Centres the window over its owner (a child: its parent), or over the given
// window, kept on the work area; over the work area without either.
void FwCenterWindow(HWND window, HWND alternateOwner = nullptr);
