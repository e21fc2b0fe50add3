#pragma once
// CQNPopupMenuButton2: the popup-menu button of the second control
// registry. It takes over a system push button ("QNPopupMenuButton10" items
// become BUTTON windows), keeps the images it is given until its dialog item
// is attached, draws itself through custom draw under visual styles and
// sends its parent no BN_CLICKED.
#include <windows.h>

#include "controls/dialog/buttons/QNPopupMenuButton.h"

class CQNPopupMenuButton2 : public CQNPopupMenuButton {
    FW_DECLARE_DYNAMIC(CQNPopupMenuButton2)
public:
    // Sent by the dialog item once the button is in place: wParam is the
    // template style (-1: keep the style byte).
    static constexpr UINT kItemAttached = 0x85DC;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    BOOL SetMenuResource(WORD id) { return LoadMenu(id); }
    HMENU SetMenuHandle(HMENU menu, BOOL owned) { return SetMenu(menu, owned); }
    BOOL SetBitmapResource(WORD id, BOOL redraw) { return SetBitmap(id, redraw); }
    // Each non-zero id; true when both succeeded.
    BOOL SetImages(WORD bitmap, WORD menu);
    void SetStyleByte(DWORD style, BOOL redraw) { SetStyle(style & 0x7F, redraw, FALSE); }
    UINT SetMenuAlign(UINT flags) { return SetPopupFlags(flags); }
    bool IsAttached() const { return m_bAttached != FALSE; }

protected:
    bool IsDefaultButton() const override { return (::GetWindowLongA(m_hWnd, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON; }

private:
    bool PaintThemed(HDC dc);

    BOOL m_bAttached = FALSE;
    WORD m_pendingBitmap = 0, m_pendingMenu = 0;
};
