#include "address/assist/core/KanaKeyLayout.h"

namespace qn::assist {

namespace {

// A blank (U+0020) stands for a key without caption.
constexpr std::u16string_view kKanaColumnKeys[kKanaKeyRows] = {
    u"あかさたなはまやらわがざだばぱぁゃゐ",
    u"いきしちにひみ りをぎじぢびぴぃゅゑ",
    u"うくすつぬふむゆるんぐずづぶぷぅょ、",
    u"えけせてねへめ れ゛げぜでべぺぇっ。",
    u"おこそとのほもよろ゜ごぞどぼぽぉー ",
};
constexpr std::u16string_view kKanaRowKeys[kKanaKeyRows] = {
    u"あいうえおはひふへほがぎぐげごぁぃぅ",
    u"かきくけこまみむめもざじずぜぞぇぉゃ",
    u"さしすせそや ゆ よだぢづでどゅょっ",
    u"たちつてとらりるれろばびぶべぼーゐゑ",
    u"なにぬねのわをん゛゜ぱぴぷぺぽ、。 ",
};

}  // namespace

int KanaArrangementOf(int flags) {
    return flags == kKanaColumnsLeft || flags == kKanaColumnsRight ? flags : kKanaRows;
}

std::u16string_view KanaKeyCaption(int arrangement, int row, int column) {
    if (row < 0 || row >= kKanaKeyRows || column < 0 || column >= kKanaKeyColumns)
        return {};
    arrangement = KanaArrangementOf(arrangement);
    if (arrangement == kKanaColumnsRight)
        column = kKanaKeyColumns - 1 - column;
    const std::u16string_view keys = (arrangement == kKanaRows ? kKanaRowKeys : kKanaColumnKeys)[row];
    const std::u16string_view key = keys.substr(static_cast<std::size_t>(column), 1);
    return key == u" " ? std::u16string_view() : key;
}

KeyCell KanaKeyCell(int arrangement, int row, int column, bool docked) {
    if (!docked)
        return {row, column};
    // Mirrored, the plain kana are the right-hand ten columns.
    const bool mirrored = KanaArrangementOf(arrangement) == kKanaColumnsRight;
    const int firstPlain = mirrored ? kKanaKeyColumns - kDockedBandColumns : 0;
    if (column >= firstPlain && column < firstPlain + kDockedBandColumns)
        return {row, column - firstPlain};
    return {kKanaKeyRows + row, mirrored ? column : column - kDockedBandColumns};
}

KeyCell AlphaKeyCell(int row, int column, bool docked) {
    if (!docked || column < kDockedBandColumns)
        return {row, column};
    // The symbols' first row is row 1: right under the keys above.
    return {kKanaKeyRows + row - 1, column - kDockedBandColumns};
}

}  // namespace qn::assist
