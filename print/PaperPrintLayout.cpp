/*
 * Works out what the print dialog can offer for a paper from its dictionary texts, its behaviour
 * numbers and the document's side and label counts. ReadPaperPrintLayout first picks a row of
 * labels and flags, then corrects the start position and its limit from the counts.
 * PrintOrderValues is a separate table lookup that needs no dictionary.
 */
#include "print/PaperPrintLayout.h"
#include "print/PaperDictionaryLists.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int kKindItem = 0, kBackKindItem = 1;

constexpr int kTurned = 3;
constexpr int kMaxTackStart = 10000;

bool ReadText(int paper, int item, std::u16string& out)
{
    char16_t text[102] = {};
    const std::int32_t items[1] = {item};
    if (!PCX_DicGetData(paper, items, 1, text))
        return false;
    out = text;
    return true;
}

// An unreadable item gives 0, so a comparison with an expected count simply fails.
int ReadNumber(int paper, int item)
{
    std::int32_t value = 0;
    const std::int32_t items[1] = {item};
    return PCX_DicGetData(paper, items, 1, &value) ? value : 0;
}

}  // namespace

bool ReadPaperPrintLayout(const PcxDocumentData& data, PaperPrintLayout& out)
{
    // A user's own paper size is in no dictionary entry: a plain card.
    if (data.paperId < 0) {
        out = {L"表示しているはがき(&C)", L"", false, 1, false};
        return true;
    }
    std::u16string kind, backKind;
    if (!ReadText(data.paperId, kKindItem, kind) || !ReadText(data.paperId, kBackKindItem, backKind))
        return false;
    const int fixedLayout = PCX_GetPaperBehavior(data.paperId, 64);
    const int paperClass = PCX_GetPaperBehavior(data.paperId, 31);
    // Four-up is also recognised by shape, a fixed layout of class 1 with 2 rows and 2 columns,
    // whatever the entry's kind text says.
    const bool multiUp = fixedLayout && paperClass == 1 && ReadNumber(data.paperId, kPaperRowsItem) == 2 &&
                         ReadNumber(data.paperId, kPaperColumnsItem) == 2;
    const std::wstring fourUp = L"表示している４面付はがき(&C)", postcard = L"表示しているはがき(&C)";
    const std::wstring tack = L"表示しているタックシール(&C)";
    out = PaperPrintLayout();
    // The front goes by the kind text, the back by paper class first and then by the back kind.
    // The order of the tests matters: multiUp comes first on both sides, so a 2 x 2 sheet keeps
    // its print order choice even when a later test would match too.
    if (data.side == 0) {
        if (kind == u"４面付はがき" || multiUp)
            out = {fourUp, L"４面付はがき", true, 1, true};
        else if (kind == u"封筒")
            out = {L"表示している封筒(&C)", L"", false, 1, false};
        else if (kind == u"タック")
            out = {tack, L"", true, 1, false};
        else if (kind == u"市販はがき" || kind == u"市販往復はがき")
            out = {postcard, L"はがき", fixedLayout != 0 && paperClass == 2, 1, false};
        else
            out = {postcard, L"", false, 1, false};
    } else {
        constexpr std::u16string_view sheets[] = {u"A4", u"A3", u"A5", u"A6", u"B6", u"B5", u"B4"};
        if (multiUp)
            out = {fourUp, L"４面付はがき", true, 1, true};
        else if (paperClass == 4)
            out = {tack, L"", true, 1, false};
        else if (std::find(std::begin(sheets), std::end(sheets), backKind) != std::end(sheets))
            out = {L"表示しているうら面(&C)", L"", false, 1, false};
        else if (backKind == u"４面付はがき")
            out = {fourUp, L"４面付はがき", true, 1, true};
        else
            out = {postcard, fixedLayout ? L"はがき" : L"", fixedLayout != 0, 1, false};
    }
    const int columns = data.labelCounts[0], rows = data.labelCounts[1];
    // One label to the sheet has nowhere else to start.
    if (!out.printOrder && columns == 1 && rows == 1)
        out.tackStart = false;
    // A count of 0 is taken as 1, so a card without labels gets limit 1. The product is formed in
    // 64 bits and then capped: 200 x 100 gives 10000.
    const long long labels = static_cast<long long>(std::max(columns, 1)) * std::max(rows, 1);
    out.tackLimit = static_cast<int>(std::min<long long>(labels, kMaxTackStart));
    return true;
}

std::array<std::int16_t, 2> PrintOrderValues(int side, int documentDirection, int index)
{
    // Entry 0 and an index outside the table both give the pair 0, 0.
    if (index != 1 && index != 2)
        return {0, 0};
    const bool turned = documentDirection == kTurned;
    static constexpr std::int16_t table[2][2][2][2] = {
        // front: other, turned; each {縦置き, 横置き}
        {{{1, 0}, {2, 1}}, {{1, 1}, {1, 0}}},
        // back
        {{{1, 0}, {1, 1}}, {{2, 1}, {1, 0}}},
    };
    // Side 1 with direction 3 and index 1 reads table[1][1][0], which is 2, 1. Any side other than
    // 0 counts as the back.
    const auto& pair = table[side ? 1 : 0][turned ? 1 : 0][index - 1];
    return {pair[0], pair[1]};
}
