/*
 * Exercises the model behind the decoration dialog: gathering the selected frames, loading them
 * with one in focus, previewing, cancelling, remembering settings and handling pictures as files.
 * Load fills a working state from the focused frame and the remembered defaults, and keeps a saved
 * state for each frame. The tests edit the working state, have it applied or restored, and then
 * read the document afresh to see what reached it. Defaults live in a MemoryDefaults object, so a
 * test can set them beforehand and inspect them afterwards.
 */
#include "card/decoration/core/FrameDecorationModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "DecorationTestCard.h"
#include "layout/core/FileBytes.h"

using namespace decoration;
using decorationtest::DecorationCard;
using decorationtest::MemoryDefaults;

namespace {

// Releases the old selection first, so exactly the given frames end up selected and an empty list
// selects none.
void Select(PCXDOC doc, std::initializer_list<int> areas) {
    PCX_ReleaseSelect(doc);
    for (const int i : areas)
        PCX_SelectArea(doc, i, 1);
}

// Reads the background from the document through a state of its own, so a check sees what was
// really written and not the model's working copy.
CFrameBackgroundData BackgroundOf(PCXDOC doc, int index) {
    CFrameDecorationState s;
    s.document = doc;
    s.areaIndex = index;
    EXPECT_TRUE(s.Load());
    return s.background;
}

// Gives the record a shape, a tail side and a shadow colour that the tests can recognise later,
// for example shape 5 where the card's text frame has 0.
void GiveBalloon(PcxAreaRecord& a) {
    a.decorationOn = 1;
    a.decorationShape = 5;
    a.balloonTailSide = 3;
    a.decorationShadowOn = 1;
    a.decorationShadowColor = 0x999999;
}

}  // namespace

// The postal and name frames drop out. The greeting is selected before the text frame yet comes
// after it in the result, so the result does not follow the order of selection. No selection and a
// null document both give an empty list.
TEST(DecorationModel, OnlySelectedFramesThatCanBeDecoratedAreGathered) {
    DecorationCard card;
    Select(card.doc, {pcxtest::kPostal, pcxtest::kName, card.picture, card.greeting, card.text});
    EXPECT_EQ(SelectedDecoratableAreas(card.doc), (std::vector<int>{card.picture, card.text, card.greeting}));
    Select(card.doc, {});
    EXPECT_TRUE(SelectedDecoratableAreas(card.doc).empty());
    EXPECT_TRUE(SelectedDecoratableAreas(nullptr).empty());
}

// Two separate refusals: the focused greeting is missing from the list, and a list that does
// contain the focused text frame also holds 999, which is no frame of this card.
TEST(DecorationModel, LoadFailsWhenTheFocusedFrameIsNotAmongTheFrames) {
    DecorationCard card;
    MemoryDefaults defaults;
    CFrameDecorationModel model(defaults);
    EXPECT_FALSE(model.Load(card.doc, card.greeting, {card.text, card.item}, false));
    CFrameDecorationModel other(defaults);
    EXPECT_FALSE(other.Load(card.doc, card.text, {card.text, 999}, false));
}

// With the preview on, every selected frame takes the focused frame's
// decoration; Cancel brings each back to its own.
TEST(DecorationModel, PreviewDecoratesEverySelectedFrameAndCancelRestoresEachOne) {
    DecorationCard card;
    // Each frame gets its own fill colour and left margin (100, 200 and 300), so a frame restored
    // from another frame's saved state would be noticed.
    const std::uint32_t ownFill[] = {0xAADDFF, 0xFFDDAA, 0xDDFFAA};
    const int frames[] = {card.text, card.item, card.greeting};
    for (int i = 0; i < 3; ++i) {
        PcxAreaRecord& r = card.Record(frames[i]);
        r.decorationOn = 1;
        r.flags &= ~kTextFollowsShape;
        r.decorationFillOn = 1;
        r.decorationFillColor = ownFill[i];
        r.margins = {100 * (i + 1), 0, 0, 0};
    }
    MemoryDefaults defaults;
    CFrameDecorationModel model(defaults);
    // The item is in focus, so its fill 0xFFDDAA and left margin 200 are what the preview must
    // spread to the other two frames, although the item is not first in the list.
    ASSERT_TRUE(model.Load(card.doc, card.item, {card.text, card.item, card.greeting}, false));
    ASSERT_EQ(model.saved.size(), 3u);
    EXPECT_EQ(model.working.Area().decorationFillColor, 0xFFDDAAu);

    // Preview off: nothing is written.
    GiveBalloon(model.working.Area());
    model.working.background.type = CFrameBackgroundData::Colour;
    model.working.background.color = 0xCCCCFF;
    // Succeeds with the preview off too; the return value does not tell whether anything was
    // written, so the record is checked for its old shape.
    ASSERT_TRUE(model.ApplyIfPreview());
    EXPECT_EQ(card.Record(card.text).decorationShape, 0);

    model.previewOn = true;
    ASSERT_TRUE(model.ApplyIfPreview());
    for (const int f : frames) {
        EXPECT_EQ(card.Record(f).decorationShape, 5) << f;
        EXPECT_EQ(card.Record(f).decorationFillColor, 0xFFDDAAu) << f;
        EXPECT_EQ(card.Record(f).margins.left, 200) << f;
        EXPECT_EQ(BackgroundOf(card.doc, f).color, 0xCCCCFFu) << f;
    }

    // Restores from the saved states taken by Load. The backgrounds go back to None as well,
    // though the frames had no background of their own to write back.
    ASSERT_TRUE(model.RestoreAll());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(card.Record(frames[i]).decorationShape, 0) << i;
        EXPECT_EQ(card.Record(frames[i]).decorationFillColor, ownFill[i]) << i;
        EXPECT_EQ(card.Record(frames[i]).margins.left, 100 * (i + 1)) << i;
        EXPECT_EQ(BackgroundOf(card.doc, frames[i]).type, CFrameBackgroundData::None) << i;
    }
    EXPECT_EQ(PCX_GetLongValue(card.doc, 6), 0);
}

// Only the working state is filled from the defaults. Its tile ratio becomes the remembered 160,
// while the saved copy keeps the frame's 100, so that a cancel does not write remembered values
// into a frame that never had them.
TEST(DecorationModel, AFrameWithoutBackgroundOrLetterPaperStartsFromTheRememberedOnes) {
    DecorationCard card;
    MemoryDefaults defaults;
    defaults.values.borderIsMargin = 1;
    defaults.values.tileRatio = 160;
    defaults.values.centerColor = 0x99CCFF;
    defaults.values.borderColor = 0xFFCC99;
    defaults.values.gradColorCount = 1;
    defaults.values.gradColorVal[0] = 0xFFFFFF;
    defaults.values.backgroundColor = 0x66AA66;
    defaults.values.topLine = 1;
    defaults.values.letterPaperBorderIsMargin = 0;
    defaults.values.lineType = 4;
    defaults.values.lineColor = 0x3333CC;

    CFrameDecorationModel model(defaults);
    ASSERT_TRUE(model.Load(card.doc, card.text, {card.text}, false));
    const CFrameBackgroundData& b = model.working.background;
    EXPECT_EQ(b.type, CFrameBackgroundData::None);
    EXPECT_TRUE(b.borderIsMargin);
    EXPECT_EQ(b.tileRatio, 160);
    EXPECT_EQ(b.centerColor, 0x99CCFFu);
    EXPECT_EQ(b.gradColorCount, 1);
    EXPECT_EQ(b.color, 0x66AA66u);
    const CLetterPaperData& p = model.working.letterPaper;
    EXPECT_TRUE(p.topLine);
    EXPECT_FALSE(p.borderIsMargin);
    EXPECT_EQ(p.lineType, 4);
    EXPECT_EQ(p.color, 0x3333CCu);
    // The saved copy is the frame as it is.
    EXPECT_EQ(model.saved[0].background.tileRatio, 100);
}

// A plain-colour background keeps its colour and size but offers the
// remembered gradation colours; a gradation keeps its own.
TEST(DecorationModel, RememberedGradationColoursGoOnlyWhereTheFrameHasNoGradation) {
    // Both cases expect the frame's own plain colour 0x224488 rather than the remembered 0x66AA66.
    // The centre colour differs: the Colour case takes the remembered 0x99CCFF, the Gradation case
    // keeps its own 0x0000FF.
    struct Case {
        CFrameBackgroundData::Type type;
        std::uint32_t expectedCentre, expectedColour;
    };
    for (const Case c : {Case{CFrameBackgroundData::Colour, 0x99CCFF, 0x224488}, Case{CFrameBackgroundData::Gradation, 0x0000FF, 0x224488}}) {
        // The case writes its background into the document, so each one starts with a new card.
        DecorationCard card;
        CFrameDecorationState own;
        own.document = card.doc;
        own.areaIndex = card.greeting;
        ASSERT_TRUE(own.Load());
        own.background.type = c.type;
        own.background.color = 0x224488;
        own.background.centerColor = 0x0000FF;
        own.background.gradColorCount = 0;
        // The background has to be in the document before the model loads, since the model reads
        // the frame from there.
        ASSERT_TRUE(own.ApplyToArea(nullptr, 0));

        MemoryDefaults defaults;
        defaults.values.centerColor = 0x99CCFF;
        defaults.values.backgroundColor = 0x66AA66;
        CFrameDecorationModel model(defaults);
        ASSERT_TRUE(model.Load(card.doc, card.greeting, {card.greeting}, false));
        EXPECT_EQ(model.working.background.centerColor, c.expectedCentre) << c.type;
        EXPECT_EQ(model.working.background.color, c.expectedColour) << c.type;
    }
}

TEST(DecorationModel, OkRemembersTheFocusedFramesSettingsAndKeepsTheGradationPagesOwn) {
    DecorationCard card;
    MemoryDefaults defaults;
    // These two values belong to no frame. MemoryDefaults::Store replaces the whole set, so they
    // survive only if SaveDefaults hands them back along with the frame's settings.
    defaults.values.gradationIndex = 7;
    defaults.values.gradationDetailMode = 1;
    CFrameDecorationModel model(defaults);
    ASSERT_TRUE(model.Load(card.doc, card.text, {card.text}, false));
    // A reference into the working state, so the edits below are what SaveDefaults reads, and the
    // expected list can take from it the line style and fill colour that the test does not set.
    PcxAreaRecord& a = model.working.Area();
    GiveBalloon(a);
    a.decorationLineColor = 0x0066CC;
    a.decorationThickness = 3;
    a.decorationCorner = 2;
    a.decorationFillOn = 0;
    a.balloonTailDirection = 1;
    a.decorationOutlineOn = 0;
    a.flags &= ~kTextFollowsShape;
    model.working.background.tileRatio = 220;
    model.working.letterPaper.lineType = 9;
    model.SaveDefaults();

    // Stops here unless the settings were stored exactly once, since the comparisons below would
    // otherwise look at the values the test put in.
    ASSERT_EQ(defaults.stores, 1);
    const DecorationDefaults& d = defaults.values;
    // Items 1-14 in the profile's order.
    const std::array<std::int32_t, kDecorationItems> expected = {1, a.decorationLineStyle, 0x0066CC, 3, 2, 1, 0x999999, 0,
                                                                  static_cast<std::int32_t>(a.decorationFillColor), 5, 3, 1, 0, 0};
    // Traced from the edits: decoration on is 1, thickness 3, corner 2 and shadow on 1 with colour
    // 0x999999; fill is off, then come shape 5, tail side 3 and tail direction 1. Outline is off,
    // and the last item is 0 because kTextFollowsShape was cleared.
    EXPECT_EQ(d.decoration, expected);
    EXPECT_EQ(d.tileRatio, 220);
    EXPECT_EQ(d.lineType, 9);
    EXPECT_EQ(d.gradationIndex, 7);
    EXPECT_EQ(d.gradationDetailMode, 1);
}

// A new frame takes the remembered line, shadow, fill, shape and balloon but
// starts undecorated and without margins.
TEST(DecorationModel, ANewFrameTakesTheRememberedLookButStartsUndecorated) {
    // The last remembered item decides the kTextFollowsShape flag. Each round starts the area with
    // the opposite setting, so the flag has to be set in one round and cleared in the other;
    // leaving it alone fails both.
    for (const int follows : {0, 1}) {
        MemoryDefaults defaults;
        // The first item remembers the decoration as on, yet the new frame must come out with
        // decorationOn at 0.
        defaults.values.decoration = {1, 1, 0x3366FF, 4, 1, 1, 0x777777, 1, 0xEEFFFF, 5, 2, 2, 1, follows};
        PcxAreaRecord area{};
        area.decorationOn = 1;
        area.margins = {500, 500, 500, 500};
        area.flags = follows ? 0 : kTextFollowsShape;
        ApplyNewFrameDecoration(defaults, area);
        EXPECT_EQ(area.decorationOn, 0);
        EXPECT_EQ(area.margins.left + area.margins.top + area.margins.right + area.margins.bottom, 0);
        EXPECT_EQ(area.decorationLineColor, 0x3366FFu);
        EXPECT_EQ(area.decorationThickness, 4);
        EXPECT_EQ(area.decorationShadowColor, 0x777777u);
        EXPECT_EQ(area.decorationFillColor, 0xEEFFFFu);
        EXPECT_EQ(area.decorationShape, 5);
        EXPECT_EQ(area.balloonTailSide, 2);
        EXPECT_EQ(area.balloonTailDirection, 2);
        EXPECT_EQ((area.flags & kTextFollowsShape) != 0, follows == 1);
    }
}

// With direction 2 the top margin goes from 200 to 0, and with direction 1 the right margin goes
// from 300 to 0. This happens for ruled lines and for a picture alike, but needs the top line to
// be on and some letter paper to be chosen; otherwise all four margins stay as they are.
TEST(DecorationModel, ClearingTheTopLineGivesBackTheMarginOnTheWritingsTopSide) {
    struct Case {
        const char* what;
        int direction;
        CLetterPaperData::Type type;
        bool topLine;
        PcxRect expected;
    };
    const Case cases[] = {
        {"横書き", 2, CLetterPaperData::Lines, true, {100, 0, 300, 400}},
        {"縦書き", 1, CLetterPaperData::Lines, true, {100, 200, 0, 400}},
        {"絵の罫線", 2, CLetterPaperData::Picture, true, {100, 0, 300, 400}},
        {"先頭行の線なし", 2, CLetterPaperData::Lines, false, {100, 200, 300, 400}},
        {"便せんなし", 1, CLetterPaperData::None, true, {100, 200, 300, 400}},
    };
    for (const Case& c : cases) {
        DecorationCard card;
        MemoryDefaults defaults;
        CFrameDecorationModel model(defaults);
        ASSERT_TRUE(model.Load(card.doc, card.text, {card.text}, false));
        // Direction, margins and paper are set after Load, which would otherwise replace them with
        // the frame's own values.
        model.working.Area().writingDirection = c.direction;
        model.working.Area().margins = {100, 200, 300, 400};
        model.working.letterPaper.type = c.type;
        model.working.letterPaper.topLine = c.topLine;
        CLetterPaperData& paper = model.ClearTopLineMargin();
        // The returned reference must be the model's own letter paper and not a copy, so a
        // caller's changes through it reach the working state.
        EXPECT_EQ(&paper, &model.working.letterPaper);
        const PcxRect& m = model.working.Area().margins;
        EXPECT_EQ(m.top, c.expected.top) << c.what;
        EXPECT_EQ(m.right, c.expected.right) << c.what;
        EXPECT_EQ(m.left, 100) << c.what;
        EXPECT_EQ(m.bottom, 400) << c.what;
    }
}

// The pages work on the pictures as files: the focused frame's background
// picture is taken out into a temporary file; after the dialog every frame
// that shows it names the picture's earlier file again and the temporary
// file is gone.
TEST(DecorationModel, EmbeddedPicturesAreWorkedOnAsTemporaryFilesAndNamedBackAfterwards) {
    DecorationCard card;
    const std::filesystem::path plum = card.Picture(u"梅の花.bmp", 9);
    {
        // Puts the picture into the text frame through a separate state, before any model exists,
        // so the model finds it as the frame's own background.
        CFrameDecorationState own;
        own.document = card.doc;
        own.areaIndex = card.text;
        ASSERT_TRUE(own.Load());
        own.background.type = CFrameBackgroundData::Picture;
        own.background.imageFileName = qn::pcx::PathText(plum);
        ASSERT_TRUE(own.ApplyToArea(nullptr, 0));
    }
    // Declared outside the model's scope, so this folder still exists when the model goes away.
    // The temporary file's disappearance is then the model's doing and not the folder's.
    pctest::TempDir work;
    int extracted = 0;
    // Stands in for taking a picture out of the card: it copies the file that the frame names into
    // the work folder and returns the copy's path. Other slots and frames without a picture
    // background give an empty name. The counter makes each copy's name different (背景1.bmp for the
    // first) and lets the test count the extractions; adding it to the digit 0 works up to nine
    // copies.
    const ImageExtractor extract = [&](ImageSlot slot, PCXDOC doc, int area) -> std::u16string {
        if (slot != kBackgroundImage)
            return {};
        const CFrameBackgroundData b = BackgroundOf(doc, area);
        if (b.type != CFrameBackgroundData::Picture)
            return {};
        std::u16string name = u"背景";
        name += static_cast<char16_t>(u'0' + ++extracted);
        name += u".bmp";
        const std::filesystem::path copy = work.path() / std::filesystem::path(name);
        std::filesystem::copy_file(qn::pcx::PathOf(b.imageFileName), copy);
        return qn::pcx::PathText(copy);
    };
    MemoryDefaults defaults;
    std::u16string temporary;
    {
        // The inner scope matters: the names are put back and the temporary file is removed when
        // the model is destroyed, so the checks after the closing brace see the finished state.
        CFrameDecorationModel model(defaults, extract);
        ASSERT_TRUE(model.Load(card.doc, card.text, {card.text, card.greeting}, true));
        temporary = model.working.background.imageFileName;
        EXPECT_NE(temporary, qn::pcx::PathText(plum));
        EXPECT_EQ(model.working.priorImageFile[kBackgroundImage], qn::pcx::PathText(plum));
        EXPECT_TRUE(std::filesystem::exists(qn::pcx::PathOf(temporary)));
        model.previewOn = true;
        // Writes the working state, temporary name included, to both frames. The greeting had no
        // picture before, so it too has to be given the earlier name afterwards.
        ASSERT_TRUE(model.ApplyToAll());
        EXPECT_EQ(BackgroundOf(card.doc, card.greeting).imageFileName, temporary);
    }
    // Two frames were loaded, but only one picture was taken out.
    EXPECT_EQ(extracted, 1);
    EXPECT_FALSE(std::filesystem::exists(qn::pcx::PathOf(temporary)));
    // The preview was never cancelled, so the greeting keeps the picture it was given; only the
    // file name changes back to the plum picture in both frames.
    for (const int f : {card.text, card.greeting}) {
        const CFrameBackgroundData b = BackgroundOf(card.doc, f);
        EXPECT_EQ(b.type, CFrameBackgroundData::Picture) << f;
        EXPECT_EQ(b.imageFileName, qn::pcx::PathText(plum)) << f;
    }
}
