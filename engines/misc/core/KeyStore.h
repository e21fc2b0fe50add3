#pragma once
// A tree of keys with named values, rooted at the maker's key of one hive
// (the registry on Windows, MemoryKeyStore in tests). Paths are relative to
// that root, backslash-separated, without empty segments; "" is the root.
// Key and value names compare case-insensitively, as in the registry.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qn::misc {

enum class ValueKind { String, Binary, Int };

struct KeyValue {
    ValueKind kind = ValueKind::String;
    std::u16string text;              // String
    std::vector<std::uint8_t> bytes;  // Binary
    std::uint32_t number = 0;         // Int

    static KeyValue String(std::u16string t) { return {ValueKind::String, std::move(t), {}, 0}; }
    static KeyValue Binary(std::vector<std::uint8_t> b) { return {ValueKind::Binary, {}, std::move(b), 0}; }
    static KeyValue Int(std::uint32_t n) { return {ValueKind::Int, {}, {}, n}; }
};

class IKeyStore {
public:
    virtual ~IKeyStore() = default;

    virtual bool KeyExists(std::u16string_view path) const = 0;
    // Creates the key and every missing key above it; true when it exists afterwards.
    virtual bool CreateKey(std::u16string_view path) = 0;
    // Empty when the key or the value is missing. An empty name is the key's default value.
    virtual std::optional<KeyValue> GetValue(std::u16string_view path, std::u16string_view name) const = 0;
    // Creates missing keys of the path first.
    virtual bool SetValue(std::u16string_view path, std::u16string_view name, const KeyValue& value) = 0;
    // Removes the key's values and sub-keys, and the key itself unless keepKey
    // (the root "" is always kept). False when the key is missing.
    virtual bool DeleteTree(std::u16string_view path, bool keepKey) = 0;
    // Name of the index-th sub-key (in the store's stable order); empty past the end.
    virtual std::optional<std::u16string> SubKeyName(std::u16string_view path, std::size_t index) const = 0;
    // Between the two (nested), a key found missing stays missing for reads
    // until a write: one record's many reads of a key never made cost one
    // look each otherwise. A store that looks nothing up keeps them as they are.
    virtual void BeginReadPass() const {}
    virtual void EndReadPass() const {}
};

// Key and value names folded for case-insensitive comparison (ASCII and
// full-width letters to upper case, each in its own width).
std::u16string FoldKeyName(std::u16string_view name);
bool SameKeyName(std::u16string_view a, std::u16string_view b);

// Splits "A\B\C" into its non-empty segments.
std::vector<std::u16string_view> SplitKeyPath(std::u16string_view path);

// Joins paths with one backslash, dropping empty segments.
std::u16string JoinKeyPath(std::u16string_view a, std::u16string_view b);

}  // namespace qn::misc
