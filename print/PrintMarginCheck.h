#pragma once
// The margin questions before the print dialog, over the card window's
// documents and the current printer.
class CCardDocument;

// Whether the current printer is set as the margin questions are about.
bool CheckPrinterMode();

// False when the user chose not to print. allDocuments: every back card
// (the per-addressee road), else the active card.
bool ConfirmMarginsBeforePrint(CCardDocument& cards, bool allDocuments);
