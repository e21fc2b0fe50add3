/*
 * Checks what choosing a picture file does to a frame's decoration, depending on whether it is
 * meant for the background, the letter paper or the photo frame. PutChosenImage stores the path,
 * switches that part to a picture and records in the area's flags whether the file is the user's
 * own; IsUserFileImage reads that back. The parts not chosen must stay as they were.
 */
#include "card/decoration/core/ImageChoice.h"

#include <gtest/gtest.h>

#include "layout/core/RecordText.h"

using namespace decoration;

namespace {

// Only the text of these paths matters; the tests create no files there.
const std::u16string kPlumBlossom = u"C:\\Users\\山田\\Pictures\\梅の花.jpg";
const std::u16string kRuledPaper = u"D:\\素材\\便せん\\和紙の罫線.png";
const std::u16string kFrame = u"C:\\年賀状\\フレーム\\松竹梅.bmp";

TEST(ImageChoice, APictureFileBecomesTheBackgroundOrTheLetterPaperLine) {
    struct Case {
        const char* what;
        ImageTarget target;
        bool wholeArea, userFile;
    };
    // The whole-area choice ends up in fitPaper for a background and in fitLine for letter paper.
    const Case cases[] = {
        {"a photo repeated behind the frame", ImageTarget::Background, false, true},
        {"a photo over the whole frame", ImageTarget::Background, true, true},
        {"a sample background", ImageTarget::Background, true, false},
        {"a ruled paper fitted to the line", ImageTarget::LetterPaper, true, true},
        {"a ruled paper repeated along the line", ImageTarget::LetterPaper, false, true},
        {"a sample letter paper", ImageTarget::LetterPaper, false, false},
    };
    for (const Case& c : cases) {
        CFrameDecorationState state;
        // The other kind's flag and a plain colour that the picture replaces.
        state.Area().flags = kTextFollowsShape | (c.userFile ? 0 : kBackgroundUserFile | kLetterPaperUserFile);
        state.background.type = CFrameBackgroundData::Colour;
        state.letterPaper.type = CLetterPaperData::Lines;
        // Different paths for the two targets, so that a path stored in the wrong part would be
        // noticed.
        const std::u16string& path = c.target == ImageTarget::Background ? kPlumBlossom : kRuledPaper;
        ASSERT_TRUE(PutChosenImage(state, c.target, path, c.wholeArea, c.userFile)) << c.what;
        const PcxAreaRecord& area = state.Area();
        EXPECT_TRUE(area.flags & kTextFollowsShape) << c.what;
        if (c.target == ImageTarget::Background) {
            EXPECT_EQ(state.background.type, CFrameBackgroundData::Picture) << c.what;
            EXPECT_EQ(state.background.imageFileName, path) << c.what;
            EXPECT_EQ(state.background.fitPaper, c.wholeArea) << c.what;
            EXPECT_EQ((area.flags & kBackgroundUserFile) != 0, c.userFile) << c.what;
            EXPECT_EQ(state.letterPaper.type, CLetterPaperData::Lines) << c.what << ": the letter paper stays";
        } else {
            EXPECT_EQ(state.letterPaper.type, CLetterPaperData::Picture) << c.what;
            EXPECT_EQ(state.letterPaper.imageFileName, path) << c.what;
            EXPECT_EQ(state.letterPaper.fitLine, c.wholeArea) << c.what;
            EXPECT_EQ((area.flags & kLetterPaperUserFile) != 0, c.userFile) << c.what;
            EXPECT_EQ(state.background.type, CFrameBackgroundData::Colour) << c.what << ": the background stays";
        }
        // Must agree with the flag checked above, for the user's files as well as for samples.
        EXPECT_EQ(IsUserFileImage(state, c.target), c.userFile) << c.what;
    }
}

TEST(ImageChoice, APhotoFrameGoesOverThePictureAndKeepsItsCutout) {
    struct Case {
        const char* what;
        std::int32_t word, after;
    };
    // A word below 3 has no photo frame yet and gets 3 added, which keeps the cutout: 1 becomes 4.
    // From 3 on a frame is already there and the word stays, so 4 doesn't grow to 7.
    const Case cases[] = {
        {"no cutout", 0, 3}, {"a heart mask", 1, 4}, {"along the outline", 2, 5},
        {"another frame already, with a mask", 4, 4}, {"another frame already", 3, 3},
    };
    for (const Case& c : cases) {
        CFrameDecorationState state;
        state.Area().photoFrameCutout = c.word;
        ASSERT_TRUE(PutChosenImage(state, ImageTarget::PhotoFrame, kFrame, false, true)) << c.what;
        EXPECT_EQ(state.Area().photoFrameCutout, c.after) << c.what;
        EXPECT_EQ(qn::pcx::TextOf(state.Area().photoFrameFile), kFrame) << c.what;
        EXPECT_TRUE(state.Area().flags & kPhotoFrameUserFile) << c.what;
        // A new state has no background, and choosing a photo frame must not give it one.
        EXPECT_EQ(state.background.type, CFrameBackgroundData::None) << c.what;
    }
}

}  // namespace
