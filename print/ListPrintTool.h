#pragma once
// CListPrintTool: the print panel over the address list on the print screen
// (template 1123). It chooses one-side or two-sided printing and, for two
// sides, the front and the back document; shows the current printer; and
// starts printing (印刷実行) and the print-position corrections through the
// main window's commands. While it stands it answers the print command's
// question which documents to print.
#include <windows.h>

#include <functional>
#include <memory>

#include "app/documents/ListToolPanel.h"
#include "print/PrintPanelChoice.h"

class CCardDocument;

// What the user chose in the panel; lasts while the program runs, so a panel
// made again shows the same.
struct PrintPanelMode {
    bool twoSided = false;
    // The entry of each side's document list.
    int frontEntry = 0;
    int backEntry = 0;
};
PrintPanelMode& CurrentPrintPanelMode();

class CListPrintTool final : public IListToolPanel, public IPrintPanelChoice {
public:
    static constexpr UINT kTemplate = 1123;
    enum : int {
        kTitle = 7000, kPrint = 7154, kPosition = 7155, kPrinterName = 7156, kPrinterSetup = 7157,
        kPrinterLabel = 7158, kPerRecord = 7164, kOneSide = 7165, kBothSides = 7166,
        kFrontLabel = 7169, kBackLabel = 7170, kFrontCombo = 7171, kBackCombo = 7172,
    };
    // The items of the position button's menu.
    enum : int { kWholePaper = 1, kPostalFrames = 2 };

    struct Links {
        std::function<CCardDocument*()> cards;
        std::function<void(UINT command)> command;  // to the main window
    };

    // A child of parent, hidden; Window() is null when it could not be made.
    CListPrintTool(HWND parent, Links links);
    ~CListPrintTool() override;
    CListPrintTool(const CListPrintTool&) = delete;
    CListPrintTool& operator=(const CListPrintTool&) = delete;

    HWND Window() const override { return m_hWnd; }
    void Refresh() override;
    // Shown, and set to two sides.
    bool IsTwoSidedActive() const override;
    // The chosen document's place among its side's sheets; -1 when the panel
    // is not active or the side has nothing chosen.
    int GetPrintPanelSelection(int side) const override;

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(int id, int code);
    void ApplyMode();
    void FillDocumentCombos();
    void RefreshPrinterName();
    void ShowPositionMenu();
    HWND Item(int id) const { return GetDlgItem(m_hWnd, id); }

    HWND m_hWnd = nullptr;
    Links m_links;
};
