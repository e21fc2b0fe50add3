// The registry store keeps the keys it reads from open: what it reads must
// still be what the registry holds when the value, or the key itself, was
// changed behind it, by this store or by anyone else.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "misc/win/RegistryKeyStore.h"

using namespace qn::misc;

namespace {

std::wstring AsciiWide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

class KeptKeys : public testing::Test {
public:
    const std::wstring root = L"Software\\Corvanta\\" + AsciiWide(pctest::UniqueName("KeptKeys"));
    RegistryKeyStore store{HKEY_CURRENT_USER, root};

    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str()); }

    // Writes straight into the registry, past the store.
    void WriteOutside(const std::wstring& key, const wchar_t* name, const std::wstring& text)
    {
        HKEY h = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (root + key).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(h);
    }

    std::u16string Read(const char16_t* key, const char16_t* name)
    {
        const auto value = store.GetValue(key, name);
        if (!value)
            return u"<missing>";
        return value->kind == ValueKind::String ? value->text : u"<not text>";
    }
};

struct ChangeCase {
    const char* what;
    std::function<void(KeptKeys&)> change;
    const char16_t* expected;
};

TEST_F(KeptKeys, AReadAfterAChangeSeesTheChange)
{
    const ChangeCase cases[] = {
        {"set through the store", [](KeptKeys& t) { t.store.SetValue(u"User\\State", u"Sender", KeyValue::String(u"鈴木花子")); },
         u"鈴木花子"},
        {"set from outside", [](KeptKeys& t) { t.WriteOutside(L"\\User\\State", L"Sender", L"髙橋一郎"); }, u"髙橋一郎"},
        {"key deleted and made again from outside",
         [](KeptKeys& t) {
             RegDeleteTreeW(HKEY_CURRENT_USER, (t.root + L"\\User").c_str());
             t.WriteOutside(L"\\User\\State", L"Sender", L"渡邊さくら");
         },
         u"渡邊さくら"},
        {"key deleted through the store and made again",
         [](KeptKeys& t) {
             t.store.DeleteTree(u"User", false);
             t.store.SetValue(u"User\\State", u"Sender", KeyValue::String(u"長谷川健"));
         },
         u"長谷川健"},
        {"key deleted from outside", [](KeptKeys& t) { RegDeleteTreeW(HKEY_CURRENT_USER, (t.root + L"\\User").c_str()); },
         u"<missing>"},
        {"value deleted through the parent's tree",
         [](KeptKeys& t) { t.store.DeleteTree(u"User\\State", true); }, u"<missing>"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(store.SetValue(u"User\\State", u"Sender", KeyValue::String(u"山田太郎")));
        ASSERT_EQ(Read(u"User\\State", u"Sender"), u"山田太郎");  // the key is kept open from here
        c.change(*this);
        EXPECT_EQ(Read(u"User\\State", u"Sender"), c.expected);
    }
}

TEST_F(KeptKeys, ValuesOfEverySizeAndKindReadWhole)
{
    const std::u16string longText(3000, u'謹');
    std::vector<std::uint8_t> block(5000);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(store.SetValue(u"State", u"Short", KeyValue::String(u"賀")));
    ASSERT_TRUE(store.SetValue(u"State", u"Long", KeyValue::String(longText)));
    ASSERT_TRUE(store.SetValue(u"State", u"Block", KeyValue::Binary(block)));
    ASSERT_TRUE(store.SetValue(u"State", u"Empty", KeyValue::String(u"")));
    ASSERT_TRUE(store.SetValue(u"State", u"Mode", KeyValue::Int(2)));
    EXPECT_EQ(Read(u"State", u"Short"), u"賀");
    EXPECT_EQ(Read(u"State", u"Long"), longText);
    EXPECT_EQ(Read(u"State", u"Empty"), u"");
    const auto read = store.GetValue(u"State", u"Block");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bytes, block);
    const auto mode = store.GetValue(u"State", u"Mode");
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->number, 2u);
    // A value that grows past what was read before is read whole too.
    ASSERT_TRUE(store.SetValue(u"State", u"Short", KeyValue::String(longText + u"！")));
    EXPECT_EQ(Read(u"State", u"Short"), longText + u"！");
    // Names compare without case: one key, whatever the spelling.
    EXPECT_EQ(Read(u"STATE", u"mode"), u"<not text>");
    EXPECT_EQ(Read(u"state", u"Missing"), u"<missing>");
}

TEST_F(KeptKeys, AKeyMissingAtTheFirstReadIsFoundOnceMade)
{
    EXPECT_EQ(Read(u"Later", u"Name"), u"<missing>");
    WriteOutside(L"\\Later", L"Name", L"後で作った");
    EXPECT_EQ(Read(u"Later", u"Name"), u"後で作った");
}

// Whether a key is there is asked before its values are read (and keeps it
// open for them): the answer follows the registry like a read does.
TEST_F(KeptKeys, AKeysPresenceFollowsChangesBehindTheStore)
{
    struct Case {
        const char* what;
        std::function<void(KeptKeys&)> change;
        bool exists;
        const char16_t* value;  // what a read finds then
    };
    const Case cases[] = {
        {"nothing changed", [](KeptKeys&) {}, true, u"殿"},
        {"deleted from outside", [](KeptKeys& t) { RegDeleteTreeW(HKEY_CURRENT_USER, (t.root + L"\\Dialog").c_str()); },
         false, u"<missing>"},
        {"deleted through the store", [](KeptKeys& t) { t.store.DeleteTree(u"Dialog\\17", false); }, false,
         u"<missing>"},
        {"deleted and made again from outside",
         [](KeptKeys& t) {
             RegDeleteTreeW(HKEY_CURRENT_USER, (t.root + L"\\Dialog").c_str());
             t.WriteOutside(L"\\Dialog\\17", L"7", L"様");
         },
         true, u"様"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str());
        EXPECT_FALSE(store.KeyExists(u"Dialog\\17")) << "never made";
        WriteOutside(L"\\Dialog\\17", L"7", L"殿");
        ASSERT_TRUE(store.KeyExists(u"Dialog\\17")) << "made since the last answer";
        c.change(*this);
        EXPECT_EQ(store.KeyExists(u"Dialog\\17"), c.exists);
        EXPECT_EQ(Read(u"Dialog\\17", u"7"), c.value);
    }
}

// Within a read pass a key found missing is not looked for again (a record
// never saved reads each of its values from it): a write through the store
// or the pass's end makes the store look again.
TEST_F(KeptKeys, AKeyMissingInAReadPassIsLookedForAgainAfterAWriteOrThePass)
{
    struct Case {
        const char* what;
        std::function<void(KeptKeys&)> make;
        const char16_t* inPass;  // read again within the pass
    };
    const Case cases[] = {
        {"made from outside", [](KeptKeys& t) { t.WriteOutside(L"\\Dialog\\34", L"3", L"御中"); }, u"<missing>"},
        {"written through the store",
         [](KeptKeys& t) { t.store.SetValue(u"Dialog\\34", u"3", KeyValue::String(u"御中")); }, u"御中"},
        {"made through the store, written from outside",
         [](KeptKeys& t) {
             t.store.CreateKey(u"Dialog\\34");
             t.WriteOutside(L"\\Dialog\\34", L"3", L"御中");
         },
         u"御中"},
        {"a key above written through the store",
         [](KeptKeys& t) {
             t.store.SetValue(u"Dialog", u"Count", KeyValue::Int(1));
             t.WriteOutside(L"\\Dialog\\34", L"3", L"御中");
         },
         u"御中"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str());
        store.BeginReadPass();
        store.BeginReadPass();  // passes nest
        EXPECT_EQ(Read(u"Dialog\\34", u"3"), u"<missing>");
        EXPECT_FALSE(store.KeyExists(u"Dialog\\34"));
        c.make(*this);
        EXPECT_EQ(Read(u"Dialog\\34", u"3"), c.inPass);
        store.EndReadPass();
        EXPECT_EQ(Read(u"Dialog\\34", u"3"), c.inPass) << "the outer pass goes on";
        store.EndReadPass();
        EXPECT_EQ(Read(u"Dialog\\34", u"3"), u"御中") << "after the pass";
        EXPECT_TRUE(store.KeyExists(u"Dialog\\34"));
    }
    // Outside a pass nothing missing is remembered.
    RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str());
    EXPECT_EQ(Read(u"Dialog\\16", u"1"), u"<missing>");
    WriteOutside(L"\\Dialog\\16", L"1", L"様方");
    EXPECT_EQ(Read(u"Dialog\\16", u"1"), u"様方");
}

TEST_F(KeptKeys, DeletingOneKeyLeavesItsNamesakesRead)
{
    ASSERT_TRUE(store.SetValue(u"Dialog\\1", u"Pos", KeyValue::String(u"一")));
    ASSERT_TRUE(store.SetValue(u"Dialog\\16", u"Pos", KeyValue::String(u"十六")));
    ASSERT_EQ(Read(u"Dialog\\1", u"Pos"), u"一");
    ASSERT_EQ(Read(u"Dialog\\16", u"Pos"), u"十六");
    ASSERT_TRUE(store.DeleteTree(u"Dialog\\1", false));
    EXPECT_EQ(Read(u"Dialog\\1", u"Pos"), u"<missing>");
    EXPECT_EQ(Read(u"Dialog\\16", u"Pos"), u"十六");
}

}  // namespace
