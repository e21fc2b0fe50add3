#pragma once
// What the decoration-pattern list and select share: rows made from an item
// array (a text, a ruled line, a margin line or a shading pattern each),
// their drawing and their names.
#include "controls/list/QNStyleControl.h"
#include "controls/list/core/ItemDataArray.h"

class CQNDecorationPatternBase : public CQNStyleControl {
    FW_DECLARE_DYNAMIC(CQNDecorationPatternBase)
public:
    enum : DISPID { kDispItemArray = 1, kDispCurrentIndex = 2 };
    enum : DISPID { kEventChange = 1 };

    const CItemDataArray& Items() const { return m_items; }
    // Replaces the rows by copies of the array's entries.
    void SetItems(const CItemDataArray* items);
    bool RowName(int row, std::wstring& name) const override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;

protected:
    explicit CQNDecorationPatternBase(bool select) : CQNStyleControl(select) {}
    // Sets the current index n (1-based; 0 none).
    virtual void SetCurrentIndex(long n) = 0;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void FireChange(int position);

    CItemDataArray m_items;
    const CItemDataArray* m_pGiven = nullptr;  // the array last handed over, not owned
    int m_nLast = 0;                           // last reported position, 0-based
};
