/*
 * Walks the keys directly under HKEY_CLASSES_ROOT, resolves their names to class ids, tests these
 * with IsInsertable and hands the accepted ones to the virtual OnInsertableClass. Duplicates are
 * not removed, so a class registered under two accepted ProgIDs is reported twice.
 */
#include "controls/dialog/ole/QxOleRegistry.h"

#include <iterator>
#include <string>

FW_IMPLEMENT_DYNAMIC(CQxOleRegistry, CFwObject)

namespace {

bool HasSubkey(HKEY key, const wchar_t* name) {
    HKEY sub = nullptr;
    if (::RegOpenKeyExW(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(sub);
    return true;
}

// The key's default text value; empty when it has none.
std::wstring DefaultValue(HKEY key) {
    DWORD type = 0, size = 0;
    // This first query only learns the type and the size in bytes; a value that is not REG_SZ
    // gives an empty result.
    if (::RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ ||
        size < sizeof(wchar_t))
        return {};
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (::RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
        ERROR_SUCCESS)
        return {};
    text.resize(size / sizeof(wchar_t));
    // The stored size normally counts the terminator: "Doc" takes 8 bytes, which makes 4
    // characters, and this loop trims them to 3.
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return text;
}

// Short extension keys (".doc") name no class; longer dotted names are tried.
bool IsShortExtension(const wchar_t* name, DWORD length) { return name[0] == L'.' && length <= 4; }

}  // namespace

bool CQxOleRegistry::IsInsertable(HKEY progIdKey, REFCLSID classId) {
    if (HasSubkey(progIdKey, L"NotInsertable"))
        return false;
    if (HasSubkey(progIdKey, L"Insertable"))
        return true;
    return ::CoIsOle1Class(classId) && HasSubkey(progIdKey, L"protocol\\StdFileEditing\\server");
}

void CQxOleRegistry::EnumInsertableClasses() {
    HKEY root = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, nullptr, 0, KEY_READ, &root) != ERROR_SUCCESS)
        return;
    for (DWORD index = 0;; ++index) {
        wchar_t name[260];
        // RegEnumKeyExW overwrites length with the length of the name, so it must be set back to
        // the buffer size on each pass.
        DWORD length = static_cast<DWORD>(std::size(name));
        LONG result = ::RegEnumKeyExW(root, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result != ERROR_SUCCESS || IsShortExtension(name, length))
            continue;
        HKEY key = nullptr;
        if (::RegOpenKeyExW(root, name, 0, KEY_READ, &key) != ERROR_SUCCESS)
            continue;
        CLSID classId;
        // Keys that are not ProgIDs fail the conversion and drop out here.
        if (SUCCEEDED(::CLSIDFromProgID(name, &classId)) && IsInsertable(key, classId)) {
            std::wstring displayName = DefaultValue(key);
            OnInsertableClass(classId, displayName.c_str());
        }
        ::RegCloseKey(key);
    }
    ::RegCloseKey(root);
}
