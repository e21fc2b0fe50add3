// The address-and-name stamp on a card: a new stamp takes the sender's
// fields and its natural size at the bottom left of the printable area,
// keeps its settings through a save and a reopen, takes new settings, and
// scales its texts with a resized frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "LayoutFixtures.h"
#include "card/AreaSelection.h"
#include "card/FrameEditing.h"
#include "card/LayoutDataHelpers.h"
#include "card/StampFrame.h"
#include "card/design/SenderSource.h"
#include "layout/core/Engine.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/text/StampFrameLayout.h"

namespace {

// A sender's fields by layout pair, as the sender screen keeps them.
class StampTestSender final : public ISenderSource {
public:
    std::map<std::pair<int, int>, std::wstring> fields;
    std::optional<std::wstring> GetSenderElementText(int kind, int index) const override {
        const auto found = fields.find({kind, index});
        return found == fields.end() ? std::nullopt : std::optional<std::wstring>(found->second);
    }
    bool IsCompanySender() const override { return false; }
};

StampTestSender YoshidaSender() {
    StampTestSender sender;
    sender.fields = {{{0, 0}, L"510-0822"},
                     {{1, 0}, L"三重県四日市市芝田1丁目2番3号"},
                     {{1, 1}, L""},
                     {{5, 0}, L"\U00020BB7田 三郎"},
                     {{5, 1}, L"花子"},
                     {{7, 0}, L"059-000-1234"}};
    return sender;
}

std::u16string ShownText(PCXDOC doc, int area) {
    std::u16string text;
    for (const qn::pcx::GlyphRun& run : qn::pcx::Engine::Instance().Find(doc)->AreaAt(area)->display.runs) {
        for (const qn::pcx::Glyph& glyph : run.glyphs) {
            text.push_back(glyph.ch);
            text += glyph.tail;
        }
        text.push_back(u'/');
    }
    return text;
}

bool SameRect(const PcxRect& a, const PcxRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(StampFrame, NewStampTakesTheSendersFields) {
    const StampTestSender sender = YoshidaSender();
    qn::ctl::StampSettings settings = DefaultStampSettings();
    LoadStampDefaultTexts(settings, &sender);
    const char16_t* expected[] = {u"510-0822", u"三重県四日市市芝田1丁目2番3号", u"", u"𠮷田 三郎", u"花子",
                                  u"059-000-1234", u""};
    for (std::size_t i = 0; i < qn::ctl::kStampSlots; ++i)
        EXPECT_EQ(settings.slots[i].text, expected[i]) << i;

    // Without a sender every slot is empty, whatever it held.
    LoadStampDefaultTexts(settings, nullptr);
    for (const qn::ctl::StampSlot& slot : settings.slots)
        EXPECT_TRUE(slot.text.empty());
}

TEST(StampFrame, InsertedAtItsNaturalSizeAndKeptInTheCard) {
    pcxtest::CardFixture card;
    const StampTestSender sender = YoshidaSender();
    qn::ctl::StampSettings settings = DefaultStampSettings();
    LoadStampDefaultTexts(settings, &sender);
    const int before = PCX_GetAreaCount(card.doc);
    int index = -1;
    ASSERT_EQ(InsertStampControl(card.doc, settings, index), 0u);
    EXPECT_EQ(index, before);
    const PcxAreaRecord* record = PCX_GetAreaData(card.doc, index);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->areaType, 8);
    EXPECT_TRUE(IsStampArea(*record));
    EXPECT_FALSE(IsCustomerBarcodeArea(*record));
    EXPECT_EQ(FindStampAreas(card.doc), std::vector<int>{index});

    const qn::pcx::text::StampSize size =
        qn::pcx::text::StampNaturalSize(settings, qn::pcx::text::EngineMetrics());
    const PcxRect printable = GetAlignmentReference(card.doc, *PCX_GetDocumentData(card.doc), kBasisPrintable);
    EXPECT_TRUE(SameRect(record->rect, {printable.left, printable.bottom - size.height, printable.left + size.width,
                                        printable.bottom}))
        << record->rect.left << "," << record->rect.top << "," << record->rect.right << "," << record->rect.bottom;
    // Upright: columns from the right, the postal code first; the address
    // turned for vertical writing, the name with its blank.
    const std::u16string shown = ShownText(card.doc, index);
    EXPECT_EQ(shown.substr(0, 9), u"５１０ー０８２２/");
    EXPECT_NE(shown.find(u"𠮷田　三郎/"), std::u16string::npos);
    EXPECT_EQ(PCX_Undo(card.doc), 0) << "the undo list is cleared";
    EXPECT_EQ(PCX_GetAreaCount(card.doc), before + 1);

    const std::filesystem::path file = card.dir.path() / L"\U00020BB7田家の年賀状.pcx";
    ASSERT_TRUE(PCX_SaveAs(card.doc, pcxtest::Request(file).get(), 0)) << std::hex << PCX_GetLastError(card.doc);
    PCXDOC back = PCX_Open();
    ASSERT_TRUE(PCX_Load(back, pcxtest::Request(file).get(), nullptr)) << std::hex << PCX_GetLastError(back);
    const std::vector<int> found = FindStampAreas(back);
    ASSERT_EQ(found.size(), 1u);
    const auto loaded = StampSettingsOf(back, found[0]);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->slots[3].text, u"𠮷田 三郎");
    EXPECT_EQ(loaded->slots[1].text, u"三重県四日市市芝田1丁目2番3号");
    EXPECT_EQ(loaded->slots[3].charSize, settings.slots[3].charSize);
    EXPECT_TRUE(SameRect(PCX_GetAreaData(back, found[0])->rect, record->rect));
    ASSERT_TRUE(PCX_LayoutExecute(back, found[0]));
    EXPECT_EQ(ShownText(back, found[0]), shown);
    PCX_Close(back);
}

TEST(StampFrame, NewSettingsAndAResizedFrame) {
    pcxtest::CardFixture card;
    const StampTestSender sender = YoshidaSender();
    qn::ctl::StampSettings settings = DefaultStampSettings();
    LoadStampDefaultTexts(settings, &sender);
    int index = -1;
    ASSERT_EQ(InsertStampControl(card.doc, settings, index), 0u);
    const PcxRect placed = PCX_GetAreaData(card.doc, index)->rect;

    // Sideways: the frame turns about its top-left corner.
    qn::ctl::StampSettings sideways = settings;
    sideways.direction = 1;
    ASSERT_EQ(ApplyStampToFrame(card.doc, index, sideways), 0u);
    const PcxRect turned = PCX_GetAreaData(card.doc, index)->rect;
    EXPECT_EQ(turned.left, placed.left);
    EXPECT_EQ(turned.top, placed.top);
    EXPECT_GT(turned.right - turned.left, turned.bottom - turned.top);
    EXPECT_EQ(StampSettingsOf(card.doc, index)->direction, 1);

    // Twice as wide and one and a half as high: every text twice its size.
    const PcxRect resized{turned.left + 100, turned.top + 50, turned.left + 100 + 2 * (turned.right - turned.left),
                          turned.top + 50 + 3 * (turned.bottom - turned.top) / 2};
    ASSERT_EQ(SyncStampToFrame(card.doc, index, resized), 0u);
    const auto scaled = StampSettingsOf(card.doc, index);
    ASSERT_TRUE(scaled);
    for (std::size_t i = 0; i < qn::ctl::kStampSlots; ++i)
        EXPECT_EQ(scaled->slots[i].charSize, 2 * settings.slots[i].charSize) << i;
    const PcxRect& after = PCX_GetAreaData(card.doc, index)->rect;
    EXPECT_EQ(after.left, resized.left);
    EXPECT_EQ(after.top, resized.top);

    // Other frames are not stamps: nothing changes.
    int text = -1;
    ASSERT_EQ(MakeAreaOfKind(card.doc, 6, text), 0u);
    {
        const PcxRect kept = PCX_GetAreaData(card.doc, text)->rect;
        EXPECT_NE(ApplyStampToFrame(card.doc, text, settings), 0u);
        EXPECT_NE(SyncStampToFrame(card.doc, text, resized), 0u);
        EXPECT_TRUE(SameRect(PCX_GetAreaData(card.doc, text)->rect, kept));
    }
}

}  // namespace
