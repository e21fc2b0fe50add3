/*
 * Turns a command template into a program path and a list of separate arguments. ExpandToolCommand
 * takes the program part off the front, hands the rest to SplitCommandWords and only then puts the
 * file in, so blanks or quotes in the file's path are not taken as separators. Nothing is shared
 * between calls.
 */
#include "services/commands/ToolCommand.h"

#include "services/settings/LinkedSoftSettings.h"

namespace {

std::wstring Unquoted(std::wstring_view text) {
    std::wstring out;
    for (wchar_t c : text)
        if (c != L'"')
            out += c;
    return out;
}

std::wstring Trimmed(std::wstring_view text) {
    const size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring_view::npos)
        return {};
    const size_t last = text.find_last_not_of(L" \t");
    return std::wstring(text.substr(first, last - first + 1));
}

}  // namespace

std::vector<std::wstring> SplitCommandWords(std::wstring_view text) {
    std::vector<std::wstring> words;
    std::wstring word;
    bool quoted = false, inWord = false;
    for (wchar_t c : text) {
        if (c == L'"') {
            quoted = !quoted;
            // A quote alone starts a word, so "" yields an empty argument. For instance, /x "a b"
            // "" gives three words: /x, a b and an empty one.
            inWord = true;
        } else if (!quoted && (c == L' ' || c == L'\t')) {
            if (inWord)
                words.push_back(std::move(word));
            // The word may just have been moved from, which leaves its content unspecified;
            // clearing makes it usable again.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

ToolCommand ExpandToolCommand(const std::wstring& commandTemplate, const std::wstring& file,
                              std::span<const std::wstring> before, std::span<const std::wstring> after) {
    ToolCommand command;
    const std::wstring programPart = GetCommandProgramPart(commandTemplate);
    command.program = Trimmed(Unquoted(programPart));
    if (command.program.empty())
        return {};
    // The length of programPart marks where the arguments start, so it must be the template's
    // unaltered beginning, quotes included. That is why quotes and blanks are removed only in the
    // copy kept as command.program.
    std::vector<std::wstring> words = SplitCommandWords(std::wstring_view(commandTemplate).substr(programPart.size()));
    bool placed = false;
    for (std::wstring& word : words) {
        // Once the file is placed, a later %1 stays as literal text.
        const size_t at = placed ? std::wstring::npos : word.find(L"%1");
        if (at != std::wstring::npos) {
            command.arguments.insert(command.arguments.end(), before.begin(), before.end());
            command.arguments.push_back(word.substr(0, at) + file + word.substr(at + 2));
            placed = true;
        } else {
            command.arguments.push_back(std::move(word));
        }
    }
    if (!placed) {
        command.arguments.insert(command.arguments.end(), before.begin(), before.end());
        command.arguments.push_back(file);
    }
    command.arguments.insert(command.arguments.end(), after.begin(), after.end());
    return command;
}
