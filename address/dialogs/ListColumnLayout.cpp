#include "address/dialogs/ListColumnLayout.h"

#include <algorithm>

CListColumnLayout::CListColumnLayout(std::vector<ListColumn> columns, int lastFixedId) : m_columns(std::move(columns))
{
    // The columns up to the last fixed one; a last fixed column that is the
    // list's last (or is missing) fixes nothing.
    int shown = 0;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].state == kShown)
            ++shown;
        if (m_columns[i].id == lastFixedId && i + 1 < m_columns.size()) {
            m_fixedCount = shown;
            break;
        }
    }
}

int CListColumnLayout::LineCount(int state) const
{
    return static_cast<int>(std::count_if(m_columns.begin(), m_columns.end(),
                                          [state](const ListColumn& c) { return c.state == state; }));
}

int CListColumnLayout::MaxFixed() const { return std::max(0, LineCount(kShown) - 1); }

void CListColumnLayout::SetFixedCount(int count) { m_fixedCount = std::clamp(count, 0, MaxFixed()); }

int CListColumnLayout::LastFixedId() const
{
    if (m_fixedCount == 0)
        return 0;
    const std::size_t at = IndexOf(kShown, m_fixedCount - 1);
    return at < m_columns.size() ? m_columns[at].id : 0;
}

void CListColumnLayout::Rename(int id, const std::u16string& name)
{
    for (ListColumn& c : m_columns)
        if (c.id == id)
            c.name = name;
}

std::vector<std::u16string> CListColumnLayout::Names(int state) const
{
    std::vector<std::u16string> names;
    for (const ListColumn& c : m_columns)
        if (c.state == state)
            names.push_back(c.name);
    return names;
}

std::size_t CListColumnLayout::IndexOf(int state, int line) const
{
    int seen = 0;
    std::size_t after = 0;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].state != state)
            continue;
        if (seen++ == line)
            return i;
        after = i + 1;
    }
    return after;
}

void CListColumnLayout::MoveColumn(std::size_t from, std::size_t before)
{
    ListColumn column = std::move(m_columns[from]);
    m_columns.erase(m_columns.begin() + static_cast<std::ptrdiff_t>(from));
    if (before > from)
        --before;
    m_columns.insert(m_columns.begin() + static_cast<std::ptrdiff_t>(before), std::move(column));
}

bool CListColumnLayout::Transfer(int from, int line, int targetLine)
{
    if (line < 0 || line >= LineCount(from))
        return false;
    const int to = from == kShown ? kHidden : kShown;
    const std::size_t index = IndexOf(from, line);
    const std::size_t target = IndexOf(to, std::clamp(targetLine, 0, LineCount(to)));
    // A column with only its own kind (or unoffered ones) up to the target
    // keeps its place; only its state changes.
    const bool inPlace = target > index && std::all_of(m_columns.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                                                       m_columns.begin() + static_cast<std::ptrdiff_t>(target),
                                                       [from](const ListColumn& c) {
                                                           return c.state == from || (c.state != kShown && c.state != kHidden);
                                                       });
    m_columns[index].state = to;
    if (!inPlace)
        MoveColumn(index, target);
    return true;
}

bool CListColumnLayout::Hide(int shownLine, int hiddenLine)
{
    if (!Transfer(kShown, shownLine, hiddenLine))
        return false;
    m_fixedCount = LineCount(kShown) == 0 ? 0 : std::min(m_fixedCount, MaxFixed());
    return true;
}

int CListColumnLayout::MoveUp(int line)
{
    if (line <= 0 || line >= LineCount(kShown))
        return -1;
    MoveColumn(IndexOf(kShown, line), IndexOf(kShown, line - 1));
    return line - 1;
}

int CListColumnLayout::MoveDown(int line)
{
    if (line < 0 || line + 1 >= LineCount(kShown))
        return -1;
    MoveColumn(IndexOf(kShown, line), IndexOf(kShown, line + 1) + 1);
    return line + 1;
}

int CListColumnLayout::MoveToTop(int line)
{
    if (line <= 0 || line >= LineCount(kShown))
        return -1;
    MoveColumn(IndexOf(kShown, line), IndexOf(kShown, 0));
    return 0;
}
