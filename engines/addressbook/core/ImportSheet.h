#pragma once
// The import sheet: rows of column texts a reader left (CSV, mail records,
// JAD), entered into the book as records by a column-to-item order.
#include <cstdint>
#include <vector>

#include "addressbook/core/CsvReader.h"

namespace qn::adl {

class Book;

// Several columns that fill one item: parts 1..n (at most six) as source
// columns, and whether a blank goes between part k and part k+1.
struct ColumnJoin {
    std::vector<int> columns;    // 1-based source columns
    std::vector<bool> spaceAfter;  // by part
};

inline constexpr int kMaxJoinParts = 6;

class ImportSheet {
public:
    void set(std::vector<CsvRow> rows) { rows_ = std::move(rows); }
    void clear() { rows_.clear(); }
    int count() const { return static_cast<int>(rows_.size()); }
    // Row n (1-based); null outside.
    const CsvRow* row(int n) const;

    // Appends the rows as records: order[i] is the item column i+1 fills (0
    // none). The first record entered becomes current; entered counts them.
    // 0, or -1 with the book's error; rows past the record limit fail the
    // whole entry and leave the book as it was.
    int enter(Book& book, const std::vector<int>& order, bool skipFirst, const std::vector<ColumnJoin>& joins,
              int& entered) const;

private:
    std::vector<CsvRow> rows_;
};

}  // namespace qn::adl
