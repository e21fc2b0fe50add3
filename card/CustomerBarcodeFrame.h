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

// The barcode's settings kept in its frame; nothing for another frame.
std::optional<std::int32_t> CustomerBarcodeOrientation(PCXDOC document, int area);
std::optional<std::int32_t> CustomerBarcodePostSize(PCXDOC document, int area);

// Orientation (1 vertical, 0 horizontal) and print size (tenths of a point,
// 80-115) into the frame, which takes the barcode's own size at the same top
// left. 0, or the error code (the frame is unchanged).
std::uint32_t SetCustomerBarcodeFormat(PCXDOC document, int area, std::int32_t orientation, std::int32_t postSize);

// After the user resized the frame: the barcode keeps its print size, so the
// frame goes back to the barcode's own size at its new top left. 0 or the code.
std::uint32_t RefitCustomerBarcode(PCXDOC document, int area);

// The print size typed in points (one decimal counts, more is dropped),
// kept within 8.0-11.5: tenths of a point.
std::int32_t BarcodePostSizeOfText(std::wstring_view text);
// The print size as its field shows it ("9.5").
std::wstring BarcodePostSizeText(std::int32_t postSize);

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
