// What the edit bar's tool boxes offer for each mode and tool-set code, and
// the widths the frame places them with.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/frame/ToolBoxTables.h"
#include "commands/CommandIds.h"

namespace {

std::vector<UINT> Commands(const ToolBoxButtons& buttons) {
    std::vector<UINT> commands;
    for (const ToolBoxButton& b : buttons)
        commands.push_back(b.command);
    return commands;
}

TEST(ToolBoxTables, TheEditBoxFollowsTheMode) {
    EXPECT_EQ(EditBoxButtons(0, true).size(), 16u);
    // The back has no standard layout to go back to.
    const ToolBoxButtons back = EditBoxButtons(1, true);
    EXPECT_EQ(back.size(), 14u);
    for (const ToolBoxButton& b : back)
        EXPECT_NE(b.command, static_cast<UINT>(ID_標準の配置に戻す));
    EXPECT_TRUE(EditBoxButtons(2, true).empty());
    // The selection button selects all frames while none is selected, else clears the selection.
    EXPECT_EQ(EditBoxButtons(0, true)[14].command, static_cast<UINT>(ID_すべての枠を選択));
    EXPECT_EQ(EditBoxButtons(0, false)[14].command, static_cast<UINT>(ID_枠選択解除));
    EXPECT_EQ(EditBoxButtons(1, false)[12].command, static_cast<UINT>(ID_枠選択解除));
}

struct InsertCase {
    int code;
    bool mapMissing;
    size_t positions;
};

const InsertCase kInsertCases[] = {
    {0, false, 9}, {0, true, 8}, {107, false, 1}, {108, true, 1}, {1, false, 4}, {103, false, 1}, {113, false, 0},
};

TEST(ToolBoxTables, TheInsertBoxByCodeAndMapProgram) {
    for (const InsertCase& c : kInsertCases) {
        const std::optional<ToolBoxButtons> buttons = InsertBoxButtons(c.code, c.mapMissing);
        ASSERT_TRUE(buttons.has_value()) << c.code;
        EXPECT_EQ(buttons->size(), c.positions) << c.code << (c.mapMissing ? " without map" : "");
    }
    EXPECT_EQ(Commands(*InsertBoxButtons(107, false)), std::vector<UINT>{ID_宛先_差出人の数字変換設定});
    // Codes without a table leave the box empty and report it.
    for (int code : {2, 118, 119, 999})
        EXPECT_FALSE(InsertBoxButtons(code, false).has_value()) << code;
}

struct WidthCase {
    int code;
    bool mapMissing;
    int format, decor;
};

const WidthCase kWidths[] = {
    {0, false, 212, 0},    {104, false, 212, 87}, {107, false, 212, 87}, {108, false, 212, 0},
    {102, false, 106, 87}, {109, false, 106, 174}, {111, false, 106, 174}, {1, false, 0, 174},
    {1, true, 0, 87},      {103, false, 0, 0},     {118, false, 0, 87},    {2, false, 0, 0},
};

TEST(ToolBoxTables, FormatAndDecorationWidthsByCode) {
    for (const WidthCase& c : kWidths) {
        EXPECT_EQ(FormatBoxWidth(c.code), c.format) << c.code;
        EXPECT_EQ(DecorBoxWidth(c.code, c.mapMissing), c.decor) << c.code << (c.mapMissing ? " without map" : "");
    }
}

TEST(ToolBoxTables, BoxesWithoutATableForACodeReportIt) {
    EXPECT_FALSE(FormatBoxButtons(2).has_value());
    EXPECT_TRUE(FormatBoxButtons(1)->empty());
    EXPECT_FALSE(SenderBoxButtons(0).has_value());
    EXPECT_EQ(Commands(*SenderBoxButtons(107)),
              (std::vector<UINT>{ID_宛先_差出人の数字変換設定, ID_郵便番号枠位置微調整}));
    EXPECT_FALSE(EffectBoxButtons(0).has_value());
    EXPECT_EQ(EffectBoxButtons(106)->size(), 2u);
    EXPECT_EQ(Commands(*DecorBoxButtons(113, false)), std::vector<UINT>{ID_フォント_書式});
}

}  // namespace
