#pragma once
// CQNLabel: the base of the library's picture labels. It never takes the
// focus, places its picture by its style bits and, with the notify style,
// reports clicks and double clicks to the parent.
#include <windows.h>

#include "controls/dialog/buttons/ControlAccessible.h"
#include "uilib/controls/QxCustomControl.h"

class CQNLabel : public CQxCustomControl, public IQNAccessibleControl {
    FW_DECLARE_DYNAMIC(CQNLabel)
public:
    // Style bits.
    enum : DWORD {
        kBlank = 0x01,
        kMaskStrip = 0x02,
        kStretch = 0x04,
        kCentre = 0x08,
        kRight = 0x10,
        kTop = 0x20,
        kBottom = 0x40,
        kNotify = 0x80,
        kSysColor = 0x100,
    };

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    DWORD GetStyle() const { return m_nStyle; }
    void SetStyle(DWORD style, BOOL redraw, BOOL updateWindowStyle);

    // Where a picture of that size goes in client under the style bits.
    static RECT PictureRect(const RECT& client, SIZE picture, DWORD style);

    // IQNAccessibleControl
    HWND AccWindow() const override { return m_hWnd; }
    long AccRole() const override { return ROLE_SYSTEM_GRAPHIC; }
    long AccState() const override { return STATE_SYSTEM_READONLY; }
    UINT AccDefaultActionId() const override { return 0; }
    HRESULT AccDoDefaultAction() override { return S_FALSE; }
    bool AccFocusable() const override { return false; }
    CQNControlAccessible& Accessible() { return m_accessible; }

protected:
    explicit CQNLabel(DWORD styleLimit = 512);
    virtual HBITMAP GetLabelBitmap() const { return nullptr; }
    virtual void NotifyClicked();
    virtual void NotifyDoubleClicked();
    // Draws the picture into client (clipped, background filled).
    virtual void PaintPicture(HDC dc, const RECT& client);
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam) { return CQxCustomControl::WindowProc(msg, wParam, lParam); }

    DWORD m_nStyle = 0;
    BOOL m_bMouseDown = FALSE;

private:
    void Paint(HDC dc);
    const DWORD m_styleLimit;
    CQNControlAccessible m_accessible{*this};
};
