/*
 * Turns a list of senders into CSV bytes and back. WriteSenderCsv and ReadSenderRow walk the same
 * column table, which keeps the two directions in step. Reading checks the heading first, then
 * takes the rows one at a time: the name is cleaned, a fresh record is filled, and the result is
 * compared with the senders already taken. Nothing is kept between calls.
 */
#include "services/senders/core/SenderCsv.h"

#include <algorithm>
#include <array>

#include "addressbook/core/CsvReader.h"
#include "addressbook/core/CsvWriter.h"
#include "services/senders/core/SenderFields.h"
#include "misc/core/Text.h"

namespace {

using qn::adl::CsvDialect;
using qn::adl::CsvReader;
using qn::adl::CsvReport;
using qn::adl::CsvRowForm;
using qn::adl::CsvWriter;

// The field kinds of columns 2-24; column 1 is the name, 25 the print-both flag.
constexpr std::array<int, 23> kColumns{10, 11, 12, 13, 14, 21, 25, 22, 26, 23, 27, 24,
                                       28, 29, 30, 32, 31, 18, 15, 19, 16, 20, 17};
// 23 table columns plus the name and the flag make 25, so the flag has index 24.
constexpr std::size_t kRowFields = kColumns.size() + 2;

// Leading decimal digits; 0 without any.
int LeadingNumber(std::u16string_view text) {
    // Clamping at each digit keeps the next step at 10,000,009 at most, well inside int, however
    // long the digits run. "12abc" gives 12, "-5" gives 0.
    int n = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            break;
        n = std::min(n * 10 + (c - u'0'), 1000000);
    }
    return n;
}

// A missing flag, or one whose conversion throws, counts as not set, so one odd record does not
// stop the whole file from being written.
bool PrintsBothGroups(const CSprData& record) {
    const CSprData* value = record.Find(kSenderAllLabelsKey);
    try {
        return value && value->ToBool();
    } catch (...) {
        return false;
    }
}

// The settings store's keys ignore letter case.
bool SameName(std::u16string_view a, std::u16string_view b) {
    return qn::misc::CompareText(a, b, qn::misc::kCompareIgnoreCase) == 0;
}

bool ReadSenderRow(const qn::adl::CsvTable& table, int row, SenderEntry& out) {
    out.name = std::u16string(table.field(row, 0));
    // Comes before the empty test, so a name of nothing but backslashes is refused too.
    RemoveBackslashes(out.name);
    if (out.name.empty())
        return false;
    ResetSenderRecord(out.record);
    // Every row holds every field, so an empty one was empty when written:
    // a contact label the user cleared stays cleared.
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        out.record.At(kColumns[i]).SetText(table.field(row, static_cast<int>(i + 1)));
    // "1" and "01" set the flag; "10" and an empty field do not.
    out.record.At(kSenderAllLabelsKey).SetBool(LeadingNumber(table.field(row, kRowFields - 1)) == 1);
    return true;
}

}  // namespace

SenderCsvOutput WriteSenderCsv(std::u16string_view currentName, const std::vector<SenderEntry>& senders) {
    SenderCsvOutput out;
    CsvWriter writer(qn::adl::kCodePage932);
    const auto number = [](std::size_t n) {
        const std::string s = std::to_string(n);
        return std::u16string(s.begin(), s.end());
    };
    writer.addRow({std::u16string(currentName), number(senders.size())}, CsvRowForm{1, true, true});
    for (const SenderEntry& sender : senders) {
        std::vector<std::u16string> fields{sender.name};
        for (int kind : kColumns)
            fields.push_back(SenderFieldText(sender.record, kind));
        fields.push_back(PrintsBothGroups(sender.record) ? u"1" : u"0");
        if (!writer.addRow(fields, CsvRowForm{kRowFields - 1, true, true}).empty())
            out.changedSenders.push_back(sender.name);
    }
    out.bytes = writer.bytes();
    return out;
}

SenderCsvResult ReadSenderCsv(std::string_view bytes, SenderCsvContent& out) {
    out = {};
    CsvReport report;
    const qn::adl::CsvTable table = CsvReader::ReadTable(bytes, report, 0, CsvDialect::Listed());
    if (table.empty())
        return SenderCsvResult::Empty;
    if (table.fieldCount(0) != 2)
        return SenderCsvResult::BadHeading;
    out.currentName = std::u16string(table.field(0, 0));
    RemoveBackslashes(out.currentName);
    // The count bounds the rows looked at, not the senders kept: rows skipped for a wrong field
    // count or an empty name use it up too. A heading of 3 above five rows reads rows 1 to 3.
    const int count = std::min(LeadingNumber(table.field(0, 1)), kMaxSenders);
    for (int row = 1; row <= count && row < table.rowCount(); ++row) {
        if (table.fieldCount(row) != static_cast<int>(kRowFields)) {
            ++out.badRows;
            continue;
        }
        SenderEntry entry;
        if (!ReadSenderRow(table, row, entry))
            continue;
        // A later namesake takes the earlier one's place in the list, so the order of first
        // appearance stays.
        const auto same = std::find_if(out.senders.begin(), out.senders.end(),
                                       [&](const SenderEntry& e) { return SameName(e.name, entry.name); });
        if (same != out.senders.end())
            *same = std::move(entry);
        else
            out.senders.push_back(std::move(entry));
    }
    // Damage is only reported; the senders that were read are still handed back.
    out.damaged = report.invalidBytes || report.unterminatedQuote || report.truncatedFields > 0;
    return SenderCsvResult::Read;
}

bool RemoveBackslashes(std::u16string& text) {
    const auto size = text.size();
    std::erase(text, u'\\');
    return text.size() != size;
}
