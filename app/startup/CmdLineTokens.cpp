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

std::string CCmdLineTokens::WithFullPaths(const char* line,
                                          const std::function<std::string(const std::string&)>& fullPath) {
    std::string result;
    for (const CmdLineToken& token : Split(line)) {
        if (!result.empty())
            result += ' ';
        if (token.isSwitch) {
            result += '/';
            result += token.text;
            continue;
        }
        // Addresses and empty parameters are not files of this machine.
        const bool file = !token.text.empty() && token.text.find("://") == std::string::npos;
        std::string path = file ? fullPath(token.text) : token.text;
        if (path.empty())
            path = token.text;
        result += '"';
        result += path;
        result += '"';
    }
    return result;
}
