/*
 * Serves key-store calls from the registry, with paths taken below root_ in hive_. Value reads and
 * existence checks go through ReadKey, which keeps opened keys in readKeys_; writing, deleting and
 * listing open a key of their own and close it on return. lock_ guards readKeys_, missingKeys_ and
 * readPasses_, and the callers of ReadKey and ForgetKeys hold it already. During a read pass
 * missing keys are noted as well, until CreateKey or SetValue drops the notes or the last pass
 * ends.
 */
#include "misc/win/RegistryKeyStore.h"

#include <array>
#include <cstring>
#include <cwctype>
#include <iterator>
#include <utility>
#include <vector>

#include "misc/win/ScopedHandle.h"
#include "misc/win/WideText.h"

namespace qn::misc {
namespace {

// An open key, closed with its scope.
class Key {
public:
    bool Open(HKEY hive, const std::wstring& path, REGSAM access)
    {
        return RegOpenKeyExW(hive, path.c_str(), 0, access, h_.Receive()) == ERROR_SUCCESS;
    }
    bool Create(HKEY hive, const std::wstring& path, REGSAM access)
    {
        return RegCreateKeyExW(hive, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, h_.Receive(),
                               nullptr) == ERROR_SUCCESS;
    }
    HKEY get() const { return h_.Get(); }

private:
    qn::misc::UniqueRegistryKey h_;
};

std::wstring Folded(const std::wstring& path)
{
    std::wstring folded = path;
    for (wchar_t& c : folded)
        c = static_cast<wchar_t>(std::towupper(c));
    return folded;
}

// Reads a value through an open key, most values in one request.
LONG QueryValue(HKEY key, const wchar_t* name, DWORD& type, std::vector<BYTE>& data)
{
    std::array<BYTE, 512> small;
    DWORD size = static_cast<DWORD>(small.size());
    // size goes in as the buffer's capacity and comes back as the value's length, or as the length
    // needed when the answer is ERROR_MORE_DATA.
    LONG r = RegQueryValueExW(key, name, nullptr, &type, small.data(), &size);
    if (r == ERROR_SUCCESS) {
        data.assign(small.begin(), small.begin() + size);
        return r;
    }
    // Larger values: the size asked for again, as it may have grown since.
    while (r == ERROR_MORE_DATA) {
        // A 600-byte value fails the first request with size 600, is read into 602 bytes and
        // trimmed back to 600. Had it grown to 700 in between, the request would fail again with
        // the new size and the loop would go round once more.
        data.resize(size + sizeof(wchar_t));
        size = static_cast<DWORD>(data.size());
        r = RegQueryValueExW(key, name, nullptr, &type, data.data(), &size);
        if (r == ERROR_SUCCESS)
            data.resize(size);
    }
    return r;
}

}  // namespace

RegistryKeyStore::RegistryKeyStore(HKEY hive, std::wstring root) : hive_(hive), root_(std::move(root)) {}

std::wstring RegistryKeyStore::FullPath(std::u16string_view path) const
{
    const std::u16string joined = JoinKeyPath(std::u16string(root_.begin(), root_.end()), path);
    return ToWide(joined);
}

bool RegistryKeyStore::KeyExists(std::u16string_view path) const
{
    // Asked before reading a key's values: the key is kept open for them.
    const std::wstring full = FullPath(path);
    std::lock_guard<std::mutex> hold(lock_);
    HKEY key = ReadKey(full);
    // A kept handle stays open after its key is deleted, so having one does not prove the key
    // exists. This query asks for no data, just whether the handle still works.
    if (key && RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr) == ERROR_KEY_DELETED) {
        ForgetKeys(full);
        key = ReadKey(full);
    }
    return key != nullptr;
}

bool RegistryKeyStore::CreateKey(std::u16string_view path)
{
    ForgetMissingKeys();
    Key key;
    // RegCreateKeyExW opens a key that is already there, so an existing key also gives true.
    return key.Create(hive_, FullPath(path), KEY_READ);
}

void RegistryKeyStore::BeginReadPass() const
{
    std::lock_guard<std::mutex> hold(lock_);
    ++readPasses_;
}

void RegistryKeyStore::ForgetMissingKeys()
{
    std::lock_guard<std::mutex> hold(lock_);
    missingKeys_.clear();
}

void RegistryKeyStore::EndReadPass() const
{
    std::lock_guard<std::mutex> hold(lock_);
    // Passes may overlap, so they are counted: with two begun, the first end leaves the notes and
    // the second clears them. An end without a begin changes nothing.
    if (readPasses_ > 0 && --readPasses_ == 0)
        missingKeys_.clear();
}

// The handle returned still belongs to readKeys_. The caller must not close it, and must use it
// before letting go of lock_, as ForgetKeys may close it afterwards.
HKEY RegistryKeyStore::ReadKey(const std::wstring& full) const
{
    const std::wstring folded = Folded(full);
    auto it = readKeys_.find(folded);
    if (it != readKeys_.end())
        return it->second.Get();
    if (readPasses_ > 0 && missingKeys_.count(folded))
        return nullptr;
    UniqueRegistryKey key;
    if (RegOpenKeyExW(hive_, full.c_str(), 0, KEY_QUERY_VALUE, key.Receive()) != ERROR_SUCCESS) {
        if (readPasses_ > 0)
            missingKeys_.insert(folded);
        return nullptr;
    }
    return readKeys_.emplace(folded, std::move(key)).first->second.Get();
}

void RegistryKeyStore::ForgetKeys(const std::wstring& full) const
{
    const std::wstring folded = Folded(full);
    // Paths sharing the prefix lie together in the sorted map, but not all are below the key.
    // Forgetting ...\APP erases ...\APP and ...\APP\VIEW, while ...\APP2 is stepped over because a
    // 2 follows the prefix, not a backslash. The walk can't stop there, since APP2 sorts before
    // APP\VIEW.
    for (auto it = readKeys_.lower_bound(folded); it != readKeys_.end() && it->first.starts_with(folded);) {
        const bool below = it->first.size() == folded.size() || it->first[folded.size()] == L'\\';
        it = below ? readKeys_.erase(it) : std::next(it);
    }
}

std::optional<KeyValue> RegistryKeyStore::GetValue(std::u16string_view path, std::u16string_view name) const
{
    const std::wstring full = FullPath(path);
    const std::wstring valueName = ToWide(name);
    DWORD type = 0;
    std::vector<BYTE> data;
    {
        // The lock covers the handle's use; decoding works on the local copy in data.
        std::lock_guard<std::mutex> hold(lock_);
        HKEY key = ReadKey(full);
        LONG r = key ? QueryValue(key, valueName.c_str(), type, data) : ERROR_FILE_NOT_FOUND;
        // A key deleted since it was opened (by this program or another) is
        // opened again: it may have been made anew.
        if (r == ERROR_KEY_DELETED) {
            ForgetKeys(full);
            key = ReadKey(full);
            r = key ? QueryValue(key, valueName.c_str(), type, data) : ERROR_FILE_NOT_FOUND;
        }
        if (r != ERROR_SUCCESS)
            return std::nullopt;
    }
    const DWORD got = static_cast<DWORD>(data.size());
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        // The registry does not promise a terminating null, or just one. Six bytes holding "AB"
        // and a null give three characters, trimmed to two; an odd last byte is dropped by the
        // division.
        std::size_t chars = got / sizeof(wchar_t);
        std::vector<wchar_t> text(chars + 1, L'\0');
        if (chars)
            std::memcpy(text.data(), data.data(), chars * sizeof(wchar_t));
        while (chars > 0 && text[chars - 1] == L'\0')
            --chars;
        return KeyValue::String(FromWide(text.data(), chars));
    }
    case REG_DWORD:
        // A value marked REG_DWORD but not four bytes long is handed back as raw bytes, so the
        // copy below has exactly the size it needs.
        if (got != sizeof(DWORD))
            return KeyValue::Binary(std::vector<std::uint8_t>(data.begin(), data.end()));
        {
            DWORD n = 0;
            std::memcpy(&n, data.data(), sizeof n);
            return KeyValue::Int(n);
        }
    default:
        return KeyValue::Binary(std::vector<std::uint8_t>(data.begin(), data.end()));
    }
}

bool RegistryKeyStore::SetValue(std::u16string_view path, std::u16string_view name, const KeyValue& value)
{
    // Writing makes the key and those above it.
    ForgetMissingKeys();
    Key key;
    if (!key.Create(hive_, FullPath(path), KEY_SET_VALUE))
        return false;
    const std::wstring valueName = ToWide(name);
    // Stays a failure if the kind matches none of the cases.
    LONG r = ERROR_INVALID_PARAMETER;
    switch (value.kind) {
    case ValueKind::String: {
        const std::wstring text = ToWide(value.text);
        // The stored length counts the terminating null: "ab" is written as 6 bytes.
        r = RegSetValueExW(key.get(), valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        break;
    }
    case ValueKind::Binary:
        r = RegSetValueExW(key.get(), valueName.c_str(), 0, REG_BINARY, value.bytes.data(),
                           static_cast<DWORD>(value.bytes.size()));
        break;
    case ValueKind::Int: {
        const DWORD n = value.number;
        r = RegSetValueExW(key.get(), valueName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), sizeof n);
        break;
    }
    }
    return r == ERROR_SUCCESS;
}

bool RegistryKeyStore::DeleteTree(std::u16string_view path, bool keepKey)
{
    const std::wstring full = FullPath(path);
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Kept handles are closed first; a registry key deleted while open lingers until its last
        // handle closes.
        ForgetKeys(full);
    }
    // An empty path means the root key itself, which is emptied but not removed. With a null
    // subkey name, RegDeleteTreeW clears the values and subkeys of the open key and leaves the
    // key.
    if (keepKey || SplitKeyPath(path).empty()) {
        Key key;
        if (!key.Open(hive_, full, KEY_ALL_ACCESS))
            return false;
        return RegDeleteTreeW(key.get(), nullptr) == ERROR_SUCCESS;
    }
    return RegDeleteTreeW(hive_, full.c_str()) == ERROR_SUCCESS;
}

std::optional<std::u16string> RegistryKeyStore::SubKeyName(std::u16string_view path, std::size_t index) const
{
    Key key;
    // Checked before the cast to DWORD, which would turn 0x100000000 into index 0.
    if (index > MAXDWORD || !key.Open(hive_, FullPath(path), KEY_ENUMERATE_SUB_KEYS))
        return std::nullopt;
    wchar_t name[256];  // the registry's longest key name is 255 characters
    // Counts the terminating null on the way in; on return it holds the length without it.
    DWORD len = 256;
    if (RegEnumKeyExW(key.get(), static_cast<DWORD>(index), name, &len, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return FromWide(name, len);
}

}  // namespace qn::misc
