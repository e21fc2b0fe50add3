#pragma once
// CCmdLineTokens: splits a command line taken over from another start into
// parameters: "/x" or "-x" is a switch (prefix removed), "..." a quoted
// parameter (quotes removed), anything else runs to the next blank.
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
};
