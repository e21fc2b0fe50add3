#pragma once
// CQNColorSelect ("QNColorSelect10"): the always-open grid of the current
// palette's colours, optionally led by a leave-unchanged cell. Properties 1
// Palette, 2 CellLines, 3 CellColumns, 4 SelectedIndex, 5 VisibleScrollBar,
// 6 ScrollDirection, 7 Unchangeable; methods -550 Refresh, 8 SelectColor, 9
// GetColor, 10 HitTest; events 1 ColorChange(old, new), 2 UnchangedSelect,
// 3 Choose(value, unchanged).
#include "controls/color/CellGridControl.h"
#include "controls/color/core/ColorPalette.h"

class CQNColorSelect : public CCellGridControl {
    FW_DECLARE_DYNAMIC(CQNColorSelect)
public:
    enum : DISPID {
        kPalette = 1, kCellLines = 2, kCellColumns = 3, kSelectedIndex = 4, kVisibleScrollBar = 5,
        kScrollDirection = 6, kUnchangeable = 7, kSelectColor = 8, kGetColor = 9, kHitTest = 10,
    };
    enum : DISPID { kEventColorChange = 1, kEventUnchangedSelect = 2, kEventChoose = 3 };

    CQNColorSelect();
    int ItemCount() const override { return m_palette.GetColorCount() + (m_unchangeable ? 1 : 0); }
    long GetColor() const { return ValueOf(Current()); }
    bool SelectColor(long colour);
    void SetPalette(const qn::color::CQxColorPalette* palette);
    // The process's current palette in place of its own, without events; the
    // selected colour stays selected where the palette still has it.
    void TakeCurrentPalette();
    void SetUnchangeable(bool on);
    void Refresh();

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                   va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;

protected:
    void DrawCell(HDC dc, const RECT& rect, int index, bool current) override;
    COLORREF Background() const override { return 0xFFFFFF; }
    void OnSelected(int oldIndex) override;
    void OnChoose(int index) override;
    void RefreshGrid() override { Refresh(); }
    std::wstring ItemName(int index) const override;

private:
    long ValueOf(int index) const;

    qn::color::CQxColorPalette m_palette;
    bool m_unchangeable = false;
};
