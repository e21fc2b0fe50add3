/*
 * Finds which sheet of the card window the printed document is, then fills that sheet from the
 * current address record.
 */
#include "print/AddresseeRecordFiller.h"

#include "addressbook/Adl.h"
#include "card/CardDocument.h"
#include "card/design/AddresseeBinding.h"

bool CAddresseeRecordFiller::FillFromCurrentRecord(PCXDOC doc)
{
    // A record of -1 leaves the sheet untouched.
    const int record = ADL_GetRidNow(1);
    if (record == -1 || !doc)
        return false;
    for (int index = 0, count = cards_.GetCount(); index < count; ++index) {
        if (cards_.GetDoc(index) != doc)
            continue;
        // Laid out now: the engine draws what the frames hold.
        binding_.FillFromRecord(record, true, index);
        return true;
    }
    return false;
}
