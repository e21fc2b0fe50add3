// The output settings dialog (出力設定): opens on the stored choices, OK
// stores the two groups' choices, Cancel stores nothing; the printer setup
// dialog opens it from its 出力設定 button.
#include "print/OutputSettingsDlg.h"

#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "SettingsTestRoot.h"
#include "print/PrintProfiles.h"

namespace {

struct OutputSeen {
    bool opened = false;
    int method = -1;     // the checked radio of each group at opening
    int gradation = -1;
};
OutputSeen g_output;
int g_chooseMethod = 0, g_chooseGradation = 0, g_outputAnswer = IDOK;

int CheckedIndex(HWND dialog, std::initializer_list<int> ids)
{
    int index = 0;
    for (int id : ids) {
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED)
            return index;
        ++index;
    }
    return -1;
}

void CALLBACK DriveOutputSettings(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = printtest::TakeShownDialog(L"出力設定", timer);
    if (!dialog)
        return;
    g_output.opened = true;
    g_output.method = CheckedIndex(dialog, {COutputSettingsDlg::kGdi, COutputSettingsDlg::kPostScript, COutputSettingsDlg::kPdfForm});
    g_output.gradation = CheckedIndex(dialog, {COutputSettingsDlg::kVector, COutputSettingsDlg::kImage});
    CheckRadioButton(dialog, COutputSettingsDlg::kGdi, COutputSettingsDlg::kPdfForm, COutputSettingsDlg::kGdi + g_chooseMethod);
    CheckRadioButton(dialog, COutputSettingsDlg::kVector, COutputSettingsDlg::kImage,
                     COutputSettingsDlg::kVector + g_chooseGradation);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(g_outputAnswer, BN_CLICKED), 0);
}

bool RunOutputDriven(int method, int gradation, int answer)
{
    g_output = {};
    g_chooseMethod = method;
    g_chooseGradation = gradation;
    g_outputAnswer = answer;
    SetTimer(nullptr, 0, 100, DriveOutputSettings);
    return RunOutputSettings(nullptr);
}

TEST(OutputSettingsDlg, OpensOnTheStoredChoicesAndOnlyOkStoresThem)
{
    SettingsTestRoot settings;
    // A first opening shows the profile's defaults.
    const COutputSettingsProfile fresh;
    struct Step {
        int method, gradation, answer;
        int storedMethod, storedGradation;  // afterwards
    };
    const Step steps[] = {
        {1, 0, IDOK, 1, 0},      // PostScript code, vector
        {2, 1, IDCANCEL, 1, 0},  // changed, then cancelled: nothing stored
        {2, 1, IDOK, 2, 1},      // suited to PDF, image
        {0, 0, IDOK, 0, 0},      // back to GDI and vector
    };
    int openMethod = fresh.outputMethod, openGradation = fresh.gradationOutput;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "method " << s.method << ", gradation " << s.gradation << ", answer " << s.answer);
        EXPECT_EQ(RunOutputDriven(s.method, s.gradation, s.answer), s.answer == IDOK);
        ASSERT_TRUE(g_output.opened);
        EXPECT_EQ(g_output.method, openMethod);
        EXPECT_EQ(g_output.gradation, openGradation);
        const COutputSettingsProfile stored;
        EXPECT_EQ(stored.outputMethod, s.storedMethod);
        EXPECT_EQ(stored.gradationOutput, s.storedGradation);
        openMethod = stored.outputMethod;
        openGradation = stored.gradationOutput;
    }
}

}  // namespace
