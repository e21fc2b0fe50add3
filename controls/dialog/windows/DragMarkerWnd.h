#pragma once
// CDragMarkerWnd: a square marker that the user drags with the mouse within
// fixed bounds around its centre; its owner reads the displacement (the
// print-position correction uses it).
#include <windows.h>

#include "framework/FwWnd.h"

// Told the new offsets (vertical x 10, horizontal x 10) after every move.
class IDragMarkerOwner {
public:
    virtual void OnMarkerMoved(int vertical, int horizontal) = 0;

protected:
    ~IDragMarkerOwner() = default;
};

class CDragMarkerWnd : public CFwWnd {
    FW_DECLARE_DYNAMIC(CDragMarkerWnd)
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Set before the window is made.
    void SetBounds(int minX, int maxX, int minY, int maxY);
    void SetOwnerSink(IDragMarkerOwner* owner) { m_pOwner = owner; }
    void SetOffsets(int x, int y) { m_nOffsetX = x; m_nOffsetY = y; }
    int OffsetX() const { return m_nOffsetX; }
    int OffsetY() const { return m_nOffsetY; }
    bool IsDragging() const { return m_bDragging != FALSE; }
    const RECT& MarkerRect() const { return m_rcMarker; }
    // Moves the marker by dx, dy within its bounds and tells the owner.
    void MoveBy(int dx, int dy);

    // The 78 x 78 square at the centre of client, and the marker's square.
    static RECT CentreSquare(const RECT& client);

private:
    void Paint(HDC dc);
    void OnMouseMove(POINT point);

    int m_nOffsetX = 0, m_nOffsetY = 0;
    int m_nMinY = 0, m_nMinX = 0, m_nMaxY = 0, m_nMaxX = 0;
    BOOL m_bDragging = FALSE;
    BOOL m_bHot = FALSE;
    RECT m_rcMarker = {};
    POINT m_ptLast = {};
    POINT m_ptStart = {};
    IDragMarkerOwner* m_pOwner = nullptr;
};
