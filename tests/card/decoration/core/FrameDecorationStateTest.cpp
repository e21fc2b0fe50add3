/*
 * Checks which decorations a kind of frame supports, and how a frame's decoration travels from the
 * card to a working copy and back. Loaded copies a frame's settings into a CFrameDecorationState;
 * the tests edit its record, background and letter paper, and nothing reaches the card until
 * ApplyToArea. Called with nullptr and 0, that writes to the frame the copy was loaded from;
 * called with a document and an index, it writes to that frame instead. Results are read from a
 * second load or from the card's live record, and the two can differ, since loading may leave
 * margins out.
 */
#include "card/decoration/core/FrameDecorationState.h"

#include <gtest/gtest.h>

#include "DecorationTestCard.h"
#include "card/core/AreaFeatures.h"
#include "layout/core/FileBytes.h"
#include "layout/core/RecordText.h"

using namespace decoration;
using decorationtest::DecorationCard;

namespace {

using decorationtest::Loaded;

// A speech balloon with its tail on the left, a grey shadow, a cream fill,
// the text following the shape; pale lines under the text and a pink
// background.
void Decorate(CFrameDecorationState& s) {
    // A reference into the working copy, so these assignments change only the copy; the caller
    // still has to apply it.
    PcxAreaRecord& a = s.Area();
    a.decorationOn = 1;
    a.decorationShape = 5;
    a.decorationCorner = 1;
    a.decorationLineStyle = 1;
    a.decorationThickness = 2;
    a.decorationLineColor = 0x996633;
    a.decorationShadowOn = 1;
    a.decorationShadowColor = 0x808080;
    a.decorationFillOn = 1;
    a.decorationFillColor = 0xE0F8FF;
    a.decorationOutlineOn = 1;
    a.balloonTailSide = 0;
    a.balloonTailDirection = 2;
    // Or-ed in, so that flags loaded with the frame survive. Together with decorationOn this is
    // the combination for which a later load leaves the margins out.
    a.flags |= kTextFollowsShape | kMarginsFlag;
    // Left, top, right, bottom, in hundredths of a millimetre. Left and top differ so that a test
    // reading one of them can't pass on the other's value.
    a.margins = {300, 250, 300, 250};
    a.lineSpacing = 80;
    s.letterPaper.type = CLetterPaperData::Lines;
    s.letterPaper.lineType = 3;
    s.letterPaper.color = 0xCC9966;
    s.background.type = CFrameBackgroundData::Colour;
    s.background.color = 0xCCBBFF;
}

}  // namespace

// Which kinds of decoration each kind of frame offers.
TEST(DecorationFeatures, EachFrameKindOffersItsOwnDecorations) {
    DecorationCard card;
    // The eight flags stand in the same order as the feature and expected lists in the loop below;
    // a new column has to be put at the same place in all three.
    struct Row {
        const char* frame;
        int index;
        bool decoration, margins, background, letterPaper, photoFrame, backgroundSize, lineSpacing, emptyDecoration;
    };
    const Row rows[] = {
        {"郵便番号", pcxtest::kPostal, false, false, false, false, false, false, false, false},
        {"住所", pcxtest::kAddress, false, false, false, false, false, false, false, false},
        {"宛名", pcxtest::kName, false, false, false, false, false, false, false, false},
        {"差出人", card.sender, true, true, true, false, false, false, false, false},
        {"写真", card.picture, true, false, true, false, true, false, false, false},
        {"文章", card.text, true, true, true, true, false, true, true, false},
        {"縦書きの文章", card.verticalText, true, true, true, true, false, true, true, false},
        {"住所録項目", card.item, true, true, true, true, false, true, true, true},
        {"あいさつ", card.greeting, true, true, true, true, false, true, true, true},
    };
    for (const Row& r : rows) {
        // Paired with the expected list by position: entry 5, for example, checks
        // kFeatureBackgroundSize against the row's backgroundSize.
        const int features[] = {kFeatureDecoration,     kFeatureMargins,     kFeatureBackground, kFeatureLetterPaper,
                                kFeaturePhotoFrame,     kFeatureBackgroundSize, kFeatureLineSpacing, kFeatureEmptyDecoration};
        const bool expected[] = {r.decoration,     r.margins,     r.background,  r.letterPaper,
                                 r.photoFrame,     r.backgroundSize, r.lineSpacing, r.emptyDecoration};
        // The 8 is the length of both lists and isn't derived from them, so a ninth feature would
        // go unchecked until it is raised.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(AreaSupportsFeature(card.doc, r.index, features[i]), expected[i]) << r.frame << " feature " << features[i];
    }
    // A text fitted to its frame has no line spacing to set.
    card.Record(card.text).fitToFrame = 1;
    // The same frame had line spacing in the table above. Only the live record was changed in
    // between, so the answer depends on the record's present content and not just on the kind of
    // frame.
    EXPECT_FALSE(AreaSupportsFeature(card.doc, card.text, kFeatureLineSpacing));
    EXPECT_TRUE(AreaSupportsFeature(card.doc, card.text, kFeatureLetterPaper));
}

TEST(DecorationFeatures, AnItemFrameShowingItsOwnItem45IsTreatedAsAnObjectFrame) {
    DecorationCard card;
    // Edited in place through a reference, because AreaSupportsFeature is given the document and
    // would not see a copy. The frame's list must already hold an element for index 0 to be valid.
    PcxElementList& list = card.Record(card.item).elementList;
    list.elements[0].source = -1;
    list.elements[0].item = 45;
    EXPECT_TRUE(AreaSupportsFeature(card.doc, card.item, kFeatureDecoration));
    EXPECT_TRUE(AreaSupportsFeature(card.doc, card.item, kFeatureBackground));
    // The table above gives this very frame margins, letter paper and empty decoration. Losing
    // these three while keeping decoration and background shows that the element it displays
    // decides, not its index.
    EXPECT_FALSE(AreaSupportsFeature(card.doc, card.item, kFeatureMargins));
    EXPECT_FALSE(AreaSupportsFeature(card.doc, card.item, kFeatureLetterPaper));
    EXPECT_FALSE(AreaSupportsFeature(card.doc, card.item, kFeatureEmptyDecoration));
}

// The margins of a frame whose text follows a shown decoration are not
// used, so the working copy starts without them.
TEST(DecorationState, MarginsAreDroppedOnlyWhileTheTextFollowsAShownDecoration) {
    struct Case {
        bool follows, shown, marginsKept;
    };
    // All four combinations of the two conditions; only the first, with both true, loses its
    // margins. A fresh card for each keeps one case's record from reaching the next.
    for (const Case c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}, Case{false, false, true}}) {
        DecorationCard card;
        PcxAreaRecord& r = card.Record(card.text);
        r.margins = {400, 300, 200, 100};
        // Sets or clears this one bit and leaves the others as the card made them.
        r.flags = c.follows ? r.flags | kTextFollowsShape : r.flags & ~kTextFollowsShape;
        r.decorationOn = c.shown ? 1 : 0;
        // Has to follow the edits to the record, since the working copy is taken at this moment.
        const CFrameDecorationState s = Loaded(card.doc, card.text);
        EXPECT_EQ(s.Area().margins.left, c.marginsKept ? 400 : 0) << c.follows << c.shown;
        EXPECT_EQ(s.Area().margins.bottom, c.marginsKept ? 100 : 0) << c.follows << c.shown;
        // The engine's own record is left alone.
        EXPECT_EQ(r.margins.left, 400);
    }
}

TEST(DecorationState, WhatIsAppliedComesBackOnTheNextLoad) {
    DecorationCard card;
    CFrameDecorationState s = Loaded(card.doc, card.text);
    Decorate(s);
    // Replaces the plain colour that Decorate chose, so that the round trip also covers the
    // gradation's stops, angle and end colours.
    s.background.type = CFrameBackgroundData::Gradation;
    s.background.gradType = 2;
    s.background.angle = 90;
    // The count tells how many entries of the position and colour arrays are in use; here two
    // inner stops, at 33 and 67.
    s.background.gradColorCount = 2;
    s.background.gradColorPos[0] = 33;
    s.background.gradColorPos[1] = 67;
    s.background.gradColorVal[0] = 0xAAFFAA;
    s.background.gradColorVal[1] = 0xFFFFAA;
    s.background.centerColor = 0xFFAACC;
    s.background.borderColor = 0xCCAAFF;
    s.background.borderIsMargin = true;
    s.letterPaper.topLine = true;
    s.letterPaper.position = -40;
    ASSERT_TRUE(s.ApplyToArea(nullptr, 0));

    // Read anew from the card, so the comparisons can't succeed merely because the edited copy
    // still holds its values.
    const CFrameDecorationState back = Loaded(card.doc, card.text);
    EXPECT_EQ(back.background, s.background);
    EXPECT_EQ(back.letterPaper, s.letterPaper);
    const PcxAreaRecord& a = back.Area();
    EXPECT_EQ(a.decorationShape, 5);
    EXPECT_EQ(a.balloonTailDirection, 2);
    EXPECT_EQ(a.decorationFillColor, 0xE0F8FFu);
    EXPECT_EQ(a.lineSpacing, 80);
    // Shown while the text follows the shape: loaded without margins, but
    // the engine keeps what was applied.
    EXPECT_EQ(a.margins.left, 0);
    // The same margin that reads 0 in the loaded copy is 300 here: it is left out on loading, not
    // on applying.
    EXPECT_EQ(card.Record(card.text).margins.left, 300);
    EXPECT_TRUE(card.Record(card.text).flags & kMarginsFlag);
}

// A frame takes only what it supports from a decoration made on another kind
// of frame.
TEST(DecorationState, AFrameTakesOnlyWhatItsKindSupports) {
    DecorationCard card;
    // One text frame's copy serves as the source for all targets; applying it to another frame
    // must leave it fit for the next one.
    CFrameDecorationState s = Loaded(card.doc, card.text);
    Decorate(s);
    struct Target {
        const char* frame;
        int index;
        bool margins, letterPaper, lineSpacing;
    };
    const Target targets[] = {
        {"写真", card.picture, false, false, false},
        {"差出人", card.sender, true, false, false},
        {"あいさつ", card.greeting, true, true, true},
    };
    for (const Target& t : targets) {
        // Taken before the apply, as a frame without line spacing must keep the value it had,
        // whatever that is.
        const std::int32_t spacingBefore = card.Record(t.index).lineSpacing;
        ASSERT_TRUE(s.ApplyToArea(card.doc, t.index)) << t.frame;
        const CFrameDecorationState back = Loaded(card.doc, t.index);
        const PcxAreaRecord& live = card.Record(t.index);
        EXPECT_EQ(live.decorationShape, 5) << t.frame;
        EXPECT_EQ(live.decorationShadowOn, 1) << t.frame;
        // Looked up in the live record, because a loaded copy may lack margins while the text
        // follows a shown shape. The picture frame offers no margins, so 250 must not arrive
        // there.
        EXPECT_EQ(live.margins.top, t.margins ? 250 : 0) << t.frame;
        EXPECT_EQ(live.lineSpacing, t.lineSpacing ? 80 : spacingBefore) << t.frame;
        EXPECT_EQ(back.background.type, CFrameBackgroundData::Colour) << t.frame;
        CLetterPaperData paper;
        if (t.letterPaper) {
            ASSERT_TRUE(back.ReadLetterPaper(paper));
            EXPECT_EQ(paper.lineType, 3) << t.frame;
        }
    }
}

TEST(DecorationState, APictureChangeIsTheCutoutOrEitherPathOfAShownOne) {
    DecorationCard card;
    // The "own" values go into the working copy and the "engine" values into the record it is
    // compared with.
    struct Case {
        const char* what;
        std::int32_t ownWord, engineWord;
        const char16_t *ownMask, *engineMask, *ownFrame, *engineFrame;
        bool changed;
    };
    // A word of 0 shows neither picture, 1 a mask, 3 a photo frame and 4 both, that is 3 + 1. In
    // the first row the mask paths differ, yet nothing has changed because neither side shows a
    // mask. In the fifth the mask stays the same and the added photo frame makes the change.
    const Case cases[] = {
        {"nothing on either side", 0, 0, u"", u"heart.wmf", u"", u"", false},
        {"cutout switched on", 1, 0, u"heart.wmf", u"", u"", u"", true},
        {"same mask", 1, 1, u"heart.wmf", u"heart.wmf", u"", u"", false},
        {"other mask", 1, 1, u"hosi.wmf", u"heart.wmf", u"", u"", true},
        {"photo frame added to the mask", 4, 1, u"heart.wmf", u"heart.wmf", u"額縁.bmp", u"", true},
        {"other photo frame", 3, 3, u"", u"", u"桜の額.bmp", u"額縁.bmp", true},
        {"same photo frame", 3, 3, u"", u"", u"額縁.bmp", u"額縁.bmp", false},
    };
    for (const Case& c : cases) {
        CFrameDecorationState s = Loaded(card.doc, card.picture);
        // The braces zero the record, so its text fields don't start with stray values when
        // AssignText fills them.
        PcxAreaRecord engine{};
        s.Area().photoFrameCutout = c.ownWord;
        engine.photoFrameCutout = c.engineWord;
        qn::pcx::AssignText(s.Area().maskFile, c.ownMask);
        qn::pcx::AssignText(s.Area().photoFrameFile, c.ownFrame);
        qn::pcx::AssignText(engine.maskFile, c.engineMask);
        qn::pcx::AssignText(engine.photoFrameFile, c.engineFrame);
        EXPECT_EQ(s.PictureChanged(engine), c.changed) << c.what;
        // This bare record belongs to the test, which has to free its texts itself. The check
        // above is an EXPECT so that a failing case still gets here.
        qn::pcx::FreeText(engine.maskFile);
        qn::pcx::FreeText(engine.photoFrameFile);
    }
}

TEST(DecorationState, APhotoFrameAndAHeartCutoutReachThePictureFrame) {
    DecorationCard card;
    const auto frame = card.Picture(u"額縁.bmp", 4);
    const auto mask = card.Picture(u"heart.bmp", 5);
    CFrameDecorationState s = Loaded(card.doc, card.picture);
    // The offset marks a photo frame and the 1 added to it is the cutout kind. The sum is stored
    // as 4, and CutoutKind takes it back to 1 below.
    s.Area().photoFrameCutout = kPhotoFrameOffset + 1;
    qn::pcx::AssignText(s.Area().photoFrameFile, qn::pcx::PathText(frame));
    qn::pcx::AssignText(s.Area().maskFile, qn::pcx::PathText(mask));
    ASSERT_TRUE(s.ApplyToArea(nullptr, 0));
    const PcxAreaRecord& live = card.Record(card.picture);
    EXPECT_EQ(live.photoFrameCutout, 4);
    EXPECT_EQ(qn::pcx::TextOf(live.photoFrameFile), qn::pcx::PathText(frame));
    EXPECT_EQ(qn::pcx::TextOf(live.maskFile), qn::pcx::PathText(mask));
    EXPECT_EQ(CutoutKind(live.photoFrameCutout), 1);
}

TEST(DecorationState, AMissingBackgroundPictureFailsTheApplyAndLeavesTheOldBackground) {
    DecorationCard card;
    CFrameDecorationState s = Loaded(card.doc, card.text);
    // A plain colour is applied first, to have a known old background that the failed apply could
    // damage.
    s.background.type = CFrameBackgroundData::Colour;
    s.background.color = 0x88CCFF;
    ASSERT_TRUE(s.ApplyToArea(nullptr, 0));
    s.background.type = CFrameBackgroundData::Picture;
    // A name in the card's own folder for which this test makes no picture.
    s.background.imageFileName = qn::pcx::PathText(card.dir.path() / std::filesystem::path(u"ない絵.bmp"));
    EXPECT_FALSE(s.ApplyToArea(nullptr, 0));
    // Loaded again, because the working copy still holds the picture choice that failed.
    EXPECT_EQ(Loaded(card.doc, card.text).background.color, 0x88CCFFu);
}

TEST(DecorationState, HelpKindFollowsTheFrameKind) {
    DecorationCard card;
    // Sender frames give 1, the text, item and greeting frames share 2, pictures give 3, and the
    // postal code frame, which offers no decoration, gives 0.
    const std::pair<int, int> rows[] = {{card.sender, 1}, {card.text, 2}, {card.item, 2}, {card.greeting, 2},
                                        {card.picture, 3}, {pcxtest::kPostal, 0}};
    for (const auto& [index, kind] : rows)
        EXPECT_EQ(Loaded(card.doc, index).GetHelpKind(), kind) << index;
}
