// CSV, JAD and mail address-book import and export, and the import sheet.
#include <algorithm>
#include <filesystem>
#include <span>

#include "addressbook/api/AdlApiSupport.h"
#include "addressbook/core/BookFile.h"
#include "addressbook/core/ContactXmlFile.h"
#include "addressbook/core/CsvReader.h"
#include "addressbook/core/CsvWriter.h"
#include "addressbook/core/ImportSheet.h"
#include "addressbook/core/JadFile.h"
#include "viewsupport/core/AtomicFile.h"

using namespace qn::adl;
using namespace qn::adl::api;

namespace {

// One sheet for the whole process, not one per Book. The CSV, mail and contact readers fill it,
// ADL_GetOrderRecord shows its rows, ADL_EntryOrder enters them, and DropSheet empties it.
ImportSheet& Sheet()
{
    static ImportSheet sheet;
    return sheet;
}

// The file the sheet was read from and the encoding chosen for it (0: detect).
struct SheetSource {
    // Empty while the sheet did not come from a CSV file; ADL_SetOrderEncoding then has nothing to
    // read again and refuses.
    std::u16string path;
    int codePage = 0;
};

SheetSource& Source()
{
    static SheetSource source;
    return source;
}

// Holds the notes of the latest transfer. Imports and exports clear it before they add their own,
// so a caller has to fetch it with ADL_GetTransferReport before the next transfer.
TransferReport& LastReport()
{
    static TransferReport report;
    return report;
}

// Sheet and source go together. If the path stayed behind, ADL_SetOrderEncoding could read an old
// CSV file over a sheet filled from mail records. The report is left alone, so it can still be
// fetched after a cancel.
void DropSheet()
{
    Sheet().clear();
    Source() = {};
}

// Reads into locals first, so a file that cannot be read leaves the earlier sheet, source and
// report in place. When ADL_SetOrderEncoding calls, path is a reference to Source().path itself,
// so the source must not be reset in here before the path has been used.
int ReadSheet(Book& b, const std::u16string& path, int codePage)
{
    CsvTable rows;
    CsvReport report;
    if (!CsvReader::ReadFile(path, rows, report, codePage)) return b.fail(kErrGeneral);
    // What the read lost is known before anything is entered, so that a
    // caller can refuse the file and leave the book alone.
    LastReport().clear();
    // Must run before the next line, which moves the read report into the sheet.
    AddReadNotes(report, LastReport());
    Sheet().set(std::move(rows), std::move(report));
    Source().path = path;
    Source().codePage = codePage;
    return 0;
}

// A mail record's cells in column order; columns past the last one the
// order can name are dropped. Numbers and dates become their text form; a
// list in a cell fails the read.
constexpr std::int32_t kMaxMailColumns = 4096;

using MailCells = std::vector<std::pair<std::int32_t, const CSprData*>>;

// The cells point into the record and are good only while the record stays unchanged. The vector
// is passed in so that its memory serves one record after another.
void CellsOf(const CSprData& record, MailCells& cells)
{
    cells.clear();
    ForEach(record, [&](std::int32_t column, const CSprData& v) {
        if (column >= 1 && column <= kMaxMailColumns) cells.emplace_back(column, &v);
    });
    // The caller fills gaps by walking the columns upwards, so they must ascend. The check spares
    // the sort for records that arrive in order.
    if (!std::is_sorted(cells.begin(), cells.end())) std::sort(cells.begin(), cells.end());
}

// A string is viewed where it lies; any other value is formatted into made, and the view then
// leads there. The next call with the same made can overwrite it, so a result has to be used up
// first.
std::u16string_view CellText(const CSprData& v, std::u16string& made)
{
    const CSprData& d = v.Deref();
    if (d.Tag() == qn::spr::kTagString) return d.TextView();
    made = CsvWriter::FieldText(FromSpr(v));
    return made;
}

// Applied when columns are chosen for the caller, in FieldItems and ADL_WriteJadEx. Ids a caller
// lists by itself are not tested against it.
bool Exportable(const ItemDef& d)
{
    return d.kind != Kind::MimaiKind && d.kind != Kind::MimaiMark && d.kind != Kind::MimaiComment;
}

// Item ids from a field list: numbers, or descriptors whose element 1 is the id.
std::vector<int> FieldItems(const Book& b, const CSprData& fields)
{
    std::vector<int> ids;
    ForEach(fields, [&](std::int32_t, const CSprData& v) {
        const CSprData& d = v.Deref();
        // A descriptor without element 1 gives null and is skipped, as is an id the book does not
        // know. The list [3, {1: 7}] gives 3 and 7 if both items exist.
        const CSprData* id = d.Tag() == qn::spr::kTagAssoc || d.Tag() == qn::spr::kTagFixedArray ? Element(d, 1) : &d;
        if (id && b.items().find(id->ToInt32())) ids.push_back(id->ToInt32());
    });
    // Tests what is left after the filtering, so a list made up of unknown ids also ends in the
    // export of all exportable columns.
    if (ids.empty())
        for (int id : b.items().columns())
            if (Exportable(*b.items().find(id))) ids.push_back(id);
    return ids;
}

// Gives exactly one text per id, empty when the item cannot be read. Callers match texts and ids
// by index, so an entry must not be left out.
std::vector<std::u16string> RecordTexts(Book& b, std::int32_t rid, const std::vector<int>& ids)
{
    std::vector<std::u16string> row;
    row.reserve(ids.size());
    Value v;
    for (int id : ids) row.push_back(b.readItem(rid, id, v) ? CsvWriter::FieldText(v) : std::u16string());
    return row;
}

// Whatever goes wrong in the write is reported as the single code kErrCannotWrite.
int WriteBytes(Book& b, const std::u16string& path, const std::string& bytes)
{
    const auto e = qn::vda::WriteFileAtomically(
        std::filesystem::path(path), std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    return e == qn::vda::ContainerError::Ok ? 0 : b.fail(kErrCannotWrite);
}

// Written; -1 with its own code when characters became "?" (the file stands).
int Exported(Book& b, const std::u16string& path, const std::string& bytes)
{
    // The write comes first, so a failure to write wins over the code for lost characters.
    if (WriteBytes(b, path, bytes) < 0) return -1;
    // The encoder's notes must be in the report before this function starts, since they decide its
    // answer.
    const TransferReport& report = LastReport();
    const bool lost = std::any_of(report.begin(), report.end(),
                                  [](const TransferEntry& e) { return e.note == TransferNote::Lost; });
    return lost ? b.fail(kErrExportLost) : 0;
}

// The keys of the record are taken as item ids. Empty values are left out and not passed on as
// empty texts.
ItemTexts SenderTexts(const CSprData& record)
{
    ItemTexts out;
    ForEach(record, [&](std::int32_t item, const CSprData& v) {
        const Value value = FromSpr(v);
        if (!value.isEmpty()) out.emplace_back(item, CsvWriter::FieldText(value));
    });
    return out;
}

bool IsList(const CSprData& v)
{
    const CSprData& d = v.Deref();
    return d.Tag() == qn::spr::kTagAssoc || d.Tag() == qn::spr::kTagFixedArray;
}

}  // namespace

extern "C" {

// Does not drop the sheet first, unlike the mail and contact readers: if the file cannot be read,
// the earlier sheet is still there.
int ADL_API ADL_ReadCsv(const AdlChar* path)
{
    return Guard(-1, [&](Book& b) {
        const std::u16string file = TextOf(path);
        // A second read of the same file (the entry after the mapping) keeps the chosen encoding.
        return ReadSheet(b, file, file == Source().path ? Source().codePage : 0);
    });
}

int ADL_API ADL_ReadMailerAddressBook(const CSprData& records)
{
    return Guard(-1, [&](Book& b) {
        // Dropped before the records are checked, so a refused call leaves an empty sheet and not
        // the rows of an earlier import.
        DropSheet();
        LastReport().clear();
        // The texts go straight into one table, no string of their own: a
        // first pass measures them, a second copies them. Blank records stay
        // in the sheet (entering skips them) so that the report's row numbers
        // are the wizard's record numbers.
        MailCells cells;
        std::u16string made;
        std::size_t units = 0;
        int filled = 0;
        bool tooMany = false;
        ForEach(records, [&](std::int32_t, const CSprData& record) {
            // ForEach cannot be left early, so the flag makes the remaining calls return at once.
            if (tooMany) return;
            CellsOf(record, cells);
            std::size_t size = 0;
            for (const auto& [column, v] : cells) size += CellText(*v, made).size();
            units += size;
            // Refused here, before the caller replaces the open book.
            if (size != 0) tooMany = ++filled > b.recordLimit();
        });
        if (tooMany) return b.fail(kErrRecordLimit);
        if (filled == 0) return b.fail(kErrNoImportData);
        CsvTable table;
        // The buffer is made for exactly the units measured, so the second pass has to use the
        // same CellsOf and CellText as the first.
        char16_t* text = table.makeText(units);
        std::size_t end = 0;
        ForEach(records, [&](std::int32_t, const CSprData& record) {
            CellsOf(record, cells);
            std::int32_t next = 1;
            for (const auto& [column, v] : cells) {
                // Closes a field without text for each column the record skips. A record with
                // columns 1 and 4 closes 1, then the empty 2 and 3, then 4, so that later cells do
                // not slide to the left.
                for (; next < column; ++next) table.endField(end, false);
                const std::u16string_view cell = CellText(*v, made);
                std::copy(cell.begin(), cell.end(), text + end);
                end += cell.size();
                table.endField(end, HoldsLineBreak(cell));
                ++next;
            }
            table.endRow();
        });
        Sheet().set(std::move(table));
        return 0;
    });
}

// Takes all texts joined into one, with the end offset of each field, record by record. With two
// columns, the text "abcde" and the ends 2, 5, 5, 5, the first record is "ab" and "cde" and the
// second is blank.
int ADL_API ADL_ReadMailerRecords(const AdlChar* text, const std::uint32_t* ends, int records, int columns)
{
    return Guard(-1, [&](Book& b) {
        DropSheet();
        LastReport().clear();
        // Null pointers are accepted when there are no records; such a call then ends with
        // kErrNoImportData below.
        if (records < 0 || columns < 1 || columns > kMaxMailColumns || (records > 0 && (!text || !ends)))
            return b.fail(kErrGeneral);
        // Both factors are widened before multiplying, since the product of two large ints could
        // overflow.
        const std::size_t fields = static_cast<std::size_t>(records) * static_cast<std::size_t>(columns);
        // Checked as the keyed list is, before the caller replaces the open
        // book; blank records stay in the sheet for the same numbering.
        int filled = 0;
        std::uint32_t rowStart = 0;
        const std::size_t width = static_cast<std::size_t>(columns);
        for (std::size_t f = 0; f < fields; f += width) {
            // The ends may repeat, which makes an empty field, but may not fall: a field is the
            // stretch between two neighbouring ends.
            for (std::size_t k = f; k < f + width; ++k)
                if (ends[k] < (k == 0 ? 0 : ends[k - 1])) return b.fail(kErrGeneral);
            const std::uint32_t rowEnd = ends[f + width - 1];
            // Equal row ends mean that the whole record is blank; it is not counted.
            if (rowEnd != rowStart && ++filled > b.recordLimit()) return b.fail(kErrRecordLimit);
            rowStart = rowEnd;
        }
        if (filled == 0) return b.fail(kErrNoImportData);
        CsvTable table;
        table.reserve(fields, static_cast<std::size_t>(records));
        // The last end is the length of the whole text. The index is valid because filled is above
        // 0, so there is at least one field.
        const std::size_t units = ends[fields - 1];
        std::copy_n(reinterpret_cast<const char16_t*>(text), units, table.makeText(units));
        // Which fields hold a line break, in one walk over the text: the
        // next break is looked for again only once a field starts past it.
        const std::u16string_view whole(table.text(), units);
        std::size_t nextBreak = NextLineBreak(whole, 0);
        for (std::size_t f = 0; f < fields; f += width) {
            for (std::size_t k = f; k < f + width; ++k) {
                const std::size_t start = k == 0 ? 0 : ends[k - 1];
                // nextBreak moves forward only when it lies before the field's start. It is then
                // at or after start, so comparing it with the field's end is enough to tell
                // whether a break falls inside. With a break at 7, a field from 3 to 6 has none
                // and one from 6 to 9 has.
                if (nextBreak < start) nextBreak = NextLineBreak(whole, start);
                table.endField(ends[k], nextBreak < ends[k]);
            }
            table.endRow();
        }
        Sheet().set(std::move(table));
        return 0;
    });
}

int ADL_API ADL_ReadContactXml(const AdlChar* path, CSprData& order)
{
    return Guard(-1, [&](Book& b) {
        DropSheet();
        LastReport().clear();
        std::error_code error;
        // The size is asked for first so that a file over the limit is refused before it is read
        // into memory.
        const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(TextOf(path)), error);
        if (error) return b.fail(kErrGeneral);
        if (size > kContactXmlMaxBytes) return b.fail(kErrFormat);
        std::string bytes;
        if (!ReadWholeFile(TextOf(path), bytes)) return b.fail(kErrGeneral);
        ContactXmlRead read = DecodeContactXml(bytes, kContactXmlMaxContacts);
        switch (read.result) {
        case ContactXmlResult::Ok: break;
        case ContactXmlResult::TooMany: return b.fail(kErrRecordLimit);
        case ContactXmlResult::NoContacts: return b.fail(kErrNoImportData);
        default: return b.fail(kErrFormat);
        }
        // Written only once decoding has succeeded. The list maps column numbers to item ids, the
        // form in which ADL_EntryOrder takes its order.
        auto& list = MakeList(order);
        std::int32_t column = 0;
        for (int item : ContactXmlColumns()) Put(list, ++column).SetLong(item);
        Sheet().set(read.rows);
        return 0;
    });
}

int ADL_API ADL_WriteContactXml(const AdlChar* path, int range)
{
    return Guard(-1, [&](Book& b) {
        LastReport().clear();
        if (!b.hasBook()) return b.fail(kErrNoBook);
        std::vector<int> ids;
        // Columns whose item this book does not define are left out, so RecordTexts is not asked
        // for them.
        for (int id : ContactXmlColumns())
            if (b.items().find(id)) ids.push_back(id);
        std::vector<ItemTexts> records;
        for (std::int32_t rid : BookFile::RangeRecords(b, range)) {
            const std::vector<std::u16string> texts = RecordTexts(b, rid, ids);
            // Added before its texts are known, so a record without any text still takes a place
            // in the list, with no entries.
            ItemTexts& record = records.emplace_back();
            for (std::size_t i = 0; i < ids.size(); ++i)
                if (!texts[i].empty()) record.emplace_back(ids[i], texts[i]);
        }
        std::size_t dropped = 0;
        return Exported(b, TextOf(path), EncodeContactXml(records, dropped));
    });
}

int ADL_API ADL_GetOrderEncoding(void)
{
    return Guard(-1, [](Book&) { return Sheet().readReport().codePage; });
}

// Reads the file again with another encoding, or detects it anew for 0. The sheet is replaced only
// if that read succeeds.
int ADL_API ADL_SetOrderEncoding(int codePage)
{
    return Guard(-1, [&](Book& b) {
        if (codePage != 0 && codePage != kCodePage932 && codePage != kCodePageUtf8 && codePage != kCodePageUtf16)
            return b.fail(kErrGeneral);
        if (Source().path.empty()) return b.fail(kErrGeneral);
        return ReadSheet(b, Source().path, codePage);
    });
}

// A row holds the record id at 1, the item id at 2, the note at 3 and the row number at 4. Notes
// on the header of a CSV export carry record id 0.
int ADL_API ADL_GetTransferReport(CSprData& rows)
{
    return Guard(-1, [&](Book&) {
        auto& list = MakeList(rows);
        std::int32_t n = 0;
        for (const TransferEntry& e : LastReport()) {
            auto& row = MakeList(Put(list, ++n));
            Put(row, 1).SetLong(e.rid);
            Put(row, 2).SetLong(e.item);
            Put(row, 3).SetLong(static_cast<std::int32_t>(e.note));
            Put(row, 4).SetLong(e.row);
        }
        return static_cast<int>(n);
    });
}

int ADL_API ADL_GetOrderNum(void)
{
    return Guard(-1, [](Book&) { return Sheet().count(); });
}

int ADL_API ADL_GetOrderRecord(int n, CSprData& record)
{
    return Guard(-1, [&](Book& b) {
        // n counts from 1 while the table counts from 0, hence n - 1 below. A number out of range
        // fails before MakeList touches the caller's record.
        if (n < 1 || n > Sheet().count()) return b.fail(kErrGeneral);
        const CsvTable& rows = Sheet().rows();
        auto& list = MakeList(record);
        for (int i = 0; i < rows.fieldCount(n - 1); ++i) Put(list, i + 1).SetText(rows.field(n - 1, i));
        return 0;
    });
}

int ADL_API ADL_EntryOrder(int source, const CSprData& order, int skipFirst, int append, const CSprData& joins)
{
    (void)append;  // the program resets the book itself before a replacing import
    return Guard(-1, [&](Book& b) {
        LastReport().clear();
        if (source != 1 && source != 2) return b.fail(kErrGeneral);
        std::vector<int> items;
        ForEach(order, [&](std::int32_t key, const CSprData& v) {
            // The bound also limits how far a single stray key can make items grow.
            if (key < 1 || key > 4096) return;
            if (static_cast<std::size_t>(key) > items.size()) items.resize(static_cast<std::size_t>(key), 0);
            // Columns the order does not mention keep item 0: {1: 10, 3: 20} becomes [10, 0, 20].
            items[static_cast<std::size_t>(key - 1)] = v.ToInt32();
        });
        std::vector<ColumnJoin> parts;
        // A join is a list with its source columns at element 1 and, optionally, the space marks
        // at element 2.
        ForEach(joins, [&](std::int32_t, const CSprData& row) {
            ColumnJoin j;
            if (const CSprData* cols = Element(row, 1))
                ForEach(*cols, [&](std::int32_t, const CSprData& c) { j.columns.push_back(c.ToInt32()); });
            if (const CSprData* spaces = Element(row, 2))
                ForEach(*spaces, [&](std::int32_t k, const CSprData& s) {
                    if (k < 1 || k > kMaxJoinParts) return;
                    if (static_cast<std::size_t>(k) > j.spaceAfter.size()) j.spaceAfter.resize(static_cast<std::size_t>(k));
                    // The key is the position of the part, and only 1 sets its mark: {2: 1}
                    // becomes [false, true].
                    j.spaceAfter[static_cast<std::size_t>(k - 1)] = s.ToInt32() == 1;
                });
            // A join that names no columns is dropped here.
            if (!j.columns.empty()) parts.push_back(std::move(j));
        });
        int entered = 0;
        return Sheet().enter(b, items, skipFirst != 0, parts, entered, LastReport());
    });
}

int ADL_API ADL_CancelOrder(void)
{
    return Guard(-1, [](Book&) {
        DropSheet();
        return 0;
    });
}

// Applies to the shared sheet. ADL_ReadJad enters through a sheet of its own, which this limit
// does not reach.
int ADL_API ADL_SetOrderLimit(int rows)
{
    return Guard(-1, [&](Book& b) {
        if (rows < -1) return b.fail(kErrGeneral);
        Sheet().limitRows(rows);
        return 0;
    });
}

// Works without Guard, so the sheet can be dropped when no engine is running, and no notification
// or last error results.
int ADL_API ADL_DelTempSheet(void)
{
    DropSheet();
    return 0;
}

int ADL_API ADL_WriteCsv(const AdlChar* path, int mode, const CSprData& fields, int range, int header)
{
    return ADL_WriteCsvEx(path, mode, fields, range, header, kCodePage932);
}

int ADL_API ADL_WriteCsvEx(const AdlChar* path, int mode, const CSprData& fields, int range, int header,
                           int codePage)
{
    return Guard(-1, [&](Book& b) {
        LastReport().clear();
        if (!b.hasBook()) return b.fail(kErrNoBook);
        if ((mode != 1 && mode != 2) || !CsvWriter::Supported(codePage)) return b.fail(kErrGeneral);
        const std::vector<int> ids = FieldItems(b, fields);
        CsvWriter w(codePage);
        int row = 0;
        if (header == 1) {
            std::vector<std::u16string> names;
            for (int id : ids) names.push_back(b.items().find(id)->name);
            // The header counts as row 1, so with a header the first record is reported as row 2,
            // matching the rows of the written file.
            ++row;
            // addRow names the column by its index in the row; ids turns that into the item id the
            // report needs.
            for (const auto& [column, note] : w.addRow(names)) LastReport().push_back({0, ids[column], note, row});
        }
        for (std::int32_t rid : BookFile::RangeRecords(b, range)) {
            ++row;
            for (const auto& [column, note] : w.addRow(RecordTexts(b, rid, ids)))
                LastReport().push_back({rid, ids[column], note, row});
        }
        return Exported(b, TextOf(path), w.bytes());
    });
}

int ADL_API ADL_ReadJad(const AdlChar* path, int append, CSprData& senders)
{
    (void)append;  // as for ADL_EntryOrder
    return Guard(-1, [&](Book& b) {
        LastReport().clear();
        std::string bytes;
        if (!ReadWholeFile(TextOf(path), bytes)) return b.fail(kErrGeneral);
        JadContent jad;
        CsvReport report;
        if (!JadFile::Decode(bytes, jad, report)) {
            CsvReport ignored;
            // The bytes are read once more as a plain table just to choose the code: no rows at
            // all means there is nothing to import, anything else means the format is wrong.
            return b.fail(CsvReader::ReadTable(bytes, ignored).empty() ? kErrNoImportData : kErrFormat);
        }
        // The senders are handed out before any row is entered, so the caller has them even if
        // entering fails afterwards.
        auto& list = MakeList(senders);
        std::int32_t n = 0;
        for (const ItemTexts& sender : jad.senders) {
            auto& record = MakeList(Put(list, ++n));
            for (const auto& [item, text] : sender) Put(record, item).SetText(text);
        }
        if (jad.rows.empty()) {
            // Senders alone are something to read; a file with neither is not.
            if (jad.senders.empty()) return b.fail(kErrNoImportData);
            AddReadNotes(report, LastReport());
            return LastReport().empty() ? 0 : b.fail(kErrImportIncomplete);
        }
        // A local sheet is used so that an import still waiting in the shared sheet is not
        // disturbed.
        ImportSheet sheet;
        sheet.set(std::move(jad.rows), std::move(report));
        int entered = 0;
        return sheet.enter(b, jad.columns, false, {}, entered, LastReport());
    });
}

int ADL_API ADL_WriteJad(const AdlChar* path, int range, const CSprData& senders)
{
    return ADL_WriteJadEx(path, range, senders, kCodePage932);
}

int ADL_API ADL_WriteJadEx(const AdlChar* path, int range, const CSprData& senders, int codePage)
{
    return Guard(-1, [&](Book& b) {
        LastReport().clear();
        if (!b.hasBook()) return b.fail(kErrNoBook);
        if (!CsvWriter::Supported(codePage)) return b.fail(kErrGeneral);
        JadContent jad;
        // One address record, or a list of them.
        bool listOfRecords = false;
        // One element that is itself a list is enough to treat the whole as a list of records;
        // elements beside it that are no lists are then skipped.
        ForEach(senders, [&](std::int32_t, const CSprData& v) { listOfRecords = listOfRecords || IsList(v); });
        if (listOfRecords) {
            ForEach(senders, [&](std::int32_t, const CSprData& v) {
                if (IsList(v)) jad.senders.push_back(SenderTexts(v));
            });
        } else if (IsList(senders)) {
            jad.senders.push_back(SenderTexts(senders));
        }
        for (int id : b.items().columns()) {
            const ItemDef& d = *b.items().find(id);
            // Read-only items are left out here too, whereas the default columns of a CSV export
            // include them.
            if (Exportable(d) && !d.readOnly) jad.columns.push_back(id);
        }
        for (std::int32_t rid : BookFile::RangeRecords(b, range)) {
            // Rows and record ids are added in step, so the same index means the same record in
            // both.
            jad.rows.push_back(RecordTexts(b, rid, jad.columns));
            jad.rids.push_back(rid);
        }
        // Encode runs while the arguments are evaluated, so its notes are in the report before
        // Exported looks for lost characters.
        return Exported(b, TextOf(path), JadFile::Encode(jad, codePage, LastReport()));
    });
}

}  // extern "C"
