/*
 * Loads and saves a choice list as one code page 932 file, converting between lines and UTF-16
 * entries. Reading takes in the whole file before splitting it, and writing builds all the bytes
 * before the atomic write replaces the old file.
 */
#include "addressbook/core/ListFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

#include "misc/core/Cp932.h"
#include "viewsupport/core/AtomicFile.h"

namespace qn::adl {

namespace fs = std::filesystem;

bool ReadListFile(const std::u16string& path, std::vector<std::u16string>& entries)
{
    entries.clear();
    const fs::path file(path);
    std::error_code ec;
    // ec is set only when the check itself failed, which tells a missing file (true) from an
    // unreachable one (false).
    if (!fs::exists(file, ec)) return !ec;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    const std::u16string text = qn::misc::Cp932ToUtf16(bytes);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string line = text.substr(start, end - start);
        // Lines are split at the line feed alone, so files without carriage returns read the same.
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        if (!line.empty()) entries.push_back(std::move(line));
        start = end + 1;
    }
    return true;
}

bool WriteListFile(const std::u16string& path, const std::vector<std::u16string>& entries)
{
    std::string bytes;
    for (const std::u16string& e : entries) {
        // An empty entry becomes a blank line, which ReadListFile drops: "A", "", "B" comes back
        // as two entries.
        bytes += qn::misc::Utf16ToCp932(e);
        bytes += "\r\n";
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return qn::vda::WriteFileAtomically(fs::path(path), std::span(data, bytes.size())) ==
           qn::vda::ContainerError::Ok;
}

}  // namespace qn::adl
