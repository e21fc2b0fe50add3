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

// The dialog's edit is an 8-bit window: whole texts go in by WM_SETTEXT,
// which converts them; only single-byte characters are typed.
void Put(HWND edit, const std::wstring& text) { SetWindowTextW(edit, text.c_str()); }

void TypeAtEnd(HWND edit, wchar_t c)
{
    SendMessageW(edit, EM_SETSEL, WPARAM(-1), LPARAM(-1));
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
    struct Row {
        const char* label;
        std::wstring password;
        std::vector<std::wstring> wrong;  // near misses a user makes, each refused
    };
    const Row rows[] = {
        // 15 single-byte characters, the most the field takes.
        {"fifteen", L"ﾐｴ2027takahashi", {L"ﾐｴ2027takahashl", L"ﾐｴ2O27takahashi", L"ﾐｴ2027TAKAHASHI"}},
        // The other 高; a voicing mark dropped from half-width kana.
        {"kanji and kana", L"髙橋ﾀﾞｲｽｹ", {L"高橋ﾀﾞｲｽｹ", L"髙橋ﾀｲｽｹ"}},
    };
    for (const Row& row : rows) {
        answers.asked.clear();
        std::vector<std::wstring> afterWrong;
        std::wstring typedLong;
        auto drive = [&](HWND dialog) {
            HWND edit = GetDlgItem(dialog, filer::CDocPasswordDialog::kIdPassword);
            auto ok = [&] { SendMessageW(dialog, WM_COMMAND, IDOK, 0); };
            ok();  // empty
            for (const std::wstring& entry : row.wrong) {
                Put(edit, entry);
                ok();
                afterWrong.push_back(Text(edit));
            }
            Put(edit, row.password);
            TypeAtEnd(edit, L'x');  // a 16th character is not taken
            typedLong = Text(edit);
            if (typedLong != row.password)
                Put(edit, row.password);
            ok();
        };
        DriveDialogWhenShown(L"確認ﾊﾟｽﾜｰﾄﾞ", drive);
        filer::CDocPasswordDialog dialog(row.password, nullptr);
        EXPECT_EQ(dialog.DoModal(), 1) << row.label;
        std::vector<std::string> said{"パスワードが入力されていません。"};
        said.resize(row.wrong.size() + 1, "パスワードが違います。");
        EXPECT_EQ(answers.asked, said) << row.label;
        EXPECT_EQ(afterWrong, std::vector<std::wstring>(row.wrong.size(), L"")) << row.label;
        if (row.password.size() == 15) {
            EXPECT_EQ(typedLong, row.password) << row.label;
        }
    }

    auto drive = [](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); };
    DriveDialogWhenShown(L"確認ﾊﾟｽﾜｰﾄﾞ", drive);
    filer::CDocPasswordDialog cancelled(rows[0].password, nullptr);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

}  // namespace
