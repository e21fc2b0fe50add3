#pragma once
// A file's text as UTF-8 or its own 8-bit bytes, read a line at a time.
#include <cstddef>
#include <string>
#include <string_view>

namespace qn::importers {

// A file with a UTF-16 mark becomes UTF-8 (kept in converted); a UTF-8 mark
// is taken off; anything else stays as it is. The answer views the file or
// converted: a large file is not copied to be read.
std::string_view WithoutByteOrderMark(std::string_view file, std::string& converted);

// The lines of a text, without their CR LF, LF or CR, numbered from 1.
class CLineCursor {
public:
    explicit CLineCursor(std::string_view text) : m_text(text) {}
    bool Next(std::string_view& line);
    std::size_t Number() const { return m_number; }

private:
    std::string_view m_text;
    std::size_t m_at = 0, m_number = 0;
};

}  // namespace qn::importers
