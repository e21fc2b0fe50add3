/*
 * Checks that strings and dialog templates are taken from a chain of resource modules before the
 * program's own, using a module whose ids partly overlap the program's. The fixture takes the
 * chain from the application object and empties it around each case, so a case starts with exactly
 * one module listed. The last test stands apart and computes where the pixels begin in a packed
 * bitmap.
 */
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/base/QxResourceModuleList.h"
#include "uilib/base/QxWinApp.h"
#include "uilib/base/ResourceChain.h"
#include "uilib/text/WideString.h"

namespace {

class ResourceChainTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CQxWinApp::GetQxApp(), nullptr);
        chain = CQxWinApp::GetQxApp()->CreateResourceModules();
        // The list is reached through the application and not deleted here; entries left by
        // earlier tests would otherwise be searched as well.
        chain->RemoveAll();
        module = chain->Load(TestFile("chainmodule.dll").c_str());
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override { chain->RemoveAll(); }
    CQxResourceModuleList* chain = nullptr;
    HMODULE module = nullptr;
};

TEST_F(ResourceChainTest, StringsComeFromTheChainAndEmptyEntriesAreMissing) {
    struct Case {
        // Windows stores strings in blocks of 16, so 32 to 47 share block 32 / 16 + 1 = 3. The
        // chain holds that block and answers for all of it: its empty 33 counts as missing and the
        // caller's text stays. Id 24578 lies in block 1537, which only the program has.
        UINT id;
        int found;
        const char* text;
    } cases[] = {
        {32, 1, "chain"},     // both hold it: the chain wins
        {33, 0, "unchanged"}, // the chain's block has it empty
        {34, 1, "third"},
        {24578, 1, "\x83\x65\x83\x58\x83\x67"},  // only the program holds that block
        {5000, 0, "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CString text("unchanged");
        EXPECT_EQ(LoadChainString(text, c.id), c.found);
        EXPECT_STREQ(text, c.text);
    }
    CWideString wide;
    EXPECT_EQ(LoadChainStringWide(wide, 32), 1);
    EXPECT_EQ(wide.CompareAnsi("chain"), 0);
}

TEST_F(ResourceChainTest, TemplatesComeFromTheChainFirst) {
    struct Case {
        UINT id;
        const char* caption;
    } cases[] = {{200, "chain"}, {201, "program only"}};
    for (const Case& c : cases) {
        CQxDialog dialog(c.id);
        ASSERT_TRUE(dialog.Create(c.id));
        char caption[64] = {};
        ::GetWindowTextA(dialog.m_hWnd, caption, sizeof caption);
        EXPECT_STREQ(caption, c.caption);
        dialog.DestroyWindow();
    }
}

TEST_F(ResourceChainTest, ReleasedModuleReloadsOnTheNextLookup) {
    CQxResourceModule* entry = chain->Find(TestFile("CHAINMODULE.DLL").c_str());  // any case
    ASSERT_NE(entry, nullptr);
    // Release unloads the module but keeps its entry listed, so the next lookup can load it again.
    // The handle taken in SetUp must not be used after this.
    EXPECT_TRUE(entry->Release());
    EXPECT_EQ(entry->GetModule(), nullptr);
    HMODULE found = FindResourceModule(MAKEINTRESOURCEA(200), MAKEINTRESOURCEA(5));
    EXPECT_NE(found, nullptr);
    EXPECT_EQ(found, entry->GetModule());
}

TEST_F(ResourceChainTest, UnloadingByPathAndHandle) {
    EXPECT_TRUE(chain->Unload("no such module"));  // nothing listed: 1
    EXPECT_TRUE(chain->Unload(TestFile("chainmodule.dll").c_str()));
    EXPECT_EQ(chain->GetCount(), 0);
    EXPECT_FALSE(chain->UnloadByHandle(nullptr));  // empty list
    // A failed load leaves no entry behind, so later lookups do not meet a module that cannot be
    // loaded.
    EXPECT_EQ(chain->Load("missing.dll"), nullptr);
    EXPECT_EQ(chain->GetCount(), 0);
}

TEST(PackedDibTest, BitsFollowHeaderColoursAndMasks) {
    struct Case {
        WORD bits;
        DWORD compression;
        DWORD used;
        // The bits follow a 40-byte header, 3 masks of 4 bytes for BI_BITFIELDS, and 4 bytes per
        // colour. With no colours given, 8 bits mean 256 of them: 40 + 1024 = 1064. At 24 bits
        // only stated colours count, so masks and 2 colours give 40 + 12 + 8 = 60.
        DWORD offset;
    } cases[] = {{8, BI_RGB, 0, 40 + 256 * 4}, {4, BI_RGB, 3, 40 + 3 * 4}, {24, BI_BITFIELDS, 0, 40 + 3 * 4},
                 {24, BI_BITFIELDS, 2, 40 + 5 * 4}, {24, BI_RGB, 0, 40}};
    for (const Case& c : cases) {
        BITMAPINFOHEADER header{};
        header.biSize = 40;
        header.biBitCount = c.bits;
        header.biCompression = c.compression;
        header.biClrUsed = c.used;
        EXPECT_EQ(PackedDibBitsOffset(header), c.offset);
    }
}

}  // namespace
