#pragma once
// The import sheet: rows of column texts a reader left (CSV, mail records,
// JAD), entered into the book as records by a column-to-item order.
#include <cstdint>
#include <utility>
#include <vector>

#include "addressbook/core/CsvReader.h"
#include "addressbook/core/ItemCatalogue.h"
#include "addressbook/core/TransferReport.h"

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
    // The rows and what reading them had to leave out.
    void set(CsvTable rows, CsvReport read = {});
    void set(const std::vector<CsvRow>& rows, CsvReport read = {});
    void clear();
    int count() const { return rows_.rowCount(); }
    // Rows by 0-based number.
    const CsvTable& rows() const { return rows_; }
    const CsvReport& readReport() const { return read_; }
    // At most rows records are entered (a skipped first row not counted);
    // -1 enters every row. A new read lifts the limit.
    void limitRows(int rows) { limit_ = rows; }

    // Appends the rows as records: order[i] is the item column i+1 fills (0
    // none). The first record entered becomes current; entered counts them.
    // Postal codes are stored in the book's one form. Whatever had to be cut,
    // left out or kept unconverted goes into report, with what reading lost.
    // 0 when everything arrived as it stands; -1 with the book's error:
    // kErrImportIncomplete (all rows were entered, see report),
    // kErrNoImportData (no rows to enter) or kErrRecordLimit (rows past the
    // record limit: nothing is entered and the book stays as it was).
    int enter(Book& book, const std::vector<int>& order, bool skipFirst, const std::vector<ColumnJoin>& joins,
              int& entered, TransferReport& report) const;

private:
    struct Target;
    // The values row r (0-based) gives the targets, with notes by item on
    // what they could not take as they stand.
    void rowValues(Book& book, const std::vector<Target>& targets, int r, ItemValues& values,
                   std::vector<std::pair<int, TransferNote>>& notes) const;

    CsvTable rows_;
    CsvReport read_;
    int limit_ = -1;
};

// What reading a file lost, as report entries (rows without their records).
void AddReadNotes(const CsvReport& read, TransferReport& report);

}  // namespace qn::adl
