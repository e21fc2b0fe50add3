// The screen display (2008) and grid (2014) dialogs on a card, what they
// hand back and what reaches the card; and what 枠データの変更 opens for each
// kind of frame.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "LayoutFixtures.h"
#include "SettingsTestRoot.h"
#include "TestSupport.h"
#include "card/CardZoom.h"
#include "card/FrameEditing.h"
#include "card/FrameSettingsCommand.h"
#include "card/GridDialog.h"
#include "card/LongDialogProfile.h"
#include "card/ScreenDisplayDialog.h"
#include "card/format/FormatPage.h"
#include "commands/CommandIds.h"

namespace {

class DisplaySettingsTest : public ::testing::Test {
public:
    void SetUp() override {
        pcxtest::UseFixtureDictionary(dir);
        doc = PCX_Open();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override { PCX_Close(doc); }
    PcxDocumentData& Data() const { return *PCX_GetDocumentData(doc); }

    SettingsTestRoot root;
    pctest::TempDir dir;
    PCXDOC doc = nullptr;
};

bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

void Click(HWND dialog, int id) {
    HWND button = ::GetDlgItem(dialog, id);
    ::SendMessageW(button, BM_CLICK, 0, 0);
}

std::wstring ItemText(HWND dialog, int id) {
    wchar_t text[64] = {};
    ::GetDlgItemTextW(dialog, id, text, 64);
    return text;
}

TEST(ScreenDisplayZoom, TheListFollowsTheCardsZoomAndBack) {
    struct Case {
        std::int32_t byPercent, fit;
        int index;
    } const cases[] = {{0, 5, 0}, {0, 1, 1}, {0, 3, 2}, {1, 3, 3}, {1, 5, 3}, {0, 103, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.byPercent << "/" << c.fit);
        EXPECT_EQ(ZoomModeIndex(c.byPercent, c.fit), c.index);
    }
    // A fit chosen after a percentage is a fit again, not the old percentage.
    ScreenDisplayChoice choice;
    ASSERT_TRUE(ZoomFromModeIndex(3, 150, choice));
    EXPECT_EQ(choice.zoomByPercent, 1);
    EXPECT_EQ(choice.zoomPercent, 150);
    ASSERT_TRUE(ZoomFromModeIndex(2, 999, choice));
    EXPECT_EQ(choice.zoomByPercent, 0);
    EXPECT_EQ(choice.fitMode, 3);
    EXPECT_EQ(choice.zoomPercent, 150) << "kept for the next 任意倍率";
    ASSERT_TRUE(ZoomFromModeIndex(3, 5, choice));
    EXPECT_EQ(choice.zoomPercent, 10);
    ASSERT_TRUE(ZoomFromModeIndex(3, 1000, choice));
    EXPECT_EQ(choice.zoomPercent, 400);
    EXPECT_FALSE(ZoomFromModeIndex(-1, 100, choice));
}

TEST(GridChoices, OriginsAndIntervalsAsTheDialogShowsThem) {
    // 印字領域左上 is the engine's 1, 用紙左上 its 0.
    EXPECT_EQ(GridOriginCode(0), 1);
    EXPECT_EQ(GridOriginCode(1), 0);
    EXPECT_EQ(GridOriginCode(2), 2);
    EXPECT_EQ(GridOriginCode(GridOriginCode(0)), 0);

    EXPECT_EQ(FormatGridInterval(1000), L"10.0");
    EXPECT_EQ(FormatGridInterval(550), L"5.5");
    struct Case {
        const wchar_t* text;
        bool ok;
        std::int32_t interval;
    } const cases[] = {
        {L"5.5", true, 550},     {L"10", true, 1000},    {L"５.５", true, 550}, {L"5.55", true, 550},
        {L"0.1", true, 10},      {L"100", true, 10000},  {L"0", false, 0},      {L"0.05", false, 0},
        {L"100.1", false, 0},    {L"-5", false, 0},      {L"", false, 0},       {L"五", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        std::int32_t interval = -1;
        EXPECT_EQ(ParseGridInterval(c.text, interval), c.ok);
        if (c.ok)
            EXPECT_EQ(interval, c.interval);
        else
            EXPECT_EQ(interval, -1) << "left alone";
    }
}

TEST(ScreenDisplayRecords, TheChoiceFillsItsWordsAndLeavesTheGridsOwn) {
    PaneRecord pane;
    for (int i = 0; i < 16; ++i)
        pane[i] = 100 + i;
    ZoomRecord zoom{0, 5, 100};
    ScreenDisplayChoice choice;
    choice.zoomByPercent = 1;
    choice.zoomPercent = 131;
    choice.horizontalRuler = 1;
    choice.verticalScrollBar = 0;
    choice.frameLines = 0;
    choice.centreLine = 1;
    choice.grid = 1;
    ApplyScreenDisplayChoice(pane, zoom, choice, false);
    EXPECT_EQ(zoom, (ZoomRecord{1, 5, 131}));
    const PaneRecord expected{1, 1, 102, 103, 104, 105, 1, 0, 108, 1, 0, 111, 0, 0, 1, 115};
    EXPECT_EQ(pane, expected);
    ApplyScreenDisplayChoice(pane, zoom, choice, true);
    EXPECT_EQ(pane[12], 1) << "drawn while the paper commands are off";
    EXPECT_EQ(pane[13], 0) << "the choice is kept";

    GridChoice grid{3, 1, 550, 0x0000FF, 1, 0};
    ApplyGridChoice(pane, grid);
    EXPECT_EQ(pane[1], 1);
    EXPECT_EQ(pane[2], 3);
    EXPECT_EQ(pane[3], 1);
    EXPECT_EQ(pane[4], 550);
    EXPECT_EQ(pane[5], 0x0000FF);
    EXPECT_EQ(pane[15], 1) << "印字領域左上";
    EXPECT_EQ(pane[6], 1) << "rulers untouched";
}

TEST_F(DisplaySettingsTest, ScreenDisplayShowsTheCardAndWritesTheChoice) {
    Data().zoomByPercent = 0;
    Data().fitMode = 3;
    Data().zoomPercent = 114;
    Data().frameLinesShown = 1;
    Data().gridShown = 0;
    CScreenDisplayDialog dialog(doc);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(::SendDlgItemMessageW(window, CScreenDisplayDialog::kZoomMode, CB_GETCURSEL, 0, 0), 2) << "用紙長";
    EXPECT_FALSE(Enabled(window, CScreenDisplayDialog::kPercent));
    EXPECT_FALSE(Enabled(window, CScreenDisplayDialog::kPercentLabel));
    EXPECT_EQ(ItemText(window, CScreenDisplayDialog::kPercent), L"114");
    EXPECT_TRUE(Checked(window, CScreenDisplayDialog::kFrameLines));
    EXPECT_FALSE(Checked(window, CScreenDisplayDialog::kGrid));

    ::SendDlgItemMessageW(window, CScreenDisplayDialog::kZoomMode, CB_SETCURSEL, 3, 0);
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(CScreenDisplayDialog::kZoomMode, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(window, CScreenDisplayDialog::kZoomMode)));
    EXPECT_TRUE(Enabled(window, CScreenDisplayDialog::kPercent)) << "任意倍率";
    ::SetDlgItemTextW(window, CScreenDisplayDialog::kPercent, L"150");
    Click(window, CScreenDisplayDialog::kFrameLines);
    Click(window, CScreenDisplayDialog::kGrid);
    Click(window, CScreenDisplayDialog::kCentreLine);
    Click(window, IDOK);
    ASSERT_EQ(dialog.GetResult(), IDOK);
    const ScreenDisplayChoice& choice = dialog.Choice();
    EXPECT_EQ(choice.zoomByPercent, 1);
    EXPECT_EQ(choice.zoomPercent, 150);
    EXPECT_EQ(choice.frameLines, 0);
    EXPECT_EQ(choice.grid, 1);
    EXPECT_EQ(choice.centreLine, 1);

    // New cards start with it: the display profile and the grid's.
    const CLongDialogProfile<9> display(14);
    EXPECT_EQ(display.item[3], 150);
    EXPECT_EQ(display.item[8], 1);
    EXPECT_EQ(display.item[9], 0);
    EXPECT_EQ(CLongDialogProfile<6>(18).item[5], 1);

    ASSERT_EQ(SetScreenDisplay(doc, choice, false), 0u);
    EXPECT_EQ(Data().zoomByPercent, 1);
    EXPECT_EQ(Data().zoomPercent, 150);
    EXPECT_EQ(Data().frameLinesShown, 0);
    EXPECT_EQ(Data().frameLinesInEffect, 0);
    EXPECT_EQ(Data().gridShown, 1);
    EXPECT_EQ(Data().centreLineShown, 1);
    EXPECT_EQ(Data().viewKind, 1);
}

TEST_F(DisplaySettingsTest, CancelledScreenDisplayKeepsNothing) {
    const CLongDialogProfile<9> before(14);
    CScreenDisplayDialog dialog(doc);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_NE(window, nullptr);
    Click(window, CScreenDisplayDialog::kGrid);
    Click(window, IDCANCEL);
    EXPECT_EQ(dialog.GetResult(), IDCANCEL);
    EXPECT_EQ(CLongDialogProfile<6>(18).item[5], 0);
    EXPECT_EQ(CLongDialogProfile<9>(14).item[9], before.item[9]);
}

TEST_F(DisplaySettingsTest, WithoutACardBothDialogsEndWithTheCode) {
    CScreenDisplayDialog display(nullptr);
    EXPECT_FALSE(::IsWindow(display.CreateModeless(nullptr)));
    EXPECT_EQ(display.GetResult(), CScreenDisplayDialog::kPendingError);
    EXPECT_EQ(display.PendingError(), 0x0F800001u);
    CGridDialog grid(nullptr);
    EXPECT_FALSE(::IsWindow(grid.CreateModeless(nullptr)));
    EXPECT_EQ(grid.GetResult(), CGridDialog::kPendingError);
    EXPECT_EQ(grid.PendingError(), 0x0F800001u);
}

TEST_F(DisplaySettingsTest, GridDialogShowsTheCardsGridAndWritesTheChoice) {
    Data().gridShown = 1;
    Data().gridPattern = 3;
    Data().gridInterval = 1000;
    Data().gridColor = 0x00FF0000;
    Data().gridOrigin = 0;
    CGridDialog dialog(doc);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Checked(window, CGridDialog::kDot));
    EXPECT_FALSE(Checked(window, CGridDialog::kCross));
    EXPECT_EQ(ItemText(window, CGridDialog::kInterval), L"10.0");
    EXPECT_EQ(dialog.Colour(), 0x00FF0000);
    EXPECT_TRUE(Checked(window, CGridDialog::kOrigins[1])) << "用紙左上 is the engine's 0";

    // Without the grid nothing else of it can be set.
    Click(window, CGridDialog::kShown);
    for (int id : CGridDialog::kGridControls)
        EXPECT_FALSE(Enabled(window, id)) << id;
    Click(window, CGridDialog::kShown);
    for (int id : CGridDialog::kGridControls)
        EXPECT_TRUE(Enabled(window, id)) << id;

    Click(window, CGridDialog::kCross);
    Click(window, CGridDialog::kOrigins[0]);
    Click(window, CGridDialog::kSnap);
    dialog.SetColour(0x000000FF);
    ::SetDlgItemTextW(window, CGridDialog::kInterval, L"0");
    Click(window, IDOK);
    EXPECT_EQ(dialog.GetResult(), 0) << "an interval of 0 is asked again";
    ASSERT_TRUE(::IsWindow(window));
    ::SetDlgItemTextW(window, CGridDialog::kInterval, L"5.5");
    Click(window, IDOK);
    ASSERT_EQ(dialog.GetResult(), IDOK);
    const GridChoice& choice = dialog.Choice();
    EXPECT_EQ(choice.shown, 1);
    EXPECT_EQ(choice.pattern, 2);
    EXPECT_EQ(choice.interval, 550);
    EXPECT_EQ(choice.colour, 0x000000FF);
    EXPECT_EQ(choice.snap, 1);
    EXPECT_EQ(choice.originRadio, 0);
    const CLongDialogProfile<6> profile(18);
    EXPECT_EQ(profile.item[3], 550);
    EXPECT_EQ(profile.item[6], 0);

    ASSERT_EQ(SetGridSettings(doc, choice), 0u);
    EXPECT_EQ(Data().gridShown, 1);
    EXPECT_EQ(Data().gridPattern, 2);
    EXPECT_EQ(Data().gridInterval, 550);
    EXPECT_EQ(Data().gridColor, 0x000000FF);
    EXPECT_EQ(Data().gridSnap, 1);
    EXPECT_EQ(Data().gridOrigin, 1) << "印字領域左上";
}

TEST_F(DisplaySettingsTest, AGridTurnedOffNeedsNoInterval) {
    CGridDialog dialog(doc);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_NE(window, nullptr);
    if (Checked(window, CGridDialog::kShown))
        Click(window, CGridDialog::kShown);
    ::SetDlgItemTextW(window, CGridDialog::kInterval, L"");
    Click(window, IDOK);
    ASSERT_EQ(dialog.GetResult(), IDOK);
    EXPECT_EQ(dialog.Choice().shown, 0);
    EXPECT_EQ(dialog.Choice().interval, 1000) << "the one remembered";
}

TEST_F(DisplaySettingsTest, FrameSettingsOpenTheScreenOfTheFramesKind) {
    int stamp = -1, barcode = -1, other = -1;
    ASSERT_EQ(InsertControlFrame(doc, std::wstring(kStampProgId) + L"\nStyle=1", {1000, 1000, 3000, 6000}, stamp), 0u);
    ASSERT_EQ(InsertControlFrame(doc, std::wstring(kCustomerBarcodeProgId) + L"\n", {1000, 9000, 7000, 9400}, barcode),
              0u);
    ASSERT_EQ(InsertControlFrame(doc, L"QN.SomeOtherCtrl.1\n", {4000, 1000, 6000, 3000}, other), 0u);
    PcxAreaRecord plain{};
    struct Case {
        const char* what;
        const PcxAreaRecord* frame;
        std::int32_t type;  // -1: the frame as it is
        bool characterFormat, editable;
        FrameSettingsAction expected;
    } const cases[] = {
        {"nothing selected", nullptr, -1, false, true, {0, 0, true}},
        {"addressee's postal code", &plain, 0, false, true, {ID_宛先設定を表示Wrap}},
        {"addressee's name", &plain, 2, false, true, {ID_宛先設定を表示Wrap}},
        {"sender", &plain, 3, false, true, {ID_差出人設定を表示}},
        {"second sender", &plain, 4, false, true, {ID_差出人設定を表示}},
        {"picture", &plain, 5, false, true, {ID_イラスト設定を表示}},
        {"text", &plain, 6, false, true, {ID_文章設定を表示}},
        {"text being formatted", &plain, 6, true, true, {ID_文字書式設定開始}},
        {"stamp", PCX_GetAreaData(doc, stamp), -1, false, false, {ID_フォント_書式}},
        {"customer barcode", PCX_GetAreaData(doc, barcode), -1, false, false, {ID_フォント_書式}},
        {"other object", PCX_GetAreaData(doc, other), -1, false, true, {ID_オブジェクトの編集}},
        {"other object, not now", PCX_GetAreaData(doc, other), -1, false, false, {0, 0x01011452}},
        {"inserted item", &plain, 9, false, true, {ID_フォント_書式}},
        {"personal message", &plain, 10, false, true, {ID_ひと言入力を表示}},
        {"unknown kind", &plain, 11, false, true, {0, 0, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PcxAreaRecord record{};
        const PcxAreaRecord* frame = c.frame;
        if (c.type >= 0) {
            record.areaType = c.type;
            frame = &record;
        }
        const FrameSettingsAction action = FrameSettingsFor(frame, c.characterFormat, c.editable);
        EXPECT_EQ(action.command, c.expected.command);
        EXPECT_EQ(action.message, c.expected.message);
        EXPECT_EQ(action.beep, c.expected.beep);
    }
}

}  // namespace
