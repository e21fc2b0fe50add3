/*
 * Checks how a byte stream of records is split up and how the text in a record is read. A small
 * builder writes records of id, code, 32-bit length and data, and can state a length that differs
 * from the data. The reader's output is then reduced to comparable triples for the walk, or passed
 * on to the text reader one record at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uilib/dialog/CompanionResource.h"

namespace {

// Builds records as the resource holds them.
class Records {
public:
    // A negative length means the true size of the data. Any other value is written as it stands,
    // which lets a case state 0 or 40 for a few bytes and test how the walk copes.
    Records& Add(WORD id, WORD code, std::vector<BYTE> data, long length = -1) {
        Word(id);
        Word(code);
        DWORD n = length < 0 ? static_cast<DWORD>(data.size()) : static_cast<DWORD>(length);
        // The length goes out low word first, and each word low byte first, so 4 becomes the bytes
        // 04 00 00 00.
        Word(LOWORD(n));
        Word(HIWORD(n));
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        return *this;
    }
    std::vector<BYTE> End() {
        // A zero word where the next record's id would stand ends the list.
        Word(0);
        return bytes_;
    }
    std::vector<BYTE> Unended() const { return bytes_; }

private:
    void Word(WORD w) {
        bytes_.push_back(static_cast<BYTE>(w));
        bytes_.push_back(static_cast<BYTE>(w >> 8));
    }
    std::vector<BYTE> bytes_;
};

// Turns words into record data in the same byte order as the builder: W({0xFFFF, 77}) gives FF FF
// 4D 00.
std::vector<BYTE> W(std::initializer_list<WORD> words) {
    std::vector<BYTE> out;
    for (WORD w : words) {
        out.push_back(static_cast<BYTE>(w));
        out.push_back(static_cast<BYTE>(w >> 8));
    }
    return out;
}

// The closing zero is added only on request, as a text may be bounded by the record's length
// instead. With it, "tip" takes 4 bytes.
std::vector<BYTE> Text(const char* s, bool withZero) {
    std::vector<BYTE> out(s, s + std::char_traits<char>::length(s));
    if (withZero)
        out.push_back(0);
    return out;
}

// The parts of a record that the walk is judged by. The length is the one the reader worked out,
// so a text stated as 0 long shows up as 4.
struct Seen {
    WORD id, code;
    size_t length;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> Walk(const std::vector<BYTE>& bytes) {
    std::vector<Seen> seen;
    for (const QxCompanionRecord& r : ReadCompanionRecords(bytes.data(), bytes.size()))
        seen.push_back({r.id, r.code, r.length});
    return seen;
}

TEST(CompanionResourceTest, WalkSkipsBadRecordsByTheirLength) {
    // Most cases put a good record behind or before a doubtful one, to show whether the walk found
    // its way. The image record of 6 bytes is dropped, but its length still leads to the next; a
    // stated 40 with 2 bytes present leaves nowhere to go on, so only the records before it are
    // kept.
    struct Case {
        const char* label;
        std::vector<BYTE> bytes;
        std::vector<Seen> seen;
    } cases[] = {
        {"only a dialog help id", Records().Add(0xFFFF, 0xC001, W({0x1234, 0})).End(), {{0xFFFF, 0xC001, 4}}},
        {"an image record of length 6 is skipped, the next one read",
         Records().Add(5, 0xC003, W({0, 7, 9})).Add(5, 0xC003, W({0, 7})).End(),
         {{5, 0xC003, 4}}},
        {"an image record of length 2 is skipped",
         Records().Add(5, 0xC003, W({0})).Add(6, 0xC000, W({3})).End(),
         {{6, 0xC000, 2}}},
        {"a style record too short for its two words is skipped",
         Records().Add(5, 0xC006, W({1, 0})).Add(5, 0xC008, W({1, 2})).End(),
         {{5, 0xC008, 4}}},
        {"unknown kinds are passed on for the caller to skip",
         Records().Add(5, 0xC0FF, W({1, 2, 3})).Add(6, 0xC000, W({1})).End(),
         {{5, 0xC0FF, 6}, {6, 0xC000, 2}}},
        {"a record running past the end stops the walk",
         Records().Add(6, 0xC000, W({1})).Add(5, 0xC001, W({1}), 40).Unended(),
         {{6, 0xC000, 2}}},
        {"a length-0 text runs to its zero and the walk goes on behind it",
         Records().Add(5, 0xC005, Text("tip", true), 0).Add(6, 0xC000, W({2})).End(),
         {{5, 0xC005, 4}, {6, 0xC000, 2}}},
        {"a length-0 string id takes four bytes",
         Records().Add(5, 0xC002, W({0xFFFF, 77}), 0).Add(6, 0xC000, W({2})).End(),
         {{5, 0xC002, 4}, {6, 0xC000, 2}}},
        {"no terminating word: ends at the data's end",
         Records().Add(6, 0xC000, W({1})).Unended(),
         {{6, 0xC000, 2}}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Walk(c.bytes), c.seen);
    }
}

TEST(CompanionResourceTest, TextFormsOfTheRecords) {
    struct Case {
        const char* label;
        WORD code;
        std::vector<BYTE> data;
        // A first word of 0xFFFF makes the next word a string id, and both texts then stay empty.
        // Otherwise the record's code decides which text is filled: wide for 0xC009, narrow for
        // the other codes here.
        bool isStringId;
        WORD stringId;
        std::string narrow;
        std::wstring wide;
    } cases[] = {
        {"string id", 0xC005, W({0xFFFF, 42}), true, 42, "", L""},
        {"8-bit text with its zero stops there", 0xC002, Text("ab\0cd", false), false, 0, "ab", L""},
        {"8-bit text without a zero fills the length", 0xC004, Text("abc", false), false, 0, "abc", L""},
        {"UTF-16 text without a zero fills the length", 0xC009, W({0x65E5, 0x672C}), false, 0, "", L"\u65E5\u672C"},
        {"UTF-16 text stops at its zero", 0xC009, W({'a', 0, 'b'}), false, 0, "", L"a"},
        {"UTF-16 string id", 0xC009, W({0xFFFF, 9}), true, 9, "", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<BYTE> bytes = Records().Add(7, c.code, c.data).End();
        auto records = ReadCompanionRecords(bytes.data(), bytes.size());
        // Must stop the test on failure, since the first record is used right after it.
        ASSERT_EQ(records.size(), 1u);
        QxCompanionText text = ReadCompanionText(records[0]);
        EXPECT_EQ(text.isStringId, c.isStringId);
        EXPECT_EQ(text.stringId, c.stringId);
        EXPECT_EQ(text.narrow, c.narrow);
        EXPECT_EQ(text.wide, c.wide);
    }
}

}  // namespace
