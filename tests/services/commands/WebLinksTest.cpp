// Which addresses the program hands to the browser, and how a link value
// is read from the settings: missing, of the wrong kind, too long, present.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "services/commands/WebLinks.h"

namespace {

// Checks the address test on a plain table, then the reading of link values from a scratch
// registry key, and last the home page address, which comes from the program's own settings key.
// The scratch key is made anew before each fixture test and deleted after it. The home page test
// works on the user's real setting, so it saves the value first and puts it back at the end. Tests
// run side by side under one account would share both keys.
TEST(WebLinks, OnlyHttpAndHttpsAddressesCountAsWebPages) {
    const struct {
        const wchar_t* address;
        bool web;
    } cases[] = {
        {L"https://www.example.co.jp/portacd/", true},
        {L"http://www.example.co.jp/support/faq.html", true},
        {L"HTTPS://WWW.EXAMPLE.CO.JP/", true},
        {L"https://www.example.co.jp/郵便番号/ダウンロード", true},
        {L"https://example.jp/?q=年賀状&page=2", true},
        {L"file:///C:/Windows/System32/calc.exe", false},
        {L"C:\\Windows\\System32\\calc.exe", false},
        {L"\\\\server\\share\\setup.exe", false},
        {L"javascript:alert(1)", false},
        {L"mailto:support@example.co.jp", false},
        {L"ms-settings:", false},
        {L"www.example.co.jp", false},
        {L"https://", false},
        {L"https:///etc/passwd", false},
        {L"httpx://www.example.co.jp/", false},
        {L" https://www.example.co.jp/", false},
        {L"https://www.example.co.jp/ calc.exe", false},
        {L"https://www.example.co.jp/\r\nHost: evil", false},
        {L"https://www.example.co.jp/\u3000", false},
        {L"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWebAddress(c.address), c.web) << std::string(c.address, c.address + wcslen(c.address));
}

constexpr wchar_t kTestKey[] = L"Software\\PortacdTests\\WebLinks";

class WebLinkValues : public ::testing::Test {
protected:
    // Deletes first, since a run broken off earlier may have left values that would make a
    // "missing" case pass or fail wrongly.
    void SetUp() override {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &m_key,
                                    nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, when no key was opened.
        if (m_key)
            ::RegCloseKey(m_key);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
    }
    // The registry counts bytes with the end mark: "abc" is stored as 8. A null name writes the
    // key's default value.
    void SetText(const wchar_t* name, const std::wstring& text) {
        ::RegSetValueExW(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    HKEY m_key = nullptr;
};

TEST_F(WebLinkValues, ReadsTextValuesAndTheDefaultValue) {
    SetText(L"PtaSupportFAQ", L"https://support.example.co.jp/faq/");
    SetText(L"PtaZipCode", L"http://www.example.co.jp/郵便番号簿/");
    SetText(nullptr, L"https://www.example.co.jp/news/");
    EXPECT_EQ(ReadLinkValue(HKEY_CURRENT_USER, kTestKey, L"PtaSupportFAQ"), L"https://support.example.co.jp/faq/");
    EXPECT_EQ(ReadLinkValue(HKEY_CURRENT_USER, kTestKey, L"PtaZipCode"), L"http://www.example.co.jp/郵便番号簿/");
    EXPECT_EQ(ReadLinkValue(HKEY_CURRENT_USER, kTestKey, nullptr), L"https://www.example.co.jp/news/");
}

TEST_F(WebLinkValues, AMissingKeyValueOrNonTextValueReadsEmpty) {
    const DWORD number = 1;
    ::RegSetValueExW(m_key, L"PtaCorvanta", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    EXPECT_EQ(ReadLinkValue(HKEY_CURRENT_USER, kTestKey, L"PtaCorvanta"), L"");
    EXPECT_EQ(ReadLinkValue(HKEY_CURRENT_USER, kTestKey, L"PtaCorvantaShop"), L"");
    EXPECT_EQ(ReadLinkValue(HKEY_CURRENT_USER, L"Software\\PortacdTests\\NoSuchKey", L"PORTACD"), L"");
}

// Setup writes at most 260 bytes: a longer value is not cut to a different address.
TEST_F(WebLinkValues, AValueLongerThanTheBufferReadsEmpty) {
    // 26 + 103 characters and the end mark make 130, or exactly 260 bytes; two more letters make
    // 264 and the value is refused.
    const std::wstring fits = L"https://www.example.co.jp/" + std::wstring(103, L'a');  // 129 characters + end
    const std::wstring over = fits + L"bb";
    SetText(L"PtaCanonPIXUS", fits);
    SetText(L"PtaEpsonHome", over);
    EXPECT_EQ(ReadLinkValue(HKEY_CURRENT_USER, kTestKey, L"PtaCanonPIXUS"), fits);
    EXPECT_EQ(ReadLinkValue(HKEY_CURRENT_USER, kTestKey, L"PtaEpsonHome"), L"");
}

// Without an address from setup the product's page is the program's own
// setting: its first value until the user's settings hold another.
TEST(HomePage, WithoutSetupTheProgramsSettingGivesTheAddress) {
    // Skipping here comes before the first change to the user's settings.
    if (!ReadLinkValue(HKEY_LOCAL_MACHINE, kWebLinksKey, L"PORTACD").empty())
        GTEST_SKIP() << "setup's address stands in this prefix";
    const std::wstring saved = ReadLinkValue(HKEY_CURRENT_USER, kHomePageSettingKey, kHomePageSetting);
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kHomePageSettingKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                nullptr),
              ERROR_SUCCESS);
    ::RegDeleteValueW(key, kHomePageSetting);
    std::wstring url;
    // The value was just deleted, so the built-in default must come back.
    EXPECT_TRUE(GetHomePageUrl(url));
    EXPECT_EQ(url, kHomePageSettingDefault);
    EXPECT_TRUE(IsWebAddress(url));

    // A second call must see the new value at once, so an address remembered from the first call
    // would fail here.
    const std::wstring moved = L"https://www.example.co.jp/ポルタカード/";
    ::RegSetValueExW(key, kHomePageSetting, 0, REG_SZ, reinterpret_cast<const BYTE*>(moved.c_str()),
                     static_cast<DWORD>((moved.size() + 1) * sizeof(wchar_t)));
    EXPECT_TRUE(GetHomePageUrl(url));
    EXPECT_EQ(url, moved);

    // The checks after the deletion are EXPECTs, so a failure still reaches this restoring. An
    // empty saved text means there was no value to put back.
    if (saved.empty())
        ::RegDeleteValueW(key, kHomePageSetting);
    else
        ::RegSetValueExW(key, kHomePageSetting, 0, REG_SZ, reinterpret_cast<const BYTE*>(saved.c_str()),
                         static_cast<DWORD>((saved.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
}

}  // namespace
