#pragma once
// Which address records a card print run leaves out: deceased people, a
// side marked "×" (never print), a side already printed when printed
// records are skipped, and people whose New Year card for the year came
// back as a mourning notice when those are skipped.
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
// The New Year card (kind 1) of that year was received as a mourning notice.
bool IsMourningReceived(int record, std::int32_t year);
// True when the record passes every test above for the side.
bool ShouldPrintRecord(int record, int side, const PrintFilterOptions& options);
