/*
 * Reads web addresses from the registry and opens them through the shell. The getters fetch an
 * address with ReadLinkValue, and most go through ReadLink, which reports a missing one; the home
 * page falls back to other sources instead. Getters do not check what they read: the check comes
 * in OpenWebPage, so an address has to go through it before it reaches the shell.
 */
#include "services/commands/WebLinks.h"

#include <shellapi.h>

#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr DWORD kMaxValueBytes = 260;

// The prefix must be given in lower case, since only the text is folded. Folding covers A to Z
// alone and so does not depend on the locale.
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        wchar_t c = text[i];
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

bool ReadLink(std::wstring& url, const wchar_t* valueName) {
    url = ReadLinkValue(HKEY_LOCAL_MACHINE, kWebLinksKey, valueName);
    if (url.empty())
        ShowErrorCode(kWebLinkMissing);
    return !url.empty();
}

}  // namespace

std::wstring ReadLinkValue(HKEY root, const wchar_t* keyPath, const wchar_t* valueName) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    // 260 bytes are 130 characters; the extra, 131st element stays zero. A longer value makes the
    // query fail with ERROR_MORE_DATA and so reads as empty.
    wchar_t buffer[kMaxValueBytes / sizeof(wchar_t) + 1] = {};
    DWORD type = 0, size = kMaxValueBytes;
    const LSTATUS status = ::RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    ::RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return {};
    // The registry does not guarantee a terminator, and a stored one counts in size. Nine
    // characters stored with their terminator give size 20, a limit of 10, and wcsnlen stops at 9.
    return std::wstring(buffer, wcsnlen(buffer, size / sizeof(wchar_t)));
}

bool IsWebAddress(std::wstring_view address) {
    size_t host = 0;
    if (StartsWithNoCase(address, L"http://"))
        host = 7;
    else if (StartsWithNoCase(address, L"https://"))
        host = 8;
    else
        return false;
    if (address.size() == host || address[host] == L'/')
        return false;
    // The first test covers blanks, tabs and line breaks as well as other control characters;
    // 0x3000 is the full-width space.
    for (wchar_t c : address)
        if (c <= L' ' || c == 0x7F || c == 0x3000)
            return false;
    return true;
}

// Tries the machine's value, then the user's, then the built-in address, so no error message is
// needed here.
bool GetHomePageUrl(std::wstring& url) {
    url = ReadLinkValue(HKEY_LOCAL_MACHINE, kWebLinksKey, L"PORTACD");
    if (url.empty())
        url = ReadLinkValue(HKEY_CURRENT_USER, kHomePageSettingKey, kHomePageSetting);
    if (url.empty())
        url = kHomePageSettingDefault;
    return !url.empty();
}

bool GetLinkUrl(std::wstring& url, const wchar_t* valueName) { return ReadLink(url, valueName); }
bool GetSupportUrl(std::wstring& url) { return ReadLink(url, L"PtaSupportFAQ"); }
bool GetMakerUrl(std::wstring& url) { return ReadLink(url, L"PtaCorvanta"); }
bool GetShopUrl(std::wstring& url) { return ReadLink(url, L"PtaCorvantaShop"); }
bool GetZipCodeUrl(std::wstring& url) { return ReadLink(url, L"PtaZipCode"); }
bool GetCanonPrinterUrl(std::wstring& url) { return ReadLink(url, L"PtaCanonPIXUS"); }
bool GetEpsonPrinterUrl(std::wstring& url) { return ReadLink(url, L"PtaEpsonHome"); }
bool GetFurtherLinkUrl(std::wstring& url) { return ReadLink(url, nullptr); }

bool OpenWebPage(HWND owner, const std::wstring& url) {
    if (!IsWebAddress(url)) {
        const QxMessageInsert insert{CString("PLACE01"), CString(WideToCp932(url).c_str())};
        ShowErrorCode(kWebLinkRefused, std::span<const QxMessageInsert>(&insert, 1));
        return false;
    }
    const auto result =
        reinterpret_cast<INT_PTR>(::ShellExecuteW(owner, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // A second click while the browser starts would open the page twice.
    ::Sleep(1000);
    // ShellExecuteW reports success by a value above 32; smaller values are error codes.
    return result > 32;
}
