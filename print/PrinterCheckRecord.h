#pragma once
// The paper record the printer library checks a card document's paper
// against before front and back print together: the paper kind, its size
// in the printer's orientation, its margins and the label layout.
#include <cstdint>

#include "layout/Pcx.h"

struct PrinterCheckRecord {
    std::uint8_t reserved[100];
    std::int16_t kind;        // 12 landscape paper, 7 otherwise
    std::int16_t version;     // 2
    std::int16_t labelWord;
    std::int16_t orientation;
    std::int16_t paperWord;
    std::int16_t padding;
    std::int32_t width;       // across the paper as it lies
    std::int32_t height;
    std::int32_t topMargin;
    std::int32_t leftMargin;
    std::int32_t bottomMargin;
    std::int32_t rightMargin;
    std::int16_t labelCount1;  // the document's label counts, second one first
    std::int16_t labelCount0;
    std::int32_t labelLayout[6];  // label size, gaps and the two words after them
};
static_assert(sizeof(PrinterCheckRecord) == 164);

// The record from a document's data (zeroed first).
void FillPrinterCheckRecord(const PcxDocumentData& data, PrinterCheckRecord& record);
// The record of the card window's document at index; false (the record
// untouched) without that document or its data.
bool FillPrinterCheckRecord(int documentIndex, PrinterCheckRecord& record);
