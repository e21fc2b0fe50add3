#pragma once
// Plain value types of the address-book engine's portable core. The C
// interface converts them to and from the data run time's values.
#include <cstdint>
#include <string>
#include <utility>

namespace qn::adl {

// Error codes the engine leaves for ADL_GetLastError.
inline constexpr uint32_t kErrGeneral = 0x01010001;
inline constexpr uint32_t kErrOutOfMemory = 0x0101000A;
inline constexpr uint32_t kErrFormat = 0x0101085C;
inline constexpr uint32_t kErrWrongPassword = 0x01011500;
inline constexpr uint32_t kErrRecordLimit = 0x01011501;
inline constexpr uint32_t kErrNotWritable = 0x01011502;
inline constexpr uint32_t kErrNoBook = 0x01011503;
// Opening a book for editing: in use elsewhere, reference-only attribute,
// read-only file or medium, no permission to write.
inline constexpr uint32_t kErrFileInUse = 0x0300006F;
inline constexpr uint32_t kErrReferenceOnly = 0x03000071;
inline constexpr uint32_t kErrReadOnlyFile = 0x03000073;
inline constexpr uint32_t kErrCannotWrite = 0x03000075;
// An import read what it could; some rows or fields were damaged or cut.
inline constexpr uint32_t kErrImportIncomplete = 0x01011504;
// The book already holds the most groups it may have.
inline constexpr uint32_t kErrGroupLimit = 0x01011505;
// Left after a successful write whose text was cut to the item's length (the
// write still answers its usual result); the next write clears it.
inline constexpr uint32_t kErrValueCut = 0x01011506;
// An import found no rows to enter (an empty file, or a heading row alone).
inline constexpr uint32_t kErrNoImportData = 0x01011507;
// An export was written, but characters its encoding cannot hold became "?".
inline constexpr uint32_t kErrExportLost = 0x01011508;

inline constexpr int kMaxRecords = 30000;
inline constexpr int kMaxGroups = 250;
inline constexpr int kMaxListEntries = 250;
inline constexpr int kMimaiKindSlots = 10;
inline constexpr int kMimaiDisplaySlots = 3;
inline constexpr int kMaxGroupName = 30;
inline constexpr int kMaxCommentLength = 250;
inline constexpr int kMaxUserItemName = 12;

// Item kinds (attribute 2 of an item definition).
enum class Kind : int {
    Text = 1,
    Choice = 2,
    Mark = 3,
    Date = 4,
    Number = 5,
    MimaiKind = 6,
    MimaiMark = 7,
    MimaiComment = 8,
    Picture = 9,
};

// Items the engine itself interprets.
inline constexpr int kItemFrontPrinted = 10;
inline constexpr int kItemBackPrinted = 11;
inline constexpr int kItemAddressee = 12;
inline constexpr int kItemName = 14;
inline constexpr int kItemReading = 15;
inline constexpr int kItemHonorific = 16;
inline constexpr int kItemFrontDocument = 174;
inline constexpr int kItemBackDocument = 175;
inline constexpr int kItemUpdated = 176;
inline constexpr int kFirstMimaiKindItem = 164;  // slot k owns item 163 + k
inline constexpr int kFirstTab = 11;
inline constexpr int kLastTab = 15;

// Gregorian date; year 0 means "no date".
struct Date {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    bool empty() const { return year == 0; }
    // year << 16 | month << 8 | day, the packed form callers compare.
    int32_t packed() const { return (year << 16) | (month << 8) | day; }
    friend bool operator==(const Date&, const Date&) = default;
};

// One item value.
struct Value {
    enum class Type : uint8_t { Empty, Text, Int, Date };
    std::u16string text;
    // An Int's number, or a Date's year: a value is one or the other, and
    // sharing the field keeps an item in 48 bytes where a record holds
    // twenty of them (the print toggles among them).
    int32_t number = 0;
    Type type = Type::Empty;

    Value() = default;
    // Built in place: assigning the text is a call where constructing it is not.
    static Value OfText(std::u16string t) { return Value(std::move(t)); }
    static Value OfInt(int32_t n)
    {
        Value v;
        v.type = Type::Int;
        v.number = n;
        return v;
    }
    static Value OfDate(qn::adl::Date d)
    {
        Value v;
        if (!d.empty()) v.setDate(d);
        return v;
    }
    // A date value, empty or not: every date reaching here has come through
    // a byte or a check of its month and day.
    void setDate(qn::adl::Date d)
    {
        type = Type::Date;
        number = d.year;
        month_ = static_cast<uint8_t>(d.month);
        day_ = static_cast<uint8_t>(d.day);
    }
    qn::adl::Date date() const
    {
        if (type != Type::Date) return {};
        return {number, month_, day_};
    }
    bool isEmpty() const
    {
        return type == Type::Empty || (type == Type::Text && text.empty());
    }
    friend bool operator==(const Value&, const Value&) = default;

private:
    explicit Value(std::u16string&& t) : text(std::move(t)), type(Type::Text) {}

    uint8_t month_ = 0;
    uint8_t day_ = 0;
};
static_assert(sizeof(std::pair<int, Value>) <= 48, "an item grew past 48 bytes");

// Send/receive marks of one cell.
inline constexpr int kMimaiNone = 0;
inline constexpr int kMimaiDone = 1;
inline constexpr int kMimaiMourning = 2;
inline constexpr int kMimaiKeep = -1;  // on writes: leave the stored mark

// {year, send, receive}, as ADLT_MIMAI_DATA.
struct MimaiData {
    int32_t year = 0;
    int32_t send = 0;
    int32_t receive = 0;
};

}  // namespace qn::adl
