// The character-format palette: what its fields show and read, and the
// palette on the fixture card's text frame "謹賀新年" being edited, with 賀新
// selected: each change the user makes reaches the selected characters as
// one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "EngineDocument.h"
#include "LayoutFixtures.h"
#include "SettingsTestRoot.h"
#include "card/CharFormatCommands.h"
#include "card/CharFormatDialog.h"
#include "card/CharFormatValues.h"
#include "card/LayoutDataHelpers.h"
#include "common/WindowTestKit.h"
#include "layout/core/EditedText.h"

namespace {

using namespace charformat;

TEST(CharFormatValues, SizesReadAndShowInPoints) {
    EXPECT_EQ(SizeDisplayText(10.5 * kMillimetresPerPoint, false), L"10.5");
    EXPECT_EQ(SizeDisplayText(10.5 * kMillimetresPerPoint, true), L"10.5(標準)");
    EXPECT_EQ(SizeDisplayText(12 * kMillimetresPerPoint, false), L"12.0");
    // 4.23 mm is 11.99 points: shown rounded to tenths.
    EXPECT_EQ(SizeDisplayText(4.23, false), L"12.0");
    EXPECT_EQ(SizeDisplayText(500 * kMillimetresPerPoint, false), L"500.0");

    struct Case {
        const wchar_t* typed;
        std::optional<double> points;
    };
    // Blanks around the number are dropped, the full-width U+3000 among them. Zero, negatives and
    // words read as no size, and so does the marked text 10.5(標準), so a shown standard size is not
    // taken for a typed one.
    const Case cases[] = {
        {L"10.5", 10.5},          {L" 12 ", 12.0},           {L"\u30008\u3000", 8.0}, {L"標準", std::nullopt},
        {L"10.5(標準)", std::nullopt}, {L"0", std::nullopt}, {L"", std::nullopt},     {L"大きく", std::nullopt},
        {L"-3", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> read = ReadSizePoints(c.typed);
        // Comparing presence first guards both dereferences below. The cast makes a failure print
        // the string's address instead of its text.
        ASSERT_EQ(read.has_value(), c.points.has_value()) << static_cast<const void*>(c.typed);
        if (read) {
            EXPECT_DOUBLE_EQ(*read, *c.points);
        }
    }
}

TEST(CharFormatValues, TheSizeListHasTheSixtyTwoStandardSizes) {
    // A fatal check, because the front, back and index 6 reads below need a filled list.
    ASSERT_EQ(StandardPointTenths().size(), 62u);
    EXPECT_EQ(PointTenthsText(StandardPointTenths().front()), L"3.0");
    EXPECT_EQ(PointTenthsText(StandardPointTenths()[6]), L"10.5");
    EXPECT_EQ(PointTenthsText(StandardPointTenths().back()), L"500.0");
}

TEST(CharFormatValues, SpinFieldsClampAndKnowTheStandard) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* suffix;
        int low, high;
        std::optional<int> value;
    };
    // Three outcomes: a number is clamped to the range (250 gives 200), unreadable text counts as
    // 0 and is then clamped (50 for 50 to 200, but 0 for -180 to 180), and an empty field, a lone
    // suffix or 標準 gives no value.
    const Case cases[] = {
        {L"120", L"％", 50, 200, 120},  {L"120％", L"％", 50, 200, 120}, {L"250", L"％", 50, 200, 200},
        {L"abc", L"％", 50, 200, 50},   {L"", L"％", 50, 200, std::nullopt}, {L"％", L"％", 50, 200, std::nullopt},
        {L"標準", L"％", 50, 200, std::nullopt}, {L"-30°", L"°", -180, 180, -30}, {L"400", L"°", -180, 180, 180},
        {L"x", L"°", -180, 180, 0},
    };
    for (const Case& c : cases) {
        const std::optional<int> read = ReadSpinValue(c.typed, c.suffix, c.low, c.high);
        ASSERT_EQ(read.has_value(), c.value.has_value()) << static_cast<const void*>(c.typed);
        if (read) {
            EXPECT_EQ(*read, *c.value);
        }
    }
    // Negative angles are sent with a full turn added, -30 as 330, and angles above 180 are shown
    // with it taken off, 181 as -179. Both -180 and 180 are sent as 180, so a typed -180 comes
    // back as 180.
    EXPECT_EQ(SentRotation(-30), 330);
    EXPECT_EQ(SentRotation(-180), 180);
    EXPECT_EQ(SentRotation(90), 90);
    EXPECT_EQ(ShownRotation(330), -30);
    EXPECT_EQ(ShownRotation(180), 180);
    EXPECT_EQ(ShownRotation(181), -179);
    EXPECT_EQ(SpinValueText(-30, L"°"), L"-30°");
}

TEST(CharFormatValues, UnderlineAndFillChoicesMapBothWays) {
    // List position 1 is 標準 and gives no value. From 2 to 16 the line kind is the position less
    // one, and なし comes last at 17 although its value is 0, so it needs its own case in both
    // directions.
    EXPECT_FALSE(UnderlineOfChoice(1)) << "標準 goes back to the frame's";
    EXPECT_EQ(UnderlineOfChoice(2), 1);
    EXPECT_EQ(UnderlineOfChoice(16), 15);
    EXPECT_EQ(UnderlineOfChoice(17), 0) << "なし";
    EXPECT_EQ(UnderlineChoiceOf(0), 17);
    EXPECT_EQ(UnderlineChoiceOf(3), 4);

    // Positions 2 to 8 stand for 101 to 107, positions 9 to 18 for 10 to 100 percent in tens, and
    // 19 for 0. So 35 percent, which has no entry, lands on position 12, worth (12 - 8) * 10 = 40.
    EXPECT_FALSE(FillOfChoice(1));
    EXPECT_EQ(FillOfChoice(2), 101);
    EXPECT_EQ(FillOfChoice(8), 107);
    EXPECT_EQ(FillOfChoice(9), 10);
    EXPECT_EQ(FillOfChoice(13), 50);
    EXPECT_EQ(FillOfChoice(18), 100);
    EXPECT_EQ(FillOfChoice(19), 0);
    EXPECT_EQ(FillChoiceOf(35), 12) << "shown rounded up: the 40 % entry";
    EXPECT_EQ(*FillOfChoice(FillChoiceOf(35)), 40);
    EXPECT_EQ(FillChoiceOf(0), 19);
    EXPECT_EQ(FillChoiceOf(103), 4);
    // Starts at 2 because position 1 holds no value to dereference.
    for (int choice = 2; choice <= 19; ++choice)
        EXPECT_EQ(FillChoiceOf(*FillOfChoice(choice)), choice) << choice;
}

TEST(CharFormatValues, TheRatioBoxesFollowTheWritingDirection) {
    // Direction 2 is horizontal writing and 1 is vertical. The two boxes swap commands 9 and 10
    // when the direction changes, so the same box must not be tied to one command.
    EXPECT_EQ(VerticalRatioBinding(2).command, 9);
    EXPECT_TRUE(VerticalRatioBinding(2).acrossWord);
    EXPECT_EQ(HorizontalRatioBinding(2).command, 10);
    EXPECT_EQ(VerticalRatioBinding(1).command, 10);
    EXPECT_FALSE(VerticalRatioBinding(1).acrossWord);
    EXPECT_EQ(HorizontalRatioBinding(1).command, 9);
}

// The palette over the fixture card's text frame, edited with 賀新 selected.
class CharFormatPaletteTest : public ::testing::TestWithParam<int> {
protected:
    // The frame's text, font, size and direction are set before the layout runs, and the character
    // mode and selection come after it. The palette opens last, on a frame already being edited.
    void SetUp() override {
        PcxAreaRecord* r = PCX_GetAreaData(card.doc, kText);
        AssignWideBuffer(r->frameText, L"謹賀新年");
        AssignWideBuffer(r->japaneseFontSpec, L"ＭＳ 明朝,標準");
        // Hundredths of a millimetre: the palette tests read this frame size back as 5.0.
        r->charSize = 500;
        r->writingDirection = GetParam();
        ASSERT_TRUE(PCX_LayoutExecute(card.doc, kText));
        PCX_SetCharacterFormatFrame(card.doc, kText, 1);
        PCX_SetCharacterFormatMode(card.doc, 1);
        ASSERT_TRUE(PCX_GetCharacterFormatMode(card.doc));
        // The range is half open: 1 to 3 takes in the characters at 1 and 2, 賀 and 新. A return of
        // 0 means success.
        ASSERT_EQ(qn::pcx::SetEditedTextSelection(pcxtest::DocOf(card.doc), kText, 1, 3), 0u);
        // Starts the undo history empty, so that UndoSteps counts only what a test does through
        // the palette.
        PCX_UndoClear(card.doc);
        // Both callbacks capture the fixture and read its members when called, so a test can flip
        // blocked after the palette has been built.
        palette = std::make_unique<CCharFormatDialog>(
            commands, GetParam(), [this] { return card.doc; }, [this] { return blocked; });
        window = palette->Open(nullptr);
        ASSERT_TRUE(window);
        pctest::PumpFor(60);
    }
    // The palette goes first, while the card and the commands it was given still exist.
    void TearDown() override { palette.reset(); }

    // Reads the format of the current selection. EXPECT is used because a fatal assertion cannot
    // stand in a function that returns a value; on failure the caller gets whatever is in the
    // zeroed struct.
    PcxCharFormatAttr Attributes() const {
        PcxCharFormatAttr a{};
        EXPECT_TRUE(PCX_GetCharacterFormatAttribute(card.doc, &a));
        return a;
    }
    HWND Item(int id) const { return ::GetDlgItem(window, id); }
    // Delivers the notification to the palette as the control itself would. SendMessage returns
    // only after it is handled, so a test can read the attributes straight away.
    void Notify(int id, int code) const {
        ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
    }
    // The user types into a field and leaves it.
    void Type(int id, const wchar_t* text) const {
        ::SetWindowTextW(Item(id), text);
        Notify(id, CBN_EDITCHANGE);
        Notify(id, CBN_KILLFOCUS);
    }
    // The user picks a list entry by its text.
    void Pick(int id, const wchar_t* entry) const {
        // Searches the whole list for a full match, so 10.5 cannot hit a longer entry that begins
        // with it. If the entry is missing, the fatal check below leaves only this helper and the
        // test goes on.
        const LRESULT at = ::SendMessageW(Item(id), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(entry));
        ASSERT_NE(at, CB_ERR) << static_cast<const void*>(entry);
        ::SendMessageW(Item(id), CB_SETCURSEL, static_cast<WPARAM>(at), 0);
        // Setting the selection by message does not notify the parent, so the user's choice has to
        // be announced here.
        Notify(id, CBN_SELENDOK);
    }
    std::wstring Text(int id) const {
        wchar_t text[64] = {};
        ::GetWindowTextW(Item(id), text, 64);
        return text;
    }
    // Counts by really undoing, so the document is back at its starting format afterwards and the
    // call belongs at the end of a test. The limit of 20 keeps a history that never runs out from
    // hanging the run.
    int UndoSteps() const {
        int steps = 0;
        while (PCX_Undo(card.doc) == 1 && steps < 20)
            ++steps;
        return steps;
    }

    static constexpr int kText = pcxtest::kText;
    SettingsTestRoot settings;
    pcxtest::CardFixture card;
    CCharFormatCommands commands;
    bool blocked = false;
    // Declared after the card, the commands and the flag, so it is also destroyed before them.
    std::unique_ptr<CCharFormatDialog> palette;
    HWND window = nullptr;
};

TEST_P(CharFormatPaletteTest, RatioBoxesSendTheScaleOfTheirDirection) {
    const bool horizontal = GetParam() == 2;
    Type(CCharFormatDialog::kVerticalRatio, L"120");
    PcxCharFormatAttr a = Attributes();
    // 縦拡大率 stretches across a horizontal line and along a vertical one.
    EXPECT_EQ(horizontal ? a.ratioA : a.ratioB, 120);
    // The other scale must stay at 100: a box changes one direction only.
    EXPECT_EQ(horizontal ? a.ratioB : a.ratioA, 100);
    Type(CCharFormatDialog::kHorizontalRatio, L"250");
    a = Attributes();
    EXPECT_EQ(horizontal ? a.ratioB : a.ratioA, 200) << "kept within 50-200";
    Type(CCharFormatDialog::kHorizontalRatio, L"abc");
    a = Attributes();
    EXPECT_EQ(horizontal ? a.ratioB : a.ratioA, 50) << "no number reads 0, kept within the range";
    Type(CCharFormatDialog::kVerticalRatio, L"");
    a = Attributes();
    EXPECT_EQ(horizontal ? a.ratioA : a.ratioB, 100) << "an empty field goes back to the frame's";
    // The field shows the value again after the refresh.
    ASSERT_TRUE(pctest::PumpUntil([&] { return Text(CCharFormatDialog::kHorizontalRatio) == L"50％"; }, 2000))
        << "shows " << static_cast<int>(Text(CCharFormatDialog::kHorizontalRatio).size());
}

TEST_P(CharFormatPaletteTest, AngleSizeAndChoicesReachTheSelection) {
    // The list entries carry no degree sign, while the field shows one after the refresh. The -30
    // picked is stored as 330 and shown as -30° again.
    Pick(CCharFormatDialog::kRotation, L"-30");
    EXPECT_EQ(Attributes().rotation, 330);
    ASSERT_TRUE(pctest::PumpUntil([&] { return Text(CCharFormatDialog::kRotation) == L"-30°"; }, 2000));

    Type(CCharFormatDialog::kSize, L"10.5");
    // 10.5 points are about 3.70 mm; the tolerance leaves room for rounding to hundredths of a
    // millimetre.
    EXPECT_NEAR(Attributes().size, 10.5 * kMillimetresPerPoint, 0.01);
    EXPECT_EQ(Attributes().sizeIsStandard, 0);
    ASSERT_TRUE(pctest::PumpUntil([&] { return Text(CCharFormatDialog::kSize) == L"10.5"; }, 2000));
    Notify(CCharFormatDialog::kSize, CBN_DROPDOWN);  // the list is made when first opened
    Pick(CCharFormatDialog::kSize, L"標準");
    EXPECT_EQ(Attributes().sizeIsStandard, 1) << "標準 gives the frame's size back";
    EXPECT_NEAR(Attributes().size, 5.0, 0.01);

    Pick(CCharFormatDialog::kFill, L"40%");
    EXPECT_EQ(Attributes().fill, 40);
    Pick(CCharFormatDialog::kUnderline, L"線種3");
    EXPECT_EQ(Attributes().underline, 3);
    Pick(CCharFormatDialog::kUnderline, L"なし");
    EXPECT_EQ(Attributes().underline, 0);

    Type(CCharFormatDialog::kFont, L"ＭＳ ゴシック");
    PcxCharFormatAttr a = Attributes();
    EXPECT_EQ(std::u16string(a.fontName.ToText().View()), u"ＭＳ ゴシック");
    // The seven steps are the rotation, the typed size, 標準 for the size, the fill, the two
    // underline picks and the font. Opening the size list adds none.
    EXPECT_EQ(a.fontIsStandard, 0);
    // Each change was one step; undoing them all gives the frame's format back.
    EXPECT_EQ(UndoSteps(), 7);
    a = Attributes();
    EXPECT_EQ(a.rotation, 0);
    EXPECT_EQ(a.fontIsStandard, 1);
}

TEST_P(CharFormatPaletteTest, ToggleButtonsTurnTheSelectionOver) {
    ASSERT_EQ(Attributes().bold, 0);
    ::SendMessageW(Item(CCharFormatDialog::kBold), BM_CLICK, 0, 0);
    EXPECT_EQ(Attributes().bold, 1);
    // The button is refreshed after the change, so the test waits until it shows checked before
    // clicking again.
    ASSERT_TRUE(pctest::PumpUntil(
        [&] { return ::IsDlgButtonChecked(window, CCharFormatDialog::kBold) == BST_CHECKED; }, 2000));
    ::SendMessageW(Item(CCharFormatDialog::kBold), BM_CLICK, 0, 0);
    EXPECT_EQ(Attributes().bold, 0) << "a second click turns it back";
    ::SendMessageW(Item(CCharFormatDialog::kShadow), BM_CLICK, 0, 0);
    EXPECT_EQ(Attributes().shadow, 1);
    // Bold on, bold off and shadow on: turning bold back is a step of its own and does not cancel
    // the first.
    EXPECT_EQ(UndoSteps(), 3);
}

// The colour selects: steps through the open palette send nothing; the colour
// it closes on is sent once; its leading 標準 gives the frame's colour back.
TEST_P(CharFormatPaletteTest, ColourSelectsSendTheColourTheyCloseOn) {
    const std::uint32_t before = Attributes().color;
    HWND select = Item(CCharFormatDialog::kColor);
    wchar_t className[64] = {};
    ::GetClassNameW(select, className, 64);
    ASSERT_STREQ(className, L"QNDropDownColorSelect10");
    // Keys go straight to the select, so the test does not depend on which window has the focus.
    const auto press = [&](std::initializer_list<UINT> keys) {
        for (UINT key : keys)
            ::SendMessageW(select, WM_KEYDOWN, key, 1);
    };
    RECT client{};
    ::GetClientRect(select, &client);
    // A click near the right edge opens the palette; the keys that follow move within it.
    pctest::SendClick(select, client.right - 5, client.bottom / 2);
    press({VK_HOME, VK_RIGHT, VK_RIGHT});  // 標準 stands alone: white, then black
    EXPECT_EQ(Attributes().color, before) << "nothing sent while the palette is open";
    press({VK_RIGHT, VK_RETURN});  // the standard palette's third colour, red
    // Only the low 24 bits are compared. Red is the lowest byte of a Windows colour value, hence
    // 0x0000FF.
    EXPECT_EQ(Attributes().color & 0xFFFFFF, 0x0000FFu);
    pctest::PumpFor(100);
    if (GetParam() == 2)
        pctest::SaveScreenshot(pctest::CaptureClient(window), "card-char-format-colour-select");
    pctest::SendClick(select, client.right - 5, client.bottom / 2);
    press({VK_ESCAPE});
    EXPECT_EQ(Attributes().color & 0xFFFFFF, 0x0000FFu) << "Esc keeps it";
    pctest::SendClick(select, client.right - 5, client.bottom / 2);
    press({VK_HOME, VK_RETURN});
    EXPECT_EQ(Attributes().color, before) << "標準";
    // One step for red and one for 標準; the palette closed with Esc left none.
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_P(CharFormatPaletteTest, BlockedStepsOnlyBeep) {
    const double before = Attributes().size;
    blocked = true;
    for (int id : {CCharFormatDialog::kSizeUp, CCharFormatDialog::kSpacingWider, CCharFormatDialog::kTateChuYoko})
        ::SendMessageW(Item(id), BM_CLICK, 0, 0);
    EXPECT_DOUBLE_EQ(Attributes().size, before);
    EXPECT_EQ(UndoSteps(), 0) << "nothing was sent";
    // The same button works once the flag is cleared, which shows that the flag is asked at each
    // click and that the block, not the button, held the size back.
    blocked = false;
    ::SendMessageW(Item(CCharFormatDialog::kSizeUp), BM_CLICK, 0, 0);
    EXPECT_GT(Attributes().size, before);
}

TEST_P(CharFormatPaletteTest, ClosingKeepsThePlaceAndTheMode) {
    ::SetWindowPos(window, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ::SendMessageW(Item(IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_FALSE(palette->IsOpen());
    EXPECT_TRUE(PCX_GetCharacterFormatMode(card.doc)) << "the text is still formatted character by character";
    // The same palette object opens a new window, so the handle must be taken again before Item or
    // Notify can be used.
    window = palette->Open(nullptr);
    ASSERT_TRUE(window);
    RECT rc{};
    ::GetWindowRect(window, &rc);
    EXPECT_EQ(rc.left, 40);
    EXPECT_EQ(rc.top, 50);
}

// Runs each palette test once for vertical writing (1) and once for horizontal (2), and names the
// runs by direction instead of by index.
INSTANTIATE_TEST_SUITE_P(Directions, CharFormatPaletteTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 2 ? std::string("Horizontal") : std::string("Vertical");
                         });

}  // namespace
