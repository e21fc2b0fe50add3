#pragma once
// CQNPictureOptionButton ("QNPictureOptionButton10"): an option button that
// shows a bitmap or icon in a framed well with its caption beside, above or
// below it. One button of a dialog group is checked and holds the tab stop.
#include <windows.h>

#include "controls/dialog/buttons/ControlAccessible.h"
#include "controls/dialog/buttons/ControlSupport.h"
#include "controls/dialog/buttons/QNPushButton.h"
#include "framework/FwPictureHolder.h"

class CQNPictureOptionButton : public CQNPushButton, public IQNAccessibleControl {
    FW_DECLARE_DYNAMIC(CQNPictureOptionButton)
public:
    // Style bits (below 64).
    enum : DWORD {
        kHorizontal = 0x01,
        kPictureAfter = 0x02,  // horizontal: picture at the right; stacked: caption at the top
        kMaskStrip = 0x04,
        kFixedSize = 0x08,
        kSysColor = 0x10,
    };
    // SetPicture types.
    enum { kPictureBitmap = 1, kPictureIcon = 2 };

    ~CQNPictureOptionButton() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    DWORD GetStyle() const { return m_nStyle; }
    void SetStyle(DWORD style, BOOL redraw, BOOL updateWindowStyle);
    // Loads resource id as a bitmap or an icon; null id or another type
    // empties the picture. False when the resource cannot be loaded (the
    // picture stays).
    BOOL SetPicture(WORD id, int type, BOOL redraw);
    void ClearPicture(BOOL redraw);
    int GetCheck() const { return m_bChecked ? 1 : 0; }
    void SetCheck(int check, BOOL redraw);
    void SetFixedPictureSize(int width, int height) { m_nFixedWidth = width; m_nFixedHeight = height; }
    void SetSpacing(int spacing) { m_nSpacing = spacing; }

    // The caption and picture rectangles within client (the picture with its frame).
    void ComputeLayout(HDC dc, const RECT& client, RECT& caption, RECT& picture) const;

    // IQNAccessibleControl
    HWND AccWindow() const override { return m_hWnd; }
    long AccRole() const override { return ROLE_SYSTEM_RADIOBUTTON; }
    long AccState() const override;
    UINT AccDefaultActionId() const override { return kAccActionSelect; }
    HRESULT AccDoDefaultAction() override;
    CQNControlAccessible& Accessible() { return m_accessible; }

protected:
    void OnPressedChanged() override;
    void OnClick(BOOL shift) override;
    BOOL WantsDoubleClicks() override { return TRUE; }
    void OnCreated(WORD style) override;
    UINT GetDlgCode() override { return DLGC_BUTTON | DLGC_RADIOBUTTON; }
    CQNControlAccessible* AccessibleObject() override { return &m_accessible; }
    bool RedrawsOnFocusChange() const override { return true; }
    // Unchecks the other option buttons of the group and moves the tab stop.
    virtual void UpdateGroup();

private:
    void Paint(HDC dc);
    void PaintWell(HDC dc, RECT well, bool focusAround);
    bool PaintThemedWell(HDC dc, RECT well, bool focusAround);
    void PaintPicture(HDC dc, const RECT& inner);
    HBITMAP PictureBitmap() const;
    short PictureType() const;

    DWORD m_nStyle = 0;
    int m_nFixedWidth = 0, m_nFixedHeight = 0;
    int m_nSpacing = 4;
    BOOL m_bChecked = FALSE;
    CFwPictureHolder m_picture;
    WORD m_pictureName = 0;
    QxHoverState m_hover;
    CQNControlAccessible m_accessible{*this};
};
