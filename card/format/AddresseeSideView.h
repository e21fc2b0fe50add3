#pragma once
// CAddresseeSideView: the card window's addressee side. It keeps the address
// frames of the cards in step with the address record (through the binding)
// and carries out the address-side format commands: the number conversion
// settings, the addressee and sender layouts and the postal-code box
// correction.
#include <windows.h>

#include <memory>

#include "card/AddresseeSide.h"
#include "card/InsertedItemText.h"
#include "card/design/AddresseeBinding.h"
#include "card/PrintPanelSheets.h"

class CAddresseeSideView : public IAddresseeSide {
public:
    // sender: where the sender's fields come from; null leaves the sender
    // frames as they are.
    CAddresseeSideView(CCardDocument& cards, const ISenderSource* sender);

    void OnUpdate(int hint, const CUpdateHint* data) override;
    int ShowRecord(int record, int documentIndex) override;
    std::uint32_t RefreshItemLabels(bool relayout, bool makeFrames) override;
    bool OnCommand(UINT id, HWND owner) override;

    CAddresseeBinding& Binding() { return m_binding; }

private:
    // Fills the document the print panel chose for the side from the
    // current record.
    void FillPrintPanelSide(IPrintPanelSheets& panel, int side);

    CCardDocument& m_cards;
    CAddressBookItemSource m_items;
    CAddresseeBinding m_binding;
};

// The card window makes its addressee side with this from now on, with the
// given sender (null: no sender), which must outlive every card window.
void InstallAddresseeSide(const ISenderSource* sender);
