#include "misc/win/RegistryKeyStore.h"

#include <cstring>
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

}  // namespace

RegistryKeyStore::RegistryKeyStore(HKEY hive, std::wstring root) : hive_(hive), root_(std::move(root)) {}

std::wstring RegistryKeyStore::FullPath(std::u16string_view path) const
{
    const std::u16string joined = JoinKeyPath(std::u16string(root_.begin(), root_.end()), path);
    return ToWide(joined);
}

bool RegistryKeyStore::KeyExists(std::u16string_view path) const
{
    Key key;
    return key.Open(hive_, FullPath(path), KEY_READ);
}

bool RegistryKeyStore::CreateKey(std::u16string_view path)
{
    Key key;
    return key.Create(hive_, FullPath(path), KEY_READ);
}

std::optional<KeyValue> RegistryKeyStore::GetValue(std::u16string_view path, std::u16string_view name) const
{
    Key key;
    if (!key.Open(hive_, FullPath(path), KEY_QUERY_VALUE))
        return std::nullopt;
    const std::wstring valueName = ToWide(name);
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::vector<BYTE> data(size + sizeof(wchar_t));
    DWORD got = size;
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, data.data(), &got) != ERROR_SUCCESS)
        return std::nullopt;
    data.resize(got);
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        std::size_t chars = got / sizeof(wchar_t);
        std::vector<wchar_t> text(chars + 1, L'\0');
        if (chars)
            std::memcpy(text.data(), data.data(), chars * sizeof(wchar_t));
        while (chars > 0 && text[chars - 1] == L'\0')
            --chars;
        return KeyValue::String(FromWide(text.data(), chars));
    }
    case REG_DWORD:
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
    Key key;
    if (!key.Create(hive_, FullPath(path), KEY_SET_VALUE))
        return false;
    const std::wstring valueName = ToWide(name);
    LONG r = ERROR_INVALID_PARAMETER;
    switch (value.kind) {
    case ValueKind::String: {
        const std::wstring text = ToWide(value.text);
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
    if (index > MAXDWORD || !key.Open(hive_, FullPath(path), KEY_ENUMERATE_SUB_KEYS))
        return std::nullopt;
    wchar_t name[256];  // the registry's longest key name is 255 characters
    DWORD len = 256;
    if (RegEnumKeyExW(key.get(), static_cast<DWORD>(index), name, &len, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return FromWide(name, len);
}

}  // namespace qn::misc
