// 宛先を指定してメール送信 in the running program, from a fresh start on a
// book with mail addresses: the selected record comes ticked, another
// addressee is ticked in the dialog, and the installed mail program gets a
// message to exactly those; in the front mode the card shown goes with it as
// a picture in the format chosen. With both mail programs installed the
// first message asks which one sends, and the choice is kept.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MailProgramForTest.h"
#include "RunningProgram.h"
#include "ShownCard.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/AddressProgramKit.h"
#include "addressbook/Adl.h"
#include "commands/CommandIds.h"
#include "runtime/core/SprArray.h"
#include "uilib/text/WideString.h"

namespace {

namespace fs = std::filesystem;

constexpr int kList = 11110, kNoFile = 11107, kCardFile = 11109, kFormat = 11122;
constexpr int kKazeyumi = 11172, kNugaa = 11174;

// Four people: two mail addresses at home and one at work for the first, none
// for the second, one at work for the third and fourth.
int FillMailBook(int count) {
    const struct {
        const char16_t* name;
        std::vector<std::pair<int, const char16_t*>> mails;
    } people[] = {
        {u"斎藤　恵子", {{42, u"keiko@example.jp"}, {43, u"keiko.saito@mobile.example.ne.jp"},
                        {58, u"k-saito@kaisha.example.co.jp"}}},
        {u"渡辺　誠", {}},
        {u"髙橋　一郎", {{58, u"ichiro.takahashi@example.co.jp"}}},
        {u"比嘉　翔", {{59, u"sho.higa@okinawa.example.jp"}}},
    };
    int written = 0;
    for (const auto& person : people) {
        if (written == count)
            break;
        CSprData values;
        auto& list = values.MakeAssoc();
        list.Insert(qn::spr::Key::Int(14)).SetText(person.name);
        for (const auto& [item, address] : person.mails)
            list.Insert(qn::spr::Key::Int(item)).SetText(address);
        written += ADL_ChgRecord(0, 2, values, 0) > 0 ? 1 : 0;
    }
    return written;
}

void Key(HWND control, UINT key) {
    ::PostMessageW(control, WM_KEYDOWN, key, 0);
    ::PostMessageW(control, WM_KEYUP, key, 0xC0000000);
}

std::vector<bool> Ticks(HWND list) {
    std::vector<bool> ticks;
    for (int i = 0; i < ListView_GetItemCount(list); ++i)
        ticks.push_back(ListView_GetCheckState(list, i) != 0);
    return ticks;
}

HWND WaitForMailDialog(const running::Program& program) {
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kList);
    return dialog && pctest::WaitUntil([&] { return ::IsWindowVisible(dialog) != FALSE; }, 5000) ? dialog : nullptr;
}

// The program started on a new book of the four people, with the
// addressee dialog as a new user finds it; no frame when either failed.
running::Program StartOnTheMailBook(const pctest::TempDir& dir) {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\76");
    const fs::path book = dir.path() / L"三重の友人.qnr";
    if (!addressprogram::WriteSampleBook(book, 4, &FillMailBook))
        return {};
    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    if (!grid)
        return {};  // the program is ended as it goes
    return program;
}

std::string Template(const std::wstring& addressees) {
    return WideToCp932(L"To: " + addressees + L"\nX-QnvMail-Template-Style: not set body\n");
}

TEST(MailToAddresseesProgram, TheChosenAddresseesGetTheMessageAndTheCardShownGoesWithIt) {
    pctest::TempDir dir;
    const mailtest::MailProgramForTest mail(dir);
    running::Program program = StartOnTheMailBook(dir);
    ASSERT_NE(program.frame, nullptr);

    // The first record is chosen in the book; the dialog lists every address.
    ::PostMessageW(program.frame, WM_COMMAND, ID_レコード選択, 0);
    ::PostMessageW(program.frame, WM_COMMAND, ID_宛先を指定してメール送信, 0);
    HWND dialog = WaitForMailDialog(program);
    ASSERT_NE(dialog, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    HWND list = ::GetDlgItem(dialog, kList);
    EXPECT_EQ(Ticks(list), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, kCardFile))) << "no card in the address book";
    EXPECT_EQ(::SendDlgItemMessageW(dialog, kNoFile, BM_GETCHECK, 0, 0), BST_CHECKED);

    // 髙橋's address ticked from the keyboard, 斎藤's mobile address unticked.
    Key(list, VK_HOME);
    Key(list, VK_DOWN);
    Key(list, VK_SPACE);
    Key(list, VK_DOWN);
    Key(list, VK_DOWN);
    Key(list, VK_SPACE);
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return Ticks(list) == std::vector<bool>{true, false, true, true, false}; }, 10000));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "mail-to-addressees");
    ::PostMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    std::vector<std::wstring> given;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (given = mail.Given()).size() == 1; }, 20000))
        << WideToCp932(running::OtherWindowTexts(program)) << " given " << given.size();
    EXPECT_EQ(pctest::ReadFileBytes(given[0]),
              Template(L"斎藤　恵子<keiko@example.jp>,斎藤　恵子<k-saito@kaisha.example.co.jp>,"
                       L"髙橋　一郎<ichiro.takahashi@example.co.jp>"));
    const fs::path firstMessage = given[0];
    fs::remove(mail.folder / L"arguments.txt");

    // In the front mode the new card goes along, written as JPEG.
    ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardView(program.frame) != nullptr; }, 10000));
    ::PostMessageW(program.frame, WM_COMMAND, ID_宛先を指定してメール送信, 0);
    dialog = WaitForMailDialog(program);
    ASSERT_NE(dialog, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_EQ(::SendDlgItemMessageW(dialog, kCardFile, BM_GETCHECK, 0, 0), BST_CHECKED);
    ::SendDlgItemMessageW(dialog, kFormat, CB_SETCURSEL, 1, 0);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "mail-to-addressees-card");
    ::PostMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return (given = mail.Given()).size() == 2; }, 20000))
        << WideToCp932(running::OtherWindowTexts(program)) << " given " << given.size();
    EXPECT_EQ(pctest::ReadFileBytes(given[0]),
              Template(L"斎藤　恵子<keiko@example.jp>,斎藤　恵子<keiko.saito@mobile.example.ne.jp>,"
                       L"斎藤　恵子<k-saito@kaisha.example.co.jp>"))
        << "the ticks follow the book's selection again";
    EXPECT_EQ(fs::path(given[1]).extension(), L".jpg");
    const std::string picture = pctest::ReadFileBytes(given[1]);
    ASSERT_GT(picture.size(), 1000u);
    EXPECT_EQ(picture.substr(0, 2), "\xFF\xD8") << "a JPEG picture";
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));

    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
    running::ForgetStartAddressBook();  // the book goes with the test's folder
    EXPECT_FALSE(fs::exists(given[1])) << "the picture made for the message goes when the program ends";
    std::error_code error;
    fs::remove(given[0], error);
    fs::remove(firstMessage, error);
}

TEST(MailToAddresseesProgram, WithBothMailProgramsTheFirstMessageAsksWhichOneSends) {
    pctest::TempDir dir;
    const mailtest::MailProgramForTest mail(dir, true);
    running::Program program = StartOnTheMailBook(dir);
    ASSERT_NE(program.frame, nullptr);

    std::vector<std::wstring> messages;
    for (int send = 0; send < 2; ++send) {
        ::PostMessageW(program.frame, WM_COMMAND, ID_レコード選択, 0);  // 斎藤 on, then off again
        ::PostMessageW(program.frame, WM_COMMAND, ID_宛先を指定してメール送信, 0);
        HWND dialog = WaitForMailDialog(program);
        ASSERT_NE(dialog, nullptr) << WideToCp932(running::OtherWindowTexts(program));
        HWND list = ::GetDlgItem(dialog, kList);
        Key(list, VK_END);
        Key(list, VK_SPACE);  // 比嘉
        ASSERT_TRUE(pctest::WaitUntil([&] { return Ticks(list).size() == 5 && Ticks(list)[4]; }, 10000));
        ::PostMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        if (send == 0) {
            // メールソフトの選択: ヌガー, chosen from the keyboard.
            HWND choice = running::WaitForOtherWindow(program, L"メール送信に使用するソフト", 10000);
            ASSERT_NE(choice, nullptr) << WideToCp932(running::OtherWindowTexts(program));
            Key(::GetDlgItem(choice, kKazeyumi), VK_DOWN);
            ASSERT_TRUE(pctest::WaitUntil(
                [&] { return ::SendDlgItemMessageW(choice, kNugaa, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 10000));
            pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog, choice}), "mail-program-choice");
            ::PostMessageW(::GetDlgItem(choice, IDOK), BM_CLICK, 0, 0);
        }
        std::vector<std::wstring> given;
        ASSERT_TRUE(pctest::WaitUntil(
            [&] { return (given = mail.SecondGiven()).size() == 1 && (messages.empty() || given[0] != messages[0]); },
            20000))
            << "send " << send << ": " << WideToCp932(running::OtherWindowTexts(program));
        messages.push_back(given[0]);
        EXPECT_TRUE(mail.Given().empty()) << "the first program is not started";
    }
    EXPECT_EQ(pctest::ReadFileBytes(messages[0]),
              Template(L"斎藤　恵子<keiko@example.jp>,斎藤　恵子<keiko.saito@mobile.example.ne.jp>,"
                       L"斎藤　恵子<k-saito@kaisha.example.co.jp>,比嘉　翔<sho.higa@okinawa.example.jp>"));
    EXPECT_EQ(pctest::ReadFileBytes(messages[1]), Template(L"比嘉　翔<sho.higa@okinawa.example.jp>"))
        << "the second message goes to the program chosen without asking";
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));

    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
    running::ForgetStartAddressBook();  // the book goes with the test's folder
    std::error_code error;
    for (const std::wstring& message : messages)
        fs::remove(message, error);
}

}  // namespace
