#pragma once
// The customer barcode on the addressee side: a frame of an embedded
// control (type 8) that carries the barcode's settings, and its data string
// taken from the address record the card is printed for.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "layout/Pcx.h"
#include "postal/core/CustomerBarcode.h"

class IItemTextSource;

// The first customer-barcode frame of the card; -1 when it has none.
int FindCustomerBarcodeArea(PCXDOC document);

// The card's barcode frame, made when it has none: sized for the print size
// (turned on a card laid sideways) and placed in the bottom right corner of
// the range the post office reads; the undo list is cleared. 0 and the
// frame's index, or the error code (a new frame is not left behind).
std::uint32_t InsertCustomerBarcode(PCXDOC document, int& index);

// Puts a data string into the frame and lays it out; the frame keeps its
// size and place. 0, or the error code (the frame is unchanged).
std::uint32_t SetCustomerBarcodeCode(PCXDOC document, int area, std::u16string_view data);

// The postal-code item and the two address items of an address tab (11-15).
struct BarcodeAddressItems {
    int postalCode;
    int address1;
    int address2;
};
std::optional<BarcodeAddressItems> BarcodeItemsOfTab(int tab);

// The data string of the record the items are read from: its postal code,
// and its two address lines joined by one blank; empty for another tab or
// when the record gives no barcode.
std::u16string CustomerBarcodeText(int tab, IItemTextSource& items, const qn::postal::BarcodeServices& services);

// The services over the program's postal-code dictionary.
qn::postal::BarcodeServices ProgramBarcodeServices();

// Gives the card's barcode frame (if any) the current record's data string.
// 0, or the error code.
std::uint32_t UpdateBarcodeFromRecord(PCXDOC document, IItemTextSource& items);
