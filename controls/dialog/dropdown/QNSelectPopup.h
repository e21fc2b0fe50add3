#pragma once
// CQNSelectPopup: the popup grid of equal cells (colours, gradations,
// patterns) that the drop-down selects open under their field. The owner
// gives the item count and the margin and draws every cell; the popup lays
// out, scrolls, hit-tests, tracks the mouse (auto-scrolling while dragging
// past its edge), places itself on the screen and answers accessibility.
#include <windows.h>

#include <memory>
#include <string>

#include "controls/list/DropListAccessible.h"

// What the popup asks of its owner (the drop-down select).
class IQxSelectPopupOwner {
public:
    struct PaintRecord {
        HDC dc;
        RECT rect;
        int index;  // -1: everything outside the cells
    };
    virtual HWND SelectOwnerWindow() const = 0;
    // The popup closed itself; accepted: a cell was chosen.
    virtual void OnSelectPopupClosed(bool accepted) = 0;
    virtual int SelectItemCount() const = 0;
    // Pixels between the popup's client edge and its cells.
    virtual int SelectGridMargin() const = 0;
    virtual void SelectPaintBegin(const PaintRecord& record) = 0;
    virtual void SelectPaintEnd(const PaintRecord& record) = 0;
    virtual void SelectPaintCell(const PaintRecord& record) = 0;
    virtual void SelectPaintBackground(const PaintRecord& record) = 0;
    // The accessible name of an item.
    virtual std::wstring SelectItemName(int index) const = 0;

protected:
    ~IQxSelectPopupOwner() = default;
};

class CQNSelectPopup : private IQxPopupCells {
public:
    enum Direction { kUp, kDown, kLeft, kRight, kPageUp, kPageDown };
    static constexpr UINT_PTR kAutoScrollTimer = 100;

    CQNSelectPopup() = default;
    virtual ~CQNSelectPopup();
    CQNSelectPopup(const CQNSelectPopup&) = delete;
    CQNSelectPopup& operator=(const CQNSelectPopup&) = delete;

    void SetOwner(IQxSelectPopupOwner* owner) { m_owner = owner; }
    HWND Window() const { return m_hwnd; }

    // Each false for a value of 0 or less or while the popup is shown.
    bool SetVisibleRows(int rows);
    bool SetColumns(int columns);
    bool SetCellWidth(int width);
    bool SetCellHeight(int height);
    int VisibleRows() const { return m_visibleRows; }
    int Columns() const { return m_columns; }
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }

    bool IsOpen() const { return m_hwnd && ::IsWindowVisible(m_hwnd); }
    int GetCurSel() const { return m_current; }
    void SetCurSel(int index);
    // False when there are no items.
    bool Open();
    void Close();

    // The index reached from a, or -1.
    virtual int Navigate(int a, Direction direction) const;
    virtual int LastRow() const;
    virtual int RowOf(int index) const;
    virtual int ColumnOf(int index) const;
    virtual int FirstOfRow(int row) const;
    int FirstOfIndexRow(int index) const { return FirstOfRow(RowOf(index)); }
    // Cells shown from the top row on.
    int ShownCells() const;

    // False (and an empty rectangle) for a bad index or a hidden popup;
    // true when the cell lies wholly inside the cell area.
    bool GetCellRect(int index, RECT& rect, RECT* area = nullptr) const;
    int HitTest(POINT client) const;
    RECT GetCellArea() const;
    int TopRow() const { return m_topRow; }

    LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam);
    void Attach(HWND hwnd) { m_hwnd = hwnd; }

protected:
    int Count() const { return m_owner ? m_owner->SelectItemCount() : 0; }
    // Items counted across the cell area's width.
    virtual int AreaItems() const { return Count(); }

private:
    bool Create();
    void Place();
    void ScrollTo(int topRow);
    void BringIntoView(int index);
    void UpdateScrollBar();
    int MaxTopRow() const;
    void InvalidateCell(int index) const;
    void Paint();
    void TrackPoint(POINT point, bool buttonDown);
    void StepOutside(int y);
    void StopAutoScroll();
    void Finish(bool accepted);

    // IQxPopupCells
    HWND PopupWindow() const override { return m_hwnd; }
    HWND OwnerWindow() const override { return m_owner ? m_owner->SelectOwnerWindow() : nullptr; }
    int CellCount() const override { return Count(); }
    int CellColumns() const override { return m_columns; }
    int CurrentCell() const override { return m_current; }
    bool CellRect(int index, RECT& rc) const override;
    bool CellShown(int index) const override;
    int CellAt(POINT client) const override { return HitTest(client); }
    std::wstring CellName(int index) const override { return m_owner ? m_owner->SelectItemName(index) : std::wstring(); }
    void SelectCell(int index) override { SetCurSel(index); }
    void ChooseCell(int index) override;

    IQxSelectPopupOwner* m_owner = nullptr;
    HWND m_hwnd = nullptr;
    int m_visibleRows = 18;
    int m_columns = 8;
    int m_cellWidth = 14;
    int m_cellHeight = 14;
    int m_current = -1;
    int m_topRow = 0;
    bool m_autoScroll = false;
    bool m_placing = false;
    std::unique_ptr<CQxDropListAccessible> m_accessible;
};

// The variant whose first item may stand alone in the first row (the
// picker's "変更しない" entry).
class CQNLeadItemSelectPopup : public CQNSelectPopup {
public:
    void SetLeadItem(BOOL lead) { m_lead = lead != FALSE; }
    bool HasLeadItem() const { return m_lead; }

    int Navigate(int a, Direction direction) const override;
    int LastRow() const override;
    int RowOf(int index) const override;
    int ColumnOf(int index) const override;
    int FirstOfRow(int row) const override;

protected:
    int AreaItems() const override;

private:
    bool m_lead = false;
};
