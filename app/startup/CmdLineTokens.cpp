#include "app/startup/CmdLineTokens.h"

#include "misc/core/Cp932.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Moves past one character, both bytes of a double-byte one.
const char* Next(const char* p) {
    if (qn::misc::IsCp932LeadByte(static_cast<unsigned char>(*p)) && p[1])
        return p + 2;
    return p + 1;
}

}  // namespace

std::vector<CmdLineToken> CCmdLineTokens::Split(const char* line) {
    std::vector<CmdLineToken> tokens;
    const char* p = line ? line : "";
    for (;;) {
        while (*p && IsBlank(*p))
            ++p;
        if (!*p)
            break;
        CmdLineToken token;
        const char* start = p;
        if (*p == '"') {
            start = ++p;
            while (*p && *p != '"')
                p = Next(p);
            token.text.assign(start, p);
            if (*p == '"')
                ++p;
        } else {
            if (*p == '/' || *p == '-') {
                token.isSwitch = true;
                start = ++p;
            }
            while (*p && !IsBlank(*p))
                p = Next(p);
            token.text.assign(start, p);
        }
        tokens.push_back(std::move(token));
    }
    if (!tokens.empty())
        tokens.back().isLast = true;
    return tokens;
}
