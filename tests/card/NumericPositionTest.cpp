// 数値で指定: a frame's position and size by numbers in millimetres and
// inches, the ranges by frame kind, kept proportions, and OK as one undo
// step that refuses a rectangle beyond the paper.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "SettingsTestRoot.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "card/CustomerBarcodeFrame.h"
#include "card/NumericPlacement.h"
#include "card/NumericPositionDialog.h"
#include "misc/core/Cp932.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

using P = CNumericPlacement;
constexpr std::int32_t kPostcardWidth = 10000, kPostcardHeight = 14800;

struct LimitCase {
    const char* what;
    P::Rect frame;
    bool picture;
    std::int32_t charSize;
    P::Limits x, y, width, height;
};

TEST(NumericPlacement, RangesByFrameKindOnAPostcard) {
    const LimitCase cases[] = {
        {"text frame, 5 mm characters", {1000, 2000, 5000, 3000}, false, 500,
         {0, 9500}, {0, 14300}, {500, 10000}, {500, 14800}},
        {"text frame partly off the paper keeps its place", {-1200, 14500, 3000, 15500}, false, 423,
         {-1200, 9577}, {0, 14500}, {423, 10000}, {423, 14800}},
        {"text frame smaller than a character", {0, 0, 300, 300}, false, 500,
         {0, 9500}, {0, 14300}, {300, 10000}, {300, 14800}},
        {"picture may lie two papers beyond each side", {1000, 1000, 5000, 4000}, true, 0,
         {-20000, 29900}, {-29600, 44300}, {100, 50000}, {100, 74000}},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const P placement(c.frame, kPostcardWidth, kPostcardHeight, c.picture, c.charSize);
        const P::Limits expected[4] = {c.x, c.y, c.width, c.height};
        for (int field = 0; field < 4; ++field) {
            EXPECT_EQ(placement.LimitsOf(static_cast<P::Field>(field)).low, expected[field].low) << field;
            EXPECT_EQ(placement.LimitsOf(static_cast<P::Field>(field)).high, expected[field].high) << field;
        }
    }
}

TEST(NumericPlacement, FieldTextsInMillimetresAndInches) {
    struct TextCase {
        std::int32_t value;
        bool inches;
        const wchar_t* text;
    };
    const TextCase cases[] = {
        {1230, false, L"12.3"}, {1234, false, L"12.3"},  {1235, false, L"12.4"},  {-1235, false, L"-12.4"},
        {0, false, L"0.0"},     {14800, false, L"148.0"}, {2540, true, L"1.00"},   {10000, true, L"3.94"},
        {14800, true, L"5.83"}, {500, true, L"0.20"},    {-2540, true, L"-1.00"}, {10, true, L"0.00"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(P::Text(c.value, c.inches), c.text) << c.value << (c.inches ? " in" : " mm");
}

TEST(NumericPlacement, TypedValuesAreScaledClampedAndDoNotDrift) {
    P placement({1000, 2000, 5000, 3000}, kPostcardWidth, kPostcardHeight, false, 500);
    struct TakeCase {
        P::Field field;
        const wchar_t* typed;
        bool inches;
        bool number;
        std::int32_t value;
    };
    const TakeCase cases[] = {
        {P::kWidth, L"1.00", true, true, 2540},   {P::kX, L"12.3", false, true, 1230},
        {P::kX, L"１２．５", false, true, 1250},  {P::kX, L"200", false, true, 9500},
        {P::kX, L"-5", false, true, 0},            {P::kY, L"abc", false, false, 2000},
        {P::kHeight, L"", false, false, 1000},     {P::kHeight, L"2", true, true, 5080},
        {P::kWidth, L"0.1", false, true, 500},    // below one character
    };
    for (const TakeCase& c : cases) {
        EXPECT_EQ(placement.Take(c.field, c.typed, c.inches), c.number) << static_cast<const void*>(c.typed);
        EXPECT_EQ(placement.Value(c.field), c.value) << c.field;
    }
    // 100 mm shows 3.94 in; leaving it so keeps 100 mm, 3.95 does not.
    P wide({0, 0, 10000, 3000}, kPostcardWidth, kPostcardHeight, false, 500);
    EXPECT_TRUE(wide.Take(P::kWidth, wide.FieldText(P::kWidth, true), true));
    EXPECT_EQ(wide.Value(P::kWidth), 10000);
    wide.Take(P::kWidth, L"3.90", true);
    EXPECT_EQ(wide.Value(P::kWidth), 9906);
}

TEST(NumericPlacement, KeptProportionsStayOnThePaper) {
    // A 40 x 30 mm picture.
    struct RatioCase {
        const char* what;
        P::Field changed;
        std::int32_t typed;
        std::int32_t width, height;
    };
    const RatioCase cases[] = {
        {"wider", P::kWidth, 8000, 8000, 6000},
        {"too tall for the paper: the paper height rules", P::kWidth, 30000, 19733, 14800},
        {"below the smallest height", P::kWidth, 120, 133, 100},
        {"taller", P::kHeight, 7500, 10000, 7500},
        {"too wide for the paper: the paper width rules", P::kHeight, 9000, 10000, 7500},
    };
    for (const RatioCase& c : cases) {
        SCOPED_TRACE(c.what);
        P placement({1000, 1000, 5000, 4000}, kPostcardWidth, kPostcardHeight, true, 0);
        placement.Take(c.changed, std::to_wstring(c.typed / 100) + L"." + std::to_wstring(c.typed / 10 % 10), false);
        placement.KeepRatioAfter(c.changed);
        EXPECT_EQ(placement.Value(P::kWidth), c.width);
        EXPECT_EQ(placement.Value(P::kHeight), c.height);
    }
    // Ticking the box later keeps the area with the first proportions.
    P placement({1000, 1000, 5000, 4000}, kPostcardWidth, kPostcardHeight, true, 0);
    placement.Take(P::kWidth, L"80", false);
    placement.RestoreRatio();
    EXPECT_EQ(placement.Value(P::kWidth), 5656);
    EXPECT_EQ(placement.Value(P::kHeight), 4242);
}

TEST(NumericPlacement, TheNewRectangleMustLieInItsRange) {
    P text({1000, 2000, 5000, 3000}, kPostcardWidth, kPostcardHeight, false, 500);
    EXPECT_TRUE(text.FitsRange());
    text.Take(P::kX, L"90", false);
    EXPECT_FALSE(text.FitsRange()) << "90 + 40 mm leaves a 100 mm card";
    text.Take(P::kWidth, L"10", false);
    EXPECT_TRUE(text.FitsRange());

    P picture({1000, 1000, 5000, 4000}, kPostcardWidth, kPostcardHeight, true, 0);
    picture.Take(P::kX, L"-150", false);
    EXPECT_TRUE(picture.FitsRange()) << "pictures may lie beside the card";
    picture.Take(P::kX, L"-250", false);
    EXPECT_EQ(picture.Value(P::kX), -20000);

    // A customer barcode stays within the range where it can be read.
    P barcode({1000, 1000, 5000, 2000}, kPostcardWidth, kPostcardHeight, true, 0);
    barcode.SetMoveRange({500, 500, 9500, 6000});
    EXPECT_EQ(barcode.LimitsOf(P::kX).low, 500);
    EXPECT_EQ(barcode.LimitsOf(P::kX).high, 9400);
    barcode.Take(P::kX, L"60", false);
    EXPECT_FALSE(barcode.FitsRange());
}

std::vector<std::wstring> g_shown;

void CloseMessage(HWND box, const MessageBoxData& data) {
    std::wstring text;
    for (int i = 0; i < data.lineCount; ++i)
        text += Cp932ToWide(data.lines[i].GetString());
    g_shown.push_back(text);
    ::PostMessageW(box, WM_CLOSE, 0, 0);
}

class NumericPositionDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        pcxtest::UseFixtureDictionary(dir);
        FreeMessageTables();
        AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str());
        SetMessageBoxObserver(&CloseMessage);
        g_shown.clear();
        doc = PCX_Open();
        ASSERT_NE(doc, nullptr);
        text = pcxtest::AddArea(doc, 6, {1000, 2000, 5000, 3000});
        ASSERT_GE(text, 0);
        PCX_GetAreaData(doc, text)->charSize = 500;
        ASSERT_TRUE(PCX_LayoutExecute(doc, text));
        PCX_ReleaseSelect(doc);
        PCX_SelectArea(doc, text, 1);
    }
    void TearDown() override {
        PCX_Close(doc);
        SetMessageBoxObserver(nullptr);
        FreeMessageTables();
    }
    static std::wstring Field(HWND dialog, int id) {
        wchar_t buffer[64] = {};
        ::GetDlgItemTextW(dialog, id, buffer, 64);
        return buffer;
    }
    static void Type(HWND dialog, int id, const wchar_t* value) {
        ::SetDlgItemTextW(dialog, id, value);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    }
    static void Press(HWND dialog, int id) { ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    PcxRect Rect() const { return PCX_GetAreaData(doc, text)->rect; }

    SettingsTestRoot root;
    pctest::TempDir dir;
    PCXDOC doc = nullptr;
    int text = -1;
};

TEST_F(NumericPositionDialogTest, ATextFrameMovedInInchesIsOneUndoStep) {
    using D = CNumericPositionDialog;
    D dialog(doc);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_TRUE(::IsWindow(window)) << std::hex << dialog.PendingError() << " " << ::GetLastError();
    EXPECT_EQ(Field(window, D::kX), L"10.0");
    EXPECT_EQ(Field(window, D::kY), L"20.0");
    EXPECT_EQ(Field(window, D::kWidth), L"40.0");
    EXPECT_EQ(Field(window, D::kHeight), L"10.0");
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, D::kKeepRatio))) << "text frames keep no ratio";
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, D::kFrameOnly)));

    Press(window, D::kUnitButtons[2]);
    for (int id : D::kUnitButtons)
        EXPECT_EQ(Field(window, id), L"in");
    EXPECT_EQ(Field(window, D::kX), L"0.39");
    EXPECT_EQ(Field(window, D::kWidth), L"1.57");
    Type(window, D::kX, L"1.00");
    Press(window, IDOK);
    EXPECT_EQ(dialog.GetResult(), IDOK);
    const PcxRect moved = Rect();
    EXPECT_EQ(moved.left, 2540);
    EXPECT_EQ(moved.top, 2000) << "a field left as it shows keeps its exact value";
    EXPECT_EQ(moved.right - moved.left, 4000);
    EXPECT_EQ(moved.bottom - moved.top, 1000);

    PCX_Undo(doc);
    EXPECT_EQ(Rect().left, 1000) << "one undo step takes it all back";
    EXPECT_EQ(Rect().right, 5000);
}

TEST_F(NumericPositionDialogTest, ARectangleBeyondThePaperIsRefusedAndTheDialogStays) {
    using D = CNumericPositionDialog;
    D dialog(doc);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_TRUE(::IsWindow(window));
    Type(window, D::kX, L"120");
    EXPECT_EQ(Field(window, D::kX), L"95.0") << "x runs to the paper less one character";
    Press(window, IDOK);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_NE(g_shown[0].find(L"設定できる範囲を超えています"), std::wstring::npos);
    EXPECT_EQ(dialog.GetResult(), 0) << "still open";
    EXPECT_EQ(Rect().left, 1000);
    Type(window, D::kWidth, L"5");
    Press(window, IDOK);
    EXPECT_EQ(dialog.GetResult(), IDOK);
    EXPECT_EQ(Rect().left, 9500);
    EXPECT_EQ(Rect().right, 10000);
}

TEST_F(NumericPositionDialogTest, WithoutASelectedFrameItDoesNotOpen) {
    PCX_ReleaseSelect(doc);
    CNumericPositionDialog dialog(doc);
    EXPECT_FALSE(::IsWindow(dialog.CreateModeless(nullptr)));
    EXPECT_EQ(dialog.GetResult(), CNumericPositionDialog::kPendingError);
    EXPECT_EQ(dialog.PendingError(), CNumericPositionDialog::kNoAreaData);
}

// A customer barcode keeps the post office's size and moves only within
// the range where it can be read.
TEST_F(NumericPositionDialogTest, ACustomerBarcodeMovesOnlyWithinItsReadableRange) {
    using D = CNumericPositionDialog;
    pcxtest::CardFixture card;
    int index = -1;
    ASSERT_EQ(InsertCustomerBarcode(card.doc, index), 0u);
    PCX_ReleaseSelect(card.doc);
    PCX_SelectArea(card.doc, index, 1);
    PcxRect range{};
    ASSERT_TRUE(PCX_GetBarcodeMoveRange(card.doc, &range, 0));
    const PcxRect before = PCX_GetAreaData(card.doc, index)->rect;
    D dialog(card.doc);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_TRUE(::IsWindow(window));
    for (int id : {D::kWidth, D::kHeight, D::kKeepRatio, D::kFrameOnly, D::kSizeGroup[0], D::kSizeGroup[1]})
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, id))) << id;
    EXPECT_NE(::IsDlgButtonChecked(window, D::kKeepRatio), BST_CHECKED);
    Type(window, D::kY, L"-50");
    EXPECT_EQ(Field(window, D::kY), CNumericPlacement::Text(std::min(range.top, before.top), false));
    Type(window, D::kY, L"500");
    const std::int32_t lowest = std::max(range.bottom - 100, before.top);
    EXPECT_EQ(Field(window, D::kY), CNumericPlacement::Text(lowest, false));
    Press(window, IDOK);
    EXPECT_EQ(dialog.GetResult(), 0) << "its foot would leave the readable range";
    ASSERT_EQ(g_shown.size(), 1u);
    Press(window, IDCANCEL);
    EXPECT_EQ(PCX_GetAreaData(card.doc, index)->rect.top, before.top);
}

}  // namespace
