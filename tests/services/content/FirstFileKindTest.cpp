// A full parse marks a command line whose first file is an address book, by
// the file's content and not by its name.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "addressbook/core/Book.h"
#include "addressbook/core/BookFile.h"
#include "app/startup/WrenCmdLineInfo.h"
#include "common/TestSupport.h"

namespace fs = std::filesystem;

namespace {

TEST(FirstFileKindTest, AddressBookByContent) {
    pctest::TempDir temp;
    const fs::path book = temp.path() / "book.dat";
    const fs::path card = temp.path() / "card.qnr";
    qn::adl::Book empty;
    ASSERT_EQ(0u, qn::adl::BookFile::Save(empty, book.u16string(), {}));
    pctest::WriteFileBytes(card, "not an address book");
    struct Case {
        std::string first;
        bool fullParse;
        bool expected;
    };
    const Case cases[] = {
        {book.string(), true, true},
        {card.string(), true, false},
        {(temp.path() / "missing.qnr").string(), true, false},
        {book.string(), false, false},  // the short parse opens nothing, so it looks at nothing
    };
    for (const Case& c : cases) {
        CWrenCmdLineInfo info(c.fullParse);
        info.ParseParam(c.first.c_str(), FALSE, FALSE);
        info.ParseParam(card.string().c_str(), FALSE, TRUE);
        EXPECT_EQ(c.expected, info.m_bFirstFileIsAddressBook) << c.first << " " << c.fullParse;
    }
}

}  // namespace
