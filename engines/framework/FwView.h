#pragma once
// CFwView: a child window that shows a document inside a frame.
#include <windows.h>

#include "framework/FwWnd.h"

class CFwDocument;
class CFwFrameWnd;

class CFwView : public CFwWnd {
    FW_DECLARE_DYNAMIC(CFwView)
public:
    CFwView();
    ~CFwView() override;

    CFwDocument* GetDocument() const { return m_pDocument; }
    CFwFrameWnd* GetParentFrameWnd() const;

    // Initial update (message 0x0364); the default calls OnUpdate(0, 0, 0).
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CFwView* sender, LPARAM hint, CFwObject* data);
    virtual void OnActivateView(BOOL activate, CFwView* activated, CFwView* deactivated);
    // Painting: the DC is prepared (scroll origin) before PaintView.
    virtual void OnPrepareDC(HDC dc);
    virtual void PaintView(HDC dc);

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override;
    void PostNcDestroy() override;

    CFwDocument* m_pDocument = nullptr;

protected:
    FW_DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnPaint();
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
};
