// The address-side font dialog on a front card filled from a record and a
// sender: the kind and caption by frame, the spacing lists that follow the
// size, preview over one frame or the three text frames at once, Cancel
// putting every frame back, OK keeping the fonts for new frames of the kind.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AddresseeSideFixture.h"
#include "card/AddressFontProfile.h"
#include "card/AddressSideFont.h"
#include "card/LayoutDataHelpers.h"
#include "card/design/AddressLayoutProfiles.h"
#include "card/format/FontSettingsDialog.h"
#include "uilib/text/WideString.h"
#include "WindowTestKit.h"

using addresseetest::AddresseeSide;

namespace {

struct KindCase {
    int areaType, side, kind;
    bool common;
    const wchar_t* caption;
};

TEST(AddressFontKinds, KindCaptionAndCommonByFrame) {
    const KindCase cases[] = {
        {0, 0, 4, false, L"フォント・書式－宛先郵便番号"}, {1, 0, 0, true, L"フォント・書式－宛先住所"},
        {2, 0, 1, true, L"フォント・書式－宛先氏名"},      {3, 0, 2, true, L"フォント・書式－差出人"},
        {3, 1, 3, false, L"フォント・書式－差出人"},       {4, 0, 5, false, L"フォント・書式－差出人郵便番号"},
    };
    for (const KindCase& c : cases) {
        const int kind = addressfont::KindOfArea(c.areaType, c.side);
        EXPECT_EQ(kind, c.kind) << c.areaType << "/" << c.side;
        EXPECT_EQ(addressfont::IsCommonKind(kind), c.common) << c.areaType;
        EXPECT_STREQ(addressfont::Caption(kind), c.caption);
    }
    for (int other : {5, 6, 8, 9, 10})
        EXPECT_EQ(addressfont::KindOfArea(other, 0), -1) << other;
}

struct SpacingCase {
    std::int32_t fitRatio;
    std::vector<std::pair<std::wstring, std::int32_t>> entries;
};

TEST(AddressFontKinds, SpacingListsFollowTheSize) {
    const SpacingCase cases[] = {
        {100, {{L"小さめ", 0}}},
        {92, {{L"やや小さめ", 0}, {L"小さめ", -8}}},
        {85, {{L"ふつう", 0}, {L"やや小さめ", -7}, {L"小さめ", -15}}},
        {77, {{L"やや大きめ", 0}, {L"ふつう", -8}, {L"やや小さめ", -15}, {L"小さめ", -23}}},
        {70, {{L"大きめ", 0}, {L"やや大きめ", -7}, {L"ふつう", -15}, {L"やや小さめ", -22}, {L"小さめ", -30}}},
    };
    for (const SpacingCase& c : cases) {
        const std::vector<addressfont::SpacingEntry> entries = addressfont::SpacingEntries(c.fitRatio);
        ASSERT_EQ(entries.size(), c.entries.size()) << c.fitRatio;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].label, c.entries[i].first) << c.fitRatio << " " << i;
            EXPECT_EQ(entries[i].value, c.entries[i].second) << c.fitRatio << " " << i;
            EXPECT_EQ(addressfont::SpacingPosition(c.fitRatio, entries[i].value), static_cast<int>(i));
        }
    }
    EXPECT_EQ(addressfont::SpacingPosition(92, -15), 0) << "a value of none of the entries shows the first";
    // 70 with 小さめ (-30) changed to 92 keeps the last place: 小さめ = -8.
    EXPECT_EQ(addressfont::RemappedPosition(4, 92), 1);
    EXPECT_EQ(addressfont::RemappedPosition(4, 100), 0);
    EXPECT_EQ(addressfont::RemappedPosition(1, 70), 1);
}

// One item of profile 34 as it stands in the settings, read on its own.
class StoredItem : public CDialogProfile {
public:
    StoredItem(int item, bool text) : CDialogProfile(CAddressFontProfile::kId), m_item(item), m_text(text) {
        Load(kExchangeLoad);
    }
    std::int32_t number = 0;
    std::wstring text;
    void ExchangeItem(int item, int kind, int mode) override {
        if (item != m_item)
            return;
        if (m_text)
            ExchangeWideString(item, text, kind, mode);
        else
            ExchangeInt(item, number, kind, mode);
    }

private:
    int m_item;
    bool m_text;
};

TEST(AddressFontProfile, EachKindKeepsItsOwnItems) {
    SettingsTestRoot settings;
    const CAddressFontProfile start;
    EXPECT_EQ(start.preview, 1);
    EXPECT_EQ(start.common, 1);
    EXPECT_EQ(start.kinds[0].japaneseFont, L"ＤＦ行書体,標準");
    EXPECT_EQ(start.kinds[4].japaneseFont, L"ＭＳ ゴシック,標準");
    EXPECT_EQ(start.kinds[3].japaneseFont, L"ＭＳ ゴシック,標準");
    EXPECT_EQ(start.kinds[2].japaneseFont, L"ＤＦ行書体,標準");
    EXPECT_EQ(start.kinds[5].westernFont, L"Times New Roman,標準");
    EXPECT_EQ(start.kinds[1].fitRatio, 92);
    EXPECT_EQ(start.kinds[1].charSpacing, -8);

    // Each kind stored with values of its own: the items the settings keep.
    CAddressFontProfile profile;
    for (int kind = 0; kind < addressfont::kKindCount; ++kind) {
        addressfont::FontRecord values;
        values.fitRatio = 70 + kind;
        values.textColor = 0x100 * static_cast<std::uint32_t>(kind + 1);
        values.charSpacing = -10 - kind;
        values.lineSpacing = -20 - kind;
        values.japaneseFont = L"ＭＳ 明朝,太字" + std::to_wstring(kind);
        values.westernFont = L"Century,斜体" + std::to_wstring(kind);
        profile.TakeFrom(values, kind);
    }
    ASSERT_TRUE(profile.Save());
    // kind: its size, colour and font items, Western font, spacings.
    const int items[addressfont::kKindCount][6] = {{5, 6, 7, 23, 29, 30},  {17, 18, 19, 27, 37, 38},
                                                   {20, 21, 22, 28, 39, 40}, {14, 15, 16, 26, 35, 36},
                                                   {8, 9, 10, 24, 31, 32},   {11, 12, 13, 25, 33, 34}};
    for (int kind = 0; kind < addressfont::kKindCount; ++kind) {
        const int* it = items[kind];
        EXPECT_EQ(StoredItem(it[0], false).number, 70 + kind) << kind;
        EXPECT_EQ(StoredItem(it[1], false).number, 0x100 * (kind + 1)) << kind;
        EXPECT_EQ(StoredItem(it[2], true).text, L"ＭＳ 明朝,太字" + std::to_wstring(kind)) << kind;
        EXPECT_EQ(StoredItem(it[3], true).text, L"Century,斜体" + std::to_wstring(kind)) << kind;
        EXPECT_EQ(StoredItem(it[4], false).number, -10 - kind) << kind;
        EXPECT_EQ(StoredItem(it[5], false).number, -20 - kind) << kind;
    }
    // An empty face keeps the one stored.
    addressfont::FontRecord plain;
    plain.fitRatio = 100;
    profile.TakeFrom(plain, 1);
    EXPECT_EQ(profile.kinds[1].japaneseFont, L"ＭＳ 明朝,太字1");
    EXPECT_EQ(profile.kinds[1].fitRatio, 100);
}

// A front card for 髙橋 family of 三重県 with a sender: the postal code,
// address, name and sender frames filled.
class AddressFontSettings : public ::testing::Test {
protected:
    void SetUp() override {
        CAddressFontProfile start;
        start.preview = 1;
        start.common = 1;
        start.zoom = 0;
        start.Save();
        side.sender.fields = {{{0, 0}, L"514-0006"}, {{1, 0}, L"三重県津市広明町13番地"}, {{5, 0}, L"山本　健二"}};
        const int record = side.AddRecord({{33, u"5100822"},
                                           {34, u"三重県四日市市芝田1丁目2番3号"},
                                           {35, u"ハイツ芝田201"},
                                           {14, u"髙橋　𠮷男"},
                                           {16, u"様"}});
        side.Fill(record);
        side.binding->RefreshItemLabels(true);
        for (int type = 0; type <= 3; ++type)
            ASSERT_GE(side.AreaOf(type), 0) << type;
        for (int type = 0; type <= 3; ++type)
            before[type].TakeFrom(Frame(type));
    }
    PCXDOC Doc() const { return side.Doc(); }
    PcxAreaRecord& Frame(int type) const { return *PCX_GetAreaData(Doc(), side.AreaOf(type)); }
    void Select(int type) {
        PCX_ReleaseSelect(Doc());
        PCX_SelectArea(Doc(), side.AreaOf(type), 1);
    }
    void Open() {
        dialog = std::make_unique<CFontSettingsDialog>(Doc());
        const HWND window = dialog->Create(nullptr);
        ASSERT_EQ(dialog->Result(), 0) << std::hex << dialog->PendingError();
        ASSERT_TRUE(window) << ::GetLastError();
    }
    HWND Window() const { return dialog->Window(); }
    std::wstring Caption() const {
        wchar_t text[64] = {};
        ::GetWindowTextW(Window(), text, 64);
        return text;
    }
    std::wstring Shown(int id) const {
        wchar_t text[64] = {};
        ::GetDlgItemTextW(Window(), id, text, 64);
        return text;
    }
    int Count(int id) const { return static_cast<int>(::SendDlgItemMessageW(Window(), id, CB_GETCOUNT, 0, 0)); }
    void Size(int position) { addresseetest::Choose(Window(), CFontSettingsDialog::kSize, position); }
    addressfont::FontRecord Now(int type) const {
        addressfont::FontRecord r;
        r.TakeFrom(Frame(type));
        return r;
    }
    AddresseeSide side;
    addressfont::FontRecord before[4];
    std::unique_ptr<CFontSettingsDialog> dialog;
};

TEST_F(AddressFontSettings, ThePostalCodeFrameIsFormattedAlone) {
    Select(0);
    Open();
    EXPECT_EQ(Caption(), L"フォント・書式－宛先郵便番号");
    EXPECT_EQ(dialog->Kind(), 4);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(Window(), CFontSettingsDialog::kCommon)));
    Size(4);  // 小さめ
    EXPECT_EQ(Frame(0).fitRatio, 70);
    for (int type : {1, 2, 3})
        EXPECT_EQ(Now(type), before[type]) << type << ": the common box counts only when enabled";
    ::SendMessageW(Window(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(Now(0), before[0]);
}

TEST_F(AddressFontSettings, CommonPreviewReachesTheThreeTextFramesAndCancelPutsThemBack) {
    Select(2);
    Open();
    EXPECT_EQ(Caption(), L"フォント・書式－宛先氏名");
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(Window(), CFontSettingsDialog::kCommon)));
    Size(4);  // 小さめ: five spacing entries
    EXPECT_EQ(Count(CFontSettingsDialog::kCharSpacing), 5);
    addresseetest::Choose(Window(), CFontSettingsDialog::kCharSpacing, 4);
    EXPECT_EQ(Shown(CFontSettingsDialog::kCharSpacing), L"小さめ");
    for (int type : {1, 2, 3}) {
        EXPECT_EQ(Frame(type).fitRatio, 70) << type;
        EXPECT_EQ(Frame(type).charSpacing, -30) << type;
    }
    EXPECT_EQ(Now(0), before[0]) << "the postal code is not one of the three";
    // To やや大きめ: the spacing keeps its last place, 小さめ = -8.
    Size(1);
    EXPECT_EQ(Count(CFontSettingsDialog::kCharSpacing), 2);
    EXPECT_EQ(Shown(CFontSettingsDialog::kCharSpacing), L"小さめ");
    EXPECT_EQ(Frame(1).charSpacing, -8);
    // To 大きめ: one entry in both lists.
    Size(0);
    EXPECT_EQ(Count(CFontSettingsDialog::kCharSpacing), 1);
    EXPECT_EQ(Count(CFontSettingsDialog::kLineSpacing), 1);
    EXPECT_EQ(Frame(3).charSpacing, 0);
    EXPECT_EQ(Frame(3).lineSpacing, 0);

    ::SendMessageW(Window(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(dialog->Result(), IDCANCEL);
    for (int type = 0; type <= 3; ++type)
        EXPECT_EQ(Now(type), before[type]) << type;
    EXPECT_EQ(CAddressFontProfile().kinds[1].fitRatio, 92) << "Cancel keeps nothing";
}

TEST_F(AddressFontSettings, CommonOffFormatsTheSelectedFrameAndPutsTheOthersBack) {
    Select(1);
    Open();
    Size(3);
    EXPECT_EQ(Frame(3).fitRatio, 77);
    addresseetest::Click(Window(), CFontSettingsDialog::kCommon);
    EXPECT_EQ(Frame(1).fitRatio, 77) << "the selected address keeps the working fonts";
    EXPECT_EQ(Now(2), before[2]);
    EXPECT_EQ(Now(3), before[3]);
    Size(2);
    EXPECT_EQ(Frame(1).fitRatio, 85);
    EXPECT_EQ(Now(3), before[3]);
    ::SendMessageW(Window(), WM_COMMAND, IDOK, 0);
    ASSERT_EQ(dialog->Result(), IDOK);
    const CAddressFontProfile kept;
    EXPECT_EQ(kept.common, 0);
    EXPECT_EQ(kept.kinds[0].fitRatio, 85) << "宛先住所";
    EXPECT_EQ(kept.kinds[1].fitRatio, 92) << "the name keeps its own";
}

TEST_F(AddressFontSettings, OkWithPreviewOffWritesOnceAndNewFramesTakeTheFonts) {
    Select(3);
    Open();
    addresseetest::Click(Window(), CFontSettingsDialog::kPreviewBox);
    Size(4);
    addresseetest::Choose(Window(), CFontSettingsDialog::kLineSpacing, 2);  // ふつう = -15
    EXPECT_EQ(Now(3), before[3]) << "preview is off";
    ::SendMessageW(Window(), WM_COMMAND, IDOK, 0);
    ASSERT_EQ(dialog->Result(), IDOK);
    for (int type : {1, 2, 3}) {
        EXPECT_EQ(Frame(type).fitRatio, 70) << type;
        EXPECT_EQ(Frame(type).lineSpacing, -15) << type;
    }
    const CAddressFontProfile kept;
    EXPECT_EQ(kept.preview, 0);
    for (int kind : {0, 1, 2})
        EXPECT_EQ(kept.kinds[kind].fitRatio, 70) << "common: all three kinds";
    EXPECT_EQ(kept.kinds[4].fitRatio, 92);

    // A new name frame starts with them.
    const std::int32_t pair[2] = {2, 0};
    const int count = PCX_CreateNewArea(Doc(), pair);
    ASSERT_GT(count, 0);
    ASSERT_EQ(InitAreaDefaults(Doc(), count - 1), 0u);
    const PcxAreaRecord& fresh = *PCX_GetAreaData(Doc(), count - 1);
    EXPECT_EQ(fresh.fitRatio, 70);
    EXPECT_EQ(fresh.lineSpacing, -15);
    EXPECT_EQ(fresh.charSpacing, kept.kinds[1].charSpacing);
    EXPECT_FALSE(WideBufferText(fresh.japaneseFontSpec).empty());
}

TEST_F(AddressFontSettings, TheFaceIsTakenOnceTheListRests) {
    Select(2);
    Open();
    HWND page = dialog->NamePage().Window();
    HWND list = ::GetDlgItem(page, CFontNamePage::kList);
    const int faces = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    ASSERT_GE(faces, 2);
    const int shown = static_cast<int>(::SendMessageW(list, LB_GETCURSEL, 0, 0));
    const std::wstring start = WideBufferText(Frame(2).japaneseFontSpec);
    int last = shown;
    for (int step = 1; step <= 2; ++step) {
        last = (shown + step) % faces;
        ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(last), 0);
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(CFontNamePage::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }
    EXPECT_EQ(WideBufferText(Frame(2).japaneseFontSpec), start) << "not yet";
    wchar_t face[LF_FACESIZE * 2] = {};
    ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(last), reinterpret_cast<LPARAM>(face));
    const std::wstring wanted = std::wstring(face) + L",標準";
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            pctest::PumpFor(50);
            return WideBufferText(Frame(2).japaneseFontSpec) == wanted;
        },
        3000))
        << WideToCp932(WideBufferText(Frame(2).japaneseFontSpec)) << " / " << WideToCp932(wanted);
    EXPECT_EQ(WideBufferText(Frame(1).japaneseFontSpec), wanted) << "common";
    // Bold at once, on the Western tab the Western face.
    addresseetest::Click(page, CFontNamePage::kBold);
    EXPECT_EQ(WideBufferText(Frame(2).japaneseFontSpec), std::wstring(face) + L",太字");
    ::SendMessageW(Window(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(WideBufferText(Frame(2).japaneseFontSpec), start);
}

TEST_F(AddressFontSettings, ACardShownLargerKeepsItsZoom) {
    const std::int32_t zoom[3] = {1, 0, 200};
    PCX_SetDocumentZoom(Doc(), zoom);
    CAddressFontProfile stored;
    stored.zoom = 1;
    stored.Save();
    Select(2);
    Open();
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(Window(), CFontSettingsDialog::kZoomBox)));
    ::SendMessageW(Window(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(PCX_GetDocumentData(Doc())->zoomPercent, 200);

    // At 100 % the box zooms in to 150 % and closing goes back.
    const std::int32_t normal[3] = {1, 0, 100};
    PCX_SetDocumentZoom(Doc(), normal);
    Open();
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(Window(), CFontSettingsDialog::kZoomBox)));
    EXPECT_EQ(PCX_GetDocumentData(Doc())->zoomPercent, 150);
    ::SendMessageW(Window(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(PCX_GetDocumentData(Doc())->zoomPercent, 100);
}

}  // namespace
