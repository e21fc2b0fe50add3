// 30,000 contacts read for import: a vCard 3.0 file read and composed into
// the mail import's 21 item texts per contact, against the address-book
// engine reading a CSV file of the same records into its import sheet, in
// the same run. Entering the rows into the book is the same work after
// either and is left out of both.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "address/importers/core/MailBookComposition.h"
#include "address/importers/core/MailBookFieldTable.h"
#include "address/importers/core/MailContactAddress.h"
#include "address/importers/core/VCardReader.h"
#include "addressbook/Adl.h"
#include "misc/core/Cp932.h"

namespace {

namespace fs = std::filesystem;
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

fs::path Folder()
{
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("vcard-bench-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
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
const fs::path& CsvFile()
{
    static const fs::path path = [] {
        const fs::path file = Folder() / "contacts.csv";
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < kContacts; ++i) {
            const Person p = PersonOf(i);
            const std::string line = p.family + p.given + "," + p.familyReading + p.givenReading + "," + p.postal +
                                     "," + p.region + p.locality + p.street + ",,,090-1234-5678," + p.mail + ",,," +
                                     p.company + ",,,,,,,,,,\r\n";
            out << qn::misc::Utf16ToCp932(qn::misc::Utf8ToUtf16(line));
        }
        return file;
    }();
    return path;
}

void VCardsToRecords(benchmark::State& state)
{
    const std::string& bytes = VCardBytes();
    MailBookComposeOptions options;
    for (auto _ : state) {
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
        if (records.size() != static_cast<std::size_t>(kContacts))
            state.SkipWithError("contacts lost");
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(VCardsToRecords)->Unit(benchmark::kMillisecond);

void CsvIntoSheetBaseline(benchmark::State& state)
{
    ADL_AppInit();
    ADL_InitJyusyo();
    const std::u16string path = CsvFile().u16string();
    for (auto _ : state) {
        if (ADL_ReadCsv(reinterpret_cast<const AdlChar*>(path.c_str())) != 0 || ADL_GetOrderNum() != kContacts)
            state.SkipWithError("the CSV was not read");
        ADL_DelTempSheet();
    }
    ADL_TermJyusyo();
    ADL_AppTerm();
}
BENCHMARK(CsvIntoSheetBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
