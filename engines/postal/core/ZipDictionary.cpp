/*
 * Keeps the whole dictionary in memory and serves records and strings from that copy by index and
 * offset. OpenFile and OpenBytes both fill buffer_ and size_, then hand over to Validate, which
 * checks the header, places the nine sections, has ValidateRecords follow the cross references and
 * builds the prefix table before open_ turns true. A failed check calls Close, so no half-checked
 * sections stay behind. Text and the record readers depend on those sections and return empty
 * values while nothing is loaded.
 */
#include "postal/core/ZipDictionary.h"

#include <fstream>
#include <new>
#include <system_error>

namespace qn::postal {
namespace {

constexpr std::size_t kHeaderSize = 160;
// Nine entries of 8 bytes, an offset and a count each, run from byte 84 to 156 and so fit in the
// 160-byte header.
constexpr std::size_t kSectionTable = 84;
constexpr std::size_t kSectionCount = 9;
// Codes are seven digits; their first five make 100,000 prefixes, of one
// or two codes each, so that a lookup reads the codes of its prefix alone.
constexpr std::uint32_t kCodePrefixes = 100000;
// Dividing by 100 drops the last two digits: 060-0001 is held as 600001 and has prefix 6000.
constexpr std::uint32_t kPrefixUnit = 100;

// Puts the value together byte by byte, lowest byte first, so the result does not depend on the
// byte order of the machine: 01 02 00 00 gives 513.
std::uint32_t U32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Stops at the first zero byte or after n bytes, so a field that fills its whole width needs no
// terminator.
std::string Fixed(const unsigned char* p, std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n && p[i]; ++i) {
        s.push_back(static_cast<char>(p[i]));
    }
    return s;
}

}  // namespace

OpenStatus CZipDictionary::OpenFile(const std::filesystem::path& file)
{
    // The old data go first, even when the new file then turns out to be missing or damaged.
    Close();
    try {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        if (ec) {
            return OpenStatus::Missing;
        }
        // The header must be complete, and the size a multiple of 4 because the buffer and the
        // checksum both work in 32-bit words: a file of 162 bytes is refused.
        if (size < kHeaderSize || size > 0x7FFFFFFF || size % 4 != 0) {
            return OpenStatus::Damaged;
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            return OpenStatus::Missing;
        }
        buffer_.assign(static_cast<std::size_t>(size) / 4, 0);
        in.read(reinterpret_cast<char*>(buffer_.data()), static_cast<std::streamsize>(size));
        // The size was taken before the file was opened, so a read that comes up short counts as
        // damage.
        if (in.gcount() != static_cast<std::streamsize>(size)) {
            Close();
            return OpenStatus::Damaged;
        }
        // Must be set before Validate, which compares it with the size in the header and bounds
        // every section by it.
        size_ = static_cast<std::size_t>(size);
        return Validate(true);
    } catch (const std::bad_alloc&) {
        Close();
        return OpenStatus::OutOfMemory;
    }
}

OpenStatus CZipDictionary::OpenBytes(const void* data, std::size_t size, bool verifyChecksum)
{
    Close();
    if (size < kHeaderSize || size % 4 != 0) {
        return OpenStatus::Damaged;
    }
    try {
        buffer_.assign(size / 4, 0);
    } catch (const std::bad_alloc&) {
        Close();
        return OpenStatus::OutOfMemory;
    }
    std::memcpy(buffer_.data(), data, size);
    size_ = size;
    return Validate(verifyChecksum);
}

void CZipDictionary::Close()
{
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<std::uint32_t>().swap(buffer_);
    size_ = 0;
    open_ = false;
    info_ = {};
    places_ = childNames_ = placeCodes_ = codes_ = corps_ = corpNames_ = corpPlaces_ = aliases_ = text_ = {};
    prefectureCount_ = 0;
    prefixStart_.clear();
}

OpenStatus CZipDictionary::Validate(bool verifyChecksum)
{
    const unsigned char* b = bytes();
    if (std::memcmp(b, "QNZD", 4) != 0 || U32(b + 4) != kFormatVersion || U32(b + 8) != kHeaderSize ||
        U32(b + 12) != size_) {
        Close();
        return OpenStatus::Damaged;
    }
    if (verifyChecksum) {
        // FNV-1a, taken over 32-bit words instead of bytes. It starts after the header, so the
        // stored sum does not cover itself.
        std::uint32_t h = 0x811C9DC5u;
        for (std::size_t w = kHeaderSize / 4; w < size_ / 4; ++w) {
            h = (h ^ U32(b + w * 4)) * 0x01000193u;
        }
        if (h != U32(b + 16)) {
            Close();
            return OpenStatus::Damaged;
        }
    }
    info_.packageVersion = Fixed(b + 20, 16);
    info_.dataVersion = Fixed(b + 36, 16);
    info_.dataDate = Fixed(b + 52, 12);
    info_.dataDate2 = Fixed(b + 64, 12);
    info_.sourceRows = U32(b + 76);
    info_.residentialRows = U32(b + 80);
    info_.fileSize = size_;

    Section* sections[kSectionCount] = {&places_, &childNames_, &placeCodes_, &codes_, &corps_,
                                        &corpNames_, &corpPlaces_, &aliases_, &text_};
    // In the same order as sections. Index tables have 4-byte entries, and the text section is
    // counted in bytes.
    const std::size_t recordSizes[kSectionCount] = {sizeof(PlaceRecord), 4, 4, sizeof(CodeRecord),
                                                    sizeof(CorpRecord), 4, 4, sizeof(AliasRecord), 1};
    for (std::size_t i = 0; i < kSectionCount; ++i) {
        const std::size_t offset = U32(b + kSectionTable + i * 8);
        const std::size_t count = U32(b + kSectionTable + i * 8 + 4);
        // The room left is divided instead of the count multiplied, so a huge count cannot
        // overflow. With 100 bytes left, two place records of 36 bytes fit and a count of 3 is
        // refused.
        if (offset < kHeaderSize || offset % 4 != 0 || offset > size_ ||
            count > (size_ - offset) / recordSizes[i]) {
            Close();
            return OpenStatus::Damaged;
        }
        sections[i]->offset = offset;
        sections[i]->count = count;
    }
    if (!ValidateRecords()) {
        Close();
        return OpenStatus::Damaged;
    }
    const auto count = static_cast<std::uint32_t>(codes_.count);
    // Entry p is the first slot whose prefix is p or more. One pass is enough because codes
    // ascend: for 0600001, 0600002 and 0640821, entry 6000 is 0, entries 6001 to 6408 are 2, and
    // later ones are 3. The extra entry at the end closes prefix 99999.
    prefixStart_.assign(kCodePrefixes + 1, count);
    std::uint32_t slot = 0;
    for (std::uint32_t prefix = 0; prefix <= kCodePrefixes; ++prefix) {
        while (slot < count && Code(slot).code / kPrefixUnit < prefix) {
            ++slot;
        }
        prefixStart_[prefix] = slot;
    }
    open_ = true;
    return OpenStatus::Ok;
}

// A prefix without codes gives two equal ends, an empty range. Without a prefix table the answer
// is the whole code table.
std::pair<std::uint32_t, std::uint32_t> CZipDictionary::CodeSlotsOfPrefix(std::uint32_t code) const
{
    const auto count = static_cast<std::uint32_t>(codes_.count);
    const std::uint32_t prefix = code / kPrefixUnit;
    if (prefixStart_.empty()) {
        return {0, count};
    }
    if (prefix >= kCodePrefixes) {
        return {prefixStart_[kCodePrefixes], count};  // none in a sound dictionary
    }
    return {prefixStart_[prefix], prefixStart_[prefix + 1]};
}

// Checks the links that the lookups follow without looking. Offsets of names, readings and remarks
// are left to Text, which answers a bad one with an empty string.
bool CZipDictionary::ValidateRecords()
{
    const std::size_t placeCount = places_.count;
    if (childNames_.count != placeCount || corpNames_.count != corps_.count || corpPlaces_.count != corps_.count ||
        text_.count < 2) {
        return false;
    }
    // Prefectures must be the leading run of places. The loop below holds each place to this, so
    // an index below the count means level 1 and nothing else does.
    std::size_t prefectures = 0;
    while (prefectures < placeCount && Place(static_cast<std::uint32_t>(prefectures)).level == 1) {
        ++prefectures;
    }
    for (std::uint32_t i = 0; i < placeCount; ++i) {
        const PlaceRecord p = Place(i);
        // The key repeats the place's own level and index: place 5 of level 2 has key 0x20000005.
        if (p.level < 1 || p.level > 4 || p.key != ((static_cast<std::uint32_t>(p.level) << 28) | i) ||
            i >= (1u << 28)) {
            return false;
        }
        if ((p.level == 1) != (i < prefectures)) {
            return false;
        }
        if (p.level == 1) {
            if (p.parentKey != 0) {
                return false;
            }
        } else {
            const std::uint32_t parent = p.parentKey & 0x0FFFFFFFu;
            // A parent is exactly one level up, so a climb reaches its prefecture in at most three
            // steps and cannot go round in circles.
            if (parent >= placeCount || Place(parent).level + 1 != p.level || Place(parent).key != p.parentKey) {
                return false;
            }
        }
        if (p.childCount > 0 && (p.firstChild >= placeCount || p.childCount > placeCount - p.firstChild)) {
            return false;
        }
        if (p.codeFirst > placeCodes_.count || p.codeCount > placeCodes_.count - p.codeFirst) {
            return false;
        }
    }
    for (std::uint32_t i = 0; i < placeCount; ++i) {
        if (ChildByName(i) >= placeCount) {
            return false;
        }
    }
    for (std::uint32_t i = 0; i < placeCodes_.count; ++i) {
        if (PlaceCode(i) >= codes_.count) {
            return false;
        }
    }
    for (std::uint32_t i = 0; i < codes_.count; ++i) {
        const CodeRecord c = Code(i);
        // prefLength may not exceed the address, since AddressOfCode cuts that many characters off
        // its front.
        if (c.place >= placeCount || !IsText(c.address) || c.prefLength > Text(c.address).size()) {
            return false;
        }
    }
    for (std::uint32_t i = 0; i < corps_.count; ++i) {
        const auto place = Corp(i).place;
        if (place != kNoIndex && place >= placeCount) {
            return false;
        }
        if (CorpByName(i) >= corps_.count || CorpByPlace(i) >= corps_.count) {
            return false;
        }
    }
    for (std::uint32_t i = 0; i < aliases_.count; ++i) {
        const auto place = Alias(i).place;
        // Aliases lead to municipalities alone: CityCandidates takes the parent of an alias's
        // place as a prefecture.
        if (place >= placeCount || Place(place).level != 2) {
            return false;
        }
    }
    prefectureCount_ = prefectures;
    return true;
}

// A string is a two-byte character count followed by two-byte characters. At offset 10 of a
// 20-byte section 8 bytes remain after the count, so at most 4 characters are accepted.
bool CZipDictionary::IsText(std::uint32_t offset) const
{
    if (offset % 2 != 0 || offset >= text_.count || text_.count - offset < 2) {
        return false;
    }
    const unsigned char* p = bytes() + text_.offset + offset;
    const std::size_t length = static_cast<std::size_t>(p[0]) | static_cast<std::size_t>(p[1]) << 8;
    return length <= (text_.count - offset - 2) / 2;
}

// The view points into buffer_, so it must not be used after Close or another open.
std::u16string_view CZipDictionary::Text(std::uint32_t offset) const
{
    if (!IsText(offset)) {
        return {};
    }
    const unsigned char* p = bytes() + text_.offset + offset;
    const std::size_t length = static_cast<std::size_t>(p[0]) | static_cast<std::size_t>(p[1]) << 8;
    // The text section starts 4-aligned and strings at even offsets.
    return {reinterpret_cast<const char16_t*>(p + 2), length};
}

// The whole key is compared, not just its index: 0x30000005 is refused when place 5 is a
// municipality.
std::uint32_t CZipDictionary::PlaceIndexOfKey(std::uint32_t key) const
{
    const std::uint32_t index = key & 0x0FFFFFFFu;
    if (key == 0 || index >= places_.count || Place(index).key != key) {
        return kNoIndex;
    }
    return index;
}

}  // namespace qn::postal
