#pragma once
// A companion program's command as the program runs it: the program's path
// and its arguments, each handed over whole (see CommandLine.h). A command
// template from the settings ("C:\...\tool.exe" /x "%1") is split here, once;
// the picture's path takes the place of "%1" inside its argument and never
// becomes more than that one argument.
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ToolCommand {
    std::wstring program;
    std::vector<std::wstring> arguments;
    bool empty() const { return program.empty(); }
};

// The template's words after its program part, split at blanks and tabs
// outside double quotes, the quotes taken away.
std::vector<std::wstring> SplitCommandWords(std::wstring_view text);

// The template with the file put in: where it holds "%1" the file replaces
// the first "%1", the switches before stand just before that argument and
// those after end the command; without "%1" the file follows the template's
// own arguments, between the switches. Empty when the template names no program.
ToolCommand ExpandToolCommand(const std::wstring& commandTemplate, const std::wstring& file,
                              std::span<const std::wstring> before, std::span<const std::wstring> after);
