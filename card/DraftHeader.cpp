#include "card/DraftHeader.h"

#include <algorithm>
#include <type_traits>

namespace {

// A header never holds more than two sides of sixteen sheets; a count far
// beyond that is damage, not a card.
constexpr std::uint32_t kMaxEntries = 1024;
constexpr std::uint32_t kMaxPathChars = 32768;

class CWriter {
public:
    template <typename T>
    void Put(T value) {
        auto bits = static_cast<std::make_unsigned_t<T>>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i, bits = static_cast<decltype(bits)>(bits >> 8))
            m_bytes.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    }
    // Length in UTF-16 units, then the units.
    void PutText(const std::wstring& text) {
        Put(static_cast<std::uint32_t>(text.size()));
        for (wchar_t c : text)
            Put(static_cast<std::uint16_t>(c));
    }
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

class CReader {
public:
    explicit CReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    template <typename T>
    bool Get(T& out) {
        if (m_bytes.size() - m_at < sizeof(T))
            return false;
        std::make_unsigned_t<T> bits = 0;
        for (std::size_t i = sizeof(T); i-- > 0;)
            bits = static_cast<std::make_unsigned_t<T>>((bits << 8) | m_bytes[m_at + i]);
        m_at += sizeof(T);
        out = static_cast<T>(bits);
        return true;
    }
    bool GetText(std::wstring& out) {
        std::uint32_t length = 0;
        if (!Get(length) || length > kMaxPathChars || (m_bytes.size() - m_at) / 2 < length)
            return false;
        out.resize(length);
        for (auto& c : out) {
            std::uint16_t unit = 0;
            Get(unit);
            c = static_cast<wchar_t>(unit);
        }
        return true;
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

void PutEntry(CWriter& out, const CDraftSheetEntry& entry) {
    out.PutText(entry.dataPath);
    out.PutText(entry.originalPath);
    out.Put(CDraftSheetEntry::kVersion);
    out.Put(entry.editFlag);
    out.Put(entry.sheetValue);
    out.Put(entry.infoFlag);
    out.Put(entry.fileTime);
    out.Put(entry.flags);
}

// Old entries have no version: their third value is the edit flag.
bool GetEntry(CReader& in, CDraftSheetEntry& entry) {
    std::uint32_t third = 0;
    if (!in.GetText(entry.dataPath) || !in.GetText(entry.originalPath) || !in.Get(third))
        return false;
    if (third <= 255) {
        entry.version = 256;
        entry.editFlag = static_cast<std::int32_t>(third);
    } else {
        entry.version = third;
        if (!in.Get(entry.editFlag))
            return false;
    }
    if (!in.Get(entry.sheetValue) || !in.Get(entry.infoFlag))
        return false;
    entry.fileTime = 0;
    if (entry.version >= 257 && !in.Get(entry.fileTime))
        return false;
    // Entries written before the flags kept every sheet in the folder.
    entry.flags = CDraftSheetEntry::kInFolder;
    return entry.version < 513 || in.Get(entry.flags);
}

bool GetEntries(CReader& in, std::vector<CDraftSheetEntry>& entries, std::uint32_t& lowestVersion) {
    std::uint32_t count = 0;
    if (!in.Get(count) || count > kMaxEntries)
        return false;
    entries.resize(count);
    for (auto& entry : entries) {
        if (!GetEntry(in, entry))
            return false;
        lowestVersion = std::min(lowestVersion, entry.version);
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> CDraftHeader::Serialize() const {
    CWriter out;
    out.Put(savedSide);
    out.Put(frontActive);
    out.Put(backActive);
    out.Put(mode);
    for (const auto* side : {&front, &back}) {
        out.Put(static_cast<std::uint32_t>(side->size()));
        for (const auto& entry : *side)
            PutEntry(out, entry);
    }
    out.PutText(addressBook);
    out.Put(compulsory);
    out.Put(locked);
    out.Put(addressBookTime);
    out.Put(screen);
    out.Put(perRecordDocuments);
    return out.Take();
}

std::optional<CDraftHeader> CDraftHeader::Parse(std::span<const std::uint8_t> bytes) {
    CReader in(bytes);
    CDraftHeader header;
    std::uint32_t version = CDraftSheetEntry::kVersion;
    if (!in.Get(header.savedSide) || !in.Get(header.frontActive) || !in.Get(header.backActive) ||
        !in.Get(header.mode) || !GetEntries(in, header.front, version) || !GetEntries(in, header.back, version))
        return std::nullopt;
    // The header's own fields grew with the entries' version.
    if (version > 512 && !in.GetText(header.addressBook))
        return std::nullopt;
    if (version >= 514 && (!in.Get(header.compulsory) || !in.Get(header.locked)))
        return std::nullopt;
    if (version >= 515 && (!in.Get(header.addressBookTime) || !in.Get(header.screen) ||
                           !in.Get(header.perRecordDocuments)))
        return std::nullopt;
    if (!in.AtEnd() || header.savedSide < -1 || header.savedSide > 1 || header.mode < 0 || header.mode > 2)
        return std::nullopt;
    return header;
}
