// The paper margin dialog on a card put on an A4 sheet of 2 x 5 labels of
// 90 x 50.8 mm: the limits follow the label, a margin typed beyond its limit
// is cut to it, OK takes a field still being typed in and sets the margins as one step and clears the undo history,
// Cancel changes nothing.
#include "print/PaperMarginDlg.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "LayoutFixtures.h"
#include "PrintTestSupport.h"
#include "WindowTestKit.h"

namespace {

struct MarginSeen {
    bool opened = false;
    std::wstring leftShown, leftHigh;
};
MarginSeen g_marginSeen;
int g_marginAnswer = IDCANCEL;

void CALLBACK DriveMargins(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = printtest::TakeShownDialog(L"用紙マージンの設定", timer);
    if (!dialog)
        return;
    g_marginSeen.opened = true;
    const int* left = CPaperMarginDlg::kFields[CPaperMargins::kLeft];
    // 300 mm would run off the label: the field takes its upper limit.
    SetDlgItemTextW(dialog, left[0], L"300");
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(left[0], EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(dialog, left[0])));
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, left[0], text, 64);
    g_marginSeen.leftShown = text;
    GetDlgItemTextW(dialog, left[3], text, 64);
    g_marginSeen.leftHigh = text;
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "paper-margin-dialog");
    // Still being typed when OK is pressed: OK takes it too.
    SetDlgItemTextW(dialog, CPaperMarginDlg::kFields[CPaperMargins::kTop][0], L"7.5");
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(g_marginAnswer, BN_CLICKED), 0);
}

PCXDOC OpenLabelCard()
{
    PCXDOC doc = printtest::OpenPostcard();
    return doc && pcxtest::PutOnLabelSheet(doc) ? doc : nullptr;
}

TEST(PaperMarginDlg, LimitsFollowTheLabelOkSetsCancelKeeps)
{
    for (const int answer : {IDCANCEL, IDOK}) {
        PCXDOC doc = OpenLabelCard();
        ASSERT_NE(doc, nullptr);
        PCX_UndoClear(doc);
        PCX_SetEditFlag(doc, 0);
        const PcxRect before = PCX_GetDocumentData(doc)->paperMargins;
        g_marginSeen = {};
        g_marginAnswer = answer;
        CPaperMarginDlg dialog(nullptr, doc);
        SetTimer(nullptr, 0, 100, DriveMargins);
        EXPECT_EQ(dialog.Run(), answer);
        ASSERT_TRUE(g_marginSeen.opened);
        ASSERT_NE(dialog.Margins(), nullptr);
        // The label's 90 mm, less the right margin, less 5 mm left printable.
        const std::int32_t right = dialog.Margins()->Value(CPaperMargins::kRight);
        const std::int32_t high = 9000 - right - CPaperMargins::kLeastPrintable;
        EXPECT_EQ(dialog.Margins()->Value(CPaperMargins::kLeft), high);
        wchar_t expected[32];
        std::swprintf(expected, 32, L"%.1f", high / 100.0);
        EXPECT_EQ(g_marginSeen.leftShown, expected);
        EXPECT_EQ(g_marginSeen.leftHigh, std::wstring(expected) + L" mm");
        const PcxRect after = PCX_GetDocumentData(doc)->paperMargins;
        if (answer == IDOK) {
            EXPECT_EQ(after.left, high);
            EXPECT_EQ(after.right, right);
            EXPECT_EQ(after.top, 750);
            EXPECT_EQ(after.bottom, dialog.Margins()->Value(CPaperMargins::kBottom));
            EXPECT_EQ(PCX_GetEditFlag(doc), 1);
            EXPECT_EQ(PCX_Undo(doc), 0) << "the undo history is cleared";
        } else {
            EXPECT_EQ(after.left, before.left);
            EXPECT_EQ(after.right, before.right);
            EXPECT_EQ(PCX_GetEditFlag(doc), 0);
        }
        PCX_Close(doc);
    }
}

}  // namespace
