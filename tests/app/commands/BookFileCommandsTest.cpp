// The address-book file commands with the real engine and a scripted user:
// the switch and the search reach the chosen book, the search walks folders
// as a user's disk holds them, protected books ask for their password, and
// the details of a save (title, keywords, password, read-only) come back
// when the book is opened again.
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "addressbook/Adl.h"
#include "app/commands/AddressBookSwitch.h"
#include "app/commands/AddressFileSearch.h"
#include "app/commands/BookFilesFixture.h"
#include "app/commands/ImportMapping.h"

namespace {

using namespace bookfiles;

// The id the scripted user logs after "show " when a typed password does not fit; the tests
// compare it as text, through Hex.
constexpr DWORD kWrongPassword = 0x01011500;
// The id of the question asked before a book opened for forced editing is saved with its read-only
// mark kept.
constexpr DWORD kKeepReadOnly = 0x03050296;

// Copies the text unit by unit. This works because wchar_t holds 16 bits on Windows, so a
// surrogate pair such as 𠮷 passes through as its two halves.
std::wstring Text(const CSprString& text) { return std::wstring(text.View().begin(), text.View().end()); }

// The first record's name of the open book; empty for an empty book.
std::u16string FirstName() {
    // The empty check has to come before front(), which is undefined on an empty vector. The "new"
    // row below relies on getting an empty name back.
    const std::vector<int> rids = Rids();
    return rids.empty() ? u"" : Item(rids.front(), 14);
}

TEST_F(BookFiles, SwitchReachesTheChosenBookAfterTheSaveQuestion) {
    // A third book, written before the rows run. Its single record differs from those of the
    // fixture's books, so the record's name tells which file was really opened.
    const std::filesystem::path found = dir.path() / L"三重県 四日市市.qnr";
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    AddRecord({{14, u"𠮷田 美咲"}, {34, u"三重県四日市市諏訪町1-5"}});
    ASSERT_EQ(ADL_WriteJyusyo(W(found), L"", 0, L"", L""), 0);
    struct Row {
        const char* label;
        int choice;
        std::wstring path;        // the recent book (choice 1)
        std::u16string openPath;  // the book open afterwards
        std::u16string first;     // its first record's name
        std::vector<std::wstring> dialogs;
    };
    // The first record is compared as well as the path, so a switch that changed the path but kept
    // the old records would fail.
    const Row rows[] = {
        {"new", 0, L"", u"", u"", {L"switch dialog"}},
        {"recent", 1, other.wstring(), other.u16string(), u"友人 一", {L"switch dialog"}},
        {"folder", 2, L"", found.u16string(), u"𠮷田 美咲", {L"switch dialog", L"open dialog"}},
        {"search", 3, L"", other.u16string(), u"友人 一", {L"switch dialog", L"search dialog"}},
    };
    for (const Row& row : rows) {
        // Each row starts from a freshly set-up fixture, since the row before it left a different
        // book open and its edit given up.
        SetUp();
        ScriptUi ui;
        Edit();
        // The open dialog's and the search dialog's answers are filled in for every row. A row
        // that took the wrong one would end in the wrong book: "folder" must reach found, "search"
        // must reach other.
        ui.switchChoice = row.choice;
        ui.switchPath = row.path;
        ui.chosenPath = found.wstring();
        ui.searchedPath = other.wstring();
        // kNo gives up the edit, which lets the switch go on without saving and leaves the changed
        // flag cleared.
        ui.answers = {kNo};
        EXPECT_EQ(RunAddressBookSwitch(ui), kOpenDone) << row.label;
        EXPECT_EQ(OpenBookPath(), row.openPath) << row.label;
        EXPECT_EQ(FirstName(), row.first) << row.label;
        EXPECT_FALSE(ui.changed) << row.label;
        // The save question comes once, after the choice and before the book goes.
        std::vector<std::wstring> asked;
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        // It picks the questions out of a log that also holds the dialogs.
        for (const std::wstring& line : ui.log)
            if (line.rfind(L"ask ", 0) == 0)
                asked.push_back(line);
        // Comparing the whole vector checks the count too: a second question, or none, fails like
        // a wrong one. The name in it is that of the book being left, not of the one chosen.
        EXPECT_EQ(asked, std::vector<std::wstring>{L"ask " + Hex(kSaveChanges) + L" 住所録ファイル'家族.qnr'"})
            << row.label;
        std::vector<std::wstring> dialogs;
        for (const std::wstring& line : ui.log)
            if (line.find(L"dialog") != std::wstring::npos)
                dialogs.push_back(line);
        // The order counts here: the switch dialog must come before the open or search dialog it
        // leads to.
        EXPECT_EQ(dialogs, row.dialogs) << row.label;
        TearDown();
    }
}

TEST_F(BookFiles, CancellingTheSwitchOrItsQuestionKeepsTheBookAndItsChange) {
    // 2 cancels the switch dialog itself, so the question's answer is never needed. 1 accepts the
    // dialog, and then kCancel answers the save question. Both ways out have to leave the same
    // state.
    for (int dialogResult : {2, 1}) {
        ScriptUi ui;
        Edit();
        ui.dialogResult = dialogResult;
        ui.switchChoice = 1;
        ui.switchPath = other.wstring();
        ui.answers = {kCancel};
        EXPECT_NE(RunAddressBookSwitch(ui), kOpenDone) << dialogResult;
        EXPECT_EQ(OpenBookPath(), book.u16string()) << dialogResult;
        // The last record is the one Edit put in. Finding it shows that the unsaved change is
        // still in memory, not just that the path is unchanged.
        EXPECT_EQ(Item(Rids().back(), 14), u"𠮷田 花子") << dialogResult;
        EXPECT_TRUE(ui.changed) << dialogResult;
    }
}

// The progress window of a search: records the folders shown and stops
// when told to.
struct SearchProgress : IFileSearchProgress {
    std::vector<std::wstring> folders;
    int pumps = 0;
    int stopAfter = -1;
    // Returning true asks the search to stop. With stopAfter = 2 the first two calls return false
    // and the third true. With the default -1 the test ends before the increment, so pumps stays 0
    // and the search runs to its end.
    bool PumpMessages() override { return stopAfter >= 0 && ++pumps > stopAfter; }
    void ShowFolder(const std::wstring& path) override { folders.push_back(path); }
};

// Builds a folder tree in which three books must be found and three must not: one below a folder
// whose name begins with a dot, one below a system folder, and one that is itself hidden. A text
// file named .qnr and a CSV are added as decoys.
class BookSearch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(ADL_InitJyusyo(), 0);
        // This one record is the content of all six books; the loop below writes the same open
        // book to six places.
        AddRecord({{14, u"髙橋 一郎"}});
        root = dir.path() / L"書類";
        // The folders must exist before books are written into them. create_directories makes
        // missing parents too, so 住所録 appears together with 住所録\髙橋家.
        for (const wchar_t* folder : {L"住所録\\髙橋家", L"年賀状 2025", L".隠し設定", L"システム"})
            std::filesystem::create_directories(root / folder);
        ::SetFileAttributesW(W(root / L"システム"), FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY);
        // The names mix surrogate pairs, half-width kana and spaces, and one has its extension in
        // capitals, so a search that matched .qnr by exact case would miss it.
        for (const wchar_t* book : {L"住所録\\髙橋家\\𠮷田.qnr", L"年賀状 2025\\ﾊﾝｶｸ 住所録.QNR", L"家族.qnr",
                                    L".隠し設定\\古い.qnr", L"システム\\控え.qnr", L"隠れ.qnr"})
            ASSERT_EQ(ADL_WriteJyusyo(W(root / book), L"", 0, L"", L""), 0) << std::filesystem::path(book).string();
        ::SetFileAttributesW(W(root / L"隠れ.qnr"), FILE_ATTRIBUTE_HIDDEN);
        // Not address books, whatever their names say.
        std::ofstream(root / L"住所録\\メモ.qnr", std::ios::binary) << "氏名,住所\r\n";
        // The CSV lies in the same folder as the text file named .qnr. The one has the wrong
        // extension and the other the wrong content, so neither test alone would keep both out.
        std::ofstream(root / L"住所録\\住所録.csv", std::ios::binary) << "a,b\r\n";
    }
    // Undoes SetUp in reverse: the attributes are taken off while the files still exist, since dir
    // is destroyed only after TearDown, and the book is closed before the engine itself.
    void TearDown() override {
        ::SetFileAttributesW(W(root / L"システム"), FILE_ATTRIBUTE_DIRECTORY);
        ::SetFileAttributesW(W(root / L"隠れ.qnr"), FILE_ATTRIBUTE_NORMAL);
        ADL_TermJyusyo();
        ADL_AppTerm();
    }
    // Makes results comparable: the temporary folder's name is cut off and the order in which the
    // search met the files is sorted away.
    std::vector<std::wstring> Names(const std::vector<std::wstring>& paths) const {
        std::vector<std::wstring> names;
        for (const std::wstring& path : paths)
            names.push_back(std::filesystem::path(path).lexically_relative(root).wstring());
        std::sort(names.begin(), names.end());
        return names;
    }

    pctest::TempDir dir;
    std::filesystem::path root;
};

TEST_F(BookSearch, FindsTheAddressBooksBelowTheRootAndNothingElse) {
    SearchProgress progress;
    const AddressFileSearchResult result = SearchAddressBookFiles({root.wstring()}, progress);
    EXPECT_FALSE(result.aborted);
    std::vector<std::wstring> expected = {L"家族.qnr", L"住所録\\髙橋家\\𠮷田.qnr", L"年賀状 2025\\ﾊﾝｶｸ 住所録.QNR"};
    // The list is written for reading, not in sorted order. Names sorts by code unit, which puts 住
    // (4F4F) before 家 (5BB6) and 年 (5E74), so the same sort has to be applied here.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(result.paths), expected);
    // Each folder searched is shown; the skipped ones are not entered.
    for (const std::wstring& folder : progress.folders) {
        EXPECT_EQ(folder.find(L".隠し設定"), std::wstring::npos);
        EXPECT_EQ(folder.find(L"システム"), std::wstring::npos);
    }
    // The four are the root, 住所録, 住所録\髙橋家 and 年賀状 2025. With the two skipped folders ruled out
    // above, the count shows that none of the others was missed or shown twice.
    EXPECT_EQ(progress.folders.size(), 4u);
}

TEST_F(BookSearch, StoppingKeepsNoMoreThanWasFoundAndSaysSo) {
    SearchProgress progress;
    progress.stopAfter = 2;
    const AddressFileSearchResult result = SearchAddressBookFiles({root.wstring()}, progress);
    EXPECT_TRUE(result.aborted);
    // The tree holds three books to find, so fewer than three means the search really ended early.
    // Which ones were found depends on the walk and is left open.
    EXPECT_LT(result.paths.size(), 3u);
    // Two calls let the search go on and the third stopped it. A higher number would mean that it
    // kept pumping after being told to stop.
    EXPECT_EQ(progress.pumps, 3);
}

TEST(BookSearchDrives, DriveMaskGivesTheRootsFromA) {
    EXPECT_EQ(DriveRoots(0), std::vector<std::wstring>{});
    // Bit 0 stands for A, bit 2 for C and bit 25 for Z. The bits are given out of order to show
    // that the roots come back in the order of the letters.
    EXPECT_EQ(DriveRoots((1u << 2) | (1u << 25) | 1u), (std::vector<std::wstring>{L"A:\\", L"C:\\", L"Z:\\"}));
}

// Protected books.

class ProtectedBook : public BookFiles {
protected:
    // Leaves the fixture's book open, as the base SetUp does, with a protected book lying beside
    // it. The order matters: the open book is closed first so that secret receives just the new
    // record, and book is read again last because the tests expect it to be open.
    void SetUp() override {
        BookFiles::SetUp();
        secret = dir.path() / L"髙橋家 年賀.qnr";
        ASSERT_EQ(ADL_TermJyusyo(), 0);
        ASSERT_EQ(ADL_InitJyusyo(), 0);
        AddRecord({{14, u"髙橋 花子"}, {34, u"三重県四日市市諏訪町1-5"}});
        ASSERT_EQ(ADL_WriteJyusyo(W(secret), kPassword, 0, L"", L""), 0);
        ASSERT_EQ(ADL_TermJyusyo(), 0);
        ASSERT_EQ(ADL_ReadJyusyo(W(book), L"", 0, 2, 0), 0);
    }
    // Half-width kana, a kanji and plain digits in one password, so that a conversion changing the
    // width or the encoding of any part would show.
    static constexpr const wchar_t* kPassword = L"ﾋﾐﾂ三重2025";
    std::filesystem::path secret;
};

TEST_F(ProtectedBook, PasswordPromptOpensOnlyWithTheRightPassword) {
    struct Row {
        const char* label;
        int prompt;
        std::wstring typed;
        int result;
        std::wstring lastShown;  // empty: nothing shown
    };
    // The refused passwords are near misses: one differs in its last digit, the other by a space
    // at the end, which shows that the typed text is not trimmed.
    const Row rows[] = {
        {"cancelled", 2, L"", kOpenCancelled, L""},
        {"wrong", 1, L"ﾋﾐﾂ三重2024", kOpenEngineError, L"show " + Hex(kWrongPassword)},
        {"trailing space", 1, L"ﾋﾐﾂ三重2025 ", kOpenEngineError, L"show " + Hex(kWrongPassword)},
        {"right", 1, kPassword, kOpenDone, L""},
    };
    for (const Row& row : rows) {
        ScriptUi ui;
        // Every row starts with an unsaved change, so that the rows which fail can show that it
        // survives.
        Edit();
        ui.answers = {kNo};
        ui.passwordResult = row.prompt;
        ui.typedPassword = row.typed;
        EXPECT_EQ(OpenAddressBookWithQuery(ui, secret.wstring()), row.result) << row.label;
        // An assertion, not an expectation, because the next line indexes the log. The prompt is
        // expected as the second entry and names the file without its folder.
        ASSERT_GE(ui.log.size(), 2u) << row.label;
        EXPECT_EQ(ui.log[1], L"password 髙橋家 年賀.qnr") << row.label;
        // A log of just two entries means nothing was shown after the prompt, which counts as
        // empty. Otherwise the last entry must be the message about the password.
        EXPECT_EQ(ui.log.size() > 2 ? ui.log.back() : L"", row.lastShown) << row.label;
        if (row.result == kOpenDone) {
            EXPECT_EQ(OpenBookPath(), secret.u16string());
            EXPECT_EQ(FirstName(), u"髙橋 花子");
            // The address is read as well as the name, to show that the whole record came through
            // the protection unharmed.
            EXPECT_EQ(Item(Rids().front(), 34), u"三重県四日市市諏訪町1-5");
        } else {
            // The open book and its unsaved change stay.
            EXPECT_EQ(OpenBookPath(), book.u16string()) << row.label;
            EXPECT_EQ(Item(Rids().back(), 14), u"𠮷田 花子") << row.label;
            // The save question was answered with kNo, yet the flag has to stay set: the change is
            // given up only when another book really takes the place of this one.
            EXPECT_TRUE(ui.changed) << row.label;
        }
    }
}

TEST_F(ProtectedBook, UnprotectedBooksAndAppendingWithoutAPasswordAreNotAskedAbout) {
    ScriptUi ui;
    EXPECT_EQ(OpenAddressBookWithQuery(ui, other.wstring()), kOpenDone);
    // There is no unsaved change and no password on other, so the log must hold neither a question
    // nor a prompt.
    EXPECT_TRUE(ui.log.empty());
    // Appending a protected book asks too; a cancel adds nothing.
    ui.passwordResult = 2;
    EXPECT_EQ(OpenAddressFileByKind(ui, secret.wstring(), L"", true, false), kOpenCancelled);
    EXPECT_EQ(RecordCount(), 1);
    ui.passwordResult = 1;
    ui.typedPassword = kPassword;
    // The book open here has one record. The cancelled try left it at 1, and the right password
    // now adds the one record of secret, giving 2.
    EXPECT_EQ(OpenAddressFileByKind(ui, secret.wstring(), L"", true, false), kOpenDone);
    EXPECT_EQ(RecordCount(), 2);
}

TEST_F(ProtectedBook, ThePasswordIsNotInTheFile) {
    std::ifstream in(secret, std::ios::binary);
    // The extra parentheses around the first iterator are needed; without them the line would
    // declare a function instead of a string.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::wstring password = kPassword;
    // The password as it lies in memory, two bytes to a unit, to be looked for in the raw bytes of
    // the file.
    const std::string utf16(reinterpret_cast<const char*>(password.data()), password.size() * sizeof(wchar_t));
    EXPECT_EQ(bytes.find(utf16), std::string::npos);
    // Digits have the same single bytes in UTF-8 and in code page 932, so this also catches the
    // password stored in a narrow encoding, which the search above would miss.
    EXPECT_EQ(bytes.find("2025"), std::string::npos);
}

// Save as with its details.

struct FileDetails {
    std::wstring title, keyword;
    bool hasPassword = false;
    // Stays -1 when the file could not be opened, which tells a refused password from a book with
    // no records.
    int records = -1;
};

// What a book file holds, read with the password; the engine is left with
// an empty book.
FileDetails DetailsOf(const std::filesystem::path& file, const std::wstring& password) {
    FileDetails details;
    ADL_TermJyusyo();
    // A negative result means the file was not opened. The defaults of FileDetails are then
    // returned as they are, and callers read that from records.
    if (ADL_ReadJyusyo(W(file), password.c_str(), 1, 1, 0) >= 0) {
        CSprString title, keyword;
        ADL_GetFileTitle(title);
        ADL_GetFileKeyword(keyword);
        details = {Text(title), Text(keyword), ADL_GetFileHasPassword() != 0, RecordCount()};
    }
    // Closing and starting again happens on failure too, so each call leaves the same state. Tests
    // therefore call this after their last command on the open book.
    ADL_TermJyusyo();
    ADL_InitJyusyo();
    return details;
}

TEST_F(BookFiles, SaveAsDetailsComeBackWhenTheBookIsOpenedAgain) {
    ScriptUi ui;
    // Adds a second record to the fixture's one; the saved files are expected to hold 2.
    Edit();
    const std::filesystem::path target = dir.path() / L"令和七年 年賀状.qnr";
    ui.chosenPath = target.wstring();
    // The scripted user is handed the choice as the command prepared it and changes it in place.
    // Whatever is left alone is saved as offered.
    ui.saveDetails = [](AddrSaveChoice& choice) {
        choice.title = L"令和七年 年賀状（ﾊﾝｶｸ含む）";
        choice.keyword = L"親戚,三重県四日市市";
        choice.password = L"ｶﾞｷﾞ花子";
    };
    EXPECT_EQ(SaveAddressBookAs(ui), kSaveDone);
    EXPECT_EQ(OpenBookPath(), target.u16string());
    // After the save the new file is the open book and the edit counts as stored, so nothing would
    // be asked on leaving it.
    EXPECT_FALSE(ui.changed);

    // Saving again with the password left as it was keeps it in the new file.
    const std::filesystem::path copy = dir.path() / L"控え.qnr";
    ui.chosenPath = copy.wstring();
    // This callback changes nothing. It checks what the command offers for a book that already has
    // details, and the save then has to carry them over by itself.
    ui.saveDetails = [](AddrSaveChoice& choice) {
        EXPECT_TRUE(choice.keepPassword);
        EXPECT_TRUE(choice.password.empty());  // never read back
        EXPECT_EQ(choice.title, L"令和七年 年賀状（ﾊﾝｶｸ含む）");
        EXPECT_EQ(choice.keyword, L"親戚,三重県四日市市");
    };
    EXPECT_EQ(SaveAddressBookAs(ui), kSaveDone);

    // Both files must hold the same: target got the password from the user, copy got it by keeping
    // it.
    for (const std::filesystem::path& file : {target, copy}) {
        const FileDetails details = DetailsOf(file, L"ｶﾞｷﾞ花子");
        EXPECT_EQ(details.title, L"令和七年 年賀状（ﾊﾝｶｸ含む）") << file.string();
        EXPECT_EQ(details.keyword, L"親戚,三重県四日市市") << file.string();
        EXPECT_TRUE(details.hasPassword) << file.string();
        EXPECT_EQ(details.records, 2) << file.string();
        // The voiced kana are part of the password: without them it does not open.
        EXPECT_EQ(DetailsOf(file, L"ｶｷ花子").records, -1) << file.string();
        // An empty password must be refused as well, so hasPassword is more than a mark in the
        // file.
        EXPECT_EQ(DetailsOf(file, L"").records, -1) << file.string();
    }
}

TEST_F(BookFiles, SaveAsWithoutThePasswordTakesItOff) {
    ScriptUi ui;
    const std::filesystem::path locked = dir.path() / L"鍵付き.qnr", open = dir.path() / L"鍵なし.qnr";
    ui.chosenPath = locked.wstring();
    ui.saveDetails = [](AddrSaveChoice& choice) { choice.password = L"abc"; };
    ASSERT_EQ(SaveAddressBookAs(ui), kSaveDone);
    ui.chosenPath = open.wstring();
    // No new password is given and the old one is not kept, which together take the protection
    // off.
    ui.saveDetails = [](AddrSaveChoice& choice) { choice.keepPassword = false; };
    ASSERT_EQ(SaveAddressBookAs(ui), kSaveDone);
    EXPECT_FALSE(DetailsOf(open, L"").hasPassword);
    // Needed beside the line above: a file that failed to open would also report no password, but
    // its count would be -1.
    EXPECT_EQ(DetailsOf(open, L"").records, 1);
}

TEST_F(BookFiles, ABookOpenedForForcedEditingIsSavedReadOnlyOnlyAfterTheQuestion) {
    const std::filesystem::path shared = dir.path() / L"共有 住所録.qnr";
    // The third argument 1 writes the book as read-only; the other writes in these tests pass 0.
    ASSERT_EQ(ADL_WriteJyusyo(W(shared), L"", 1, L"", L""), 0);
    ASSERT_EQ(ADL_TermJyusyo(), 0);
    ASSERT_GE(ADL_ReadJyusyo(W(shared), L"", 0, 3, 0), 0);
    // The read-only mark has to survive opening for editing, otherwise the question tested below
    // would have no cause.
    ASSERT_NE(ADL_GetFileIsCompulsory(), 0);
    // The refusal comes first, so the second pass also shows that a declined save leaves a book
    // that can still be saved.
    for (int answer : {kNo, kYes}) {
        ScriptUi ui;
        const std::filesystem::path target = dir.path() / (answer == kYes ? L"はい.qnr" : L"いいえ.qnr");
        ui.chosenPath = target.wstring();
        ui.answers = {answer};
        EXPECT_EQ(SaveAddressBookAs(ui), answer == kYes ? kSaveDone : kSaveDeclined);
        EXPECT_EQ(ui.log.back(), L"ask " + Hex(kKeepReadOnly));
        // The result code alone would not show whether a file was written before the question was
        // put. A declined save must leave none.
        EXPECT_EQ(std::filesystem::exists(target), answer == kYes);
    }
    // Without the read-only choice nothing is asked.
    ScriptUi ui;
    ui.chosenPath = (dir.path() / L"編集用.qnr").wstring();
    ui.saveDetails = [](AddrSaveChoice& choice) { choice.compulsory = false; };
    EXPECT_EQ(SaveAddressBookAs(ui), kSaveDone);
    // The log may hold a single line, so a question on top of the save dialog would fail this.
    EXPECT_EQ(ui.log.size(), 1u);
}

// Import with a chosen mapping, export of chosen fields.

// The 1-based position of an item in a mapping's or an export's item list.
int Position(const std::vector<int>& items, int item) {
    const auto found = std::find(items.begin(), items.end(), item);
    // 0 stands for an item that is not in the list, so callers check for it before using the value
    // as a target. In {14, 15, 33} item 15 is at position 2.
    return found == items.end() ? 0 : static_cast<int>(found - items.begin()) + 1;
}

std::string Utf8(const std::wstring& text) {
    // The first call measures and the second fills. The length is passed explicitly, so no closing
    // zero is counted or written; an empty text measures 0 and gives an empty string.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The byte order mark is dropped so that expected texts need not name it.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        bytes.erase(0, 3);
    // UTF-8 never has fewer bytes than the same text has UTF-16 units, so a buffer of the byte
    // count is large enough. One conversion then suffices, and its result is the length to shrink
    // to.
    std::wstring text(bytes.size(), L'\0');
    text.resize(static_cast<size_t>(::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()),
                                                          text.data(), static_cast<int>(text.size()))));
    return text;
}

// A file from another program: its headings are not the book's item names,
// but the usual headings of an address list.
const wchar_t kOtherProgramCsv[] =
    L"姓,名,ふりがな,郵便,住所,建物,電話,備考\r\n"
    L"髙橋,一郎,ﾀｶﾊｼ ｲﾁﾛｳ,510-0001,三重県四日市市八田1-2-3,サンシャインビル 2F,059-000-0000,\"年賀状は\"\"手書き\"\"で\"\r\n"
    L"𠮷田,美咲,ヨシダ ミサキ,060-0001,北海道札幌市中央区北1条西2-1,,011-000-0000,連名は翔太くん\r\n"
    L"斎藤,ﾊﾟﾝﾀﾞ,ｻｲﾄｳ ﾊﾟﾝﾀﾞ,530-0001,大阪府大阪市北区梅田3-1-1,梅田ﾋﾞﾙ,06-0000-0000,\r\n";

TEST_F(BookFiles, ImportWithAChosenMappingPutsEachColumnInItsItemAndLosesNothing) {
    const std::filesystem::path csv = dir.path() / L"他社 住所録.csv";
    std::ofstream(csv, std::ios::binary) << "\xEF\xBB\xBF" << Utf8(kOtherProgramCsv);
    // Column by column: the item and the part within it.
    const std::pair<int, int> chosen[] = {{14, 1}, {14, 2}, {15, 1}, {33, 1}, {34, 1}, {35, 1}, {37, 1}, {36, 1}};
    ScriptUi ui;
    ui.mapImport = [&chosen](ImportMapping& mapping) {
        for (size_t column = 0; column < mapping.columns.size(); ++column) {
            // A target is a position in the mapping's own item list, not an item number, so each
            // item is looked up. The part after it gives the order within an item: 姓 is part 1 and
            // 名 part 2 of the name.
            const int target = Position(mapping.items, chosen[column].first);
            ASSERT_NE(target, 0) << chosen[column].first;
            mapping.columns[column] = {target, chosen[column].second, true};
        }
        mapping.skipFirstRow = true;
    };
    ui.answers = {kNo};
    // The last argument false replaces the open book instead of adding to it, so the three
    // imported records must be all there is.
    EXPECT_EQ(ImportAddressFile(ui, csv.wstring(), false), kOpenDone);
    // Family and given names are joined with the full-width space of a
    // Japanese name. The headings offered what the user chose: 姓 and 名
    // into the name, ふりがな, 郵便, 住所, 建物, 電話 and 備考 each into its item.
    EXPECT_EQ(ui.offeredMapping.fileName, L"他社 住所録.csv");
    // offeredMapping is what the command proposed, before the callback above changed anything. The
    // count is asserted first because the loop indexes the columns.
    ASSERT_EQ(ui.offeredMapping.columns.size(), 8u);
    for (size_t column = 0; column < 8; ++column) {
        const ImportColumnChoice& offered = ui.offeredMapping.columns[column];
        EXPECT_EQ(offered.target, Position(ui.offeredMapping.items, chosen[column].first)) << column;
        EXPECT_EQ(offered.part, chosen[column].second) << column;
    }
    EXPECT_TRUE(ui.offeredMapping.skipFirstRow);
    // The heading row is counted too: one heading and three people.
    EXPECT_EQ(ui.offeredMapping.records, 4);
    EXPECT_TRUE(Messages(ui.log).empty());

    // The first record checks that doubled quotes inside a quoted field come back as single ones.
    // The other two have an empty field each, 建物 and 備考.
    const std::vector<std::map<int, std::u16string>> expected = {
        {{14, u"髙橋　一郎"}, {15, u"ﾀｶﾊｼ ｲﾁﾛｳ"}, {33, u"510-0001"}, {34, u"三重県四日市市八田1-2-3"},
         {35, u"サンシャインビル 2F"}, {37, u"059-000-0000"}, {36, u"年賀状は\"手書き\"で"}},
        {{14, u"𠮷田　美咲"}, {15, u"ヨシダ ミサキ"}, {33, u"060-0001"}, {34, u"北海道札幌市中央区北1条西2-1"},
         {35, u""}, {37, u"011-000-0000"}, {36, u"連名は翔太くん"}},
        {{14, u"斎藤　ﾊﾟﾝﾀﾞ"}, {15, u"ｻｲﾄｳ ﾊﾟﾝﾀﾞ"}, {33, u"530-0001"}, {34, u"大阪府大阪市北区梅田3-1-1"},
         {35, u"梅田ﾋﾞﾙ"}, {37, u"06-0000-0000"}, {36, u""}},
    };
    std::vector<std::map<int, std::u16string>> read;
    for (int rid : Rids()) {
        std::map<int, std::u16string>& record = read.emplace_back();
        // The items to read are taken from the first expected record. All three expected records
        // name the same seven items, so an empty field has to be listed there as an empty text.
        for (const auto& [item, text] : expected.front())
            record[item] = Item(rid, item);
    }
    EXPECT_EQ(read, expected);
}

TEST_F(BookFiles, ImportOffersTheItemsTheFirstRowNamesAndACancelChangesNothing) {
    const std::filesystem::path csv = dir.path() / L"書き出し.csv";
    std::ofstream(csv, std::ios::binary) << "\xEF\xBB\xBF" << Utf8(L"氏名,メモ,よみ\r\n三重 太郎,三重県,みえ\r\n");
    ScriptUi ui;
    Edit();
    ui.dialogResult = 2;  // the mapping is cancelled
    EXPECT_EQ(ImportAddressFile(ui, csv.wstring(), false), kOpenCancelled);
    ASSERT_EQ(ui.offeredMapping.columns.size(), 3u);
    // Targets count from 1 while the vector counts from 0, hence the subtraction. A result of 14
    // is the name, 36 the memo and 15 the reading.
    EXPECT_EQ(ui.offeredMapping.items[static_cast<size_t>(ui.offeredMapping.columns[0].target - 1)], 14);
    EXPECT_EQ(ui.offeredMapping.items[static_cast<size_t>(ui.offeredMapping.columns[1].target - 1)], 36);
    // よみ is a heading of the reading, in either kana.
    EXPECT_EQ(ui.offeredMapping.items[static_cast<size_t>(ui.offeredMapping.columns[2].target - 1)], 15);
    EXPECT_TRUE(ui.offeredMapping.skipFirstRow);
    EXPECT_EQ(OpenBookPath(), book.u16string());
    // The fixture's record and the one from Edit: a cancel after the file was read must add none
    // of its rows.
    EXPECT_EQ(RecordCount(), 2);
    EXPECT_TRUE(ui.changed);
}

// A CSV of count rows: a name (with the row's number) and an address in 三重県四日市市.
std::filesystem::path WriteMembersCsv(const std::filesystem::path& file, int from, int count) {
    std::ofstream out(file, std::ios::binary);
    out << "\xEF\xBB\xBF";
    // The street number is built from the row number, so it can be worked out for any row: for
    // 30050, 30050 % 99 + 1 is 54 and 30050 % 7 + 1 is 7. There is no heading row.
    for (int i = from; i < from + count; ++i)
        out << Utf8(L"町内会員" + std::to_wstring(i) + L"　髙橋,三重県四日市市諏訪町" + std::to_wstring(i % 99 + 1) +
                    L"-" + std::to_wstring(i % 7 + 1) + L"\r\n");
    return file;
}

// The book holds at most 30000 records: appending 100 rows to 29950 asks
// first; going on reads the first 50, stopping changes nothing.
TEST_F(BookFiles, AnImportPastTheBooksLimitReadsWhatFitsOnlyWhenTheUserGoesOn) {
    // Assigns the two columns and leaves skipFirstRow as offered. The counts below hold only if
    // the first row is read as data.
    const auto nameAndAddress = [](ImportMapping& mapping) {
        mapping.columns[0] = {Position(mapping.items, 14), 1, false};
        mapping.columns[1] = {Position(mapping.items, 34), 1, false};
    };
    {
        ScriptUi ui;
        ui.mapImport = nameAndAddress;
        // The last argument true appends. The fixture's one record and 29949 rows give 29950,
        // which leaves room for 50.
        ASSERT_EQ(ImportAddressFile(ui, WriteMembersCsv(dir.path() / L"名簿.csv", 1, 29949).wstring(), true), kOpenDone);
        ASSERT_EQ(RecordCount(), 29950);
        EXPECT_TRUE(Messages(ui.log).empty()) << "29950 records fit";
    }
    // The numbering starts at 30001, so these rows cannot be mistaken for the earlier ones, which
    // end at 29949.
    const std::filesystem::path more = WriteMembersCsv(dir.path() / L"追加の名簿.csv", 30001, 100);
    // The order of the cases matters: "stop" leaves the book at 29950, which is what "go on" needs
    // to start from. After a stop no mapping is shown, so the offered count stays 0.
    const struct {
        const char* what;
        int answer;
        int result, records, offered;
    } cases[] = {
        {"stop", 4, kOpenCancelled, 29950, 0},
        {"go on", 1, kOpenDone, 30000, 50},
    };
    for (const auto& c : cases) {
        ScriptUi ui;
        ui.mapImport = nameAndAddress;
        ui.answers = {c.answer};
        EXPECT_EQ(ImportAddressFile(ui, more.wstring(), true), c.result) << c.what;
        // Both cases see the same single question; just the answer differs.
        EXPECT_EQ(Messages(ui.log), std::vector<std::wstring>{L"ask 0F8025C0"}) << c.what;
        EXPECT_EQ(RecordCount(), c.records) << c.what;
        EXPECT_EQ(ui.offeredMapping.records, c.offered) << c.what << ": the records the mapping shows";
    }
    // The first 50 rows in their order: the last one read is row 50 of the file.
    const std::vector<int> rids = Rids();
    ASSERT_EQ(rids.size(), 30000u);
    // Index 29950 is the first record after the 29950 that were there before, so it must be the
    // first row of the second file.
    EXPECT_EQ(Item(rids[29950], 14), u"町内会員30001　髙橋");
    EXPECT_EQ(Item(rids.back(), 14), u"町内会員30050　髙橋");
    EXPECT_EQ(Item(rids.back(), 34), u"三重県四日市市諏訪町54-7");
}

// A ContactXML file past the limit asks the same question: going on reads
// the first contacts that fit, stopping leaves the book.
TEST_F(BookFiles, AContactXmlFilePastTheBooksLimitAsksFirst) {
    {
        ScriptUi ui;
        // Only the name is assigned here; this import just fills the book up to 29950 records.
        ui.mapImport = [](ImportMapping& mapping) { mapping.columns[0] = {Position(mapping.items, 14), 1, false}; };
        ASSERT_EQ(ImportAddressFile(ui, WriteMembersCsv(dir.path() / L"名簿.csv", 1, 29949).wstring(), true), kOpenDone);
        ASSERT_EQ(RecordCount(), 29950);
    }
    // Each contact has a full name and nothing else, the least that can be told apart after
    // reading.
    std::string xml = "<ContactXML version=\"1.1\" creator=\"urn:x\">";
    for (int i = 1; i <= 100; ++i)
        xml += "<ContactXMLItem><PersonName><PersonNameItem><FullName>" + Utf8(L"会員" + std::to_wstring(i)) +
               "</FullName></PersonNameItem></PersonName></ContactXMLItem>";
    const std::filesystem::path file = dir.path() / L"追加の連絡先.xml";
    pctest::WriteFileBytes(file, xml + "</ContactXML>");
    const struct {
        const char* what;
        int answer;
        int result, records;
    } cases[] = {
        {"stop", 4, kOpenCancelled, 29950},
        {"go on", 1, kOpenDone, 30000},
    };
    for (const auto& c : cases) {
        ScriptUi ui;
        ui.answers = {c.answer};
        // The same call as for appending a book. No mapping is scripted for this file, and the
        // same question has to come from the XML path.
        EXPECT_EQ(OpenAddressFileByKind(ui, file.wstring(), L"", true, false), c.result) << c.what;
        EXPECT_EQ(Messages(ui.log), std::vector<std::wstring>{L"ask 0F8025C0"}) << c.what;
        EXPECT_EQ(RecordCount(), c.records) << c.what;
    }
    // 30000 less 29950 leaves 50 places, so contact 50 is the last to fit.
    EXPECT_EQ(Item(Rids().back(), 14), u"会員50") << "the first 50 in their order";
}

TEST_F(BookFiles, ExportWritesTheChosenFieldsInTheChosenOrder) {
    ScriptUi ui;
    ASSERT_EQ(NewAddressBook(ui), kOpenDone);
    AddRecord({{14, u"髙橋 一郎"}, {15, u"ﾀｶﾊｼ ｲﾁﾛｳ"}, {34, u"三重県四日市市八田1-2-3"}, {36, u"メモ"}});
    // This record has no reading and no memo, and the first one does. Neither item is chosen, so
    // both lines must still have exactly two fields.
    AddRecord({{14, u"𠮷田 美咲"}, {34, u"北海道札幌市中央区北1条西2-1"}});
    const std::wstring records = L"三重県四日市市八田1-2-3,髙橋 一郎\r\n北海道札幌市中央区北1条西2-1,𠮷田 美咲\r\n";
    for (bool header : {true, false}) {
        const std::filesystem::path csv = dir.path() / L"選んだ項目.csv";
        std::wstring names;
        // The callback captures by reference: it reads header for this pass and hands the heading
        // line back through names.
        ui.chooseFields = [&](ExportFields& fields) {
            const int address = Position(fields.items, 34), name = Position(fields.items, 14);
            ASSERT_TRUE(address && name);
            // The order is the user's, address before name, which is not the order of the item
            // numbers 34 and 14.
            fields.chosen = {address, name};
            fields.header = header;
            // The heading is put together from the names the command offers, so the test does not
            // depend on how the items are worded.
            names = fields.itemNames[static_cast<size_t>(address - 1)] + L"," +
                    fields.itemNames[static_cast<size_t>(name - 1)] + L"\r\n";
            // Send/receive columns (whose names the book gives) are not offered.
            for (const std::wstring& offered : fields.itemNames)
                EXPECT_FALSE(offered.empty());
        };
        // 65001 is the Windows number for UTF-8, which FileText expects when it reads the file
        // back.
        ASSERT_EQ(ExportAddressBook(ui, csv.wstring(), 65001), kOpenDone) << header;
        EXPECT_EQ(FileText(csv), (header ? names : L"") + records) << header;
    }
    // A cancelled choice writes nothing. (The choice above refers to the
    // loop's variables, gone by now.)
    const std::filesystem::path none = dir.path() / L"なし.csv";
    ui.chooseFields = nullptr;
    ui.dialogResult = 2;
    EXPECT_EQ(ExportAddressBook(ui, none.wstring(), 65001), kOpenCancelled);
    EXPECT_FALSE(std::filesystem::exists(none));
}

}  // namespace
