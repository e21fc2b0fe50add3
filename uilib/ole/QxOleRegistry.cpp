/*
 * Answers questions about OLE classes from HKEY_CLASSES_ROOT and the OLE API. Small helpers open
 * keys, read default values and convert between UTF-16 and ANSI; the class methods combine them.
 * The walk over ProgID keys reports through the virtual OnInsertableClass, while the walk over
 * CLSID keys fills a vector with the classes that handle a format. Apart from the two snapshot
 * format ids, objects keep no state, so each call reads the registry afresh.
 */
#include "uilib/ole/QxOleRegistry.h"

#include <shellapi.h>

#include <iterator>
#include <memory>

#include "uilib/ole/QxOleFormats.h"
#include "uilib/ole/core/OleRegistryText.h"

namespace {

// Closes a registry key at the end of its scope.
class RegKey {
public:
    RegKey() = default;
    ~RegKey()
    {
        if (key_)
            RegCloseKey(key_);
    }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    // Neither Open nor out() closes a key already held, so each RegKey is opened once only; the
    // loops below declare a new one per pass.
    bool Open(HKEY parent, const char* name)
    {
        return RegOpenKeyExA(parent, name, 0, KEY_READ, &key_) == ERROR_SUCCESS;
    }
    HKEY get() const { return key_; }
    HKEY& out() { return key_; }

private:
    HKEY key_ = nullptr;
};

bool HasSubKey(HKEY key, const char* name)
{
    RegKey sub;
    return sub.Open(key, name);
}

// The default value of parent\name; empty when missing.
std::string DefaultValue(HKEY parent, const char* name)
{
    // The first call asks for the size in bytes, terminator included: a size of 1 is an empty
    // value, and "abc" gives 4.
    LONG size = 0;
    if (RegQueryValueA(parent, name, nullptr, &size) != ERROR_SUCCESS || size <= 1)
        return {};
    std::string value(static_cast<std::size_t>(size), '\0');
    if (RegQueryValueA(parent, name, value.data(), &size) != ERROR_SUCCESS)
        return {};
    // Cuts the terminator off, so that callers can append to the result or test it with empty().
    value.resize(strnlen(value.c_str(), value.size()));
    return value;
}

// The key's own default text value, read in UTF-16; empty when missing.
std::wstring DefaultText(HKEY key)
{
    DWORD type = 0, size = 0;
    // Only REG_SZ is accepted; a value of another type counts as missing.
    if (RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ ||
        size < sizeof(wchar_t))
        return {};
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
        return {};
    // The size is in bytes and registry text need not end in a null, so the search for one is
    // bounded by the character count: 10 bytes allow at most 5 characters.
    text.resize(wcsnlen(text.c_str(), size / sizeof(wchar_t)));
    return text;
}

std::string ClassKeyName(REFCLSID classId)
{
    // A class id in braces takes 38 characters and a terminator, which fits in 40.
    wchar_t text[40] = {};
    StringFromGUID2(classId, text, 40);
    char ansi[40] = {};
    WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof ansi, nullptr, nullptr);
    return std::string("CLSID\\") + ansi;
}

std::wstring Wide(const std::string& text)
{
    // With a length of -1 the count includes the terminator, so "abc" gives 4 and the resize below
    // brings it back to 3. A failed conversion gives an empty string.
    const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(n > 0 ? static_cast<std::size_t>(n) : 1u, L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), n);
    out.resize(wcslen(out.c_str()));
    return out;
}

std::string Ansi(const wchar_t* text)
{
    // Characters that the ANSI code page lacks are replaced, so a key name holding them will not
    // be found through the ANSI calls.
    const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? static_cast<std::size_t>(n) : 1u, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.resize(strlen(out.c_str()));
    return out;
}

}  // namespace

FW_IMPLEMENT_DYNAMIC(CQxOleRegistry, CFwObject)

CQxOleRegistry::CQxOleRegistry()
    : snapShot_(QxOleFormats::Get().snapShot), snapShot32_(QxOleFormats::Get().snapShot32)
{
}

void CQxOleRegistry::OnInsertableClass(REFCLSID, const std::wstring&) {}

void CQxOleRegistry::EnumInsertableClasses()
{
    // Walked in UTF-16: class names in Japanese come through whatever the
    // ANSI code page.
    RegKey root;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, nullptr, 0, KEY_READ, &root.out()) != ERROR_SUCCESS)
        return;
    for (DWORD i = 0;; ++i) {
        wchar_t name[260];
        // RegEnumKeyExW takes the buffer size here and overwrites it with the name's length, so it
        // must be set again for every key.
        DWORD length = static_cast<DWORD>(std::size(name));
        const LONG r = RegEnumKeyExW(root.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        // The name and length are valid only after success, so the result is tested first.
        if (r != ERROR_SUCCESS || qx::ole::IsShortExtensionKey(std::wstring_view(name, length)))
            continue;
        RegKey key;
        if (RegOpenKeyExW(root.get(), name, 0, KEY_READ, &key.out()) != ERROR_SUCCESS)
            continue;
        CLSID classId;
        // A key whose name does not resolve to a class id is no usable ProgID and is passed over.
        if (FAILED(CLSIDFromProgID(name, &classId)) || !IsInsertable(key.get(), classId))
            continue;
        OnInsertableClass(classId, DefaultText(key.get()));
    }
}

bool CQxOleRegistry::IsInsertable(HKEY progIdKey, REFCLSID classId)
{
    if (HasSubKey(progIdKey, "NotInsertable"))
        return false;
    if (HasSubKey(progIdKey, "Insertable"))
        return true;
    return CoIsOle1Class(classId) && HasSubKey(progIdKey, "protocol\\StdFileEditing\\server");
}

bool CQxOleRegistry::ClassHasServer(REFCLSID classId)
{
    // Depth 0 looks at the class itself and depths 1 to 4 at the classes it is treated as, so at
    // most five classes are examined.
    CLSID id = classId;
    // A treat-as chain is followed a few steps: the registry may loop.
    for (int depth = 0; depth <= 4; ++depth) {
        RegKey classKey;
        if (classKey.Open(HKEY_CLASSES_ROOT, ClassKeyName(id).c_str()))
            for (const char* server : {"LocalServer32", "LocalServer", "InprocServer32"})
                if (HasSubKey(classKey.get(), server))
                    return true;
        std::wstring progId;
        RegKey progIdKey;
        // An OLE 1 server is registered under the ProgID, not under the CLSID key, hence the
        // second lookup.
        if (ProgIdFromClassId(id, progId) && progIdKey.Open(HKEY_CLASSES_ROOT, Ansi(progId.c_str()).c_str()) &&
            HasSubKey(progIdKey.get(), "protocol\\StdFileEditing\\server"))
            return true;
        CLSID treatAs = CLSID_NULL;
        // S_OK means that another class stands in for this one; S_FALSE, when there is none, ends
        // the search as an error does.
        if (::CoGetTreatAsClass(id, &treatAs) != S_OK)
            return false;
        id = treatAs;
    }
    return false;
}

bool CQxOleRegistry::GetUserType(REFCLSID classId, std::wstring* out, DWORD form)
{
    if (!out)
        return false;
    LPOLESTR name = nullptr;
    if (FAILED(OleRegGetUserType(classId, form, &name)) || !name)
        return false;
    *out = name;
    // OLE allocates the name with the COM task allocator and leaves it to the caller to free.
    CoTaskMemFree(name);
    return true;
}

bool CQxOleRegistry::ProgIdFromClassId(REFCLSID classId, std::wstring& out)
{
    LPOLESTR progId = nullptr;
    if (FAILED(ProgIDFromCLSID(classId, &progId)) || !progId)
        return false;
    out = progId;
    CoTaskMemFree(progId);
    return true;
}

bool CQxOleRegistry::ClassIdFromString(const wchar_t* text, CLSID& out)
{
    return text && SUCCEEDED(CLSIDFromString(text, &out));
}

int CQxOleRegistry::GetIconSource(REFCLSID classId, std::string& path, int& index)
{
    if (IsEqualCLSID(classId, CLSID_NULL))
        return 0;
    const std::string spec = DefaultValue(HKEY_CLASSES_ROOT, (ClassKeyName(classId) + "\\DefaultIcon").c_str());
    if (!spec.empty() && qx::ole::ParseIconSpec(spec, path, index))
        return 1;
    std::wstring progId;
    if (ProgIdFromClassId(classId, progId)) {
        const std::string server =
            DefaultValue(HKEY_CLASSES_ROOT, (Ansi(progId.c_str()) + "\\protocol\\StdFileEditing\\server").c_str());
        std::string file;
        int serverIndex = 0;
        if (!server.empty() && qx::ole::ParseIconSpec(server, file, serverIndex)) {
            // ExtractIconA gives null when the file has no icons and 1 when it is not a program,
            // library or icon file, so small values are not handles. The icon is loaded only as a
            // test and destroyed at once.
            const HICON icon = ExtractIconA(GetModuleHandleA(nullptr), file.c_str(), 0);
            if (reinterpret_cast<UINT_PTR>(icon) > 32) {
                DestroyIcon(icon);
                path = file;
                index = 0;
                return 1;
            }
        }
    }
    path = "OLE2.DLL";
    index = 0;
    return 1;
}

int CQxOleRegistry::GetReadableClasses(CLIPFORMAT format, std::vector<CLSID>& out)
{
    wchar_t name[128];
    // The predefined formats such as CF_DIB have no registered name, so this call fails for them
    // and the list is left as it was.
    if (!GetClipboardFormatNameW(format, name, 128))
        return 0;
    // A result of 1 means that the registry could be searched; the list may still be empty.
    return FindConversionClasses(out, name, false) == S_OK ? 1 : 0;
}

int CQxOleRegistry::GetReadWritableClasses(CLIPFORMAT format, std::vector<CLSID>& out)
{
    wchar_t name[128];
    if (!GetClipboardFormatNameW(format, name, 128))
        return 0;
    return FindConversionClasses(out, name, true) == S_OK ? 1 : 0;
}

HRESULT CQxOleRegistry::FindConversionClasses(std::vector<CLSID>& out, const wchar_t* formatName, bool readWrite)
{
    if (!formatName)
        return E_INVALIDARG;
    RegKey classes;
    if (!classes.Open(HKEY_CLASSES_ROOT, "CLSID"))
        return REGDB_E_KEYMISSING;
    const std::string format = Ansi(formatName);
    const char* mainKey = readWrite ? "Conversion\\Readwritable\\Main" : "Conversion\\Readable\\Main";
    // Collected apart and moved at the end, so the caller's list is replaced, not added to, and
    // stays untouched on an error return.
    std::vector<CLSID> found;
    for (DWORD i = 0;; ++i) {
        char name[100];
        DWORD length = sizeof name;
        if (RegEnumKeyExA(classes.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        RegKey key;
        if (!key.Open(classes.get(), name))
            continue;
        // A class that is converted automatically to another is left out.
        if (!DefaultValue(key.get(), "AutoConvertTo").empty())
            continue;
        // Both marks are read from the CLSID key here, not from the ProgID key as in IsInsertable,
        // and there is no OLE 1 fallback.
        if (!HasSubKey(key.get(), "Insertable") || HasSubKey(key.get(), "NotInsertable"))
            continue;
        // The key's default value lists the formats of the class; the wanted name must be among
        // them.
        if (!HasSubKey(key.get(), mainKey) || !qx::ole::FormatListHas(DefaultValue(key.get(), mainKey), format))
            continue;
        CLSID classId;
        if (SUCCEEDED(CLSIDFromString(Wide(name).c_str(), &classId)))
            found.push_back(classId);
    }
    out = std::move(found);
    return S_OK;
}

int CQxOleRegistry::FormatEtcFromName(const char* name, FORMATETC* out)
{
    if (!name || !out)
        return 0;
    *out = FORMATETC{};
    CLIPFORMAT format = 0;
    // lstrcmpiA ignores case, so "cf_dib" gives CF_DIB too.
    if (!lstrcmpiA(name, "CF_ENHMETAFILE"))
        format = CF_ENHMETAFILE;
    else if (!lstrcmpiA(name, "CF_METAFILEPICT"))
        format = CF_METAFILEPICT;
    else if (!lstrcmpiA(name, "CF_DIB"))
        format = CF_DIB;
    else if (!lstrcmpiA(name, "CF_BITMAP"))
        format = CF_BITMAP;
    else if (!lstrcmpiA(name, "QNSnapShot"))
        format = snapShot_;
    else if (!lstrcmpiA(name, "QNSnapShot32"))
        format = snapShot32_;
    // The FORMATETC has been zeroed by now, so an unknown name leaves it empty, not unchanged.
    if (!format)
        return 0;
    return QxFillFormatEtc(out, format) ? 1 : 0;
}

bool CQxOleRegistry::IsPictureFormat(const FORMATETC* formatEtc)
{
    if (!formatEtc)
        return false;
    const CLIPFORMAT f = formatEtc->cfFormat;
    return f == CF_BITMAP || f == CF_METAFILEPICT || f == CF_DIB || f == snapShot_ || f == snapShot32_;
}
