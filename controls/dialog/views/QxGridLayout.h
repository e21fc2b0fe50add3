#pragma once
// CQxGridLayout: items in cells of one size, left to right and then down,
// scrolled by whole rows. A page holds the rows and columns set (at least 1).
#include "controls/dialog/views/QxItemLayout.h"

class CQxGridLayout : public CQxItemLayout {
public:
    CQxGridLayout(int rows, int columns, SIZE cell) : m_nRows(rows), m_nColumns(columns), m_cell(cell) {}

    void SetArea(const RECT& area) override { m_rcArea = area; }
    int GetRows() const override { return m_nRows; }
    int GetColumns() const override { return m_nColumns; }
    void SetRows(int rows) override { m_nRows = rows; }
    void SetColumns(int columns) override { m_nColumns = columns; }
    void SetCount(int count) override;
    int GetFirstVisible() const override { return m_nFirst; }
    void SetFirstVisible(int index) override;
    int GetLastVisible() const override;
    int GetLastPageFirst() const override;
    int ItemOfSlot(int slot) const override;
    RECT SlotRect(int slot) const override;
    RECT ItemRect(int index) const override;
    int ItemAt(POINT point) const override;
    int Neighbour(int index, Direction direction) const override;

private:
    int m_nRows, m_nColumns;
    SIZE m_cell;
    RECT m_rcArea = {};
    int m_nCount = 0;
    int m_nFirst = 0;
};
