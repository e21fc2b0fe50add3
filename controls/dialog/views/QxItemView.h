#pragma once
// CQxItemView: the base of the owner-drawn lists' views. It owns the item
// list, the layout and the painter, keeps the current item, paints the
// visible items into its host window and moves the current item by keys and
// mouse. Derived views add text, pictures and selection marks.
#include <windows.h>

#include <memory>

#include "controls/dialog/views/QxItemLayout.h"
#include "controls/dialog/views/QxItemList.h"
#include "controls/dialog/views/QxItemPainter.h"

class CQxItemView {
public:
    CQxItemView() = default;
    virtual ~CQxItemView();
    CQxItemView(const CQxItemView&) = delete;
    CQxItemView& operator=(const CQxItemView&) = delete;

    void SetList(std::unique_ptr<CQxItemList> list) { m_pList = std::move(list); }
    void SetLayout(std::unique_ptr<CQxItemLayout> layout) { m_pLayout = std::move(layout); }
    void SetPainter(std::unique_ptr<CQxItemPainter> painter) { m_pPainter = std::move(painter); }
    void SetWindow(HWND window) { m_hWnd = window; }
    CQxItemList& List() { return *m_pList; }
    CQxItemLayout& Layout() { return *m_pLayout; }
    HWND GetWindow() const { return m_hWnd; }
    CQxViewItem* GetCurrent() const { return m_pCurrent; }
    int GetCurrentIndex() const { return m_pList->IndexOf(m_pCurrent); }

    // Stores the new item; with redraw, repaints the old and the new cell.
    virtual void SetCurrent(CQxViewItem* old, CQxViewItem* item, BOOL redraw);
    virtual void Paint(HDC dc, const RECT& client, const RECT& update);
    // The items' rectangle in the host's client area.
    virtual RECT GetItemsArea() const;
    virtual void KeyDown(UINT key);
    virtual void MouseDown(UINT keys, int x, int y);
    virtual void MouseMove(UINT keys, int x, int y);
    virtual void EnsureVisible();
    virtual void MoveUp();
    virtual void MoveDown();
    virtual void MoveRight();
    virtual void MoveLeft();
    virtual void MoveHome();
    virtual void MoveEnd();
    virtual void MovePageUp();
    virtual void MovePageDown();
    // Space: derived views toggle a selection here.
    virtual void OnSpace() {}

protected:
    // The layout told the items area and the count, with at least one row
    // and column.
    void SyncLayout() const;
    // Sets the target as current when it differs from the current item.
    void MoveTo(int target);
    void MoveBy(CQxItemLayout::Direction direction, bool firstWhenNone);
    void ScrollTo(int first);
    void InvalidateItems(BOOL erase) const;

private:
    std::unique_ptr<CQxItemList> m_pList = std::make_unique<CQxItemList>();
    std::unique_ptr<CQxItemLayout> m_pLayout;
    std::unique_ptr<CQxItemPainter> m_pPainter;
    HWND m_hWnd = nullptr;
    CQxViewItem* m_pCurrent = nullptr;
};
