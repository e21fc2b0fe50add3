#pragma once
// CCmdLineTokens: splits a command line taken over from another start into
// parameters: "/x" or "-x" is a switch (prefix removed), "..." a quoted
// parameter (quotes removed), anything else runs to the next blank.
#include <functional>
#include <string>
#include <vector>

struct CmdLineToken {
    std::string text;
    bool isSwitch = false;
    bool isLast = false;
};

class CCmdLineTokens {
public:
    static std::vector<CmdLineToken> Split(const char* line);
    // The line again with every parameter that is not a switch replaced by
    // fullPath(parameter), quoted; switches stay as written. Parameters are
    // relative to the folder the user started from, which the program leaves.
    static std::string WithFullPaths(const char* line, const std::function<std::string(const std::string&)>& fullPath);
    // The same from the program's UTF-16 command line: switches are written in
    // code page 932, each parameter as fullPath(parameter) gives it, so a path
    // code page 932 cannot hold can still reach the 8-bit line (as its short form).
    static std::string WithFullPaths(const wchar_t* line,
                                     const std::function<std::string(const std::wstring&)>& fullPath);
};
