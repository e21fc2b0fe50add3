// The address-and-name stamp dialog on a card with two stamps and a text
// frame selected: its lists and sizes, preview over both stamps and Cancel
// putting them back, every row at once, preview off changing nothing until
// OK, and the stored settings new stamps start with.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AddresseeSideFixture.h"
#include "card/LayoutDataHelpers.h"
#include "card/StampFrame.h"
#include "card/StampProfile.h"
#include "card/StampSettingsSet.h"
#include "card/format/StampSettingsDialog.h"

using addresseetest::AddresseeSide;

namespace {

// The stored settings back to those of a first start.
void ForgetStampProfile() {
    // Building a profile already reads the stored settings, so the defaults have to be asked for
    // outright. The switch is on just for the Load and off again before Save, which then writes
    // the default values over whatever an earlier test left behind.
    CStampProfile profile;
    profile.SetDefaultsOnly(true);
    profile.Load(kExchangeLoad);
    profile.SetDefaultsOnly(false);
    profile.Save();
}

TEST(StampPageWords, DesignsSizesAndSpacings) {
    // Two rows of three: the list fills its columns top to bottom.
    const std::pair<int, int> places[] = {{0, 0}, {1, 2}, {2, 4}, {3, 1}, {4, 3}, {5, 5}};
    // Checks both directions from one table. With three designs to a row the index is twice the
    // column plus the row: design 4 is in row 1, column 1, so it sits at 2 * 1 + 1 = 3, and index
    // 3 has to lead back to design 4.
    for (auto [design, index] : places) {
        EXPECT_EQ(stamppage::ListIndexOfDesign(design), index) << design;
        EXPECT_EQ(stamppage::DesignOfListIndex(index), design) << index;
    }
    // Spacing is held as a length but shown as a percentage of the character size: 45 of 450 is 10
    // %. The next line guards the division, and the one after it goes the other way: 25 % of 710
    // is 177.5, which becomes 178.
    EXPECT_EQ(stamppage::SpacingPercent(45, 450), 10);
    EXPECT_EQ(stamppage::SpacingPercent(100, 0), 0) << "no size, no percentage";
    EXPECT_EQ(stamppage::SpacingOfPercent(25, 710), 178) << "rounded";
    qn::ctl::StampSlot slot;
    slot.charSize = 450;
    slot.charSpace = 90;  // 20 %
    // The slot goes in at 90 / 450 = 20 %, and ResizeSlot has to carry that share over to the new
    // size: 1200 * 20 / 100 = 240. Left at 90, the spacing would have shrunk to 7.5 %.
    stamppage::ResizeSlot(slot, 1200);
    EXPECT_EQ(slot.charSize, 1200);
    EXPECT_EQ(slot.charSpace, 240) << "the percentage is kept";

    // One typed size, the unit it is typed in and the result in hundredths of a millimetre. An
    // empty optional means the text gives no size.
    struct SizeCase {
        const wchar_t* typed;
        int unit;
        std::optional<std::int32_t> size;
    };
    // Unit 0 is millimetres and unit 2 points: 12 points are 12 * 25.4 / 72 = 4.233 mm, hence 423.
    // Sizes out of range are moved to the limit, 0.5 mm up to 106 and 250 mm down to 10000, while
    // words, an empty field and a negative number give no size.
    const SizeCase sizes[] = {{L"12", 0, 1200},     {L"4.5", 0, 450},  {L"0.5", 0, 106}, {L"250", 0, 10000},
                              {L"12", 2, 423},      {L"ｶﾞｲﾄﾞ", 0, {}}, {L"", 0, {}},     {L"-3", 0, {}}};
    for (const SizeCase& c : sizes)
        EXPECT_EQ(stamppage::ReadStampSize(c.typed, c.unit), c.size) << c.unit;
    // The argument is the writing direction: 0 has the words for vertical text, which starts at
    // the top, and 1 those for horizontal text. Index 3 is the spread alignment, the same 3 that
    // charAlign stores.
    EXPECT_STREQ(stamppage::AlignmentWords(0)[0], L"上揃え");
    EXPECT_STREQ(stamppage::AlignmentWords(1)[2], L"右揃え");
    EXPECT_STREQ(stamppage::AlignmentWords(1)[3], L"均等");
}

TEST(StampProfileTest, DefaultsAndStoredSettingsComeBack) {
    const AddresseeSide side;
    ForgetStampProfile();
    qn::ctl::StampSettings settings;
    CStampProfile().FillSettings(settings);
    EXPECT_EQ(settings.style, 1);
    EXPECT_EQ(settings.direction, 0);
    EXPECT_EQ(settings.lineColor, 0x0000FFu);
    EXPECT_EQ(settings.nameSpacing, 1);
    EXPECT_EQ(settings.lineWidth, 30);
    // The slots are the stamp's rows. Rows 3 and 4 hold the two names and are larger at 7.1 mm;
    // the postal code in row 0 and both names are spread (3).
    const std::int32_t sizes[7] = {450, 450, 450, 710, 710, 450, 450};
    const std::int32_t aligns[7] = {3, 0, 2, 3, 3, 2, 2};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(settings.slots[i].faceName, u"AR隷書体M") << i;
        EXPECT_EQ(settings.slots[i].charSize, sizes[i]) << i;
        EXPECT_EQ(settings.slots[i].charAlign, aligns[i]) << i;
    }

    // A face this machine lacks is drawn in the engine's own in its place.
    qn::ctl::StampSettings installed = settings;
    // One row without a face goes through with the six named ones, so the same call shows that an
    // empty name is left alone and not replaced as a missing font.
    installed.slots[2].faceName.clear();
    UseInstalledStampFaces(side.Doc(), installed);
    for (std::size_t i = 0; i < 7; ++i) {
        if (i == 2) {
            EXPECT_TRUE(installed.slots[i].faceName.empty()) << "no face stays the stamp's default";
            continue;
        }
        const bool there = PCX_IsExistFont(reinterpret_cast<const PcxChar*>(u"AR隷書体M")) != 0;
        // The result depends on the machine running the test, so both outcomes are covered: where
        // the face is installed the name must be kept, where it is not the name must have changed.
        EXPECT_EQ(installed.slots[i].faceName == u"AR隷書体M", there) << i;
        // Whatever name came out has to be a font that exists here, or ＭＳ 明朝, which is accepted
        // without looking for it.
        EXPECT_TRUE(PCX_IsExistFont(reinterpret_cast<const PcxChar*>(installed.slots[i].faceName.c_str())) ||
                    installed.slots[i].faceName == u"ＭＳ 明朝")
            << i;
    }

    // These values differ from the defaults checked above, so reading defaults by mistake cannot
    // pass for a successful round trip. The spacing of 71 is a tenth of row 3's size of 710.
    settings.style = 6;
    settings.direction = 1;
    settings.pattern = 1;
    settings.lineColor = 0x336699;
    settings.slots[3].faceName = u"ＭＳ 明朝";
    settings.slots[3].bold = true;
    settings.slots[3].charSpace = 71;
    {
        // The writing profile lives in its own block and is gone before the next one is built, so
        // the values read back come from the store and not from this object.
        CStampProfile stored;
        stored.StoreSettings(settings);
        stored.Save();
    }
    qn::ctl::StampSettings back;
    CStampProfile().FillSettings(back);
    EXPECT_EQ(back.style, 6);
    EXPECT_EQ(back.direction, 1);
    EXPECT_EQ(back.pattern, 1);
    EXPECT_EQ(back.lineColor, 0x336699u);
    EXPECT_EQ(back.slots[3].faceName, u"ＭＳ 明朝");
    EXPECT_TRUE(back.slots[3].bold);
    EXPECT_EQ(back.slots[3].charSpace, 71);
    // Row 0 was stored with its old face, which shows that changing row 3 did not spill over into
    // its neighbours.
    EXPECT_EQ(back.slots[0].faceName, u"AR隷書体M") << "the others as they were";
    // The checks above are EXPECTs, which carry on after a failure, so this reset is reached even
    // then and the next test starts from the defaults.
    ForgetStampProfile();
}

// Two stamps of 𠮷田 三郎 and a text frame, all three selected.
class StampDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetStampProfile();
        // These settings are not the profile's defaults in every row: the postal code is 3 mm high
        // here, against 4.5 mm in the profile. The spacing test counts on that.
        qn::ctl::StampSettings s = DefaultStampSettings();
        const wchar_t* texts[7] = {L"510-0822", L"三重県四日市市芝田1丁目2番3号", L"", L"\U00020BB7田 三郎", L"",
                                   L"TEL 059-123-4567", L""};
        for (std::size_t i = 0; i < 7; ++i) {
            const std::wstring text = texts[i];
            // Copies unit by unit from wchar_t to char16_t. Both are 16 bits wide on Windows, so
            // the surrogate pair of 𠮷 arrives unbroken.
            s.slots[i].text.assign(text.begin(), text.end());
        }
        for (int i = 0; i < 2; ++i) {
            // InsertStampControl returns 0 on success and puts the new area's index into
            // stamps[i]. A failure here leaves SetUp, and googletest then skips the test body.
            ASSERT_EQ(InsertStampControl(Doc(), s, stamps[i]), 0u);
            PcxAreaRecord* r = PCX_GetAreaData(Doc(), stamps[i]);
            // The first stamp stays where it is (0 * 4000) and the second moves 40 mm to the
            // right. The rectangle is changed directly in the record, so the layout has to run
            // again afterwards.
            r->rect.left += i * 4000;
            r->rect.right += i * 4000;
            ASSERT_TRUE(PCX_LayoutExecute(Doc(), stamps[i]));
        }
        start = s;
        const std::int32_t pair[2] = {6, 0};
        // PCX_CreateNewArea returns the number of areas, so the new one has the index one below
        // it. The 6 in the pair is the area type of a text frame.
        text = PCX_CreateNewArea(Doc(), pair) - 1;
        PcxAreaRecord& t = *PCX_GetAreaData(Doc(), text);
        t.rect = {1000, 1000, 6000, 3000};
        AssignWideBuffer(t.frameText, L"謹賀新年");
        ASSERT_TRUE(PCX_LayoutExecute(Doc(), text));
        // Dropping the old selection first makes sure that exactly the text frame and the two
        // stamps are selected when the dialog opens.
        PCX_ReleaseSelect(Doc());
        PCX_SelectArea(Doc(), text, 1);
        PCX_SelectArea(Doc(), stamps[1], 1);
        PCX_SelectArea(Doc(), stamps[0], 1);
    }
    void TearDown() override {
        // The dialog goes first, while the document it works on is still there. The profile is
        // reset after it because a test that ends with OK has stored its own settings.
        dialog.reset();
        ForgetStampProfile();
    }
    PCXDOC Doc() const { return side.Doc(); }
    // Reads the settings back from the area on the card rather than from the dialog, so the checks
    // see what was really written. value() throws if the area holds no stamp settings.
    qn::ctl::StampSettings Stamp(int i) const { return StampSettingsOf(Doc(), stamps[i]).value(); }
    // The dialog takes its preview choice from the stored profile, so that choice has to be saved
    // before the dialog is built. The profile's other values are loaded by the constructor and go
    // back as they were.
    void Open(bool preview) {
        CStampProfile profile;
        profile.preview = preview ? 1 : 0;
        profile.Save();
        dialog = std::make_unique<CStampSettingsDialog>(Doc(), nullptr);
        // A failed ASSERT returns from this helper only; the calling test goes on after it. The
        // message carries the dialog's result and its pending error in hex.
        ASSERT_TRUE(dialog->Create(nullptr)) << dialog->Result() << " " << std::hex << dialog->PendingError();
    }
    HWND Page(int index) {
        ::SendMessageW(::GetDlgItem(dialog->Window(), CStampSettingsDialog::kTab), TCM_SETCURSEL, index, 0);
        // TCM_SETCURSEL moves the tab without sending TCN_SELCHANGE, so the notice a user's click
        // would cause is built here and sent by hand. Without it the dialog would not turn to the
        // page.
        NMHDR notice{::GetDlgItem(dialog->Window(), CStampSettingsDialog::kTab),
                     static_cast<UINT_PTR>(CStampSettingsDialog::kTab), static_cast<UINT>(TCN_SELCHANGE)};
        ::SendMessageW(dialog->Window(), WM_NOTIFY, CStampSettingsDialog::kTab, reinterpret_cast<LPARAM>(&notice));
        return dialog->Page(index).Window();
    }
    // Builds the message a control sends its parent: the id in the low word, the notification code
    // in the high word and the control's own window as the LPARAM.
    static void Send(HWND page, int id, int code) {
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(page, id)));
    }
    static void Choose(HWND page, int id, int index) {
        ::SendDlgItemMessageW(page, id, CB_SETCURSEL, index, 0);
        // CB_SETCURSEL sends no notice of its own, so the page learns of the new choice from this
        // one.
        Send(page, id, CBN_SELCHANGE);
    }
    static void Type(HWND page, int id, const wchar_t* text) {
        ::SetDlgItemTextW(page, id, text);
        Send(page, id, CBN_EDITCHANGE);
    }
    static std::wstring Text(HWND window, int id) {
        wchar_t text[128] = {};
        ::GetDlgItemTextW(window, id, text, 128);
        return text;
    }
    AddresseeSide side;
    // The value -1 means not created yet. SetUp replaces it with the area's index in the document.
    int stamps[2] = {-1, -1};
    int text = -1;
    qn::ctl::StampSettings start;
    std::unique_ptr<CStampSettingsDialog> dialog;
};

TEST_F(StampDialog, PreviewShowsOnBothStampsAndCancelPutsThemBack) {
    Open(true);
    EXPECT_EQ(dialog->Set().Frames().size(), 2u) << "the text frame is no stamp";
    // This is a copy, not a reference: the record's rectangle changes as soon as the preview turns
    // the stamp sideways, and the sizes are compared with it after Cancel.
    const PcxRect before = PCX_GetAreaData(Doc(), stamps[0])->rect;
    HWND design = Page(0);
    addresseetest::Click(design, CStampDesignPage::kHorizontal);
    Choose(design, CStampDesignPage::kLineWidth, 5);  // なし
    ::SendDlgItemMessageW(design, CStampDesignPage::kDesigns, LB_SETCURSEL, stamppage::ListIndexOfDesign(4), 0);
    // The list box needs its notice by hand too. Design 4 is at list index 3 and is stored as
    // style 5, since styles count from 1.
    Send(design, CStampDesignPage::kDesigns, LBN_SELCHANGE);
    // A single-line edit control reports new text with EN_CHANGE itself, so no Send follows the
    // text set here, unlike with the combo boxes.
    HWND texts = Page(1);
    ::SetDlgItemTextW(texts, CStampTextPage::kEdits[2], L"芝田ハイツ101号");
    for (int i : {0, 1}) {
        const qn::ctl::StampSettings s = Stamp(i);
        EXPECT_EQ(s.direction, 1) << i;
        EXPECT_EQ(s.lineWidth, 0) << i;
        EXPECT_EQ(s.style, 5) << i;
        EXPECT_EQ(s.slots[2].text, u"芝田ハイツ101号") << i;
        EXPECT_EQ(s.slots[3].text, u"𠮷田 三郎") << i;
    }
    const PcxRect sideways = PCX_GetAreaData(Doc(), stamps[0])->rect;
    EXPECT_GT(sideways.right - sideways.left, sideways.bottom - sideways.top) << "a sideways stamp is wide";
    EXPECT_EQ(WideBufferText(PCX_GetAreaData(Doc(), text)->frameText), L"謹賀新年");

    ::SendMessageW(dialog->Window(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(dialog->Result(), IDCANCEL);
    // The preview has already written to the card, so closing is not enough: each stamp must have
    // its old settings back, including the empty second address line.
    for (int i : {0, 1}) {
        const qn::ctl::StampSettings s = Stamp(i);
        EXPECT_EQ(s.direction, 0) << i;
        EXPECT_EQ(s.lineWidth, start.lineWidth) << i;
        EXPECT_EQ(s.style, start.style) << i;
        EXPECT_EQ(s.slots[2].text, u"") << i;
    }
    const PcxRect after = PCX_GetAreaData(Doc(), stamps[0])->rect;
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
}

TEST_F(StampDialog, EveryRowAtOnceKeepsEachSpacingPercentage) {
    Open(true);
    HWND size = Page(3);
    // The postal code spaced at 20 %, the others at none.
    Type(size, CStampSizePage::kSpacings[0], L"20");
    // The postal-code row is 300 high in these stamps, and 300 * 20 / 100 = 60.
    EXPECT_EQ(Stamp(0).slots[0].charSpace, 60) << "20 % of 3 mm";
    // From here on a size entered in one row goes to all seven. The entry is made in row 2 and
    // checked on the other stamp, so both the rows and the selection are covered.
    addresseetest::Click(size, stamppage::kAllRows);
    Type(size, CStampSizePage::kSizes[2], L"12");
    const qn::ctl::StampSettings s = Stamp(1);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(s.slots[i].charSize, 1200) << i;
    EXPECT_EQ(s.slots[0].charSpace, 240) << "still 20 %";
    EXPECT_EQ(s.slots[3].charSpace, 0);
    EXPECT_EQ(Text(size, CStampSizePage::kSizes[6]), L"12") << "every row's field shows it";

    // A spread row sets its own spacing.
    HWND align = Page(4);
    Choose(align, CStampAlignPage::kLists[1], 3);
    EXPECT_EQ(Stamp(0).slots[1].charAlign, 3);
    // Coming back to the page fills its fields again from the settings. Row 1 is now spread, so
    // its spacing field is off while row 2's stays on, and the size typed as 12 appears in the
    // formatted form.
    size = Page(3);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(size, CStampSizePage::kSpacings[1])));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(size, CStampSizePage::kSpacings[2])));
    EXPECT_EQ(Text(size, CStampSizePage::kSizes[1]), L"12.0") << "shown again in millimetres";
    ::SendMessageW(dialog->Window(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog->Result(), IDOK);
    qn::ctl::StampSettings stored;
    // A new profile object reads the store, so this shows what OK saved and not what the dialog
    // still holds.
    CStampProfile().FillSettings(stored);
    EXPECT_EQ(stored.slots[5].charSize, 1200) << "new stamps start with it";
    EXPECT_EQ(stored.slots[1].charAlign, 3);
}

TEST_F(StampDialog, NameSplitAlignsTheSecondNameWithTheFirst) {
    Open(true);
    HWND texts = Page(1);
    // The test needs the split off to begin with, whatever state the box opened in, because the
    // second name's alignment list can be used only then.
    if (::IsDlgButtonChecked(texts, CStampTextPage::kNameSplit) == BST_CHECKED)
        addresseetest::Click(texts, CStampTextPage::kNameSplit);
    HWND align = Page(4);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(align, CStampAlignPage::kLists[4])));
    // The two names get different alignments on purpose. If they were equal already, the check
    // that the second takes over the first's would prove nothing.
    Choose(align, CStampAlignPage::kLists[3], 1);
    Choose(align, CStampAlignPage::kLists[4], 2);
    texts = Page(1);
    addresseetest::Click(texts, CStampTextPage::kNameSplit);
    align = Page(4);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(align, CStampAlignPage::kLists[4])));
    EXPECT_EQ(Stamp(0).slots[4].charAlign, 1) << "氏名2 takes 氏名1's";
    // The list on the page must show the new alignment as well, not just the stamp on the card.
    EXPECT_EQ(::SendDlgItemMessageW(align, CStampAlignPage::kLists[4], CB_GETCURSEL, 0, 0), 1);
    ::SendMessageW(dialog->Window(), WM_COMMAND, IDCANCEL, 0);
}

TEST_F(StampDialog, WithoutPreviewNothingChangesUntilOk) {
    Open(false);
    HWND design = Page(0);
    addresseetest::Click(design, CStampDesignPage::kHorizontal);
    HWND fonts = Page(2);
    // This is the bold switch of row 3, the first name. The change waits in the dialog until OK
    // and then goes to both stamps at once.
    addresseetest::Click(fonts, CStampFontPage::kFirstSwitch[3]);
    EXPECT_EQ(Stamp(0).direction, 0) << "not yet";
    EXPECT_FALSE(Stamp(0).slots[3].bold);
    ::SendMessageW(dialog->Window(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog->Result(), IDOK);
    for (int i : {0, 1}) {
        EXPECT_EQ(Stamp(i).direction, 1) << i;
        EXPECT_TRUE(Stamp(i).slots[3].bold) << i;
        EXPECT_FALSE(Stamp(i).slots[4].bold) << "only the row clicked";
    }
}

}  // namespace
