#pragma once
// CCardTmplSouju: a grid of send/receive marks: one row per card kind, a
// send and a receive button per year. A click (or the space bar) steps the
// mark nothing → ○ → 喪 (where the kind takes it) → nothing and writes it
// at once. The years shown start at the card's year and step with ←/→.
#include <vector>

#include "address/card/CardChild.h"
#include "address/card/core/MimaiMarks.h"

class CCardTmplSouju : public CCardChild {
public:
    static constexpr int kEarlier = 16685;
    static constexpr int kLater = 16686;
    static constexpr int kFirstYearLabel = 16785;
    // Row r (1-5) has its buttons from 24597 + 100·r: year j's send
    // button at + 2j, its receive button at + 2j + 1.
    static constexpr int RowBase(int row) { return 24597 + 100 * row; }
    static constexpr int kFirstMark = 24697;

    CCardTmplSouju(int rows, int years) : m_rows(rows), m_years(years) {}

    bool LoadRecord(int rid) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    int FirstYear() const { return m_firstYear; }
    // The kind a row shows (row 1 first), 0 for none.
    int KindOfRow(int row) const;
    // The kind shown in the first row, 0 when the book defines none.
    int KindShown() const { return KindOfRow(1); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Reads the book's kinds again and shows them.
    virtual void RefreshKinds();
    // The kind at this 1-based position of the defined kinds goes to row 1.
    virtual void SetFirstKind(int position);

    const std::vector<MimaiKindInfo>& Kinds() const { return m_kinds; }
    int Position() const { return m_position; }
    int Rows() const { return m_rows; }
    int RowsShown() const { return m_rowsShown; }
    void SetRowsShown(int rows) { m_rowsShown = rows; }

private:
    void ShowYears();
    void OnMarkClicked(int row, int offset);
    int& Mark(int row, int offset) { return m_marks[static_cast<size_t>((row - 1) * m_years * 2 + offset)]; }

    int m_rows;
    int m_years;
    int m_rowsShown = 1;
    std::vector<MimaiKindInfo> m_kinds;
    int m_position = 1;
    int m_firstYear = 0;
    std::vector<int> m_marks;
};
