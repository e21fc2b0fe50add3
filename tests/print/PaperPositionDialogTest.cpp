// The whole paper's print position dialog: it opens on the stored offsets,
// its arrows step a tenth of a millimetre and turn the direction round at
// 0, and OK stores the offsets in the profile and the card's print values.
#include "print/PaperPositionDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "PrintTestSupport.h"
#include "SettingsTestRoot.h"
#include "print/PrintProfiles.h"

namespace {

struct PositionSeen {
    bool opened = false;
    bool upChosen = false;
    std::wstring verticalAtOpen;
    std::wstring verticalAfterSteps;
    bool downAfterSteps = false;
};
PositionSeen g_positionSeen;

std::wstring Text(HWND dialog, int id)
{
    wchar_t text[32] = {};
    GetDlgItemTextW(dialog, id, text, 32);
    return text;
}

void Click(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

void CALLBACK DrivePositionDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = printtest::TakeShownDialog(L"用紙全体の位置補正", timer);
    if (!dialog)
        return;
    g_positionSeen.opened = true;
    g_positionSeen.upChosen = IsDlgButtonChecked(dialog, CPaperPositionDialog::kUp) == BST_CHECKED;
    g_positionSeen.verticalAtOpen = Text(dialog, CPaperPositionDialog::kVerticalBox);
    // 上へ 1.5 mm, sixteen steps down: 0 after fifteen, then 下へ 0.1.
    for (int i = 0; i < 16; ++i)
        Click(dialog, CPaperPositionDialog::kArrowDown);
    g_positionSeen.verticalAfterSteps = Text(dialog, CPaperPositionDialog::kVerticalBox);
    g_positionSeen.downAfterSteps = IsDlgButtonChecked(dialog, CPaperPositionDialog::kDown) == BST_CHECKED;
    // Typed: 右へ 1.0 mm.
    SetDlgItemTextW(dialog, CPaperPositionDialog::kHorizontalBox, L"1.0");
    CheckRadioButton(dialog, CPaperPositionDialog::kLeft, CPaperPositionDialog::kRight, CPaperPositionDialog::kRight);
    Click(dialog, IDOK);
}

TEST(PaperPositionDialog, OpensOnTheStoredOffsetsStepsAndStores)
{
    SettingsTestRoot settings;
    {
        CPaperPositionProfile stored;
        stored.vertical = 15;  // 上へ 1.5 mm, kept as the dialog shows it: tenths, up positive
        stored.horizontal = 0;
        ASSERT_TRUE(stored.Save());
    }
    ASSERT_EQ(ADL_AppInit(), 0);
    PCXDOC doc = printtest::OpenPostcard();
    g_positionSeen = {};
    SetTimer(nullptr, 0, 100, DrivePositionDialog);
    int tested = 0;
    CPaperPositionDialog dialog(nullptr, doc, [&](std::int32_t, std::int32_t) { return ++tested; });
    EXPECT_EQ(dialog.Run(), IDOK);
    EXPECT_TRUE(g_positionSeen.opened);
    EXPECT_TRUE(g_positionSeen.upChosen);
    EXPECT_EQ(g_positionSeen.verticalAtOpen, L"1.5");
    EXPECT_EQ(g_positionSeen.verticalAfterSteps, L"0.1");
    EXPECT_TRUE(g_positionSeen.downAfterSteps);

    const CPaperPositionProfile profile;
    EXPECT_EQ(profile.vertical, -1);     // 0.1 mm down
    EXPECT_EQ(profile.horizontal, -10);  // 1.0 mm right
    const PcxDocumentData* data = PCX_GetDocumentData(doc);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->printParams.values[4], 100);
    EXPECT_EQ(data->printParams.values[5], 10);
    EXPECT_EQ(tested, 0);
    PCX_Close(doc);
    ADL_AppTerm();
}

}  // namespace
