#pragma once
// CQNDIBButton ("QNDIBButton10"): a push or toggle button with four state
// pictures drawn straight from bitmap resources with their own palette.
#include <windows.h>

#include "controls/dialog/buttons/QNStateButton.h"

class CQNDIBButton : public CQNStateButton {
    FW_DECLARE_DYNAMIC(CQNDIBButton)
public:
    // Style bits (below 32).
    enum : DWORD { kMaskStrip = 0x01, kStretch = 0x02, kToggle = 0x04, kNeverDefault = 0x08, kFlat = 0x10 };
    enum { kSlotCount = 4 };

    CQNDIBButton() : CQNStateButton(kToggle, kNeverDefault, 32) {}
    ~CQNDIBButton() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void SetStyle(DWORD style, BOOL redraw, BOOL updateWindowStyle) override;
    // The bitmap resource id into slot (0-3); slot 0 also gives the palette.
    // False when the slot is out of range or the resource cannot be used.
    BOOL SetDib(WORD id, int slot, BOOL redraw);
    BOOL SetDibId(WORD id, int slot, BOOL redraw) { return SetDib(id, slot, redraw); }
    const BITMAPINFOHEADER* GetDib(int slot) const;
    HPALETTE GetPalette() const { return m_hPalette; }
    BOOL SizeToContent(BOOL redraw);
    int CurrentSlot() const;
    // The DrawDib flags of the current look.
    UINT DrawFlags() const;

private:
    void Paint(HDC dc);
    bool FocusChangeShows() const;

    HPALETTE m_hPalette = nullptr;
    const BITMAPINFOHEADER* m_slots[kSlotCount] = {};
};
