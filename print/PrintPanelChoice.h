#pragma once
// What the address list's print panel chose for the print command: whether
// front and back print together and which document of each side (the
// n-th of its side, -1 for none). The panel registers itself; without one
// the command prints the active card document.
class IPrintPanelChoice {
public:
    virtual ~IPrintPanelChoice() = default;
    virtual bool IsTwoSidedActive() const = 0;
    virtual int GetPrintPanelSelection(int side) const = 0;
};

void SetPrintPanelChoice(IPrintPanelChoice* panel);
IPrintPanelChoice* GetPrintPanelChoice();
