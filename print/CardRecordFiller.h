#pragma once
// Fills a card's addressee frames from the address book's current record:
// the print loop makes each record current and hands the card here before
// the engine prints it.
#include "layout/Pcx.h"

class CCardRecordFiller {
public:
    virtual ~CCardRecordFiller() = default;
    // False when the card could not take the record (the run stops).
    virtual bool FillFromCurrentRecord(PCXDOC doc) = 0;
};
