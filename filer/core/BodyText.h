#pragma once
// Whether a file's bytes hold a text, as the text would be written in
// UTF-16 (little-endian), UTF-8 or code page 932. The bytes come in pieces
// of any size; a text split between two pieces is found too.
#include <string>
#include <string_view>
#include <vector>

namespace filer {

class BodyTextFinder {
public:
    explicit BodyTextFinder(std::u16string_view text);
    // Nothing to find: an empty text.
    bool Empty() const { return m_forms.empty(); }
    // The next bytes of the file; true once the text was seen.
    bool Feed(std::string_view bytes);
    bool Found() const { return m_found; }
    // For the next file.
    void Reset();

private:
    std::vector<std::string> m_forms;
    std::size_t m_longest = 0;
    std::string m_tail;  // the last bytes of the piece before, for a text across pieces
    bool m_found = false;
};

}  // namespace filer
