#pragma once
// How the digits of the address side print, per writing direction and item
// group: as they are, as kanji numerals or (vertical only) as 組文字. The card
// keeps it in two words of its document data; the layout engine converts.
#include <array>
#include <cstdint>

#include "layout/Pcx.h"

// Values of a group: 0 as is, 1 kanji numerals, 2 組文字.
enum NumberConversionValue : std::int32_t { kNumbersAsIs = 0, kKanjiNumerals = 1, kKumimoji = 2 };

struct CNumberSettings {
    // Places of the groups in each direction's six values.
    enum Group : int { kAddress1 = 0, kAddress2 = 1, kRemark = 2, kCompany = 3, kContact = 4, kPostalCode = 5 };
    static constexpr int kHorizontal = 0;        // values 0-5
    static constexpr int kVertical = 6;          // values 6-11
    static constexpr int kAutoVertical = 12;
    static constexpr int kAutoHorizontal = 13;

    std::array<std::int32_t, 14> values{};

    static CNumberSettings FromWords(std::uint32_t numeralWord, std::uint32_t kumimojiWord);
    static CNumberSettings FromDocument(const PcxDocumentData& data) {
        return FromWords(static_cast<std::uint32_t>(data.numeralWord), static_cast<std::uint32_t>(data.kumimojiWord));
    }
    // The numeral word starts from zero; of the 組文字 word only the six
    // group bits change.
    void ToWords(std::uint32_t& numeralWord, std::uint32_t& kumimojiWord) const;
    void WriteTo(PcxDocumentData& data) const;

    friend bool operator==(const CNumberSettings&, const CNumberSettings&) = default;
};

// Writes the settings into the card and lays out again the frames whose
// digits they change (as one undo step). Settings the card already holds
// change nothing and open no undo group. 0 or the engine's code.
std::uint32_t ApplyNumberSettings(PCXDOC document, const CNumberSettings& settings);
