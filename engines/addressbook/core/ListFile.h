#pragma once
// The per-user choice-list files: code page 932, one entry per line, CRLF.
#include <string>
#include <vector>

namespace qn::adl {

// Reads the entries (empty lines dropped). A missing file is an empty list;
// false only when an existing file cannot be read.
bool ReadListFile(const std::u16string& path, std::vector<std::u16string>& entries);
// Writes through a temporary file in the same folder renamed over the old one.
bool WriteListFile(const std::u16string& path, const std::vector<std::u16string>& entries);

}  // namespace qn::adl
