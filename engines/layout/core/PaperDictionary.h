#pragma once
// The paper dictionary: the shipped table (read only) and the user's
// corrections (an overlay file written back on every change, so corrections
// survive restarts). Defaults always come from the shipped table.
//
// File format (UTF-8, both files): "[key]" starts an entry; "item = 1 2 3"
// gives integers, "item = \"text\"" a text, "behavior31 = 2" a paper
// behaviour answer; "#" starts a comment line.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qn::pcx {

class PaperDictionary {
public:
    using Value = std::variant<std::u16string, std::vector<std::int32_t>>;
    struct Entry {
        std::map<int, Value> items;
        std::map<int, std::int32_t> behaviors;
    };
    using Table = std::map<int, Entry>;

    // Longest text an item may hold (callers read into 102-unit buffers).
    static constexpr std::size_t kMaxTextUnits = 100;

    // Reads both files. False when the shipped table cannot be read or parsed;
    // a missing overlay is an empty one, a broken overlay is ignored.
    bool Load(const std::filesystem::path& shipped, const std::filesystem::path& overlay);
    bool IsLoaded() const { return loaded_; }

    // -1 when the dictionary could not be read.
    int Count() const;

    // Writes the item into out: texts as NUL-terminated UTF-16 (char16_t
    // units), integers as int32. False for an unknown key or item.
    bool Get(int key, int item, void* out, bool defaultsOnly) const;
    const Value* Find(int key, int item, bool defaultsOnly) const;
    // How many int32 an item's value takes when written (items 6-9: 9).
    static int IntCountOfItem(int item);
    static bool IsWritableItem(int item);

    // Writes a correction and saves the overlay. False for items callers may
    // not write or when the overlay cannot be saved (then nothing changes).
    bool Set(int key, int item, const void* value);

    // 31 paper class, 32 reply-card flag, 64 fixed multi-up layout; 0 unknown.
    std::int32_t Behavior(int key, int what) const;

    // Parses the text form; false on a malformed line.
    static bool Parse(std::string_view text, Table& out);
    static std::string Format(const Table& table);

private:
    Table shipped_;
    Table overlay_;
    std::filesystem::path overlayPath_;
    bool loaded_ = false;
    int count_ = -1;
};

}  // namespace qn::pcx
