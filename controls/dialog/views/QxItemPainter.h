#pragma once
// Draws what an item view shows: one item, an empty cell, the focus mark.
#include <windows.h>

class CQxViewItem;

class CQxItemPainter {
public:
    virtual ~CQxItemPainter() = default;
    // Before a paint: the context and the client and update rectangles.
    virtual void Prepare(HDC dc, const RECT& client, const RECT& update) = 0;
    virtual void DrawItem(HDC dc, const CQxViewItem& item, const RECT& cell) = 0;
    virtual void DrawEmpty(HDC dc, const RECT& rect) = 0;
    virtual void DrawFocus(HDC dc, const CQxViewItem& item, const RECT& cell) = 0;
};
