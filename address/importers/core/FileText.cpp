/*
 * Prepares a file's bytes for reading by lines: the byte order mark decides whether the text is
 * viewed in place or first converted, and a cursor then hands out one line after another. The
 * lines are views, so the file's bytes and the converted string must outlive them.
 */
#include "address/importers/core/FileText.h"

#include <cstring>

#include "misc/core/Cp932.h"

namespace qn::importers {

std::string_view WithoutByteOrderMark(std::string_view file, std::string& converted)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(file[i]); };
    if (file.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
        return file.substr(3);
    if (file.size() >= 2 && ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == 0xFE && at(1) == 0xFF))) {
        const bool little = at(0) == 0xFF;
        std::u16string units;
        units.reserve(file.size() / 2);
        // Starts behind the mark; an odd last byte has no partner and is dropped.
        for (std::size_t i = 2; i + 1 < file.size(); i += 2)
            units.push_back(static_cast<char16_t>(little ? at(i) | (at(i + 1) << 8) : (at(i) << 8) | at(i + 1)));
        converted = misc::Utf16ToUtf8(units);
        return converted;
    }
    return file;
}

bool CLineCursor::Next(std::string_view& line)
{
    if (m_at >= m_text.size())
        return false;
    // The line ends at the first CR or LF: both looked for with memchr,
    // which steps over a line many bytes at a time.
    const char* from = m_text.data() + m_at;
    const std::size_t left = m_text.size() - m_at;
    const void* lf = std::memchr(from, '\n', left);
    std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - m_text.data()) : m_text.size();
    // The CR is looked for only before the LF: in "a\r\nb" end moves from 2 back to 1.
    if (const void* cr = std::memchr(from, '\r', end - m_at))
        end = static_cast<std::size_t>(static_cast<const char*>(cr) - m_text.data());
    line = m_text.substr(m_at, end - m_at);
    // CR LF is stepped over as one line end; counted as two, it would give an extra empty line.
    if (end < m_text.size() && m_text[end] == '\r') {
        ++end;
        if (end < m_text.size() && m_text[end] == '\n')
            ++end;
    } else if (end < m_text.size()) {
        ++end;
    }
    m_at = end;
    ++m_number;
    return true;
}

}  // namespace qn::importers
