#pragma once
// The engine's print runs: a document's card for each record the program
// makes current, copies, label sheets from the tack-seal start, the print
// offsets, and one side of a two-sided job. Cards are drawn by the card
// view's painter, as printed (no underlay, no guides).
#include <windows.h>

#include <cstdint>
#include <string>

#include "layout/core/Document.h"
#include "layout/core/PrintPlan.h"
#include "layout/win/PaintScale.h"
#include "layout/win/PrintTarget.h"

namespace qn::pcx {

class CardPainter;

// Prints the current record's card, then asks the view for the next record
// (event 50) and prints it, until the answer is no; all in one job named
// title. 0 or the code: kNothingPrintable, or the target's failure (the
// job is then abandoned, so that no part of it prints).
std::uint32_t PrintCards(Document& document, PrintTarget& target, const PrintValues& values,
                         const std::wstring& title);

// Whether the card shows anything that prints (a paper background, or an
// area with more than guides).
bool IsPrintable(Document& document);

// One card of the document as a page of a job someone else started (drawn
// even when it shows nothing, so that the sides of a job stay paired).
std::uint32_t PrintCardPage(Document& document, PrintTarget& target, const PrintValues& values,
                            const DEVMODEW* mode);

// Draws the document's card as printed, the part shown (page units) and
// nothing outside it.
void DrawPrintedCard(HDC dc, const PaintScale& scale, CardPainter& painter, Document& document, const PcxRect& shown);

// The printer's unprintable border around a sheet, 0.01 mm.
PcxRect MinimumMargins(const PrintDevice& device);

}  // namespace qn::pcx
