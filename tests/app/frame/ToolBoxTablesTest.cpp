// What the edit bar's tool boxes offer for each mode and tool-set code, and
// the widths the frame places them with.
#include <windows.h>

#include <gtest/gtest.h>

#include "services/commands/ToolBoxTables.h"
#include "commands/CommandIds.h"

namespace {

// Reduces a button list to its command ids in their order, so one comparison with a literal list
// fails on a missing, an extra or a moved button.
std::vector<UINT> Commands(const ToolBoxButtons& buttons) {
    std::vector<UINT> commands;
    for (const ToolBoxButton& b : buttons)
        commands.push_back(b.command);
    return commands;
}

TEST(ToolBoxTables, TheEditBoxFollowsTheMode) {
    // The second argument tells whether no frame is selected; it decides which command the
    // selection button carries.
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
    // The back's list is two buttons shorter, so the selection button sits at index 12 of 14
    // instead of 14 of 16. A button added or removed ahead of it shifts these indexes.
    EXPECT_EQ(EditBoxButtons(1, false)[12].command, static_cast<UINT>(ID_枠選択解除));
}

struct InsertCase {
    int code;
    bool mapMissing;
    size_t positions;
};

// A missing map program costs code 0 one position, 9 down to 8. Code 113 expects a table that
// exists but holds nothing, which differs from a code with no table at all.
const InsertCase kInsertCases[] = {
    {0, false, 9}, {0, true, 8}, {107, false, 1}, {108, true, 1}, {1, false, 4}, {103, false, 1}, {113, false, 0},
};

TEST(ToolBoxTables, TheInsertBoxByCodeAndMapProgram) {
    for (const InsertCase& c : kInsertCases) {
        const std::optional<ToolBoxButtons> buttons = InsertBoxButtons(c.code, c.mapMissing);
        // The optional must hold a value before it is dereferenced below, so a code without a
        // table ends the test here instead of merely being recorded.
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

// Both widths come in steps: 0, 106 or 212 for the format box and 0, 87 or 174 for the decoration
// box. For code 1 the missing map program takes one step off the decoration box, 174 down to 87.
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
    // Code 1 has an empty format table while code 2 has none. Both get width 0 in the rows above,
    // so only the optional tells them apart.
    EXPECT_TRUE(FormatBoxButtons(1)->empty());
    EXPECT_FALSE(SenderBoxButtons(0).has_value());
    EXPECT_EQ(Commands(*SenderBoxButtons(107)),
              (std::vector<UINT>{ID_宛先_差出人の数字変換設定, ID_郵便番号枠位置微調整}));
    EXPECT_FALSE(EffectBoxButtons(0).has_value());
    EXPECT_EQ(EffectBoxButtons(106)->size(), 2u);
    EXPECT_EQ(Commands(*DecorBoxButtons(113, false)), std::vector<UINT>{ID_フォント_書式});
}

// The card's current frame decides the tool set; an embedded control by what it is.
struct CodeCase {
    int mode;
    int frameType;
    EmbeddedKind embedded;
    int code;
};

// Type -1 yields the mode itself as the code. Otherwise type and mode decide together, and
// different pairs can share a code: type 10 gives 110 in modes 0 and 2 but 112 in mode 1, which
// type 2 also gives there. The embedded kind varies only in the type 8 rows, where mode 1 gives
// 116 for a stamp and 117 for the other two kinds.
const CodeCase kCodeCases[] = {
    {0, -1, EmbeddedKind::kOther, 0},     {1, -1, EmbeddedKind::kOther, 1},    {2, -1, EmbeddedKind::kOther, 2},
    {0, 11, EmbeddedKind::kOther, 0},     {1, 6, EmbeddedKind::kOther, 102},   {0, 6, EmbeddedKind::kOther, 105},
    {1, 5, EmbeddedKind::kOther, 103},    {0, 5, EmbeddedKind::kOther, 106},   {1, 3, EmbeddedKind::kOther, 104},
    {0, 4, EmbeddedKind::kOther, 107},    {0, 1, EmbeddedKind::kOther, 108},   {1, 2, EmbeddedKind::kOther, 112},
    {0, 9, EmbeddedKind::kOther, 109},    {1, 9, EmbeddedKind::kOther, 111},   {0, 10, EmbeddedKind::kOther, 110},
    {2, 10, EmbeddedKind::kOther, 110},   {1, 10, EmbeddedKind::kOther, 112},  {0, 8, EmbeddedKind::kBarcode, 113},
    {1, 8, EmbeddedKind::kBarcode, 117},  {0, 8, EmbeddedKind::kStamp, 114},   {1, 8, EmbeddedKind::kStamp, 116},
    {0, 8, EmbeddedKind::kOther, 115},    {1, 8, EmbeddedKind::kOther, 117},   {0, 7, EmbeddedKind::kOther, 119},
    {1, 7, EmbeddedKind::kOther, 118},
};

TEST(ToolBoxTables, TheToolSetCodeFollowsModeAndCurrentFrame) {
    for (const CodeCase& c : kCodeCases)
        EXPECT_EQ(ToolSetCode(c.mode, c.frameType, c.embedded), c.code) << c.mode << " type " << c.frameType;
    // A picture frame is the one code with the picture tools' effect box.
    EXPECT_FALSE(EffectBoxButtons(ToolSetCode(0, 5))->empty());
    // Mode 1 with type 6 is code 102, which has no effect table, so the optional itself must be
    // empty. The line above gets code 106 and looks inside its table.
    EXPECT_FALSE(EffectBoxButtons(ToolSetCode(1, 6)));
}

TEST(ToolBoxTables, TheFrameKindPictureNamesTheCurrentFrame) {
    EXPECT_EQ(FrameKindPicture(-1), 347u);
    EXPECT_EQ(FrameKindPicture(2), 355u);
    EXPECT_EQ(FrameKindPicture(3), 354u);
    EXPECT_EQ(FrameKindPicture(5), 348u);
    EXPECT_EQ(FrameKindPicture(6), 349u);
    EXPECT_EQ(FrameKindPicture(10), 356u);
    // Type 8 is split by its embedded kind; with the kind left out it falls back to 357, the
    // picture type 7 also gets.
    EXPECT_EQ(FrameKindPicture(8, EmbeddedKind::kStamp), 367u);
    EXPECT_EQ(FrameKindPicture(8, EmbeddedKind::kBarcode), 368u);
    EXPECT_EQ(FrameKindPicture(8), 357u);
    // The third argument matters for type 9, turning picture 370 into 369.
    EXPECT_EQ(FrameKindPicture(9, EmbeddedKind::kOther, true), 369u);
    EXPECT_EQ(FrameKindPicture(9), 370u);
    EXPECT_EQ(FrameKindPicture(7), 357u);
}

}  // namespace
