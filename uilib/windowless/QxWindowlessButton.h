#pragma once
// CQxWindowlessButton: a push button, check box, radio button or group box
// that the dialog draws and drives itself.
#include "uilib/windowless/QxDlgItemWindowless.h"

class CQxWindowlessButton : public CQxDlgItemWindowless {
public:
    BOOL OnCreateItem() override;
    LRESULT SendItemMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc, const RECT& paint) override;

    // BS_* type in the low four bits of the style.
    UINT GetButtonType() const { return m_dwStyle & 0xF; }
    // The check state a button of kind (BS_*) takes when BM_SETCHECK asks
    // for requested: a value past the kind's states checks it as fully as
    // the kind allows; -1 for kinds without one (the state stays).
    static int CheckStateFor(UINT kind, WPARAM requested);
    DWORD GetState() const { return m_dwState; }

    enum : DWORD { kCheckMask = 0x3, kPushed = 0x4, kFocused = 0x8 };

private:
    UINT GetDlgCode() const;
    void Redraw() const;
    void OnFocusGained();
    void OnFocusLost();
    void OnLButtonDown();
    void OnLButtonUp();
    void OnLButtonDblClk();
    void OnMouseMove(POINT point);
    void OnClick();
    void Press();
    // The click: new check state, redraw, BN_CLICKED to the dialog.
    void Release();
    void UncheckGroupRadio();

    void PaintPushButton(HDC dc);
    void PaintCheckButton(HDC dc);
    void PaintGroupBox(HDC dc);
    UINT TextFormat() const;
};
