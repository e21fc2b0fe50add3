// The paper lists over the shipped dictionary: display order, makers and
// postcard kinds as the panels show them, the key of a chosen paper, and
// the size and label-count texts.
#include "print/PaperDictionaryLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintTestSupport.h"
#include "TestSupport.h"

namespace {

class PaperListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        printtest::UseShippedPaperDictionary(dir.path());
        list = CreateWindowExW(0, L"LISTBOX", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override { DestroyWindow(list); }
    std::vector<std::wstring> Lines() const
    {
        std::vector<std::wstring> lines;
        for (int i = 0, n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); i < n; ++i) {
            wchar_t text[128] = {};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            lines.emplace_back(text);
        }
        return lines;
    }
    pctest::TempDir dir;
    HWND list = nullptr;
};

TEST_F(PaperListsTest, KeysComeInDisplayOrder)
{
    const auto keys = GetPaperKeyList();
    ASSERT_TRUE(keys.has_value());
    // Only the entries, in their order: label sheet 33 before 31, the
    // keys between 43 and 134 that hold nothing left out.
    const std::vector<int>& used = *keys;
    EXPECT_EQ(used.size(), 27u);
    EXPECT_EQ(used.front(), 0);
    const auto at = [&](int key) { return std::find(used.begin(), used.end(), key) - used.begin(); };
    EXPECT_LT(at(20), at(30));
    EXPECT_LT(at(33), at(31));
    EXPECT_LT(at(134), at(135));
}

TEST_F(PaperListsTest, ListsShowWhatThePanelsOffer)
{
    int first = -1;
    ASSERT_EQ(FillPostcardKindList(u"はがき", list, &first, false, false), 0u);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"通常はがき", L"通常はがき（インクジェット紙）", L"年賀はがき",
                                                  L"年賀はがき（インクジェット紙）", L"年賀はがき（インクジェット写真用）",
                                                  L"私製はがき", L"４面付はがき", L"市販はがき"}));
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    ASSERT_EQ(FillPostcardKindList(u"はがき", list, &first, true, false), 0u);
    EXPECT_EQ(first, 6);
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"往復はがき（往信）", L"往復はがき（返信）", L"市販はがき"}));
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    ASSERT_EQ(FillPostcardKindList(u"はがき", list, &first, false, true), 0u);
    EXPECT_EQ(Lines().size(), 4u) << "stops at four, without the closing lines";
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    // Label sheets 30-33 share one maker: one line.
    ASSERT_EQ(FillPaperMakerList(u"タック", list, &first), 0u);
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"汎用"});
    EXPECT_EQ(first, 30);
}

TEST_F(PaperListsTest, AChosenPaperFindsItsKey)
{
    struct Case {
        const char* name;
        int panel;
        std::u16string kind, product, maker, makerProduct;
        int key;
    };
    const Case cases[] = {
        {"年賀はがき", 1, u"年賀はがき", u"", u"", u"", 2},
        {"no kind: the first postcard", 1, u"", u"", u"", u"", 0},
        {"four-up sheet", 1, u"４面付はがき", u"", u"", u"", 8},
        {"commercial postcard, any maker", 1, u"市販はがき", u"", u"", u"", 9},
        {"長形4号", 2, u"長形4号", u"", u"", u"", 21},
    };
    for (const Case& c : cases) {
        int key = -1;
        EXPECT_EQ(FindPaperKey(key, c.panel, c.kind, c.product, c.maker, c.makerProduct), 0u) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
    }
    int key = -1;
    EXPECT_EQ(FindPaperKey(key, 1, u"存在しないはがき", u"", u"", u""), kPaperListFailed);
    EXPECT_EQ(FindPaperKey(key, 4, u"", u"", u"", u""), kPaperListFailed);
}

TEST(PaperTexts, SizesCountsAndChoices)
{
    EXPECT_EQ(FormatPaperSizeMm(1000, 1480), L"100.0 x 148.0 mm");
    EXPECT_EQ(FormatPaperSizeMm(1480, 1000), L"148.0 x 100.0 mm");
    EXPECT_EQ(FormatPaperSizeMm(1205, 2350), L"120.5 x 235.0 mm");
    PcxDocumentData data{};
    data.labelCounts[0] = 6;
    data.labelCounts[1] = 2;
    EXPECT_EQ(FormatLabelCount(data), L"2 x 6 枚");
    struct Case {
        int choice, code, offset, result;
    };
    for (const Case c : {Case{2, 101, 0, 3}, Case{3, 101, 0, 5}, Case{4, 101, 0, 2}, Case{5, 101, 0, 4},
                         Case{1, 101, 0, 1}, Case{2, 101, 6, 8}, Case{1, 201, 20, 21}, Case{0, 302, 30, 30},
                         Case{1, 103, 0, -1}})
        EXPECT_EQ(MapPaperChoice(c.choice, c.code, c.offset), c.result) << c.choice << "/" << c.code;
}

}  // namespace
