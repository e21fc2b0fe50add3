/*
 * Ties an engine area record to an object's lifetime: copies go through CopyAreaRecord, and the
 * destructor frees what the record holds.
 */
#include "card/decoration/core/AreaRecordHolder.h"

#include "layout/core/RecordFields.h"

namespace decoration {

CAreaRecordHolder::CAreaRecordHolder() : m_record{} {}

CAreaRecordHolder::~CAreaRecordHolder() { qn::pcx::FreeAreaRecord(m_record); }

// Zeroed first, so CopyFrom never meets an uninitialised record.
CAreaRecordHolder::CAreaRecordHolder(const CAreaRecordHolder& other) : m_record{} { CopyFrom(other.m_record); }

CAreaRecordHolder& CAreaRecordHolder::operator=(const CAreaRecordHolder& other) {
    if (this != &other)
        CopyFrom(other.m_record);
    return *this;
}

bool CAreaRecordHolder::CopyFrom(const PcxAreaRecord& source) { return qn::pcx::CopyAreaRecord(m_record, source); }

}  // namespace decoration
