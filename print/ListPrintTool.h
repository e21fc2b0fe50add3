#pragma once
// CListPrintTool: the print panel over the address list on the print screen
// (template 1123). It chooses one-side or two-sided printing and, for two
// sides, the front and the back document; shows the current printer; and
// starts printing (印刷実行) and the print-position corrections through the
// main window's commands. While it stands it answers the print command's
// question which documents to print, and the addressee side's which
// documents a record change fills; it tells the panes when its choice
// changes (hints 112 and 113). While each addressee has a document of their
// own it shows, under its rows, a card of the record with the record's
// document (7008 shows and hides it), and keeps the card window on the
// document the current record names.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "services/records/RecordChange.h"
#include "services/panes/ListToolPanel.h"
#include "card/PrintPanelSheets.h"
#include "framework/FwWnd.h"
#include "print/PrintProfiles.h"

class CCardDocument;
class CCardEntryHost;

class CListPrintTool final : public IListToolPanel, public IPrintPanelSheets, public IRecordChangeListener {
public:
    static constexpr UINT kTemplate = 1123;
    enum : int {
        kTitle = 7000, kPrint = 7154, kPosition = 7155, kPrinterName = 7156, kPrinterSetup = 7157,
        kPrinterLabel = 7158, kPerRecord = 7164, kOneSide = 7165, kBothSides = 7166,
        kFrontLabel = 7169, kBackLabel = 7170, kFrontCombo = 7171, kBackCombo = 7172, kCardArea = 7008,
    };
    // The card of the record under the panel: one page, the document choice.
    static constexpr int kCardLayout = 5;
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
        // Tells what printing per addressee does, the first time for the
        // open book; true when it told.
        std::function<bool()> perAddresseeNotice;
        // Whether a document holds address data (frames of the addressee
        // side or inserted items).
        std::function<bool(int documentIndex)> documentHasAddressData;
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
    bool PrintsAddressData() const override;
    bool PerRecordMode() const override { return IsPerRecordDocumentMode(); }
    void SetRelayout(std::function<void()> relayout) override { m_relayout = std::move(relayout); }
    // Whether the position menu offers the postal-code frames' correction.
    bool PostalFramesOffered() const;
    // The record's card under the panel, while it shows.
    CCardEntryHost* CardArea() const;
    bool CardAreaWanted() const { return m_profile.cardArea != 0; }

    // The record moved or was written: per addressee the card window shows
    // the record's document.
    void OnRecordChange(int code, const RecordChange& change) override;
    void OnRefreshAll() override;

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
    // The card under the rows per addressee; the panel's height follows.
    void LayOutCardArea();
    void FollowRecord();
    void OnPerRecordClicked();
    HWND Item(int id) const { return GetDlgItem(m_hWnd, id); }

    HWND m_hWnd = nullptr;
    Links m_links;
    CListPrintToolProfile m_profile;
    // The panel as the card's parent window.
    CFwWnd m_parentWnd;
    std::unique_ptr<CCardEntryHost> m_card;
    int m_rowsHeight = 0;  // the panel without the card
    std::function<void()> m_relayout;
};
