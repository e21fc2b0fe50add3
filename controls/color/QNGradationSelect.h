#pragma once
// CQNGradationSelect ("QNGradationSelect10"): the always-open grid of the
// gradations of a table; the current cell shows the grid's colour course,
// the others black to white. Properties 1 CellLines, 2 CellColumns, 3
// SelectedIndex, 4 StartColor, 5 EndColor, 6 Gradations, 7 TransitionColors,
// 8 VisibleScrollBar, 9 ScrollDirection; events 1 SelChange(old, new) and 2
// Choose(index), 1-based.
#include "controls/color/CellGridControl.h"
#include "controls/color/core/Gradation.h"
#include "controls/color/core/TransitionColorTable.h"

class CQNGradationSelect : public CCellGridControl {
    FW_DECLARE_DYNAMIC(CQNGradationSelect)
public:
    enum : DISPID {
        kCellLines = 1, kCellColumns = 2, kSelectedIndex = 3, kStartColor = 4, kEndColor = 5, kGradations = 6,
        kTransitionColors = 7, kVisibleScrollBar = 8, kScrollDirection = 9, kHitTest = 10,
    };
    CQNGradationSelect();
    int ItemCount() const override { return m_table.GetCount(); }
    void SetGradations(const qn::color::CxqnGradationTable* table);
    qn::color::CQxTransitionColorTable& Course() { return m_course; }

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;

protected:
    void DrawCell(HDC dc, const RECT& rect, int index, bool current) override;
    void OnSelected(int oldIndex) override;
    void OnChoose(int index) override;
    void RefreshGrid() override;
    std::wstring ItemName(int index) const override;

private:
    qn::color::CxqnGradationTable m_table;
    qn::color::CQxTransitionColorTable m_course;
};
