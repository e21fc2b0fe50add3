#pragma once
// CQxListEngineBase: the engine that the bitmap list and the image list share:
// items in a grid of cells, one current item moved by keys and the mouse,
// auto-scroll while dragging, a vertical scroll bar and double-buffered
// painting. The derived engines decide the grid and draw the cells.
#include <windows.h>

#include <algorithm>
#include <memory>

#include "controls/list/ListLayout.h"
#include "controls/list/ListScrollBars.h"
#include "controls/list/core/ListItems.h"

class CQxListEngineBase {
public:
    enum : UINT_PTR { kTimerUp = 1, kTimerDown = 2, kTimerLeft = 3, kTimerRight = 4 };

    CQxListEngineBase() = default;
    virtual ~CQxListEngineBase() = default;
    CQxListEngineBase(const CQxListEngineBase&) = delete;
    CQxListEngineBase& operator=(const CQxListEngineBase&) = delete;

    void SetWindow(HWND hwnd);
    HWND Window() const { return m_hwnd; }
    const CQxListItems& Items() const { return m_items; }
    int Count() const { return m_items.Count(); }
    CqxListItem* At(int position) const { return m_items.ItemAt(position); }
    int PositionOf(const CqxListItem* item) const { return m_items.IndexOf(item); }
    const CQxListLayout& Layout() const { return m_layout; }
    CqxListItem* Current() const { return m_current; }
    int Top() const { return std::max(0, m_layout.Top()); }

    // Appends; the first item becomes the top and the current item.
    int Append(std::unique_ptr<CqxListItem> item);
    void Remove(int position);
    void Reset();

    // The previous current position (-1 none); -2 for a bad position.
    int SetCurSel(int position);
    // Makes item current (when different), repaints both cells and tells
    // the derived engine.
    void SetCurrent(CqxListItem* item);

    bool VScrollBar() const { return m_bVScroll; }
    // The vertical scroll bar's window while it is shown, else null.
    HWND VerticalBar() const { return m_bars.VerticalShown() ? m_bars.Vertical() : nullptr; }
    void SetVScrollBar(bool on);
    void Resize();
    void UpdateScrollBar();
    void SetTop(int position, bool repaint);
    void EnsureVisible(const CqxListItem* item);
    void VScroll(int code, int thumb);
    void Wheel(short delta);
    void Paint(HDC dc, const RECT& update);
    void InvalidateItem(const CqxListItem* item) const;
    void InvalidateItems() const;
    void RepaintBars() { m_bars.RepaintNow(); }
    int HitTest(POINT point) const { return m_layout.PositionInCell(m_layout.CellAt(point), Count()); }

    // Up, Down, Left, Right, Home, End, Page Up and Page Down.
    static bool IsMoveKey(UINT key);
    void KeyDown(UINT key);
    void LButtonDown(POINT point);
    void MouseMove(POINT point);
    void LButtonUp();
    void Timer(UINT_PTR id);
    void KillFocus();

protected:
    virtual ListGridSize MakeGrid(const RECT& items) const = 0;
    virtual COLORREF Background() const = 0;
    virtual void PaintCell(HDC dc, const RECT& cell, CqxListItem& item) = 0;
    // After the cells: the current item's focus frame and the like.
    virtual void PaintOver(HDC, const CQxListLayout&) {}
    virtual void OnCurrentChanged(CqxListItem* old, CqxListItem* current) = 0;
    virtual bool OwnerEnabled() const { return m_hwnd && ::IsWindowEnabled(m_hwnd); }
    // A key or click that would move the current item; true when the
    // derived engine took it (the image list's first selection).
    virtual bool BeforeMove(UINT, CqxListItem*) { return false; }
    // Drags scroll sideways too (bitmap list) or only up and down.
    bool m_bSidewaysTimers = true;

    // For engines that insert and reorder (the drop-down list): the store
    // itself, and an insertion that keeps the cells and scroll bar in step.
    CQxListItems& MutableItems() { return m_items; }
    CqxListItem* InsertItem(int position, int index, std::unique_ptr<CqxListItem> item);
    // After a reorder: the first item at the top, the cells repainted.
    void Reordered();
    // The target of a key in the grid, without moving.
    CqxListItem* KeyTarget(UINT key) const;
    // Scrolls target into view and makes it current.
    void MoveTo(CqxListItem* target);

private:
    void Relayout(bool keepTop);

    HWND m_hwnd = nullptr;
    CQxListItems m_items;
    CQxListLayout m_layout;
    CQxListScrollBars m_bars;
    CqxListItem* m_current = nullptr;
    bool m_bVScroll = true;
};
