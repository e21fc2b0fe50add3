#include "card/AreaRecordCopy.h"

#include "layout/core/RecordFields.h"

// The engine describes the record's fields once; its copy is the one the
// card files and undo use, so every field added there is carried here too.
bool CopyAreaData(PcxAreaRecord& destination, const PcxAreaRecord& source) {
    return qn::pcx::CopyAreaRecord(destination, source);
}

void FreeAreaRecordData(PcxAreaRecord& copy) { qn::pcx::FreeAreaRecord(copy); }
