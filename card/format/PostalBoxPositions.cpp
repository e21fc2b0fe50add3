/*
 * Moves nine box lengths between callers and the paper dictionary, and tests whether they or the
 * paper allow a correction. Reading and writing pick the dictionary item from the side and the
 * document's box count, but the record belongs to the paper id, not to the single document.
 * SetBoxPositions stores what it is given; the fit test is a separate call.
 */
#include "card/format/PostalBoxPositions.h"

#include <algorithm>

#include "card/PaperClass.h"

namespace {

bool ReadBoxes(PCXDOC document, int side, BoxPositions& out, bool defaults) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return false;
    const std::int32_t items[1] = {BoxDictionaryItem(side, data->postalBoxCount)};
    // Starts as zeros, so if the dictionary fills in just a single -1, height and box width stay 0
    // and the test below rejects the paper. The caller's record is written only after that test.
    BoxPositions read;
    const int ok = defaults ? PCX_DicGetDefaultData(data->paperId, items, 1, read.values)
                            : PCX_DicGetData(data->paperId, items, 1, read.values);
    // A paper without such boxes holds a single -1.
    if (!ok || read.values[2] <= 0 || read.values[4] <= 0)
        return false;
    out = read;
    return true;
}

}  // namespace

int BoxDictionaryItem(int side, int postalBoxCount) {
    const int first = side == kSenderBoxes ? 8 : 6;
    // Any count other than five takes the odd item: a sender with seven boxes gets 8 + 1 = 9.
    return postalBoxCount == 5 ? first : first + 1;
}

bool GetBoxPositions(PCXDOC document, int side, BoxPositions& out) { return ReadBoxes(document, side, out, false); }

bool GetDefaultBoxPositions(PCXDOC document, int side, BoxPositions& out) {
    return ReadBoxes(document, side, out, true);
}

bool SetBoxPositions(PCXDOC document, int side, const BoxPositions& values) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return false;
    const std::int32_t items[1] = {BoxDictionaryItem(side, data->postalBoxCount)};
    return PCX_DicSetData(data->paperId, items, 1, values.values) != 0;
}

RECT GetCardFace(const PcxDocumentData& data) {
    RECT face{data.paperRect.left, data.paperRect.top, data.paperRect.right, data.paperRect.bottom};
    // A face of 10000 by 14800 becomes 14800 by 10000.
    if (data.documentDirection == 3) {
        std::swap(face.left, face.top);
        std::swap(face.right, face.bottom);
    }
    return face;
}

bool CheckZipFrameFits(const BoxPositions& boxes, int postalBoxCount, const RECT& face) {
    const std::int32_t* v = boxes.values;
    const std::int64_t second = postalBoxCount == 5 ? 2 : 4;
    if (v[0] < 0 || v[1] < 0)
        return false;
    // Adds x, three boxes with two gaps, the gap between groups, then the second group. With x
    // 4400, widths 570 and 410, gaps 130, 190 and 270 and four boxes this is 9010, which fits a
    // 10000 face. The 64-bit sum keeps large lengths from overflowing.
    const std::int64_t width = std::int64_t{v[0]} + 3 * std::int64_t{v[4]} + 2 * std::int64_t{v[3]} + v[5] +
                               second * v[6] + (second - 1) * v[7];
    // Both groups start at the same y, so the taller one decides.
    const std::int64_t height = std::int64_t{v[1]} + std::max(v[2], v[8]);
    return face.right - face.left >= width && face.bottom - face.top >= height;
}

bool PaperHasPostalBoxes(const std::u16string& category) {
    return category == u"はがき" || category == u"４面付はがき" || category == u"市販はがき" ||
           category == u"市販往復はがき" || category == u"封筒";
}

const wchar_t* const* EnvelopeCorrectionRefusal(PCXDOC document) {
    static const wchar_t* const kSenderSide[3] = {L"右", L"左", L"右"};
    static const wchar_t* const kAddresseeSide[3] = {L"左", L"右", L"左"};
    constexpr std::int32_t kSideways = 3, kSenderSideMode = 4, kFlapPositionItem = 24;
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data || data->documentDirection != kSideways || data->paperId < 0 ||
        PaperEntryText(data->paperId, 0) != u"封筒")
        return nullptr;
    // Matches neither flap value tested below.
    std::int32_t flap = -1;
    const std::int32_t items[1] = {kFlapPositionItem};
    if (!PCX_DicGetData(data->paperId, items, 1, &flap))
        return nullptr;
    // In this sender mode flap 2 refuses the correction; in the other modes flap 0 does. The
    // arrays are static, so the returned pointer stays valid and the caller must not free it.
    if (data->senderMode == kSenderSideMode)
        return flap == 2 ? kSenderSide : nullptr;
    return flap == 0 ? kAddresseeSide : nullptr;
}
