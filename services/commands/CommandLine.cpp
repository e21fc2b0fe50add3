#include "services/commands/CommandLine.h"

std::wstring QuoteArgument(std::wstring_view argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring_view::npos)
        return std::wstring(argument);
    // Backslashes are plain text unless a quote follows them: only then are
    // they doubled, and a quote of the text gets one of its own.
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"')
            quoted.append(backslashes * 2 + 1, L'\\');
        else
            quoted.append(backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

std::optional<std::wstring> BuildCommandLine(std::wstring_view program, std::span<const std::wstring> arguments) {
    if (program.empty() || program.find_first_of(L"\"\r\n") != std::wstring_view::npos)
        return std::nullopt;
    std::wstring line = L"\"" + std::wstring(program) + L"\"";
    for (const std::wstring& argument : arguments)
        line += L" " + QuoteArgument(argument);
    return line;
}
