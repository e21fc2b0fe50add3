/*
 * Copies one open registry key into another, level by level. CopyRegistryTree first has
 * CopyRegistryValues copy the key's own values, then collects the subkey names, then opens or
 * creates each pair of subkeys and calls itself on them. Both size their buffers through
 * QueryRegistryKeyInfo. The first failure ends the whole copy through all levels. Values of the
 * same name in the destination are overwritten, and others there stay.
 */
#include "print/RegistryTreeCopy.h"

#include <string>
#include <vector>

#include "misc/win/ScopedHandle.h"

namespace {

// A longest name of 10 characters gives 22 bytes, which is 11 wide characters with the terminator.
// For value data n is already a byte count, so 100 bytes give 202, more than needed. Zero stays 0.
DWORD Room(DWORD n) { return n ? 2 * n + 2 : 0; }

}  // namespace

HRESULT QueryRegistryKeyInfo(HKEY key, DWORD* subkeyCount, DWORD* longestSubkey, DWORD* valueCount,
                             DWORD* longestValueName, DWORD* longestValueData)
{
    // Cleared before the key is tested, so a failed call leaves zeros and not old numbers.
    for (DWORD* out : {subkeyCount, longestSubkey, valueCount, longestValueName, longestValueData})
        if (out)
            *out = 0;
    if (!key)
        return E_FAIL;
    DWORD subkeys = 0, subkeyLength = 0, values = 0, nameLength = 0, dataLength = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, &subkeyLength, nullptr, &values, &nameLength,
                         &dataLength, nullptr, nullptr) != ERROR_SUCCESS)
        return E_FAIL;
    if (subkeyCount)
        *subkeyCount = subkeys;
    if (longestSubkey)
        *longestSubkey = Room(subkeyLength);
    if (valueCount)
        *valueCount = values;
    if (longestValueName)
        *longestValueName = Room(nameLength);
    if (longestValueData)
        *longestValueData = Room(dataLength);
    return S_OK;
}

HRESULT CopyRegistryValues(HKEY source, HKEY destination)
{
    DWORD count = 0, nameRoom = 0, dataRoom = 0;
    if (FAILED(QueryRegistryKeyInfo(source, nullptr, nullptr, &count, &nameRoom, &dataRoom)))
        return E_FAIL;
    if (count == 0)
        return S_OK;
    // On the heap: a value may be far larger than a stack can hold.
    std::vector<wchar_t> name(nameRoom / sizeof(wchar_t) + 1);
    // The extra byte keeps the buffer from being empty when no value has data.
    std::vector<BYTE> data(dataRoom + 1);
    for (DWORD i = 0; i < count; ++i) {
        // Reset on every pass, because RegEnumValueW replaces both lengths with those of the value
        // it read. Without this, a long value after a short one would fail for lack of room. The
        // data length it returns is what is written, so every type is copied byte for byte.
        DWORD nameLength = static_cast<DWORD>(name.size()), dataLength = static_cast<DWORD>(data.size()), type = 0;
        if (RegEnumValueW(source, i, name.data(), &nameLength, nullptr, &type, data.data(), &dataLength) !=
                ERROR_SUCCESS ||
            RegSetValueExW(destination, name.data(), 0, type, data.data(), dataLength) != ERROR_SUCCESS)
            return E_FAIL;
    }
    return S_OK;
}

HRESULT CopyRegistryTree(HKEY source, HKEY destination)
{
    if (!source || !destination)
        return E_FAIL;
    if (FAILED(CopyRegistryValues(source, destination)))
        return E_FAIL;
    DWORD count = 0, room = 0;
    if (FAILED(QueryRegistryKeyInfo(source, &count, &room, nullptr, nullptr, nullptr)))
        return E_FAIL;
    // All names first: creating keys in the destination must not disturb
    // the enumeration (the destination may lie under the source).
    std::vector<std::wstring> names;
    std::vector<wchar_t> buffer(room / sizeof(wchar_t) + 1);
    // The count and the buffer come from one query made beforehand; a subkey removed meanwhile
    // makes the enumeration run out early and the copy fail.
    for (DWORD i = 0; i < count; ++i) {
        DWORD length = static_cast<DWORD>(buffer.size());
        if (RegEnumKeyExW(source, i, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return E_FAIL;
        // On return length excludes the terminator, so the string gets exactly the name.
        names.emplace_back(buffer.data(), length);
    }
    for (const std::wstring& name : names) {
        qn::misc::UniqueRegistryKey from, to;
        if (RegOpenKeyExW(source, name.c_str(), 0, KEY_READ, from.Receive()) != ERROR_SUCCESS)
            return E_FAIL;
        // Opens the subkey when it exists already, so trees are merged. The recursion needs the
        // right to set values for the subkey's values and the right to create subkeys for the
        // level below.
        if (RegCreateKeyExW(destination, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, nullptr, to.Receive(),
                            nullptr) != ERROR_SUCCESS)
            return E_FAIL;
        const HRESULT copied = CopyRegistryTree(from.Get(), to.Get());
        if (FAILED(copied))
            return copied;
    }
    return S_OK;
}
