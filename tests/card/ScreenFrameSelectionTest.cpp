// A setting screen of a frame type opens with a frame of that type
// selected: pictures and text when the card options ask for it, one-line
// messages always.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "LayoutFixtures.h"
#include "app/commands/CardDocumentCommands.h"
#include "card/AreaSelection.h"
#include "card/CardOptions.h"
#include "commands/CommandIds.h"

namespace {

std::vector<int> SelectedAreasOf(PCXDOC doc) {
    std::vector<int> selected;
    for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
        if (PCX_IsSelected(doc, i))
            selected.push_back(i);
    return selected;
}

TEST(ScreenFrameSelection, TheScreensFrameTypeFollowsTheCardOptions) {
    using namespace CardOption;
    struct Row {
        UINT screen;
        int options;
        int type;
    };
    for (const Row& row : {Row{ID_イラスト設定を表示, kSelectIllust, 5}, Row{ID_イラスト設定を表示, kSelectText, -1},
                           Row{ID_イラスト設定を表示, 0x86, -1}, Row{ID_文章設定を表示, kSelectText, 6},
                           Row{ID_文章設定を表示, kSelectIllust, -1}, Row{ID_ひと言入力を表示, 0, 10},
                           Row{ID_背景設定を表示, kSelectIllust | kSelectText, -1},
                           Row{ID_宛先設定を表示, kSelectIllust | kSelectText, -1}})
        EXPECT_EQ(FrameTypeOfScreen(row.screen, row.options), row.type) << row.screen << " " << row.options;
}

TEST(ScreenFrameSelection, TheLastFrameOfTheTypeIsSelectedUnlessOneIsAlready) {
    pcxtest::CardFixture card;
    // The fixture has one picture frame; two more pictures and a text frame.
    const int picture2 = card.AddArea(5, PcxRect{1000, 1000, 3000, 3000});
    const int text2 = card.AddArea(6, PcxRect{5000, 5000, 9000, 6000});
    const int picture3 = card.AddArea(5, PcxRect{6000, 8000, 9000, 12000});
    ASSERT_GE(picture3, 0);
    const auto selectOnly = [&](std::vector<int> areas) {
        for (int i = 0; i < PCX_GetAreaCount(card.doc); ++i)
            PCX_SelectArea(card.doc, i, 0);
        for (int area : areas)
            PCX_SelectArea(card.doc, area, 1);
    };
    struct Row {
        const char* what;
        std::vector<int> before;
        int type;
        std::vector<int> after;
    };
    for (const Row& row : {Row{"nothing selected", {}, 5, {picture3}},
                           Row{"a picture already selected stays", {picture2}, 5, {picture2}},
                           Row{"a text frame gives way", {text2}, 5, {picture3}},
                           Row{"a picture beside a text frame: both give way", {picture2, text2}, 5, {picture3}},
                           Row{"no frame of the type: the selection only goes", {text2}, 10, {}}}) {
        selectOnly(row.before);
        SelectAreaOfType(card.doc, row.type);
        EXPECT_EQ(SelectedAreasOf(card.doc), row.after) << row.what;
    }
}

}  // namespace
