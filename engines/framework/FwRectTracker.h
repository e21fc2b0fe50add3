#pragma once
// CFwRectTracker: a rectangle with resize handles that the user drags.
// Hit codes: 0-3 corners (top-left, top-right, bottom-right, bottom-left),
// 4-7 sides (top, right, bottom, left), 8 inside, 9 on a hatched border,
// negative outside.
#include <windows.h>

#include "framework/FwDefs.h"
#include "framework/FwObject.h"

class CFwWnd;

// Cursor resource ids of the tracker (resize NW-SE, NE-SW, N-S, W-E, move).
#define FW_IDC_TRACKNWSE 30983
#define FW_IDC_TRACKNESW 30984
#define FW_IDC_TRACKNS   30985
#define FW_IDC_TRACKWE   30986
#define FW_IDC_TRACK4WAY 30988

class CFwRectTracker : public CFwObject {
public:
    enum StyleFlags {
        solidLine = 1, dottedLine = 2, hatchedBorder = 4,
        resizeInside = 8, resizeOutside = 16, hatchInside = 32,
    };
    enum TrackerHit {
        hitNothing = -1, hitTopLeft = 0, hitTopRight = 1, hitBottomRight = 2, hitBottomLeft = 3,
        hitTop = 4, hitRight = 5, hitBottom = 6, hitLeft = 7, hitMiddle = 8, hitBorder = 9,
    };

    CFwRectTracker() = default;
    CFwRectTracker(const RECT& rect, UINT style) : m_rect(rect), m_nStyle(style) {}
    ~CFwRectTracker() override = default;

    int HitTest(POINT point) const;
    // The code for the handle that moves the same edges of an inverted rectangle.
    int NormalizeHitCode(int hit) const;
    // Bits 0-7: which handles exist (small rectangles lose their side handles).
    virtual UINT GetHandleMask() const;
    virtual int GetHandleSize(const RECT* rect = nullptr) const;
    void GetHandleRect(int handle, RECT* rect) const;
    // The rectangle with everything drawn around it.
    void GetTrueRect(RECT* rect) const;

    // Drag loop on wnd from point (client coordinates of wnd). TRUE when the
    // rectangle was moved or resized; FALSE outside it or on Esc.
    virtual BOOL Track(CFwWnd* wnd, POINT point, BOOL allowInvert = FALSE, CFwWnd* clipTo = nullptr);
    // Called after every move with the code of the dragged part.
    virtual void OnAdjustRect(int handle, RECT* rect);
    virtual void OnRectChanged(const RECT& rect);
    virtual void DrawRubberBand(const RECT* rect, CFwWnd* clipTo, HDC dc, CFwWnd* wnd);

    // The cursor for the point under the mouse (only for HTCLIENT).
    virtual BOOL SetCursor(CFwWnd* wnd, UINT nHitTest) const;
    static HCURSOR CursorForHit(int hit);
    virtual void Draw(HDC dc) const;

    CFwRect m_rect;
    UINT m_nStyle = 0;
    int m_nHandleSize = 5;
    CFwSize m_sizeMin;
    BOOL m_bAllowInvert = FALSE;
};
