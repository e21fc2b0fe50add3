#pragma once
// IKeyStore in memory: the settings store of the host tests and of anything
// that must not touch the registry.
#include <map>
#include <memory>

#include "misc/core/KeyStore.h"

namespace qn::misc {

class MemoryKeyStore final : public IKeyStore {
public:
    MemoryKeyStore();
    ~MemoryKeyStore() override;

    bool KeyExists(std::u16string_view path) const override;
    bool CreateKey(std::u16string_view path) override;
    std::optional<KeyValue> GetValue(std::u16string_view path, std::u16string_view name) const override;
    bool SetValue(std::u16string_view path, std::u16string_view name, const KeyValue& value) override;
    bool DeleteTree(std::u16string_view path, bool keepKey) override;
    std::optional<std::u16string> SubKeyName(std::u16string_view path, std::size_t index) const override;

private:
    struct Key;
    Key* Find(std::u16string_view path) const;
    Key* FindOrCreate(std::u16string_view path);

    std::unique_ptr<Key> root_;
};

}  // namespace qn::misc
