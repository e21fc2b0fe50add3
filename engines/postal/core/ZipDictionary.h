#pragma once
// The postal-code dictionary file (zipdic.bin), read-only. Built by
// tools/gen/postal_dict.py; every offset and index is checked at open so
// that a damaged file is refused instead of read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qn::postal {

inline constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;
inline constexpr std::uint32_t kFormatVersion = 2;
inline constexpr char16_t kDictionaryFileName[] = u"zipdic.bin";

// The first slot of [first, last) where below(slot) turns false (slots are
// ordered so that below holds for a leading run): binary search over the indexes.
template <class Below>
std::uint32_t FirstNotBelow(std::uint32_t first, std::uint32_t last, Below below)
{
    while (first < last) {
        const std::uint32_t mid = first + (last - first) / 2;
        if (below(mid)) {
            first = mid + 1;
        } else {
            last = mid;
        }
    }
    return first;
}

enum class OpenStatus { Ok, Missing, Damaged, OutOfMemory };

enum class PlaceLevel : std::uint8_t { Prefecture = 1, City = 2, Town = 3, SubArea = 4 };

struct PlaceRecord {
    std::uint32_t key;        // (level << 28) | index
    std::uint32_t parentKey;  // 0 for a prefecture
    std::uint32_t name;       // text offsets
    std::uint32_t reading;
    std::uint32_t norm;
    std::uint32_t firstChild;
    std::uint32_t childCount;
    std::uint32_t codeFirst;  // into the place-code index
    std::uint16_t codeCount;
    std::uint8_t level;
    std::uint8_t flags;       // bit 0: a municipality name shared by two prefectures
};
static_assert(sizeof(PlaceRecord) == 36);

struct CodeRecord {
    std::uint32_t code;
    std::uint32_t place;
    std::uint32_t remark;
    // The place's whole address with the remark, as built from the places:
    // a lookup reads it at once instead of each level's name in turn.
    std::uint32_t address;
    std::uint16_t flags;      // bit 0: several places share the code; bit 1: a building floor
    // Characters of the prefecture at the start of address, where it may be
    // left out (0 where the municipality's name needs it).
    std::uint16_t prefLength;
};
static_assert(sizeof(CodeRecord) == 20);

struct CorpRecord {
    std::uint32_t code;
    std::uint32_t name;
    std::uint32_t reading;
    std::uint32_t address2;
    std::uint32_t pref;
    std::uint32_t city;
    std::uint32_t town;
    std::uint32_t place;      // the town (or municipality) of the residential tree, or kNoIndex
    std::uint32_t normName;   // name without legal-form words, normalised
};
static_assert(sizeof(CorpRecord) == 36);

struct AliasRecord {
    std::uint32_t norm;
    std::uint32_t place;
};

struct DictionaryInfo {
    std::string packageVersion;
    std::string dataVersion;
    std::string dataDate;
    std::string dataDate2;
    std::uint32_t sourceRows = 0;
    std::uint32_t residentialRows = 0;
    std::size_t fileSize = 0;
};

class CZipDictionary {
public:
    // Reads and checks the whole file.
    OpenStatus OpenFile(const std::filesystem::path& file);
    // Checks and keeps the bytes. The checksum may be skipped (fuzzing only).
    OpenStatus OpenBytes(const void* data, std::size_t size, bool verifyChecksum = true);
    void Close();
    bool IsOpen() const { return open_; }
    const DictionaryInfo& Info() const { return info_; }

    std::size_t PlaceCount() const { return places_.count; }
    std::size_t PrefectureCount() const { return prefectureCount_; }
    std::size_t CodeCount() const { return codes_.count; }
    std::size_t CorpCount() const { return corps_.count; }
    std::size_t AliasCount() const { return aliases_.count; }

    PlaceRecord Place(std::uint32_t index) const { return Read<PlaceRecord>(places_, index); }
    CodeRecord Code(std::uint32_t index) const { return Read<CodeRecord>(codes_, index); }
    CorpRecord Corp(std::uint32_t index) const { return Read<CorpRecord>(corps_, index); }
    AliasRecord Alias(std::uint32_t index) const { return Read<AliasRecord>(aliases_, index); }
    std::uint32_t ChildByName(std::uint32_t slot) const { return Read<std::uint32_t>(childNames_, slot); }
    std::uint32_t PlaceCode(std::uint32_t slot) const { return Read<std::uint32_t>(placeCodes_, slot); }
    std::uint32_t CorpByName(std::uint32_t slot) const { return Read<std::uint32_t>(corpNames_, slot); }
    std::uint32_t CorpByPlace(std::uint32_t slot) const { return Read<std::uint32_t>(corpPlaces_, slot); }

    // The code slots [first, last) whose codes share the code's first five
    // digits: a code's search starts within them.
    std::pair<std::uint32_t, std::uint32_t> CodeSlotsOfPrefix(std::uint32_t code) const;

    // A string of the pool; empty for an offset outside it.
    std::u16string_view Text(std::uint32_t offset) const;
    // Whether offset starts a whole string of the pool.
    bool IsText(std::uint32_t offset) const;

    // Index of a place key, or kNoIndex when the key names no place.
    std::uint32_t PlaceIndexOfKey(std::uint32_t key) const;
    static std::uint32_t LevelOfKey(std::uint32_t key) { return key >> 28; }

private:
    struct Section {
        std::size_t offset = 0;
        std::size_t count = 0;
    };
    template <class T>
    T Read(const Section& s, std::size_t index) const
    {
        T value{};
        if (index < s.count) {
            std::memcpy(&value, bytes() + s.offset + index * sizeof(T), sizeof(T));
        }
        return value;
    }
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(buffer_.data()); }
    OpenStatus Validate(bool verifyChecksum);
    bool ValidateRecords();

    std::vector<std::uint32_t> buffer_;  // 4-aligned copy of the file
    std::size_t size_ = 0;
    bool open_ = false;
    DictionaryInfo info_;
    Section places_, childNames_, placeCodes_, codes_, corps_, corpNames_, corpPlaces_, aliases_, text_;
    std::size_t prefectureCount_ = 0;
    // The first code slot of each five-digit prefix, then of any code past them.
    std::vector<std::uint32_t> prefixStart_;
};

}  // namespace qn::postal
