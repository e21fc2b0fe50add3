#pragma once
// Character-kind conversion of item texts: full/half width by kind of
// character, arabic digits to kanji numerals and back.
//
// Kanji numerals become digits only where they are numbers: house numbers
// and the counts of 丁目, 番(地), 号, floors and rooms, dashed numbers, and in
// free text dates and amounts (令和七年一月三日, 三千円, 二十歳). Never in a
// name (the name, reading, maiden name and nickname items, and company,
// department and title), and never inside a place name the postal dictionary
// knows (三室, 六番, 六丁の目中町, 五戸町). Without the dictionary the order of an
// address decides: a larger count never follows a smaller one (六番三丁目: 六番
// is a name) and a room comes last (三室2418: no room).
//
// Digits become kanji numerals where they are numbers too, never in phone
// numbers, mail and web addresses, postal codes or next to Latin letters
// (B604, 3M); a lone number of one or two digits is written with 十 (十二月),
// every other digit by digit (一〇-二, 三〇〇〇円), as the address side writes them.
#include <string>
#include <string_view>

namespace qn::postal {
class CZipLookup;
}

namespace qn::adl {

struct ItemDef;

enum class ConvertMethod { FullWidth = 1, HalfWidth = 2, KanjiNumerals = 3, ArabicDigits = 4 };

// Flags of methods 1 and 2.
enum ConvertKinds : unsigned { kConvDigits = 1, kConvKatakana = 4, kConvLetters = 8, kConvSymbols = 16 };
// Flags of method 3: which digits become numerals; of method 4: 1 half-width, 2 full-width result.
enum DigitForms : unsigned { kDigitsHalf = 1, kDigitsFull = 2 };

// What a text holds, which decides where its numbers are.
enum class ConvertTextKind {
    Address,       // an address line
    Name,          // a person's name, reading, maiden name or nickname: numerals never change
    Organisation,  // company, department, title: numerals never change
    Contact,       // phone, fax, mail, web: digits never become kanji
    PostalCode,    // likewise
    Text,          // memos and other free text
};

struct ConvertContext {
    ConvertTextKind kind = ConvertTextKind::Address;
    // The postal dictionary that names the places (null: the address's own order decides).
    const qn::postal::CZipLookup* places = nullptr;
    // Address line 1 of the same address when the text is line 2.
    std::u16string_view addressBefore = {};
};

// An address text without a dictionary.
std::u16string ConvertCharKinds(const std::u16string& text, ConvertMethod method, unsigned flags);
std::u16string ConvertCharKinds(const std::u16string& text, ConvertMethod method, unsigned flags,
                                const ConvertContext& context);

// What an item of the book holds.
ConvertTextKind TextKindOfItem(const ItemDef& def);

// The form two values are compared in by the duplicate check, before width,
// kana and case are folded: every dash a user types between numbers (-, －,
// ‐, ‑, –, —, ―, −, ー between digits) is "-", blanks are left out (山田 太郎,
// 山田　太郎 and 山田太郎 are one name: imports add the blank between surname
// and given name), and an address's kanji house numbers are digits in one
// notation (3丁目15番2号 and 3-15-2 alike; its place names in the
// dictionary's matching form).
std::u16string DuplicateForm(const std::u16string& text, ConvertTextKind kind, const qn::postal::CZipLookup* places);
// The same into out, whose room is kept from one call to the next.
void DuplicateFormInto(std::u16string_view text, ConvertTextKind kind, const qn::postal::CZipLookup* places,
                       std::u16string& out);

}  // namespace qn::adl
