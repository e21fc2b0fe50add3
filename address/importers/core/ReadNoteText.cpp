/*
 * Turns a reader's notes into Japanese lines for the user. DescribeReadNotes first groups the
 * notes by problem, with a first line and a count for each, then writes one line per group. When
 * there are more groups than maxLines, the last line gives only the total of those left.
 */
#include "address/importers/core/ReadNoteText.h"

#include <algorithm>

namespace qn::importers {

namespace {

std::u16string Number(std::size_t n)
{
    std::u16string text;
    // The digits come lowest first, so each goes in front: 120 grows as "0", "20", "120". The loop
    // runs once even for 0, which gives "0".
    do {
        text.insert(text.begin(), static_cast<char16_t>(u'0' + n % 10));
        n /= 10;
    } while (n != 0);
    return text;
}

const char16_t* Why(ReadProblem problem)
{
    switch (problem) {
    case ReadProblem::NotAnAddressBook: return u"アドレス帳の形式ではないため、読めません。";
    case ReadProblem::UnknownEncoding: return u"符号化方式が分からない値は取り込みません。";
    case ReadProblem::UnknownCharset: return u"文字コードが分からない値は取り込みません。";
    case ReadProblem::DamagedValue: return u"壊れている値は取り込みません。";
    case ReadProblem::CardNotEnded: return u"途中で終わっているアドレスは、読めたところまで取り込みます。";
    case ReadProblem::NothingToTake: return u"氏名・会社名・住所・電話番号・メールアドレスのないアドレスは取り込みません。";
    case ReadProblem::ExtraAddress: return u"自宅と勤務先の住所を1つずつ取り込み、ほかの住所は取り込みません。";
    case ReadProblem::ReferenceNotRead: return u"ほかの場所を指す値は読みに行かず、取り込みません。";
    }
    return u"";
}

}  // namespace

std::u16string DescribeReadNotes(const std::vector<ReadNote>& notes, std::size_t maxLines)
{
    struct Kind {
        ReadProblem problem;
        std::size_t firstLine, count;
    };
    std::vector<Kind> kinds;
    for (const ReadNote& note : notes) {
        // New kinds go to the end, which keeps them in the order first met. firstLine comes from
        // the first note of its kind, not from the smallest line number.
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.problem == note.problem; });
        if (kind == kinds.end())
            kinds.push_back({note.problem, note.line, 1});
        else
            ++kind->count;
    }
    std::u16string text;
    for (std::size_t i = 0; i < kinds.size() && maxLines > 0; ++i) {
        if (!text.empty())
            text += u'\n';
        // The total includes kind i itself: with maxLines 3 and counts 2, 1, 4, 1, 3, two kinds
        // get their own lines and the third line says 8. If only one kind is left, it is written
        // in full.
        if (i + 1 == maxLines && i + 1 < kinds.size()) {
            std::size_t rest = 0;
            for (std::size_t k = i; k < kinds.size(); ++k)
                rest += kinds[k].count;
            text += u"ほかに" + Number(rest) + u"か所、取り込めない内容があります。";
            break;
        }
        const Kind& kind = kinds[i];
        text += Number(kind.firstLine) + u"行目";
        if (kind.count > 1)
            text += u"ほか" + Number(kind.count - 1) + u"か所";
        text += u": ";
        text += Why(kind.problem);
    }
    return text;
}

}  // namespace qn::importers
