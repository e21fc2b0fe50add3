// The maker's mail programs: the message template written for them, and the
// chosen program started with the template and the file to attach. A
// stand-in copied under the first program's name, in the folder setup names
// for it, records what it was given.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "common/WindowTestKit.h"
#include "services/commands/MailProgram.h"
#include "services/content/FileHelpers.h"
#include "services/settings/LinkedSoftSettings.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"
#include "tests/app/SettingsTestRoot.h"

namespace {

constexpr wchar_t kSetupKey[] = L"SOFTWARE\\Corvanta\\Common\\SETUP\\Folder";

std::string Bytes(const std::wstring& text) { return WideToCp932(text); }

std::vector<std::wstring> Lines(const std::filesystem::path& file) {
    const std::string bytes = pctest::ReadFileBytes(file);
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);
    std::vector<std::wstring> lines;
    size_t start = 0;
    // A line counts only once its line break is written, so a record caught half-written gives
    // fewer lines and the waiting tests read it again.
    for (size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Setup's "Internet" folder for the test's time, and settings of its own.
class InstalledFolder {
public:
    // m_settings is built before this body runs and goes after the destructor's, so the test's own
    // settings are in place for as long as the registry value is. The size of a REG_SZ value is in
    // bytes and takes in the ending null.
    explicit InstalledFolder(const std::wstring& folder) {
        ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, kSetupKey, L"Internet", REG_SZ, folder.c_str(),
                          static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
    }
    ~InstalledFolder() { ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSetupKey, L"Internet"); }

private:
    SettingsTestRoot m_settings;
};

TEST(MailProgram, TemplatesTakeTheFirstFreeNumberAndNameTheAddressees) {
    pctest::TempDir dir;
    struct Case {
        std::wstring addresses;
        std::wstring name;
    };
    // The files of earlier cases stay in the folder, so the numbers run on from 1 to 3. Empty
    // addresses still give a template, with nothing after "To: ".
    const Case cases[] = {
        {L"山田 太郎<taro@example.jp>", L"メール1.vmt"},
        {L"佐藤 花子<hanako@example.jp>,髙橋 一郎<ichiro@example.ne.jp>", L"メール2.vmt"},
        {L"", L"メール3.vmt"},
    };
    for (const Case& c : cases) {
        const std::wstring path = WriteMailTemplate(dir.path().wstring(), c.addresses);
        ASSERT_EQ(std::filesystem::path(path).filename().wstring(), c.name);
        EXPECT_EQ(pctest::ReadFileBytes(path),
                  "To: " + Bytes(c.addresses) + "\nX-QnvMail-Template-Style: not set body\n");
    }
    // A gap is filled first.
    std::filesystem::remove(dir.path() / L"メール2.vmt");
    EXPECT_EQ(std::filesystem::path(WriteMailTemplate(dir.path().wstring(), L"a@example.jp")).filename().wstring(),
              L"メール2.vmt");
}

// Every character reaches the template as itself or none is written: the
// code page's own rarer characters are kept byte for byte.
TEST(MailProgram, AddressesTheTemplatesCodePageCannotHoldWriteNoTemplate) {
    pctest::TempDir dir;
    // The first character the code page cannot hold, or 0 when all of them fit. It is a char32_t
    // because 0x20BB7 takes two wchar_t units, 0xD842 and 0xDFB7, and must be reported as one
    // character.
    const struct {
        const wchar_t* addresses;
        char32_t outside;
    } cases[] = {
        {L"𠮷田 花子<hanako@example.jp>", 0x20BB7},
        {L"山田 太郎<taro@example.jp>,Müller<hans@example.de>", 0xFC},
        {L"剝山 誠<makoto@example.jp>", 0x525D},
        {L"髙橋 一郎<ichiro@example.jp>,德永 ①<tokunaga@example.jp>", 0},
        {L"ｻｲﾄｳ ｹｲｺ<keiko@example.jp>", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstCharOutsideMailTemplate(c.addresses), c.outside) << Bytes(c.addresses);
        const std::wstring path = WriteMailTemplate(dir.path().wstring(), c.addresses);
        if (c.outside) {
            EXPECT_EQ(path, L"") << Bytes(c.addresses);
            continue;
        }
        ASSERT_NE(path, L"");
        const std::string bytes = pctest::ReadFileBytes(path);
        // Decoded back and compared with the wide text, so a look-alike put in place of a
        // character would show.
        EXPECT_EQ(Cp932ToWide(bytes), L"To: " + std::wstring(c.addresses) + L"\nX-QnvMail-Template-Style: not set body\n");
        // Templates that were rightly written are removed, so the check after the loop shows that
        // the refused addresses left no file behind, not even an empty one.
        std::filesystem::remove(path);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(MailProgram, AddressesWithALineBreakWriteNoTemplate) {
    pctest::TempDir dir;
    // A line break would end the To line and make the rest a header of its own, as the Bcc here. A
    // carriage return or a line feed alone is enough to refuse.
    for (const wchar_t* addresses : {L"a@example.jp\nBcc: b@example.jp", L"a@example.jp\rX: y", L"\n"}) {
        EXPECT_EQ(WriteMailTemplate(dir.path().wstring(), addresses), L"");
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
}

TEST(MailProgram, NoMailProgramInstalledStartsNothingAndChoosesNothing) {
    pctest::TempDir dir;
    // The setup value is there but its folder holds no program: it is the program's file that
    // counts.
    InstalledFolder installed(dir.path().wstring());
    EXPECT_EQ(DetectMailPrograms(), 0);
    EXPECT_FALSE(SendMailToAddresses(L"山田 太郎<taro@example.jp>", L""));
    EXPECT_EQ(GetMailSoftware(), 0);
}

TEST(MailProgram, TheInstalledProgramGetsTheTemplateAndTheAttachmentAndBecomesTheChoice) {
    pctest::TempDir dir;
    // Spaces and Japanese in both the program's folder and the picture's name, so that either path
    // would fall apart if it were not quoted.
    const std::filesystem::path folder = dir.path() / L"メール ソフト";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(pctest::WindowsPath(pctest::PathFromEnvironment("PC_TOOL_STAND_IN")),
                               folder / L"QnvMail.exe");
    InstalledFolder installed(folder.wstring());
    ASSERT_EQ(DetectMailPrograms(), 1);
    const std::filesystem::path picture = dir.path() / L"年賀 2027.jpg";
    pctest::WriteFileBytes(picture, "jpeg");

    ASSERT_TRUE(SendMailToAddresses(L"山田 太郎<taro@example.jp>", picture.wstring()));
    EXPECT_EQ(GetMailSoftware(), 1);
    const std::filesystem::path record = folder / L"arguments.txt";
    // The program runs on its own and may not have written anything when the call returns. The
    // first wait is for its start, the second for both lines: the template, then the picture.
    ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(record); }, 15000));
    std::vector<std::wstring> got;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (got = Lines(record)).size() == 2; }, 5000));
    EXPECT_TRUE(got[1] == picture.wstring());
    EXPECT_EQ(std::filesystem::path(got[0]).extension().wstring(), L".vmt");
    EXPECT_EQ(pctest::ReadFileBytes(got[0]),
              "To: " + Bytes(L"山田 太郎<taro@example.jp>") + "\nX-QnvMail-Template-Style: not set body\n");
    std::filesystem::remove(got[0]);
}

std::vector<std::wstring> g_messages;

// Called while the message box is open. The close is posted, not sent, so the box handles it after
// this function has returned; without it the box would wait for a user.
void RecordMessage(HWND dialog, const MessageBoxData& data) {
    std::wstring text;
    for (int i = 0; i < data.lineCount; ++i)
        text += Cp932ToWide(data.lines[i].GetString());
    g_messages.push_back(text);
    ::PostMessageW(dialog, WM_CLOSE, 0, 0);
}

// The second program chosen but gone: the first is started instead, and the
// user is told which took its place.
TEST(MailProgram, AChosenProgramThatIsGoneGivesWayToTheOtherWithANotice) {
    // The notice's text is compared word for word, so the tables loaded so far give way to the one
    // the test names.
    FreeMessageTables();
    AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str());
    SetMessageBoxObserver(&RecordMessage);
    g_messages.clear();
    pctest::TempDir dir;
    std::filesystem::copy_file(pctest::WindowsPath(pctest::PathFromEnvironment("PC_TOOL_STAND_IN")),
                               dir.path() / L"QnvMail.exe");
    InstalledFolder installed(dir.path().wstring());
    // Comes after InstalledFolder, so that the choice goes into the test's own settings. Only the
    // first program was copied, so choice 2 cannot be started.
    SetMailSoftware(2);
    ASSERT_EQ(GetMailSoftware(), 2);

    EXPECT_TRUE(SendMailToAddresses(L"佐藤 花子<hanako@example.jp>", L""));
    // Cleared before the ASSERT below, which leaves the test at once when it fails and would leave
    // the observer set for later tests.
    SetMessageBoxObserver(nullptr);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_TRUE(g_messages[0] == L"ヌガーが見つからないため、Kazeyumiでメールを作成します。");
    const std::filesystem::path record = dir.path() / L"arguments.txt";
    // Filled inside the wait's condition, so the reading that ended the wait is the one used
    // below. One line is expected, as there is no attachment.
    std::vector<std::wstring> got;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return std::filesystem::exists(record) && (got = Lines(record)).size() == 1; }, 15000));
    EXPECT_EQ(pctest::ReadFileBytes(got[0]),
              "To: " + Bytes(L"佐藤 花子<hanako@example.jp>") + "\nX-QnvMail-Template-Style: not set body\n");
    std::filesystem::remove(got[0]);
}

// The chooser takes no arguments, so its answer goes in and the count of its calls comes out
// through these two, set anew for each case.
int g_chooserAnswer = 0;
int g_chooserAsked = 0;
int Choose() {
    ++g_chooserAsked;
    return g_chooserAnswer;
}

// Both programs installed (the second, in a version that takes a message, in
// its own folder) and none chosen: the user is asked once, the one chosen is
// started and kept; with nobody to ask the first is taken.
TEST(MailProgram, WithBothProgramsInstalledTheUserChoosesWhichSends) {
    struct Case {
        bool ask;
        int answer;
        int started;  // 1 QnvMail.exe, 2 ZedErora.exe
    };
    const Case cases[] = {{true, 2, 2}, {true, 1, 1}, {false, 0, 1}};
    for (const Case& c : cases) {
        pctest::TempDir dir;
        const std::filesystem::path first = dir.path() / L"Kazeyumi", second = dir.path() / L"ヌガー メール";
        std::filesystem::create_directories(first);
        std::filesystem::create_directories(second);
        const std::filesystem::path standIn = pctest::WindowsPath(pctest::PathFromEnvironment("PC_TOOL_STAND_IN"));
        std::filesystem::copy_file(standIn, first / L"QnvMail.exe");
        std::filesystem::copy_file(standIn, second / L"ZedErora.exe");
        // Made anew for each case, so the choice kept by the case before does not answer for this
        // one.
        InstalledFolder installed(first.wstring());
        const std::wstring nugmail = second.wstring();
        ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, kSetupKey, L"Nugmail", REG_SZ, nugmail.c_str(),
                          static_cast<DWORD>((nugmail.size() + 1) * sizeof(wchar_t)));
        // 3 stands for both programs, against 1 for the first alone and 0 for none.
        ASSERT_EQ(DetectMailPrograms(), 3);
        g_chooserAnswer = c.answer;
        g_chooserAsked = 0;
        SetMailProgramChooser(c.ask ? &Choose : nullptr);

        EXPECT_TRUE(SendMailToAddresses(L"比嘉 翔<sho@okinawa.example.jp>", L""));
        EXPECT_EQ(g_chooserAsked, c.ask ? 1 : 0);
        EXPECT_EQ(GetMailSoftware(), c.started) << "the choice is kept";
        const std::filesystem::path record = (c.started == 1 ? first : second) / L"arguments.txt";
        std::vector<std::wstring> got;
        // EXPECT from the first message on, not ASSERT: a failure must still reach the end of the
        // loop, where the templates, the chooser and the second registry value are cleared away.
        EXPECT_TRUE(pctest::WaitUntil(
            [&] { return std::filesystem::exists(record) && (got = Lines(record)).size() == 1; }, 15000))
            << "program " << c.started;
        EXPECT_FALSE(std::filesystem::exists((c.started == 1 ? second : first) / L"arguments.txt"));

        // The next message goes to the kept choice without asking.
        EXPECT_TRUE(SendMailToAddresses(L"比嘉 翔<sho@okinawa.example.jp>", L""));
        // The count is not reset between the two messages, so a second question would make it 2.
        EXPECT_EQ(g_chooserAsked, c.ask ? 1 : 0);
        std::vector<std::wstring> next;
        // The second start writes the same record, again with one line, so only a changed line
        // shows that it ran. It does change: the first template is still there, so the next one
        // takes another number. Hence both are removed only after this wait.
        EXPECT_TRUE(pctest::WaitUntil([&] { return (next = Lines(record)).size() == 1 && next != got; }, 15000));
        for (const auto& message : {got, next})
            if (!message.empty())
                std::filesystem::remove(message[0]);
        SetMailProgramChooser(nullptr);
        ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSetupKey, L"Nugmail");
    }
}

}  // namespace
