#pragma once
// CTreeGridSplitter: the bar a sample page's user drags between its tree and
// its thumbnail grid. It keeps the bar's place (client coordinates of the
// page), the range the bar may move in (the tree and the grid each keep
// their narrowest width) and answers the bar's notifications; the page lays
// its controls out from Shift().
#include <windows.h>

#include <utility>

#include "filer/FilerSplitter.h"

class CTreeGridSplitter {
public:
    CTreeGridSplitter(int id, int minTreeWidth, int minGridWidth)
        : m_id(id), m_minTree(minTreeWidth), m_minGrid(minGridWidth) {}

    // The bar fills the gap between the tree's and the grid's places in the
    // template; a stored left edge inside the range moves it there.
    void Capture(HWND page, const RECT& tree, const RECT& grid, int storedLeft);
    bool Create();
    HWND Window() const { return m_bar.GetSafeHwnd(); }
    int Id() const { return m_id; }
    int Left() const { return m_rect.left; }
    RECT Rect() const { return m_rect; }
    // The bar's left edge moved to left, kept in its range; the page lays
    // itself out again afterwards.
    void MoveTo(int left);
    // How far the bar stands right of its place in the template.
    int Shift() const { return m_rect.left - m_capturedLeft; }
    // The bar placed for a page grown by dx, dy from its template size: it
    // keeps its place unless the grid would get narrower than allowed.
    void Place(int dx, int dy);
    // The least and most left edge of the bar for the page as it is.
    std::pair<int, int> Range() const;
    enum class Notice { kOther, kTaken, kMoved };
    // The bar's notification: the range asked, or a move (the page must
    // then be laid out again); kOther for another control's.
    Notice OnNotify(const NMHDR* header, LRESULT* result);
    void CancelDrag() { m_bar.CancelDrag(); }

private:
    int GridGrowth() const;

    const int m_id, m_minTree, m_minGrid;
    HWND m_page = nullptr;
    filer::CFilerSplitter m_bar;
    RECT m_rect{}, m_tree{}, m_grid{};
    SIZE m_initial{};
    int m_capturedLeft = 0;
};
