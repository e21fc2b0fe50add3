#pragma once
// Library files on disc. A write goes to a temporary file in the same
// folder, which then replaces the old file, so a crash never leaves half a
// library.
#include "parts/core/PartsStorage.h"

namespace qn::parts {

class PartsFileStorage : public IPartsStorage {
public:
    bool Read(const std::u16string& path, std::string& bytes) override;
    bool Write(const std::u16string& path, std::string_view bytes) override;
};

}  // namespace qn::parts
