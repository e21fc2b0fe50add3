// A run that is killed with unsaved changes in its address book leaves them
// to the next start, which asks whether to take them up: いいえ deletes them
// and opens the book as it was saved; はい opens the book with the changes,
// marked as restored. A normal end afterwards leaves nothing to ask about.
#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/AddressProgramKit.h"
#include "card/CardProgramKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"
#include "layout/Pcx.h"

namespace {

namespace fs = std::filesystem;

constexpr int kYes = 1008, kNo = 1009;
constexpr int kBackupInterval = 10459, kBackupIdle = 10460, kCardAutoBackup = 10457, kBackupConfirm = 10461;
constexpr int kBackupTab = 2;
constexpr int kNameItem = 14;
const wchar_t kQuestion[] = L"作業を復元しますか";

// A value of the program's backup settings; ~0 when it is not there.
DWORD BackupSetting(const wchar_t* name) {
    DWORD value = ~0u, size = sizeof value;
    ::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\Backup", name,
                   RRF_RT_REG_DWORD, nullptr, &value, &size);
    return value;
}

// The first backup of the kind the program lists as written ("QN PostCardUra":
// the back cards); empty while none is listed.
std::wstring ListedBackup(const wchar_t* kind) {
    wchar_t buffer[1024] = {};
    DWORD size = sizeof buffer - sizeof(wchar_t);
    if (::RegGetValueW(HKEY_CURRENT_USER,
                       L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\Backup\\Unfinished", kind,
                       RRF_RT_REG_BINARY, nullptr, buffer, &size) != ERROR_SUCCESS)
        return {};
    return buffer;
}

// The text frames of a card file; -1 when it cannot be read.
int TextFramesInFile(const fs::path& file) {
    PCXDOC doc = PCX_Open();
    std::wstring path = file.wstring();
    PcxFileRequest request{};
    request.path.text = path.data();
    request.path.length = static_cast<std::int32_t>(path.size());
    request.openMode = 4;
    int frames = -1;
    if (doc && PCX_Load(doc, &request, nullptr) != 0) {
        frames = 0;
        for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
            frames += PCX_GetAreaData(doc, i)->areaType == 6 ? 1 : 0;
    }
    PCX_Close(doc);
    return frames;
}

// The address-book options, the backup page, its two numbers typed as a
// user types them, its switches for the cards and for asking first, and OK.
void SetBackupTimes(const running::Program& program, const wchar_t* interval, const wchar_t* idle,
                    bool cards = false, bool confirm = false) {
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録オプション, 0);
    HWND dialog = nullptr, tabs = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            for (HWND window : running::OtherWindows(program))
                if ((tabs = ::FindWindowExW(window, nullptr, L"QfexTabControl", nullptr)) != nullptr) {
                    dialog = window;
                    return true;
                }
            return false;
        },
        10000))
        << running::Utf8(running::OtherWindowTexts(program));
    RECT rect{};
    ASSERT_TRUE(pctest::SendWithBufferInProcess(tabs, TCM_GETITEMRECT, kBackupTab, &rect, sizeof rect, nullptr));
    HWND intervalBox = nullptr, idleBox = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            pctest::SendClick(tabs, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            intervalBox = pctest::FindDescendantById(dialog, kBackupInterval);
            idleBox = pctest::FindDescendantById(dialog, kBackupIdle);
            return intervalBox && idleBox && ::IsWindowVisible(intervalBox);
        },
        10000));
    for (auto [box, text] : {std::pair{intervalBox, interval}, std::pair{idleBox, idle}}) {
        ::SendMessageW(box, EM_SETSEL, 0, -1);
        running::PostTypedText(box, text);
        ASSERT_TRUE(pctest::WaitUntil([&] { return addressprogram::TextOf(box) == text; }, 5000));
    }
    for (auto [id, on] : {std::pair{kCardAutoBackup, cards}, std::pair{kBackupConfirm, confirm}}) {
        HWND box = pctest::FindDescendantById(dialog, id);
        ASSERT_NE(box, nullptr) << id;
        if ((::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED) != on)
            ::SendMessageW(box, BM_CLICK, 0, 0);
    }
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "unfinished-work-backup-options");
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    EXPECT_EQ(BackupSetting(L"Interval"), std::stoul(interval)) << "the options took the interval";
    EXPECT_EQ(BackupSetting(L"Confirm"), confirm ? 1u : 0u) << "the options took the question's switch";
}

// The list of the program's book with its cell editor, focused.
HWND FocusedList(const running::Program& program, HWND& editor) {
    HWND grid = addressprogram::ShowTheAddressBook(program);
    editor = grid ? ::GetDlgItem(::GetParent(grid), addressprogram::kCellEditor) : nullptr;
    return editor && addressprogram::FocusTheList(grid, editor) ? grid : nullptr;
}

// A new person typed on the blank row below count people.
bool AddPerson(HWND grid, HWND editor, int count, const std::wstring& name) {
    ::SendMessageW(grid, WM_KEYDOWN, VK_HOME, 0);
    for (int i = 0; i < count; ++i)
        ::SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    addressprogram::ToColumn(grid, addressprogram::kNameColumn);
    return addressprogram::TypeIntoTheList(grid, editor, name);
}

// The automatic backup written beside the book, then the process killed as
// a crash or the task manager ends it.
void KillOnceBackedUp(running::Program& program, const fs::path& backup) {
    ::SetForegroundWindow(program.frame);  // the backup waits for the program in front
    // Written, then listed: killed in between, the run would leave nothing to ask about.
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            const std::wstring listed = ListedBackup(L"QN Address");
            std::error_code error;
            return !listed.empty() && fs::equivalent(fs::path(listed), backup, error);
        },
        60000))
        << "no backup was written and listed";
    ::TerminateProcess(program.process.Handle(), 3);
    program.process.WaitForExit(10000);
    program = running::Program{};
}

// The question of the next start, shot, and answered.
bool AnswerTheQuestion(running::Program& program, int answer, const char* shot) {
    HWND question = running::WaitForOtherWindow(program, kQuestion, 30000);
    if (!question)
        return false;
    ::WaitForInputIdle(program.process.Handle(), 5000);
    ::RedrawWindow(question, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(question), shot);
    ::PostMessageW(question, WM_COMMAND, answer, 0);
    return pctest::WaitUntil([&] { return !::IsWindow(question); }, 10000);
}

bool WaitForTitle(HWND frame, const std::wstring& title) {
    return pctest::WaitUntil([&] { return running::FrameTitle(frame) == title; }, 60000);
}

TEST(UnfinishedWorkInProgram, AKilledRunsChangesAreOfferedAtTheNextStartAndTakenOrDeleted) {
    pctest::TempDir dir;
    const fs::path book = dir.path() / L"年賀状の宛先.qnr";
    const fs::path backup = dir.path() / L"年賀状の宛先.qnr.abk";
    const std::wstring saved = L"ポルタカード - [年賀状の宛先.qnr]";
    HWND editor = nullptr;

    // A new user sets the backup to every few seconds, saves a book of one
    // person, adds a second and the program is killed.
    running::Program program = running::Launch();
    ASSERT_NE(program.frame, nullptr);
    HWND grid = FocusedList(program, editor);
    ASSERT_NE(grid, nullptr);
    SetBackupTimes(program, L"0", L"3");
    ASSERT_TRUE(AddPerson(grid, editor, 0, L"佐藤　花子"));
    ASSERT_TRUE(addressprogram::SaveBookAs(program, book));
    ASSERT_TRUE(AddPerson(grid, editor, 1, L"鈴木　一郎"));
    KillOnceBackedUp(program, backup);

    // いいえ: the changes are deleted and the saved book opens.
    program = running::LaunchAsSet();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(AnswerTheQuestion(program, kNo, "unfinished-work-question"));
    ASSERT_TRUE(WaitForTitle(program.frame, saved)) << running::Utf8(running::FrameTitle(program.frame));
    EXPECT_FALSE(fs::exists(backup)) << "declined work is deleted";
    grid = FocusedList(program, editor);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(AddPerson(grid, editor, 1, L"髙橋　健"));
    KillOnceBackedUp(program, backup);

    // はい: the book comes back with the person added, marked as restored,
    // and its backup is gone; saved, the file holds both people.
    program = running::LaunchAsSet();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(AnswerTheQuestion(program, kYes, "unfinished-work-question-again"));
    ASSERT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [年賀状の宛先.qnr(自動バックアップされたファイル) *]"))
        << running::Utf8(running::FrameTitle(program.frame));
    EXPECT_FALSE(fs::exists(backup)) << "the backup taken up is deleted";
    ASSERT_TRUE(pctest::WaitUntil([&] { return addressprogram::ListOf(program.frame) != nullptr; }, 20000));
    ::WaitForInputIdle(program.process.Handle(), 10000);
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::WaitForInputIdle(program.process.Handle(), 5000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "unfinished-work-restored"));
    // Saved, the unsaved mark goes; the book still says where it came from
    // until another is opened.
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録上書き保存, 0);
    EXPECT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [年賀状の宛先.qnr(自動バックアップされたファイル)]"))
        << running::Utf8(running::FrameTitle(program.frame));
    EXPECT_EQ(addressprogram::RecordsInBook(book, {kNameItem}), u"佐藤　花子\n髙橋　健\n");

    // A normal end: the next start asks nothing and opens the book.
    running::Close(program);
    program = running::LaunchAsSet();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(WaitForTitle(program.frame, saved)) << running::Utf8(running::OtherWindowTexts(program));
    EXPECT_EQ(running::WaitForOtherWindow(program, kQuestion, 1000), nullptr);
    // The other cases of this prefix back up at the usual times.
    SetBackupTimes(program, L"3", L"5");
    running::Close(program);
}

// With 自動バックアップ確認 on, each automatic backup asks first: いいえ
// writes nothing (and it asks again later), はい writes the backup.
TEST(UnfinishedWorkInProgram, TheBackupAsksFirstWhenTheOptionsSaySo) {
    pctest::TempDir dir;
    const fs::path book = dir.path() / L"町内会.qnr";
    const fs::path backup = dir.path() / L"町内会.qnr.abk";
    const wchar_t kBackupQuestion[] = L"自動バックアップを実行します";
    HWND editor = nullptr;

    running::Program program = running::Launch();
    ASSERT_NE(program.frame, nullptr);
    HWND grid = FocusedList(program, editor);
    ASSERT_NE(grid, nullptr);
    SetBackupTimes(program, L"0", L"3", false, true);
    ASSERT_TRUE(AddPerson(grid, editor, 0, L"山本　和子"));
    ASSERT_TRUE(addressprogram::SaveBookAs(program, book));
    ASSERT_TRUE(AddPerson(grid, editor, 1, L"中島　悠斗"));
    ::SetForegroundWindow(program.frame);  // the backup waits for the program in front

    HWND question = running::WaitForOtherWindow(program, kBackupQuestion, 60000);
    ASSERT_NE(question, nullptr) << "no question before the backup: "
                                 << running::Utf8(running::OtherWindowTexts(program));
    pctest::SaveScreenshot(pctest::CaptureClient(question), "auto-backup-question");
    ::PostMessageW(question, WM_COMMAND, kNo, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(question); }, 10000));
    EXPECT_FALSE(fs::exists(backup)) << "いいえ wrote the backup";

    ::SetForegroundWindow(program.frame);
    question = running::WaitForOtherWindow(program, kBackupQuestion, 60000);
    ASSERT_NE(question, nullptr) << "the backup did not ask again";
    ::PostMessageW(question, WM_COMMAND, kYes, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(question); }, 10000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return fs::exists(backup); }, 20000)) << "はい wrote no backup";

    // The other cases of this prefix back up at the usual times, unasked.
    SetBackupTimes(program, L"3", L"5");
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(running::AnswerCloseQuestions(program));
}

// A message side being written when the program is killed comes back at
// the next start as the card it was, unsaved; saved, its file holds it.
TEST(UnfinishedWorkInProgram, AKilledRunsChangedCardComesBackUnsavedAndIsSavedToItsOwnFile) {
    pctest::TempDir dir;
    const fs::path card = dir.path() / L"喪中はがき（祖母）.pcu";
    const std::wstring line = L"喪中につき年末年始のご挨拶をご遠慮申し上げます";

    running::Program program = running::Launch();
    ASSERT_NE(program.frame, nullptr);
    SetBackupTimes(program, L"0", L"3", true);
    ASSERT_NE(cardprogram::NewBackCardSavedAs(program, card), nullptr);
    const int framesSaved = TextFramesInFile(card);
    ASSERT_GE(framesSaved, 0);
    ASSERT_TRUE(cardprogram::AddTextFrameTyped(program, line));
    ::SetForegroundWindow(program.frame);  // the backup waits for the program in front
    std::wstring backup;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            backup = ListedBackup(L"QN PostCardUra");
            return !backup.empty() && fs::exists(backup);
        },
        60000))
        << "no backup of the card was written";
    ::TerminateProcess(program.process.Handle(), 3);
    program.process.WaitForExit(10000);
    program = running::Program{};
    std::error_code ec;
    const auto written = fs::last_write_time(backup, ec);

    program = running::LaunchAsSet();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(AnswerTheQuestion(program, kYes, "unfinished-work-card-question"));
    EXPECT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardTitle(program.frame) == L"うら面：喪中はがき（祖母） *"; },
                                  30000))
        << running::Utf8(shown::ShownCardTitle(program.frame));
    // The title shows while the card is still being taken up; and the card,
    // changed again, may be backed up anew under the same name once the old
    // file is gone: only the old file itself must go.
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            std::error_code missing;
            const auto now = fs::last_write_time(backup, missing);
            return missing || now != written;
        },
        10000))
        << "the backup taken up is deleted";
    EXPECT_EQ(TextFramesInFile(card), framesSaved) << "the file is untouched until it is saved";
    ::WaitForInputIdle(program.process.Handle(), 10000);
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::WaitForInputIdle(program.process.Handle(), 5000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "unfinished-work-card"));
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, card, 15000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextFramesInFile(card) == framesSaved + 1; }, 10000));
    SetBackupTimes(program, L"3", L"5", false);
    running::Close(program);
}

}  // namespace
