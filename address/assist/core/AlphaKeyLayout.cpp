#include "address/assist/core/AlphaKeyLayout.h"

#include <span>

#include "address/assist/core/KanaKeys.h"
#include "misc/core/CharForm.h"

namespace qn::assist {

namespace {

struct SymbolEntry {
    std::u16string_view text;
    int span;
};

constexpr SymbolEntry kAddressSymbols[] = {{u"丁目", 2}, {u"番", 1}, {u"号", 1}, {u"番地", 2},
                                           {u"の", 1},   {u"室", 1}, {u"階", 1}, {u"Ｆ", 1}};

constexpr SymbolEntry kMailSymbols[] = {
    {u"@", 1},      {u".", 1},     {u"~", 1},     {u"/", 1},     {u"_", 1},     {u"-", 1},     {u"(", 1},
    {u")", 1},      {u"http://", 3}, {u"www.", 2}, {u"jp", 1},    {u"ac.jp", 2}, {u"co.jp", 2}, {u"go.jp", 2},
    {u"gr.jp", 2},  {u"ne.jp", 2}, {u"or.jp", 2}, {u"com", 2},   {u"net", 2},   {u"org", 2}};

constexpr SymbolEntry kGeneralSymbols[] = {
    {u"@", 1}, {u".", 1}, {u"~", 1}, {u"/", 1},  {u"_", 1}, {u"-", 1}, {u"(", 1}, {u")", 1},
    {u"!", 1}, {u"\"", 1}, {u"#", 1}, {u"$", 1}, {u"%", 1}, {u"&", 1}, {u"'", 1}, {u"^", 1},
    {u"*", 1}, {u"+", 1}, {u"=", 1}, {u",", 1},  {u"\\", 1}, {u"`", 1}, {u";", 1}, {u":", 1},
    {u"?", 1}, {u"･", 1}, {u"[", 1}, {u"]", 1},  {u"{", 1}, {u"}", 1}, {u"<", 1}, {u">", 1}};

std::u16string InKind(std::u16string text, int kind) {
    if (kind != kAlphaFullWidth)
        return text;
    std::u16string wide(misc::ConvertCharForm(text.data(), text.size(), nullptr, 0, misc::kCharFormFullWidth), u'\0');
    misc::ConvertCharForm(text.data(), text.size(), wide.data(), wide.size(), misc::kCharFormFullWidth);
    return wide;
}

}  // namespace

SymbolCells SymbolCellsFor(int keyFlags) {
    std::span<const SymbolEntry> set = kGeneralSymbols;
    if (keyFlags & kKeyAddressSymbols)
        set = kAddressSymbols;
    else if (keyFlags & kKeyMailSymbols)
        set = kMailSymbols;
    SymbolCells cells{};
    std::size_t at = 0;
    for (const SymbolEntry& entry : set) {
        if (at + static_cast<std::size_t>(entry.span) > cells.size())
            break;
        cells[at] = {entry.text, entry.span};
        at += static_cast<std::size_t>(entry.span);
    }
    return cells;
}

bool KeysInUpperCase(int keyFlags) { return keyFlags == kKeyUpperCase; }
bool KeysInKanjiDigits(int keyFlags) { return (keyFlags & kKeyKanjiDigits) != 0; }

std::u16string DigitKeyText(int digit, bool kanjiDigits, int kind) {
    static constexpr char16_t kKanjiDigits[] = u"〇一二三四五六七八九";
    if (digit < 0 || digit > 9)
        return {};
    if (kanjiDigits)
        return std::u16string(1, kKanjiDigits[digit]);
    return InKind(std::u16string(1, static_cast<char16_t>(u'0' + digit)), kind);
}

std::u16string LetterKeyText(char letter, bool upperCase, int kind) {
    if (letter < 'A' || letter > 'Z')
        return {};
    const char shown = upperCase ? letter : static_cast<char>(letter - 'A' + 'a');
    return InKind(std::u16string(1, static_cast<char16_t>(shown)), kind);
}

std::u16string SymbolKeyText(std::u16string_view symbol, int kind) { return InKind(std::u16string(symbol), kind); }

int KindForInputStyle(int panel, int style, int currentKind) {
    if (panel == kAlphaPanel)
        return style == 4 || style == 5 || style == 7 ? kAlphaFullWidth : kAlphaHalfWidth;
    switch (style) {
    case 4: return kKanaUnconfirmed;
    case 5: return kKanaFullKatakana;
    case 6: return kKanaHalfKatakana;
    default: return currentKind;
    }
}

}  // namespace qn::assist
