/*
 * Wraps a BUTTON window by translating calls into button messages, so the check, highlight and
 * image state lives in the window and not in this object.
 */
#pragma once
// CFwButton: push buttons, check boxes and radio buttons. Owner-drawn
// buttons draw themselves in DrawItem (reflected from the parent).
#include "framework/FwWnd.h"

class CFwButton : public CFwWnd {
    FW_DECLARE_DYNAMIC(CFwButton)
public:
    BOOL Create(const char* caption, DWORD style, const RECT& rect, CFwWnd* parent, UINT id) {
        return CFwWnd::Create("BUTTON", caption, style, rect, parent, id);
    }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(highlight)); }
    // The low word holds the button's own style bits; WS_ flags sit above it. 0x50010003 gives
    // 0x0003, an automatic check box.
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
    // Returns the image set before, or null. The button does not take ownership, so the caller
    // still has to delete both bitmaps.
    HBITMAP SetBitmap(HBITMAP bitmap) {
        return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }
    HICON SetIcon(HICON icon) {
        return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
    }

    // Draws nothing by default; an owner-drawn button has to override it.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
