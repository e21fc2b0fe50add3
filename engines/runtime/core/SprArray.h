#pragma once
// Lists and records: fixed arrays (tag 18, elements 1..n) and associative
// arrays (tag 19, integer or name keys, insertion order kept, exact lookups).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <deque>
#include <vector>

#include "runtime/core/SprData.h"

namespace qn::spr {

struct Key {
    bool isName = false;
    std::int32_t n = 0;
    std::u16string name;

    static Key Int(std::int32_t v) { return Key{false, v, {}}; }
    static Key Name(std::u16string_view v) { return Key{true, 0, std::u16string(v)}; }
    friend bool operator==(const Key& a, const Key& b) {
        return a.isName == b.isName && (a.isName ? a.name == b.name : a.n == b.n);
    }
};

struct Array {
    std::vector<CSprData> items;
};

struct Assoc {
    std::size_t Size() const noexcept { return items_.size(); }
    const Key& KeyAt(std::size_t i) const { return items_[i].first; }
    CSprData& ValueAt(std::size_t i) { return items_[i].second; }
    const CSprData& ValueAt(std::size_t i) const { return items_[i].second; }

    const CSprData* Find(const Key& key) const noexcept;
    CSprData* Find(const Key& key) noexcept;
    CSprData& Insert(const Key& key);   // the existing element or a new empty one
    void Clear() noexcept;

private:
    // A deque: element references stay valid while the list grows.
    std::deque<std::pair<Key, CSprData>> items_;
    std::unordered_map<std::int32_t, std::size_t> byInt_;
    std::unordered_map<std::u16string, std::size_t> byName_;
};

// A key from a value: tags 2-5 are integer keys, tag 14 a name; others raise a type error.
Key KeyFromValue(const CSprData& v);

// 238: the element slot of a list, created when missing (a NIL list becomes tag 19).
CSprData* ElementByIndex(CSprData* list, std::int32_t index);
// 239: the same by name.
CSprData* ElementByKey(CSprData* record, const TextBuf* key);

// Sets the element addressed by the n keys to a copy of value, creating the
// intermediate associative arrays. 0 on success.
int SetElementByPath(CSprData* target, const CSprData* value, int n, const CSprData* const* keys);
// True when every key exists and every intermediate element is tag 19.
bool HasPath(const CSprData* v, int n, const CSprData* const* keys) noexcept;
// Member lookup; null when absent or v is not a list.
const CSprData* GetElement(const CSprData* v, const Key& key) noexcept;
std::int32_t Count(const CSprData* list) noexcept;

// Calling a data object: only tags 18 and 19 can be called; one argument is the
// element key and the result is a copy of the element (empty when absent).
// False (result empty) for anything else.
bool CallObject(const CSprData* object, CSprData* result, int n, const CSprData* args);

// 315: makes v an empty owned tag 19 value; 279: copies src (tag 18 or 19) into it.
void InitAssoc(CSprData* v);
void FillAssoc(CSprData* v, const CSprData* src);

}  // namespace qn::spr
