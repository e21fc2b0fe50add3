// Which background 書式 > 背景の効果･編集 works on: the selected frame's
// picture background, or the card's; the question when both are pictures
// (its answer and its Cancel); nothing to edit when the one it comes to is
// a colour, a gradation or none. The edited picture comes back as that
// background with the rest of it as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "app/commands/BackgroundEditCommands.h"
#include "card/BackgroundCopy.h"
#include "card/PictureInsertion.h"
#include "card/message/background/BackgroundSetter.h"

namespace {

// Sets up small card documents whose own background and whose text frame's background are given
// separately, then checks which of the two is picked for editing and what a finished edit leaves
// behind. The first test runs a table of such pairs through ChooseBackgroundTarget, with a
// callback in place of the question. The second writes a new bitmap to disk, hands it to
// TakeEditedBackground and reads the document back. Both prepare backgrounds by taking a copy,
// changing it and setting it again, so the document changes only through its setters.
enum class Card { None, Colour, Sample, File };
// Unselected and Plain leave the document alike; they differ only in the selection passed on, -1
// against the text frame.
enum class Frame { Unselected, Plain, Colour, Picture };

struct Row {
    const char* what;
    Card card;
    Frame frame;
    // Used only when the question comes up; rows that expect no question carry IDOK here without
    // effect.
    INT_PTR answer;  // what the question is answered
    // In several rows without a question this names the side that is not expected, as with choice
    // 1 for a plain frame over a picture card, so a target taken from it would fail the row.
    int choice;      // 0 the postcard, 1 the frame
    bool asked;
    int target;  // pcxtest::kText for the frame
    // Independent of the answer: the cancelled row still expects true, since cancelling takes no
    // picture away.
    bool hasPicture;
};

void GiveCard(pcxtest::CardFixture& card, Card kind) {
    if (kind == Card::None)
        return;
    const PcxDocumentData* data = PCX_GetDocumentData(card.doc);
    ASSERT_NE(data, nullptr);
    CBackgroundCopy copy(data->documentBackground);
    if (kind == Card::Colour) {
        copy.value().kind = 1;
        copy.value().color = RGB(200, 30, 40);
    } else {
        ASSERT_TRUE(copy.SetPicturePath(card.picturePath.wstring()));
        // Sample and File hold the same path and differ only in this number, 3 or 4. It is written
        // after the path, so it is the kind handed to the setter.
        copy.value().kind = kind == Card::Sample ? 3 : 4;
    }
    ASSERT_EQ(SetCardBackground(card.doc, copy.value()), 0u);
}

void GiveFrame(pcxtest::CardFixture& card, Frame kind) {
    if (kind == Frame::Unselected || kind == Frame::Plain)
        return;
    CSprData bag;
    ASSERT_TRUE(PCX_GetFrameBackground(card.doc, pcxtest::kText, &bag));
    // A colour frame gets the picture's file name below as well, so it is the type that must
    // decide: 1 with a file name still counts as no picture.
    bag.At(u"type").SetLong(kind == Frame::Colour ? 1 : 3);
    bag.At(u"color").SetLong(RGB(20, 160, 60));
    const std::wstring file = card.picturePath.wstring();
    // Copies unit by unit, which works because wchar_t is 16 bits wide on Windows, like char16_t;
    // surrogate pairs pass through intact.
    bag.At(u"ImageFileName").SetText(std::u16string(file.begin(), file.end()));
    ASSERT_TRUE(PCX_SetFrameBackground(card.doc, pcxtest::kText, &bag)) << std::hex << PCX_GetLastError(card.doc);
}

TEST(BackgroundEditTarget, TheFramesPictureOrTheCardsIsEditedAndTheUserChoosesWhenBothAreThere) {
    constexpr int kFrame = pcxtest::kText;
    const Row rows[] = {
        {"a picture file on the card, no frame selected", Card::File, Frame::Unselected, IDOK, 0, false,
         kCardBackground, true},
        {"a sample picture on the card", Card::Sample, Frame::Unselected, IDOK, 0, false, kCardBackground, true},
        {"a colour on the card", Card::Colour, Frame::Unselected, IDOK, 0, false, kNoBackgroundPicture, false},
        {"nothing on the card", Card::None, Frame::Unselected, IDOK, 0, false, kNoBackgroundPicture, false},
        {"a frame without background selected", Card::File, Frame::Plain, IDOK, 1, false, kCardBackground, true},
        {"a frame with a colour selected", Card::File, Frame::Colour, IDOK, 1, false, kCardBackground, true},
        {"a colour frame over a colour card", Card::Colour, Frame::Colour, IDOK, 1, false, kNoBackgroundPicture, false},
        {"a picture frame over no background", Card::None, Frame::Picture, IDOK, 0, false, kFrame, true},
        {"a picture frame over a colour", Card::Colour, Frame::Picture, IDOK, 0, false, kFrame, true},
        {"both pictures, the frame chosen", Card::File, Frame::Picture, IDOK, 1, true, kFrame, true},
        {"both pictures, the postcard chosen", Card::Sample, Frame::Picture, IDOK, 0, true, kCardBackground, true},
        {"both pictures, the question cancelled", Card::File, Frame::Picture, IDCANCEL, 1, true,
         kBackgroundChoiceCancelled, true},
    };
    for (const Row& row : rows) {
        // A new card for each row, so no background set by one row reaches the next.
        pcxtest::CardFixture card;
        GiveCard(card, row.card);
        GiveFrame(card, row.frame);
        // A failed ASSERT in a helper returns from that helper only; without this check the row
        // would go on with a half-prepared card.
        ASSERT_FALSE(HasFatalFailure()) << row.what;
        const int selected = row.frame == Frame::Unselected ? -1 : kFrame;
        bool asked = false;
        const int target = ChooseBackgroundTarget(card.doc, selected, [&](int& choice) {
            asked = true;
            // EXPECT and not ASSERT, because ASSERT's plain return does not compile in a lambda
            // that returns a value. The choice arrives as 1 and is overwritten through the
            // reference.
            EXPECT_EQ(choice, 1) << row.what << ": the question offers the frame";
            choice = row.choice;
            return row.answer;
        });
        // In the cancelled row the choice is 1 but the answer IDCANCEL, so the expected result is
        // kBackgroundChoiceCancelled and not the frame.
        EXPECT_EQ(target, row.target) << row.what;
        EXPECT_EQ(asked, row.asked) << row.what;
        EXPECT_EQ(HasBackgroundPicture(card.doc, selected), row.hasPicture) << row.what;
    }
}

// The bytes of a background's picture as the card holds it.
std::vector<std::uint8_t> HeldPicture(PCXDOC doc, int target) {
    // The block is this function's to free, whether or not it could be locked. A null block gives
    // an empty vector.
    HGLOBAL block = static_cast<HGLOBAL>(PCX_GetBGImageData(doc, target));
    std::vector<std::uint8_t> bytes;
    if (const auto* data = block ? static_cast<const std::uint8_t*>(::GlobalLock(block)) : nullptr) {
        // GlobalSize may exceed the size asked for at allocation, so bytes can follow the
        // picture's end.
        bytes.assign(data, data + ::GlobalSize(block));
        ::GlobalUnlock(block);
    }
    if (block)
        ::GlobalFree(block);
    return bytes;
}

TEST(BackgroundEditTarget, TheEditedPictureBecomesThatBackgroundWithTheRestKept) {
    for (const bool frame : {false, true}) {
        pcxtest::CardFixture card;
        if (frame) {
            GiveFrame(card, Frame::Picture);
            CSprData bag;
            ASSERT_TRUE(PCX_GetFrameBackground(card.doc, pcxtest::kText, &bag));
            // Two settings that have nothing to do with the picture file, looked for again after
            // the edit.
            bag.At(u"FitPaper").SetBool(true);
            bag.At(u"TileRatio").SetLong(60);
            ASSERT_TRUE(PCX_SetFrameBackground(card.doc, pcxtest::kText, &bag));
        } else {
            const PcxDocumentData* data = PCX_GetDocumentData(card.doc);
            ASSERT_NE(data, nullptr);
            CBackgroundCopy copy(data->documentBackground);
            ASSERT_TRUE(copy.SetPicturePath(card.picturePath.wstring()));
            // Starts as 3 so that the change to 4 can be seen after the edit.
            copy.value().kind = 3;  // a sample
            copy.value().singlePicture = 0;
            copy.value().patternSize = 140;
            copy.value().sizeRule = 1;
            ASSERT_EQ(SetCardBackground(card.doc, copy.value()), 0u);
        }
        ASSERT_FALSE(HasFatalFailure());
        const int target = frame ? pcxtest::kText : kCardBackground;
        const std::vector<std::uint8_t> edited = pcxtest::Bitmap8x8(7);
        const std::filesystem::path file = card.dir.path() / std::filesystem::path(L"背景1.bmp");
        pcxtest::WriteBytes(file, edited);
        // Without this difference the comparison after the edit could pass though nothing had been
        // taken over.
        ASSERT_NE(HeldPicture(card.doc, target), edited);

        ASSERT_EQ(TakeEditedBackground(card.doc, target, file.wstring()), 0u) << frame;
        const std::vector<std::uint8_t> held = HeldPicture(card.doc, target);
        // std::equal below reads edited.size() bytes from held, so a shorter block would be read
        // past its end. Only the start is compared, as the block may be longer than the picture.
        ASSERT_GE(held.size(), edited.size()) << frame;
        EXPECT_TRUE(std::equal(edited.begin(), edited.end(), held.begin())) << frame << ": the edited picture is held";
        if (frame) {
            CSprData bag;
            // Read into an empty bag, so the values come from the document and not from the bag
            // filled before the edit.
            ASSERT_TRUE(PCX_GetFrameBackground(card.doc, pcxtest::kText, &bag));
            const CSprData* fit = bag.Find(u"FitPaper");
            const CSprData* ratio = bag.Find(u"TileRatio");
            ASSERT_TRUE(fit && ratio);
            EXPECT_TRUE(fit->Deref().ToBool());
            EXPECT_EQ(ratio->Deref().ToInt32(), 60);
        } else {
            const PcxDocBackground& now = PCX_GetDocumentData(card.doc)->documentBackground;
            EXPECT_EQ(now.kind, 4) << "a picture file now";
            EXPECT_EQ(now.singlePicture, 0);
            EXPECT_EQ(now.patternSize, 140);
            EXPECT_EQ(now.sizeRule, 1);
        }
    }
}

}  // namespace
