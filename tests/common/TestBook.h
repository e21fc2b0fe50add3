#pragma once
// A book of 300 friends as a user brings it from a spreadsheet: names with
// readings, addresses from every prefecture under postal codes the postal
// dictionary knows, phone numbers, some joint names, last year's received
// New Year cards, and a few people entered twice with only the width, the
// katakana form or the spaces changed. The same on every run.
#include <filesystem>
#include <string>
#include <vector>

namespace testbook {

// Texts in UTF-8.
struct Person {
    std::string name;     // surname, a space, given name
    std::string reading;  // full-width katakana, half-width in some repeats
    std::string joint;    // 連名1, or empty
    std::string postal;   // "514-0004"
    std::string line1;    // prefecture to house number
    std::string line2;    // building, or empty
    std::string phone;
    // ○ in last year's 年賀状受: an import takes no send/receive marks, so a
    // test that needs them enters them itself.
    bool receivedLastYear = false;
    int repeats = -1;               // the index of the person this record enters again, or -1
};

inline constexpr int kPeople = 300;
// The building some friends live in under its old name, and its new one.
inline constexpr char kOldBuilding[] = "コーポ桜ヶ丘";
inline constexpr char kNewBuilding[] = "グランコート桜ヶ丘";

// The people in the file's order.
const std::vector<Person>& People();

// The places the addresses come from: a code and the address the dictionary
// gives for it (prefecture, municipality, town), three per prefecture.
struct Place {
    const char* postal;
    const char* address;
};
const std::vector<Place>& Places();

// The CSV text: UTF-8 with a byte-order mark, CRLF, headings the import
// assigns by itself (氏名, フリガナ, 敬称, 連名1, 郵便番号, 住所1, 住所2, 電話).
std::string Csv();
void WriteCsv(const std::filesystem::path& file);

}  // namespace testbook
