#pragma once
// CColorPaletteDialog (31013): choose the current palette, register the
// current colours under a new name, delete palettes, and edit, add and
// delete the current palette's colours. Every change is stored at once and
// shown in every open colour select; closing loses nothing.
#include <string>

#include "controls/color/PaletteNameCombo.h"
#include "uilib/dialog/QxDialog.h"

class CColorPaletteDialog : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 31013;
    enum : int {
        kNames = 1200, kRegister = 1201, kDelete = 1202, kGrid = 1203, kEditColor = 1205, kAddColor = 1206,
        kDeleteColor = 1207,
    };
    static constexpr DWORD kAskDeletePalette = 0x04010275, kAskDeleteColor = 0x04010278;
    static constexpr DWORD kHelpId = 0xB2D0851A;

    explicit CColorPaletteDialog(CFwWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ChoosePalette();
    void RegisterPalette();
    void DeletePalette();
    void EditColor();
    void AddColor();
    void DeleteColor();
    // The current palette to the grid, with cell index selected (1-based, 0 none).
    void ShowPalette(long index);
    void UpdatePaletteButtons();
    void UpdateColorButtons();
    void Focus(int id) { ::SetFocus(::GetDlgItem(m_hWnd, id)); }
    std::wstring SelectedName() const;
    // The colour of the grid's selected cell, -1 for none.
    long SelectedColor() const;
    long SelectedIndex() const;
    // Asks with a palette colour for a new colour; false when cancelled.
    bool AskColor(long start, COLORREF& result);

    CPaletteNameCombo m_names;
};
