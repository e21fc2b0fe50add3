// Registry trees copied value by value and key by key, with large values
// and Japanese names, into a destination that already holds some values.
#include "print/RegistryTreeCopy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

// Copies registry trees between two sibling keys, old and new, under a root of the test's own, and
// reads the destination back through the registry itself. SetUp makes both keys empty and keeps
// them open in source and destination; the tests fill them through PutText and Create and read
// them through Text. Handles that a test makes with Create are its own to close, while TearDown
// closes the two shared ones and deletes the root with everything below it.
class RegistryTreeCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = pctest::UniqueName("RegistryTreeCopy");
        root_ = L"Software\\Corvanta\\Test\\" + std::wstring(name.begin(), name.end());
        source = Create(root_ + L"\\old");
        destination = Create(root_ + L"\\new");
    }
    void TearDown() override
    {
        // Closed before the tree is deleted, since a deleted key lingers until its last handle is
        // closed.
        RegCloseKey(source);
        RegCloseKey(destination);
        RegDeleteTreeW(HKEY_CURRENT_USER, root_.c_str());
    }
    // Makes missing keys along the path too, so a nested key needs only one call. A failure is
    // recorded and null returned, as a fatal assertion cannot be used in a function with a result.
    HKEY Create(const std::wstring& path)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        return key;
    }
    static void PutText(HKEY key, const wchar_t* name, const std::wstring& text)
    {
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    static std::wstring Text(HKEY key, const wchar_t* sub, const wchar_t* name)
    {
        wchar_t out[256] = {};
        DWORD size = sizeof out;
        if (RegGetValueW(key, sub, name, RRF_RT_REG_SZ, nullptr, out, &size) != ERROR_SUCCESS)
            return L"<none>";
        return out;
    }
    std::wstring root_;
    HKEY source = nullptr;
    HKEY destination = nullptr;
};

TEST_F(RegistryTreeCopyTest, AnEmptyKeyCopiesNothing)
{
    EXPECT_EQ(CopyRegistryTree(source, destination), S_OK);
    // Start at 9 so that the zeros below must have been written by the query.
    DWORD subkeys = 9, values = 9;
    ASSERT_EQ(QueryRegistryKeyInfo(destination, &subkeys, nullptr, &values, nullptr, nullptr), S_OK);
    EXPECT_EQ(subkeys, 0u);
    EXPECT_EQ(values, 0u);
}

TEST_F(RegistryTreeCopyTest, ValuesAndSubkeysArriveAndSameNamesAreOverwritten)
{
    PutText(source, L"用紙", L"はがき");
    PutText(destination, L"用紙", L"Ａ４");
    // Has no counterpart in the source: the copy adds and overwrites but removes nothing.
    PutText(destination, L"残す値", L"そのまま");
    const DWORD copies = 3;
    RegSetValueExW(source, L"Copies", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&copies), sizeof copies);
    // A value far larger than a stack buffer of the older code could hold.
    std::vector<BYTE> big(512 * 1024);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<BYTE>(i * 7);
    RegSetValueExW(source, L"DevMode", 0, REG_BINARY, big.data(), static_cast<DWORD>(big.size()));
    HKEY nested = Create(root_ + L"\\old\\Dialog\\印刷位置");
    PutText(nested, L"上へ", L"15");
    RegCloseKey(nested);

    ASSERT_EQ(CopyRegistryTree(source, destination), S_OK);
    EXPECT_EQ(Text(destination, nullptr, L"用紙"), L"はがき");
    EXPECT_EQ(Text(destination, nullptr, L"残す値"), L"そのまま");
    EXPECT_EQ(Text(destination, L"Dialog\\印刷位置", L"上へ"), L"15");
    DWORD read = 0, size = sizeof read;
    ASSERT_EQ(RegGetValueW(destination, nullptr, L"Copies", RRF_RT_REG_DWORD, nullptr, &read, &size), ERROR_SUCCESS);
    EXPECT_EQ(read, 3u);
    // 16 bytes longer than the original, so a copy that came out slightly too long is still read;
    // its size then shows in the comparison.
    std::vector<BYTE> back(big.size() + 16);
    DWORD bigSize = static_cast<DWORD>(back.size());
    ASSERT_EQ(RegGetValueW(destination, nullptr, L"DevMode", RRF_RT_REG_BINARY, nullptr, back.data(), &bigSize),
              ERROR_SUCCESS);
    back.resize(bigSize);
    EXPECT_EQ(back, big);
}

TEST_F(RegistryTreeCopyTest, AFailureStopsTheCopyAndKeepsWhatArrived)
{
    PutText(source, L"用紙", L"はがき");
    HKEY nested = Create(root_ + L"\\old\\宛名");
    PutText(nested, L"敬称", L"様");
    RegCloseKey(nested);
    struct Case {
        const char* what;
        REGSAM access;  // of the destination's handle
        DWORD options;  // the destination key's
        HRESULT result;
        std::wstring value, subkeyValue;
    };
    // The second case shows the order of the copy: the values arrive before the first subkey is
    // tried, and they are not taken back when it fails.
    const Case cases[] = {
        {"values cannot be written", KEY_READ, REG_OPTION_NON_VOLATILE, E_FAIL, L"<none>", L"<none>"},
        // A key that lasts only while the system runs cannot hold lasting subkeys.
        {"subkeys cannot be made: the values stay", KEY_ALL_ACCESS, REG_OPTION_VOLATILE, E_FAIL, L"はがき", L"<none>"},
        {"everything allowed", KEY_ALL_ACCESS, REG_OPTION_NON_VOLATILE, S_OK, L"はがき", L"様"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A destination for each case, since whether a key is volatile is settled when it is made
        // and leftovers would hide a failure.
        const std::wstring path = root_ + L"\\into" + std::to_wstring(++n);
        HKEY made = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, c.options, KEY_ALL_ACCESS, nullptr, &made,
                                  nullptr),
                  ERROR_SUCCESS);
        // The copy gets this handle with the case's rights, while made keeps full access for
        // reading the result.
        HKEY limited = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, c.access, &limited), ERROR_SUCCESS);
        EXPECT_EQ(CopyRegistryTree(source, limited), c.result) << c.what;
        RegCloseKey(limited);
        EXPECT_EQ(Text(made, nullptr, L"用紙"), c.value) << c.what;
        EXPECT_EQ(Text(made, L"宛名", L"敬称"), c.subkeyValue) << c.what;
        RegCloseKey(made);
    }
}

TEST_F(RegistryTreeCopyTest, NullKeysFail)
{
    EXPECT_EQ(CopyRegistryTree(nullptr, destination), E_FAIL);
    EXPECT_EQ(CopyRegistryTree(source, nullptr), E_FAIL);
    // A null key fails even when no result is asked for.
    EXPECT_EQ(QueryRegistryKeyInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), E_FAIL);
    DWORD n = 7;
    PutText(source, L"ab", L"xyz");
    ASSERT_EQ(QueryRegistryKeyInfo(source, nullptr, nullptr, nullptr, &n, nullptr), S_OK);
    // The name "ab" in bytes with its closing null: 2 * 2 + 2 = 6. The text "xyz" would give 8, so
    // the two lengths cannot be confused.
    EXPECT_EQ(n, 2u * 2 + 2);
}

}  // namespace
