/*
 * Renders an engine value as indented text for debugging. Dump writes one line with the type name
 * and a short value text, then calls itself for list entries, array items and reference targets.
 * FormatSprDump collects the lines in a string, and DumpSprData sends that string to the debug
 * output in one call. Text is produced in code page 932, including the type names converted from
 * UTF-8 literals.
 */
#include "runtime/win/SprDump.h"

#include <algorithm>
#include <cstdio>

#include "misc/core/Cp932.h"
#include "misc/core/Text.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprException.h"

using namespace qn::spr;

namespace {

constexpr std::size_t kTextBytes = 128;
constexpr int kMaxDepth = 32;

using qn::misc::FormatText;
// UTF-8 source names, given out in code page 932.
using qn::misc::Utf8ToCp932;

// The text cut at 128 bytes without splitting a character.
std::string CutText(std::u16string_view text) {
    const std::string bytes = qn::misc::Utf16ToCp932(text);
    std::size_t end = 0;
    while (end < bytes.size()) {
        const std::size_t n = qn::misc::Cp932CharLength(bytes.data() + end, bytes.size() - end);
        // Whole characters are added while they fit: after 127 bytes a two-byte character would
        // reach 129, so the text ends at 127.
        if (end + n > kTextBytes) {
            break;
        }
        end += n;
    }
    return bytes.substr(0, end);
}

std::string ValueText(const CSprData& v) {
    switch (v.Tag()) {
    case kTagBool:
        return v.u.l ? "TRUE" : "FALSE";
    case kTagChar: {
        // Unsigned, so bytes from 0x80 up are not taken for negative values below 0x20. Control
        // bytes show as hex alone: 0x0A gives 0A, while 0x41 gives 41 'A'.
        const auto c = static_cast<unsigned char>(v.u.c);
        return c < 0x20 ? FormatText("%02X", c) : FormatText("%02X '%c' ", c, c);
    }
    case kTagShort:
        // The step through uint16_t stops sign extension: -1 prints as 0xFFFF, not 0xFFFFFFFF.
        return FormatText("%ld (0x%04X)", static_cast<long>(v.u.s), static_cast<unsigned>(static_cast<std::uint16_t>(v.u.s)));
    case kTagLong:
        return FormatText("%ld (0x%08X)", static_cast<long>(v.u.l), static_cast<unsigned>(v.u.l));
    case kTagDouble:
        return FormatText("%lf", v.u.d);
    case kTagFloat:
        return FormatText("%f", static_cast<double>(v.u.f));
    case kTagFixed:
        // Fixed-point values are stored as ten-thousandths: 12345 prints as 1.234500.
        return FormatText("%f", static_cast<double>(v.u.i64) / 10000.0);
    case kTagString:
        return "\"" + CutText(v.TextView()) + "\"";
    case kTagCurrency:
    case kTagDate:
    case kTagTime:
    case kTagDateTime:
        return qn::misc::Utf16ToCp932(v.ToText().View());
    // Containers, references and the remaining tags have no text of their own, so their line shows
    // just the type name.
    default:
        return {};
    }
}

void Dump(std::string& out, const CSprData* v, const char* name, int depth, const std::string& prefix) {
    // Two blanks per level; a negative depth is indented like 0.
    std::string line(static_cast<std::size_t>(std::max(depth, 0)) * 2, ' ');
    if (name) {
        line += name;
        line += " : ";
    }
    line += prefix;
    if (!v) {
        out += line + "NULL pointer\n";
        return;
    }
    out += line + SprTypeName(v->Tag()) + " " + ValueText(*v) + "\n";
    // A value at depth 32 still gets its line, but nothing below it is visited. The depth passed
    // in by the caller counts too, so starting at 30 leaves two more levels.
    if (depth >= kMaxDepth) {
        return;   // a reference cycle ends here
    }
    if (v->Tag() == kTagAssoc && v->u.assoc) {
        const Assoc& a = *v->u.assoc;
        for (std::size_t i = 0; i < a.Size(); ++i) {
            const Key& key = a.KeyAt(i);
            const std::string keyPrefix = key.isName ? "[\"" + qn::misc::Utf16ToCp932(key.name) + "\"] : "
                                                     : FormatText("[%ld] : ", static_cast<long>(key.n));
            Dump(out, &a.ValueAt(i), nullptr, depth + 1, keyPrefix);
        }
    } else if (v->Tag() == kTagFixedArray && v->u.arr) {
        for (std::size_t i = 0; i < v->u.arr->items.size(); ++i) {
            // Items are stored from 0 but shown with engine numbering from 1.
            Dump(out, &v->u.arr->items[i], nullptr, depth + 1, FormatText("[%ld] : ", static_cast<long>(i + 1)));
        }
    } else if (v->Tag() == kTagReference) {
        static const std::string kTarget = Utf8ToCp932("実体");
        // A null target needs no check here: the nested call prints NULL pointer and returns.
        Dump(out, v->u.ref.target, kTarget.c_str(), depth + 1, {});
    }
}

}  // namespace

const char* SprTypeName(std::uint32_t tag) {
    // Indexed by tag, so the order must follow tags 0 to 19. The strings are static because
    // callers receive pointers into them, which must stay valid after the return.
    static const std::string names[] = {
        Utf8ToCp932("タイプ未定義"), "NIL", "BOOL", "char", "short", "long", "float", "double", Utf8ToCp932("通貨"),
        Utf8ToCp932("固定小数点"), "CSprDate", "CSprTime", "CSprDateTime", "CSprInterval", "CSprString", "CSprBinary",
        Utf8ToCp932("オブジェクト"), Utf8ToCp932("名前付きオブジェクト"), Utf8ToCp932("固定配列"), Utf8ToCp932("連想配列")};
    static const std::string reference = Utf8ToCp932("参照");
    static const std::string unknown = "IUnknown";
    static const std::string unregistered = Utf8ToCp932("未登録");
    if (tag < sizeof names / sizeof names[0]) {
        return names[tag].c_str();
    }
    if (tag == kTagReference) {
        return reference.c_str();
    }
    // Tags 20 and 21 have no name and end up here, as does anything above 23.
    return tag == kTagUnknown ? unknown.c_str() : unregistered.c_str();
}

std::string FormatSprDump(const CSprData* v, const char* name, int depth, const char* prefix) {
    std::string out;
    // A std::string must not be built from a null pointer, so a null prefix becomes empty text.
    Dump(out, v, name, depth, prefix ? prefix : "");
    return out;
}

void DumpSprData(const CSprData* v, const char* name, int depth, const char* prefix) {
    WriteDebugLine(FormatSprDump(v, name, depth, prefix).c_str());
}
