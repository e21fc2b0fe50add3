// The text-frame format dialog on a card with three free-text frames: its
// words and codes, preview and Cancel over the selected frames, OK keeping
// the format for new frames of the dialog's kind, and the frame edited
// character by character when nothing is selected.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AddresseeSideFixture.h"
#include "EngineDocument.h"
#include "card/LayoutDataHelpers.h"
#include "card/TextFrameFormat.h"
#include "card/format/TextFrameFormatDialog.h"

using addresseetest::AddresseeSide;

namespace {

// A face with its two styles and the one string they are stored as: face, comma, then 標準, 斜体, 太字
// or the last two together with a space between them.
struct FontSpecCase {
    const wchar_t* face;
    bool bold, italic;
    const wchar_t* stored;
};

TEST(TextFormatWords, FontSpecsComposeAndSplitBack) {
    const FontSpecCase cases[] = {
        {L"ＭＳ 明朝", false, false, L"ＭＳ 明朝,標準"},
        {L"ＭＳ ゴシック", false, true, L"ＭＳ ゴシック,斜体"},
        {L"HG行書体", true, false, L"HG行書体,太字"},
        {L"Times New Roman", true, true, L"Times New Roman,太字 斜体"},
    };
    for (const FontSpecCase& c : cases) {
        EXPECT_EQ(textformat::ComposeFontSpec(c.face, c.bold, c.italic), c.stored);
        // The expected string is split again, so each row of the table tests both directions and
        // the two functions cannot drift apart unnoticed.
        const textformat::FontSpecParts parts = textformat::SplitFontSpec(c.stored);
        EXPECT_EQ(parts.face, c.face);
        EXPECT_TRUE(parts.styled);
        EXPECT_EQ(parts.bold, c.bold) << c.stored;
        EXPECT_EQ(parts.italic, c.italic) << c.stored;
    }
    // This face is stored without a comma or style even though bold and italic are both asked for.
    EXPECT_EQ(textformat::ComposeFontSpec(L"和文ﾌｫﾝﾄ", true, true), L"和文ﾌｫﾝﾄ") << "stored alone";
    // When the part after the comma is no known style, the face is still taken and styled is
    // false, which tells the caller not to use bold and italic.
    const textformat::FontSpecParts odd = textformat::SplitFontSpec(L"ＭＳ 明朝,12");
    EXPECT_EQ(odd.face, L"ＭＳ 明朝");
    EXPECT_FALSE(odd.styled) << "an unknown style leaves the boxes";
    EXPECT_EQ(textformat::SplitFontSpec(L"ＭＳ 明朝").face, L"ＭＳ 明朝");
}

TEST(TextFormatWords, ListsAndCodes) {
    // Alignment buttons (start, centre, end) against the stored 0, 2, 1.
    for (int button = 0; button < 3; ++button)
        EXPECT_EQ(textformat::ButtonOfAlignment(textformat::AlignmentOfButton(button)), button);
    // The loop above would also pass if both functions simply returned their argument. These two
    // lines pin the swap: the centre button is stored as 2 and the end button as 1.
    EXPECT_EQ(textformat::AlignmentOfButton(1), 2);
    EXPECT_EQ(textformat::AlignmentOfButton(2), 1);
    EXPECT_EQ(textformat::FitRatioIndex(77), 3);
    EXPECT_EQ(textformat::FitRatioIndex(50), 2) << "a ratio of none of the words shows ふつう";
    const std::pair<int, std::int32_t> underlines[] = {{0, 1}, {14, 15}, {15, 0}};
    // The list counts from 0 and the stored styles from 1, so index 14 is style 15. The last
    // entry, index 15, is no underline and is stored as 0.
    for (auto [index, style] : underlines) {
        EXPECT_EQ(textformat::UnderlineOfListIndex(index), style) << index;
        EXPECT_EQ(textformat::ListIndexOfUnderline(style), index) << style;
    }
    const std::pair<int, std::int32_t> fills[] = {{0, 101}, {2, 103}, {6, 107}, {7, 10}, {11, 50}, {16, 100}, {17, 0}};
    // The stored fills come in three runs: 101 to 107 for the first seven entries, then
    // percentages in steps of ten, and 0 at the end. Index 11 gives (11 - 6) * 10 = 50.
    for (auto [index, fill] : fills) {
        EXPECT_EQ(textformat::FillOfListIndex(index), fill) << index;
        EXPECT_EQ(textformat::ListIndexOfFill(fill), index) << fill;
    }
    // A negative angle is stored as its positive equal, -90 + 360 = 270, and text that is no
    // number gives 0. Scales are held between 50 and 200, so 250 and 30 end at the limits.
    EXPECT_EQ(textformat::RotationOfText(L"-90"), 270);
    EXPECT_EQ(textformat::RotationOfText(L"180"), 180);
    EXPECT_EQ(textformat::RotationOfText(L"回転"), 0);
    EXPECT_EQ(textformat::ScaleOfText(L"250"), 200);
    EXPECT_EQ(textformat::ScaleOfText(L"30"), 50);
}

// What is typed, its unit (0 millimetres, 1 inches, 2 points) and the length in hundredths of a
// millimetre, or an empty optional when the text is refused.
struct SizeCase {
    const wchar_t* typed;
    int unit;
    std::optional<std::int32_t> hundredths;
};

TEST(TextFormatWords, SizesTypedInEachUnit) {
    constexpr std::int32_t kLargest = 2000;  // 20 mm
    // 10.5 points are 10.5 * 25.4 / 72 = 3.704 mm, stored as 370, and half an inch is 1270. 500
    // points stop at kLargest and 1 point is raised to 106, but 0 is refused, not raised.
    const SizeCase cases[] = {
        {L"12", 2, 423},   {L"10.5", 2, 370},  {L"4.2", 0, 420}, {L"0.5", 1, 1270},
        {L"500", 2, 2000}, {L"1", 2, 106},     {L"ｶﾞｲﾄﾞ", 2, {}}, {L"0", 0, {}},
        {L"", 2, {}},      {L"-3", 2, {}},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(textformat::ReadSize(c.typed, c.unit, kLargest), c.hundredths) << c.unit;
    // The same 423 reads 12.0 in points (423 * 72 / 2540 = 11.99) and 4.2 in millimetres. Inches
    // get three decimals.
    EXPECT_EQ(textformat::SizeText(423, 2), L"12.0");
    EXPECT_EQ(textformat::SizeText(423, 0), L"4.2");
    EXPECT_EQ(textformat::SizeText(1270, 1), L"0.500");
    // The standard sizes are given in tenths of a point: 105 is 10.5 points, and 30 is 3 points or
    // 1.058 mm, shown as 1.1.
    EXPECT_EQ(textformat::StandardSizeText(105, 2), L"10.5");
    EXPECT_EQ(textformat::StandardSizeText(30, 0), L"1.1");
}

// Three text frames: 謹賀新年 and 𠮷田 三郎 様 selected, the address not.
class TextFrameFormat : public ::testing::Test {
protected:
    void SetUp() override {
        // The dialog reads this profile when it opens. Saving it with the preview on gives each
        // test the same start, whatever an earlier one stored.
        CTextFrameFormatProfile start;
        start.preview = 1;
        start.zoom = 0;
        start.Save();
        const wchar_t* texts[3] = {L"謹賀新年", L"𠮷田 三郎 様", L"〒510-0822 三重県四日市市芝田1丁目2番3号"};
        for (int i = 0; i < 3; ++i) {
            const std::int32_t pair[2] = {6, i};
            // The call returns the number of areas, so the new frame's index is one less.
            const int count = PCX_CreateNewArea(Doc(), pair);
            ASSERT_GT(count, 0);
            frames[i] = count - 1;
            PcxAreaRecord& r = Frame(i);
            // Each frame is 80 mm wide and 20 mm high and starts 25 mm below the one before, which
            // leaves 5 mm between them. The second, for example, runs from 3500 to 5500.
            r.rect = {1000, 1000 + i * 2500, 9000, 3000 + i * 2500};
            // Direction 1 is vertical text; the dialog's horizontal button changes it to 2. With
            // the size of 500, that is 5 mm, these are the values Cancel has to bring back.
            r.writingDirection = 1;
            r.charSize = 500;
            r.verticalScale = r.horizontalScale = 100;
            AssignWideBuffer(r.frameText, texts[i]);
            AssignWideBuffer(r.japaneseFontSpec, L"ＭＳ 明朝,標準");
            ASSERT_TRUE(PCX_LayoutExecute(Doc(), frames[i]));
        }
        // The third frame is left unselected so that a test can show the dialog does not touch it.
        PCX_ReleaseSelect(Doc());
        PCX_SelectArea(Doc(), frames[1], 1);
        PCX_SelectArea(Doc(), frames[0], 1);
    }
    PCXDOC Doc() const { return side.Doc(); }
    // Looks the record up in the document on each call, so a check made after a change reads the
    // frame's present values.
    PcxAreaRecord& Frame(int i) const { return *PCX_GetAreaData(Doc(), frames[i]); }
    // The argument is the index of the frame being formatted character by character, or -1 for
    // none. Create has to succeed even when there is nothing to format: that case is told by
    // Result and PendingError, which the tests check themselves.
    void Open(int edited = -1) {
        dialog = std::make_unique<CTextFrameFormatDialog>(Doc(), edited);
        ASSERT_TRUE(dialog->Create(nullptr));
    }
    HWND Page(int index) { return dialog->Page(index).Window(); }
    static void Send(HWND page, int id, int code) {
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(page, id)));
    }
    static void Type(HWND page, int id, const wchar_t* text) {
        ::SetDlgItemTextW(page, id, text);
        // The typed text is taken over when the field loses the focus, so that is the notice sent
        // after it.
        Send(page, id, CBN_KILLFOCUS);
    }
    static std::wstring Text(HWND window, int id) {
        wchar_t text[128] = {};
        ::GetDlgItemTextW(window, id, text, 128);
        return text;
    }
    AddresseeSide side;
    int frames[3] = {};
    // Declared after side, so it is destroyed before it, while the document it was given still
    // exists.
    std::unique_ptr<CTextFrameFormatDialog> dialog;
};

TEST_F(TextFrameFormat, PreviewShowsOnEverySelectedFrameAndCancelPutsThemBack) {
    Open();
    ASSERT_EQ(dialog->Result(), 0) << std::hex << dialog->PendingError();
    EXPECT_EQ(dialog->Targets().size(), 2u);
    wchar_t caption[64] = {};
    ::GetWindowTextW(dialog->Window(), caption, 64);
    EXPECT_STREQ(caption, L"フォント・書式") << "two frames: no kind in the caption";
    HWND layout = Page(0);
    EXPECT_EQ(Text(layout, CTextFrameLayoutPage::kSize), L"14.2") << "5 mm in points";
    Type(layout, CTextFrameLayoutPage::kSize, L"20");
    addresseetest::Click(layout, CTextFrameLayoutPage::kHorizontal);
    for (int i : {0, 1}) {
        // 20 points are 20 * 2540 / 72 = 705.6 hundredths of a millimetre, rounded to 706. The
        // preview writes it to both frames straight away, before OK.
        EXPECT_EQ(Frame(i).charSize, 706) << i;
        EXPECT_EQ(Frame(i).writingDirection, 2) << i;
    }
    EXPECT_EQ(Frame(2).charSize, 500) << "not selected";
    // Laid out again across the page, inside the frame.
    const auto& runs = pcxtest::DocOf(Doc()).AreaAt(frames[0])->display.runs;
    // Without this check an empty list would let the loop below pass without testing a single run.
    ASSERT_FALSE(runs.empty());
    for (const auto& run : runs) {
        const PcxRect box = run.Bounds();
        EXPECT_GE(box.top, Frame(0).rect.top) << box.left << "," << box.top << " " << box.right << "," << box.bottom;
        EXPECT_LE(box.bottom, Frame(0).rect.bottom);
        EXPECT_EQ(run.size, 706);
    }
    EXPECT_EQ(Text(layout, CTextFrameLayoutPage::kAlignStart), L"左寄せ") << "horizontal text's sides";
    ::SendMessageW(dialog->Window(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(dialog->Result(), IDCANCEL);
    for (int i : {0, 1}) {
        EXPECT_EQ(Frame(i).charSize, 500) << i;
        EXPECT_EQ(Frame(i).writingDirection, 1) << i;
    }
    EXPECT_EQ(WideBufferText(Frame(1).frameText), L"𠮷田 三郎 様");
}

TEST_F(TextFrameFormat, OkKeepsTheDecorationAndTheFormatForNewTextFrames) {
    PCX_ReleaseSelect(Doc());
    PCX_SelectArea(Doc(), frames[2], 1);
    Open();
    ASSERT_EQ(dialog->Result(), 0);
    wchar_t caption[64] = {};
    ::GetWindowTextW(dialog->Window(), caption, 64);
    EXPECT_STREQ(caption, L"フォント・書式－文章");
    // Preview off: nothing shows before OK.
    addresseetest::Click(dialog->Window(), CTextFrameFormatDialog::kPreviewBox);
    // The preview box was on from SetUp, so the click above turned it off. The choices from here
    // on stay in the dialog.
    HWND decoration = Page(2);
    addresseetest::Click(decoration, CTextFrameDecorationPage::kRotationOn);
    ::SendDlgItemMessageW(decoration, CTextFrameDecorationPage::kRotation, CB_SETCURSEL, 6, 0);  // -90
    // Setting the selection by message tells the page nothing, so the notice for a finished choice
    // is sent by hand. The entry -90 is stored as 270.
    Send(decoration, CTextFrameDecorationPage::kRotation, CBN_SELENDOK);
    addresseetest::Click(decoration, CTextFrameDecorationPage::kDecorationOn);
    addresseetest::Choose(decoration, CTextFrameDecorationPage::kFill, 11);       // 50%
    addresseetest::Choose(decoration, CTextFrameDecorationPage::kUnderline, 15);  // なし
    HWND layout = Page(0);
    Type(layout, CTextFrameLayoutPage::kSize, L"12");
    EXPECT_EQ(Frame(2).charSize, 500) << "preview is off";
    EXPECT_EQ(Frame(2).rotation, 0);
    ::SendMessageW(dialog->Window(), WM_COMMAND, IDOK, 0);
    ASSERT_EQ(dialog->Result(), IDOK);
    const PcxAreaRecord& r = Frame(2);
    EXPECT_EQ(r.charSize, 423);
    EXPECT_EQ(r.rotation, 270);
    // The mask leaves the frame's other flags out of the comparison.
    EXPECT_EQ(r.flags & kTextFormatFlags, 0x30u);
    EXPECT_EQ(r.textFill, 50);
    EXPECT_EQ(r.underlineStyle, 0);
    EXPECT_EQ(WideBufferText(r.frameText), L"〒510-0822 三重県四日市市芝田1丁目2番3号");

    // A profile built now reads what OK stored. The preview choice is part of it: SetUp saved 1,
    // and the click on the box made it 0.
    const CTextFrameFormatProfile kept;
    EXPECT_EQ(kept.preview, 0);
    EXPECT_EQ(kept.kinds[0].charSize, 423) << "text frames";
    EXPECT_EQ(kept.kinds[1].charSize, 423) << "inserted items keep their own";
    // Only the part from the comma on is compared, so the face itself is left open. A spec without
    // a comma would make substr throw.
    EXPECT_EQ(kept.japaneseFont.substr(kept.japaneseFont.find(L',')), L",標準");
    // A record outside any document, zeroed, with the area type of a text frame. ApplyTo fills it
    // as it would a new frame, and since no document owns it, its three font buffers are emptied
    // by hand at the end.
    PcxAreaRecord fresh{};
    fresh.areaType = 6;
    kept.ApplyTo(fresh);
    EXPECT_EQ(fresh.charSize, 423);
    EXPECT_EQ(WideBufferText(fresh.japaneseFontSpec), kept.japaneseFont);
    AssignWideBuffer(fresh.japaneseFontSpec, L"");
    AssignWideBuffer(fresh.westernFontSpec, L"");
    AssignWideBuffer(fresh.renmentaiFontSpec, L"");
}

// Nothing selected while the address is formatted character by character:
// the dialog works on it, and its size stays its own.
TEST_F(TextFrameFormat, TheFrameEditedCharacterByCharacterWhenNothingIsSelected) {
    PCX_ReleaseSelect(Doc());
    // The frame is named before the mode is switched on, and the check after it makes sure the
    // mode took hold. Otherwise the dialog would have nothing to work on and the test would fail
    // for another reason.
    PCX_SetCharacterFormatFrame(Doc(), frames[2], 1);
    PCX_SetCharacterFormatMode(Doc(), 1);
    ASSERT_TRUE(PCX_GetCharacterFormatMode(Doc()));
    Open(frames[2]);
    ASSERT_EQ(dialog->Result(), 0) << std::hex << dialog->PendingError();
    ASSERT_EQ(dialog->Targets().size(), 1u);
    EXPECT_EQ(dialog->Targets()[0].first, frames[2]);
    HWND layout = Page(0);
    // Fitting the text to the frame is not offered here, and the given size is ticked in its
    // place.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(layout, CTextFrameLayoutPage::kFit)));
    EXPECT_TRUE(::IsDlgButtonChecked(layout, CTextFrameLayoutPage::kGivenSize));
    ::SendMessageW(dialog->Window(), WM_COMMAND, IDCANCEL, 0);
    // With the mode off and still nothing selected, the second Open has neither source of a frame.
    // It must end with a pending error instead of an empty list of targets.
    PCX_SetCharacterFormatMode(Doc(), 0);

    // Without either there is nothing to format.
    Open(-1);
    EXPECT_EQ(dialog->Result(), CFormatDialog::kPendingError);
    EXPECT_NE(dialog->PendingError(), 0u);
}

}  // namespace
