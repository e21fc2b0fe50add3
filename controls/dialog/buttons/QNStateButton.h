#pragma once
// CQNStateButton: what the bitmap button and the DIB button share on top of
// the press engine: a style word with a toggle bit and a never-default bit,
// the default-button flag, the checked state, and their accessible object.
#include <windows.h>

#include "controls/dialog/buttons/ControlAccessible.h"
#include "controls/dialog/buttons/QNPushButton.h"

class CQNStateButton : public CQNPushButton, public IQNAccessibleControl {
    FW_DECLARE_DYNAMIC(CQNStateButton)
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    DWORD GetStyle() const { return m_nStyle; }
    // 1 checked, 4 pressed, 8 focused.
    UINT GetState() const;
    // 1 when checked and the toggle style is set.
    int GetCheck() const { return (IsToggle() && m_bChecked) ? 1 : 0; }
    void SetCheck(int check, BOOL redraw);
    bool IsDefault() const { return m_bDefault == 1; }

    // IQNAccessibleControl
    HWND AccWindow() const override { return m_hWnd; }
    long AccRole() const override { return ROLE_SYSTEM_PUSHBUTTON; }
    long AccState() const override;
    UINT AccDefaultActionId() const override { return kAccActionPress; }
    HRESULT AccDoDefaultAction() override;

    CQNControlAccessible& Accessible() { return m_accessible; }

protected:
    CQNStateButton(DWORD toggleBit, DWORD neverDefaultBit, DWORD styleLimit);
    // Stores a style below the limit that differs: mirrored into the window
    // style when asked; a new toggle bit clears the check, a new
    // never-default bit the default flag; redraws when asked.
    virtual void SetStyle(DWORD style, BOOL redraw, BOOL updateWindowStyle);
    bool IsToggle() const { return (m_nStyle & m_toggleBit) != 0; }
    bool IsNeverDefault() const { return (m_nStyle & m_neverDefaultBit) != 0; }
    // Toggle, checked and not pressed.
    bool HasCheckedLook() const { return IsToggle() && m_bChecked && !IsPressed(); }
    void FlipCheck();
    // The state picture wanted now: disabled 3, pressed or checked 1,
    // focused 2, else 0 (the caller falls back to 0 for an empty slot).
    int WantedSlot() const;
    // The window sized to a picture, plus the 3D edge unless flat.
    void ResizeToPicture(SIZE picture, bool flat, BOOL redraw);

    void OnPressedChanged() override;
    void OnClick(BOOL shift) override;
    void OnCreated(WORD style) override { SetStyle(style, FALSE, FALSE); }
    UINT GetDlgCode() override;
    CQNControlAccessible* AccessibleObject() override { return &m_accessible; }

    DWORD m_nStyle = 0;
    DWORD m_bDefault = 0;
    BOOL m_bChecked = FALSE;

private:
    const DWORD m_toggleBit, m_neverDefaultBit, m_styleLimit;
    CQNControlAccessible m_accessible{*this};
};
