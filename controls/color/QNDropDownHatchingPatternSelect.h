#pragma once
// CQNDropDownHatchingPatternSelect ("QNDropDownHatchingPatternSelect10"):
// the 90 stock hatching patterns and/or the user patterns of a table (View 0
// stock, 1 user, 2 both); pattern ids 1..90 stock, 91.. user, 0 none.
// Properties 1 Patterns, 2-5 popup geometry, 7 View, 8 ItemCount, 9
// PatternId, -513 ForeColor, -501 BackColor; events carry pattern ids.
#include "controls/color/PatternSelectBase.h"
#include "controls/color/SelectFaces.h"
#include "controls/color/core/HatchingPattern.h"

class CQNDropDownHatchingPatternSelect : public CPatternSelectBase {
    FW_DECLARE_DYNAMIC(CQNDropDownHatchingPatternSelect)
public:
    enum : DISPID { kPatterns = 1, kCellLines = 2, kView = 7, kItemCount = 8, kPatternId = 9 };
    static constexpr int kStockPatterns = 90;

    CQNDropDownHatchingPatternSelect();

    int GetCount() const override;
    long ValueOf(int index) const override;
    int View() const { return m_view; }
    void SetView(int view);
    long PatternId() const { return GetCurSel() < 0 ? 0 : ValueOf(GetCurSel()); }
    void SetPatternId(long id);
    void SetPatterns(const qn::color::CxqnHatchingPatternTable* table);
    void SetColours(COLORREF fore, COLORREF back);

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                   va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;

protected:
    void DrawCell(HDC dc, const RECT& rect, int index, bool current, bool face) override;
    std::wstring ItemName(int index) const override { return qn::color::HatchingName(ValueOf(index)); }

private:
    qn::color::CxqnHatchingPatternTable m_table;
    int m_view = 0;
    COLORREF m_fore = 0;
    COLORREF m_back = 0xFFFFFF;
};
