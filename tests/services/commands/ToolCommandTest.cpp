// A companion program's command made from a template the user or the system
// gave: the program part, the template's own words, the picture's path as one
// whole argument in place of the first "%1" (or after the words), and the
// switches around it; the retouch tools known by their file names.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/commands/CompanionPrograms.h"
#include "services/commands/ToolCommand.h"

namespace {

const std::wstring kPicture = L"C:\\Users\\山田 太郎\\AppData\\Local\\Corvanta\\PORTACD\\WORK\\イラスト2.bmp";

TEST(ToolCommand, TheTemplateIsSplitOnceAndThePictureIsOneArgument) {
    struct Case {
        const wchar_t* commandTemplate;
        std::vector<std::wstring> before, after;
        std::wstring program;
        std::vector<std::wstring> arguments;
    };
    const std::wstring strange = L"D:\\年賀 2027\\R&D \"部\" %PATH%.bmp";
    const Case cases[] = {
        {L"\"C:\\Program Files\\画像ツール\\edit.exe\" \"%1\"", {}, {}, L"C:\\Program Files\\画像ツール\\edit.exe", {kPicture}},
        {L"C:\\Program Files\\表示ツール\\edit.exe %1", {}, {}, L"C:\\Program Files\\表示ツール\\edit.exe", {kPicture}},
        {L"C:\\Tools\\Paint.exe", {}, {}, L"C:\\Tools\\Paint.exe", {kPicture}},
        {L"\"D:\\ソフト\\retouch.exe\" /open \"%1\" /quiet", {}, {}, L"D:\\ソフト\\retouch.exe", {L"/open", kPicture, L"/quiet"}},
        {L"C:\\x\\tool.exe -in=%1", {}, {}, L"C:\\x\\tool.exe", {L"-in=" + kPicture}},
        // Only the first "%1" is the picture.
        {L"C:\\x\\tool.exe \"%1\" \"%1\"", {}, {}, L"C:\\x\\tool.exe", {kPicture, L"%1"}},
        // The switches of the maker's tool: before the picture, and at the end.
        {L"\"C:\\Corvanta\\PIXELIA.EXE\" \"%1\" /n", {L"/ModePaint"}, {L"/SheetPaint"}, L"C:\\Corvanta\\PIXELIA.EXE", {L"/ModePaint", kPicture, L"/n", L"/SheetPaint"}},
        {L"C:\\Corvanta\\PIXELIA.EXE /n", {L"/ModePaint"}, {L"/SheetPaint"}, L"C:\\Corvanta\\PIXELIA.EXE", {L"/n", L"/ModePaint", kPicture, L"/SheetPaint"}},
        // Blanks and tabs around the program.
        {L"  C:\\x\\tool.exe\t%1  ", {}, {}, L"C:\\x\\tool.exe", {kPicture}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(&c - cases));
        const ToolCommand command = ExpandToolCommand(c.commandTemplate, kPicture, c.before, c.after);
        EXPECT_TRUE(command.program == c.program);
        EXPECT_TRUE(command.arguments == c.arguments) << command.arguments.size();
    }
    // A path with a quote, an ampersand and a "%" stays whole and unchanged.
    const ToolCommand odd = ExpandToolCommand(L"C:\\x\\tool.exe \"%1\"", strange, {}, {});
    ASSERT_EQ(odd.arguments.size(), 1u);
    EXPECT_TRUE(odd.arguments[0] == strange);
    // No program named: nothing to run.
    EXPECT_TRUE(ExpandToolCommand(L"", kPicture, {}, {}).empty());
    EXPECT_TRUE(ExpandToolCommand(L"   ", kPicture, {}, {}).empty());
    EXPECT_TRUE(ExpandToolCommand(L"\"\" %1", kPicture, {}, {}).empty());
}

TEST(ToolCommand, TheRetouchToolsAreKnownByTheNameThatEndsTheCommand) {
    struct Case {
        const wchar_t* command;
        int row;
        const wchar_t* windowClass;
    };
    const Case cases[] = {
        {L"C:\\Corvanta\\Pixelia.exe /x", 1, L""},
        {L"\"C:\\Program Files\\Corvanta\\RuzIvar.exe\" \"%1\"", 2, L"qn:RuzIvarPP32Class"},
        {L"D:\\drx.exe", 3, L"qn:Gale2PP32Class"},
        {L"C:\\PIXELIA.EXE.bak", 0, L"unchanged"},
        {L"PIXELIA.EXE", 0, L"unchanged"},
        {L"C:\\tools\\notpixelia.exe", 0, L"unchanged"},
        {L"", 0, L"unchanged"},
    };
    for (const Case& c : cases) {
        std::wstring windowClass = L"unchanged";
        EXPECT_EQ(IdentifyRetouchTool(c.command, windowClass), c.row) << static_cast<int>(&c - cases);
        EXPECT_TRUE(windowClass == c.windowClass) << static_cast<int>(&c - cases);
    }
}

TEST(ToolCommand, CommandWordsAreSplitAtBlanksOutsideQuotes) {
    EXPECT_TRUE(SplitCommandWords(L" /a \"b c\"\td\"e f\"g \"\" ") ==
                (std::vector<std::wstring>{L"/a", L"b c", L"de fg", L""}));
    EXPECT_TRUE(SplitCommandWords(L"").empty());
}

}  // namespace
