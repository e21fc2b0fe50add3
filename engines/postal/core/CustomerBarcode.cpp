/*
 * Turns a postal code and an address into one string of digits, capital letters and hyphens.
 * Control starts in BuildCustomerBarcodeData: it settles the seven digits, has the address split,
 * and passes the parts through BarcodeAddressSource and then HyphenateAddressNumber. Kanji numbers
 * must become digits in the first of these, because the second treats kanji as mere separators.
 * Nothing is kept between calls; the two services come from the caller and either may be unset.
 */
#include "postal/core/CustomerBarcode.h"
#include "misc/core/CharForm.h"

#include <initializer_list>

#include "postal/core/AddressNormalizer.h"

namespace qn::postal {
namespace {

constexpr std::size_t kMaxBarcodeData = 20;
// The words after a kanji number that make it an address number.
constexpr std::initializer_list<std::u16string_view> kNumberWords = {u"丁目", u"丁", u"番地", u"番", u"号",
                                                                      u"地割", u"線", u"の", u"ノ"};

// The size test must come first: with a word longer than the text the subtraction would wrap round
// and substr would throw.
bool EndsWith(std::u16string_view text, std::initializer_list<std::u16string_view> words)
{
    for (auto w : words) {
        if (text.size() >= w.size() && text.substr(text.size() - w.size()) == w) {
            return true;
        }
    }
    return false;
}

bool IsLetter(char16_t ch) { return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z'); }

char16_t ToHalfWidth(char16_t ch)
{
    // The full-width forms lie 0xFEE0 above ASCII, so U+FF11 becomes 0x31, the digit 1.
    if (ch >= 0xFF01 && ch <= 0xFF5E) {
        return static_cast<char16_t>(ch - 0xFEE0);
    }
    if (ch == 0x3000) {
        return u' ';
    }
    if (ch == 0x30FB) {
        return 0xFF65;  // the middle dot, removed below
    }
    return ch;
}

// Keeps the digits and drops the rest, so "１２３－４５６７" gives "1234567". The count is not checked
// here; callers test for seven.
std::u16string SevenDigits(std::u16string_view code)
{
    std::u16string digits;
    for (char16_t ch : code) {
        ch = ToHalfWidth(ch);
        if (qn::misc::IsAsciiDigit(ch)) {
            digits.push_back(ch);
        }
    }
    return digits;
}

bool StartsWithAny(std::u16string_view text, std::initializer_list<std::u16string_view> words)
{
    for (auto w : words) {
        // No size test is needed here: substr stops at the end of a short text, and the comparison
        // then fails.
        if (text.substr(0, w.size()) == w) {
            return true;
        }
    }
    return false;
}

// A run of kanji numerals becomes its value in digits where it counts a
// block, lot or number: before 丁目, 番地, 号 ... or after them (十三番地の二);
// elsewhere it is part of a name (八王子ビル, 第一ハイツ) and stays.
std::u16string ConvertKanjiNumbers(std::u16string_view part)
{
    std::u16string out;
    std::size_t i = 0;
    while (i < part.size()) {
        if (!IsKanjiNumeral(part[i]) && !IsKanjiMultiplier(part[i])) {
            out.push_back(part[i++]);
            continue;
        }
        std::size_t j = i;
        while (j < part.size() && (IsKanjiNumeral(part[j]) || IsKanjiMultiplier(part[j]))) {
            ++j;
        }
        // Both sides are looked up in the part as written, not in the output. In 十三番地の二 the run 十三
        // stands before 番地 and 二 stands after の, which gives 13番地の2.
        if (StartsWithAny(part.substr(j), kNumberWords) || EndsWith(part.substr(0, i), kNumberWords)) {
            for (char c : std::to_string(KanjiNumberValue(part.substr(i, j - i)))) {
                out.push_back(static_cast<char16_t>(c));
            }
        } else {
            out.append(part.substr(i, j - i));
        }
        i = j;
    }
    return out;
}

}  // namespace

std::u16string BarcodeAddressSource(const std::vector<AddressPart>& parts)
{
    std::u16string text;
    bool taking = false;
    for (const auto& part : parts) {
        // Once a part of block kind or above is met, the later parts are taken whatever their
        // kind.
        taking = taking || part.kind >= kPartBlock;
        if (!taking) {
            continue;
        }
        std::u16string piece = part.text;
        piece = ConvertKanjiNumbers(piece);
        // A piece with one of these endings is left out whole, number included: 六番町 has become 6番町
        // by now and still ends in 番町.
        if (!EndsWith(piece, {u"条", u"区", u"番町"})) {
            text += piece;
        }
    }
    return text;
}

std::u16string HyphenateAddressNumber(std::u16string_view input)
{
    std::u16string text;
    for (char16_t ch : input) {
        // Folding comes before the tests below, so full-width letters and symbols are caught too.
        // Symbols go before runs are formed: "A&B" counts as the two-letter run AB.
        ch = ToHalfWidth(ch);
        if (ch >= u'a' && ch <= u'z') {
            ch = static_cast<char16_t>(ch - u'a' + u'A');
        }
        if (ch == u'&' || ch == u'.' || ch == u'/' || ch == 0xFF65) {
            continue;
        }
        text.push_back(ch);
    }

    std::u16string out;
    // Characters since the last digit or hyphen that are not yet settled; what they leave in the
    // output depends on the last two of them.
    std::u16string pending;
    // Settles the pending run; false when its last character is no letter (it stays pending).
    auto settle = [&]() {
        if (pending.empty()) {
            return true;
        }
        if (!IsLetter(pending.back())) {
            return false;
        }
        if (pending.size() == 1) {
            // A lone letter right after a digit is dropped ("3F" gives 3), but it is kept at the
            // start or after a hyphen.
            if (out.empty() || !qn::misc::IsAsciiDigit(out.back())) {
                out.push_back(pending.back());
            }
        } else if (!IsLetter(pending[pending.size() - 2])) {
            // A single letter after other text stays, set off by a hyphen: ビルB gives -B. A run
            // ending in two or more letters is a word and leaves nothing.
            out.push_back(u'-');
            out.push_back(pending.back());
        }
        pending.clear();
        return true;
    };
    for (char16_t ch : text) {
        if (qn::misc::IsAsciiDigit(ch) || ch == u'-') {
            // Text without a closing letter shrinks to one hyphen when a number follows: 2丁目3番
            // gives 2-3, and the final 番 leaves nothing.
            if (!pending.empty() && !settle()) {
                out.push_back(u'-');
            }
            out.push_back(ch);
            pending.clear();
        } else if (IsLetter(ch)) {
            pending.push_back(ch);
        } else {
            // The result is ignored on purpose: a run ending in a letter is closed here, any other
            // simply grows by this character.
            settle();
            pending.push_back(ch);
        }
    }
    settle();

    std::size_t lead = 0;
    while (lead < out.size() && out[lead] == u'-') {
        ++lead;
    }
    out.erase(0, lead);
    std::u16string collapsed;
    // A written hyphen after dropped words doubles up: 2番地-3 is 2--3 at this point. This must
    // precede the next loop, which would leave one hyphen of a pair standing beside a letter.
    for (char16_t ch : out) {
        if (ch == u'-' && !collapsed.empty() && collapsed.back() == u'-') {
            continue;
        }
        collapsed.push_back(ch);
    }
    std::u16string result;
    for (std::size_t i = 0; i < collapsed.size(); ++i) {
        if (collapsed[i] == u'-') {
            // A letter separates numbers by itself, so 3-B-101 becomes 3B101.
            const bool letterBefore = i > 0 && IsLetter(collapsed[i - 1]);
            const bool letterAfter = i + 1 < collapsed.size() && IsLetter(collapsed[i + 1]);
            if (letterBefore || letterAfter) {
                continue;
            }
        }
        result.push_back(collapsed[i]);
    }
    return result;
}

std::u16string BuildCustomerBarcodeData(std::u16string_view postalCode, std::u16string_view address,
                                        const BarcodeServices& services)
{
    std::u16string code = SevenDigits(postalCode);
    // The address is looked up when the given code does not have exactly seven digits; a complete
    // code is used as it stands.
    if (code.size() != 7 && services.lookupCode) {
        code = SevenDigits(services.lookupCode(address));
    }
    if (code.size() != 7 || code.substr(5) == u"00") {
        return {};
    }
    std::u16string number;
    if (services.split) {
        // When the split fails the number stays empty, and the result is the seven digits alone.
        if (const auto parts = services.split(address)) {
            number = BarcodeAddressSource(*parts);
        }
    }
    if (!number.empty()) {
        number = HyphenateAddressNumber(number);
    }
    std::u16string result = code + number;
    // The cut is made at the end, so the code survives whole and at most 13 characters of the
    // number remain. Shorter data is not padded.
    if (result.size() > kMaxBarcodeData) {
        result.resize(kMaxBarcodeData);
    }
    return result;
}

}  // namespace qn::postal
