/*
 * Serves the open address book to a list print, asking the engine at each call and keeping no copy
 * of the book. A cell request turns the printed row into a record id, then reads the item named by
 * that column's entry in the caller's array. The job filled here points back at the source, so the
 * source has to outlive the job's use.
 */
#include "print/ListPrintBookSource.h"

#include "address/EngineValues.h"
#include "addressbook/Adl.h"
#include "print/PrinterInfoCache.h"
#include "runtime/core/SprString.h"
#include "services/records/RecordItems.h"

int CListPrintBookSource::GetColumnWidth(int column, int& width)
{
    width = 0;
    if (column < 0 || column >= static_cast<int>(printed_.size()))
        return 0;
    width = EffectiveColumnWidth(printed_[column].width, settings_.fitChars);
    return 0;
}

int CListPrintBookSource::RecordOfRow(int row) const
{
    if (row < 1)
        return -1;
    if (settings_.rangeMode == 3)
        return ADL_ChgSelno2Rid(row);
    int position = row;
    if (settings_.rangeMode == 2) {
        // Mode 2 shifts the row into a range with both ends included: with rangeFrom 5 and rangeTo
        // 7, row 1 gives 5, row 3 gives 7, and row 4 gives 8 and so -1.
        position = row + settings_.rangeFrom - 1;
        if (position > settings_.rangeTo)
            return -1;
    }
    // Display numbers follow the list's order (sorting, deleted records),
    // filtered or not: always through the engine.
    return ADL_ChgRdno2Rid(position, -3, -3, -1);
}

int CListPrintBookSource::GetCellText(int row, int column, bool& number, std::wstring& text)
{
    number = false;
    text.clear();
    if (column < 0 || column >= static_cast<int>(printed_.size()))
        return 0;
    const CListPrintItem& item = printed_[column];
    // Row 0 is the heading and is answered before the number column is tested, so that column gets
    // its name too.
    if (row == 0) {
        text = WideOf(item.name);
        return 0;
    }
    if (item.id == CListPrintItem::kNumberColumn) {
        // Only the flag is reported; the text stays empty.
        number = true;
        return 0;
    }
    const int record = RecordOfRow(row);
    if (record <= 0)
        return 0;
    std::u16string value;
    if (ReadRecordItem(record, item.id, value, true))
        text = WideOf(value);
    return 0;
}

bool CListPrintBookSource::ReadBookColumns(std::vector<std::int16_t>& columns)
{
    columns.clear();
    CSprData row, kind, list;
    kind.SetLong(6);
    if (ADL_GetMandataRow(1, 1, row) != 0 || ADL_ChgArrayNotOnlyManid(1, 5, 2, kind, row, list) != 0)
        return false;
    for (int i = 1;; ++i) {
        const int id = IntOf(list, i, -1);
        if (id < 0)
            break;
        columns.push_back(static_cast<std::int16_t>(id));
    }
    return true;
}

bool CListPrintBookSource::LookUpColumn(std::int16_t id, ListPrintColumnInfo& info)
{
    CSprData data;
    if (ADL_GetMandataCol(2, id, data) != 0)
        return false;
    info.shown = IntOf(data, 12, -1);
    info.width = IntOf(data, 13);
    info.name = TextOf(data, 20);
    return true;
}

void FillBookListPrintJob(const CListPrintSettings& settings, const CListPrintItemArray& printed,
                          CListPrintBookSource& source, CListPrintJob& job)
{
    CSprString title;
    std::wstring fileTitle;
    if (ADL_GetFileTitle(title) == 0 && title.Text())
        fileTitle.assign(reinterpret_cast<const wchar_t*>(title.Text()));
    // The first title falls back to the fixed name, while the second stays empty for a book
    // without a title.
    FillListPrintJob(settings, static_cast<int>(printed.size()), fileTitle.empty() ? L"新規住所録" : fileTitle,
                     fileTitle, &source, job);
    job.printer = &ProgramPrinterCache();
}
