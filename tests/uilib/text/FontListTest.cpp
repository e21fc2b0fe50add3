// The cached font lists under Wine: the IPA faces of the test prefix under
// their Japanese names, one enumeration per key, the kind filter, and a new
// enumeration once the cache is freed after a font was added.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "uilib/base/ProgramFolder.h"
#include "uilib/text/FontLists.h"
#include "uilib/text/QxFontListCache.h"
#include "uilib/text/WideString.h"

namespace {

std::vector<std::wstring> Names(const CQxFontList& list) {
    std::vector<std::wstring> names;
    // List positions count from 1 up to and including GetCount(); position 0 is not an entry.
    for (int i = 1; i <= list.GetCount(); ++i) {
        std::wstring name;
        list.GetName(i, name);
        names.push_back(name);
    }
    return names;
}

bool Holds(const std::vector<std::wstring>& names, const wchar_t* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Counts the enumerations while a test runs.
class CountingEnumeration {
public:
    // The lambda holds this object's address, so the object must stay in place while the
    // enumerator is installed. Lists already cached are not enumerated again and so go uncounted;
    // the fixture empties the cache before a test creates the counter.
    CountingEnumeration() {
        previous = SetFontEnumerator([this](HDC dc, DWORD flags, std::vector<QxFontRecord>& fonts) {
            ++count;
            keys.push_back(flags);
            // A simulated failure still counts and records its flags, but returns before the real
            // enumeration adds a font.
            return !failing && EnumerateInstalledFonts(dc, flags, fonts);
        });
    }
    // Puts the earlier enumerator back, since the installed one would otherwise refer to a
    // destroyed object.
    ~CountingEnumeration() { SetFontEnumerator(previous); }
    int count = 0;
    bool failing = false;
    std::vector<DWORD> keys;

private:
    QxFontEnumerator previous;
};

// A copy of a TrueType file whose names say "PCT" where they said "IPA", so
// that it installs as a family of its own.
std::string RenamedFont(std::string bytes) {
    // TrueType numbers are big-endian. The cast to uint8_t keeps a byte of 0x80 or more from being
    // sign-extended where char is signed.
    auto u16 = [&](size_t at) { return static_cast<std::uint16_t>((uint8_t(bytes[at]) << 8) | uint8_t(bytes[at + 1])); };
    auto u32 = [&](size_t at) { return (std::uint32_t(u16(at)) << 16) | u16(at + 2); };
    // The file header takes 12 bytes; a shorter text has no table count to read at offset 4.
    if (bytes.size() < 12)
        return {};
    // Directory entries of 16 bytes follow the header, so entry 2 starts at 12 + 32 = 44. The
    // second condition stops at the end of the data even when the stored count promises more
    // entries.
    for (size_t i = 0, tables = u16(4); i < tables && 12 + 16 * i + 16 <= bytes.size(); ++i) {
        size_t entry = 12 + 16 * i;
        if (bytes.compare(entry, 4, "name") != 0)
            continue;
        // Within an entry the tag is at 0, the table's offset at 8 and its length at 12.
        size_t offset = u32(entry + 8), length = u32(entry + 4 + 8);
        if (offset + length > bytes.size())
            return {};
        std::string table = bytes.substr(offset, length);
        // Names may be stored as two-byte or as one-byte characters, so both spellings are
        // replaced. The two-byte ones contain zero bytes and need the explicit length 6, or the
        // string would end at once. Old and new text are equally long, which keeps the table's
        // length and the offsets of the other tables valid.
        for (const auto& [from, to] : {std::pair<std::string, std::string>{std::string("\0I\0P\0A", 6),
                                                                           std::string("\0P\0C\0T", 6)},
                                       {"IPA", "PCT"}}) {
            for (size_t at = table.find(from); at != std::string::npos; at = table.find(from, at + to.size()))
                table.replace(at, from.size(), to);
        }
        bytes.replace(offset, length, table);
        return bytes;
    }
    // Without a name table the result is empty, which the caller takes as failure.
    return {};
}

class FontListTest : public ::testing::Test {
protected:
    // The cached lists outlive a single test, so they are dropped before and after each one;
    // otherwise a list made by an earlier test would hide enumerations and added fonts.
    void SetUp() override { FreeFontLists(); }
    void TearDown() override { FreeFontLists(); }
};

TEST_F(FontListTest, InstalledFacesUnderTheirJapaneseNames) {
    CQxFontList* list = GetFontList(0);
    ASSERT_NE(list, nullptr);
    std::vector<std::wstring> names = Names(*list);
    for (const wchar_t* face : {L"IPAゴシック", L"IPA Pゴシック", L"IPA明朝", L"IPA P明朝"})
        EXPECT_TRUE(Holds(names, face)) << WideToCp932(face);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // In a sorted list equal names are neighbours, so comparing neighbours finds every duplicate.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a name twice";
    for (const std::wstring& name : names)
        EXPECT_NE(name.front(), L'@') << WideToCp932(name) << ": vertical faces stay out";
    // The vector counts from 0 and the list from 1, hence the added 1.
    int gothic = static_cast<int>(std::find(names.begin(), names.end(), L"IPAゴシック") - names.begin()) + 1;
    EXPECT_EQ(list->GetValue(gothic), static_cast<DWORD>(TRUETYPE_FONTTYPE));
    EXPECT_EQ(FontRecordKind(*list->Record(gothic)), 1);

    EXPECT_EQ(IsFontAvailable(WideToCp932(L"IPA明朝").c_str(), 0, 0), 1);
    // Full-width letters make a different name: the lookup does not fold character widths.
    EXPECT_EQ(IsFontAvailable(WideToCp932(L"ＩＰＡ明朝").c_str(), 0, 0), 0);
    EXPECT_EQ(IsFontAvailable(nullptr, 0, 0), 0);
    // The card layout asks with these arguments for every face of a card it opens.
    EXPECT_EQ(IsFontAvailable(WideToCp932(L"IPAゴシック").c_str(), 0x1000, 0), 1);
    EXPECT_EQ(IsFontAvailable(WideToCp932(L"ＭＳ 明朝").c_str(), 0x1000, 0), 0);
}

// The Japanese list holds the faces that write Japanese and nothing else,
// the Western list the faces that write Latin text, the third both; a face
// of either counts as installed for the card layout.
TEST_F(FontListTest, JapaneseAndWesternFacesKeepToTheirLists) {
    CQxFontList* japanese = GetFontList(0);
    CQxFontList* western = GetFontList(2);
    CQxFontList* both = GetFontList(4);
    ASSERT_TRUE(japanese && western && both);
    const std::vector<std::wstring> j = Names(*japanese), w = Names(*western), b = Names(*both);
    const struct {
        const wchar_t* face;
        bool inJapanese, inWestern;
    } cases[] = {
        {L"IPA明朝", true, true},     {L"IPAゴシック", true, true}, {L"IPA P明朝", true, true},
        {L"IPA Pゴシック", true, true}, {L"Tahoma", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToCp932(c.face));
        EXPECT_EQ(Holds(j, c.face), c.inJapanese);
        EXPECT_EQ(Holds(w, c.face), c.inWestern);
        EXPECT_TRUE(Holds(b, c.face));
        EXPECT_EQ(IsFontAvailable(WideToCp932(c.face).c_str(), 0x1000, 0), 1);
    }
    for (const std::wstring& name : j)
        EXPECT_TRUE(Holds(b, name.c_str())) << WideToCp932(name);
    for (const std::wstring& name : w)
        EXPECT_TRUE(Holds(b, name.c_str())) << WideToCp932(name);
    // Faces in both lists are counted once. If the Japanese list held 4 faces, all of them also
    // among 5 Western ones, the third list would have 4 + 5 - 4 = 5.
    EXPECT_EQ(b.size(), j.size() + w.size() - static_cast<std::size_t>(std::count_if(j.begin(), j.end(), [&](const std::wstring& n) {
                                                    return Holds(w, n.c_str());
                                                })));
    EXPECT_LT(j.size(), w.size()) << "the faces without Japanese stay out of the Japanese list";
}

TEST_F(FontListTest, EachKeyEnumeratesOnce) {
    CountingEnumeration counting;
    CQxFontList* kind0 = GetFontList(0, FALSE, 0);
    ASSERT_NE(kind0, nullptr);
    EXPECT_EQ(GetFontList(0, TRUE, 2), kind0);  // later arguments change nothing
    // Kind 1 is refused before any enumeration, as the recorded flags below have no entry for it.
    EXPECT_EQ(GetFontList(1), nullptr);
    CQxFontList* kind2 = GetFontList(2, TRUE, 0);
    CQxFontList* kind4 = GetFontList(4);
    // Three entries in the order of the calls show that the repeated request for kind 0 came from
    // the cache.
    EXPECT_EQ(counting.keys, (std::vector<DWORD>{0xEA1F, 0x141F, 0xEE1F}));
    EXPECT_NE(kind2, kind4);

    CQxFontListCache cache;
    // Ten different keys fill the cache exactly to its first capacity.
    for (DWORD key = 0x100; key < 0x10A; ++key)
        ASSERT_NE(cache.GetList(key, 0, 0, 0), nullptr);
    EXPECT_EQ(cache.GetCapacity(), 10);
    counting.count = 0;
    // This key was built in the loop above, so finding it must not enumerate.
    EXPECT_NE(cache.GetList(0x105, 0, 0, 0), nullptr);
    EXPECT_EQ(counting.count, 0);
    ASSERT_NE(cache.GetList(0x200, 0, 0, 0), nullptr);  // the eleventh key
    // Room grows by five when the eleventh list needs a place.
    EXPECT_EQ(cache.GetCapacity(), 15);
    EXPECT_EQ(cache.GetCount(), 11);

    counting.failing = true;
    EXPECT_EQ(cache.GetList(0x300, 0, 0, 0), nullptr);
    EXPECT_EQ(cache.GetCount(), 11) << "a failed list is not kept";
    // The list for kind 0 made earlier is still cached and would be returned despite the failing
    // enumerator; freeing it forces a new attempt.
    FreeFontLists();
    EXPECT_EQ(GetFontList(0), nullptr);
    EXPECT_EQ(IsFontAvailable(WideToCp932(L"IPA明朝").c_str(), 0, 0), 0) << "without a list no face is known";
}

TEST_F(FontListTest, KindFilterKeepsOneKind) {
    CQxFontList all, kinds[3];
    ASSERT_TRUE(all.Enumerate(0x1F, 0, 0, 0));
    int sum = 0;
    for (int kind = 1; kind <= 3; ++kind) {
        CQxFontList& list = kinds[kind - 1];
        ASSERT_TRUE(list.Enumerate(0x1F, 0, 0, kind));
        // The filter is checked on the records themselves, so a list with the right size but wrong
        // fonts fails.
        for (int i = 1; i <= list.GetCount(); ++i)
            EXPECT_EQ(FontRecordKind(*list.Record(i)), kind);
        sum += list.GetCount();
    }
    EXPECT_GT(kinds[0].GetCount(), 0);
    // The three filtered lists add up to the unfiltered one, so no font is lost and none is
    // counted under two kinds.
    EXPECT_EQ(sum, all.GetCount());
    CQxFontList trueTypeOnly, withVertical;
    // Asking for TrueType by flag must give the same faces as filtering by kind 1.
    ASSERT_TRUE(trueTypeOnly.Enumerate(kQxFontsTrueType | kQxFontsNoVertical, 0, 0, 0));
    EXPECT_EQ(Names(trueTypeOnly), Names(kinds[0]));
    // The vertical faces are there to be left out.
    ASSERT_TRUE(withVertical.Enumerate(kQxFontsTrueType, 0, 0, 0));
    EXPECT_TRUE(Holds(Names(withVertical), L"@IPA明朝"));
    std::wstring untouched = L"前のまま";
    // Positions just outside the list, 0 and GetCount() + 1, leave the caller's string as it was.
    all.GetName(0, untouched);
    all.GetName(all.GetCount() + 1, untouched);
    EXPECT_EQ(untouched, L"前のまま");
    EXPECT_EQ(all.GetValue(0), 0u);
}

TEST_F(FontListTest, AnAddedFontShowsAfterTheListsAreFreed) {
    std::string source = pctest::OptionalPathFromEnvironment("PC_IPA_GOTHIC_FONT");
    if (source.empty())
        GTEST_SKIP() << "no IPA Gothic file in this build";
    std::string renamed = RenamedFont(pctest::ReadFileBytes(pctest::WindowsPath(source)));
    ASSERT_FALSE(renamed.empty());
    pctest::TempDir folder;
    std::filesystem::path file = folder / "pctgothic.ttf";
    pctest::WriteFileBytes(file, renamed);

    // Set up before the first list is requested, so that list's enumeration is counted too.
    CountingEnumeration counting;
    ASSERT_FALSE(Holds(Names(*GetFontList(0)), L"PCTゴシック"));
    // FR_PRIVATE limits the added font to this process, so other programs do not see it.
    ASSERT_GT(::AddFontResourceExW(file.c_str(), FR_PRIVATE, nullptr), 0);
    EXPECT_FALSE(Holds(Names(*GetFontList(0)), L"PCTゴシック")) << "the cached list stays as it was";
    FreeFontLists();
    std::vector<std::wstring> names = Names(*GetFontList(0));
    EXPECT_TRUE(Holds(names, L"PCTゴシック"));
    EXPECT_TRUE(Holds(names, L"IPAゴシック"));
    // One enumeration for the list before the font was added and one after the cache was freed;
    // the reads in between used the cache.
    EXPECT_EQ(counting.count, 2);
    EXPECT_EQ(IsFontAvailable(WideToCp932(L"PCTゴシック").c_str(), 0, 0), 1);
    ::RemoveFontResourceExW(file.c_str(), FR_PRIVATE, nullptr);
}

// The list of every font is made on the printer's device context when the
// printer module is beside the program, and gives that context back to the
// module when the lists are freed.
TEST_F(FontListTest, APrinterListGivesItsDeviceContextBack) {
    std::string standIn = pctest::OptionalPathFromEnvironment("PC_PRINTER_MODULE");
    if (standIn.empty())
        GTEST_SKIP() << "no printer module in this build";
    // The module is looked for beside the program, so the copy has to be there before the first
    // list is requested.
    const std::wstring beside = GetProgramFolderPath() + L"\\QNPRMN.DLL";
    ASSERT_TRUE(::CopyFileW(Cp932ToWide(pctest::WindowsPath(standIn)).c_str(), beside.c_str(), FALSE));
    ::SetEnvironmentVariableA("PC_PRN_CREATED", nullptr);
    ::SetEnvironmentVariableA("PC_PRN_DELETED", nullptr);
    HDC seen = nullptr;
    // Passes the request on unchanged and only remembers the device context it was made with.
    QxFontEnumerator previous = SetFontEnumerator([&seen](HDC dc, DWORD flags, std::vector<QxFontRecord>& fonts) {
        seen = dc;
        return EnumerateInstalledFonts(dc, flags, fonts);
    });
    // A variable that is not set reads as an empty text, which here means that the call has not
    // happened yet.
    auto noted = [](const char* name) {
        char text[32] = {};
        return ::GetEnvironmentVariableA(name, text, sizeof text) ? std::string(text) : std::string();
    };
    CQxFontList* list = GetFontList(0);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(seen, nullptr) << "enumerated on the printer's context";
    char handle[32];
    // The module writes its handles with the same %p format, so the texts can be compared
    // directly.
    std::snprintf(handle, sizeof handle, "%p", static_cast<void*>(seen));
    EXPECT_EQ(noted("PC_PRN_CREATED"), handle);
    EXPECT_TRUE(Holds(Names(*list), L"IPAゴシック"));
    // While the list is cached its device context stays open; only freeing the lists hands it
    // back.
    EXPECT_EQ(noted("PC_PRN_DELETED"), "");
    FreeFontLists();
    EXPECT_EQ(noted("PC_PRN_DELETED"), handle);
    SetFontEnumerator(previous);
    // Windows does not delete a DLL that is still loaded, so success also shows that the module
    // was let go. Left in place, the copy would make later tests enumerate on its context.
    EXPECT_TRUE(::DeleteFileW(beside.c_str()));
}

}  // namespace
