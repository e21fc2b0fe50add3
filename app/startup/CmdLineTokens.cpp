/*
 * Cuts a command line into switches and parameters, and can write the line again with its file
 * parameters turned into full paths. SplitLine does the cutting for both 8-bit and UTF-16 text;
 * Split hands its tokens out, while LineWithFullPaths joins them again through the caller's
 * fullPath function. The joined line is 8-bit text for both kinds of input.
 */
#include "app/startup/CmdLineTokens.h"

#include "misc/core/Cp932.h"

namespace {

template <typename Char>
struct BasicToken {
    std::basic_string<Char> text;
    bool isSwitch = false;
    bool isLast = false;
};

// Moves past one character: both bytes of a double-byte one in code page 932;
// in UTF-16 no unit of a pair is a blank or a quote, so one unit will do.
const char* Next(const char* p) {
    // The p[1] test keeps a lead byte at the very end from carrying p past the terminator.
    if (qn::misc::IsCp932LeadByte(static_cast<unsigned char>(*p)) && p[1])
        return p + 2;
    return p + 1;
}
const wchar_t* Next(const wchar_t* p) { return p + 1; }

template <typename Char>
bool IsBlank(Char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A quote counts only at the start of a token: -s "a b" c gives the switch s, then a b, then c,
// while a"b c gives a"b and c. A quote left open runs to the end of the line, and a null line
// gives no tokens.
template <typename Char>
std::vector<BasicToken<Char>> SplitLine(const Char* line) {
    std::vector<BasicToken<Char>> tokens;
    static const Char kEmpty[] = {0};
    const Char* p = line ? line : kEmpty;
    for (;;) {
        while (*p && IsBlank(*p))
            ++p;
        if (!*p)
            break;
        BasicToken<Char> token;
        const Char* start = p;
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

std::string SwitchText(const std::string& text) { return text; }
std::string SwitchText(const std::wstring& text) {
    // wchar_t and char16_t are both 16 bits wide on Windows, which the cast relies on.
    return qn::misc::Utf16ToCp932(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

template <typename Char>
std::string LineWithFullPaths(const Char* line,
                              const std::function<std::string(const std::basic_string<Char>&)>& fullPath) {
    static const Char kAddress[] = {':', '/', '/', 0};
    std::string result;
    for (const BasicToken<Char>& token : SplitLine(line)) {
        if (!result.empty())
            result += ' ';
        if (token.isSwitch) {
            // Both prefixes come out as a slash, so -s is written as /s.
            result += '/';
            result += SwitchText(token.text);
            continue;
        }
        // Addresses and empty parameters are not files of this machine.
        const bool file = !token.text.empty() && token.text.find(kAddress) == std::basic_string<Char>::npos;
        std::string path = file ? fullPath(token.text) : SwitchText(token.text);
        // An empty answer from fullPath leaves the parameter as it was given.
        if (path.empty())
            path = SwitchText(token.text);
        result += '"';
        result += path;
        result += '"';
    }
    return result;
}

}  // namespace

std::vector<CmdLineToken> CCmdLineTokens::Split(const char* line) {
    std::vector<CmdLineToken> tokens;
    for (BasicToken<char>& token : SplitLine(line))
        tokens.push_back({std::move(token.text), token.isSwitch, token.isLast});
    return tokens;
}

std::string CCmdLineTokens::WithFullPaths(const char* line,
                                          const std::function<std::string(const std::string&)>& fullPath) {
    return LineWithFullPaths(line, fullPath);
}

std::string CCmdLineTokens::WithFullPaths(const wchar_t* line,
                                          const std::function<std::string(const std::wstring&)>& fullPath) {
    return LineWithFullPaths(line, fullPath);
}
