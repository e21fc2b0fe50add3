#pragma once
// The part the drop-down gradation and hatching selects share: events 1
// DropDown, 3 SelChange(old, new) and 2 CloseUp(value, flag) carrying each
// item's value, the popup geometry, Refresh, the face and the popup cells.
#include <windows.h>

#include <memory>

#include "controls/dialog/dropdown/QNDropDownSelectBase.h"

class CPatternSelectBase : public CQNDropDownSelectBase {
    FW_DECLARE_DYNAMIC(CPatternSelectBase)
public:
    enum : DISPID { kEventDropDown = 1, kEventCloseUp = 2, kEventSelChange = 3 };

    CPatternSelectBase();
    void Refresh();
    // The value the events carry for an item (-1 none): index + 1 or a pattern id.
    virtual long ValueOf(int index) const = 0;

protected:
    // The popup's rows, columns and cell size (from the subclass, whose items the popup counts).
    void SetGeometry(int rows, int columns, int cellWidth, int cellHeight);
    // face: the cell stands for the select's face (its own colours).
    virtual void DrawCell(HDC dc, const RECT& rect, int index, bool current, bool face) = 0;
    // The properties CellLines, CellColumns, CellWidth, CellHeight from first on.
    HRESULT GetGeometry(DISPID first, DISPID id, void* value, bool* handled);
    bool PutGeometry(DISPID first, DISPID id, va_list args);
    void LoadGeometry(CFwPropExchange* px);
    void RepaintAll();
    // Puts a new item list in: selection first item or none, reorder event.
    void ItemsReplaced();

    void BeforeOpen() override;
    void OnSelChange(int oldIndex, int newIndex) override;
    void OnCloseUp(int index, bool accepted) override;
    void DrawValue(HDC dc, const RECT& rect) override;
    void DrawItem(HDC dc, int index, const RECT& rect, bool selected) override;
    void PaintBackground(HDC dc, const RECT& rect) override;
    int GetGridMargin() const override { return 1; }
    // The selected item's name, empty without a selection.
    bool ValueText(std::wstring& text) const override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// The highlight outline of a current pattern cell.
void DrawCurrentCellFrame(HDC dc, const RECT& rect);
