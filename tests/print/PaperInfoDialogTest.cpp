// 用紙情報: the active card's paper as the dialog shows it: lengths with the
// last digit dropped, margins kept within what the paper allows and rounded
// to 0.1 mm, and the label lines only for label sheets.
#include "print/PaperInfoDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "PrintTestSupport.h"
#include "WindowTestKit.h"

namespace {

TEST(PaperInfo, LengthNumbersDropTheLastDigit) {
    const std::pair<std::int32_t, const wchar_t*> cases[] = {
        {14800, L"148.0"}, {10000, L"100.0"}, {5080, L"50.8"}, {29700, L"297.0"}, {25, L"0.2"}, {9, L"0.0"}, {0, L"0.0"},
        {15099, L"150.9"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(PaperLengthNumber(value), text) << value;
}

struct MarginCase {
    const char* what;
    PcxRect paper;
    int orientation;
    int labelWord;
    PcxRect margins;  // left, top, right, bottom
    PcxRect minimum;
    const wchar_t* shown[4];  // top, bottom, left, right
};

TEST(PaperInfo, MarginsAreKeptWithinThePaperAndRoundedToATenth) {
    const MarginCase cases[] = {
        {"0.05 mm rounds up, 0.04 mm down", {0, 0, 10000, 14800}, 0, 0, {5, 4, 0, 320}, {0, 0, 0, 0},
         {L"0.0 mm", L"3.2 mm", L"0.1 mm", L"0.0 mm"}},
        {"halves of a tenth", {0, 0, 10000, 14800}, 0, 0, {1234, 1235, 1249, 1250}, {0, 0, 0, 0},
         {L"12.4 mm", L"12.5 mm", L"12.3 mm", L"12.5 mm"}},
        {"beyond the paper: the paper less the other margin and 5 mm", {0, 0, 10000, 14800}, 0, 0,
         {9800, 20000, 0, 300}, {0, 0, 0, 0}, {L"140.0 mm", L"0.0 mm", L"95.0 mm", L"0.0 mm"}},
        {"below the printer's least margin", {0, 0, 10000, 14800}, 0, 0, {100, 300, 0, 0}, {300, 500, 300, 500},
         {L"5.0 mm", L"5.0 mm", L"3.0 mm", L"3.0 mm"}},
        {"landscape: width and height exchanged", {0, 0, 10000, 14800}, 1, 0, {9800, 9800, 0, 0}, {0, 0, 0, 0},
         {L"95.0 mm", L"0.0 mm", L"98.0 mm", L"0.0 mm"}},
        {"a label's own size", {0, 0, 21000, 29700}, 0, 1, {0, 5000, 0, 0}, {0, 0, 0, 0},
         {L"45.8 mm", L"0.0 mm", L"0.0 mm", L"0.0 mm"}},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.what);
        PcxDocumentData data{};
        data.paperRect = c.paper;
        data.paperOrientation = c.orientation;
        data.labelWord = c.labelWord;
        data.labelSize[0] = 9000;
        data.labelSize[1] = 5080;
        data.paperMargins = c.margins;
        const auto shown = PaperMarginTexts(data, c.minimum);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shown[i], c.shown[i]) << i;
    }
}

std::wstring InfoText(HWND dialog, int id) {
    wchar_t text[128] = {};
    ::GetDlgItemTextW(dialog, id, text, 128);
    return text;
}

bool InfoShown(HWND dialog, int id) { return (::GetWindowLongW(::GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; }

TEST(PaperInfoDialog, APostcardShowsItsSizeMarginsAndNoLabelLines) {
    PCXDOC doc = printtest::OpenPostcard();
    ASSERT_NE(doc, nullptr);
    PCX_SetDocumentMargin(doc, 320, 505, 504, 0);
    ASSERT_EQ(PCX_GetDocumentData(doc)->paperMargins.top, 505);
    using D = CPaperInfoDialog;
    D dialog(doc);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_TRUE(::IsWindow(window));
    EXPECT_FALSE(InfoText(window, D::kName).empty()) << "the postcard's name from the paper dictionary";
    EXPECT_EQ(InfoText(window, D::kSize), L"100.0 x 148.0 mm");
    EXPECT_EQ(InfoText(window, D::kMargins[0]), L"5.1 mm");
    EXPECT_EQ(InfoText(window, D::kMargins[2]), L"3.2 mm");
    EXPECT_EQ(InfoText(window, D::kMargins[3]), L"5.0 mm");
    EXPECT_FALSE(InfoText(window, D::kUnderlay).empty());
    for (int id : {D::kCountLabel, D::kCount, D::kPieceLabel, D::kPiece})
        EXPECT_FALSE(InfoShown(window, id)) << id;
    EXPECT_FALSE(InfoShown(window, D::kPaperChoice)) << "only while the back side is designed";
    ::ShowWindow(window, SW_SHOW);
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureClient(window), "frames-paper-info");
    ::SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(dialog.GetResult(), IDCANCEL);
    PCX_Close(doc);
}

}  // namespace
