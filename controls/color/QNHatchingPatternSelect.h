#pragma once
// CQNHatchingPatternSelect ("QNHatchingPatternSelect10"): the always-open
// grid of the 90 stock hatching patterns and/or the user patterns of a table
// (View 0, 1, 2). Properties 1 CellLines, 2 CellColumns, 4 Patterns, 5 View,
// 6 ItemCount, 7 PatternId, 8 VisibleScrollBar, 9 ScrollDirection, -513
// ForeColor, -501 BackColor; events 1 SelChange(old id, new id), 2 Choose(id).
#include "controls/color/CellGridControl.h"
#include "controls/color/core/HatchingPattern.h"

class CQNHatchingPatternSelect : public CCellGridControl {
    FW_DECLARE_DYNAMIC(CQNHatchingPatternSelect)
public:
    enum : DISPID {
        kCellLines = 1, kCellColumns = 2, kPatterns = 4, kView = 5, kItemCount = 6, kPatternId = 7,
        kVisibleScrollBar = 8, kScrollDirection = 9,
    };
    CQNHatchingPatternSelect();
    int ItemCount() const override;
    long IdOf(int index) const;
    long PatternId() const { return IdOf(Current()); }
    void SetPatternId(long id);
    void SetView(long view);
    void SetPatterns(const qn::color::CxqnHatchingPatternTable* table);

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;

protected:
    void DrawCell(HDC dc, const RECT& rect, int index, bool current) override;
    void OnSelected(int oldIndex) override;
    void OnChoose(int index) override;
    long HitValue(long cell) const override { return IdOf(static_cast<int>(cell - 1)); }
    std::wstring ItemName(int index) const override;
    bool ThemesBorder() const override { return false; }

private:
    qn::color::CxqnHatchingPatternTable m_table;
    int m_view = 0;
    COLORREF m_fore = 0;
    COLORREF m_back = 0xFFFFFF;
};
