#pragma once
// CQNHatchingPatternEdit ("QNHatchingPatternEdit10"): a hatching pattern
// enlarged as a grid of cells. The left button paints cells set, the right
// button clear, along straight lines while dragged; Shift or Space toggles
// the cursor cell and the arrows move it (wrapping), Shift held carrying
// the cell's value along. Property 1 PatternSide (8, 16, 24, 32); methods
// 3 clear, 4 invert, 5 rotate, 6 load stock pattern; events 1
// CellChange(column + 1, row + 1), 2 CellHover(column + 1, row + 1). The
// owner reads and sets the picture on the object.
#include <windows.h>

#include <memory>

#include "controls/color/DotCellsAccessible.h"
#include "controls/color/core/HatchGridLayout.h"
#include "controls/dialog/patterns/QxBitPattern.h"
#include "uilib/controls/QxCustomControl.h"

class CQNHatchingPatternEdit : public CQxCustomControl, private IDotCells {
    FW_DECLARE_DYNAMIC(CQNHatchingPatternEdit)
public:
    enum : DISPID { kPatternSide = 1, kClear = 3, kInvert = 4, kRotate = 5, kLoadStockPattern = 6 };
    enum : DISPID { kEventCellChange = 1, kEventCellHover = 2 };
    enum Mode : short { kIdle = 0, kKeyboard = 2, kLeftPaint = 17, kRightPaint = 33 };

    CQNHatchingPatternEdit();
    ~CQNHatchingPatternEdit() override;

    const CQxBitPattern& Picture() const { return m_picture; }
    // The whole picture from the owner: the cursor to (0, 0), repainted, no event.
    void SetPicture(const CQxBitPattern& picture);
    int GetSide() const { return m_picture.GetSize(); }
    void SetSide(int side);
    qn::color::CellPoint Cursor() const { return m_cursor; }
    short GetMode() const { return m_mode; }
    bool IsSet(qn::color::CellPoint cell) const { return m_picture.GetBit(cell.x, cell.y) != FALSE; }
    long Clear();
    long Invert();
    long Rotate();
    long LoadStockPattern(long n);
    void SetColours(COLORREF fore, COLORREF back);
    qn::color::HatchGridLayout Layout() const;

    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                   va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // IDotCells
    HWND CellsWindow() const override { return m_hWnd; }
    int CellCount() const override { return GetSide() * GetSide(); }
    int CellColumns() const override { return GetSide(); }
    bool CellRect(long child, RECT& rc) const override;
    long CellAt(POINT client) const override;
    bool IsCellSet(long child) const override { return IsSet(CellOf(child)); }
    void PutCell(long child, bool set) override;
    long CursorChild() const override { return ChildOf(m_cursor); }
    void MoveCursorTo(long child) override { MoveCursor(CellOf(child)); }
    UINT ControlRole() const override { return 65492; }
    UINT CellRole() const override { return 65494; }

    qn::color::CellPoint CellOf(long child) const;
    long ChildOf(qn::color::CellPoint cell) const { return cell.y * GetSide() + cell.x + 1; }
    bool Focused() const { return ::GetFocus() == m_hWnd; }
    void DrawCell(HDC dc, qn::color::CellPoint cell, bool mark) const;
    void RepaintCell(qn::color::CellPoint cell);
    void RepaintCells();
    void RepaintAll();
    void MoveCursor(qn::color::CellPoint cell);
    void FireCellChange(qn::color::CellPoint cell);
    void NotifyValue(qn::color::CellPoint cell) const;
    void OnButtonDown(bool left, POINT point);
    void OnMouseMove(POINT point);
    void OnButtonUp(bool left);
    void OnKeyDown(UINT key, LPARAM flags);
    void OnPaint();

    CQxBitPattern m_picture;
    COLORREF m_fore = 0, m_back = 0xFFFFFF;
    qn::color::CellPoint m_cursor{0, 0};
    short m_mode = kIdle;
    std::unique_ptr<CDotCellsAccessible> m_accessible;
};
