// The cache a toolbar reads pictures and strings through while it restores a
// state block: one load per picture, names matched without case, a full
// cache giving up its least used slot, failures not kept.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "uilib/bars/QxToolBitmapCache.h"

namespace {

// The loads that reached the loader, in order. The vector sizes tell a cache hit from a second
// load, because a hit adds nothing.
struct LoadCounter {
    std::vector<std::string> bitmaps;
    std::vector<std::uint32_t> strings;
};

// Both lambdas hold count by reference, so the LoadCounter must outlive the cache; the tests
// declare it first for that reason.
CQxToolBitmapCache MakeCache(LoadCounter& count) {
    return CQxToolBitmapCache(
        [&count](HMODULE, LPCSTR name) -> HBITMAP {
            // An integer resource is a number dressed as a pointer, so it must be recognised
            // before it is read as text. Id 345 is recorded as "#345".
            const std::string key = IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name)) : name;
            // Returns before the push, so a failed load leaves nothing in count.bitmaps.
            if (key == "MISSING")
                return nullptr;
            count.bitmaps.push_back(key);
            // Every load makes a new bitmap, so equal handles from two asks mean the second came
            // from the cache.
            return ::CreateBitmap(1, 1, 1, 32, nullptr);
        },
        [&count](HMODULE, std::uint32_t id, std::wstring& text) {
            count.strings.push_back(id);
            text = id == 65397 ? L"Homenestへ (Ctrl+H)" : L"住所録編集";
            return true;
        });
}

ToolResourceName Named(const char* name) { return ToolResourceName{0, name}; }

TEST(ToolBitmapCacheTest, APictureIsLoadedOnceForEveryAsker) {
    struct Ask {
        const char* what;
        ToolResourceName first, second;
        int firstKey, secondKey;
        HMODULE secondModule;
        // Loads expected after both asks: 1 when the second shares the first's picture, 2 when it
        // needs its own.
        size_t loads;
    };
    HMODULE self = ::GetModuleHandleA(nullptr);
    const Ask cases[] = {
        {"the same name twice", Named("TB24HELP"), Named("TB24HELP"), 3, 3, nullptr, 1},
        {"a name in other case", Named("TB24HELP"), Named("tb24help"), 3, 3, nullptr, 1},
        {"the same id twice", ToolResourceName{345, {}}, ToolResourceName{345, {}}, 3, 3, nullptr, 1},
        {"another key", Named("TB24HELP"), Named("TB24HELP"), 3, 0, nullptr, 2},
        {"another module", Named("TB24HELP"), Named("TB24HELP"), 3, 3, self, 2},
        {"an id and a name", ToolResourceName{345, {}}, Named("#345"), 3, 3, nullptr, 2},
    };
    for (const Ask& a : cases) {
        LoadCounter count;
        CQxToolBitmapCache cache = MakeCache(count);
        HBITMAP one = cache.Bitmap(nullptr, a.first, a.firstKey);
        HBITMAP two = cache.Bitmap(a.secondModule, a.second, a.secondKey);
        ASSERT_NE(one, nullptr) << a.what;
        EXPECT_EQ(count.bitmaps.size(), a.loads) << a.what;
        // The null check above matters here: two failed loads would also compare equal.
        EXPECT_EQ(one == two, a.loads == 1) << a.what;
    }
}

TEST(ToolBitmapCacheTest, AFullCacheGivesUpItsLeastUsedSlot) {
    LoadCounter count;
    CQxToolBitmapCache cache = MakeCache(count);
    std::vector<std::string> names;
    for (int i = 0; i < 16; ++i)
        names.push_back("STRIP" + std::to_string(i));
    // One use for each of the 16 names. The next loop gives fifteen of them a second use, which
    // leaves STRIP5 alone with one.
    for (const auto& name : names)
        cache.Bitmap(nullptr, Named(name.c_str()), 3);
    // Every slot but STRIP5's is asked for again.
    for (int i = 0; i < 16; ++i) {
        if (i != 5)
            cache.Bitmap(nullptr, Named(names[i].c_str()), 3);
    }
    EXPECT_EQ(count.bitmaps.size(), 16u);
    cache.Bitmap(nullptr, Named("STRIP16"), 3);  // the seventeenth
    EXPECT_EQ(count.bitmaps.size(), 17u);
    // STRIP4 has to be asked for before STRIP5, because loading STRIP5 again pushes another
    // picture out.
    cache.Bitmap(nullptr, Named("STRIP4"), 3);
    EXPECT_EQ(count.bitmaps.size(), 17u) << "a well-used picture stays";
    cache.Bitmap(nullptr, Named("STRIP5"), 3);
    EXPECT_EQ(count.bitmaps.size(), 18u) << "the least used one went";
}

TEST(ToolBitmapCacheTest, FailuresAreNotKeptAndStringsAreCachedToo) {
    LoadCounter count;
    CQxToolBitmapCache cache = MakeCache(count);
    EXPECT_EQ(cache.Bitmap(nullptr, Named("MISSING"), 3), nullptr);
    EXPECT_EQ(cache.Bitmap(nullptr, Named("MISSING"), 3), nullptr);
    const std::wstring* first = cache.String(nullptr, 65397);
    const std::wstring* again = cache.String(nullptr, 65397);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, L"Homenestへ (Ctrl+H)");
    // Compares the pointers, not the texts: the second ask returns the same stored string.
    EXPECT_EQ(first, again);
    EXPECT_EQ(count.strings.size(), 1u);
    // A string and a picture with the same number are different things.
    cache.Bitmap(nullptr, ToolResourceName{65397, {}}, 0);
    // The one entry is picture 65397; the two MISSING asks recorded nothing.
    EXPECT_EQ(count.bitmaps.size(), 1u);
}

}  // namespace
