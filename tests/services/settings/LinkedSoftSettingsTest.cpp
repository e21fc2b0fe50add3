// The linked-software record: its defaults, a setter's change kept for the
// next reader, the names tables and the program part of a tool's command.
#include <string>

#include <gtest/gtest.h>

#include "services/settings/LinkedSoftSettings.h"
#include "tests/app/SettingsTestRoot.h"
#include "TestText.h"

namespace {

// Checks the linked-software settings from three sides: free getters and setters, a
// CLinkedSoftSettings object that is filled and saved, and the pure helpers that look up names and
// cut a command line. The first test puts up its settings root before the first getter runs, so
// the defaults come from an empty store, and each later read must see what an earlier call stored.
// The other two tests work on their arguments alone and need no root.
TEST(LinkedSoftSettings, StartsUnchosenAndKeepsWhatTheSettersChange) {
    SettingsTestRoot root;
    EXPECT_EQ(GetRetouchToolKind(), 0);
    EXPECT_EQ(GetCustomRetouchCommand(), L"");
    EXPECT_EQ(GetMailSoftware(), 0);
    EXPECT_EQ(GetPhoneDictionary(), 0);
    EXPECT_EQ(GetMapProgram(), 0);

    SetMailSoftware(2);
    SetPhoneDictionary(20);
    EXPECT_EQ(GetMailSoftware(), 2);
    EXPECT_EQ(GetPhoneDictionary(), 20);
    EXPECT_EQ(GetRetouchToolKind(), 0) << "a setter changes its own item only";

    {
        CLinkedSoftSettings settings;
        settings.retouchTool = 2;
        // The command goes in as CP932 bytes and comes back wide. The second byte of 表 is 0x5C,
        // the backslash code, so a bytewise path search would split the character.
        settings.retouchCommand = pctest::Cp932("C:\\ツール\\表示\\edit.exe %1").c_str();
        settings.Save();
    }
    EXPECT_EQ(GetRetouchToolKind(), 2);
    EXPECT_EQ(GetCustomRetouchCommand(), L"C:\\ツール\\表示\\edit.exe %1");
    EXPECT_EQ(GetMailSoftware(), 2);
}

TEST(LinkedSoftSettings, NamesComeFromTheTablesAndUnknownKeysLeaveTheText) {
    std::wstring text = L"前";
    EXPECT_TRUE(GetMapProgramName(2, text));
    EXPECT_EQ(text, L"電子地図帳Ｚシリーズ");
    EXPECT_TRUE(GetPhoneDictionaryName(0, text));
    EXPECT_EQ(text, L"使用しない");
    // Key 0 is a known mail entry with an empty name, so callers must tell a miss by the return
    // value and not by empty text.
    EXPECT_TRUE(GetMailSoftwareName(0, text));
    EXPECT_EQ(text, L"");
    text = L"前";
    EXPECT_FALSE(GetPhoneDictionaryName(5, text));
    EXPECT_FALSE(GetMapProgramName(4, text));
    EXPECT_FALSE(GetMailSoftwareName(-1, text));
    EXPECT_EQ(text, L"前");
}

TEST(LinkedSoftSettings, TheProgramPartEndsAtTheFirstBlankOutsideQuotesAfterTheLastBackslash) {
    // In the third case the last backslash stands before 編集, so the blank inside the file name
    // already ends the program part.
    const struct {
        const wchar_t* command;
        const wchar_t* program;
    } cases[] = {
        {L"C:\\Program Files\\Paint\\paint.exe %1", L"C:\\Program Files\\Paint\\paint.exe"},
        {L"\"C:\\Program Files\\Paint\\paint.exe\" \"%1\"", L"\"C:\\Program Files\\Paint\\paint.exe\""},
        {L"C:\\ツール\\表示\\編集 ソフト.exe /p", L"C:\\ツール\\表示\\編集"},
        {L"C:\\ツール\\表示\\edit.exe\t/p", L"C:\\ツール\\表示\\edit.exe"},
        {L"C:\\Tools\\\"my editor.exe\" %1", L"C:\\Tools\\\"my editor.exe\""},
        {L"paint.exe /edit", L"paint.exe"},
        {L"C:\\Tools\\paint.exe", L"C:\\Tools\\paint.exe"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCommandProgramPart(c.command), c.program);
}

}  // namespace
