#pragma once
// One list of ready-made values being edited: positions are 1-based and a
// list of n entries shows an empty line n + 1 that stands for its end.
#include <string>
#include <vector>

namespace qn::tools {

inline constexpr int kMaxListEntries = 250;

struct EntryButtons {
    bool top = false, up = false, down = false, change = false, remove = false, add = false;
};
// What the buttons allow with line s selected of c lines (the end line counted).
EntryButtons EntryButtonsFor(int selected, int lines);

class CEntryList {
public:
    CEntryList() = default;
    explicit CEntryList(std::vector<std::u16string> entries) : m_entries(std::move(entries)) {}
    const std::vector<std::u16string>& Entries() const { return m_entries; }
    int Lines() const { return static_cast<int>(m_entries.size()) + 1; }
    // At position (the end line appends); false when the list is full.
    bool Insert(int position, std::u16string text);
    void Change(int position, std::u16string text);
    void Remove(int position);
    // Where the entry stands afterwards.
    int MoveUp(int position);
    int MoveDown(int position);
    int MoveToTop(int position);

private:
    bool Real(int position) const { return position >= 1 && position <= static_cast<int>(m_entries.size()); }
    std::vector<std::u16string> m_entries;
};

}  // namespace qn::tools
