#pragma once
// Whole copies of a frame's record: every field the program owns, with the
// copy's own texts and element list, so that the copy and the original can
// change and be freed apart. The engine's own words are not carried.
#include "layout/Pcx.h"

// destination: a zero-filled record or an earlier copy (its buffers are
// reused or freed). False when memory runs out; the destination then holds a
// partial copy that FreeAreaRecordData frees.
bool CopyAreaData(PcxAreaRecord& destination, const PcxAreaRecord& source);
// Frees what a copy owns and leaves its texts and list empty.
void FreeAreaRecordData(PcxAreaRecord& copy);
