// A process killed while saving a book leaves a readable book behind: the
// previous one, or the new one when the rename already happened.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "TestSupport.h"
#include "addressbook/core/Book.h"
#include "addressbook/core/BookFile.h"

namespace {

using namespace qn::adl;

// Each record holds the same name, so the name of the first record together with the count tells
// which saved book was loaded. The fixed date keeps the clock out of the result.
Book Sized(int records, const char16_t* name)
{
    Book b([] { return Date{2026, 12, 14}; });
    for (int i = 0; i < records; ++i) b.writeItems(0, {{kItemName, Value::OfText(name)}, {34, Value::OfText(u"東京都千代田区千代田1-1")}});
    return b;
}

int LoadedCount(const std::u16string& path, std::u16string& firstName)
{
    Book b;
    BookFileInfo info;
    // A book that cannot be loaded answers -1, which matches neither expected count, and firstName
    // keeps what the caller had.
    if (BookFile::Load(path, u"", b, info) != 0) return -1;
    Value v;
    if (b.recordCount(-2) > 0) b.readItem(b.firstRid(-3), kItemName, v);
    firstName = v.text;
    return b.recordCount(-2);
}

TEST(BookSaveKill, KilledBetweenTheTemporaryWriteAndTheRename)
{
    pctest::TempDir dir;
    const std::u16string path = (dir / "k.qnr").u16string();
    ASSERT_EQ(BookFile::Save(Sized(3, u"旧"), path, {}), 0u);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        BookSaveOptions options;
        options.hook = [](qn::vda::SaveStage s) {
            // SIGKILL cannot be caught, so the child stops inside Save with no cleanup or
            // destructors run.
            if (s == qn::vda::SaveStage::Flushed) raise(SIGKILL);
            return false;
        };
        BookFile::Save(Sized(50, u"新"), path, options);
        // Reached only when the hook never fired. The child then exits normally and the
        // WIFSIGNALED check fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::u16string name;
    EXPECT_EQ(LoadedCount(path, name), 3);
    EXPECT_EQ(name, u"旧");
}

TEST(BookSaveKill, KilledAtRandomPointsDuringRepeatedSaves)
{
    pctest::TempDir dir;
    const std::u16string path = (dir / "r.qnr").u16string();
    ASSERT_EQ(BookFile::Save(Sized(3, u"旧"), path, {}), 0u);
    std::mt19937 rng(20261214);
    for (int round = 0; round < 8; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const Book big = Sized(2000, u"新");
            for (;;) BookFile::Save(big, path, {});
        }
        // The fixed seed repeats the same delays of 1 to 150 ms, but where the kill lands still
        // depends on scheduling.
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(1000, 150000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting first means no child is still writing when the book is loaded.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        std::u16string name;
        const int count = LoadedCount(path, name);
        EXPECT_TRUE((count == 3 && name == u"旧") || (count == 2000 && name == u"新")) << "round " << round << ": " << count;
    }
}

}  // namespace
