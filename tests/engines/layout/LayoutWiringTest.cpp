// The engine's layout call: the display list it keeps for each area is the
// one the text and address layout give for the same record, frames placed by
// default follow their content, hidden areas stay out of the card's list,
// and the size and spacing queries answer from the frame.
#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "text/TextTestSupport.h"
#include "layout/core/Document.h"
#include "layout/core/Engine.h"
#include "layout/text/AddressLayout.h"
#include "layout/text/AddressRules.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/text/LayoutGuides.h"
#include "layout/text/PictureGeometry.h"
#include "layout/text/SidewaysCard.h"
#include "layout/text/TextLayout.h"
#include "EngineDocument.h"

using namespace pcxtest;
using namespace qn::pcx;
using texttest::Utf8;

namespace {

// Fixture card indexes (LayoutFixtures.cpp).
// Item 7 of the fixture dictionary's postcard.
constexpr std::int32_t kBoxWords[9] = {4360, 1200, 800, 130, 570, 290, 540, 140, 800};

// The area's list in the card's display list, or null when it is not shown.
const DisplayList* Shown(PCXDOC doc, int index)
{
    const auto card = text::CardDisplay(DocOf(doc), &Engine::Instance().Dictionary(), text::EngineMetrics());
    const auto it = std::find_if(card.begin(), card.end(), [&](const text::AreaDisplay& a) { return a.index == index; });
    return it == card.end() ? nullptr : it->list;
}

// The layout called directly on the area's record, with the card settings
// written out here rather than taken from the engine.
DisplayList Direct(PCXDOC doc, int index)
{
    Document& d = DocOf(doc);
    Area& area = *d.AreaAt(index);
    const PcxAreaRecord& r = area.Live();
    const text::FixedPitchMetrics metrics;
    DisplayList out;
    if (r.areaType <= 4) {
        text::AddressContext context = text::ContextFromDocument(d.Record());
        context.addresseeBoxes = text::PostalBoxFrame::FromWords(kBoxWords);
        context.guides = true;
        text::LayoutAddressSideArea(r, text::ElementsOf(area), context, metrics, out);
    } else if (r.areaType == 6) {
        text::LayoutTextFrame(r.rect, Text(r.frameText), text::StyleFromRecord(r), metrics, out);
    }
    return out;
}

class LayoutWiring : public ::testing::TestWithParam<int> {
protected:
    CardFixture card;
};

TEST_P(LayoutWiring, EngineKeepsTheListTheLayoutGives)
{
    const int index = GetParam();
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, index));
    const DisplayList expected = Direct(card.doc, index);
    ASSERT_FALSE(expected.runs.empty());
    const DisplayList* shown = Shown(card.doc, index);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(*shown == expected);
}

std::string AreaName(const ::testing::TestParamInfo<int>& info)
{
    static const char* const names[] = {"PostalCode", "Address", "Name", "Picture", "Text"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(AreaTypes, LayoutWiring, ::testing::Values(kPostal, kAddress, kName, kText), AreaName);

// The card shows the stock's seven red boxes around the postal code as a
// drawing aid, where the paper has them; they are guides, which the printer
// never gets.
TEST(LayoutWiringPostalBoxes, TheCardShowsTheStocksBoxesAroundTheDigits)
{
    CardFixture card;
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, kPostal));
    const DisplayList* shown = Shown(card.doc, kPostal);
    ASSERT_NE(shown, nullptr);
    std::vector<PcxRect> boxes;
    for (const BoxItem& box : shown->boxes) {
        EXPECT_EQ(box.role, BoxRole::Guide);
        EXPECT_EQ(box.lineColor, text::kPostcardBoxColor);
        boxes.push_back(box.rect);
    }
    // The frame stands where the boxes start.
    const PcxRect frame = PCX_GetAreaData(card.doc, kPostal)->rect;
    text::PostalBoxFrame stock = text::PostalBoxFrame::FromWords(kBoxWords);
    stock.x = frame.left;
    stock.y = frame.top;
    EXPECT_EQ(boxes, text::PostalBoxRects(stock, 7));
}

// On a card laid sideways the address side is laid out upright in the frame
// that maps to the sideways one, and the list is turned a quarter clockwise.
class SidewaysLayout : public LayoutWiring {};

TEST_P(SidewaysLayout, TurnsTheUprightLayout)
{
    const int index = GetParam();
    PcxDocumentData* data = PCX_GetDocumentData(card.doc);
    data->paperOrientation = 1;
    data->documentDirection = text::kSidewaysDirection;
    const DisplayList upright = Direct(card.doc, index);
    ASSERT_FALSE(upright.runs.empty());
    const std::int32_t pageWidth = data->paperRect.bottom;  // the long side, now across
    PcxAreaRecord* area = PCX_GetAreaData(card.doc, index);
    area->rect = text::UprightToSideways(area->rect, pageWidth);
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, index));
    const DisplayList* shown = Shown(card.doc, index);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->runs == upright.runs);
    EXPECT_TRUE(shown->boxes == upright.boxes);
    EXPECT_EQ(shown->rotation, 270);
    EXPECT_EQ(shown->pivotX, pageWidth / 2);
    EXPECT_EQ(shown->pivotY, pageWidth / 2);
}

INSTANTIATE_TEST_SUITE_P(AddressSide, SidewaysLayout, ::testing::Values(kPostal, kAddress, kName), AreaName);

TEST(LayoutWiringEdits, ANewNameShowsAfterLayoutAndUndoBringsTheOldListBack)
{
    CardFixture card;
    const DisplayList before = *Shown(card.doc, kName);
    PcxElementRecord* name = PCX_GetElementData(card.doc, kName, 0);
    ASSERT_EQ(name->kind, 5);
    Assign(name->text, u"佐藤　花子");
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, kName));
    const DisplayList after = *Shown(card.doc, kName);
    EXPECT_FALSE(after == before);
    EXPECT_TRUE(after == Direct(card.doc, kName));

    ASSERT_TRUE(PCX_Undo(card.doc));
    EXPECT_TRUE(*Shown(card.doc, kName) == before) << "the kept list was not renewed after undo";
}

// While the addressee's layout dialog is open (long value 1) each item of
// the addressee frames has a guide box around its laid-out text; the
// sender's dialog (value 2)
// guides the sender's items only; with neither there are none.
TEST(LayoutWiringGuides, EachItemOfTheOpenDialogsFramesHasABox)
{
    CardFixture card;
    Assign(PCX_GetElementData(card.doc, kPostal, 0)->text, u"5100822");
    Assign(PCX_GetElementData(card.doc, kAddress, 0)->text, u"三重県四日市市芝田1丁目2番3号　芝田ハイツ南棟201号室");
    Assign(PCX_GetElementData(card.doc, kName, 0)->text, u"𠮷田　三郎");
    const int sender = card.AddArea(3, texttest::kSenderFrame);
    {
        // The sender's item places as a new sender frame has them.
        const PcxAreaRecord made = texttest::AddressRecord(3, texttest::kSenderFrame);
        PcxAreaRecord* r = PCX_GetAreaData(card.doc, sender);
        std::memcpy(r->itemLayout, made.itemLayout, sizeof made.itemLayout);
        std::memcpy(r->itemOrder, made.itemOrder, sizeof made.itemOrder);
        r->charSize = made.charSize;
        r->writingDirection = made.writingDirection;
        r->nameGap = made.nameGap;
        r->suffixGap = made.suffixGap;
    }
    const std::int32_t pair[2] = {5, 0};
    const int count = PCX_CreateNewElement(card.doc, sender, pair);
    Assign(PCX_GetElementData(card.doc, sender, count - 1)->text, u"髙橋　一郎");
    for (int i = 0; i < PCX_GetAreaCount(card.doc); ++i)
        PCX_LayoutExecute(card.doc, i);
    Document& document = DocOf(card.doc);
    const auto shown = text::CardDisplay(document, &Engine::Instance().Dictionary(), text::EngineMetrics());

    // The bounds of each item's runs, in the areas asked for.
    const auto itemsOf = [&](std::initializer_list<int> areas) {
        std::vector<PcxRect> items;
        for (const text::AreaDisplay& a : shown) {
            if (std::find(areas.begin(), areas.end(), a.index) == areas.end())
                continue;
            for (const auto& [kind, index] : std::initializer_list<std::pair<int, int>>{{0, 0}, {1, 0}, {5, 0}, {6, 0}}) {
                PcxRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
                for (const GlyphRun& run : a.list->runs)
                    if (run.elementKind == kind && run.elementIndex == index && !run.glyphs.empty()) {
                        const PcxRect r = run.Bounds();
                        box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                               std::max(box.bottom, r.bottom)};
                    }
                if (box.left != INT32_MAX)
                    items.push_back(box);
            }
        }
        std::sort(items.begin(), items.end(), [](const PcxRect& x, const PcxRect& y) {
            return std::tie(x.left, x.top, x.right, x.bottom) < std::tie(y.left, y.top, y.right, y.bottom);
        });
        return items;
    };
    const auto guides = [&](int addressee, int senders) {
        PCX_SetLongValue(card.doc, 1, addressee);
        PCX_SetLongValue(card.doc, 2, senders);
        auto boxes = text::LayoutGuideBoxes(document, shown);
        std::sort(boxes.begin(), boxes.end(), [](const PcxRect& x, const PcxRect& y) {
            return std::tie(x.left, x.top, x.right, x.bottom) < std::tie(y.left, y.top, y.right, y.bottom);
        });
        return boxes;
    };
    const auto addresseeItems = itemsOf({kPostal, kAddress, kName});
    ASSERT_EQ(addresseeItems.size(), 4u) << "postal code, address, name and honorific";
    EXPECT_EQ(guides(1, 0), addresseeItems);
    EXPECT_EQ(guides(0, 1), itemsOf({sender}));
    EXPECT_EQ(guides(0, 1).size(), 1u);
    EXPECT_TRUE(guides(0, 0).empty());
}

TEST(LayoutWiringPictures, PictureFrameShowsTheWholePictureInItsFrame)
{
    CardFixture card;
    const DisplayList* shown = Shown(card.doc, kPicture);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->images.size(), 1u);
    const ImageItem& image = shown->images[0];
    const std::int32_t units = text::PictureUnits(8, 96);  // the fixture BMP gives no resolution
    EXPECT_TRUE(image.dest == (PcxRect{1000, 8000, 5000, 13000}));
    EXPECT_EQ(image.viewport[2], units);
    EXPECT_EQ(image.viewport[3], units);
    EXPECT_EQ(image.areaIndex, kPicture);
}

struct PlacementCase {
    const char* name;
    int areaType;
    PcxPoint insert;
    PcxRect expected;
    bool onLabels = false;
    std::int32_t writingDirection = 2;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class DefaultPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(DefaultPlacement, FramesFollowTheirContent)
{
    CardFixture card;
    const PlacementCase& c = GetParam();
    if (c.onLabels) {
        ASSERT_TRUE(PutOnLabelSheet(card.doc));
    }
    PCX_SetInsertPosition(card.doc, c.insert.x, c.insert.y);
    const int index = card.AddArea(c.areaType, {-1, -1, -1, -1});
    PCX_GetAreaData(card.doc, index)->writingDirection = c.writingDirection;
    if (c.areaType == 5)
        Assign(PCX_GetAreaData(card.doc, index)->frameText, qn::pcx::PathText(card.picturePath));
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, index));
    const PcxRect r = PCX_GetAreaData(card.doc, index)->rect;
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
}

// Boxes: 3 x 5.7 mm + 2 x 1.3 mm, 2.9 mm, 4 x 5.4 mm + 3 x 1.4 mm from x 43.6 mm.
// Pictures: a square of 40 % of the card's 100 mm side, centred or at the insert point.
INSTANTIATE_TEST_SUITE_P(
    Frames, DefaultPlacement,
    ::testing::Values(PlacementCase{"PostalCodeAtTheDictionaryBoxes", 0, {-1, -1}, {4360, 1200, 9200, 2000}},
                      PlacementCase{"PictureCentredInItsProportions", 5, {-1, -1}, {3000, 5400, 7000, 9400}},
                      PlacementCase{"PictureAtTheInsertPosition", 5, {1000, 2000}, {1000, 2000, 5000, 6000}},
                      PlacementCase{"TextFrameGeneric", 6, {-1, -1}, {2000, 5920, 8000, 8880}},
                      // Vertical text: 60 % of the card down its columns, 20 % across them.
                      PlacementCase{"VerticalTextFrameStandsUpright", 6, {-1, -1}, {4000, 2960, 6000, 11840}, false, 1},
                      PlacementCase{"VerticalGreetingAtTheInsertPosition", 10, {1000, 2000}, {1000, 2000, 3000, 10880}, false, 1},
                      // On 90 x 50.8 mm labels the boxes keep 8 mm from the label's right
                      // edge and a frame is centred on the label, not on the A4 sheet.
                      PlacementCase{"PostalCodeOnTheLabel", 0, {-1, -1}, {3430, 1200, 8200, 2000}, true},
                      PlacementCase{"TextFrameOnTheLabel", 6, {-1, -1}, {1800, 2032, 7200, 3048}, true},
                      // Upright on a label too.
                      PlacementCase{"VerticalTextFrameOnTheLabel", 6, {-1, -1}, {3600, 1016, 5400, 4064}, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct VisibilityCase {
    const char* name;
    int areaType;
    std::int32_t visibility;
    std::int32_t senderMode;
    bool shown;
};
void PrintTo(const VisibilityCase& c, std::ostream* os) { *os << c.name; }

class CardVisibility : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(CardVisibility, HiddenAreasStayOutOfTheCardList)
{
    CardFixture card;
    const VisibilityCase& c = GetParam();
    PCX_GetDocumentData(card.doc)->senderMode = c.senderMode;
    const int index = card.AddArea(c.areaType, {1000, 1000, 3000, 5000});
    PCX_GetAreaData(card.doc, index)->visibility = c.visibility;
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, index));
    EXPECT_EQ(Shown(card.doc, index) != nullptr, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Areas, CardVisibility,
                         ::testing::Values(VisibilityCase{"SenderWithSender", 3, 0, 1, true},
                                           VisibilityCase{"SenderWithoutSender", 3, 0, 2, false},
                                           VisibilityCase{"SenderShownByItsRecord", 3, 1, 2, true},
                                           VisibilityCase{"TextHiddenByItsRecord", 6, 2, 1, false},
                                           VisibilityCase{"TextByType", 6, 0, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SizeQueryCase {
    const char* name;
    std::int32_t direction;
    int charSize;
    int maxChar, maxLine, maxSpace;
};
void PrintTo(const SizeQueryCase& c, std::ostream* os) { *os << c.name; }

class SizeQueries : public ::testing::TestWithParam<SizeQueryCase> {};

// The fixture's text frame is 80 x 20 mm.
TEST_P(SizeQueries, AnswerFromTheFrame)
{
    CardFixture card;
    const SizeQueryCase& c = GetParam();
    PCX_GetAreaData(card.doc, kText)->writingDirection = c.direction;
    EXPECT_EQ(PCX_GetMaxCharSize(card.doc, kText), c.maxChar);
    EXPECT_EQ(PCX_GetMaxLineSpace(card.doc, kText, c.charSize), c.maxLine);
    EXPECT_EQ(PCX_GetMaxCharSpace(card.doc, kText, c.charSize), c.maxSpace);
}

INSTANTIATE_TEST_SUITE_P(Directions, SizeQueries,
                         ::testing::Values(SizeQueryCase{"Vertical", 1, 1000, 8000, 500, 100},
                                           SizeQueryCase{"Horizontal", 2, 1000, 2000, 100, 500},
                                           SizeQueryCase{"HorizontalLargerThanTheFrame", 2, 4000, 2000, 0, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SizeQueryErrors, BadAreaOrSizeAnswersMinusOneWithACode)
{
    CardFixture card;
    EXPECT_EQ(PCX_GetMaxCharSize(card.doc, 99), -1);
    EXPECT_EQ(PCX_GetMaxLineSpace(card.doc, kText, 0), -1);
    EXPECT_NE(PCX_GetLastError(card.doc), 0u);
    EXPECT_EQ(PCX_GetMaxCharSpace(card.doc, -1, 1000), -1);
    EXPECT_NE(PCX_GetLastError(card.doc), 0u);
}

// Barcode ranges of a 100 x 148 mm card.
struct BarcodeCase {
    const char* name;
    int which;
    std::int32_t side;
    std::int32_t rotated;
    bool ok;
    PcxRect expected;
    std::int32_t direction = 1;
};
void PrintTo(const BarcodeCase& c, std::ostream* os) { *os << c.name; }

class BarcodeRanges : public ::testing::TestWithParam<BarcodeCase> {};

TEST_P(BarcodeRanges, FollowThePostalServiceRules)
{
    CardFixture card;
    const BarcodeCase& c = GetParam();
    PCX_GetDocumentData(card.doc)->side = c.side;
    PCX_GetDocumentData(card.doc)->paperOrientation = c.rotated;
    PCX_GetDocumentData(card.doc)->documentDirection = c.direction;
    PcxRect r{-7, -7, -7, -7};
    EXPECT_EQ(PCX_GetBarcodeMoveRange(card.doc, &r, c.which) != 0, c.ok);
    if (c.ok) {
        EXPECT_TRUE(r == c.expected) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    } else {
        EXPECT_NE(PCX_GetLastError(card.doc), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, BarcodeRanges,
    ::testing::Values(BarcodeCase{"AllowedKeeps10mmFromTheEdges", 0, 0, 0, true, {1000, 1000, 9000, 13800}},
                      BarcodeCase{"ForbiddenIsTheCancellationBand", 1, 0, 0, true, {0, 0, 10000, 3500}},
                      BarcodeCase{"RotatedPaper", 0, 0, 1, true, {1000, 1000, 13800, 9000}},
                      BarcodeCase{"SidewaysAllowed", 0, 0, 1, true, {1000, 1000, 13800, 9000}, 3},
                      BarcodeCase{"SidewaysBandRunsDownTheRight", 1, 0, 1, true, {11300, 0, 14800, 10000}, 3},
                      BarcodeCase{"MessageSideHasNone", 0, 1, 0, false, {}},
                      BarcodeCase{"UnknownRange", 2, 0, 0, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BarcodeRangeUse, TheBoxesAreForbiddenAndTheBottomRightCornerIsFree)
{
    CardFixture card;
    PcxRect allowed{}, forbidden{};
    ASSERT_TRUE(PCX_GetBarcodeMoveRange(card.doc, &allowed, 0));
    ASSERT_TRUE(PCX_GetBarcodeMoveRange(card.doc, &forbidden, 1));
    const PcxRect boxes = PCX_GetAreaData(card.doc, kPostal)->rect;
    EXPECT_TRUE(boxes.top >= forbidden.top && boxes.bottom <= forbidden.bottom && boxes.left >= forbidden.left &&
                boxes.right <= forbidden.right);
    // A 60 x 5 mm barcode placed in the bottom right corner, as the program places it.
    const PcxRect barcode{allowed.right - 6000, allowed.bottom - 500, allowed.right, allowed.bottom};
    EXPECT_TRUE(barcode.bottom <= allowed.bottom && barcode.left >= allowed.left);
    EXPECT_GE(barcode.top, forbidden.bottom);
    EXPECT_EQ(PCX_GetBarcodeMoveRange(card.doc, nullptr, 0), 0);
}

// Stands in for the postal engine's lookup.
class FakePrefectures final : public text::PrefectureLookup {
public:
    std::u16string PrefectureOf(std::u16string_view code) const override
    {
        return code == u"1000001" ? u"東京都" : u"";
    }
};

std::u16string AddressGlyphs(PCXDOC doc) { return texttest::ElementGlyphText(*Shown(doc, kAddress), 1, 0); }

TEST(AddressPrefectures, AMissingPrefectureIsAddedFromThePostalCode)
{
    CardFixture card;
    const FakePrefectures lookup;
    text::SetEnginePrefectureLookup(&lookup);
    Assign(PCX_GetElementData(card.doc, kAddress, 0)->text, u"千代田区千代田");
    PCX_GetAreaData(card.doc, kAddress)->prefectureFlags = 0x08;
    const bool laidOut = PCX_LayoutExecute(card.doc, kAddress) != 0;
    const std::u16string withFlag = AddressGlyphs(card.doc);
    PCX_GetAreaData(card.doc, kAddress)->prefectureFlags = 0;
    PCX_LayoutExecute(card.doc, kAddress);
    const std::u16string without = AddressGlyphs(card.doc);
    text::SetEnginePrefectureLookup(nullptr);
    ASSERT_TRUE(laidOut);
    EXPECT_EQ(Utf8(withFlag), Utf8(u"東京都千代田区千代田"));
    EXPECT_EQ(Utf8(without), Utf8(u"千代田区千代田"));
}

TEST(AddressPrefectures, TheSendersPrefectureIsTakenFromTheSenderFrame)
{
    CardFixture card;
    const int sender = card.AddArea(3, {300, 7000, 3000, 13000});
    const std::int32_t pair[2] = {1, 0};
    const int count = PCX_CreateNewElement(card.doc, sender, pair);
    Assign(PCX_GetElementData(card.doc, sender, count - 1)->text, u"東京都港区芝公園");
    Assign(PCX_GetElementData(card.doc, kAddress, 0)->text, u"東京都千代田区千代田");
    PCX_GetAreaData(card.doc, kAddress)->prefectureFlags = 0x20 | 4;  // omit within the sender's prefecture
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, kAddress));
    EXPECT_EQ(Utf8(AddressGlyphs(card.doc)), Utf8(u"千代田区千代田"));
}

}  // namespace
