#pragma once
// CQNPushButton: the press-and-release engine of the library's buttons. It
// follows the left mouse button and the space key, holds the mouse while a
// button is down and turns a completed press into BN_CLICKED to the parent.
#include <windows.h>

#include "uilib/controls/QxCustomControl.h"

class CQNControlAccessible;

class CQNPushButton : public CQxCustomControl {
    FW_DECLARE_DYNAMIC(CQNPushButton)
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    bool IsPressed() const { return m_bPressed != FALSE; }

protected:
    virtual void OnPressedChanged() {}
    // A press completed inside the control, before the notification.
    virtual void OnClick(BOOL shift) { (void)shift; }
    virtual BOOL WantsDoubleClicks() { return FALSE; }
    virtual void NotifyClicked();
    virtual void NotifyDoubleClicked();
    // The creation style's low word, once the window exists.
    virtual void OnCreated(WORD style) { (void)style; }
    virtual UINT GetDlgCode() { return DLGC_BUTTON; }
    // The object WM_GETOBJECT hands out (released at WM_NCDESTROY); none here.
    virtual CQNControlAccessible* AccessibleObject() { return nullptr; }
    // Faces that show the focus and the enabled state redraw after changes.
    virtual bool RedrawsOnFocusChange() const { return false; }

    // WM_CANCELMODE, WM_KILLFOCUS and WM_ENABLE: no press, no capture.
    void CancelPress();
    // The framework's processing of the current message.
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam) { return CQxCustomControl::WindowProc(msg, wParam, lParam); }
    void SendCommandToParent(WORD code);

    BOOL m_bPressed = FALSE;
    BYTE m_captureBits = 0;    // bit 0: the left button went down here and we hold the mouse
    BYTE m_dblClickBits = 0;   // bit 0: the press began with a double click

private:
    void SetPressed(bool pressed);
    LRESULT OnLButtonDown(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDblClk(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyUp(UINT msg, WPARAM wParam, LPARAM lParam);
    void ReleaseIdleCapture();
};
