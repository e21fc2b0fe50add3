/*
 * Moves text between the framework's code page 932 strings and the engine's UTF-16 strings, and
 * percent-encodes engine text for URLs. ConstructFromAnsi wraps ConvertAnsiToSprString, which
 * fills a fresh buffer and hands it to the string. A framework exception caught in either
 * direction leaves empty text.
 */
#include "runtime/win/EngineStrings.h"

#include <string>

#include "framework/FwException.h"
#include "misc/core/Cp932.h"
#include "misc/core/Text.h"

int ConvertAnsiToSprString(const CString& ansi, CSprString& s) {
    const int bytes = ansi.GetLength();
    // One UTF-16 unit per source byte plus a terminator is enough room, since a CP932 character
    // never needs more units than bytes.
    qn::spr::TextBuf* buf = qn::spr::AllocText(static_cast<std::uint32_t>(bytes + 1));
    const int converted = bytes > 0 ? qn::misc::AnsiToWide(ansi.GetString(), bytes, buf->chars(), bytes + 1) : 0;
    if (converted <= 0) {
        qn::spr::FreeText(buf);
        s.Release();
        return -1;
    }
    buf->chars()[converted] = 0;
    // count includes the terminator: three converted units give count 4 and a return value of 2.
    buf->count = static_cast<std::uint32_t>(converted + 1);
    s.Adopt(buf);
    return converted - 1;
}

void ConstructFromAnsi(CSprString& s, const CString& ansi) {
    s.Release();
    try {
        ConvertAnsiToSprString(ansi, s);
    } catch (CFwException* e) {
        e->Delete();
        s.Release();
    }
}

void CStringFromSprString(CString& out, const CSprString& s) {
    try {
        out = reinterpret_cast<const wchar_t*>(s.Text());
    } catch (CFwException* e) {
        e->Delete();
        out.Empty();
    }
}

CString MakeCString(const char* text) { return CString(text); }

void UrlEncodeText(const CSprString& text, CString& out) {
    static const char kHex[] = "0123456789ABCDEF";
    const std::string utf8 = qn::misc::Utf16ToUtf8(text.View());
    std::string encoded;
    encoded.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        const bool alnum = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        if (alnum || b == '\'' || b == '(' || b == ')' || b == '*' || b == '-' || b == '.' || b == '_') {
            encoded += static_cast<char>(b);
        } else if (b == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            // b is unsigned, so both halves index kHex within 0 to 15: byte 0xE3 becomes %E3.
            encoded += kHex[b >> 4];
            encoded += kHex[b & 0xF];
        }
    }
    out = encoded.c_str();
}
