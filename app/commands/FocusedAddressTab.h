#pragma once
// The address the address-book commands work on: the one the entry card
// shows when the focus is in the card (beside the list or floating) and a
// page of the card edits an address, else the one of the list's cell.

// The record and its address tab; false when there is no address tab (the
// record may be 0: the list's new-record line or a blank card).
bool GetFocusedAddressTab(int& record, int& tab);
// Whether the field with the focus belongs to an address tab: the card's
// focused field while the focus is in a card, else the list's cell. The
// postal-code and phone searches are offered only then.
bool FocusedFieldHasAddressTab();
