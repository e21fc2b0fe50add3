// The save questions of the running program, driven from outside as a user
// would: a book is changed (records appended through the open dialog), the
// window is closed and the question answered; and a book that another
// program holds opens for reading only after its question.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "addressbook/Adl.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"
#include "common/TestSupport.h"
#include "viewsupport/core/DocContainer.h"

namespace {

constexpr int kYesButton = 1008, kNoButton = 1009, kCancelButton = 1010;
constexpr int kSwitchNewRadio = 11160, kSwitchHistoryRadio = 11161, kSwitchList = 11155;
constexpr int kPasswordEdit = 2101;

// A book of one record per name.
void WriteBook(const std::filesystem::path& path, std::initializer_list<const char16_t*> names,
               const wchar_t* password = L"") {
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    for (const char16_t* name : names) {
        CSprData values;
        values.At(14).SetText(name);
        ASSERT_GT(ADL_ChgRecord(0, 2, values), 0);
    }
    ASSERT_EQ(ADL_WriteJyusyo(path.c_str(), password, 0, L"", L""), 0);
    ASSERT_EQ(ADL_TermJyusyo(), 0);
}

int RecordsInFile(const std::filesystem::path& path) {
    int count = -1;
    if (ADL_ReadJyusyo(path.c_str(), L"", 1, 1, 0) >= 0)
        count = ADL_GetRecordCount(-2, -2, -2);
    ADL_TermJyusyo();
    return count;
}

// A text as hex code points, for failure messages.
std::string Ascii(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        char unit[8];
        std::snprintf(unit, sizeof unit, "%04X ", static_cast<unsigned>(c));
        out += unit;
    }
    return out;
}

bool WaitForTitle(HWND frame, const std::wstring& title) {
    return pctest::WaitUntil([&] { return running::FrameTitle(frame) == title; }, 10000);
}

// 履歴詳細 of the address books, as a user meets it: the books opened in
// two earlier runs are listed newest first; the checked one opens; a
// checked entry deleted (after the question) leaves the history.
TEST(LoadHistoryInProgram, TheCheckedBookOpensAndADeletedEntryLeavesTheHistory) {
    constexpr int kList = 4028, kOpen = 4029, kDelete = 4030, kClose = 4032;
    ASSERT_EQ(ADL_AppInit(), 0);
    pctest::TempDir dir;
    const std::filesystem::path tsu = dir.path() / L"三重県津市の親戚.qnr";
    const std::filesystem::path takahashi = dir.path() / L"髙橋家 & 𠮷田家.qnr";
    WriteBook(tsu, {u"伊藤 三郎", u"山中 七海"});
    WriteBook(takahashi, {u"髙橋 一郎"});
    ADL_AppTerm();
    running::ForgetRecentFiles();
    for (const auto& book : {tsu, takahashi}) {
        running::Program opened = running::Launch(L"\"" + book.wstring() + L"\"");
        ASSERT_NE(opened.frame, nullptr);
        ASSERT_TRUE(WaitForTitle(opened.frame, L"ポルタカード - [" + book.filename().wstring() + L"]"))
            << Ascii(running::FrameTitle(opened.frame));
        ::PostMessageW(opened.frame, WM_CLOSE, 0, 0);
        ASSERT_EQ(opened.process.WaitForExit(20000), 0u);
        opened = running::Program{};
    }
    running::ForgetStartAddressBook();
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);

    // Opens the history; checks the second row from the keyboard.
    const auto openHistoryAndCheckSecond = [&](HWND& dialog, HWND& list) {
        ::PostMessageW(program.frame, WM_COMMAND, ID_住所録読込履歴削除, 0);
        dialog = running::WaitForOtherWindow(program, L"", 10000, kList);
        ASSERT_NE(dialog, nullptr);
        list = ::GetDlgItem(dialog, kList);
        ASSERT_EQ(ListView_GetItemCount(list), 2);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, kOpen))) << "nothing is checked yet";
        ::PostMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
        ASSERT_TRUE(pctest::WaitUntil([&] { return ListView_GetItemState(list, 1, LVIS_FOCUSED) != 0; }, 5000));
        ::PostMessageW(list, WM_KEYDOWN, VK_SPACE, 0);
        ::PostMessageW(list, WM_KEYUP, VK_SPACE, 0);
        ASSERT_TRUE(pctest::WaitUntil(
            [&] { return ListView_GetItemState(list, 1, LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2); }, 5000));
        EXPECT_EQ(ListView_GetItemState(list, 0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
        EXPECT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(::GetDlgItem(dialog, kOpen)) != FALSE; }, 5000));
    };
    const auto press = [](HWND dialog, int id) {
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    };

    // The older book, second in the list, opens.
    HWND dialog = nullptr, list = nullptr;
    openHistoryAndCheckSecond(dialog, list);
    if (HasFailure())
        return;
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "load-history-checked");
    press(dialog, kOpen);
    EXPECT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [三重県津市の親戚.qnr]"))
        << Ascii(running::FrameTitle(program.frame));

    // Now 髙橋家 is second: checked, deleted after the question.
    openHistoryAndCheckSecond(dialog, list);
    if (HasFailure())
        return;
    press(dialog, kDelete);
    HWND question = running::WaitForOtherWindow(program, L"選択したファイルを履歴から削除しますか");
    ASSERT_NE(question, nullptr);
    ::PostMessageW(question, WM_COMMAND, kYesButton, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ListView_GetItemCount(list) == 1; }, 5000));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, kOpen)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, kDelete)));
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "load-history-deleted");
    press(dialog, kClose);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 5000));

    // Opened again, the history holds the one book left.
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録読込履歴削除, 0);
    dialog = running::WaitForOtherWindow(program, L"", 10000, kList);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ListView_GetItemCount(::GetDlgItem(dialog, kList)), 1);
    press(dialog, kClose);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 5000));
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.process.WaitForExit(20000), 0u);
    program = running::Program{};
}

class SaveQuestionInProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ADL_AppInit(), 0);
        book = dir.path() / L"家族.qnr";
        extra = dir.path() / L"追加.qnr";
        WriteBook(book, {u"髙橋 一郎"});
        WriteBook(extra, {u"𠮷田 花子", u"三重 四日市"});
    }
    void TearDown() override { ADL_AppTerm(); }

    // Starts the program on the book and appends the other book's records
    // through 追加読込's dialog: the book has unsaved changes then.
    running::Program StartAndEdit() {
        running::Program program = running::Launch(L"\"" + book.wstring() + L"\"");
        EXPECT_NE(program.frame, nullptr);
        if (!program.frame)
            return program;
        EXPECT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [家族.qnr]")) << running::FrameTitle(program.frame);
        ::PostMessageW(program.frame, WM_COMMAND, ID_住所録追加読込, 0);
        EXPECT_TRUE(running::AnswerFileDialog(program, extra.wstring()));
        EXPECT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [家族.qnr *]")) << running::FrameTitle(program.frame);
        return program;
    }

    pctest::TempDir dir;
    std::filesystem::path book, extra;
};

TEST_F(SaveQuestionInProgram, AnswersOfTheCloseQuestion) {
    struct Row {
        const char* label;
        int button;
        bool closes;
        int records;
    };
    const Row rows[] = {
        {"save", kYesButton, true, 3},
        {"don't save", kNoButton, true, 1},
        {"cancel", kCancelButton, false, 1},
    };
    for (const Row& row : rows) {
        WriteBook(book, {u"髙橋 一郎"});
        running::Program program = StartAndEdit();
        ASSERT_NE(program.frame, nullptr) << row.label;
        ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
        HWND box = running::WaitForOtherWindow(program, L"変更を保存しますか");
        ASSERT_NE(box, nullptr) << row.label;
        EXPECT_NE(running::WindowTexts(box).find(L"住所録ファイル'家族.qnr'"), std::wstring::npos);
        pctest::SaveScreenshot(pctest::CaptureClient(box), "bookfile_close_question");
        ::PostMessageW(box, WM_COMMAND, row.button, 0);
        if (row.closes) {
            EXPECT_EQ(program.process.WaitForExit(20000), 0u) << row.label;
        } else {
            ::Sleep(1000);
            EXPECT_TRUE(program.process.Running()) << row.label;
            EXPECT_EQ(running::FrameTitle(program.frame), L"ポルタカード - [家族.qnr *]") << row.label;
            // The change is still there: the next close asks again.
            ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
            box = running::WaitForOtherWindow(program, L"変更を保存しますか");
            ASSERT_NE(box, nullptr) << row.label;
            ::PostMessageW(box, WM_COMMAND, kNoButton, 0);
            EXPECT_EQ(program.process.WaitForExit(20000), 0u) << row.label;
        }
        EXPECT_EQ(RecordsInFile(book), row.records) << row.label;
    }
}

// Another program (here the test's engine) holds the book for writing.
TEST_F(SaveQuestionInProgram, BookHeldByAnotherProgramOpensReadOnlyWithItsMessage) {
    ASSERT_EQ(ADL_ReadJyusyo(book.c_str(), L"", 0, 2, 0), 0);
    ASSERT_EQ(ADL_GetFileEditable(), 1);
    running::Program program = running::Launch(L"\"" + book.wstring() + L"\"");
    ASSERT_NE(program.frame, nullptr);
    HWND box = running::WaitForOtherWindow(program, L"ほかのアプリケーションで使用中");
    ASSERT_NE(box, nullptr);
    pctest::SaveScreenshot(pctest::CaptureClient(box), "bookfile_book_in_use");
    ::PostMessageW(box, WM_COMMAND, kYesButton, 0);
    EXPECT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [<家族.qnr>]")) << running::FrameTitle(program.frame);
    running::Close(program);
    ADL_TermJyusyo();
}

// 参照用として開く, the open dialog's item menu command, opens the chosen
// book read-only (the title shows it in angle brackets); 開く does not.
TEST_F(SaveQuestionInProgram, BookChosenForReferenceOpensReadOnly) {
    const std::filesystem::path folder = dir.path() / L"𠮷田家";
    std::filesystem::create_directory(folder);
    WriteBook(folder / L"住所録（家族）.qnr", {u"𠮷田 花子", u"ｽｽﾞｷ ﾀﾛｳ"});
    running::Program program = running::Launch(L"\"" + book.wstring() + L"\"");
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [家族.qnr]")) << running::FrameTitle(program.frame);
    const struct {
        UINT command;
        const wchar_t* title;
    } rows[] = {{60190, L"ポルタカード - [<住所録（家族）.qnr>]"}, {60189, L"ポルタカード - [住所録（家族）.qnr]"}};
    for (const auto& row : rows) {
        ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル開く, 0);
        HWND dialog = running::WaitForFileDialog(program);
        ASSERT_NE(dialog, nullptr) << running::OtherWindowTexts(program);
        // The folder typed lists it; the book is picked in the list by its first letter.
        ::SendMessageW(::GetDlgItem(dialog, running::kFileNameBox), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>(folder.wstring().c_str()));
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        HWND list = ::GetDlgItem(dialog, 2051);
        // The folder may be listed again while the letter is typed: until the dialog goes.
        const bool chosen = pctest::WaitUntil(
            [&] {
                ::PostMessageW(list, WM_CHAR, L'住', 1);
                if (!pctest::WaitUntil([&] { return ::SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0) == 1; }, 1000))
                    return false;
                ::PostMessageW(dialog, WM_COMMAND, row.command, 0);
                return pctest::WaitUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }, 2000);
            },
            15000);
        ASSERT_TRUE(chosen) << running::OtherWindowTexts(program);
        EXPECT_TRUE(WaitForTitle(program.frame, row.title)) << Ascii(running::FrameTitle(program.frame)) << " | "
                                                            << Ascii(running::OtherWindowTexts(program));
    }
    running::Close(program);

    // The book in 𠮷田家 is the newest recent book and opens from the file menu.
    running::Program again = running::Launch(L"\"" + book.wstring() + L"\"");
    ASSERT_NE(again.frame, nullptr);
    ASSERT_TRUE(WaitForTitle(again.frame, L"ポルタカード - [家族.qnr]"));
    ::PostMessageW(again.frame, WM_COMMAND, ID_住所録ファイル履歴1 + 1, 0);
    EXPECT_TRUE(WaitForTitle(again.frame, L"ポルタカード - [住所録（家族）.qnr]"))
        << Ascii(running::FrameTitle(again.frame)) << " | " << Ascii(running::OtherWindowTexts(again));
    running::Close(again);
}

// 住所録切替 in the running program: the book opened before is first in
// the dialog's history and choosing it there opens it.
TEST_F(SaveQuestionInProgram, SwitchDialogOpensARecentBook) {
    running::Program first = running::Launch(L"\"" + extra.wstring() + L"\"");
    ASSERT_NE(first.frame, nullptr);
    ASSERT_TRUE(WaitForTitle(first.frame, L"ポルタカード - [追加.qnr]")) << running::FrameTitle(first.frame);
    running::Close(first);

    // Started without a book: the one opened before is the newest recent book.
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル切替, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kSwitchNewRadio);
    ASSERT_NE(dialog, nullptr) << running::OtherWindowTexts(program);
    HWND list = ::GetDlgItem(dialog, kSwitchList);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(::IsWindowEnabled(list));
    ::SendMessageW(::GetDlgItem(dialog, kSwitchNewRadio), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessageW(::GetDlgItem(dialog, kSwitchHistoryRadio), BM_SETCHECK, BST_CHECKED, 0);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "bookfile2-switch-in-program");
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [追加.qnr]")) << Ascii(running::FrameTitle(program.frame))
                                                                         << " | " << Ascii(running::OtherWindowTexts(program));
    running::Close(program);
}

// A protected book chosen in 読込 asks for its password: cancelling the
// prompt or a wrong password keeps the open book, the right one opens the
// chosen book.
TEST_F(SaveQuestionInProgram, ProtectedBookOpensWithItsPassword) {
    WriteBook(extra, {u"𠮷田 花子"}, L"ﾋﾐﾂ三重");
    running::Program program = running::Launch(L"\"" + book.wstring() + L"\"");
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [家族.qnr]")) << running::FrameTitle(program.frame);
    struct Row {
        const char* label;
        const wchar_t* typed;  // null: the prompt is cancelled
    };
    const Row rows[] = {{"cancel", nullptr}, {"wrong", L"ﾋﾐﾂ三重県"}, {"right", L"ﾋﾐﾂ三重"}};
    for (const Row& row : rows) {
        ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル開く, 0);
        ASSERT_TRUE(running::AnswerFileDialog(program, extra.wstring())) << row.label;
        HWND prompt = running::WaitForOtherWindow(program, L"", 10000, kPasswordEdit);
        ASSERT_NE(prompt, nullptr) << row.label;
        EXPECT_NE(running::WindowTexts(prompt).find(L"追加.qnr"), std::wstring::npos);
        if (!row.typed) {
            ::PostMessageW(prompt, WM_COMMAND, IDCANCEL, 0);
            ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(prompt); }, 10000));
            ::Sleep(500);
            EXPECT_EQ(running::FrameTitle(program.frame), L"ポルタカード - [家族.qnr]");
            continue;
        }
        ::SetDlgItemTextW(prompt, kPasswordEdit, row.typed);
        if (std::wstring(row.typed) == L"ﾋﾐﾂ三重")
            pctest::SaveScreenshot(pctest::CaptureClient(prompt), "bookfile2-password-in-program");
        ::PostMessageW(prompt, WM_COMMAND, IDOK, 0);
        if (std::string(row.label) == "wrong") {
            // The refusal is said, the prompt stays for another try with its
            // field emptied, and the open book stays as it was.
            HWND box = nullptr;
            ASSERT_TRUE(pctest::WaitUntil(
                [&] {
                    for (HWND window : running::OtherWindows(program))
                        if (window != prompt)
                            box = window;
                    return box != nullptr;
                },
                10000))
                << Ascii(running::OtherWindowTexts(program));
            const std::wstring said = running::WindowTexts(box);
            EXPECT_NE(said.find(L"パスワードが違います"), std::wstring::npos) << Ascii(said);
            pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {prompt, box}), "file-dialog-wrong-password");
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(box); }, 10000));
            EXPECT_TRUE(::IsWindowVisible(prompt));
            wchar_t left[32] = {};
            ::GetDlgItemTextW(prompt, kPasswordEdit, left, 32);
            EXPECT_EQ(std::wstring(left), L"");
            EXPECT_EQ(running::FrameTitle(program.frame), L"ポルタカード - [家族.qnr]");
            ::PostMessageW(prompt, WM_COMMAND, IDCANCEL, 0);
            ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(prompt); }, 10000));
            ::Sleep(500);
            EXPECT_EQ(running::FrameTitle(program.frame), L"ポルタカード - [家族.qnr]");
        }
    }
    EXPECT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [追加.qnr]")) << Ascii(running::FrameTitle(program.frame));
    running::Close(program);
}

// 名前を付けて保存 and 読込 through the program's own file dialogs, into
// and out of a folder whose name needs a surrogate pair.
TEST_F(SaveQuestionInProgram, BookIsSavedAsAndOpenedThroughTheFileDialogs) {
    constexpr int kDetailsFileName = 11093;  // the save details that follow the file dialog
    const std::filesystem::path folder = dir.path() / L"𠮷田家";
    std::filesystem::create_directory(folder);
    const std::filesystem::path saved = folder / L"住所録（家族）.qnr";
    running::Program program = running::Launch(L"\"" + book.wstring() + L"\"");
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [家族.qnr]")) << running::FrameTitle(program.frame);

    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録名前を付けて保存, 0);
    HWND dialog = running::WaitForFileDialog(program);
    ASSERT_NE(dialog, nullptr);
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "file-dialog-save-book");
    // The name is typed without its extension: the dialog adds the book's.
    ASSERT_TRUE(running::AnswerFileDialog(dialog, (folder / L"住所録（家族）").wstring()));
    HWND details = running::WaitForOtherWindow(program, L"", 10000, kDetailsFileName);
    ASSERT_NE(details, nullptr) << Ascii(running::OtherWindowTexts(program));
    ::PostMessageW(details, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [住所録（家族）.qnr]"))
        << Ascii(running::FrameTitle(program.frame)) << " | " << Ascii(running::OtherWindowTexts(program));
    EXPECT_EQ(RecordsInFile(saved), 1);

    // Another book first, then the saved one again through 読込.
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, extra.wstring()));
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [追加.qnr]")) << Ascii(running::FrameTitle(program.frame));
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル開く, 0);
    dialog = running::WaitForFileDialog(program);
    ASSERT_NE(dialog, nullptr);
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "file-dialog-open-book");
    ASSERT_TRUE(running::AnswerFileDialog(dialog, saved.wstring()));
    EXPECT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [住所録（家族）.qnr]"))
        << Ascii(running::FrameTitle(program.frame));
    running::Close(program);
}

// F1 in the book's file dialogs asks for each dialog's topic: a new user's
// program has no help file, so it says so; the dialog stays until cancelled
// and the book is left as it was.
TEST(BookFileDialogsInProgram, F1AsksForTheDialogsHelpAndTheDialogStays) {
    const struct {
        UINT command;
        const char* shot;
    } cases[] = {
        {ID_住所録ファイル開く, "book-file-help-open"},
        {ID_住所録追加読込, "book-file-help-append"},
        {ID_住所録名前を付けて保存, "book-file-help-save-as"},
    };
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    const std::wstring title = running::FrameTitle(program.frame);
    for (const auto& c : cases)
        EXPECT_TRUE(running::F1InTheCommandsFileDialogSaysTheHelpFileIsMissing(program, c.command, c.shot))
            << c.shot << ": " << Ascii(running::OtherWindowTexts(program));
    EXPECT_TRUE(running::OtherWindows(program).empty()) << Ascii(running::OtherWindowTexts(program));
    EXPECT_EQ(running::FrameTitle(program.frame), title);
    running::Close(program);
}

// From a fresh start: 読込 with 参照読込 ticked in its 詳細 opens the book for
// reading only; 名前を付けて保存 onto a book of an earlier version asks
// first, "no" keeps the dialog and the old file, "yes" writes the book there.
TEST_F(SaveQuestionInProgram, BookOpenDetailsAndTheEarlierVersionQuestion) {
    constexpr int kOptionsButton = 2902, kOpenForcedEdit = 11091, kOpenReadOnly = 11092, kDetailsFileName = 11093;
    const std::filesystem::path older = dir.path() / L"髙橋家（平成）.qnr";
    {
        qn::vda::ContainerWriter writer(u"AddressV3.0");
        writer.AddStream(u"Contents", std::vector<std::uint8_t>{1, 2, 3});
        ASSERT_EQ(writer.Save(older), qn::vda::ContainerError::Ok);
    }
    const auto olderSize = std::filesystem::file_size(older);
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);

    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル開く, 0);
    HWND dialog = running::WaitForFileDialog(program);
    ASSERT_NE(dialog, nullptr) << Ascii(running::OtherWindowTexts(program));
    HWND detailsButton = ::GetDlgItem(dialog, kOptionsButton);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowVisible(detailsButton) != FALSE; }, 5000));
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "book-open-dialog");
    HWND details = nullptr;
    // A click the busy machine delivered before the dialog took input is clicked again.
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            ::PostMessageW(detailsButton, BM_CLICK, 0, 0);
            details = running::WaitForOtherWindow(program, L"", 2000, kOpenReadOnly);
            return details != nullptr;
        },
        15000))
        << Ascii(running::OtherWindowTexts(program));
    EXPECT_EQ(::IsDlgButtonChecked(details, kOpenForcedEdit), BST_UNCHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(details, kOpenReadOnly), BST_UNCHECKED);
    ::SendMessageW(::GetDlgItem(details, kOpenReadOnly), BM_CLICK, 0, 0);
    ASSERT_EQ(::IsDlgButtonChecked(details, kOpenReadOnly), BST_CHECKED);
    pctest::SaveScreenshot(pctest::CaptureClient(details), "book-open-details");
    ::PostMessageW(details, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(details); }, 10000));
    ASSERT_TRUE(running::AnswerFileDialog(dialog, book.wstring()));
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [<家族.qnr>]"))
        << Ascii(running::FrameTitle(program.frame)) << " | " << Ascii(running::OtherWindowTexts(program));

    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録名前を付けて保存, 0);
    dialog = running::WaitForFileDialog(program);
    ASSERT_NE(dialog, nullptr) << Ascii(running::OtherWindowTexts(program));
    const struct {
        int button;
        bool written;
    } answers[] = {{kNoButton, false}, {kYesButton, true}};
    for (const auto& answer : answers) {
        ::SendMessageW(::GetDlgItem(dialog, running::kFileNameBox), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>(older.wstring().c_str()));
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        HWND question = running::WaitForOtherWindow(program, L"以前のバージョンの住所録ファイル(*.qnr)");
        ASSERT_NE(question, nullptr) << Ascii(running::OtherWindowTexts(program));
        if (!answer.written)
            pctest::SaveScreenshot(pctest::CaptureClient(question), "book-open-earlier-version-question");
        ::PostMessageW(question, WM_COMMAND, answer.button, 0);
        ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(question); }, 10000));
        if (answer.written)
            break;
        // "No": the dialog stays for another name and the old book is as it was.
        pctest::PumpFor(300);
        EXPECT_TRUE(::IsWindowVisible(dialog));
        EXPECT_EQ(std::filesystem::file_size(older), olderSize);
    }
    HWND saveDetails = running::WaitForOtherWindow(program, L"", 10000, kDetailsFileName);
    ASSERT_NE(saveDetails, nullptr) << Ascii(running::OtherWindowTexts(program));
    ::PostMessageW(saveDetails, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [髙橋家（平成）.qnr]"))
        << Ascii(running::FrameTitle(program.frame)) << " | " << Ascii(running::OtherWindowTexts(program));
    EXPECT_EQ(RecordsInFile(older), 1);
    running::Close(program);
}

// From a fresh start, with the backup option as a new user has it: 上書き保存
// of a changed book keeps the file as it was beside it as "<name>.bak".
TEST_F(SaveQuestionInProgram, OverwritingABookKeepsTheFileBeforeAsBackup) {
    const std::filesystem::path backup = dir.path() / L"家族.qnr.bak";
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, book.wstring()));
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [家族.qnr]")) << Ascii(running::FrameTitle(program.frame));
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録追加読込, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, extra.wstring()));
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [家族.qnr *]")) << Ascii(running::FrameTitle(program.frame));
    EXPECT_FALSE(std::filesystem::exists(backup));

    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録上書き保存, 0);
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [家族.qnr]"))
        << Ascii(running::FrameTitle(program.frame)) << " | " << Ascii(running::OtherWindowTexts(program));
    running::Close(program);
    EXPECT_EQ(RecordsInFile(book), 3);
    EXPECT_EQ(RecordsInFile(backup), 1);
}

// The senders stored in the prefix's settings, by their key names.
int StoredSenderCount() {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\SENDERVIEWMANAGE", 0,
                        KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    DWORD count = 0;
    ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
    ::RegCloseKey(key);
    return static_cast<int>(count);
}

// A new book in the test's engine: a record per name, all at one address.
void NewBookOf(std::initializer_list<const char16_t*> names, const char16_t* address) {
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    for (const char16_t* name : names) {
        CSprData values;
        values.At(14).SetText(name);
        values.At(34).SetText(address);
        ASSERT_GT(ADL_ChgRecord(0, 2, values), 0);
    }
}

// A text address book (JAD) read through 読込 brings its records, and its
// sender is offered as a new one; 他形式で保存 writes one with the sender in use.
TEST_F(SaveQuestionInProgram, ATextBookBringsItsSenderAndIsWrittenWithOne) {
    const std::filesystem::path jad = dir.path() / L"差出人付き.jad";
    {
        ASSERT_NO_FATAL_FAILURE(NewBookOf({u"髙橋 一郎", u"ｶﾞｲﾄﾞ 太郎"}, u"三重県四日市市芝田1丁目2番3号"));
        CSprData sender;
        sender.At(14).SetText(u"髙橋 花子");
        sender.At(33).SetText(u"510-0822");
        sender.At(34).SetText(u"三重県四日市市芝田1丁目2番3号");
        sender.At(35).SetText(u"四日市の家");
        ASSERT_EQ(ADL_WriteJad(jad.c_str(), -2, sender), 0);
        ASSERT_EQ(ADL_TermJyusyo(), 0);
    }
    running::Program program = running::Launch(L"\"" + book.wstring() + L"\"");
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [家族.qnr]")) << running::FrameTitle(program.frame);
    const int sendersBefore = StoredSenderCount();

    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, jad.wstring()));
    HWND question = running::WaitForOtherWindow(program, L"差出人として登録しますか");
    ASSERT_NE(question, nullptr) << Ascii(running::OtherWindowTexts(program));
    EXPECT_NE(running::WindowTexts(question).find(L"髙橋 花子"), std::wstring::npos) << "names the sender";
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(question), "sender-from-text-book-question");
    ::PostMessageW(question, WM_COMMAND, kYesButton, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return StoredSenderCount() == sendersBefore + 1; }, 10000))
        << sendersBefore << " " << StoredSenderCount();

    // Written again with the sender in use, as the displayed records.
    const std::filesystem::path written = dir.path() / L"書き出し.JAD";
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録他形式で保存, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, written.wstring()));
    EXPECT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(written); }, 10000));
    EXPECT_EQ(running::WaitForOtherWindow(program, L"保存項目", 1000), nullptr) << "a text book asks for no fields";
    ::PostMessageA(program.frame, WM_CLOSE, 0, 0);
    if (HWND save = running::WaitForOtherWindow(program, L"保存しますか", 3000))
        ::PostMessageW(save, WM_COMMAND, kNoButton, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);

    ASSERT_EQ(ADL_InitJyusyo(), 0);
    CSprData senders;
    ASSERT_EQ(ADL_ReadJad(written.c_str(), 0, senders), 0);
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, -2), 2);
    EXPECT_EQ(senders.Count(), 1) << "the sender in use";
    ADL_TermJyusyo();
}

// A book of the exchange kind opens through 開く in a program started with
// nothing prepared; records appended to it are saved back in its own kind
// when the close question is answered yes.
TEST_F(SaveQuestionInProgram, AnExchangeBookOpensAndIsSavedInItsKind) {
    const std::filesystem::path jax = dir.path() / L"交換.jax";
    {
        ASSERT_NO_FATAL_FAILURE(NewBookOf({u"佐藤 花子", u"長谷川 悟"}, u"沖縄県那覇市久茂地1-1-1"));
        ASSERT_EQ(ADL_WriteJyusyoJAX(jax.c_str(), L"", 0, L"", L""), 0);
        ASSERT_EQ(ADL_TermJyusyo(), 0);
    }
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, jax.wstring()));
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [交換.jax]"))
        << Ascii(running::FrameTitle(program.frame)) << Ascii(running::OtherWindowTexts(program));
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録追加読込, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, extra.wstring()));
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [交換.jax *]")) << Ascii(running::FrameTitle(program.frame));
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "exchange-book-appended");
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND box = running::WaitForOtherWindow(program, L"変更を保存しますか");
    ASSERT_NE(box, nullptr) << Ascii(running::OtherWindowTexts(program));
    ::PostMessageW(box, WM_COMMAND, kYesButton, 0);
    EXPECT_EQ(program.process.WaitForExit(20000), 0u) << Ascii(running::OtherWindowTexts(program));

    EXPECT_EQ(RecordsInFile(jax), -1) << "still not a native book";
    ASSERT_EQ(ADL_ReadJyusyoJAX(jax.c_str(), L"", 1, 1), 1);
    EXPECT_EQ(ADL_IsJAXFileNow(), 1);
    std::vector<std::u16string> names;
    for (int rid = ADL_GetRidTop(-2, -2, -2); rid > 0; rid = ADL_GetRidNext(rid, -3, -3, -1)) {
        CSprData value;
        ADL_GetRecordItem(rid, 2, 14, value);
        names.push_back(std::u16string(value.ToText().Str()));
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"佐藤 花子", u"長谷川 悟", u"𠮷田 花子", u"三重 四日市"}));
    ADL_TermJyusyo();
}

// Books of the first version, of each of its three kinds, opened through
// 開く in a program started with nothing prepared: the program names the
// format it cannot read (no conversion question comes first) and the book
// opened before stays open and unchanged.
TEST_F(SaveQuestionInProgram, FirstVersionBooksAreNamedAsNotReadAndTheOpenBookStays) {
    running::Program program = running::Launch(L"\"" + book.wstring() + L"\"");
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [家族.qnr]")) << Ascii(running::FrameTitle(program.frame));
    const struct {
        const wchar_t* name;
        const char16_t* kind;
    } books[] = {
        {L"三重の親戚.adm", u"AddressSimpleV1.0"},
        {L"年賀状名簿1995.ads", u"AddressStandardV1.0"},
        {L"会社関係.adc", u"AddressCustomizedV1.0"},
    };
    for (const auto& old : books) {
        const std::filesystem::path file = dir.path() / old.name;
        qn::vda::ContainerWriter writer(old.kind);
        writer.AddStream(u"Contents", std::vector<std::uint8_t>{0x81, 0x40, 0x00, 0x01});
        ASSERT_EQ(writer.Save(file), qn::vda::ContainerError::Ok);
        ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル開く, 0);
        ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring())) << Ascii(running::OtherWindowTexts(program));
        HWND box = running::WaitForOtherWindow(program, L"以前のバージョンの住所録の形式のファイルは");
        ASSERT_NE(box, nullptr) << Ascii(running::OtherWindowTexts(program));
        if (old.kind == std::u16string_view(u"AddressStandardV1.0"))
            pctest::SaveScreenshot(pctest::CaptureClient(box), "old-book-not-read");
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(box); }, 10000));
        EXPECT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [家族.qnr]")) << Ascii(running::FrameTitle(program.frame));
    }
    running::Close(program);
    EXPECT_EQ(RecordsInFile(book), 1);
}

// In the running program the options dialog's check boxes are windows that
// the dialog reads on OK: a box the user clicks is stored, and shows so the
// next time the dialog opens.
TEST_F(SaveQuestionInProgram, AnOptionClickedInTheProgramIsStored) {
    constexpr int kReadingBox = 10201;  // フリガナ自動入力
    running::Program program = running::Launch(L"\"" + book.wstring() + L"\"");
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [家族.qnr]")) << running::FrameTitle(program.frame);
    const auto openBox = [&]() -> HWND {
        ::PostMessageW(program.frame, WM_COMMAND, ID_住所録オプション, 0);
        HWND box = nullptr;
        pctest::WaitUntil(
            [&] {
                for (HWND window : running::OtherWindows(program))
                    if ((box = pctest::FindDescendantById(window, kReadingBox)) != nullptr)
                        return true;
                return false;
            },
            10000);
        return box;
    };
    const auto closeWithOk = [](HWND box) {
        ::PostMessageW(::GetAncestor(box, GA_ROOT), WM_COMMAND, IDOK, 0);
        pctest::WaitUntil([&] { return !::IsWindow(box); }, 5000);
    };
    HWND box = openBox();
    ASSERT_NE(box, nullptr) << Ascii(running::OtherWindowTexts(program));
    const LRESULT before = ::SendMessageW(box, BM_GETCHECK, 0, 0);
    ::SendMessageW(box, BM_CLICK, 0, 0);
    closeWithOk(box);
    box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(::SendMessageW(box, BM_GETCHECK, 0, 0), before);
    // Put it back for the other tests of this prefix.
    ::SendMessageW(box, BM_CLICK, 0, 0);
    closeWithOk(box);
    running::Close(program);
}

// The save details and the password typed as a user types them, with
// characters code page 932 has no form for: the title, the keywords and the
// password keep them, and the book opens again with that password.
TEST_F(SaveQuestionInProgram, SaveDetailsAndPasswordKeepWhatIsTyped) {
    constexpr int kDetailsTitle = 11094, kDetailsKeyword = 11095, kDetailsPasswordOn = 11096,
                  kDetailsPassword = 11097;
    const std::wstring title = L"髙橋家の住所録", keyword = L"𠮷田 親戚", password = L"𠮷ﾋﾐﾂ三重";
    const std::filesystem::path saved = dir.path() / L"髙橋家.qnr";
    running::Program program = running::Launch(L"\"" + book.wstring() + L"\"");
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [家族.qnr]")) << running::FrameTitle(program.frame);
    // Typed into a field of a dialog of the program and read back from it; a
    // password field is proved by the book it opens, not by its text.
    const auto type = [](HWND dialog, int id, const std::wstring& text, bool readBack = true) {
        HWND edit = ::GetDlgItem(dialog, id);
        ASSERT_NE(edit, nullptr) << id;
        running::PostTypedText(edit, text);
        if (!readBack) {
            pctest::WaitUntil([] { return false; }, 500);
            return;
        }
        wchar_t shown[64] = {};
        EXPECT_TRUE(pctest::WaitUntil(
            [&] {
                ::SendMessageW(edit, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(shown));
                return text == shown;
            },
            5000))
            << id << ": " << Ascii(shown);
    };

    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録名前を付けて保存, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, saved.wstring()));
    HWND details = running::WaitForOtherWindow(program, L"", 10000, kDetailsTitle);
    ASSERT_NE(details, nullptr) << Ascii(running::OtherWindowTexts(program));
    ::SetDlgItemTextW(details, kDetailsTitle, L"");
    ::SetDlgItemTextW(details, kDetailsKeyword, L"");
    type(details, kDetailsTitle, title);
    type(details, kDetailsKeyword, keyword);
    ::SendMessageW(::GetDlgItem(details, kDetailsPasswordOn), BM_CLICK, 0, 0);
    type(details, kDetailsPassword, password, false);
    ::PostMessageW(details, WM_COMMAND, IDOK, 0);
    // Typed a second time into the confirmation.
    HWND confirm = running::WaitForOtherWindow(program, L"確認ﾊﾟｽﾜｰﾄﾞ", 10000, kPasswordEdit);
    ASSERT_NE(confirm, nullptr) << Ascii(running::OtherWindowTexts(program));
    type(confirm, kPasswordEdit, password, false);
    ::PostMessageW(confirm, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [髙橋家.qnr]"))
        << Ascii(running::FrameTitle(program.frame)) << " | " << Ascii(running::OtherWindowTexts(program));

    // The file holds the texts as typed and opens with the password only.
    EXPECT_LT(ADL_ReadJyusyo(saved.c_str(), L"?ﾋﾐﾂ三重", 1, 1, 0), 0);
    ADL_TermJyusyo();
    ASSERT_GE(ADL_ReadJyusyo(saved.c_str(), password.c_str(), 1, 1, 0), 0);
    CSprString storedTitle, storedKeyword;
    ADL_GetFileTitle(storedTitle);
    ADL_GetFileKeyword(storedKeyword);
    EXPECT_EQ(std::wstring(storedTitle.View().begin(), storedTitle.View().end()), title);
    EXPECT_EQ(std::wstring(storedKeyword.View().begin(), storedKeyword.View().end()), keyword);
    ADL_TermJyusyo();

    // Another book, then this one again through 読込 and its password prompt.
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, extra.wstring()));
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [追加.qnr]")) << Ascii(running::FrameTitle(program.frame));
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, saved.wstring()));
    HWND prompt = running::WaitForOtherWindow(program, L"", 10000, kPasswordEdit);
    ASSERT_NE(prompt, nullptr) << Ascii(running::OtherWindowTexts(program));
    type(prompt, kPasswordEdit, password, false);
    ::PostMessageW(prompt, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [髙橋家.qnr]")) << Ascii(running::FrameTitle(program.frame));
    running::Close(program);
}

}  // namespace

namespace {

constexpr int kNaviNewBookRadio = 11160, kNaviVariantList = 11190, kNaviOtherList = 11155, kMessageOk = 1008;

std::wstring WindowCaption(HWND window) {
    wchar_t caption[256] = {};
    ::GetWindowTextW(window, caption, 256);
    return caption;
}

}  // namespace

// 他形式の取り込みナビ in the running program, on the lists installed beside
// it: the formats, the CSV steps with a new book chosen, the open dialog on
// CSV files, the column mapping with the file's headings placed, and the
// records in the new book that the close question saves.
TEST_F(SaveQuestionInProgram, ImportNavigatorLeadsFromTheKindOfBookToItsRecords) {
    const std::filesystem::path csv = dir.path() / L"𠮷田家の名簿.csv";
    pctest::WriteFileBytes(csv, "\xEF\xBB\xBF"
                                "氏名,フリガナ,郵便番号,住所1,住所2,電話,備考\r\n"
                                "𠮷田 花子,ﾖｼﾀﾞ ﾊﾅｺ,510-0001,三重県四日市市八田1-2-3,ｶﾞｸｴﾝﾊｲﾂ 201号,059-331-0000,"
                                "\"年賀状は手書きで\r\n元旦に届くように\"\r\n"
                                "髙橋 一郎,ﾀｶﾊｼ ｲﾁﾛｳ,514-0004,三重県津市栄町1-1,,059-224-0000,\r\n");
    const std::filesystem::path saved = dir.path() / L"名簿から.qnr";
    running::Program program = running::Launch(L"\"" + book.wstring() + L"\"");
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [家族.qnr]")) << running::FrameTitle(program.frame);

    ::PostMessageW(program.frame, WM_COMMAND, ID_他形式の取り込み, 0);
    HWND formats = running::WaitForOtherWindow(program, L"取り込む住所録の形式を選んで");
    ASSERT_NE(formats, nullptr) << running::OtherWindowTexts(program);
    ::WaitForInputIdle(program.process.Handle(), 5000);
    ::RedrawWindow(formats, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(formats), "import-navi-program-formats");
    ::PostMessageW(formats, WM_COMMAND, IDOK, 0);  // the first, the CSV, is chosen

    HWND steps = running::WaitForOtherWindow(program, L"", 10000, kNaviVariantList);
    ASSERT_NE(steps, nullptr) << running::OtherWindowTexts(program);
    EXPECT_EQ(WindowCaption(steps), L"他形式の取り込みナビ - CSV形式");
    ::WaitForInputIdle(program.process.Handle(), 5000);
    ::RedrawWindow(steps, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(steps), "import-navi-program-steps");
    ::SendMessageW(::GetDlgItem(steps, kNaviNewBookRadio), BM_CLICK, 0, 0);
    ::PostMessageW(steps, WM_COMMAND, IDOK, 0);

    HWND files = running::WaitForFileDialog(program);
    ASSERT_NE(files, nullptr) << running::OtherWindowTexts(program);
    // The type box stands on CSV, the second of the kinds a book is read from.
    HWND types = ::GetDlgItem(files, running::kFileTypeBox);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(types, CB_GETCURSEL, 0, 0) == 1; }, 5000))
        << ::SendMessageW(types, CB_GETCURSEL, 0, 0);
    ASSERT_TRUE(running::AnswerFileDialog(files, csv.wstring()));

    HWND mapping = running::WaitForOtherWindow(program, L"", 10000, 11011);
    ASSERT_NE(mapping, nullptr) << running::OtherWindowTexts(program);
    EXPECT_NE(WindowCaption(mapping).find(L"𠮷田家の名簿.csv"), std::wstring::npos);
    // The items and the file's columns are listed once the dialog stands.
    EXPECT_TRUE(pctest::WaitUntil(
        [&] { return ::SendMessageW(::GetDlgItem(mapping, 11152), LVM_GETITEMCOUNT, 0, 0) > 0; }, 10000));
    ::WaitForInputIdle(program.process.Handle(), 5000);
    ::RedrawWindow(mapping, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(mapping), "import-navi-program-mapping");
    ::PostMessageW(mapping, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return running::FrameTitle(program.frame) != L"ポルタカード - [家族.qnr]"; },
                                  10000))
        << running::FrameTitle(program.frame);
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "import-navi-program-book");

    // The new book has no file: the close question saves it under a name.
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"名前を付けて保存しますか");
    ASSERT_NE(question, nullptr) << running::OtherWindowTexts(program);
    ::PostMessageW(question, WM_COMMAND, kYesButton, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, saved.wstring())) << running::OtherWindowTexts(program);
    HWND details = running::WaitForOtherWindow(program, L"", 10000, 11093);  // the save details
    ASSERT_NE(details, nullptr) << running::OtherWindowTexts(program);
    ::PostMessageW(details, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(program.process.WaitForExit(20000), 0u) << running::OtherWindowTexts(program);
    program = running::Program{};

    ASSERT_GE(ADL_ReadJyusyo(saved.c_str(), L"", 1, 1, 0), 0);
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, -2), 2) << "the headings are not a record";
    std::vector<std::u16string> names;
    for (int rid = ADL_GetRidTop(-2, -2, -2); rid > 0; rid = ADL_GetRidNext(rid, -3, -3, -1)) {
        CSprData name;
        if (ADL_GetRecordItem(rid, 2, 14, name))
            names.push_back(name.ToText().Str());
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"𠮷田 花子", u"髙橋 一郎"}));
    ADL_TermJyusyo();
}

// その他の形式 lists what the open dialog also reads and the mail programs'
// books last; these open the mail import wizard, and the open book stays as
// it was when the wizard is cancelled.
TEST_F(SaveQuestionInProgram, ImportNavigatorLeadsToTheMailBookWizard) {
    running::Program program = running::Launch(L"\"" + book.wstring() + L"\"");
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [家族.qnr]")) << running::FrameTitle(program.frame);
    ::PostMessageW(program.frame, WM_COMMAND, ID_他形式の取り込み, 0);
    HWND formats = running::WaitForOtherWindow(program, L"取り込む住所録の形式を選んで");
    ASSERT_NE(formats, nullptr) << running::OtherWindowTexts(program);
    // その他の形式 is the last picture of the list installed with the program.
    HWND pictures = ::GetDlgItem(formats, 11161);
    const int count = static_cast<int>(::SendMessageW(pictures, LVM_GETITEMCOUNT, 0, 0));
    ASSERT_GT(count, 1);
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ASSERT_TRUE(pctest::SendWithBufferInProcess(pictures, LVM_SETITEMSTATE, static_cast<WPARAM>(count - 1), &state,
                                                sizeof state, nullptr));
    ::PostMessageW(formats, WM_COMMAND, IDOK, 0);

    HWND others = running::WaitForOtherWindow(program, L"", 10000, kNaviOtherList);
    ASSERT_NE(others, nullptr) << running::OtherWindowTexts(program);
    HWND list = ::GetDlgItem(others, kNaviOtherList);
    const int lines = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    ASSERT_GT(lines, 1);
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(lines - 1), 0);
    pctest::SaveScreenshot(pctest::CaptureClient(others), "import-navi-program-other");
    ::PostMessageW(others, WM_COMMAND, IDOK, 0);
    HWND wizard = running::WaitForOtherWindow(program, L"取り込めるアドレス帳");
    ASSERT_NE(wizard, nullptr) << running::OtherWindowTexts(program);
    pctest::SaveScreenshot(pctest::CaptureClient(wizard), "import-navi-program-mail");
    ::PostMessageW(wizard, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [家族.qnr]")) << running::FrameTitle(program.frame);
    running::Close(program);
}
