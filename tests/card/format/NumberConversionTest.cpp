// Number conversion of the address side: the card's two words, applying
// settings to a card filled from a record (what the frames then show, and
// one undo step), and the dialog with its pages changing the card.
#include <windows.h>

#include <gtest/gtest.h>

#include "AddresseeSideFixture.h"
#include "SettingsTestRoot.h"
#include "card/format/NumberConversionDialog.h"
#include "card/format/NumberSettings.h"

using addresseetest::AddresseeSide;
using addresseetest::Utf8;

namespace {

constexpr std::uint32_t kDefaultWord = 0x17026;

TEST(NumberWords, ReadAndWrittenAsTheCardKeepsThem) {
    const CNumberSettings d = CNumberSettings::FromWords(kDefaultWord, 0);
    // Vertical: both address lines, contact numbers and postal code in kanji; automatic both ways.
    EXPECT_EQ(d.values[CNumberSettings::kVertical + CNumberSettings::kAddress1], kKanjiNumerals);
    EXPECT_EQ(d.values[CNumberSettings::kVertical + CNumberSettings::kCompany], kNumbersAsIs);
    EXPECT_EQ(d.values[CNumberSettings::kVertical + CNumberSettings::kContact], kKanjiNumerals);
    EXPECT_EQ(d.values[CNumberSettings::kVertical + CNumberSettings::kPostalCode], kKanjiNumerals);
    EXPECT_EQ(d.values[CNumberSettings::kHorizontal + CNumberSettings::kAddress1], kNumbersAsIs);
    EXPECT_EQ(d.values[CNumberSettings::kAutoVertical], 1);
    EXPECT_EQ(d.values[CNumberSettings::kAutoHorizontal], 1);

    // Bit 12 is no setting: writing the record back drops it, and keeps the
    // 組文字 word's bits outside the six groups.
    std::uint32_t numeral = 0, kumimoji = 0x81;
    d.ToWords(numeral, kumimoji);
    EXPECT_EQ(numeral, kDefaultWord & ~0x1000u);
    EXPECT_EQ(kumimoji, 0x81u);

    CNumberSettings s = d;
    s.values[CNumberSettings::kVertical + CNumberSettings::kAddress1] = kKumimoji;
    s.ToWords(numeral, kumimoji);
    EXPECT_EQ(kumimoji & 0x02, 0x02u);
    EXPECT_EQ(numeral & 0x02, 0u);
    s.values[CNumberSettings::kVertical + CNumberSettings::kAddress1] = kKanjiNumerals;
    s.ToWords(numeral, kumimoji);
    EXPECT_EQ(kumimoji & 0x02, 0u);
    EXPECT_EQ(numeral & 0x02, 0x02u);
    // The remark and the company group keep their own bits.
    s.values[CNumberSettings::kVertical + CNumberSettings::kRemark] = kKanjiNumerals;
    s.values[CNumberSettings::kHorizontal + CNumberSettings::kCompany] = kKanjiNumerals;
    s.ToWords(numeral, kumimoji);
    EXPECT_EQ(numeral & 0x10, 0x10u);
    EXPECT_EQ(numeral & 0x100, 0x100u);
    EXPECT_EQ(CNumberSettings::FromWords(numeral, kumimoji), s);
}

class NumberConversion : public ::testing::Test {
protected:
    void SetUp() override {
        PcxDocumentData* data = PCX_GetDocumentData(side.Doc());
        data->numeralWord = kDefaultWord;
        data->kumimojiWord = 0;
        side.Fill(side.AddRecord({{14, u"三浦　一郎"}, {16, u"様"}, {34, u"東京都港区芝公園4-12-8"}, {46, u"第3営業部"}}));
    }
    std::string Address() const { return Utf8(side.Shown(1, 1, 0)); }
    AddresseeSide side;
};

TEST_F(NumberConversion, ApplyingChangesTheFramesAsOneUndoStep) {
    ASSERT_EQ(Address(), Utf8(u"東京都港区芝公園四ー一二ー八"));
    const int steps = side.UndoCount();
    CNumberSettings s = CNumberSettings::FromDocument(*PCX_GetDocumentData(side.Doc()));
    EXPECT_EQ(ApplyNumberSettings(side.Doc(), s), 0u);
    EXPECT_EQ(side.UndoCount(), steps) << "the same settings opened an undo group";

    s.values[CNumberSettings::kVertical + CNumberSettings::kAddress1] = kKumimoji;
    EXPECT_EQ(ApplyNumberSettings(side.Doc(), s), 0u);
    EXPECT_EQ(Address(), Utf8(u"東京都港区芝公園４ー[12]ー８"));
    EXPECT_EQ(side.UndoCount(), steps + 1);
    s.values[CNumberSettings::kVertical + CNumberSettings::kAddress1] = kNumbersAsIs;
    EXPECT_EQ(ApplyNumberSettings(side.Doc(), s), 0u);
    EXPECT_EQ(Address(), Utf8(u"東京都港区芝公園４ー１２ー８"));
    // Place names written in kanji stay whatever the setting.
    s.values[CNumberSettings::kVertical + CNumberSettings::kAddress1] = kKanjiNumerals;
    ApplyNumberSettings(side.Doc(), s);
    EXPECT_EQ(Address(), Utf8(u"東京都港区芝公園四ー一二ー八"));
    ASSERT_EQ(PCX_Undo(side.Doc()), 1);
    EXPECT_EQ(CNumberSettings::FromDocument(*PCX_GetDocumentData(side.Doc()))
                  .values[CNumberSettings::kVertical + CNumberSettings::kAddress1],
              kNumbersAsIs);
}

using addresseetest::Choose;
using addresseetest::Click;
TEST_F(NumberConversion, DialogPreviewsCancelsAndKeepsWhatOkConfirms) {
    std::vector<std::uint32_t> shown;
    {
        CNumberConversionDialog dialog(side.Doc(), [&](std::uint32_t c) { shown.push_back(c); });
        ASSERT_TRUE(dialog.Create(nullptr));
        EXPECT_EQ(dialog.ShownPage(), 0) << "a vertical card opens on the vertical page";
        HWND page = dialog.Page(0).Window();
        EXPECT_EQ(::SendDlgItemMessageW(page, CKanjiNumeralPage::kLists[0], CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(::SendDlgItemMessageW(dialog.Page(1).Window(), CKanjiNumeralPage::kLists[0], CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(::SendDlgItemMessageW(page, CKanjiNumeralPage::kLists[0], CB_GETCURSEL, 0, 0), kKanjiNumerals);
        Choose(page, CKanjiNumeralPage::kLists[0], kNumbersAsIs);
        EXPECT_EQ(Address(), Utf8(u"東京都港区芝公園４ー１２ー８")) << "preview shows at once";
        // Unticking the automatic conversion greys the lists but keeps their values.
        Click(page, CKanjiNumeralPage::kAutoBox);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, CKanjiNumeralPage::kLists[2])));
        EXPECT_EQ(::SendDlgItemMessageW(page, CKanjiNumeralPage::kLists[0], CB_GETCURSEL, 0, 0), kNumbersAsIs);
        Click(page, CKanjiNumeralPage::kAutoBox);
        ::SendMessageW(dialog.Window(), WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(dialog.Result(), IDCANCEL);
    }
    EXPECT_EQ(Address(), Utf8(u"東京都港区芝公園四ー一二ー八")) << "cancel puts the card back";

    {
        CNumberConversionDialog dialog(side.Doc(), nullptr);
        ASSERT_TRUE(dialog.Create(nullptr));
        Click(dialog.Window(), CNumberConversionDialog::kPreview);  // preview off
        Choose(dialog.Page(0).Window(), CKanjiNumeralPage::kLists[0], kKumimoji);
        EXPECT_EQ(Address(), Utf8(u"東京都港区芝公園四ー一二ー八")) << "no preview, no change";
        ::SendMessageW(dialog.Window(), WM_COMMAND, IDOK, 0);
        EXPECT_EQ(dialog.Result(), IDOK);
    }
    EXPECT_EQ(Address(), Utf8(u"東京都港区芝公園４ー[12]ー８"));
    // What OK confirmed is what new cards start with, also after a restart.
    const CNumberConversionProfile stored;
    EXPECT_EQ(stored.kumimojiWord & 0x02, 0x02);
    EXPECT_EQ(stored.numeralWord & 0x02, 0);
    EXPECT_EQ(stored.numeralWord & 0x1000, 0);
    EXPECT_EQ(stored.preview, 0);
    PcxDocumentData fresh{};
    ApplyNumberConversionProfile(fresh);
    EXPECT_EQ(fresh.kumimojiWord, stored.kumimojiWord);
    EXPECT_TRUE(shown.empty());
}

TEST(NumberConversionDialog, WithoutACardItEndsWithThePendingError) {
    SettingsTestRoot settings;
    CNumberConversionDialog dialog(nullptr, nullptr);
    dialog.Create(nullptr);
    EXPECT_EQ(dialog.Result(), CNumberConversionDialog::kPendingError);
    EXPECT_EQ(dialog.PendingError(), 0x0F800001u);
}

}  // namespace
