#pragma once
// The web pages the program points to. Setup writes their addresses into
// the machine's settings; only the product's own page has an address built
// in, for a copy installed without them. Only http and https addresses are
// ever handed to the shell: a setting can be edited by anyone, and "open"
// on any other text could run a program.
#include <windows.h>

#include <string>
#include <string_view>

// Where setup keeps the addresses (local machine).
inline constexpr wchar_t kWebLinksKey[] = L"SOFTWARE\\Corvanta\\PORTACD\\1.0\\HomePageURL";
// Shown when an address is not in the settings.
inline constexpr DWORD kWebLinkMissing = 0x0F801187;
// Shown when an address is not a web page's.
inline constexpr DWORD kWebLinkRefused = 0x0F80F334;
// The product's page when setup left none: a setting of the program's own,
// which holds this address until someone changes it.
inline constexpr wchar_t kHomePageSettingKey[] = L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\Links";
inline constexpr wchar_t kHomePageSetting[] = L"HomePageURL";
inline constexpr wchar_t kHomePageSettingDefault[] = L"https://www.corvanta.example/portacd/";

// The value's text under the key of root; empty when the key or value is
// missing, is not text or is longer than the 260 bytes setup writes.
std::wstring ReadLinkValue(HKEY root, const wchar_t* keyPath, const wchar_t* valueName);

// True for an address of the form http://host... or https://host... (the
// scheme in any case) with no blank or control character anywhere.
bool IsWebAddress(std::wstring_view address);

// The product's page; the program's setting when setup left none.
bool GetHomePageUrl(std::wstring& url);
// The named value (nullptr: the key's default value); a missing one is
// reported (kWebLinkMissing) and url left empty. True when url is not empty.
bool GetLinkUrl(std::wstring& url, const wchar_t* valueName);
bool GetSupportUrl(std::wstring& url);
bool GetMakerUrl(std::wstring& url);
bool GetShopUrl(std::wstring& url);
bool GetZipCodeUrl(std::wstring& url);
bool GetCanonPrinterUrl(std::wstring& url);
bool GetEpsonPrinterUrl(std::wstring& url);
bool GetFurtherLinkUrl(std::wstring& url);

// Opens the address in the user's browser; anything but a web address is
// refused with kWebLinkRefused naming it. False when nothing was opened.
bool OpenWebPage(HWND owner, const std::wstring& url);
