// The refusal shown when the customer barcode lies outside its area: its
// warning icon and texts, 確認 ends it with 3 and Escape with Cancel.
#include "print/BarcodeOutsideDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintTestSupport.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "uilib/dialog/QxHelp.h"

namespace {

// The timer callback has no parameter for test data, so what it sees goes through these globals to
// the test, which reads them after Run returns.
struct RefusalSeen {
    bool opened = false;
    bool icon = false;
    std::wstring text;
};
RefusalSeen g_refusal;
int g_refusalButton = CBarcodeOutsideDlg::kConfirm;

// Appends each child's text without a separator, so a search must stay within one control's text.
// At most 127 characters are taken from each control, and returning TRUE keeps the enumeration
// going.
BOOL CALLBACK CollectText(HWND child, LPARAM out)
{
    wchar_t text[128] = {};
    GetWindowTextW(child, text, 128);
    *reinterpret_cast<std::wstring*>(out) += text;
    return TRUE;
}

void CALLBACK DriveRefusal(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = printtest::TakeShownDialog(L"印刷", timer);
    if (!dialog)
        return;
    g_refusal.opened = true;
    // STM_GETICON returns the icon's handle, or 0 when the static control has none.
    g_refusal.icon = SendDlgItemMessageW(dialog, CBarcodeOutsideDlg::kIcon, STM_GETICON, 0, 0) != 0;
    EnumChildWindows(dialog, CollectText, reinterpret_cast<LPARAM>(&g_refusal.text));
    if (g_refusalButton == CBarcodeOutsideDlg::kConfirm)
        pctest::SaveScreenshot(pctest::CaptureClient(dialog), "barcode-outside-dialog");
    // The press comes last because it ends the dialog, and its controls can be read only while it
    // exists.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(g_refusalButton, BN_CLICKED), 0);
}

TEST(BarcodeOutsideDlg, ShowsTheRefusalAndConfirmEndsWithThree)
{
    struct Case {
        int button;
        INT_PTR result;
    };
    for (const Case& c : {Case{CBarcodeOutsideDlg::kConfirm, CBarcodeOutsideDlg::kConfirmed}, Case{IDCANCEL, IDCANCEL}}) {
        // Cleared for each case, or the second could pass on what the first one saw.
        g_refusal = {};
        g_refusalButton = c.button;
        // Run blocks until the dialog ends, so the timer has to be set first; its callback then
        // runs from the dialog's own message loop.
        SetTimer(nullptr, 0, 100, DriveRefusal);
        EXPECT_EQ(CBarcodeOutsideDlg(nullptr).Run(), c.result);
        ASSERT_TRUE(g_refusal.opened);
        EXPECT_TRUE(g_refusal.icon);
        EXPECT_NE(g_refusal.text.find(L"カスタマバーコードが規定領域からはみ出しているため"), std::wstring::npos);
        EXPECT_NE(g_refusal.text.find(L"印刷を実行できません。"), std::wstring::npos);
    }
}

// ヘルプ hands the notice's topic to the program's help path (which says
// when the help file is missing), and the notice stays for its answer.
std::vector<DWORD> g_helpTopics;
bool RecordHelp(HWND, HWND dialog, DWORD context)
{
    // A dialog no longer visible is recorded as 0, which fails the comparison with the expected
    // topic.
    g_helpTopics.push_back(IsWindowVisible(dialog) ? context : 0);
    return false;
}

void CALLBACK PressHelp(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = printtest::TakeShownDialog(L"印刷", timer);
    if (!dialog)
        return;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CBarcodeOutsideDlg::kHelp, BN_CLICKED), 0);
    // Cancel is sent after ヘルプ, so Run returns IDCANCEL only if the help request did not already
    // end the dialog with another result.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

TEST(BarcodeOutsideDlg, HelpGoesThroughTheProgramsHelpPath)
{
    g_helpTopics.clear();
    SetHelpRequestProc(RecordHelp);
    SetTimer(nullptr, 0, 100, PressHelp);
    EXPECT_EQ(CBarcodeOutsideDlg(nullptr).Run(), IDCANCEL);
    // The hook is global to the program, so it is removed before later tests run.
    SetHelpRequestProc(nullptr);
    // Comparing the whole list also proves that one press made exactly one request.
    EXPECT_EQ(g_helpTopics, std::vector<DWORD>{0x20000u + CBarcodeOutsideDlg::kTemplate});
}

}  // namespace
