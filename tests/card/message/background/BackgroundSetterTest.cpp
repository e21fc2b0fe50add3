// The card's background set through the engine as the background screen
// does: every kind lands in the record as given and is one undo step; a
// picture the engine cannot take leaves the card's background as it was; a
// card says whether the background picture it carries can be drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "PictureFixtures.h"
#include "TestSupport.h"
#include "card/BackgroundCopy.h"
#include "card/LayoutDataHelpers.h"
#include "card/message/background/BackgroundSetter.h"
#include "layout/PcxApiSupport.h"
#include "layout/core/Document.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/Picture.h"

namespace {

// Each test works on a document of its own, opened in SetUp with its undo history emptied and its
// edit flag at 0. Undo steps and a raised flag seen later therefore come from the test's own
// calls. The tests change a copy of the current record, hand it to SetCardBackground, then read
// the document again through Now().
class BackgroundSetterTest : public ::testing::Test {
public:
    void SetUp() override {
        pcxtest::UseFixtureDictionary(dir);
        doc = PCX_Open();
        ASSERT_NE(doc, nullptr);
        PCX_UndoClear(doc);
        PCX_SetEditFlag(doc, 0);
    }
    void TearDown() override { PCX_Close(doc); }

    // Gives a reference into the document's data, not a snapshot, so the tests call it again after
    // each change.
    const PcxDocBackground& Now() const { return PCX_GetDocumentData(doc)->documentBackground; }

    std::wstring Write(const wchar_t* name, const std::vector<std::uint8_t>& bytes) const {
        const std::filesystem::path path = dir.path() / std::filesystem::path(name);
        pcxtest::WriteBytes(path, bytes);
        return path.wstring();
    }

    // TearDown closes the document before this member is destroyed, so the folder outlives the
    // document that used its files.
    pctest::TempDir dir;
    PCXDOC doc = nullptr;
};

TEST_F(BackgroundSetterTest, EachKindLandsInTheRecordAndIsOneUndoStep) {
    const std::wstring picture = Write(L"市松模様.bmp", pcxtest::BitmapOf(16, 16, 4));
    // Two inner stops between the start and end colours make the four-colour case. They also serve
    // as the expected values after the call.
    const std::int32_t positions[] = {33, 67};
    const std::uint32_t colours[] = {0x00FFFF, 0xFF00FF};
    // The defaults let a row name only what differs. The tiled row reads as kind 4, colour 0, no
    // stops, with a picture, single 0, size rule 1, pattern size 40.
    struct Case {
        const char* name;
        std::int32_t kind;
        std::uint32_t colour = 0;
        int stops = 0;
        bool withPicture = false;
        std::int32_t single = 0;
        std::int32_t sizeRule = 1;
        std::int32_t pattern = 100;
    };
    // The order matters: each row starts from the background the row before it left, and the undo
    // loop below walks the same list backwards.
    const Case cases[] = {
        {"colour 若草色 over the printable area", 1, 0x6BD6C3},
        {"colour over the whole paper", 1, 0xE6E0FE, 0, false, 0, 0},
        {"two-colour gradation", 2, 0, 0},
        {"four-colour gradation", 2, 0, 2},
        {"picture tiled at 40 %", 4, 0, 0, true, 0, 1, 40},
        {"one picture over the paper", 4, 0, 0, true, 1, 0, 100},
        {"none", 0},
    };
    int steps = 0;
    for (const Case& c : cases) {
        CBackgroundCopy copy(Now());
        // A reference into the copy, so whatever is written here is what the copy holds when it
        // goes out of scope.
        PcxDocBackground& r = copy.value();
        r.kind = c.kind;
        r.color = c.colour;
        r.sizeRule = c.sizeRule;
        r.singlePicture = c.single;
        r.patternSize = c.pattern;
        r.secondPictureFlag = 1;
        if (c.kind == 2) {
            r.gradType = 1;
            r.gradAngle = 90;
            r.startColor = 0xCCAAFF;
            r.endColor = 0xFFAACC;
        }
        // The copy owns its arrays; these are borrowed for the call only.
        std::int32_t* ownPositions = r.stopPositions;
        // Kept so that the copy gets back its own arrays and count after the call, in place of
        // pointers to this test's local arrays.
        std::uint32_t* ownColours = r.stopColors;
        const std::int32_t ownCount = r.extraStopCount;
        r.extraStopCount = c.stops;
        r.stopPositions = c.stops ? const_cast<std::int32_t*>(positions) : nullptr;
        r.stopColors = c.stops ? const_cast<std::uint32_t*>(colours) : nullptr;
        if (c.withPicture) {
            ASSERT_TRUE(copy.SetPicturePath(picture));
        }
        // Lowered in every round; otherwise the flag raised by the previous row would satisfy the
        // check after the call.
        PCX_SetEditFlag(doc, 0);
        const std::uint32_t code = SetCardBackground(doc, r);
        // Put back before the code is asserted: a failed ASSERT leaves the function at once, and
        // the copy would be destroyed while still pointing at arrays it does not own.
        r.stopPositions = ownPositions;
        r.stopColors = ownColours;
        r.extraStopCount = ownCount;
        ASSERT_EQ(code, 0u) << c.name;
        ++steps;
        EXPECT_EQ(PCX_GetEditFlag(doc), 1) << c.name;
        const PcxDocBackground& now = Now();
        EXPECT_EQ(now.kind, c.kind) << c.name;
        EXPECT_EQ(now.sizeRule, c.sizeRule) << c.name;
        if (c.kind == 1) {
            EXPECT_EQ(now.color, c.colour) << c.name;
        }
        if (c.kind == 2) {
            EXPECT_EQ(now.startColor, 0xCCAAFFu) << c.name;
            EXPECT_EQ(now.endColor, 0xFFAACCu) << c.name;
            // Must be an ASSERT, because the loop below indexes the record's arrays by this count.
            ASSERT_EQ(now.extraStopCount, c.stops) << c.name;
            for (int i = 0; i < c.stops; ++i) {
                EXPECT_EQ(now.stopPositions[i], positions[i]) << c.name;
                EXPECT_EQ(now.stopColors[i], colours[i]) << c.name;
            }
        }
        if (c.withPicture) {
            EXPECT_EQ(WideBufferText(now.picturePath), picture) << c.name;
            EXPECT_EQ(now.singlePicture, c.single) << c.name;
            EXPECT_EQ(now.patternSize, c.pattern) << c.name;
        }
    }
    // Undone step by step, the card goes back through every background.
    for (int i = static_cast<int>(std::size(cases)) - 2; i >= 0; --i) {
        // The last row is the current background, so the first undo must show the one before it.
        // With seven rows, six undos go from index 5 down to 0.
        ASSERT_NE(PCX_Undo(doc), 0) << "step " << i;
        EXPECT_EQ(Now().kind, cases[i].kind) << cases[i].name;
    }
    // The seventh undo takes back the first row itself. It succeeds only if every row left a step.
    ASSERT_NE(PCX_Undo(doc), 0);
    EXPECT_EQ(Now().kind, 0) << "the new card had no background";
    EXPECT_EQ(steps, static_cast<int>(std::size(cases)));
}

TEST_F(BackgroundSetterTest, APictureTheEngineCannotTakeLeavesTheBackgroundAsItWas) {
    // A colour is set first, so that a background left alone can be told from one reset to none.
    CBackgroundCopy colour(Now());
    colour.value().kind = 1;
    colour.value().color = 0x0FA4F8;
    ASSERT_EQ(SetCardBackground(doc, colour.value()), 0u);
    // The bytes open like a JPEG and then break off, so the file exists but cannot be decoded. The
    // other path is never written, which gives the second error code.
    const std::wstring broken = Write(L"壊れた写真.jpg", {0xFF, 0xD8, 0xFF, 0x00, 0x01});
    const std::wstring gone = (dir.path() / std::filesystem::path(L"消えた写真.bmp")).wstring();
    const struct {
        std::wstring path;
        std::uint32_t code;
    } cases[] = {{broken, qn::pcx::kPictureDamaged}, {gone, qn::pcx::kFileNotFound}};
    for (const auto& c : cases) {
        CBackgroundCopy picture(Now());
        ASSERT_TRUE(picture.SetPicturePath(c.path));
        picture.value().kind = 4;
        // Setting the colour raised the flag; it is lowered here so that the check below speaks
        // for the refused call alone.
        PCX_SetEditFlag(doc, 0);
        EXPECT_EQ(SetCardBackground(doc, picture.value()), c.code);
        EXPECT_EQ(Now().kind, 1) << "the colour stays";
        EXPECT_EQ(Now().color, 0x0FA4F8u);
        EXPECT_EQ(PCX_GetEditFlag(doc), 0) << "nothing changed";
    }
    EXPECT_NE(SetCardBackground(nullptr, colour.value()), 0u) << "no card";
}

TEST_F(BackgroundSetterTest, AGradationWithTooManyColoursIsRefusedAndChangesNothing) {
    // Both arrays really hold 200 entries, matching the count given, so the refusal is not owed to
    // short arrays.
    std::vector<std::int32_t> positions(200, 50);
    std::vector<std::uint32_t> colours(200, 0xFFFFFF);
    CBackgroundCopy copy(Now());
    // A separate struct, not a reference as in the first test. The vectors' pointers never enter
    // the copy, and nothing has to be put back.
    PcxDocBackground r = copy.value();
    r.kind = 2;
    r.extraStopCount = 200;
    r.stopPositions = positions.data();
    r.stopColors = colours.data();
    EXPECT_NE(SetCardBackground(doc, r), 0u);
    EXPECT_EQ(Now().kind, 0);
}

}  // namespace

namespace {

// A 24-bit BMP header claiming width x height, with only a few bytes after it.
std::vector<std::uint8_t> BmpHeaderOnly(std::int32_t width, std::int32_t height) {
    // Starts from a well-formed 4 x 4 bitmap and changes only the two size fields, so the claimed
    // size is the only thing wrong.
    std::vector<std::uint8_t> bmp = pcxtest::BitmapOf(4, 4, 1);
    // Writes four bytes, lowest first, as BMP stores its numbers: 30000 is 0x7530 and becomes 30
    // 75 00 00.
    auto put = [&](std::size_t at, std::int32_t value) {
        for (int i = 0; i < 4; ++i)
            bmp[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
    };
    // Width and height stand at byte offsets 18 and 22 of a BMP file.
    put(18, width);
    put(22, height);
    return bmp;
}

TEST_F(BackgroundSetterTest, ACardSaysWhetherItsBackgroundPictureCanBeDrawn) {
    const struct {
        const char* name;
        std::int32_t kind;
        std::vector<std::uint8_t> bytes;
        bool withPicture;
        std::uint32_t code;
    } cases[] = {
        {"no background", 0, {}, false, 0},
        {"a colour", 1, {}, false, 0},
        {"a whole picture", 4, pcxtest::BitmapOf(12, 8, 2), true, 0},
        {"a sample picture", 3, pcxtest::BitmapOf(8, 8, 3), true, 0},
        {"cut short", 4, std::vector<std::uint8_t>{'B', 'M', 0x36, 0x10, 0, 0}, true, qn::pcx::kPictureDamaged},
        {"30000 x 30000 pixels", 4, BmpHeaderOnly(30000, 30000), true, qn::pcx::kPictureTooLarge},
        {"a picture kind without its picture", 4, {}, false, qn::pcx::kFileNotFound},
    };
    // The core document is used directly because SetCardBackground refuses pictures it cannot
    // take, and those are the ones this test has to place on the card.
    qn::pcx::Document* document = qn::pcx::api::TheEngine().Find(doc);
    ASSERT_NE(document, nullptr);
    for (const auto& c : cases) {
        // Set as a card file read from elsewhere would carry it: unchecked.
        PcxDocBackground record{};
        record.kind = c.kind;
        record.color = 0x6BD6C3;
        record.patternSize = 100;
        // Stays null for rows without a picture. With kind 4 that is the last row, which must
        // report the file as not found.
        std::shared_ptr<qn::pcx::Picture> picture;
        if (c.withPicture) {
            picture = std::make_shared<qn::pcx::Picture>();
            picture->sourceName = u"背景.bmp";
            picture->bytes = qn::pcx::PictureBytes(c.bytes);
        }
        // Accepts even the damaged and oversized pictures with code 0; the fault shows only in the
        // check that follows. Each round replaces the background of the same document.
        ASSERT_EQ(document->SetBackground(record, picture), 0u) << c.name;
        EXPECT_EQ(PCX_CheckDocumentBackground(doc), c.code) << c.name;
    }
    EXPECT_NE(PCX_CheckDocumentBackground(nullptr), 0u) << "no card";
}

}  // namespace
