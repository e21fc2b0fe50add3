// The list layout stores over a registry root of the test's own: checked
// block round trips, refusals that change nothing, and setup's layouts
// installed only while the user has none.
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/settings/ListLayoutStore.h"
#include "services/settings/ListPrintLayoutStore.h"
#include "services/settings/ListPrintPresetStore.h"
#include "services/settings/UserSettings.h"
#include "tests/app/SettingsTestRoot.h"

namespace {

// Runs the view, list print, simple print and preset stores through the same checks, then tests
// deletion and the installing of setup's layouts. Blocks are filled with a seeded pattern, written
// through a store or straight into the registry below it, and read back for a bytewise comparison.
// The StoreKind table lets the shared tests loop over the four kinds without knowing their
// classes. Setup's records sit in a machine branch beside the user root and must be written before
// a store is built, because a store fills an empty user section from there.
std::vector<unsigned char> Block(std::size_t size, unsigned char seed) {
    std::vector<unsigned char> block(size);
    // The step 7 has no common factor with 256, so the values repeat only after 256 bytes, and
    // blocks with seeds 1 and 99 differ at each index. Seed 1 gives 1, 8, 15 and so on.
    for (std::size_t i = 0; i < size; ++i)
        block[i] = static_cast<unsigned char>(seed + i * 7);
    return block;
}

class LayoutStoreTest : public ::testing::Test {
protected:
    // The root is declared ahead of the settings, so it exists before they open and is destroyed
    // after them.
    SettingsTestRoot root;
    CUserSettings settings;
    void SetUp() override { ASSERT_TRUE(settings.Open("PORTACD", "1.0")); }

    // Writes a block as setup would, into the machine section.
    void WriteSetupBlock(const char* section, const std::string& name, const std::vector<unsigned char>& block) {
        std::wstring user = root.UserRoot();
        // Five characters, the backslash and the four-letter last part of the user root, are cut
        // off to reach the Machine branch beside it. The section and the name are widened
        // character by character without decoding, so they have to be ASCII.
        std::wstring key = user.substr(0, user.size() - 5) + L"\\Machine\\PORTACD\\1.0\\User\\System\\" +
                           std::wstring(section, section + std::strlen(section)) + L"\\" +
                           std::wstring(name.begin(), name.end());
        // A failed ASSERT returns from this helper only; the calling test goes on and fails later
        // on the missing layout.
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Value", REG_BINARY, block.data(),
                                    static_cast<DWORD>(block.size())),
                  ERROR_SUCCESS);
    }
};

// One store kind seen through the same three operations.
struct StoreKind {
    const char* label;
    std::uint32_t size;
    // The size is passed apart from the buffer so that a test can claim a wrong length for a valid
    // block.
    std::function<bool(CUserSettings&, const char*, const void*, std::uint32_t)> set;
    std::function<bool(CUserSettings&, const char*, void*, std::uint32_t)> get;
    // Writes a record of any size straight into the user's settings.
    std::function<bool(CUserSettings&, const char*, const void*, std::uint32_t)> raw;
};

// Each lambda builds its own short-lived store, so a read cannot be answered from a store object
// left over from the write. The two list print kinds share class and size and differ only in the
// last flag, which picks the simple section when true.
std::vector<StoreKind> Kinds() {
    return {
        {"view", kViewLayoutSize,
         [](CUserSettings& s, const char* n, const void* b, std::uint32_t z) {
             return CListLayoutStore(s).SetViewLayout(n, b, z);
         },
         [](CUserSettings& s, const char* n, void* b, std::uint32_t z) {
             return CListLayoutStore(s).GetViewLayout(n, b, z);
         },
         [](CUserSettings& s, const char* n, const void* b, std::uint32_t z) { return s.SetViewLayout(n, b, z); }},
        {"list print", kListPrintLayoutSize,
         [](CUserSettings& s, const char* n, const void* b, std::uint32_t z) {
             return CListPrintLayoutStore(s).SetListPrintLayout(n, b, z, false);
         },
         [](CUserSettings& s, const char* n, void* b, std::uint32_t z) {
             return CListPrintLayoutStore(s).GetListPrintLayout(n, b, z, false);
         },
         [](CUserSettings& s, const char* n, const void* b, std::uint32_t z) {
             return s.SetListPrintLayout(n, b, z);
         }},
        {"list print simple", kListPrintLayoutSize,
         [](CUserSettings& s, const char* n, const void* b, std::uint32_t z) {
             return CListPrintLayoutStore(s).SetListPrintLayout(n, b, z, true);
         },
         [](CUserSettings& s, const char* n, void* b, std::uint32_t z) {
             return CListPrintLayoutStore(s).GetListPrintLayout(n, b, z, true);
         },
         [](CUserSettings& s, const char* n, const void* b, std::uint32_t z) {
             return s.SetListPrintSimple(n, b, z);
         }},
        {"preset", kListPrintLayoutSize,
         [](CUserSettings&, const char* n, const void* b, std::uint32_t z) {
             // The preset store is built without the settings object, so that parameter stays
             // unnamed here. The raw writer below still goes through the open settings and must
             // therefore spell out the section path itself.
             return CListPrintPresetStore().SetPreset(n, b, z);
         },
         [](CUserSettings&, const char* n, void* b, std::uint32_t z) {
             return CListPrintPresetStore().GetPreset(n, b, z);
         },
         [](CUserSettings& s, const char* n, const void* b, std::uint32_t z) {
             return s.Store().SetBinary((std::string("USER\\System\\LISTPRINTMANAGEPRE\\") + n).c_str(), "Value", b,
                                        z);
         }},
    };
}

TEST_F(LayoutStoreTest, RecordsRoundTripAndStayApart) {
    for (const StoreKind& kind : Kinds()) {
        SCOPED_TRACE(kind.label);
        auto first = Block(kind.size, 1);
        auto second = Block(kind.size, 99);
        ASSERT_TRUE(kind.set(settings, "一覧A", first.data(), kind.size));
        // Both records are stored before either is read; if the two names shared a place, the
        // first read would return the block with seed 99.
        ASSERT_TRUE(kind.set(settings, "一覧B", second.data(), kind.size));
        std::vector<unsigned char> read(kind.size, 0);
        ASSERT_TRUE(kind.get(settings, "一覧A", read.data(), kind.size));
        EXPECT_EQ(read, first);
        ASSERT_TRUE(kind.get(settings, "一覧B", read.data(), kind.size));
        EXPECT_EQ(read, second);
    }
}

TEST_F(LayoutStoreTest, ShortLongOrMisnamedRecordsAreRefusedAndChangeNothing) {
    for (const StoreKind& kind : Kinds()) {
        SCOPED_TRACE(kind.label);
        auto good = Block(kind.size, 5);
        // This valid record is the witness for the refusals below: it is read back after them and
        // must still carry seed 5.
        ASSERT_TRUE(kind.set(settings, "keep", good.data(), kind.size));

        // Writes of the wrong size or to a name that is not one sub-key.
        auto wrong = Block(kind.size + 1, 40);
        // The block is one byte longer than a record, so even the oversized claim in the next call
        // stays inside the vector.
        EXPECT_FALSE(kind.set(settings, "keep", wrong.data(), kind.size - 1));
        EXPECT_FALSE(kind.set(settings, "keep", wrong.data(), kind.size + 1));
        EXPECT_FALSE(kind.set(settings, "", good.data(), kind.size));
        // Backslashes in the name would lead out of the store's section to another key, so such a
        // name is refused and not resolved.
        EXPECT_FALSE(kind.set(settings, "..\\..\\State", good.data(), kind.size));
        EXPECT_FALSE(kind.set(settings, "keep", nullptr, kind.size));
        std::vector<unsigned char> read(kind.size, 0);
        ASSERT_TRUE(kind.get(settings, "keep", read.data(), kind.size));
        EXPECT_EQ(read, good);

        // Stored records of another size are not handed out.
        const std::uint32_t damaged[] = {0, 1, kind.size - 1, kind.size + 1, kind.size * 2};
        // The same name is overwritten in each pass, so the sizes are tried one after another on a
        // single record.
        for (std::uint32_t size : damaged) {
            SCOPED_TRACE(size);
            // The extra byte keeps the vector from being empty when size is 0, so data() still
            // points at real memory for the raw write.
            auto bad = Block(size + 1, 77);
            // The raw writer has to accept these sizes; otherwise the refusal below could simply
            // mean that no record was there.
            ASSERT_TRUE(kind.raw(settings, "damaged", bad.data(), size));
            // The buffer starts as 0xAB throughout while the bad record starts with 77, so a copy
            // of even its first byte before the refusal would show up in the comparison.
            std::vector<unsigned char> before(kind.size, 0xAB);
            std::vector<unsigned char> buffer = before;
            EXPECT_FALSE(kind.get(settings, "damaged", buffer.data(), kind.size));
            EXPECT_EQ(buffer, before);
        }
        // A caller's buffer of another size is refused too.
        std::vector<unsigned char> small(kind.size - 1, 0xCD);
        EXPECT_FALSE(kind.get(settings, "keep", small.data(), kind.size - 1));
        EXPECT_FALSE(kind.get(settings, "missing", read.data(), kind.size));
    }
}

TEST_F(LayoutStoreTest, DeletingNeedsAName) {
    auto block = Block(kViewLayoutSize, 3);
    CListLayoutStore views(settings);
    ASSERT_TRUE(views.SetViewLayout("a", block.data(), kViewLayoutSize));
    EXPECT_FALSE(views.DeleteViewLayout(""));
    EXPECT_FALSE(views.DeleteViewLayout(nullptr));
    EXPECT_FALSE(views.DeleteSenderViewLayout(""));
    // A count of 1 shows that none of the refused deletions removed the record or the section
    // holding it.
    EXPECT_EQ(views.GetViewLayoutCount(), 1);
    EXPECT_TRUE(views.DeleteViewLayout("a"));
    EXPECT_EQ(views.GetViewLayoutCount(), 0);

    auto print = Block(kListPrintLayoutSize, 3);
    CListPrintLayoutStore prints(settings);
    ASSERT_TRUE(prints.SetListPrintLayout("p", print.data(), kListPrintLayoutSize, true));
    EXPECT_FALSE(prints.DeleteListPrintLayout("", true));
    CString name;
    EXPECT_TRUE(prints.GetListPrintLayoutName(name, 0, true));
    // The same index fails with the flag false because the layout was stored in the simple section
    // only.
    EXPECT_FALSE(prints.GetListPrintLayoutName(name, 0, false));
    EXPECT_TRUE(prints.DeleteListPrintLayout("p", true));
    EXPECT_FALSE(prints.GetListPrintLayoutName(name, 0, true));
}

TEST_F(LayoutStoreTest, SetupViewLayoutsAreInstalledOnceWithTheSizeRead) {
    // One setup block has the full size and the other just 100 bytes, to show that installing does
    // not depend on the record length.
    auto full = Block(kViewLayoutSize, 11);
    auto shortBlock = Block(100, 22);
    WriteSetupBlock("VIEWMANAGE", "Standard", full);
    WriteSetupBlock("VIEWMANAGE", "short", shortBlock);
    {
        CListLayoutStore views(settings);
        // No install call was made, yet both setup records count as the user's own by the time the
        // store answers.
        EXPECT_EQ(views.GetViewLayoutCount(), 2);
        std::vector<unsigned char> read(kViewLayoutSize, 0);
        ASSERT_TRUE(views.GetViewLayout("Standard", read.data(), kViewLayoutSize));
        EXPECT_EQ(read, full);
        // The short record is read through the user settings, since the store refuses records of
        // another size. The buffer offers one byte more than a full layout, and the result of 100
        // proves that the record was not padded on the way.
        std::vector<unsigned char> raw(kViewLayoutSize + 1, 0);
        EXPECT_EQ(settings.GetViewLayout("short", raw.data(), kViewLayoutSize + 1), 100);
        EXPECT_TRUE(std::equal(shortBlock.begin(), shortBlock.end(), raw.begin()));

        // The user changes one and deletes the other.
        auto mine = Block(kViewLayoutSize, 200);
        ASSERT_TRUE(views.SetViewLayout("Standard", mine.data(), kViewLayoutSize));
        ASSERT_TRUE(views.DeleteViewLayout("short"));
    }
    CListLayoutStore again(settings);
    // True is returned although nothing is copied: the user still has one layout. The next test
    // gets false with no layout on either side, so the result must not be read as a sign that
    // records were just installed.
    EXPECT_TRUE(again.InstallDefaultViewLayouts());
    // The count stays at 1, so the deleted layout has not come back from setup's section.
    EXPECT_EQ(again.GetViewLayoutCount(), 1);
    std::vector<unsigned char> read(kViewLayoutSize, 0);
    ASSERT_TRUE(again.GetViewLayout("Standard", read.data(), kViewLayoutSize));
    EXPECT_EQ(read, Block(kViewLayoutSize, 200));
}

TEST_F(LayoutStoreTest, WithoutSetupLayoutsNothingIsInstalled) {
    CListLayoutStore views(settings);
    EXPECT_FALSE(views.InstallDefaultViewLayouts());
    EXPECT_EQ(views.GetViewLayoutCount(), 0);
}

TEST_F(LayoutStoreTest, SetupListPrintLayoutsFillEachEmptySection) {
    auto manage = Block(kListPrintLayoutSize, 1);
    auto simple = Block(kListPrintLayoutSize, 2);
    WriteSetupBlock("LISTPRINTMANAGE", "m", manage);
    WriteSetupBlock("LISTPRINTSIMPLE", "s", simple);
    // The user already has a simple layout of their own: only the other
    // section is filled.
    auto own = Block(kListPrintLayoutSize, 3);
    // This is written through the user settings before a print store exists, because a store built
    // first would already have filled the empty simple section with setup's layout.
    ASSERT_TRUE(settings.SetListPrintSimple("own", own.data(), kListPrintLayoutSize));

    CListPrintLayoutStore prints(settings);
    std::vector<unsigned char> read(kListPrintLayoutSize, 0);
    ASSERT_TRUE(prints.GetListPrintLayout("m", read.data(), kListPrintLayoutSize, false));
    EXPECT_EQ(read, manage);
    // Setup's simple layout must be absent here: the section held a record, so it was skipped as a
    // whole and not merged name by name.
    EXPECT_FALSE(prints.GetListPrintLayout("s", read.data(), kListPrintLayoutSize, true));
    ASSERT_TRUE(prints.GetListPrintLayout("own", read.data(), kListPrintLayoutSize, true));
    EXPECT_EQ(read, own);
}

}  // namespace
