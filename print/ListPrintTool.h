#pragma once
// CListPrintTool: the print panel over the address list on the print screen
// (template 1123). It chooses one-side or two-sided printing and, for two
// sides, the front and the back document; shows the current printer; and
// starts printing (印刷実行) and the print-position corrections through the
// main window's commands. While it stands it answers the print command's
// question which documents to print, and the addressee side's which
// documents a record change fills; it tells the panes when its choice
// changes (hints 112 and 113).
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "app/documents/ListToolPanel.h"
#include "card/PrintPanelSheets.h"

class CCardDocument;

class CListPrintTool final : public IListToolPanel, public IPrintPanelSheets {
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
        std::function<void(int hint, std::intptr_t data)> notify;  // to the panes on screen
        // Whether the card shown has postal-code frames to correct (the addressee side).
        std::function<bool()> postalFrames;
        // Shows (true) or hides the list's document-mark columns.
        std::function<void(bool show)> markColumns;
    };

    // A child of parent, hidden; Window() is null when it could not be made.
    CListPrintTool(HWND parent, Links links);
    ~CListPrintTool() override;
    CListPrintTool(const CListPrintTool&) = delete;
    CListPrintTool& operator=(const CListPrintTool&) = delete;

    HWND Window() const override { return m_hWnd; }
    void Refresh() override;
    bool IsPrintPanelActive() const override;
    bool IsTwoSidedActive() const override;
    int GetPrintPanelSelection(int side) const override;
    int ChosenDocument(int side) const override;
    void SideFilled(int side) override;
    // Whether the position menu offers the postal-code frames' correction.
    bool PostalFramesOffered() const;

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(int id, int code);
    void ApplyMode();
    // Both lists, then the panes are told (hint 112).
    void FillDocumentCombos();
    void FillSideCombo(int side);
    void RefreshPrinterName();
    void ShowPositionMenu();
    void Notify(int hint, std::intptr_t data) const;
    HWND Item(int id) const { return GetDlgItem(m_hWnd, id); }

    HWND m_hWnd = nullptr;
    Links m_links;
};
