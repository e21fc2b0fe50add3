// The confirmation of a file's password: at most 15 characters, an empty
// entry and a wrong one keep the dialog open (the wrong one is cleared), the
// same password closes it with 1, cancel with 2.
#include "filer/DocPasswordDialog.h"

#include <gtest/gtest.h>

#include <functional>

#include "FileDialogTestKit.h"
#include "WindowTestKit.h"

using namespace filertest;

namespace {

std::function<void(HWND)> g_drive;

void CALLBACK Drive(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = FindWindowW(L"#32770", L"確認ﾊﾟｽﾜｰﾄﾞ");
    if (!dialog || !IsWindowVisible(dialog))
        return;
    KillTimer(nullptr, timer);
    g_drive(dialog);
}

void Type(HWND edit, const std::wstring& text)
{
    SetWindowTextW(edit, L"");
    for (wchar_t c : text)
        SendMessageW(edit, WM_CHAR, c, 0);
}

std::wstring Text(HWND edit)
{
    wchar_t text[64] = {};
    GetWindowTextW(edit, text, 64);
    return text;
}

TEST(DocPasswordDialog, TypedAgainOrRefused)
{
    LoadDialogMessages();
    MessageAnswers answers(1);
    const std::wstring password = L"三重県ﾐｴ2027𠮷abcd";  // 15 UTF-16 units
    ASSERT_EQ(password.size(), 15u);
    std::wstring afterWrong, typedLong;
    g_drive = [&](HWND dialog) {
        HWND edit = GetDlgItem(dialog, filer::CDocPasswordDialog::kIdPassword);
        auto ok = [&] { SendMessageW(dialog, WM_COMMAND, IDOK, 0); };
        ok();  // empty
        Type(edit, L"三重県ﾐｴ2027𠮷abce");
        ok();  // wrong: cleared
        afterWrong = Text(edit);
        Type(edit, password + L"x");  // the 16th character is not taken
        typedLong = Text(edit);
        ok();
    };
    SetTimer(nullptr, 0, 50, &Drive);
    filer::CDocPasswordDialog dialog(password, nullptr);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(answers.asked, (std::vector<std::string>{"パスワードが入力されていません。", "パスワードが違います。"}));
    EXPECT_EQ(afterWrong, L"");
    EXPECT_EQ(typedLong, password);

    g_drive = [](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); };
    SetTimer(nullptr, 0, 50, &Drive);
    filer::CDocPasswordDialog cancelled(password, nullptr);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

}  // namespace
