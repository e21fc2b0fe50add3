// A book of 300 friends brought in from a spreadsheet's CSV through
// 他形式の取り込みナビ in a program started as a new user meets it.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AddressProgramKit.h"
#include "TestBook.h"
#include "TestSupport.h"
#include "app/frame/RunningProgram.h"
#include "misc/core/Cp932.h"

namespace bookof300program {

constexpr int kName = 14, kReading = 15, kJoint1 = 18, kPostal = 33, kLine1 = 34, kLine2 = 35, kPhone = 37;

std::vector<std::u16string> Lines(const std::u16string& text)
{
    std::vector<std::u16string> lines;
    for (std::size_t from = 0, end; (end = text.find(u'\n', from)) != std::u16string::npos; from = end + 1)
        lines.push_back(text.substr(from, end - from));
    return lines;
}

TEST(BookOf300InProgram, EveryPersonOfTheSpreadsheetArrivesWithEveryColumn)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"友人300人.qnr";
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(addressprogram::ShowTheAddressBook(program), nullptr);
    ASSERT_TRUE(addressprogram::ImportTheTestBook(program, dir.path())) << running::OtherWindowTexts(program).size();
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 400);  // the other process paints
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "find-book-of-300"));
    ASSERT_TRUE(addressprogram::SaveBookAs(program, book));
    running::Close(program);

    std::vector<std::u16string> expected;
    for (const testbook::Person& p : testbook::People()) {
        std::u16string line;
        for (const std::string& text : {p.name, p.reading, p.joint, p.postal, p.line1, p.line2, p.phone})
            line += (line.empty() ? u"" : u"|") + qn::misc::Utf8ToUtf16(text);
        expected.push_back(line);
    }
    std::vector<std::u16string> saved =
        Lines(addressprogram::RecordsInBook(book, {kName, kReading, kJoint1, kPostal, kLine1, kLine2, kPhone}));
    // In the file's order, each record as its line.
    ASSERT_EQ(saved.size(), expected.size());
    for (std::size_t i = 0; i < saved.size(); ++i)
        EXPECT_EQ(qn::misc::Utf16ToUtf8(saved[i]), qn::misc::Utf16ToUtf8(expected[i]));
}

}  // namespace bookof300program
