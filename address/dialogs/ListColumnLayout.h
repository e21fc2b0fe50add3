#pragma once
// CListColumnLayout: the working copy of the list's columns that the
// columns dialog edits: every item in column order with its name and
// display state, how many shown columns stay fixed at the left, and the
// ids a loaded setting names that the book no longer has. Lines are counted
// as the dialog's two lists show them: the shown columns (state 1) or the
// hidden ones (state 0), each list ending in one empty line.
#include <cstddef>
#include <string>
#include <vector>

struct ListColumn {
    int id = 0;
    std::u16string name;
    int state = 0;  // 1 shown, 0 hidden, anything else offered in neither list
    bool operator==(const ListColumn&) const = default;
};

class CListColumnLayout {
public:
    static constexpr int kShown = 1;
    static constexpr int kHidden = 0;

    CListColumnLayout() = default;
    CListColumnLayout(std::vector<ListColumn> columns, int lastFixedId);

    const std::vector<ListColumn>& Columns() const { return m_columns; }
    int FixedCount() const { return m_fixedCount; }
    // The most columns that may be fixed: all shown ones but one.
    int MaxFixed() const;
    void SetFixedCount(int count);
    // The id of the last fixed column; 0 when none is fixed.
    int LastFixedId() const;

    void Rename(int id, const std::u16string& name);

    // The names of one list's real lines, in order.
    std::vector<std::u16string> Names(int state) const;
    // Real lines of one list (its end line not counted).
    int LineCount(int state) const;

    // The column of a hidden line goes before the column of a shown line
    // (the end line: after the last shown column) and is shown; Hide is the
    // same the other way. False for an end line or a line out of range.
    bool Show(int hiddenLine, int shownLine) { return Transfer(kHidden, hiddenLine, shownLine); }
    bool Hide(int shownLine, int hiddenLine);
    // Moves a shown column before the previous, after the next or before the
    // first shown column; answers its new line, -1 when it cannot move.
    int MoveUp(int line);
    int MoveDown(int line);
    int MoveToTop(int line);

private:
    // Index of the line's column in m_columns; the end line gives the index
    // after the last column of that state (0 when there is none).
    std::size_t IndexOf(int state, int line) const;
    bool Transfer(int from, int line, int targetLine);
    void MoveColumn(std::size_t from, std::size_t before);

    std::vector<ListColumn> m_columns;
    int m_fixedCount = 0;
};
