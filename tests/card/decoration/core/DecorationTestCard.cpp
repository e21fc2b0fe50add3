/*
 * Builds the card, the remembered settings and the loaded frame state that the decoration tests
 * share. The constructor adds the extra frames, fills in their text, lays out every frame and then
 * clears the undo history.
 */
#include "DecorationTestCard.h"

#include <gtest/gtest.h>

namespace decorationtest {

decoration::DecorationDefaults FactoryDefaults() {
    decoration::DecorationDefaults d;
    d.decoration = {0, 0, 0x00CCFF, 0, 0, 0, 0x808080, 1, 0xCCFFFF, 0, 0, 0, 1, 1};
    d.borderIsMargin = 0;
    d.tileRatio = 100;
    d.centerColor = 0xFFAACC;
    d.borderColor = 0xCCAAFF;
    d.gradColorCount = 2;
    d.gradColorVal[0] = 0xFFAACC;
    d.gradColorVal[1] = 0xCCAAFF;
    d.letterPaperUnused = 200;
    d.letterPaperBorderIsMargin = 1;
    return d;
}

// Text and writing direction are set before the layout loop, so each frame is laid out with its
// final content. Undo is cleared last, which leaves the setup out of the history.
DecorationCard::DecorationCard() {
    sender = AddArea(3, {500, 9000, 3500, 14000});
    verticalText = AddArea(6, {5500, 3000, 9500, 7500});
    pcxtest::Assign(Record(verticalText).frameText, u"暑中お見舞い申し上げます");
    Record(verticalText).writingDirection = 1;
    greeting = AddArea(10, {1000, 13000, 9000, 14500});
    pcxtest::Assign(Record(greeting).frameText, u"本年もよろしくお願いいたします");
    for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
        PCX_LayoutExecute(doc, i);
    PCX_UndoClear(doc);
}

std::filesystem::path DecorationCard::Picture(const char16_t* name, int seed) {
    const std::filesystem::path path = dir.path() / std::filesystem::path(std::u16string(name));
    pcxtest::WriteBytes(path, pcxtest::Bitmap8x8(seed));
    return path;
}

// The document and index must be set before Load, which reads the frame they point to.
decoration::CFrameDecorationState Loaded(PCXDOC doc, int index) {
    decoration::CFrameDecorationState state;
    state.document = doc;
    state.areaIndex = index;
    EXPECT_TRUE(state.Load()) << index;
    return state;
}

}  // namespace decorationtest
