#pragma once
// CQNDropDownGradationSelect ("QNDropDownGradationSelect10"): the gradations
// of a table in a popup of previews; the face shows the chosen one in the
// select's own colour course. Properties 1-4 popup geometry, 5
// SelectedIndex, 6 StartColor, 7 EndColor, 8 Gradations, 9 TransitionColors;
// events carry index + 1.
#include "controls/color/PatternSelectBase.h"
#include "controls/color/SelectFaces.h"
#include "controls/color/core/Gradation.h"
#include "controls/color/core/TransitionColorTable.h"

class CQNDropDownGradationSelect : public CPatternSelectBase {
    FW_DECLARE_DYNAMIC(CQNDropDownGradationSelect)
public:
    enum : DISPID {
        kCellLines = 1, kSelectedIndex = 5, kStartColor = 6, kEndColor = 7, kGradations = 8, kTransitionColors = 9,
    };
    CQNDropDownGradationSelect();

    int GetCount() const override { return m_table.GetCount(); }
    long ValueOf(int index) const override { return index < 0 ? -1 : index + 1; }
    void SetGradations(const qn::color::CxqnGradationTable* table);
    const qn::color::CxqnGradationTable& Gradations() const { return m_table; }
    qn::color::CQxTransitionColorTable& Course() { return m_course; }

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                   va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;

protected:
    void DrawCell(HDC dc, const RECT& rect, int index, bool current, bool face) override;
    std::wstring ItemName(int index) const override { return qn::color::GradationName(ValueOf(index)); }

private:
    qn::color::CxqnGradationTable m_table;
    qn::color::CQxTransitionColorTable m_course;
};
