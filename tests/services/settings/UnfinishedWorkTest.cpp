// The lists of unfinished work: backups listed as they are written, kept in
// the settings for the next start, and cleared or deleted as the user says.
#include <windows.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "TestText.h"
#include "app/frame/UnfinishedWork.h"
#include "services/settings/UserSettings.h"
#include "tests/app/SettingsTestRoot.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::vector<UnfinishedEntry>;

}  // namespace

void PrintTo(const UnfinishedEntry& entry, std::ostream* out) {
    const auto utf8 = [](const std::wstring& text) {
        return pctest::Utf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
    };
    *out << utf8(entry.backup) << " <- " << utf8(entry.origin);
}

namespace {

class UnfinishedWorkTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_settings.Open("PORTACD", "1.0"));
        fs::create_directories(m_dir.path() / L"𠮷田家");
        fs::create_directories(m_dir.path() / L"AdrBackup");
    }
    // A backup file as an engine leaves it.
    std::wstring Backup(const std::wstring& name) {
        const fs::path file = m_dir.path() / name;
        pctest::WriteFileBytes(file, "backup");
        return file.wstring();
    }

    SettingsTestRoot m_root;
    CUserSettings m_settings;
    pctest::TempDir m_dir;
};

TEST_F(UnfinishedWorkTest, BackupsAreListedByKindOnceEachAndOnlyWhileTheyExist) {
    const std::wstring book = Backup(L"𠮷田家\\年賀状 2027.qnr.abk");
    const std::wstring unnamed = Backup(L"AdrBackup\\新規住所録.abk");
    const std::wstring front = Backup(L"謹賀新年-1a2b3c.pcbak");
    const std::wstring frontCard = (m_dir.path() / L"𠮷田家\\謹賀新年.pcx").wstring();
    const std::wstring back = Backup(L"無題-4d5e6f.pcbak");
    {
        CUnfinishedWork work(m_settings.Store());
        EXPECT_FALSE(work.Any()) << "a new user has none";
        work.Add(UnfinishedKind::AddressBook, book);
        work.Add(UnfinishedKind::AddressBook, unnamed);
        // The same book backed up again, its name in other letter case.
        std::wstring again = book;
        again.replace(again.size() - 3, 3, L"ABK");
        work.Add(UnfinishedKind::AddressBook, again);
        // A card never saved, then saved under a name and backed up again.
        work.Add(UnfinishedKind::FrontCard, front);
        work.Add(UnfinishedKind::FrontCard, front, frontCard);
        work.Add(UnfinishedKind::BackCard, back);
        work.Add(UnfinishedKind::BackCard, L"");
    }
    // The next start reads what the killed run wrote.
    CUserSettings next;
    ASSERT_TRUE(next.Open("PORTACD", "1.0"));
    CUnfinishedWork work(next.Store());
    EXPECT_TRUE(work.Any());
    EXPECT_EQ(work.List(UnfinishedKind::AddressBook), (Entries{{book, L""}, {unnamed, L""}}));
    EXPECT_EQ(work.List(UnfinishedKind::FrontCard), (Entries{{front, frontCard}}));
    EXPECT_EQ(work.List(UnfinishedKind::BackCard), (Entries{{back, L""}}));

    // A saved book and a closed card take their backups away.
    fs::remove(fs::path(unnamed));
    fs::remove(fs::path(front));
    EXPECT_EQ(work.List(UnfinishedKind::AddressBook), (Entries{{book, L""}}));
    EXPECT_TRUE(work.List(UnfinishedKind::FrontCard).empty());
    fs::remove(fs::path(book));
    EXPECT_TRUE(work.Any()) << "the back card is still there";
    fs::remove(fs::path(back));
    EXPECT_FALSE(work.Any());
}

TEST_F(UnfinishedWorkTest, ClearingForgetsTheListsAndRemovingAlsoDeletesTheListedFilesOnly) {
    struct Case {
        const char* what;
        bool remove;
    };
    for (const Case c : {Case{"clear", false}, Case{"remove", true}}) {
        SCOPED_TRACE(c.what);
        const std::wstring book = Backup(L"𠮷田家\\町内会名簿.qnr.abk");
        const std::wstring card = Backup(L"寒中見舞い-00ff10.pcbak");
        const std::wstring other = Backup(L"𠮷田家\\町内会名簿.qnr");
        CUnfinishedWork work(m_settings.Store());
        work.Add(UnfinishedKind::AddressBook, book);
        work.Add(UnfinishedKind::FrontCard, card);
        work.SetNotBackedUp({L"うら面「寒中見舞い」"});
        if (c.remove)
            work.RemoveAll();
        else
            work.Clear();
        EXPECT_FALSE(work.Any());
        EXPECT_TRUE(work.NotBackedUp().empty()) << "the lost work's lines go with the lists";
        EXPECT_EQ(fs::exists(fs::path(book)), !c.remove);
        EXPECT_EQ(fs::exists(fs::path(card)), !c.remove);
        EXPECT_TRUE(fs::exists(fs::path(other))) << "the book itself is never touched";
        // Written again, a backup is listed again.
        work.Add(UnfinishedKind::FrontCard, Backup(L"寒中見舞い-00ff10.pcbak"));
        EXPECT_EQ(work.List(UnfinishedKind::FrontCard), (Entries{{card, L""}}));
        work.Clear();
    }
}

TEST_F(UnfinishedWorkTest, ABackupTakenUpIsForgottenAndTheOthersStay) {
    const std::wstring first = Backup(L"𠮷田家\\親戚.qnr.abk");
    const std::wstring second = Backup(L"AdrBackup\\新規住所録.abk");
    CUnfinishedWork work(m_settings.Store());
    work.Add(UnfinishedKind::AddressBook, first);
    work.Add(UnfinishedKind::AddressBook, second);
    work.Forget(UnfinishedKind::AddressBook, first);
    EXPECT_EQ(work.List(UnfinishedKind::AddressBook), (Entries{{second, L""}}));
    EXPECT_TRUE(fs::exists(fs::path(first))) << "forgetting deletes nothing";
}

// The lines naming the work no backup holds come back at the next start as
// they were written, characters outside code page 932 whole, and are
// replaced as a whole; they are not backups, so Any does not count them.
TEST_F(UnfinishedWorkTest, WorkNotBackedUpIsKeptLineByLine) {
    const std::vector<std::wstring> lines{L"住所録「𠮷田家の住所録.qnr」", L"うら面「喪中はがき（祖母）」",
                                          L"おもて面の名前のないはがき"};
    CUnfinishedWork(m_settings.Store()).SetNotBackedUp(lines);
    CUserSettings next;
    ASSERT_TRUE(next.Open("PORTACD", "1.0"));
    CUnfinishedWork work(next.Store());
    EXPECT_EQ(work.NotBackedUp(), lines);
    EXPECT_FALSE(work.Any());
    work.SetNotBackedUp({lines[1]});
    EXPECT_EQ(work.NotBackedUp(), std::vector<std::wstring>{lines[1]});
    work.SetNotBackedUp({});
    EXPECT_TRUE(work.NotBackedUp().empty());
}

}  // namespace
