#pragma once
// CListPrintPanelBase: the upper half both list-print panels share (the
// print button, page and printer setup, the printer's name, copies and the
// range of records) with the settings record and the printed items the
// preview and the print read. Every change reaches the preview through the
// screen manager's events 23 (printer or paper) and 24 (anything else).
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "print/core/ListPrintSettings.h"
#include "services/panes/ListPrintScreen.h"
#include "services/panes/W2Dialog.h"

// The messages a panel posts itself to read the printer again after a
// change of the system's printers ("Refresh Def Printer" for the simple
// panel, "Refresh Default Printer" for the tabbed one); registered once.
void RegisterListPrintRefreshMessages();
UINT ListPrintRefreshMessage(bool tabbed);

class CListPrintPanelBase : public CW2Dialog {
public:
    enum : int {
        kClose = 7001, kPrint = 7154, kPageSetup = 7155, kPrinterName = 7156, kPrinterSetup = 7157,
        kRangeFrom = 13057, kRangeTo = 13058, kCopies = 13059, kAllShown = 13081, kRangeRadio = 13082,
        kSelected = 13083, kCounts = 13084, kSelectedCount = 13085, kCopiesLabel = 13086,
    };
    static constexpr int kPrinterEvent = 23, kChangeEvent = 24;
    static constexpr std::uint32_t kListPrintStopped = 0x01040A32;
    static constexpr std::uint32_t kPanelOutOfMemory = 0x0101000A, kPanelInitFailed = 0x0F802581;

    explicit CListPrintPanelBase(UINT templateId);

    // Why the panel could not be made (0 when it was).
    std::uint32_t PendingError() const { return m_pendingError; }
    const std::u16string& ListName() const { return m_registrationName; }
    // What the preview draws: the panel's settings and printed columns.
    const CListPrintSettings& Settings() const { return m_settings; }
    const CListPrintItemArray& Printed() const { return m_printed; }
    // Prunes and checks the items, then tells the panes; false when the
    // check stopped it (its message shown).
    bool Refresh(int event);

    // The copies and range for the other panel, the typed range taken first.
    ListPrintCopiesRange HandOverCopiesAndRange();
    // What the other panel had: copies, the range's radio and its numbers.
    void TakeOverCopiesAndRange(const ListPrintCopiesRange& handed);
    // Posts the refresh message: the printer is read again when it comes.
    void AskPrinterRefresh();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The panel's own part of the initialisation; false ends the panel with
    // m_pendingError.
    virtual bool Initialise() = 0;
    // The shared part, after the panel's own settings are read.
    bool InitialiseUpperHalf();
    // Before a refresh: pages that hold typed values hand them over.
    virtual void TakePendingValues() {}
    // After another printer was chosen: the font fields offer its faces.
    virtual void PrinterFacesChanged() {}
    // After fitChars was counted again for a new printer or paper.
    virtual void FitCharsChanged() {}
    // After the print: what the panel keeps of it.
    virtual void KeepAfterPrint() = 0;
    virtual bool Tabbed() const = 0;
    // Another printer came with a change of the system's printers.
    virtual void AnnounceNewPrinter();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // While false no refresh runs (initialisation, several values reset).
    bool m_refreshing = true;

    bool ReadPrinter(bool recountSize);
    void RecountSize();

    CListPrintSettings m_settings;
    CListPrintItemArray m_printed;
    CListPrintItemArray m_notPrinted;
    std::vector<std::int16_t> m_columns;
    std::u16string m_registrationName;
    bool m_ready = false;
    std::uint32_t m_pendingError = 0;

private:
    void ShowCounts();
    void UpdateRange();
    // The range edits' numbers into the settings; the edits show what holds.
    void TakeRangeEdits();
    void ShowRangeEdits();
    // The registered message: false (and the list-print screens left) when
    // no printer can be read.
    bool RefreshDefaultPrinter();
    void Print();

    int m_allCount = 0;
    bool m_showing = false;
};
