#pragma once
// The checks before front and back are printed together: each side on a
// paper made for two-sided printing, its size as the paper dictionary has
// it, the customer barcode inside its range, something to print, and
// whether frames reach past the printable area.
#include <cstdint>

#include "layout/Pcx.h"

// What a check before printing found.
struct PrintCheckResult {
    bool paperUnsuitable = false;
    bool paperSizeChanged = false;
    bool barcodeOutside = false;
    bool nothingToPrint = false;
    // Noted only (while the printable-area warning is on); printing goes on.
    bool framesOutside = false;
    // The per-addressee road's documents.
    bool paperRectDiffers = false;
    bool orientationDiffers = false;
    bool multiUpPaper = false;
    bool missingDocument = false;
    bool paperDiffers = false;
    void Clear() { *this = PrintCheckResult(); }
};

// The postcards 0-5 on either side (a new back card starts on one), and
// the back-only picture postcard 135 on the back.
bool IsBothSidesPaper(int side, const PcxDocumentData& data);
// The document's paper differs from the dictionary's size for its paper
// (or the dictionary cannot say).
bool IsPaperSizeChanged(const PcxDocumentData& data);
// False also when an area cannot be read for the printable-area test.
bool CheckBothSidesDocument(int side, PCXDOC doc, PrintCheckResult& result);
// The front, then the back.
bool CheckBothSidesDocuments(PCXDOC front, PCXDOC back, PrintCheckResult& result);
// Whether the document is offered for its side; a turned front only with allowTurned.
bool CanPrintBothSides(int side, PCXDOC doc, bool allowTurned);
// The message for a failed check (the first flag set); 0 for the barcode,
// which has its own notice.
std::uint32_t BothSidesCheckMessage(const PrintCheckResult& result);
