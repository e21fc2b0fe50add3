#pragma once
// CFwToolBar: a control bar whose window is the common-controls toolbar.
// Buttons wrap into rows by the layout mode the frame or dock bar asks for.
#include <windows.h>
#include <commctrl.h>

#include "framework/FwControlBar.h"
#include "framework/FwToolBarCtrl.h"

#define FW_ID_SEPARATOR 0

class CFwToolBar : public CFwControlBar {
    FW_DECLARE_DYNAMIC(CFwToolBar)
public:
    CFwToolBar();
    ~CFwToolBar() override;

    BOOL Create(CFwWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = FW_IDW_TOOLBAR);
    BOOL CreateEx(CFwWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                  const RECT& borders = CFwRect(0, 0, 0, 0), UINT id = FW_IDW_TOOLBAR);

    // A toolbar resource (type 241: version 1, width, height, count, ids)
    // and the bitmap of the same id.
    BOOL LoadToolBar(UINT resId);
    // Only the resource's sizes and buttons, for a bar whose pictures come
    // from elsewhere.
    BOOL LoadButtons(UINT resId);
    BOOL LoadToolbarResource(UINT resId) { return LoadToolBar(resId); }
    BOOL LoadBitmap(UINT resId);
    // Ids in order; FW_ID_SEPARATOR makes a separator. Images by order of
    // the non-separator buttons.
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(SIZE button, SIZE image);
    void SetButtonSizes(SIZE button, SIZE image) { SetSizes(button, image); }

    int GetCount() const;
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    void GetItemRect(int index, RECT* rect) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    // The toolbar control (the bar's own window).
    CFwToolBarCtrl& GetToolBarCtrl();
    CFwToolBarCtrl& GetControl() { return GetToolBarCtrl(); }

    CFwSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    CFwSize CalcDynamicLayout(int length, DWORD mode) override;
    void OnUpdateCmdUI(CFwFrameWnd* target, BOOL disableIfNoHandler) override;
    INT_PTR OnToolHitTest(CFwPoint point, TOOLINFOA* info) const override;

protected:
    FW_DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT cs);
    // The toolbar control paints its own buttons.
    void OnPaint();
    void OnNcDestroyBar();
    // Rows of buttons no wider than wrapWidth (0: one button a row);
    // marks the last button of each row when apply is set.
    CFwSize CalcLayout(DWORD mode, int length);
    CFwSize WrapButtons(int wrapWidth, BOOL apply);

    CFwToolBarCtrl m_ctrl;   // shares the bar's window handle; not in the window map
    HBITMAP m_hBitmap = nullptr;
};
