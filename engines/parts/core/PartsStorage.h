#pragma once
// Where a parts list reads and writes its library files: the Windows layer
// uses real files (written to a temporary file and renamed over the old
// one), the tests a map in memory.
#include <string>
#include <string_view>

namespace qn::parts {

class IPartsStorage {
public:
    virtual ~IPartsStorage() = default;
    virtual bool Read(const std::u16string& path, std::string& bytes) = 0;
    // All or nothing: a failed write leaves the old file as it was.
    virtual bool Write(const std::u16string& path, std::string_view bytes) = 0;
};

}  // namespace qn::parts
