#pragma once
// CQNBitmapButton ("QNBitmapButton10"): a push or toggle button that shows
// one of four state bitmaps, or its caption, with a hover look and themed
// drawing under visual styles.
#include <windows.h>

#include "controls/dialog/buttons/ControlBitmap.h"
#include "controls/dialog/buttons/ControlSupport.h"
#include "controls/dialog/buttons/QNStateButton.h"

class CQNBitmapButton : public CQNStateButton {
    FW_DECLARE_DYNAMIC(CQNBitmapButton)
public:
    // Style bits (the low word of the window style, below 128).
    enum : DWORD {
        kMaskStrip = 0x01,
        kStretch = 0x02,
        kToggle = 0x04,
        kText = 0x08,
        kNeverDefault = 0x10,
        kSysColor = 0x20,
        kFlat = 0x40,
    };
    // Slots: normal, pressed or checked, focused, disabled.
    enum { kSlotCount = 4 };

    CQNBitmapButton() : CQNStateButton(kToggle, kNeverDefault, 128) {}
    ~CQNBitmapButton() override;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void SetButtonStyle(DWORD style, BOOL redraw);
    void SetStyle(DWORD style, BOOL redraw, BOOL updateWindowStyle) override {
        CQNStateButton::SetStyle(style, redraw, updateWindowStyle);
    }
    HBITMAP GetBitmap(int slot) const;
    BOOL SetBitmap(WORD id, int slot, BOOL redraw);
    BOOL SetBitmaps(WORD normal, WORD pressed, WORD focused, WORD disabled, BOOL redraw);
    HBITMAP SetBitmapHandle(HBITMAP bitmap, int slot, BOOL owned, BOOL redraw);
    void ReleaseBitmap(int slot);
    BOOL SizeToContent(BOOL redraw);
    bool IsHover() const { return m_hover.IsOn(); }

    // The slot that is drawn now: disabled 3, pressed or checked 1, focused
    // 2, else 0; an empty slot gives 0.
    int CurrentSlot() const;

protected:
    bool RedrawsOnFocusChange() const override { return true; }

private:
    bool LoadSlot(WORD id, int slot);
    void Paint(HDC dc);
    bool PaintThemed(HDC dc, const RECT& client);
    void PaintText(HDC dc, const RECT& client);
    void PaintClassic(HDC dc, const RECT& client);
    UINT BitmapDrawFlags(bool checkedLook) const;

    QxControlBitmap m_slots[kSlotCount];
    QxHoverState m_hover;
};
