#pragma once
// CQNArrowStyleList ("QNArrowStyleList10"): arrowheads for line ends, four
// rows (open, outlined, filled, hollow) and a fifth with a dot when
// "VisibleDotArrowStyle" is set. Event 1 (index) when the current row
// changes.
#include "controls/list/QNStyleControl.h"

class CQNArrowStyleList : public CQNStyleControl {
    FW_DECLARE_DYNAMIC(CQNArrowStyleList)
public:
    enum : DISPID { kDispCurrentIndex = 1, kDispVisibleDot = 2 };
    enum : DISPID { kEventChange = 1 };

    CQNArrowStyleList() : CQNStyleControl(false) {}
    void SetCurrentIndex(long n);
    void SetVisibleDot(bool visible);
    bool RowName(int row, std::wstring& name) const override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;

protected:
    void OnAttached() override;
    bool OnCommandCode(UINT code) override;

private:
    void EnsureRows();

    int m_nRows = 4;
    bool m_bDot = false;
    int m_nLast = -1;  // last reported row, 0-based
};
