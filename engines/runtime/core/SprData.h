#pragma once
// The engines' tagged value. One header word: the type tag in the low five
// bits, bit 31 "owns heap data" (release frees it then and only then), bit 30
// "borrowed/shared heap data", bit 23 "refers to a heap kind", bit 22 "scalar".
// 24 bytes on both targets: header, a spare word, 16 bytes of value.
//
// Values are ordinary C++ objects here: the destructor releases what bit 31
// marks owned, copying deep-copies heap data (a copied text is owned), moving
// hands ownership over. Values built by the Set*Ref helpers refer to the
// caller's data without owning it and are never freed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/core/SprString.h"

class CSprData;

namespace qn::spr {

enum Tag : std::uint32_t {
    kTagUndefined = 0,
    kTagNil = 1,
    kTagBool = 2,
    kTagChar = 3,
    kTagShort = 4,
    kTagLong = 5,
    kTagFloat = 6,
    kTagDouble = 7,
    kTagCurrency = 8,
    kTagFixed = 9,
    kTagDate = 10,
    kTagTime = 11,
    kTagDateTime = 12,
    kTagInterval = 13,
    kTagString = 14,
    kTagBinary = 15,
    kTagObject = 16,
    kTagNamedObject = 17,
    kTagFixedArray = 18,
    kTagAssoc = 19,
    kTagReference = 22,
    kTagUnknown = 23,
};

inline constexpr std::uint32_t kTagMask = 0x1F;
inline constexpr std::uint32_t kOwnedBit = 0x80000000u;
inline constexpr std::uint32_t kBorrowedBit = 0x40000000u;
inline constexpr std::uint32_t kHeapKindBit = 0x00800000u;
inline constexpr std::uint32_t kScalarBit = 0x00400000u;

inline constexpr std::uint32_t kHeaderNil = 0x00400001u;
inline constexpr std::uint32_t kHeaderBool = 0x00400002u;
inline constexpr std::uint32_t kHeaderChar = 0x00400003u;
inline constexpr std::uint32_t kHeaderShort = 0x00400004u;
inline constexpr std::uint32_t kHeaderLong = 0x00400005u;
inline constexpr std::uint32_t kHeaderFloat = 0x00400006u;
inline constexpr std::uint32_t kHeaderDouble = 0x00400007u;
inline constexpr std::uint32_t kHeaderCurrency = 0x00400008u;
inline constexpr std::uint32_t kHeaderFixed = 0x00C00009u;
inline constexpr std::uint32_t kHeaderDate = 0x0000000Au;
inline constexpr std::uint32_t kHeaderTime = 0x0000000Bu;
inline constexpr std::uint32_t kHeaderDateTime = 0x0000000Cu;
inline constexpr std::uint32_t kHeaderInterval = 0x0000000Du;
inline constexpr std::uint32_t kHeaderTextBorrowed = 0x4080000Eu;
inline constexpr std::uint32_t kHeaderTextOwned = 0x8080000Eu;
inline constexpr std::uint32_t kHeaderBinaryBorrowed = 0x4080000Fu;
inline constexpr std::uint32_t kHeaderBinaryOwned = 0x8080000Fu;
inline constexpr std::uint32_t kHeaderObject = 0x80880010u;
inline constexpr std::uint32_t kHeaderFixedArray = 0x80800012u;
inline constexpr std::uint32_t kHeaderAssoc = 0x80800013u;
inline constexpr std::uint32_t kHeaderReference = 0x40A00016u;
inline constexpr std::uint32_t kHeaderUnknown = 0x80820017u;
// Caller-owned stack values: bare tags, no ownership bits.
inline constexpr std::uint32_t kHeaderIntRef = 5;
inline constexpr std::uint32_t kHeaderTextRef = 14;

// How an interface value is referenced and released. The core has no COM; the
// Win32 layer supplies the ops for IUnknown, tests supply counting fakes.
struct InterfaceOps {
    void (*addRef)(void* object);
    void (*release)(void* object);
};

struct Array;   // tag 18
struct Assoc;   // tag 19

// A date value packs day (bits 0-7), month 1-12 (bits 8-15) and year (16-31).
constexpr std::uint32_t PackDate(int year, int month, int day) {
    return (static_cast<std::uint32_t>(year) << 16) | (static_cast<std::uint32_t>(month & 0xFF) << 8) |
           static_cast<std::uint32_t>(day & 0xFF);
}
// The engine's date record: day, month 1-12, year; in memory the packed word.
struct CSprDate {
    std::uint8_t day;
    std::uint8_t month;
    std::uint16_t year;
    constexpr std::uint32_t Packed() const { return PackDate(year, month, day); }
};

constexpr int DateYear(std::uint32_t packed) { return static_cast<int>(packed >> 16); }
constexpr int DateMonth(std::uint32_t packed) { return static_cast<int>((packed >> 8) & 0xFF); }
constexpr int DateDay(std::uint32_t packed) { return static_cast<int>(packed & 0xFF); }

}  // namespace qn::spr

class CSprData {
public:
    std::uint32_t header;
    std::uint32_t pad;
    union Payload {
        std::int8_t c;
        std::int16_t s;
        std::int32_t l;
        std::uint32_t w[4];
        std::int64_t i64;           // currency and fixed point: value x 10000
        float f;
        double d;
        qn::spr::TextBuf* text;     // tag 14 with bit 23 set
        const char16_t* chars;      // tag 14 without bit 23: the caller's text
        struct {
            std::uint8_t* data;
            std::uint32_t size;
        } bin;
        qn::spr::Array* arr;
        qn::spr::Assoc* assoc;
        struct {
            CSprData* target;
            std::uint32_t spare;
            std::uint32_t flags;
        } ref;
        struct {
            void* ptr;
            const qn::spr::InterfaceOps* ops;
        } obj;
    } u;

    CSprData() noexcept : header(qn::spr::kHeaderNil), pad(0), u{} {}
    // Header 5: a 32-bit integer on the caller's stack.
    explicit CSprData(int value) noexcept : header(qn::spr::kHeaderIntRef), pad(0), u{} { u.l = value; }
    CSprData(const CSprData& other);
    CSprData(CSprData&& other) noexcept;
    CSprData& operator=(const CSprData& other);
    CSprData& operator=(CSprData&& other) noexcept;
    ~CSprData() { Release(); }

    std::uint32_t Tag() const noexcept { return header & qn::spr::kTagMask; }
    bool IsOwned() const noexcept { return (header & qn::spr::kOwnedBit) != 0; }
    bool IsNil() const noexcept { return Tag() == qn::spr::kTagNil || Tag() == qn::spr::kTagUndefined; }

    // Frees heap data when bit 31 is set; the value is then empty (0x00400001).
    void Release() noexcept;

    // Unowned stack values (an owned value held before is released first).
    void SetNil() noexcept;
    void SetInt(std::int32_t v) noexcept;          // tag 2, full 32-bit 0/1 or value
    void SetShort(std::int16_t v) noexcept;        // tag 4
    void SetDouble(double v) noexcept;             // tag 7
    void SetStringRef(const CSprString& s) noexcept;  // tag 14 over the string's characters
    void SetTextRef(const char16_t* text) noexcept;   // tag 14 over the caller's text
    void SetObjectRef(CSprData* target) noexcept;     // tag 22

    // Values of their own (scalars have nothing to free; text, binary, arrays are owned).
    void SetBool(bool v) noexcept;
    void SetChar(std::int8_t v) noexcept;
    void SetLong(std::int32_t v) noexcept;         // 0x00400005
    void SetFloat(float v) noexcept;
    void SetCurrency(std::int64_t timesTenThousand) noexcept;
    void SetDate(int year, int month, int day) noexcept;
    void SetDatePacked(std::uint32_t packed) noexcept;
    void SetText(std::u16string_view text);        // owned copy; "" shares the empty text
    void TakeString(CSprString& s) noexcept;       // owned string hands its buffer over, borrowed stays borrowed
    void SetBinary(const void* data, std::uint32_t size);  // owned copy
    void SetInterface(void* object, const qn::spr::InterfaceOps* ops, bool iunknown = false);  // AddRef'd
    qn::spr::Assoc& MakeAssoc();                   // empty owned tag 19
    qn::spr::Array& MakeFixedArray(std::size_t n); // owned tag 18 of n empty values

    // Readers. They follow references and raise CSprException on a type or range error.
    std::int32_t ToInt32() const;
    std::int16_t ToShort() const;
    std::int8_t GetChar() const;
    bool ToBool() const;
    double ToDouble() const;
    CSprString ToText() const;
    std::u16string_view TextView() const;          // tag 14 only
    const CSprData& Deref() const noexcept;        // the referenced value of tag 22, else *this

    // Lists and records (tags 18 and 19). Keys of lists count from 1.
    std::int32_t Count() const noexcept;           // 0 for anything that is not a list
    const CSprData* Find(std::int32_t key) const noexcept;
    const CSprData* Find(std::u16string_view name) const noexcept;
    CSprData& At(std::int32_t key);                // created when missing; a NIL value becomes tag 19
    CSprData& At(std::u16string_view name);
};

static_assert(sizeof(CSprData) == 24, "CSprData is 24 bytes on every target");

namespace qn::spr {

// 162: frees the heap data of a value with bit 31 and leaves it empty.
void ReleaseValue(CSprData* v) noexcept;
// 142: deep copy into dst (what dst held is released first). 0 on success.
int CopyInto(CSprData* dst, const CSprData* src);

// 449, 450: conversions by tag.
int ToBool(const CSprData* v);
std::int32_t ToInt32(const CSprData* v);
// 452: fills the string with the value's text. Indexed by tag (32 entries, so
// any five-bit tag is a valid index); null entries have no text.
using ToTextFn = void (*)(const CSprData* v, CSprString* out);
extern const ToTextFn ToTextTable[32];
void ToText(const CSprData* v, CSprString* out);
// 457: turns a caller reference (bit 23 set, bits 30-31 clear) into an owned value.
using ResolveFn = void (*)(CSprData* v);
extern const ResolveFn ResolveTable[32];
void Resolve(CSprData* v);
// A caller reference that Resolve would turn into an owned value.
constexpr bool IsCallerReference(std::uint32_t header) {
    return (header & kHeapKindBit) != 0 && (header & (kOwnedBit | kBorrowedBit)) == 0;
}

// Conversion between tags (1-15). A double becomes an integer first; tag 10
// from an integer takes it as the packed date. 0 on success; type and range
// errors raise.
int Convert(CSprData* dst, const CSprData* src, std::uint32_t tag);
// Copy, then a type error when the copy's tag is not in the mask (bit n = tag n).
void CopyChecked(CSprData* dst, const CSprData* src, std::uint32_t tagMask);

// 396: fills a fixed-point value (tag 9) from 8 bytes.
void FillFixedPoint(CSprData* v, const void* eightBytes);
// 70: an owned copy of a {kind, size, data} record; the caller stores it in a tag-15 value.
struct BinaryRecord {
    std::uint32_t kind;   // 1 = share the data
    std::uint32_t size;
    const void* data;
};
std::uint8_t* CopyBinary(const BinaryRecord* rec);
void FreeBinary(std::uint8_t* data) noexcept;

// 498 / 286: the shared null object stored for a null interface, and its header
// (the caller adds bit 30). Calling through it is a null-object error.
void* SharedNullObject() noexcept;
std::uint32_t NullObjectHeader() noexcept;
bool IsNullObject(const CSprData& v) noexcept;

}  // namespace qn::spr
