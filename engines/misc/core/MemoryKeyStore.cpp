/*
 * Keeps the key tree in memory as nested maps indexed by folded names. Each operation splits its
 * path and walks down from the root. Reads go through Find, which creates nothing, while CreateKey
 * and SetValue go through FindOrCreate.
 */
#include "misc/core/MemoryKeyStore.h"

namespace qn::misc {

// Each key owns its sub-keys, so erasing an entry frees the whole subtree.
struct MemoryKeyStore::Key {
    struct Named {
        std::u16string name;
        std::unique_ptr<Key> key;
    };
    // Indexed by the folded name, so the order is the registry's sorted order.
    std::map<std::u16string, Named> subKeys;
    // Also indexed by folded name; the spelling of a value name is not kept.
    std::map<std::u16string, KeyValue> values;
};

MemoryKeyStore::MemoryKeyStore() : root_(std::make_unique<Key>()) {}
// Defaulted here, where Key is complete, as unique_ptr needs in order to delete it.
MemoryKeyStore::~MemoryKeyStore() = default;

// A path without segments gives the root. The pointer stays valid until that key is deleted.
MemoryKeyStore::Key* MemoryKeyStore::Find(std::u16string_view path) const
{
    Key* key = root_.get();
    for (std::u16string_view seg : SplitKeyPath(path)) {
        auto it = key->subKeys.find(FoldKeyName(seg));
        if (it == key->subKeys.end())
            return nullptr;
        key = it->second.key.get();
    }
    return key;
}

MemoryKeyStore::Key* MemoryKeyStore::FindOrCreate(std::u16string_view path)
{
    Key* key = root_.get();
    for (std::u16string_view seg : SplitKeyPath(path)) {
        // Indexing adds an empty entry when the name is new; its null key tells it apart. An
        // existing key keeps its first spelling.
        Key::Named& sub = key->subKeys[FoldKeyName(seg)];
        if (!sub.key) {
            sub.name = std::u16string(seg);
            sub.key = std::make_unique<Key>();
        }
        key = sub.key.get();
    }
    return key;
}

bool MemoryKeyStore::KeyExists(std::u16string_view path) const { return Find(path) != nullptr; }

bool MemoryKeyStore::CreateKey(std::u16string_view path) { return FindOrCreate(path) != nullptr; }

std::optional<KeyValue> MemoryKeyStore::GetValue(std::u16string_view path, std::u16string_view name) const
{
    const Key* key = Find(path);
    if (!key)
        return std::nullopt;
    auto it = key->values.find(FoldKeyName(name));
    if (it == key->values.end())
        return std::nullopt;
    return it->second;
}

bool MemoryKeyStore::SetValue(std::u16string_view path, std::u16string_view name, const KeyValue& value)
{
    FindOrCreate(path)->values[FoldKeyName(name)] = value;
    return true;
}

bool MemoryKeyStore::DeleteTree(std::u16string_view path, bool keepKey)
{
    const std::vector<std::u16string_view> segs = SplitKeyPath(path);
    // The root has no parent entry to erase, so it is emptied whatever keepKey says.
    if (segs.empty() || keepKey) {
        Key* key = segs.empty() ? root_.get() : Find(path);
        if (!key)
            return false;
        key->subKeys.clear();
        key->values.clear();
        return true;
    }
    Key* parent = root_.get();
    // Stops one segment early, because the last key is erased from its parent's map. A missing
    // last key makes erase return 0, hence false.
    for (std::size_t i = 0; i + 1 < segs.size(); ++i) {
        auto it = parent->subKeys.find(FoldKeyName(segs[i]));
        if (it == parent->subKeys.end())
            return false;
        parent = it->second.key.get();
    }
    return parent->subKeys.erase(FoldKeyName(segs.back())) == 1;
}

std::optional<std::u16string> MemoryKeyStore::SubKeyName(std::u16string_view path, std::size_t index) const
{
    const Key* key = Find(path);
    if (!key || index >= key->subKeys.size())
        return std::nullopt;
    auto it = key->subKeys.begin();
    // Map iterators move one step at a time, so the cost grows with index.
    std::advance(it, static_cast<std::ptrdiff_t>(index));
    return it->second.name;
}

}  // namespace qn::misc
