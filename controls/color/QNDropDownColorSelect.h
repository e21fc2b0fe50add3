#pragma once
// CQNDropDownColorSelect ("QNDropDownColorSelect10"): a face showing the
// current colour and a popup grid of the current palette, optionally led by
// a "変更しない" item. Properties 1 Palette, 2-5 popup geometry, 6
// SelectedIndex, 7 Unchangeable, 8 UnchangeableText; methods -550 Refresh,
// 10 SelectColor, 11 GetColor; events 1 DropDown, 2 ColorChange(old, new),
// 3 UnchangedSelect, 4 CloseUp(colour, unchanged, flag).
#include <windows.h>

#include <string>

#include "controls/color/core/ColorPalette.h"
#include "controls/dialog/dropdown/QNDropDownSelectBase.h"

class CQNDropDownColorSelect : public CQNDropDownSelectBase {
    FW_DECLARE_DYNAMIC(CQNDropDownColorSelect)
public:
    enum : DISPID {
        kPalette = 1, kCellLines = 2, kCellColumns = 3, kCellWidth = 4, kCellHeight = 5, kSelectedIndex = 6,
        kUnchangeable = 7, kUnchangeableText = 8, kSelectColor = 10, kGetColor = 11,
    };
    enum : DISPID { kEventDropDown = 1, kEventColorChange = 2, kEventUnchangedSelect = 3, kEventCloseUp = 4 };

    CQNDropDownColorSelect();

    int GetCount() const override;
    // -1 for none or the leave-unchanged item.
    long GetColor() const { return m_color; }
    // 1 when found in the palette or already current.
    long SelectColor(long colour);
    void SetPalette(const qn::color::CQxColorPalette* palette);
    // The process's current palette in place of its own, without events: the
    // colour shown stays and is selected again where the palette has it.
    void TakeCurrentPalette();
    const qn::color::CQxColorPalette& Palette() const { return m_palette; }
    void SetUnchangeable(bool on);
    bool IsUnchangeable() const;
    void SetUnchangeableText(const std::wstring& text);
    const std::wstring& UnchangeableText() const { return m_unchangedText; }
    void Refresh();
    void ClosePopup(int index, bool accepted) override;

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                   va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;

protected:
    void BeforeOpen() override;
    void OnSelChange(int oldIndex, int newIndex) override;
    void OnCloseUp(int index, bool accepted) override;
    void DrawValue(HDC dc, const RECT& rect) override;
    void DrawItem(HDC dc, int index, const RECT& rect, bool selected) override;
    void PaintBackground(HDC dc, const RECT& rect) override;
    int GetGridMargin() const override { return 1; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // The accessible value: the leave-unchanged text, the colour's name, or empty.
    bool ValueText(std::wstring& text) const override;
    std::wstring ItemName(int index) const override;
    int Offset() const { return IsUnchangeable() ? 1 : 0; }
    // The colour of item index, -1 for the leave-unchanged item or none.
    long ColourOfItem(int index) const;
    void RepaintFace();
    void FireColorChange(long oldColour, long newColour);

    qn::color::CQxColorPalette m_palette;
    long m_color = -1;
    long m_colorAtOpen = -1;
    std::wstring m_unchangedText = L"変更しない";
};

// A colour cell of the pickers: filled with colour, outlined as current or not.
void DrawColorCell(HDC dc, const RECT& rect, COLORREF colour, bool current);
// The "変更しない" cell: white with a grey cross.
void DrawUnchangedCell(HDC dc, const RECT& rect, bool current);
