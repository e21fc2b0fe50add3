/*
 * Creates a whole dialog from its template and checks that the text controls in it are the real
 * ones and work together. The first test fills the controls through proxies and direct object
 * pointers, lets the dialog paint and saves a picture. The second switches to the alternate
 * classes before creating the same dialog and types into its numeric field. Proxies only borrow
 * window handles and are emptied before the dialog is destroyed.
 */
#include <gtest/gtest.h>

#include "TextControlTestSupport.h"
#include "WindowTestKit.h"
#include "controls/dialog/DialogControls.h"
#include "controls/dialog/text/QNCombo.h"
#include "controls/dialog/text/QNEditText.h"
#include "controls/dialog/text/QNEditValue.h"
#include "controls/dialog/text/QNEditValue2.h"
#include "controls/dialog/text/QNStandardCombo.h"
#include "controls/dialog/text/TextControlProxies.h"
#include "uilib/controls/QxControlClass.h"
#include "uilib/dialog/QxDialog.h"

namespace {

TEST(TextControlsDialogTest, TemplatesCreateTheRealControls) {
    TextEventParent owner;
    ASSERT_TRUE(CreateTextParent(owner));
    CQxDialog dialog;
    ASSERT_TRUE(dialog.Create(7101));
    struct Case {
        int id;
        const char* className;
        // The class name alone does not show which code runs the window, so each case also checks
        // that a C++ object of the expected type stands behind it.
        bool (*isReal)(HWND);
    } cases[] = {
        {100, "QNEditText10", [](HWND h) { return ControlOf<CQNEditText>(h) != nullptr; }},
        {101, "QNEditText10", [](HWND h) { return ControlOf<CQNEditText>(h) != nullptr; }},
        {102, "QNEditValue10", [](HWND h) { return ControlOf<CQNEditValue>(h) != nullptr; }},
        {103, "QNCombo10", [](HWND h) { return ControlOf<CQNCombo>(h) != nullptr; }},
        {104, "QNStandardCombo10", [](HWND h) { return ControlOf<CQNStandardCombo>(h) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND child = ::GetDlgItem(dialog.m_hWnd, c.id);
        ASSERT_NE(child, nullptr);
        char name[64] = {};
        ::GetClassNameA(child, name, sizeof name);
        EXPECT_STREQ(name, c.className);
        EXPECT_TRUE(c.isReal(child));
    }

    // Fill it as a user would see it and look at it.
    CQNEditTextProxy name, address;
    name.m_hWnd = ::GetDlgItem(dialog.m_hWnd, 100);
    address.m_hWnd = ::GetDlgItem(dialog.m_hWnd, 101);
    name.SetText(L"髙橋 一郎〜");
    address.SetMultiLine(TRUE);
    // There is no line feed in this text, so the line count above 1 checked below can only come
    // from wrapping in multi-line mode.
    address.SetText(L"三重県四日市市諏訪町１番５号　〒510-8601 ｶﾌﾞｼｷｶﾞｲｼｬ");
    CQNEditValueProxy count;
    count.m_hWnd = ::GetDlgItem(dialog.m_hWnd, 102);
    count.SetValue(120);
    CQNComboProxy honorific;
    honorific.m_hWnd = ::GetDlgItem(dialog.m_hWnd, 103);
    for (const wchar_t* item : {L"様", L"殿", L"御中", L"先生"})
        honorific.AddString(item);
    // Items are counted from 1 here: item 1 is 様, the first one added.
    honorific.SelectItem(1);
    auto* relation = ControlOf<CQNStandardCombo>(::GetDlgItem(dialog.m_hWnd, 104));
    for (const wchar_t* item : {L"ご主人", L"奥様", L"長男", L"長女"})
        relation->AddItem(item);
    relation->SetText(L"奥様");
    ::SetFocus(name.m_hWnd);
    ::InvalidateRect(dialog.m_hWnd, nullptr, TRUE);
    // Lets the waiting paint messages run; the capture below needs a drawn dialog.
    pctest::PumpFor(200);
    EXPECT_EQ(Utf8(name.GetTextString()), "髙橋 一郎〜");
    EXPECT_GT(address.GetLineCount(), 1);
    EXPECT_EQ(count.GetValue(), 120);
    EXPECT_EQ(Utf8(honorific.GetEditText()), "様");
    pctest::Capture shot = pctest::CaptureClient(dialog.m_hWnd);
    EXPECT_GT(shot.width, 0);
    EXPECT_TRUE(pctest::SaveScreenshot(shot, "controls-text"));
    name.m_hWnd = address.m_hWnd = count.m_hWnd = honorific.m_hWnd = nullptr;
    dialog.DestroyWindow();
    owner.DestroyWindow();
}

// With the alternate control classes taken over (the program does so under
// common controls 6), a template's numeric field is the alternate edit with
// its spin button. Run in a process of its own: the take-over is for good.
TEST(AlternateTemplateTest, NumericFieldsBecomeTheAlternateEdit) {
    TextEventParent owner;
    ASSERT_TRUE(CreateTextParent(owner));
    // Must come before the dialog is created, because a window keeps the class it was created
    // with.
    ActivateAlternateControlClasses(0);
    CQxDialog dialog;
    ASSERT_TRUE(dialog.Create(7101));
    HWND field = ::GetDlgItem(dialog.m_hWnd, 102);
    ASSERT_NE(field, nullptr);
    auto* edit = ControlOf<CQNEditValue2>(field);
    ASSERT_NE(edit, nullptr);
    CQNEditValueProxy count;
    count.m_hWnd = field;
    EXPECT_NE(count.GetSpinButton(), nullptr);
    count.SetValue(120);
    char text[16] = {};
    ::GetWindowTextA(field, text, sizeof text);
    EXPECT_STREQ(text, "120");
    ::SetFocus(field);
    ::SendMessageA(field, EM_SETSEL, 0, -1);
    // The whole text was selected just before, so typing replaces 120. The x is not accepted,
    // which leaves 25.
    TypeText(field, L"2x5");
    // Read while the field still has the focus; the check after the focus has moved shows that
    // leaving the field keeps the number.
    EXPECT_EQ(edit->RawValue(), 25);
    ::SetFocus(::GetDlgItem(dialog.m_hWnd, 100));
    EXPECT_EQ(count.GetValue(), 25);
    pctest::PumpFor(100);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "controls-text-alternate"));
    count.m_hWnd = nullptr;
    dialog.DestroyWindow();
    owner.DestroyWindow();
}

}  // namespace
