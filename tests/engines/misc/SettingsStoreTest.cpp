// The settings store's handle table over an in-memory key store: what the
// profile classes rely on (failed reads so that defaults apply, sizes with a
// null buffer, writes that create keys, sub-key enumeration) and the flag word.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "misc/core/Cp932.h"
#include "misc/core/MemoryKeyStore.h"
#include "misc/core/SettingsStore.h"

using namespace qn::misc;

namespace {

// Drives the settings store over two in-memory key stores, one for each hive, so no real registry
// is involved. A test opens a store to get a handle, then reads and writes by handle, relative
// path and value name. Results are checked through the returned codes and by looking straight into
// the memory stores, where paths and text are UTF-16 while the handle calls take CP932. Handles
// from OpenStore and OpenKey are tied to their hive and are refused once closed.
std::string Sjis(const char* utf8) { return Utf8ToCp932(utf8); }

class SettingsStoreTest : public testing::Test {
protected:
    MemoryKeyStore user;
    MemoryKeyStore machine;
    // Must stay declared after user and machine, because members are constructed in that order.
    // The store works on these two objects and not on copies: a value a test puts into machine
    // later is found through it.
    SettingsStore store{user, machine};

    // Folds any negative result into "<missing>", so a closed handle looks the same as an absent
    // value; pass result to tell them apart.
    std::string ReadString(StoreHandle h, const char* keyPath, const char* name, int* result = nullptr)
    {
        char buf[64] = {};
        std::uint32_t size = sizeof buf;
        const int r = store.GetString(Hive::User, h, keyPath, name, buf, &size);
        if (result)
            *result = r;
        return r >= 0 ? std::string(buf) : std::string("<missing>");
    }
};

TEST_F(SettingsStoreTest, WriteFlagOpensAMissingStoreAndTheFirstWriteCreatesIt)
{
    const StoreHandle h = store.OpenStore(Hive::User, "PORTACD\\1.0", 1);
    ASSERT_NE(h, 0u);
    // The handle is valid although the key isn't there, so reads through it fail as missing until
    // something is written.
    EXPECT_FALSE(user.KeyExists(u"PORTACD\\1.0"));
    int result = 0;
    EXPECT_EQ(ReadString(h, "User\\System", "Sound", &result), "<missing>");
    EXPECT_EQ(result, kStoreMissing);

    EXPECT_EQ(store.SetString(h, "User\\System\\State", "Sound", "1"), kStoreOk);
    EXPECT_TRUE(user.KeyExists(u"PORTACD\\1.0\\User\\System\\State"));
    EXPECT_EQ(ReadString(h, "User\\System\\State", "Sound"), "1");
}

TEST_F(SettingsStoreTest, FlagWord)
{
    struct Row {
        std::uint32_t flags;
        bool opensMissing;
        bool createsAtOpen;
        bool writable;
    };
    // In these rows 1 opens a missing store and allows writing, and 0x10 or 0x20 added to it
    // creates the key at once. The last row is 0x21 in decimal.
    const Row rows[] = {{0, false, false, false},
                        {1, true, false, true},
                        {0x11, true, true, true},
                        {0x21, true, true, true},
                        {33, true, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.flags);
        // Fresh for each row: a key left by an earlier row would let flags 0 open the store that
        // should be missing.
        MemoryKeyStore fresh, none;
        SettingsStore s(fresh, none);
        const StoreHandle h = s.OpenStore(Hive::User, "Common\\Gradation", r.flags);
        EXPECT_EQ(h != 0, r.opensMissing);
        EXPECT_EQ(fresh.KeyExists(u"Common\\Gradation"), r.createsAtOpen);
        // Made by hand so that flags 0 can open it too, which leaves the write as the one thing
        // that differs between rows.
        fresh.CreateKey(u"Common\\Gradation");
        const StoreHandle h2 = s.OpenStore(Hive::User, "Common\\Gradation", r.flags);
        ASSERT_NE(h2, 0u);
        EXPECT_EQ(s.SetInt(h2, nullptr, "Count", 3) >= 0, r.writable);
        // Looks behind the result code: a refused write must leave no value.
        EXPECT_EQ(fresh.GetValue(u"Common\\Gradation", u"Count").has_value(), r.writable);
    }
}

TEST_F(SettingsStoreTest, ANullNameOpensTheMakersKey)
{
    const StoreHandle h = store.OpenStore(Hive::User, nullptr, 0x11);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(store.SetString(h, "Common", "Owner", "x"), kStoreOk);
    // The handle stands at the top of the hive's store, so the path Common has nothing in front of
    // it.
    EXPECT_TRUE(user.GetValue(u"Common", u"Owner").has_value());
}

TEST_F(SettingsStoreTest, StringReadsReportSizesInBytesWithTheTerminator)
{
    const StoreHandle h = store.OpenStore(Hive::User, "S", 0x11);
    const std::string text = Sjis("～①髙");
    ASSERT_EQ(store.SetString(h, nullptr, "Name", text.c_str()), kStoreOk);
    EXPECT_EQ(user.GetValue(u"S", u"Name")->text, Utf8ToUtf16("～①髙"));

    std::uint32_t size = 12345;
    EXPECT_EQ(store.GetString(Hive::User, h, nullptr, "Name", nullptr, &size), kStoreOk);
    // Three characters of two CP932 bytes each, plus the terminator.
    EXPECT_EQ(size, 7u);

    char small[6];
    size = sizeof small;
    // Six bytes would hold the text but not its terminator. The read is refused, and size then
    // tells how much room is needed.
    EXPECT_EQ(store.GetString(Hive::User, h, nullptr, "Name", small, &size), kStoreMoreData);
    EXPECT_EQ(size, 7u);

    char exact[7];
    size = sizeof exact;
    EXPECT_EQ(store.GetString(Hive::User, h, nullptr, "Name", exact, &size), kStoreOk);
    EXPECT_EQ(std::string(exact), text);
    EXPECT_EQ(store.GetString(Hive::User, h, nullptr, "Name", exact, nullptr), kStoreBadArgument);
}

TEST_F(SettingsStoreTest, BinaryAndIntegerValuesRoundTrip)
{
    const StoreHandle h = store.OpenStore(Hive::User, "Common\\ColorPalette", 0x21);
    const std::uint8_t block[] = {1, 0, 2, 0, 0xFF};
    ASSERT_EQ(store.SetBinary(h, "Table", "Colors", block, sizeof block), kStoreOk);
    std::uint8_t back[8] = {};
    std::uint32_t size = sizeof back;
    EXPECT_EQ(store.GetBinary(Hive::User, h, "Table", "Colors", back, &size), kStoreOk);
    EXPECT_EQ(size, sizeof block);
    EXPECT_EQ(std::memcmp(back, block, sizeof block), 0);
    // Null data with length 0 stores an empty value, which is present and reads back with size 0,
    // unlike a missing one.
    EXPECT_EQ(store.SetBinary(h, "Table", "Empty", nullptr, 0), kStoreOk);
    size = sizeof back;
    EXPECT_EQ(store.GetBinary(Hive::User, h, "Table", "Empty", back, &size), kStoreOk);
    EXPECT_EQ(size, 0u);

    ASSERT_EQ(store.SetInt(h, "Table", "Count", -7), kStoreOk);
    std::int32_t n = 0;
    EXPECT_EQ(store.GetInt(Hive::User, h, "Table", "Count", &n), kStoreOk);
    EXPECT_EQ(n, -7);
}

TEST_F(SettingsStoreTest, FailedReadsLeaveTheCallersValueForItsDefault)
{
    const StoreHandle h = store.OpenStore(Hive::User, "P", 0x11);
    store.SetInt(h, nullptr, "Number", 5);
    std::int32_t n = 42;
    EXPECT_EQ(store.GetInt(Hive::User, h, nullptr, "Missing", &n), kStoreMissing);
    // A missing key gives the same code as a missing value, and neither read touches the 42.
    EXPECT_EQ(store.GetInt(Hive::User, h, "NoSuchKey", "Number", &n), kStoreMissing);
    EXPECT_EQ(n, 42);
    // A value of another kind is not read as this one.
    char buf[8] = "keep";
    std::uint32_t size = sizeof buf;
    // The kind is checked before the buffer is written, so the old text survives.
    EXPECT_EQ(store.GetString(Hive::User, h, nullptr, "Number", buf, &size), kStoreWrongKind);
    EXPECT_EQ(std::string(buf), "keep");
    EXPECT_EQ(store.GetInt(Hive::User, h, nullptr, "Number", nullptr), kStoreBadArgument);
}

TEST_F(SettingsStoreTest, NamesAreCaseInsensitive)
{
    const StoreHandle h = store.OpenStore(Hive::User, "PORTACD\\1.0", 1);
    store.SetInt(h, "User\\System", "Sound", 1);
    std::int32_t n = 0;
    EXPECT_EQ(store.GetInt(Hive::User, h, "USER\\system", "SOUND", &n), kStoreOk);
    EXPECT_EQ(n, 1);
    // Flags 0 open existing keys alone, so a handle here proves that store names match without
    // case as well.
    const StoreHandle other = store.OpenStore(Hive::User, "portacd\\1.0", 0);
    EXPECT_NE(other, 0u);
}

TEST_F(SettingsStoreTest, KeysOpenOnlyWhenTheyExistAndReadRelativeToThemselves)
{
    const StoreHandle h = store.OpenStore(Hive::User, "PORTACD\\1.0", 1);
    EXPECT_EQ(store.OpenKey(Hive::User, h, "Layouts"), 0u);  // opening never creates
    EXPECT_FALSE(user.KeyExists(u"PORTACD\\1.0\\Layouts"));

    store.SetString(h, "Layouts\\First", "Title", "a");
    const StoreHandle k = store.OpenKey(Hive::User, h, "Layouts");
    ASSERT_NE(k, 0u);
    EXPECT_NE(k, h);
    EXPECT_EQ(ReadString(k, "First", "Title"), "a");
    // The same key with an empty path.
    const StoreHandle same = store.OpenKey(Hive::User, k, "");
    ASSERT_NE(same, 0u);
    EXPECT_EQ(ReadString(same, "First", "Title"), "a");
    // Closing a key leaves its store working.
    store.Close(Hive::User, k);
    store.Close(Hive::User, same);
    EXPECT_EQ(ReadString(h, "Layouts\\First", "Title"), "a");
    // The value is still there, as the read through h shows; it is the closed handle that is
    // refused.
    EXPECT_EQ(ReadString(k, "First", "Title"), "<missing>");
}

TEST_F(SettingsStoreTest, EnumeratesSubKeysUntilPastTheEnd)
{
    const StoreHandle h = store.OpenStore(Hive::User, "PORTACD\\1.0", 1);
    const std::string kana = Sjis("年賀状");
    for (const std::string& name : {std::string("Beta"), std::string("alpha"), kana})
        store.SetInt(h, ("Layouts\\" + name).c_str(), "Id", 1);
    // A value in Layouts itself must not be counted among its sub-keys, so the loop still ends at
    // index 3.
    store.SetInt(h, "Layouts", "NotAKey", 1);
    const StoreHandle k = store.OpenKey(Hive::User, h, "Layouts");

    std::set<std::string> names;
    char buf[260];
    std::uint32_t index = 0;
    for (;; ++index) {
        std::uint32_t size = sizeof buf;
        if (store.EnumSubKey(Hive::User, k, index, buf, &size) != kStoreOk)
            break;
        // The returned size counts the terminator, as it does for string reads.
        EXPECT_EQ(size, std::string(buf).size() + 1);
        names.insert(buf);
    }
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(names, (std::set<std::string>{"Beta", "alpha", kana}));

    // Too small for any of the three names: "alpha" needs 5 bytes and a terminator.
    std::uint32_t size = 3;
    EXPECT_EQ(store.EnumSubKey(Hive::User, k, 0, buf, &size), kStoreMoreData);
    EXPECT_EQ(size, 6u);  // "alpha" sorts first, as the registry does
    EXPECT_EQ(store.EnumSubKey(Hive::User, k, 99, buf, &size), kStoreMissing);
}

TEST_F(SettingsStoreTest, DeleteTreeRemovesAKeyOrEmptiesTheHandlesOwn)
{
    const StoreHandle h = store.OpenStore(Hive::User, "Common\\Filer", 0x21);
    // A gets both a sub-key and a value of its own, so its removal has to take the whole tree,
    // while C beside it must stay.
    store.SetInt(h, "A\\B", "x", 1);
    store.SetInt(h, "A", "y", 1);
    store.SetInt(h, "C", "z", 1);
    EXPECT_EQ(store.DeleteTree(h, "A"), kStoreOk);
    EXPECT_FALSE(user.KeyExists(u"Common\\Filer\\A"));
    EXPECT_TRUE(user.KeyExists(u"Common\\Filer\\C"));
    EXPECT_EQ(store.DeleteTree(h, "A"), kStoreMissing);

    // A null path clears what lies below the handle's key but keeps the key, so h goes on working
    // and can write D afterwards.
    EXPECT_EQ(store.DeleteTree(h, nullptr), kStoreOk);
    EXPECT_TRUE(user.KeyExists(u"Common\\Filer"));
    EXPECT_FALSE(user.KeyExists(u"Common\\Filer\\C"));
    EXPECT_TRUE(user.KeyExists(u"Common"));

    const StoreHandle ro = store.OpenStore(Hive::User, "Common", 0);
    store.SetInt(h, "D", "w", 1);
    EXPECT_EQ(store.DeleteTree(ro, "Filer"), kStoreReadOnly);
    EXPECT_TRUE(user.KeyExists(u"Common\\Filer\\D"));
}

TEST_F(SettingsStoreTest, HandlesAreCheckedAndReleased)
{
    const StoreHandle u = store.OpenStore(Hive::User, "X", 0x11);
    // Put straight into the memory store, since a machine handle can't write and opening one needs
    // an existing key.
    machine.SetValue(u"Common\\SETUP\\Folder", u"PORTACD", KeyValue::String(u"C:\\PORTACD"));
    const StoreHandle m = store.OpenStore(Hive::Machine, "Common\\SETUP\\Folder", 0x11);
    ASSERT_NE(u, 0u);
    ASSERT_NE(m, 0u);
    EXPECT_EQ(store.OpenHandleCount(), 2u);

    char buf[260];
    std::uint32_t size = sizeof buf;
    EXPECT_EQ(store.GetString(Hive::Machine, m, nullptr, "PORTACD", buf, &size), kStoreOk);
    EXPECT_EQ(std::string(buf), "C:\\PORTACD");
    // Machine stores are read-only whatever the flags, and a handle only works with its own hive.
    EXPECT_EQ(store.SetString(m, nullptr, "PORTACD", "D:\\"), kStoreBadHandle);
    // m is still open here; asking for it under the user hive is what makes it a bad handle.
    EXPECT_EQ(store.GetString(Hive::User, m, nullptr, "PORTACD", buf, &size), kStoreBadHandle);
    store.Close(Hive::User, m);  // the wrong hive's close leaves it open
    EXPECT_EQ(store.OpenHandleCount(), 2u);
    EXPECT_EQ(store.OpenStore(Hive::Machine, "Common\\Missing", 0), 0u);

    store.Close(Hive::User, u);
    store.Close(Hive::Machine, m);
    // Reaching 0 also shows that the failed open above left no entry in the table.
    EXPECT_EQ(store.OpenHandleCount(), 0u);
    EXPECT_EQ(store.SetInt(u, nullptr, "n", 1), kStoreBadHandle);
    // A failed open returns 0, so a caller that goes on with it gets an error code from the read.
    EXPECT_EQ(store.GetString(Hive::User, 0, nullptr, "n", buf, &size), kStoreBadHandle);
    // A new handle never reuses a closed one.
    EXPECT_NE(store.OpenStore(Hive::User, "X", 0), u);
}

TEST_F(SettingsStoreTest, WriteMakerStringCreatesKeysInTheChosenHive)
{
    // Needs no open handle: the hive and the path below the maker's key are given directly, and
    // missing levels are made on the way.
    EXPECT_EQ(store.WriteMakerString(Hive::Machine, "Common\\FileList", "1", "C:\\a.pcd"), kStoreOk);
    EXPECT_EQ(machine.GetValue(u"Common\\FileList", u"1")->text, u"C:\\a.pcd");
    EXPECT_FALSE(user.KeyExists(u"Common"));
    const StoreHandle m = store.OpenStore(Hive::Machine, "Common\\FileList", 0);
    char buf[32];
    std::uint32_t size = sizeof buf;
    EXPECT_EQ(store.GetString(Hive::Machine, m, nullptr, "1", buf, &size), kStoreOk);
    // Null text is refused as a bad argument; it isn't stored as an empty string.
    EXPECT_EQ(store.WriteMakerString(Hive::User, "Common\\URLFileList", "1", nullptr), kStoreBadArgument);
}

}  // namespace
