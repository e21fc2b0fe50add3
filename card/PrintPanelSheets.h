#pragma once
// The address list's print panel as the rest of the program sees it. While
// the panel is shown with both sides chosen, the print command prints the two
// documents chosen there, and a record change fills those two documents
// instead of the card on screen. The panel registers itself; without one
// the active card document is printed and filled.
class IPrintPanelSheets {
public:
    virtual ~IPrintPanelSheets() = default;
    // The panel is on screen.
    virtual bool IsPrintPanelActive() const = 0;
    // On screen and set to print both sides.
    virtual bool IsTwoSidedActive() const = 0;
    // The chosen document's place among its side's sheets (0 front, 1 back);
    // -1 unless both sides are chosen.
    virtual int GetPrintPanelSelection(int side) const = 0;
    // The same document as its index among the card window's documents.
    virtual int ChosenDocument(int side) const = 0;
    // The side's document was filled again: its label follows.
    virtual void SideFilled(int side) = 0;
};

void SetPrintPanelSheets(IPrintPanelSheets* panel);
IPrintPanelSheets* GetPrintPanelSheets();

// What the user chose in the panel; lasts while the program runs, so a panel
// made again shows the same.
struct PrintPanelMode {
    bool twoSided = false;
    // Each record printed with the document its document mark names.
    bool perRecord = false;
    // The entry of each side's document list.
    int frontEntry = 0;
    int backEntry = 0;
};
PrintPanelMode& CurrentPrintPanelMode();
// The print command's per-addressee road: per-record documents, one side.
bool IsPerRecordDocumentMode();
