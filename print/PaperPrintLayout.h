#pragma once
// What the print dialog offers for the card's paper: the name of the card
// shown, whether a tack-seal start position applies (label sheets and
// four-up postcards) and with what limit, and whether the print order of a
// four-up sheet can be chosen.
#include <array>
#include <cstdint>
#include <string>

#include "layout/Pcx.h"

struct PaperPrintLayout {
    std::wstring shownCardLabel;  // radio 2113
    std::wstring groupText;       // the tack-seal group's title; empty: as the template has it
    bool tackStart = false;
    int tackLimit = 1;            // columns x rows, at most 10000
    bool printOrder = false;
};

// From the paper dictionary entry of the document's paper (a user paper is
// a plain card); false when the dictionary cannot say (the code is 0x01010001).
bool ReadPaperPrintLayout(const PcxDocumentData& data, PaperPrintLayout& out);

// The print-order pair of combo entry index (0 正順, 1 縦置き, 2 横置き) for
// the document's side and direction.
std::array<std::int16_t, 2> PrintOrderValues(int side, int documentDirection, int index);
