#pragma once
// CListPrintPanel: the simple list-print panel (template 1268) over the
// list-print preview. It prints the open book as a table with one of the
// four fixed item lists, the body's font and size, shrinking to the paper
// and stripes, to the current printer with copies and a range of records.
// Every change reaches the preview through the screen manager's events
// 23 (printer or paper) and 24 (anything else).
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "print/core/ListPrintSettings.h"
#include "services/panes/W2Dialog.h"

class CListPrintPanel : public CW2Dialog {
public:
    static constexpr UINT kTemplateId = 1268;
    enum : int {
        kClose = 7001, kPrint = 7154, kPageSetup = 7155, kPrinterName = 7156, kPrinterSetup = 7157,
        kRangeFrom = 13057, kRangeTo = 13058, kCopies = 13059, kNotPrintedList = 13060, kMoveIn = 13064,
        kMoveOut = 13065, kMoveTop = 13066, kPrintedList = 13069, kMoveUp = 13070, kMoveDown = 13071,
        kAllShown = 13081, kRangeRadio = 13082, kSelected = 13083, kCounts = 13084, kSelectedCount = 13085,
        kCopiesLabel = 13086, kFont = 13037, kSize = 13038, kShrink = 13042, kStripes = 13043,
    };
    static constexpr int kPrinterEvent = 23, kChangeEvent = 24;

    CListPrintPanel();
    ~CListPrintPanel() override;

    // Why the panel could not be made (0 when it was).
    std::uint32_t PendingError() const { return m_pendingError; }
    // Shows the named fixed list (nothing when it is shown already).
    void SelectList(const std::u16string& name);
    const std::u16string& ListName() const { return m_registrationName; }
    // What the preview draws: the panel's settings and printed columns.
    const CListPrintSettings& Settings() const { return m_settings; }
    const CListPrintItemArray& Printed() const { return m_printed; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool Initialise();
    bool ReadPrinter(bool recountSize);
    bool LoadList(const std::u16string& name);
    void FillFonts();
    // Selects wanted, else the standard face, else the first; the settings follow.
    void SelectFont(const std::wstring& wanted);
    void FillSizes();
    void ShowCounts();
    void UpdateRange();
    void UpdateListControls();
    void ShowLists(int printedSelection, int notPrintedSelection);
    void UpdateArrows();
    void MoveItem(int command);
    void TakeSize();
    void SetShrink(bool on);
    // Prunes and checks the items, then tells the panes; false when the
    // check stopped it (its message shown).
    bool Refresh(int event);
    void Print();
    void SaveProfile() const;
    void StoreUserList() const;

    CListPrintSettings m_settings = CListPrintSettings::Simple();
    CListPrintItemArray m_printed;
    CListPrintItemArray m_notPrinted;
    std::vector<std::int16_t> m_columns;
    std::u16string m_registrationName;
    std::int32_t m_sizeUnit = 2;
    int m_allCount = 0;
    bool m_ready = false;
    bool m_showing = false;
    std::uint32_t m_pendingError = 0;
};
