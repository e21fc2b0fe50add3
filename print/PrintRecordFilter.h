#pragma once
// Which address records a card print run leaves out: deceased people, a
// side marked "×" (never print), a side already printed when printed
// records are skipped, and people in mourning (喪 in the year's New Year
// send or receive column) when those are skipped.
#include <cstdint>

struct PrintFilterOptions {
    bool skipPrinted = false;
    bool skipMourning = false;
    std::int32_t receiveYear = 0;  // the year whose received card is looked at
};

// Relation (item 17) beginning with "(故)".
bool IsRecordDeceased(int record);
// The side's printed mark (front item 10, back 11) is "×", or "済" while
// printed records are skipped.
bool IsRecordPrintExcluded(int side, int record, bool skipPrinted);
// The New Year (kind 1) cell of that year holds 喪 on its send or its
// receive side: the list offers the mark in both columns, with one meaning.
bool IsMourningMarked(int record, std::int32_t year);
// True when the record passes every test above for the side.
bool ShouldPrintRecord(int record, int side, const PrintFilterOptions& options);
