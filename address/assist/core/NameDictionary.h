#pragma once
// The personal-name dictionary (pnmdb.dic, built from IPADIC by
// tools/gen/name_dict.py): surnames and given names by their reading in
// half-width katakana, exactly or by the beginning of the reading, the most
// common first. Every line is checked at open; a damaged file is refused.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qn::assist {

inline constexpr char16_t kNameDictionaryFileName[] = u"pnmdb.dic";

enum class NameKind : std::uint8_t { Surname = 1, GivenName = 2 };

struct NameEntry {
    NameKind kind;
    std::u16string reading;
    std::uint32_t rank;  // lower is more common
    std::u16string name;
};

enum class NameSearchStatus {
    Found,
    NoMatch,     // 101
    KeyTooLong,  // 104
    NotOpen,     // 105
};

struct NameSearchResult {
    NameSearchStatus status = NameSearchStatus::NotOpen;
    std::vector<const NameEntry*> names;  // valid while the dictionary stays open
};

class CNameDictionary {
public:
    static constexpr std::size_t kMaxResults = 200;
    static constexpr std::size_t kMaxKeyBytes = 100;  // code page 932, as the key field holds

    enum class OpenStatus { Ok, Missing, Damaged };
    OpenStatus Open(const std::filesystem::path& file);
    OpenStatus OpenText(std::string_view text);
    void Close();
    bool IsOpen() const { return open_; }
    const std::string& Source() const { return source_; }
    std::size_t Size() const { return entries_.size(); }

    // key: a reading, or the beginning of one followed by "*".
    NameSearchResult Search(std::u16string_view key, NameKind kind) const;

private:
    std::vector<NameEntry> entries_;  // by kind, reading, rank, name
    std::string source_;
    bool open_ = false;
};

}  // namespace qn::assist
