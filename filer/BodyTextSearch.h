#pragma once
// Searching inside a file for the search panel's text: the file is opened
// for reading only (others may go on reading, writing or deleting it) and
// read in pieces; nothing about it is changed.
#include <string>

namespace filer {

// Larger files are passed over: a search should not read for minutes.
inline constexpr unsigned long long kMostBodyBytes = 64ull << 20;

bool FileHoldsText(const std::wstring& path, const std::u16string& text);

}  // namespace filer
