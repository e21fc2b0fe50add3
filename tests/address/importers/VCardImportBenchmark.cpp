// 30,000 contacts imported into a new book: a vCard 3.0 file read, composed
// into the mail import's 21 item texts per contact and entered as the mail
// records are, against the CSV file of the same records read and entered
// with the same items, in the same run; and the vCard file's reading alone.
// The program's path goes through the engine's calls as well: the records as
// a keyed list, ADL_ReadMailerAddressBook and ADL_EntryOrder.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "address/importers/core/MailBookComposition.h"
#include "address/importers/core/MailBookFieldTable.h"
#include "address/importers/core/MailContactAddress.h"
#include "address/importers/core/MailContactRecords.h"
#include "address/importers/core/MailRecordTable.h"
#include "address/importers/core/VCardReader.h"
#include "addressbook/Adl.h"
#include "addressbook/core/Book.h"
#include "addressbook/core/CsvReader.h"
#include "addressbook/core/ImportSheet.h"
#include "misc/core/Cp932.h"
#include "runtime/core/SprArray.h"

namespace {

using namespace qn::importers;

constexpr int kContacts = 30000;

struct Person {
    std::string family, given, familyReading, givenReading, postal, region, locality, street, mail, company;
};

Person PersonOf(int n)
{
    static const char* families[] = {"山田", "佐藤", "髙橋", "鈴木", "田中", "伊藤", "渡辺", "中村"};
    static const char* readings[] = {"やまだ", "さとう", "たかはし", "すずき", "たなか", "いとう", "わたなべ", "なかむら"};
    static const char* regions[] = {"東京都", "大阪府", "愛知県", "北海道", "福岡県", "宮城県", "広島県", "京都府"};
    const int k = n % 8;
    const std::string number = std::to_string(n);
    return {families[k], "太郎" + number, readings[k], "たろう", "100-" + std::to_string(1000 + n % 9000), regions[k],
            "中央区", "本町" + std::to_string(1 + n % 9) + "-" + number, "user" + number + "@example.jp",
            "株式会社ポルタ" + std::to_string(n % 100)};
}

const std::string& VCardBytes()
{
    static const std::string bytes = [] {
        std::string file;
        for (int i = 0; i < kContacts; ++i) {
            const Person p = PersonOf(i);
            file += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + p.family + ";" + p.given + ";;;\r\nFN:" + p.family + " " +
                    p.given + "\r\nX-PHONETIC-LAST-NAME:" + p.familyReading + "\r\nX-PHONETIC-FIRST-NAME:" +
                    p.givenReading + "\r\nADR;TYPE=HOME:;;" + p.street + ";" + p.locality + ";" + p.region + ";" +
                    p.postal + ";\r\nEMAIL;TYPE=INTERNET:" + p.mail + "\r\nORG:" + p.company +
                    "\r\nTEL;TYPE=CELL:090-1234-5678\r\nEND:VCARD\r\n";
        }
        return file;
    }();
    return bytes;
}

// The same records as the CSV an export of them would be: Shift-JIS, the
// composed items in the mail import's column order.
const std::string& CsvBytes()
{
    static const std::string bytes = [] {
        std::string file;
        for (int i = 0; i < kContacts; ++i) {
            const Person p = PersonOf(i);
            file += p.family + p.given + "," + p.familyReading + p.givenReading + "," + p.postal + "," + p.region +
                    p.locality + p.street + ",,,090-1234-5678," + p.mail + ",,," + p.company + ",,,,,,,,,,\r\n";
        }
        return qn::misc::Utf16ToCp932(qn::misc::Utf8ToUtf16(file));
    }();
    return bytes;
}

std::vector<int> MailItems()
{
    std::vector<int> items;
    for (const MailBookRow& row : MailBookFieldTable)
        items.push_back(row.item);
    return items;
}

std::vector<std::vector<std::u16string>> VCardRecords(const std::string& bytes)
{
    MailBookComposeOptions options;
    const ReadResult read = ReadVCards(bytes);
    std::vector<std::vector<std::u16string>> records;
    records.reserve(read.contacts.size());
    for (const CMailContact& contact : read.contacts) {
        CMailContactAddress address(contact);
        std::vector<std::u16string>& record = records.emplace_back();
        record.reserve(MailBookFieldTable.size());
        for (const MailBookRow& row : MailBookFieldTable)
            record.push_back(ComposeMailBookValue(0, row, address, options));
    }
    return records;
}

void Enter(benchmark::State& state, const qn::adl::ImportSheet& sheet)
{
    qn::adl::Book book([] { return qn::adl::Date{2026, 12, 17}; }, kContacts + 1);
    int entered = 0;
    qn::adl::TransferReport notes;
    sheet.enter(book, MailItems(), false, {}, entered, notes);
    if (entered != kContacts)
        state.SkipWithError("records lost");
}

// The vCard file's reading alone: the reader's share.
void ReadVCardsOnly(benchmark::State& state)
{
    const std::string& bytes = VCardBytes();
    for (auto _ : state)
        if (ReadVCards(bytes).contacts.size() != static_cast<std::size_t>(kContacts))
            state.SkipWithError("contacts lost");
}
BENCHMARK(ReadVCardsOnly)->Unit(benchmark::kMillisecond);

// The vCard file's reading and composition alone.
void VCardsToRecords(benchmark::State& state)
{
    const std::string& bytes = VCardBytes();
    for (auto _ : state) {
        const auto records = VCardRecords(bytes);
        if (records.size() != static_cast<std::size_t>(kContacts))
            state.SkipWithError("contacts lost");
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(VCardsToRecords)->Unit(benchmark::kMillisecond);

void ImportVCards(benchmark::State& state)
{
    const std::string& bytes = VCardBytes();
    for (auto _ : state) {
        qn::adl::ImportSheet sheet;
        sheet.set(VCardRecords(bytes));
        Enter(state, sheet);
    }
}
BENCHMARK(ImportVCards)->Unit(benchmark::kMillisecond);

void Order(CSprData& order)
{
    auto& items = order.MakeAssoc();
    int k = 0;
    for (int item : MailItems())
        items.Insert(qn::spr::Key::Int(++k)).SetLong(item);
}

// As the program imports them: the records composed into one text (as the
// module's AD_GetRecords hands them over), lent to the engine's sheet and
// entered by the field table's items.
void ImportVCardsThroughTheEngine(benchmark::State& state)
{
    const std::string& bytes = VCardBytes();
    CSprData order;
    Order(order);
    for (auto _ : state) {
        CMailRecordTable table;
        AppendContactRecords(ReadVCards(bytes).contacts, 0, {}, table);
        ADL_AppInit();
        if (ADL_ReadMailerRecords(reinterpret_cast<const AdlChar*>(table.WholeText().data()), table.Ends().data(),
                                  static_cast<int>(table.size()), CMailRecordTable::kColumns) != 0 ||
            ADL_EntryOrder(2, order, 0, 0) != 0 || ADL_GetRecordCount(-2, 0, 0) != kContacts)
            state.SkipWithError("records lost");
        ADL_DelTempSheet();
        ADL_AppTerm();
    }
}
BENCHMARK(ImportVCardsThroughTheEngine)->Unit(benchmark::kMillisecond);

// The hand-over of before: a keyed list of texts, one value a text.
void ImportVCardsThroughTheKeyedList(benchmark::State& state)
{
    const std::string& bytes = VCardBytes();
    CSprData order;
    Order(order);
    for (auto _ : state) {
        CSprData records;
        auto& list = records.MakeAssoc();
        int n = 0;
        const auto read = VCardRecords(bytes);
        for (const auto& texts : read) {
            auto& record = list.Insert(qn::spr::Key::Int(++n)).MakeAssoc();
            int column = 0;
            for (const std::u16string& text : texts)
                record.Insert(qn::spr::Key::Int(++column)).SetTextRef(text.c_str());
        }
        ADL_AppInit();
        if (ADL_ReadMailerAddressBook(records) != 0 || ADL_EntryOrder(2, order, 0, 0) != 0 ||
            ADL_GetRecordCount(-2, 0, 0) != kContacts)
            state.SkipWithError("records lost");
        ADL_DelTempSheet();
        ADL_AppTerm();
    }
}
BENCHMARK(ImportVCardsThroughTheKeyedList)->Unit(benchmark::kMillisecond);

void ImportCsvBaseline(benchmark::State& state)
{
    const std::string& bytes = CsvBytes();
    for (auto _ : state) {
        qn::adl::CsvReport report;
        qn::adl::ImportSheet sheet;
        sheet.set(qn::adl::CsvReader::ReadTable(bytes, report));
        Enter(state, sheet);
    }
}
BENCHMARK(ImportCsvBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
