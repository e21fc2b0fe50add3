// A run that is killed with unsaved changes in its address book leaves them
// to the next start, which asks whether to take them up: いいえ deletes them
// and opens the book as it was saved; はい opens the book with the changes,
// marked as restored. A normal end afterwards leaves nothing to ask about.
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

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
constexpr int kBackupInterval = 10459, kBackupIdle = 10460, kCardAutoBackup = 10457, kConfirmBackup = 10461;
constexpr int kBackupTab = 2;
constexpr int kNameItem = 14, kPostalItem = 33, kLine1Item = 34, kLine2Item = 35;
// The background screen's colour kind and its grid of colours.
constexpr int kColourKindButton = 6030, kColourGrid = 6033;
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

// The lines naming the work whose latest changes no backup holds, as the
// program keeps them for the next start.
std::vector<std::wstring> WorkNotBackedUp() {
    std::vector<wchar_t> buffer(32 * 1024);
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    std::vector<std::wstring> lines;
    if (::RegGetValueW(HKEY_CURRENT_USER,
                       L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\Backup\\Unfinished", L"NotBackedUp",
                       RRF_RT_REG_BINARY, nullptr, buffer.data(), &size) != ERROR_SUCCESS)
        return lines;
    const std::size_t chars = size / sizeof(wchar_t);
    for (std::size_t start = 0, i = 0; i < chars; ++i)
        if (buffer[i] == L'\0') {
            lines.emplace_back(buffer.data() + start, i - start);
            start = i + 1;
        }
    return lines;
}

// What read finds in a card file; -1 when it cannot be read.
int ReadCardFile(const fs::path& file, int (*read)(PCXDOC)) {
    PCXDOC doc = PCX_Open();
    std::wstring path = file.wstring();
    PcxFileRequest request{};
    request.path.text = path.data();
    request.path.length = static_cast<std::int32_t>(path.size());
    request.openMode = 4;
    const int found = doc && PCX_Load(doc, &request, nullptr) != 0 ? read(doc) : -1;
    PCX_Close(doc);
    return found;
}

// The text frames of a card file; -1 when it cannot be read.
int TextFramesInFile(const fs::path& file) {
    return ReadCardFile(file, [](PCXDOC doc) {
        int frames = 0;
        for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
            frames += PCX_GetAreaData(doc, i)->areaType == 6 ? 1 : 0;
        return frames;
    });
}

// The kind of a card file's background (0 none, 1 a colour ...); -1 when it
// cannot be read.
int BackgroundKindInFile(const fs::path& file) {
    return ReadCardFile(file, [](PCXDOC doc) { return static_cast<int>(PCX_GetDocumentData(doc)->documentBackground.kind); });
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
    for (auto [id, on] : {std::pair{kCardAutoBackup, cards}, std::pair{kConfirmBackup, confirm}}) {
        HWND box = pctest::FindDescendantById(dialog, id);
        ASSERT_NE(box, nullptr);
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
            return !listed.empty() && fs::equivalent(fs::path(listed), backup, error) && WorkNotBackedUp().empty();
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
    // Saved over its own file, it is that file again: both marks go.
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録上書き保存, 0);
    EXPECT_TRUE(WaitForTitle(program.frame, saved))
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
    const wchar_t kBackupQuestion[] = L"自動バックアップを作成します";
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
            return !backup.empty() && fs::exists(backup) && WorkNotBackedUp().empty();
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

// The people of a small New Year book, as a user keeps them.
struct Person {
    const char16_t* name;
    const char16_t* reading;
    const char16_t* postal;
    const char16_t* line1;
    const char16_t* line2;
};
constexpr Person kPeople[] = {
    {u"髙橋　健一", u"タカハシ ケンイチ", u"514-0004", u"三重県津市栄町1-891", u""},
    {u"齋藤　美和", u"サイトウ ミワ", u"336-0926", u"埼玉県さいたま市緑区東浦和1-2-3", u"コーポ三室 101号室"},
    {u"𠮷田　大輔", u"ヨシダ ダイスケ", u"102-0073", u"東京都千代田区九段北4-1-28", u"九段ファーストプレイス 8F"},
    {u"渡邊　由美", u"ワタナベ ユミ", u"980-0811", u"宮城県仙台市青葉区一番町三丁目7番1号", u""},
};
constexpr int kMoved = 1;  // 齋藤 moves within the town
const wchar_t kMovedLine2[] = L"グランドメゾン浦和美園 ３０２号室";

int FillPeople(int count) {
    const int postal = ADL_GetAddrTab2Item(11, 105), line1 = ADL_GetAddrTab2Item(11, 106),
              line2 = ADL_GetAddrTab2Item(11, 107);
    int written = 0;
    for (int i = 0; i < count && i < static_cast<int>(std::size(kPeople)); ++i) {
        const Person& p = kPeople[i];
        CSprData values;
        auto& list = values.MakeAssoc();
        list.Insert(qn::spr::Key::Int(kNameItem)).SetText(p.name);
        list.Insert(qn::spr::Key::Int(15)).SetText(p.reading);
        list.Insert(qn::spr::Key::Int(postal)).SetText(p.postal);
        list.Insert(qn::spr::Key::Int(line1)).SetText(p.line1);
        if (*p.line2)
            list.Insert(qn::spr::Key::Int(line2)).SetText(p.line2);
        if (ADL_ChgRecord(0, 2, values, 0) > 0)
            ++written;
    }
    return written;
}

// A backup of the kind listed and written since `since`.
bool BackedUpSince(const wchar_t* kind, fs::file_time_type since) {
    const std::wstring listed = ListedBackup(kind);
    std::error_code error;
    return !listed.empty() && fs::last_write_time(fs::path(listed), error) > since && !error;
}

// The people's book written to book and the program started on it, once its
// title names it, with the backup times set as a user sets them; its frame is
// null when it did not come.
running::Program StartOnThePeoplesBook(const fs::path& book, const wchar_t* interval, const wchar_t* idle,
                                       bool cards, bool confirm = false) {
    running::Program program;
    if (!addressprogram::WriteSampleBook(book, static_cast<int>(std::size(kPeople)), FillPeople)) {
        ADD_FAILURE() << "the book was not written";
        return program;
    }
    program = running::Launch(L"\"" + book.wstring() + L"\"");
    if (program.frame && !WaitForTitle(program.frame, L"ポルタカード - [" + book.filename().wstring() + L"]")) {
        ADD_FAILURE() << running::Utf8(running::FrameTitle(program.frame));
        program.frame = nullptr;
    }
    if (program.frame)
        SetBackupTimes(program, interval, idle, cards, confirm);
    return program;
}

// A person's second address line typed over on the entry card.
void TypeLine2(const running::Program& program, int person, const std::wstring& text) {
    // The list shown already is moved over as it is (its keys are sent to it).
    HWND editor = nullptr;
    HWND grid = addressprogram::ListOf(program.frame);
    if (!grid)
        grid = FocusedList(program, editor);
    ASSERT_NE(grid, nullptr);
    const char16_t* name16 = kPeople[person].name;
    const std::wstring wanted(name16, name16 + std::char_traits<char16_t>::length(name16));
    for (std::size_t i = 0; i < std::size(kPeople); ++i)
        ::SendMessageW(grid, WM_KEYDOWN, VK_UP, 0);
    for (int i = 0; i < person; ++i)
        ::SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    HWND name = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            name = pctest::FindShownDescendantById(program.frame, kNameItem);
            return name && addressprogram::TextOf(name) == wanted;
        },
        15000))
        << "the card shows " << running::Utf8(name ? addressprogram::TextOf(name) : L"nothing");
    HWND line2 = pctest::FindShownDescendantById(program.frame, kLine2Item);
    ASSERT_NE(line2, nullptr);
    ::PostMessageW(::GetParent(line2), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(line2), TRUE);
    ::SendMessageW(line2, EM_SETSEL, 0, -1);
    running::PostTypedText(line2, text, WM_IME_CHAR);
    ASSERT_TRUE(pctest::WaitUntil([&] { return addressprogram::TextOf(line2) == text; }, 5000))
        << running::Utf8(addressprogram::TextOf(line2));
}

// 齋藤's, as a user who moved within the town would.
void TypeTheMovedLine(const running::Program& program) { TypeLine2(program, kMoved, kMovedLine2); }

// The book taken up, shown marked as the backup it came from, saved over
// its own file: the title then names the file alone.
void SaveTheTakenUpBook(const running::Program& program) {
    ::SendMessageW(program.frame, WM_COMMAND, ID_住所録編集, 0);
    EXPECT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [年賀状の宛先.qnr(自動バックアップされたファイル) *]"))
        << running::Utf8(running::FrameTitle(program.frame));
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録上書き保存, 0);
    EXPECT_TRUE(WaitForTitle(program.frame, L"ポルタカード - [年賀状の宛先.qnr]"))
        << running::Utf8(running::FrameTitle(program.frame));
}

// Everything a user did in a killed run comes back at the next start as the
// automatic backups held it: a record's changed address line, a saved back
// card's new background and a front card never saved. Saved again, each is
// in the user's own file, and the book no longer says it is a backup.
TEST(UnfinishedWorkInProgram, ARecordEditABackCardsBackgroundAndANewCardAllComeBack) {
    pctest::TempDir dir;
    const fs::path book = dir.path() / L"年賀状の宛先.qnr";
    const fs::path back = dir.path() / L"年賀状2027うら.pcu";
    const fs::path front = dir.path() / L"おもてのメモ.pco";
    const std::wstring greeting = L"旧年中は大変お世話になりました";

    running::Program program = StartOnThePeoplesBook(book, L"0", L"3", true);
    ASSERT_NE(program.frame, nullptr);

    // 齋藤's second address line, typed over on the entry card.
    TypeTheMovedLine(program);
    if (HasFatalFailure())
        return;

    // A back card saved, then given a colour for its background.
    ASSERT_NE(cardprogram::NewBackCardSavedAs(program, back), nullptr);
    ASSERT_EQ(BackgroundKindInFile(back), 0) << "the saved card has no background";
    ::PostMessageW(program.frame, WM_COMMAND, ID_背景設定を表示, 0);
    HWND colours = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            if (HWND kind = pctest::FindShownDescendantById(program.frame, kColourKindButton))
                pctest::SendClick(kind, 4, 4);
            return (colours = pctest::FindShownDescendantById(program.frame, kColourGrid)) != nullptr;
        },
        10000));
    pctest::SendClick(colours, 8 + 8 * 10, 8, true);
    ASSERT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardTitle(program.frame) == L"うら面：年賀状2027うら *"; },
                                  10000))
        << running::Utf8(shown::ShownCardTitle(program.frame));

    // A front card never saved, with a line of text.
    ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
    ASSERT_TRUE(cardprogram::AddTextFrameTyped(program, greeting));
    const auto changed = fs::file_time_type::clock::now();

    // Backed up as the program's own timers do, then killed.
    ::SetForegroundWindow(program.frame);  // the backup waits for the program in front
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            return BackedUpSince(L"QN Address", changed - std::chrono::minutes(1)) &&
                   BackedUpSince(L"QN PostCardUra", changed) && BackedUpSince(L"QN PostCardOmote", changed) &&
                   WorkNotBackedUp().empty();
        },
        60000))
        << "book " << running::Utf8(ListedBackup(L"QN Address")) << ", back " << running::Utf8(ListedBackup(L"QN PostCardUra"))
        << ", front " << running::Utf8(ListedBackup(L"QN PostCardOmote"));
    ::TerminateProcess(program.process.Handle(), 3);
    program.process.WaitForExit(10000);
    program = running::Program{};

    program = running::LaunchAsSet();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(AnswerTheQuestion(program, kYes, "unfinished-work-all-question"));

    // The front card, saved under a name as a card never saved is.
    EXPECT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardTitle(program.frame) == L"おもて面 *"; }, 30000))
        << running::Utf8(shown::ShownCardTitle(program.frame));
    ::WaitForInputIdle(program.process.Handle(), 10000);
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "unfinished-work-all-front"));
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき上書き保存, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, front.wstring())) << running::Utf8(running::OtherWindowTexts(program));
    ASSERT_TRUE(pctest::WaitUntil([&] { return fs::exists(front); }, 10000) && cardprogram::WaitUntilLetGo(front));
    EXPECT_EQ(TextFramesInFile(front), 1) << "the new card's line of text";

    // The back card with its background, saved over its own file.
    ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardTitle(program.frame) == L"うら面：年賀状2027うら *"; },
                                  15000))
        << running::Utf8(shown::ShownCardTitle(program.frame));
    ASSERT_TRUE(cardprogram::PostOverwriteSave(program, back, 15000));
    EXPECT_EQ(BackgroundKindInFile(back), 1) << "the colour chosen before the crash";

    // The book with 齋藤's new line, saved over its own file, under its own name.
    SaveTheTakenUpBook(program);
    std::u16string expected;
    for (int i = 0; i < static_cast<int>(std::size(kPeople)); ++i) {
        const Person& p = kPeople[i];
        const std::u16string line2Text =
            i == kMoved ? std::u16string(kMovedLine2, kMovedLine2 + std::size(kMovedLine2) - 1) : std::u16string(p.line2);
        expected += std::u16string(p.name) + u"|" + p.reading + u"|" + p.postal + u"|" + p.line1 + u"|" + line2Text + u"\n";
    }
    EXPECT_EQ(addressprogram::RecordsInBook(book, {kNameItem, 15, kPostalItem, kLine1Item, kLine2Item}), expected);

    SetBackupTimes(program, L"3", L"5", false);
    running::Close(program);
}

// With the usual backup times (every three minutes, cards not backed up),
// work killed before its backup cannot come back: the next start names it
// instead of passing over it, once.
TEST(UnfinishedWorkInProgram, WorkNoBackupHeldIsNamedAtTheNextStart) {
    pctest::TempDir dir;
    const fs::path book = dir.path() / L"年賀状の宛先.qnr";

    running::Program program = StartOnThePeoplesBook(book, L"3", L"5", false);
    ASSERT_NE(program.frame, nullptr);
    const std::u16string asSaved = addressprogram::RecordsInBook(book, {kNameItem, kLine2Item});
    TypeTheMovedLine(program);
    if (HasFatalFailure())
        return;
    ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
    ASSERT_TRUE(cardprogram::AddTextFrameTyped(program, L"寒中お見舞い申し上げます"));
    const std::vector<std::wstring> lost{L"住所録「年賀状の宛先.qnr」", L"うら面の名前のないはがき"};
    EXPECT_TRUE(pctest::WaitUntil([&] { return WorkNotBackedUp() == lost; }, 10000))
        << running::Utf8(WorkNotBackedUp().empty() ? L"" : WorkNotBackedUp().front());
    ::TerminateProcess(program.process.Handle(), 3);
    program.process.WaitForExit(10000);
    program = running::Program{};

    // No backup to offer: the start says what was lost and goes on with the
    // book as it was saved.
    program = running::LaunchAsSet();
    ASSERT_NE(program.frame, nullptr);
    std::wstring said;
    HWND notice = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            said = running::OtherWindowTexts(program, &notice);
            return said.find(L"失われました") != std::wstring::npos;
        },
        30000))
        << running::Utf8(said);
    EXPECT_EQ(said.find(kQuestion), std::wstring::npos) << "nothing to take up, nothing asked";
    for (const std::wstring& line : lost)
        EXPECT_NE(said.find(line), std::wstring::npos) << running::Utf8(line) << " in " << running::Utf8(said);
    ::WaitForInputIdle(program.process.Handle(), 5000);
    pctest::SaveScreenshot(pctest::CaptureClient(notice), "unfinished-work-lost");
    ::PostMessageW(notice, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(notice); }, 10000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return running::FrameTitle(program.frame).ends_with(L"年賀状の宛先.qnr]"); }, 30000))
        << running::Utf8(running::FrameTitle(program.frame));
    EXPECT_EQ(addressprogram::RecordsInBook(book, {kNameItem, kLine2Item}), asSaved);

    // Said once: the next start after a normal end says nothing.
    SetBackupTimes(program, L"3", L"5", false);
    running::Close(program);
    program = running::LaunchAsSet();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(pctest::WaitUntil([&] { return running::FrameTitle(program.frame).find(L"年賀状の宛先.qnr") != std::wstring::npos; },
                                  30000));
    EXPECT_EQ(running::OtherWindowTexts(program), L"");
    running::Close(program);
}

// A start with a file named (a card double-clicked after the crash) offers
// the killed run's work too, before the file opens: a normal end of that run
// would otherwise delete the backups without a word.
TEST(UnfinishedWorkInProgram, AStartWithACardFileOffersTheKilledRunsWorkFirst) {
    pctest::TempDir dir;
    const fs::path book = dir.path() / L"年賀状の宛先.qnr";
    const fs::path card = dir.path() / L"年賀状2027うら.pcu";

    running::Program program = StartOnThePeoplesBook(book, L"0", L"3", false);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(cardprogram::NewBackCardSavedAs(program, card), nullptr);
    TypeTheMovedLine(program);
    if (HasFatalFailure())
        return;
    KillOnceBackedUp(program, dir.path() / L"年賀状の宛先.qnr.abk");

    program = running::LaunchAsSet(L"\"" + card.wstring() + L"\"");
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(AnswerTheQuestion(program, kYes, "unfinished-work-file-question"));
    EXPECT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardTitle(program.frame) == L"うら面：年賀状2027うら"; }, 30000))
        << running::Utf8(shown::ShownCardTitle(program.frame));
    SaveTheTakenUpBook(program);
    const std::u16string line2 = addressprogram::RecordsInBook(book, {kLine2Item});
    EXPECT_NE(line2.find(std::u16string(kMovedLine2, kMovedLine2 + std::size(kMovedLine2) - 1)), std::u16string::npos)
        << "the edit the backup held";
    SetBackupTimes(program, L"3", L"5");
    running::Close(program);
}


// The case of a user who last saw a backup a minute before the crash: with
// 自動バックアップ確認 on, the first change is backed up on はい, the next
// waits on the question when the program is killed. The book comes back as
// backed up, and the start names the book whose later change is lost.
TEST(UnfinishedWorkInProgram, ABackedUpBookComesBackAndItsLaterChangeIsNamed) {
    pctest::TempDir dir;
    const fs::path book = dir.path() / L"年賀状の宛先.qnr";
    const wchar_t kAsked[] = L"自動バックアップを作成します";
    const std::wstring lostLine2 = L"九段ファーストプレイス 12F";
    running::Program program = StartOnThePeoplesBook(book, L"0", L"3", false, true);
    ASSERT_NE(program.frame, nullptr);
    TypeTheMovedLine(program);
    if (HasFatalFailure())
        return;
    ::SetForegroundWindow(program.frame);  // the backup waits for the program in front
    HWND asked = running::WaitForOtherWindow(program, kAsked, 60000);
    ASSERT_NE(asked, nullptr) << "自動バックアップ確認 asked nothing";
    pctest::SaveScreenshot(pctest::CaptureClient(asked), "unfinished-work-confirm");
    ::PostMessageW(asked, WM_COMMAND, kYes, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !ListedBackup(L"QN Address").empty() && WorkNotBackedUp().empty(); },
                                  20000));

    TypeLine2(program, 2, lostLine2);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(pctest::WaitUntil(
        [&] { return WorkNotBackedUp() == std::vector<std::wstring>{L"住所録「年賀状の宛先.qnr」"}; }, 10000));
    ::SetForegroundWindow(program.frame);
    ASSERT_NE(running::WaitForOtherWindow(program, kAsked, 60000), nullptr);
    ::TerminateProcess(program.process.Handle(), 3);
    program.process.WaitForExit(10000);
    program = running::Program{};

    program = running::LaunchAsSet();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(AnswerTheQuestion(program, kYes, "unfinished-work-later-question"));
    HWND notice = nullptr;
    std::wstring said;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            said = running::OtherWindowTexts(program, &notice);
            return said.find(L"住所録「年賀状の宛先.qnr」") != std::wstring::npos;
        },
        30000))
        << running::Utf8(said);
    ::PostMessageW(notice, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(notice); }, 10000));
    ::SendMessageW(program.frame, WM_COMMAND, ID_住所録編集, 0);
    SaveTheTakenUpBook(program);
    const std::u16string lines = addressprogram::RecordsInBook(book, {kLine2Item});
    EXPECT_NE(lines.find(std::u16string(kMovedLine2, kMovedLine2 + std::size(kMovedLine2) - 1)), std::u16string::npos)
        << "the change the backup held";
    EXPECT_EQ(lines.find(std::u16string(lostLine2.begin(), lostLine2.end())), std::u16string::npos)
        << "the change no backup held";
    SetBackupTimes(program, L"3", L"5", false, false);
    running::Close(program);
}

}  // namespace
