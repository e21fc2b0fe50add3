#pragma once
// The one place a command line for another program is put together. Every
// path and text goes in as a whole argument, quoted so that the started
// program's runtime splits it back exactly as given: a blank, a quote or a
// trailing backslash in a user's file name never shifts or adds an argument.
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The argument as it stands on a command line (quoted only where needed).
std::wstring QuoteArgument(std::wstring_view argument);

// The program's path in quotes, then each argument, blank-separated. Nothing
// when the path is empty or holds a quote or a line break (no file name
// does; such a path would make the program's own name ambiguous).
std::optional<std::wstring> BuildCommandLine(std::wstring_view program, std::span<const std::wstring> arguments);
