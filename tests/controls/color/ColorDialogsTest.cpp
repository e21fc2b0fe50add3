// The palette, colour edit and gradation dialogs shown modeless on a
// settings store of the test's own: the enabling rules, the colour commands
// with the colour edit dialog answered, the numbers kept in step, and the
// gradation grid's add, edit and delete.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogTestKit.h"
#include "controls/color/ColorControls.h"
#include "controls/color/ColorEditDialog.h"
#include "controls/color/ColorPaletteDialog.h"
#include "controls/color/GradationPatternEditDialog.h"
#include "controls/color/PaletteNameCombo.h"
#include "controls/color/PaletteNameDialog.h"
#include "controls/color/QNColorSelect.h"
#include "controls/color/QNDropDownColorSelect.h"
#include "controls/color/QNGradationSelect.h"
#include "controls/color/core/ColorStoreKey.h"
#include "controls/color/core/GradationStore.h"
#include "controls/color/core/PaletteStore.h"
#include "controls/color/ColorControlProxy.h"
#include "controls/color/QNGradationEdit.h"
#include "controls/color/core/HsvColor.h"
#include "controls/dialog/text/TextControlProxies.h"
#include "misc/core/Cp932.h"
#include "misc/core/MemoryKeyStore.h"
#include "tests/common/TestSupport.h"
#include "tests/common/WindowTestKit.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"

namespace {

// Message boxes answered with a button (1-based); their first lines kept (code page 932).
std::vector<std::string> g_asked;
// Which button AnswerBox presses; 2 takes the second. SetUp puts it back to 1, so a test that
// changes it does not affect the next.
int g_answer = 1;

// The text is recorded even when a box has no lines, as an empty string, so g_asked has one entry
// per box. The answer is posted, not sent, so that the box handles it in its own message loop
// after the observer has returned.
void AnswerBox(HWND box, const MessageBoxData& data) {
    g_asked.push_back(data.lineCount > 0 ? std::string(data.lines[0].GetString()) : std::string());
    ::PostMessageW(box, WM_COMMAND, IDC_QX_MSG_BUTTON1 + g_answer - 1, 0);
}

// A modal dialog titled title answered by drive once it shows; a later
// call replaces one that found no dialog.
std::function<void(HWND)> g_drive;
std::wstring g_title;
// Nonzero while a timer is armed. DriveDialog and TearDown use it to decide whether there is a
// timer to kill.
UINT_PTR g_driveTimer = 0;

// Runs every 50 ms from whichever message loop is active on the thread, which is how it gets in
// while a modal dialog blocks the test. Until a visible window with the wanted title is found it
// returns with the timer still armed, so a dialog that is slow to open is simply tried again.
void CALLBACK DriveWhenShown(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = ::FindWindowW(nullptr, g_title.c_str());
    if (!dialog || !::IsWindowVisible(dialog))
        return;
    ::KillTimer(nullptr, g_driveTimer);
    // Cleared before drive runs, so that drive may arm the next dialog without its timer id being
    // overwritten here.
    g_driveTimer = 0;
    // Moved to a local because drive may call DriveDialog, which assigns g_drive; the closure must
    // not be replaced while it is executing.
    auto drive = std::move(g_drive);
    if (drive)
        drive(dialog);
}

// Must be called before the action that opens the dialog, because that action does not return
// until the dialog closes. Locals captured by reference stay valid as long as the dialog closes
// within the same test scope.
void DriveDialog(const wchar_t* title, std::function<void(HWND)> drive) {
    if (g_driveTimer)
        ::KillTimer(nullptr, g_driveTimer);
    g_title = title;
    g_drive = std::move(drive);
    // With a null window the timer belongs to the thread and Windows chooses the id, so the
    // returned value has to be kept for KillTimer.
    g_driveTimer = ::SetTimer(nullptr, 0, 50, &DriveWhenShown);
}

// Each test gets an empty in-memory store. A test fills it before it creates a dialog or control,
// which then reads its palettes or gradations from there.
class ColorDialogsTest : public ::testing::Test {
protected:
    // The settings are set first so that everything created afterwards uses this fixture's store.
    // If one of the assertions fails, the test body is skipped but TearDown still runs, so
    // TearDown has to cope with a half-finished setup.
    void SetUp() override {
        qn::color::SetColorSettings(&settings);
        ASSERT_TRUE(CreateTestParent(parent, 30, 30, 200, 100));
        InstallColorControls();
        FreeMessageTables();
        ASSERT_GE(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_QNCDLGJ_TABLE")).c_str()), 0);
        SetMessageBoxObserver(&AnswerBox);
        g_asked.clear();
        g_answer = 1;
    }
    // Undoes SetUp from the outside in: the timer and observer first, so neither fires during
    // destruction, then the dialogs, then the parent they were created on. The settings pointer is
    // cleared at the end because the store it points to dies with the fixture.
    void TearDown() override {
        if (g_driveTimer)
            ::KillTimer(nullptr, g_driveTimer);
        g_driveTimer = 0;
        SetMessageBoxObserver(nullptr);
        for (auto& dialog : dialogs)
            if (dialog->m_hWnd)
                dialog->DestroyWindow();
        dialogs.clear();
        parent.DestroyWindow();
        qn::color::ReleaseColorModel();
        qn::color::SetColorSettings(nullptr);
    }
    template <class Dialog>
    Dialog* Show(std::unique_ptr<Dialog> dialog) {
        // Taken before the move below. The fixture owns the dialog from then on, so the returned
        // pointer stays usable until TearDown, even after the dialog's window has been closed.
        Dialog* raw = dialog.get();
        EXPECT_TRUE(raw->Create(Dialog::kTemplateId, &parent));
        ::ShowWindow(raw->m_hWnd, SW_SHOW);
        pctest::PumpPending();
        dialogs.push_back(std::move(dialog));
        return raw;
    }
    // An id that is not in the dialog also reads as disabled, because IsWindowEnabled returns
    // FALSE for a null window.
    static bool Enabled(CQxDialog* dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog->m_hWnd, id)) != FALSE; }
    // Sends the button's command straight to the dialog and returns when the handler has finished,
    // including any modal dialog it opened. The button's enabled state plays no part, so tests
    // check that separately with Enabled.
    static void Click(CQxDialog* dialog, int id) {
        ::SendMessageW(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog->m_hWnd, id)));
    }
    static CQNColorSelect* Grid(CQxDialog* dialog) {
        return ControlOf<CQNColorSelect>(::GetDlgItem(dialog->m_hWnd, CColorPaletteDialog::kGrid));
    }
    // Reads property 0 of the custom control. The result stays -1 if no such control exists, a
    // value none of the tests expects.
    static long Number(HWND dialog, int id) {
        long value = -1;
        if (auto* control = CQxCustomControl::FromHandle(::GetDlgItem(dialog, id)))
            control->Dispatch().CallGetProperty(0, VT_I4, &value);
        return value;
    }
    // A value typed into a numeric field: put, then its change event as the field raises it.
    static void Type(HWND dialog, int id, long value) {
        // A failed assertion leaves only this helper; the calling test carries on.
        auto* control = CQxCustomControl::FromHandle(::GetDlgItem(dialog, id));
        ASSERT_NE(control, nullptr);
        control->Dispatch().CallPutProperty(0, VT_I4, value);
        control->Dispatch().FireEvent(1, reinterpret_cast<const BYTE*>(""));
    }
    // Palettes of the store: "Name" per subkey and the current one's colours.
    void StorePalettes(const std::vector<std::pair<std::string, std::vector<COLORREF>>>& palettes) {
        // The list must not be empty, since its first entry becomes the current palette. Call this
        // before creating the dialog or select that is to show the palettes.
        qn::color::ColorStoreKey root("ColorPalette", true);
        root.WriteInt(nullptr, "Version", 2);
        root.WriteInt(nullptr, "Count", static_cast<int>(palettes.size()));
        root.WriteText(nullptr, "Current2", palettes[0].first);
        for (std::size_t i = 0; i < palettes.size(); ++i) {
            qn::color::CQxColorPalette palette;
            palette.SetName(palettes[i].first);
            for (COLORREF c : palettes[i].second)
                palette.AddColor(c);
            // Subkeys count from 1, so palettes[0] is stored as Palette1, the key the deletion
            // test reads back.
            qn::color::SavePalette(palette, "ColorPalette\\Palette" + std::to_string(i + 1));
        }
    }

    qn::misc::MemoryKeyStore user, machine;
    // Built from the two key stores, so it has to be declared after them.
    qn::misc::SettingsStore settings{user, machine};
    CFwWnd parent;
    std::vector<std::unique_ptr<CQxDialog>> dialogs;
};

// Message texts are recorded in code page 932 while the literals here are UTF-8, so expected
// questions are converted before comparing. Palette names read from the store are compared without
// conversion.
std::string Sjis(const char* utf8) { return qn::misc::Utf8ToCp932(utf8); }

// Nothing is stored beforehand, so the dialog has to supply its own palettes. There is more than
// one, which is why deleting is allowed, and the first cell is selected from the start.
TEST_F(ColorDialogsTest, PaletteDialogOfAFirstStart) {
    auto* dialog = Show(std::make_unique<CColorPaletteDialog>());
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog->m_hWnd), "colour-palette-dialog");
    EXPECT_TRUE(Enabled(dialog, CColorPaletteDialog::kDelete)) << "seven palettes";
    for (int id : {CColorPaletteDialog::kRegister, CColorPaletteDialog::kEditColor, CColorPaletteDialog::kAddColor,
                   CColorPaletteDialog::kDeleteColor})
        EXPECT_TRUE(Enabled(dialog, id)) << id;
    EXPECT_EQ(Grid(dialog)->Current(), 0);
}

TEST_F(ColorDialogsTest, DeletingColoursKeepsOrMovesTheSelection) {
    const std::vector<COLORREF> pastel{RGB(255, 204, 204), RGB(255, 229, 204), RGB(255, 255, 204), RGB(204, 255, 204),
                                       RGB(204, 229, 255)};
    // Both numbers count from 1. With five colours, deleting the fifth moves the selection to the
    // new last one, 4; deleting the second keeps position 2, which now holds the former third
    // colour.
    struct Case {
        long deleted, selectedAfter;
    } cases[] = {{5, 4}, {2, 2}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        StorePalettes({{"ﾊﾟｽﾃﾙ", pastel}});
        auto* dialog = Show(std::make_unique<CColorPaletteDialog>());
        EXPECT_FALSE(Enabled(dialog, CColorPaletteDialog::kDelete)) << "the only palette";
        Grid(dialog)->SelectIndex(c.deleted);
        // The questions add up over the three cases, so they are cleared to leave just this
        // case's.
        g_asked.clear();
        Click(dialog, CColorPaletteDialog::kDeleteColor);
        EXPECT_EQ(g_asked, std::vector<std::string>{Sjis("選択した項目を削除しますか？")});
        // Current counts from 0 and SelectIndex from 1, hence the + 1.
        EXPECT_EQ(Grid(dialog)->Current() + 1, c.selectedAfter);
        std::vector<COLORREF> left = pastel;
        left.erase(left.begin() + (c.deleted - 1));
        // Loaded from the store while the dialog is still open, which shows that the deletion is
        // saved at once and not on closing.
        qn::color::CQxColorPalette stored;
        ASSERT_TRUE(qn::color::LoadPalette(stored, "ColorPalette\\Palette1"));
        EXPECT_EQ(stored.Colors(), std::vector<qn::color::ColorRef>(left.begin(), left.end()));
        EXPECT_FALSE(Enabled(dialog, CColorPaletteDialog::kDelete));
        // Closes this case's dialog so that the next one starts from the rewritten palette. The
        // object itself stays in dialogs until TearDown.
        dialog->DestroyWindow();
    }
}

TEST_F(ColorDialogsTest, DeletingTheLastColourDisablesTheColourButtons) {
    // The first palette is the current one and has a single colour. The second keeps palette
    // deletion enabled, so the buttons checked below depend on the colours alone.
    StorePalettes({{"単色", {RGB(200, 30, 40)}}, {"ﾊﾟｽﾃﾙ", {RGB(255, 204, 204)}}});
    auto* dialog = Show(std::make_unique<CColorPaletteDialog>());
    EXPECT_TRUE(Enabled(dialog, CColorPaletteDialog::kDelete));
    Click(dialog, CColorPaletteDialog::kDeleteColor);
    // With no cell left there is nothing to register, edit or delete. Adding needs no selection
    // and stays enabled.
    for (int id : {CColorPaletteDialog::kRegister, CColorPaletteDialog::kEditColor, CColorPaletteDialog::kDeleteColor})
        EXPECT_FALSE(Enabled(dialog, id)) << id;
    EXPECT_TRUE(Enabled(dialog, CColorPaletteDialog::kAddColor));
    // Adding one through the colour edit dialog selects the new cell.
    DriveDialog(L"ｶﾗｰ編集", [](HWND edit) {
        Type(edit, CColorEditDialog::kRed, 12);
        Type(edit, CColorEditDialog::kGreen, 34);
        Type(edit, CColorEditDialog::kBlue, 56);
        ::PostMessageW(edit, WM_COMMAND, IDOK, 0);
    });
    Click(dialog, CColorPaletteDialog::kAddColor);
    // The three typed numbers arrive as one colour, and since the palette was empty the new cell
    // has index 0.
    EXPECT_EQ(Grid(dialog)->GetColor(), static_cast<long>(RGB(12, 34, 56)));
    EXPECT_EQ(Grid(dialog)->Current(), 0);
    for (int id : {CColorPaletteDialog::kRegister, CColorPaletteDialog::kEditColor, CColorPaletteDialog::kDeleteColor})
        EXPECT_TRUE(Enabled(dialog, id)) << id;
}

TEST_F(ColorDialogsTest, RegisteringAskesForANewNameAndDeletingMovesOn) {
    StorePalettes({{"ﾊﾟｽﾃﾙ", {RGB(255, 204, 204), RGB(204, 229, 255)}}});
    auto* dialog = Show(std::make_unique<CColorPaletteDialog>());
    // A used name and a 33-character one are refused; the third is taken.
    std::vector<std::wstring> typed{L"ﾊﾟｽﾃﾙ", std::wstring(33, L'あ'), L"年賀状の色"};
    // All three names go to the same dialog. Each IDOK is sent, so a refusal, with its message box
    // if there is one, is over before the next name is set; the third IDOK closes the dialog.
    DriveDialog(L"ﾊﾟﾚｯﾄ名の登録", [&](HWND ask) {
        CItemProxy<CQNEditTextProxy> edit(ask, CPaletteNameDialog::kEdit);
        for (const std::wstring& name : typed) {
            edit.SetText(name.c_str());
            ::SendMessageW(ask, WM_COMMAND, IDOK, 0);
        }
    });
    Click(dialog, CColorPaletteDialog::kRegister);
    // One entry for three attempts: the used name brings up this message, the 33-character name
    // none, and the accepted name none.
    EXPECT_EQ(g_asked, std::vector<std::string>{Sjis("同じ名前のパレットがすでにあります。")})
        << "the long name is refused without a word";
    EXPECT_EQ(qn::color::GetPaletteCount(), 2);
    EXPECT_EQ(qn::color::ReadCurrentPaletteName(), "年賀状の色");
    EXPECT_TRUE(Enabled(dialog, CColorPaletteDialog::kDelete));
    HWND names = ::GetDlgItem(dialog->m_hWnd, CColorPaletteDialog::kNames);
    // The new palette is listed after the existing one, at index 1, and is selected at once.
    EXPECT_EQ(::SendMessageW(names, CB_GETCURSEL, 0, 0), 1);

    // Deleting the current palette goes to the one left and disables 削除 again.
    g_asked.clear();
    Click(dialog, CColorPaletteDialog::kDelete);
    EXPECT_EQ(g_asked, std::vector<std::string>{Sjis("パレット「年賀状の色」を削除しますか？")});
    EXPECT_EQ(qn::color::GetPaletteCount(), 1);
    EXPECT_EQ(qn::color::ReadCurrentPaletteName(), "ﾊﾟｽﾃﾙ");
    EXPECT_EQ(::SendMessageW(names, CB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(::SendMessageW(names, CB_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(Enabled(dialog, CColorPaletteDialog::kDelete));
}

// The names' list is as wide as its widest entry, and narrows again when
// that entry goes.
TEST_F(ColorDialogsTest, PaletteNamesListFitsTheWidestName) {
    StorePalettes({{"ﾊﾟｽﾃﾙ", {RGB(255, 204, 204)}}, {"ﾓﾉｸﾛ", {RGB(0, 0, 0)}}});
    auto* dialog = Show(std::make_unique<CColorPaletteDialog>());
    // A second wrapper attached to the dialog's own combo box, so the widths measured are those of
    // the list the user sees.
    CPaletteNameCombo names;
    names.Attach(::GetDlgItem(dialog->m_hWnd, CColorPaletteDialog::kNames));
    // At first the list is as wide as the box; short names leave it so.
    const int narrow = names.GetDroppedTextWidth();
    EXPECT_GT(narrow, 0);
    const int index = names.AddString(L"年賀状と暑中見舞いに使う落ち着いた和の色合わせ");
    const int wide = names.GetDroppedTextWidth();
    EXPECT_GT(wide, narrow);
    HDC dc = ::GetDC(names.Window());
    // The name must be measured in the combo's own font; a fresh device context would otherwise
    // use the system font and give a different width. The old font goes back before the context is
    // released.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(names.Window(), WM_GETFONT, 0, 0)));
    SIZE size{};
    const std::wstring longest = names.Text(index);
    ::GetTextExtentPoint32W(dc, longest.c_str(), static_cast<int>(longest.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(names.Window(), dc);
    EXPECT_EQ(wide, size.cx) << "the whole name shows";
    names.AddString(L"赤");
    EXPECT_EQ(names.GetDroppedTextWidth(), wide) << "a shorter name leaves the width";
    // Removing the widest entry forces a new measurement over those that remain. The test asks for
    // a smaller width, not for the value of narrow, because that one came from the box and not
    // from the names.
    names.DeleteString(index);
    EXPECT_LT(names.GetDroppedTextWidth(), wide) << "fitted to the names left";
}

// A colour changed in the palette dialog shows at once in a colour select
// that is open elsewhere; the select's own colour stays chosen.
TEST_F(ColorDialogsTest, OpenSelectsShowAnEditedPaletteColour) {
    StorePalettes({{"ﾊﾟｽﾃﾙ", {RGB(255, 204, 204), RGB(204, 229, 255), RGB(255, 255, 204)}}});
    // Created after the palettes are stored and before the dialog, so it holds its own loaded
    // palette and must be told of the later change.
    HWND window = CreateTableControl(parent.m_hWnd, "QNDropDownColorSelect10", 100, 10, 10, 60, 22);
    auto* select = ControlOf<CQNDropDownColorSelect>(window);
    ASSERT_NE(select, nullptr);
    // This is the second stored colour, index 1. The edit below changes index 0, so the choice
    // must survive it.
    select->SelectColor(RGB(204, 229, 255));
    auto* dialog = Show(std::make_unique<CColorPaletteDialog>());
    DriveDialog(L"ｶﾗｰ編集", [](HWND edit) {
        EXPECT_EQ(Number(edit, CColorEditDialog::kRed), 255);
        Type(edit, CColorEditDialog::kGreen, 0);
        ::PostMessageW(edit, WM_COMMAND, IDOK, 0);
    });
    Click(dialog, CColorPaletteDialog::kEditColor);
    // The dialog starts on the first cell, so the edit turns RGB(255, 204, 204) into RGB(255, 0,
    // 204). The select has it without being reopened.
    EXPECT_EQ(select->Palette().GetColor(0), RGB(255, 0, 204));
    EXPECT_EQ(select->GetColor(), static_cast<long>(RGB(204, 229, 255)));
    EXPECT_EQ(select->GetCurSel(), 1);
}

TEST_F(ColorDialogsTest, ColourEditKeepsItsNumbersInStep) {
    auto dialog = std::make_unique<CColorEditDialog>();
    dialog->SetColor(0x00FF8000);  // red 0, green 128, blue 255
    HWND edit = Show(std::move(dialog))->m_hWnd;
    EXPECT_EQ(Number(edit, CColorEditDialog::kRed), 0);
    EXPECT_EQ(Number(edit, CColorEditDialog::kGreen), 128);
    EXPECT_EQ(Number(edit, CColorEditDialog::kBlue), 255);
    // Blue is the largest part, so the hue is 240 - 60 * 128 / 255 = 209.88 degrees, cut to 209
    // and not rounded.
    EXPECT_EQ(Number(edit, CColorEditDialog::kHue), 209);  // 4000 + 498 - 1000 thousandths of 60
    EXPECT_EQ(Number(edit, CColorEditDialog::kSaturation), 255);
    EXPECT_EQ(Number(edit, CColorEditDialog::kValue), 255);
    pctest::PumpFor(100);
    pctest::SaveScreenshot(pctest::CaptureClient(edit), "colour-edit-dialog");

    // 400 typed for the hue leaves 40; the colour follows.
    Type(edit, CColorEditDialog::kHue, 400);
    // A number above the field's range loses its last digit instead of being limited to the
    // maximum: 400 becomes 40, as 300 becomes 30 for red below.
    EXPECT_EQ(Number(edit, CColorEditDialog::kHue), 40);
    const COLORREF hue40 = qn::color::HsvValuesToRgb(40, 255, 255);
    EXPECT_EQ(Number(edit, CColorEditDialog::kRed), GetRValue(hue40));
    EXPECT_EQ(Number(edit, CColorEditDialog::kGreen), GetGValue(hue40));
    EXPECT_EQ(Number(edit, CColorEditDialog::kBlue), GetBValue(hue40));

    // 300 typed for the red leaves 30 and moves the hue, saturation and
    // value; the bar's echo does not overwrite red, green and blue.
    Type(edit, CColorEditDialog::kGreen, 100);
    Type(edit, CColorEditDialog::kBlue, 77);
    Type(edit, CColorEditDialog::kRed, 300);
    EXPECT_EQ(Number(edit, CColorEditDialog::kRed), 30);
    EXPECT_EQ(Number(edit, CColorEditDialog::kGreen), 100);
    EXPECT_EQ(Number(edit, CColorEditDialog::kBlue), 77);
    // The packed form holds the hue from bit 16 up, the saturation in bits 8 to 15 and the value
    // in the low byte. The hue is on top because it can exceed 255. Here the value is 100, the
    // largest of the three parts.
    const long packed = qn::color::PackRgbToHsv(30, 100, 77);
    EXPECT_EQ(Number(edit, CColorEditDialog::kHue), packed >> 16);
    EXPECT_EQ(Number(edit, CColorEditDialog::kSaturation), (packed >> 8) & 0xFF);
    EXPECT_EQ(Number(edit, CColorEditDialog::kValue), packed & 0xFF);
    ::SendMessageW(edit, WM_COMMAND, IDOK, 0);
    // The dialog object outlives its window in dialogs, so the accepted colour can still be read.
    // Show appended it last, hence back().
    EXPECT_EQ(static_cast<CColorEditDialog*>(dialogs.back().get())->Color(), RGB(30, 100, 77));
}

TEST_F(ColorDialogsTest, GradationEditFollowsTheShape) {
    auto dialog = std::make_unique<CGradationPatternEditDialog>();
    // Type 2, point 30 and 70, angle 0. Radio button 1228 stands for type 2 and 1227 for type 1;
    // the angle field follows that choice.
    dialog->SetGradation(qn::color::CxqnGradation(2, 30, 70, 0));
    HWND edit = Show(std::move(dialog))->m_hWnd;
    HWND angle = ::GetDlgItem(edit, CGradationPatternEditDialog::kAngle);
    HWND angleLabel = ::GetDlgItem(edit, CGradationPatternEditDialog::kAngleLabel);
    EXPECT_FALSE(::IsWindowEnabled(angle)) << "radial";
    EXPECT_FALSE(::IsWindowEnabled(angleLabel));
    EXPECT_EQ(::SendDlgItemMessageW(edit, 1228, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(Number(edit, CGradationPatternEditDialog::kX), 30);
    pctest::PumpFor(100);
    pctest::SaveScreenshot(pctest::CaptureClient(edit), "gradation-edit");
    ::SendDlgItemMessageW(edit, 1227, BM_CLICK, 0, 0);
    EXPECT_TRUE(::IsWindowEnabled(angle)) << "linear";
    EXPECT_TRUE(::IsWindowEnabled(angleLabel));
    auto* preview = ControlOf<CQNGradationEdit>(::GetDlgItem(edit, CGradationPatternEditDialog::kEdit));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Type(), 1);
    Type(edit, CGradationPatternEditDialog::kX, 150);
    // The point runs to 100, so 150 loses its last digit and gives 15. The angle runs to 359, so
    // 360 below gives 36. The preview takes the corrected number, not the typed one.
    EXPECT_EQ(Number(edit, CGradationPatternEditDialog::kX), 15);
    EXPECT_EQ(preview->PointX(), 15);
    Type(edit, CGradationPatternEditDialog::kAngle, 360);
    EXPECT_EQ(Number(edit, CGradationPatternEditDialog::kAngle), 36);
    EXPECT_EQ(preview->Angle(), 36);
    ::SendMessageW(edit, WM_COMMAND, IDOK, 0);
    const auto& result = static_cast<CGradationPatternEditDialog*>(dialogs.back().get())->Gradation();
    EXPECT_EQ(result.GetType(), 1);
    EXPECT_EQ(result.GetPointX(), 15);
    // Never typed, so it must come through the change of shape and the other edits unaltered.
    EXPECT_EQ(result.GetPointY(), 70);
    EXPECT_EQ(result.GetAngle(), 36);
}

TEST_F(ColorDialogsTest, GradationGridAddEditAndDelete) {
    qn::color::CxqnGradationTable stored;
    stored.Add(1, 50, 50, 0);
    stored.Add(2, 20, 20, 0);
    stored.Add(3, 10, 90, 45);
    stored.Add(4, 60, 40, 0);
    qn::color::SaveGradationTable(&stored);
    qn::color::ColorStoreKey("Gradation", true).WriteInt(nullptr, "Version", 2);
    HWND window = CreateTableControl(parent.m_hWnd, "QNGradationSelect10", 400, 10, 10, 150, 80);
    CItemProxy<CQxControlProxy> grid(parent.m_hWnd, 400);
    ASSERT_NE(grid.m_hWnd, nullptr);
    ASSERT_EQ(window, grid.m_hWnd);
    // The selection counts from 1; 0 means that no gradation is selected.
    grid.SetLongProp3(0);
    int opened = 0;
    DriveDialog(L"ｸﾞﾗﾃﾞｰｼｮﾝ編集", [&](HWND edit) {
        ++opened;
        ::PostMessageW(edit, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(EditGradationAt(grid), IDCANCEL) << "no gradation selected";
    // Three timer periods, long enough for the armed drive to find a dialog had one opened. The
    // drive stays armed and is replaced by the next DriveDialog call.
    pctest::PumpFor(150);
    EXPECT_EQ(opened, 0);

    // Adding with the third selected starts from its copy and appends at the end.
    grid.SetLongProp3(3);
    // Start values that no stored gradation has, so the checks below fail if the dialog never
    // opened.
    int startX = -1, startAngle = -1;
    DriveDialog(L"ｸﾞﾗﾃﾞｰｼｮﾝ編集", [&](HWND edit) {
        startX = Number(edit, CGradationPatternEditDialog::kX);
        startAngle = Number(edit, CGradationPatternEditDialog::kAngle);
        Type(edit, CGradationPatternEditDialog::kY, 33);
        ::PostMessageW(edit, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(AddGradation(grid), IDOK);
    EXPECT_EQ(startX, 10);
    EXPECT_EQ(startAngle, 45);
    qn::color::CxqnGradationTable after;
    qn::color::LoadGradationTable(&after);
    ASSERT_EQ(after.GetCount(), 5);
    // Selection 3 is table index 2, that is (3, 10, 90, 45). The copy with 33 typed for the second
    // coordinate lands at index 4, behind the four stored ones.
    EXPECT_TRUE(after.GetAt(4)->IsEqual(qn::color::CxqnGradation(3, 10, 33, 45)));
    EXPECT_TRUE(after.GetAt(2)->IsEqual(qn::color::CxqnGradation(3, 10, 90, 45))) << "the third unchanged";

    // Editing the second replaces it in place.
    grid.SetLongProp3(2);
    DriveDialog(L"ｸﾞﾗﾃﾞｰｼｮﾝ編集", [&](HWND edit) {
        Type(edit, CGradationPatternEditDialog::kX, 80);
        ::PostMessageW(edit, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(EditGradationAt(grid), IDOK);
    qn::color::LoadGradationTable(&after);
    // Still five, so the edit replaced an entry and did not append one.
    ASSERT_EQ(after.GetCount(), 5);
    EXPECT_TRUE(after.GetAt(1)->IsEqual(qn::color::CxqnGradation(2, 80, 20, 0)));

    // Deleting asks first; いいえ keeps it.
    g_answer = 2;
    // The selection is still 2. The second button leaves the table alone, so the next call asks
    // about the same gradation again.
    DeleteGradation(grid);
    qn::color::LoadGradationTable(&after);
    EXPECT_EQ(after.GetCount(), 5);
    g_answer = 1;
    DeleteGradation(grid);
    qn::color::LoadGradationTable(&after);
    ASSERT_EQ(after.GetCount(), 4);
    // Index 1 now holds the former third entry, which proves that the second was removed.
    EXPECT_TRUE(after.GetAt(1)->IsEqual(qn::color::CxqnGradation(3, 10, 90, 45)));
    // One question for each DeleteGradation call; adding and editing asked nothing.
    EXPECT_EQ(g_asked.size(), 2u);
}

}  // namespace
