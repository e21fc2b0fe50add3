/*
 * Converts between JadContent and the bytes of a JAD file. Encode puts the sender blocks and then
 * the address block through one CsvWriter and turns the notes that addRow returns for sender items
 * and records into report entries. Decode walks the parsed rows with a single index in that same
 * order, so a file whose blocks come in another order is refused. Items are written as decimal
 * ids, and reading accepts only 1-255.
 */
#include "addressbook/core/JadFile.h"

#include "addressbook/core/CsvWriter.h"

namespace qn::adl {

namespace {

std::u16string ItemNumberText(int n)
{
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// A positive item id, or 0.
int ItemId(const std::u16string& s)
{
    // The length limit keeps n from overflowing. "255" gives 255 and "007" gives 7, while "256",
    // "1000" and "12a" give 0, which Decode takes as a refusal.
    if (s.empty() || s.size() > 3) return 0;
    int n = 0;
    for (char16_t c : s) {
        if (c < u'0' || c > u'9') return 0;
        n = n * 10 + (c - u'0');
    }
    return n <= 255 ? n : 0;
}

}  // namespace

std::string JadFile::Encode(const JadContent& content, int codePage, TransferReport& report)
{
    CsvWriter w(codePage);
    w.addRow({u"JAD", u"1"});
    int senderNumber = 0;
    for (const ItemTexts& sender : content.senders) {
        ++senderNumber;
        w.addRow({u"[SENDER]"});
        for (const auto& [item, text] : sender)
            for (const auto& [column, note] : w.addRow({ItemNumberText(item), text}))
                report.push_back({0, item, note, senderNumber});
    }
    w.addRow({u"[ADDRESS]"});
    std::vector<std::u16string> header;
    for (int id : content.columns) header.push_back(ItemNumberText(id));
    w.addRow(header);
    for (std::size_t r = 0; r < content.rows.size(); ++r) {
        const std::int32_t rid = r < content.rids.size() ? content.rids[r] : 0;
        for (const auto& [column, note] : w.addRow(content.rows[r]))
            report.push_back({rid, column < content.columns.size() ? content.columns[column] : 0, note,
                              static_cast<int>(r) + 1});
    }
    return w.bytes();
}

bool JadFile::Decode(std::string_view bytes, JadContent& content, CsvReport& report)
{
    // Cleared first, but a later refusal can leave the senders or columns read so far in content,
    // so it is complete only when the result is true.
    content = {};
    const std::vector<CsvRow> rows = CsvReader::ParseBytes(bytes, report);
    if (rows.empty() || rows[0].size() < 2 || rows[0][0] != u"JAD" || rows[0][1] != u"1") return false;
    std::size_t i = 1;
    while (i < rows.size() && rows[i].size() == 1 && rows[i][0] == u"[SENDER]") {
        ItemTexts sender;
        // A block ends at a one-field row that starts with "[". A two-field row starting that way
        // stays in the block and is refused, because its first field is no item id.
        for (++i; i < rows.size() && !(rows[i].size() == 1 && rows[i][0].starts_with(u"[")); ++i) {
            if (rows[i].size() != 2 || !ItemId(rows[i][0])) return false;
            sender.emplace_back(ItemId(rows[i][0]), rows[i][1]);
        }
        content.senders.push_back(std::move(sender));
    }
    if (i >= rows.size() || rows[i].size() != 1 || rows[i][0] != u"[ADDRESS]") return false;
    // A file may end right after "[ADDRESS]"; columns and rows then stay empty.
    if (++i < rows.size()) {
        for (const std::u16string& id : rows[i]) {
            if (!ItemId(id)) return false;
            content.columns.push_back(ItemId(id));
        }
        content.rows.assign(rows.begin() + static_cast<std::ptrdiff_t>(i) + 1, rows.end());
    }
    // Sections have rows of their own widths: only address rows longer than
    // the line of item ids lose fields (numbered as address rows).
    report.raggedRows = 0;
    report.longRows.clear();
    for (std::size_t r = 0; r < content.rows.size(); ++r)
        if (content.rows[r].size() > content.columns.size()) report.longRows.push_back(static_cast<int>(r) + 1);
    return true;
}

}  // namespace qn::adl
