#pragma once
// CListPrintBookSource: the open address book as the rows of a list print:
// the printed items' names and widths and each printed record's texts, in
// the order the list shows its records (or the selection's order).
#include <cstdint>
#include <string>
#include <vector>

#include "print/ListPrintJob.h"

class CListPrintBookSource final : public IListPrintSource {
public:
    // Both stay the caller's and must outlive the print.
    CListPrintBookSource(const CListPrintItemArray& printed, const CListPrintSettings& settings)
        : printed_(printed), settings_(settings) {}

    int GetColumnWidth(int column, int& width) override;
    int GetCellText(int row, int column, bool& number, std::wstring& text) override;
    // The record of printed row n (1-based), -1 for none.
    int RecordOfRow(int row) const;

    // The book's columns that can be printed; false when the engine fails.
    static bool ReadBookColumns(std::vector<std::int16_t>& columns);
    // A column's shown flag, width and name.
    static bool LookUpColumn(std::int16_t id, ListPrintColumnInfo& info);

private:
    const CListPrintItemArray& printed_;
    const CListPrintSettings& settings_;
};

// A job of the open book on the program's printer: titled with the book's
// file title, "新規住所録" for a book without a file.
void FillBookListPrintJob(const CListPrintSettings& settings, const CListPrintItemArray& printed,
                          CListPrintBookSource& source, CListPrintJob& job);
