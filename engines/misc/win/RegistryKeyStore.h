#pragma once
// IKeyStore over the registry: one hive, rooted at a key below it
// ("Software\Corvanta" for the settings store). A key read from stays open
// for later reads: the program reads the same settings many times over
// (each pane and dialog its own), and opening and closing the key around
// every value tripled the registry requests of a start.
#include <windows.h>

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "misc/core/KeyStore.h"
#include "misc/win/ScopedHandle.h"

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
    void BeginReadPass() const override;
    void EndReadPass() const override;

private:
    std::wstring FullPath(std::u16string_view path) const;
    // The open key for reading values, opened on first use; null when the
    // key is missing (a missing key is not remembered, it may be created,
    // except within a read pass).
    HKEY ReadKey(const std::wstring& full) const;
    // Closes the kept keys at or below that path (a key deleted or gone).
    void ForgetKeys(const std::wstring& full) const;
    // A key may be made: none is taken as missing any more.
    void ForgetMissingKeys();

    HKEY hive_;
    std::wstring root_;
    mutable std::mutex lock_;
    // By the full path folded to upper case, as the registry compares names.
    mutable std::map<std::wstring, UniqueRegistryKey> readKeys_;
    // Keys found missing in the read passes under way, folded as above.
    mutable int readPasses_ = 0;
    mutable std::set<std::wstring> missingKeys_;
};

}  // namespace qn::misc
