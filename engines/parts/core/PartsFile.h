#pragma once
// The library file: UTF-8 text, one node a line (see engines/parts/README.md).
#include <cstddef>
#include <string>
#include <string_view>

#include "parts/core/PartsNode.h"

namespace qn::parts {

constexpr std::string_view kPartsFileHeader = "#PORTACD-PARTS 1";
// Tabs before a node: at most this many (the path's 16 entries hold the
// slot, up to 14 node levels and the closing -1).
constexpr int kMaxNodeDepth = 13;
constexpr std::size_t kMaxPartsFileSize = 16u << 20;

struct PartsFileError {
    int line = 0;  // 1-based; 0 for the file as a whole
    std::string what;
};

// Reads a whole file into root's children. False (root untouched) for
// anything malformed: a wrong header, bytes that are not UTF-8, a bad
// escape, a missing field, a node deeper than its parent allows, a child
// under an item.
bool ParsePartsFile(std::string_view bytes, PartsNode& root, PartsFileError* error = nullptr);
std::string WritePartsFile(const PartsNode& root);

// Text fields: "\\" a backslash, "\n" a line break (read as CR LF), "\t" a tab.
std::string EscapePartsText(std::u16string_view text);
bool UnescapePartsText(std::string_view field, std::u16string& text);

}  // namespace qn::parts
