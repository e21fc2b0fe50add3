#pragma once
// What the addressee side needs of the address list's print panel: while
// the panel is shown, a record change fills the two card documents chosen
// in it (front and back) instead of the active one. The panel registers
// itself; without one the active document is filled.
class IPrintPanelSheets {
public:
    virtual ~IPrintPanelSheets() = default;
    virtual bool IsPrintPanelActive() const = 0;
    // The index in the card window's documents of the document chosen for
    // the side (0 front, 1 back); -1 for none.
    virtual int ChosenDocument(int side) const = 0;
    // The side's document was filled again: its label and the two-sided
    // display follow.
    virtual void SideFilled(int side) = 0;
};

void SetPrintPanelSheets(IPrintPanelSheets* panel);
IPrintPanelSheets* GetPrintPanelSheets();
