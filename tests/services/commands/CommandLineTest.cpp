// Command lines for other programs: each argument, however awkward, comes
// back whole and unchanged when the started program splits its line.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/commands/CommandLine.h"

namespace {

// Checks command lines in two ways: a round trip, where Split hands the built line to the system's
// own splitter, and the exact text QuoteArgument gives for a few arguments. Narrow only serves the
// failure messages, with ? for each character past ASCII.
std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// The line split as the started program's runtime splits it.
std::vector<std::wstring> Split(const std::wstring& line) {
    int count = 0;
    // The array and its strings are one block, so the parts are copied out before the single
    // LocalFree. On null the loop is skipped and the result is empty.
    LPWSTR* parts = ::CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::wstring> out;
    for (int i = 0; parts && i < count; ++i)
        out.emplace_back(parts[i]);
    ::LocalFree(parts);
    return out;
}

TEST(CommandLine, AwkwardPathsAndTextsComeBackWholeAsOneArgumentEach) {
    const std::wstring program = L"C:\\Program Files (x86)\\Paint Tools\\editor.exe";
    const std::vector<std::wstring> arguments = {
        L"C:\\Users\\山田 太郎\\Pictures\\年賀状 2027.png",
        L"C:\\Users\\yamada\\Pictures\\card.bmp",
        L"D:\\写真\\",
        L"D:\\My Pictures\\",
        L"D:\\tmp\\a\\\\",
        L"say \"hello\"",
        L"\\\"already escaped\\\"",
        L"\"",
        L"\\",
        L"",
        L"tab\there",
        L"line\nbreak",
        L"/ModePaint",
        L"mailto:yamada@example.co.jp?subject=年賀状",
        L"-o \"C:\\x\" & calc.exe",
        L"100%",
        L"&|<>^",
    };
    const std::optional<std::wstring> line = BuildCommandLine(program, arguments);
    ASSERT_TRUE(line.has_value());
    const std::vector<std::wstring> parts = Split(*line);
    // The program is part 0, so argument i comes back as part i + 1. The ASSERT keeps the loop
    // below from reading past a shorter result.
    ASSERT_EQ(parts.size(), arguments.size() + 1) << Narrow(*line);
    EXPECT_EQ(parts[0], program);
    for (size_t i = 0; i < arguments.size(); ++i)
        EXPECT_EQ(parts[i + 1], arguments[i]) << "argument " << i << " in " << Narrow(*line);
}

TEST(CommandLine, PlainArgumentsStayAsTheyAreAndOthersAreQuoted) {
    // Backslashes are doubled only where a quote follows, the closing one included. One backslash
    // and a quote inside an argument become three backslashes and a quote, while the backslash
    // after C: stays single.
    const struct {
        const wchar_t* argument;
        const wchar_t* onTheLine;
    } cases[] = {
        {L"C:\\pictures\\card.png", L"C:\\pictures\\card.png"},
        {L"C:\\My Pictures\\", L"\"C:\\My Pictures\\\\\""},
        {L"a\"b", L"\"a\\\"b\""},
        {L"a\\\"b", L"\"a\\\\\\\"b\""},
        {L"", L"\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteArgument(c.argument), c.onTheLine) << Narrow(c.argument);
}

TEST(CommandLine, AProgramPathThatCannotBeANameGivesNoLine) {
    const std::vector<std::wstring> none;
    // The splitter knows no escape for a quote in the program's name and ends the name there: the
    // third path would come back as a program and a further argument.
    for (const wchar_t* program : {L"", L"C:\\a\".exe", L"C:\\tools\\edit.exe\" \"C:\\evil.exe", L"C:\\a\r\nb.exe"})
        EXPECT_FALSE(BuildCommandLine(program, none).has_value()) << Narrow(program);
    EXPECT_EQ(BuildCommandLine(L"C:\\編集\\edit.exe", none), std::optional<std::wstring>(L"\"C:\\編集\\edit.exe\""));
}

}  // namespace
