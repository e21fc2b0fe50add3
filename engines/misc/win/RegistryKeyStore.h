#pragma once
// IKeyStore over the registry: one hive, rooted at a key below it
// ("Software\Corvanta" for the settings store).
#include <windows.h>

#include <string>

#include "misc/core/KeyStore.h"

namespace qn::misc {

class RegistryKeyStore final : public IKeyStore {
public:
    RegistryKeyStore(HKEY hive, std::wstring root);

    bool KeyExists(std::u16string_view path) const override;
    bool CreateKey(std::u16string_view path) override;
    std::optional<KeyValue> GetValue(std::u16string_view path, std::u16string_view name) const override;
    bool SetValue(std::u16string_view path, std::u16string_view name, const KeyValue& value) override;
    bool DeleteTree(std::u16string_view path, bool keepKey) override;
    std::optional<std::u16string> SubKeyName(std::u16string_view path, std::size_t index) const override;

private:
    std::wstring FullPath(std::u16string_view path) const;

    HKEY hive_;
    std::wstring root_;
};

}  // namespace qn::misc
