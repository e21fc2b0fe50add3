#pragma once
// A frame record of our own: a deep copy of an engine area record that frees
// its texts and element list with itself.
#include "layout/Pcx.h"

namespace decoration {

class CAreaRecordHolder {
public:
    CAreaRecordHolder();
    ~CAreaRecordHolder();
    CAreaRecordHolder(const CAreaRecordHolder& other);
    CAreaRecordHolder& operator=(const CAreaRecordHolder& other);

    // False when memory runs out (the holder keeps a partial, freeable copy).
    bool CopyFrom(const PcxAreaRecord& source);
    PcxAreaRecord& Record() { return m_record; }
    const PcxAreaRecord& Record() const { return m_record; }

private:
    PcxAreaRecord m_record;
};

}  // namespace decoration
