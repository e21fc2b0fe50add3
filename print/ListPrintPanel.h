#pragma once
// CListPrintPanel: the simple list-print panel (template 1268) over the
// list-print preview. It prints the open book as a table with one of the
// four fixed item lists, the body's font and size, shrinking to the paper
// and stripes.
#include <windows.h>

#include <cstdint>
#include <string>

#include "print/ListPrintItemBox.h"
#include "print/ListPrintPanelBase.h"

class CListPrintPanel : public CListPrintPanelBase {
public:
    static constexpr UINT kTemplateId = 1268;
    enum : int {
        kNotPrintedList = 13060, kMoveIn = 13064, kMoveOut = 13065, kMoveTop = 13066, kPrintedList = 13069,
        kMoveUp = 13070, kMoveDown = 13071, kFont = 13037, kSize = 13038, kShrink = 13042, kStripes = 13043,
    };
    static constexpr ListPrintMoveIds kMoveIds{kMoveTop, kMoveUp, kMoveDown, kMoveOut, kMoveIn, kPrintedList, kNotPrintedList};

    CListPrintPanel();
    ~CListPrintPanel() override;

    // Shows the named fixed list (nothing when it is shown already).
    void SelectList(const std::u16string& name);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool Initialise() override;
    void PrinterFacesChanged() override;
    void KeepAfterPrint() override;
    bool Tabbed() const override { return false; }

private:
    bool LoadList(const std::u16string& name);
    void FillFonts();
    // Selects wanted, else the fallback face; the settings follow.
    void SelectFont(const std::wstring& wanted);
    void FillSizes();
    void UpdateListControls();
    void ShowLists(int printedSelection, int notPrintedSelection);
    void UpdateArrows();
    void MoveItem(int command);
    void TakeSize();
    void SetShrink(bool on);
    void SaveProfile() const;
    void StoreUserList() const;

    std::int32_t m_sizeUnit = 2;
};
