#include "card/design/EnvelopeFlap.h"

#include <algorithm>

#include "card/CardDocument.h"
#include "card/PaperClass.h"
#include "card/UndoGroupScope.h"

namespace {

constexpr int kFlapLeft = 0, kFlapTop = 1, kFlapRight = 2;
constexpr std::int32_t kSidewaysDirection = 3, kSenderSideMode = 4;

bool ReadFlapItem(int key, std::int32_t item, std::int32_t& value) {
    const std::int32_t items[1] = {item};
    return PCX_DicGetData(key, items, 1, &value) != 0;
}

}  // namespace

bool ReadEnvelopeFlap(int key, EnvelopeFlap& out) {
    std::int32_t length = 0, position = kFlapTop, on = 0;
    if (key < 0 || !ReadFlapItem(key, kFlapLengthItem, length))
        return false;
    ReadFlapItem(key, kFlapPositionItem, position);
    // An entry without the switch has its flap when it has a length.
    if (!ReadFlapItem(key, kFlapOnItem, on))
        on = length > 0;
    out.length = std::max<std::int32_t>(length, 0);
    out.position = position >= kFlapLeft && position <= kFlapRight ? position : kFlapTop;
    out.on = on != 0;
    return true;
}

bool WriteEnvelopeFlap(int key, const EnvelopeFlap& flap) {
    const std::int32_t length = flap.length, position = flap.position, on = flap.on ? 1 : 0;
    const std::int32_t lengthItem[1] = {kFlapLengthItem}, positionItem[1] = {kFlapPositionItem},
                       onItem[1] = {kFlapOnItem};
    return PCX_DicSetData(key, lengthItem, 1, &length) && PCX_DicSetData(key, positionItem, 1, &position) &&
           PCX_DicSetData(key, onItem, 1, &on);
}

int FlapIndexOfPosition(int position, bool sideways, bool senderSide) {
    if (!sideways)
        return position == kFlapTop ? 1 : 0;
    if (position == kFlapTop)
        return 0;
    const bool left = position == kFlapLeft;
    return left == senderSide ? 1 : 2;
}

int FlapPositionOfIndex(int index, bool sideways, bool senderSide) {
    if (!sideways)
        return index == 1 ? kFlapTop : senderSide ? kFlapRight : kFlapLeft;
    if (index <= 0)
        return kFlapTop;
    const bool left = (index == 1) == senderSide;
    return left ? kFlapLeft : kFlapRight;
}

std::int32_t FlapLengthLimit(std::int32_t portraitWidth, std::int32_t portraitHeight, int index, bool sideways) {
    const bool acrossWidth = sideways ? index == 1 || index == 2 : index == 0;
    return acrossWidth ? portraitWidth : portraitHeight;
}

FlapCaptions FlapButtonCaptions(bool sideways, bool senderSide) {
    if (!sideways)
        return {L"上(&U)", senderSide ? L"右(&W)" : L"左(&W)", nullptr};
    return {senderSide ? L"左(&U)" : L"右(&U)", L"上(&W)", senderSide ? L"右(&B)" : L"左(&B)"};
}

const wchar_t* FlapPositionName(int position) {
    return position == kFlapLeft ? L"左" : position == kFlapRight ? L"右" : L"上";
}

std::wstring FlapLimitText(std::int32_t limit) {
    const std::int32_t tenths = std::max<std::int32_t>(limit, 0) / 10;
    return L"最大 " + std::to_wstring(tenths / 10) + L"." + std::to_wstring(tenths % 10) + L" mm";
}

FlapPaperWords FlapPaperWordsOf(const EnvelopeFlap& flap, bool sideways, bool senderSide) {
    const int index = FlapIndexOfPosition(flap.position, sideways, senderSide);
    int side = 0;
    if (sideways)
        side = index == 0 ? kFlapTop : index == 2 ? kFlapLeft : kFlapRight;
    else
        side = index != 0 ? kFlapTop : kFlapLeft;
    // The buttons of the sender side are captioned the other way round.
    if (senderSide)
        side = side == kFlapLeft ? kFlapRight : side == kFlapRight ? kFlapLeft : side;
    return {flap.on ? std::max<std::int32_t>(flap.length, 0) : 0, side};
}

FlapPaperWords FlapPaperWordsOfPaper(int key, bool sideways, bool senderSide) {
    EnvelopeFlap flap;
    if (key < 0 || PaperEntryText(key, kPaperCategoryItem) != u"封筒" || !ReadEnvelopeFlap(key, flap))
        return {};
    return FlapPaperWordsOf(flap, sideways, senderSide);
}

std::uint32_t ApplyEnvelopeFlap(PCXDOC document, EnvelopeFlap& flap) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data || data->paperId < 0 || PaperEntryText(data->paperId, kPaperCategoryItem) != u"封筒")
        return 0x0F800001;
    std::int32_t size[2] = {};
    const std::int32_t sizeItem[1] = {kPaperSizeItem};
    if (!PCX_DicGetData(data->paperId, sizeItem, 1, size))
        return 0x0F800001;
    const bool sideways = data->documentDirection == kSidewaysDirection;
    const bool senderSide = data->senderMode == kSenderSideMode;
    const int index = FlapIndexOfPosition(flap.position, sideways, senderSide);
    flap.position = FlapPositionOfIndex(index, sideways, senderSide);
    flap.length = std::clamp<std::int32_t>(flap.length, 0, FlapLengthLimit(size[0], size[1], index, sideways));
    if (!WriteEnvelopeFlap(data->paperId, flap))
        return 0x0F800001;
    // The card carries the flap in its paper data, so that its view shows it.
    const FlapPaperWords words = FlapPaperWordsOf(flap, sideways, senderSide);
    if (data->pageShift == words.length && data->pageShiftSide == words.side)
        return 0;
    PcxPaperSettings paper = PaperOf(*data);
    paper.pageShift = words.length;
    paper.pageShiftSide = words.side;
    const std::int32_t margins[4] = {data->paperMargins.left, data->paperMargins.top, data->paperMargins.right,
                                     data->paperMargins.bottom};
    const CUndoGroupScope group(document);
    return PCX_SetDocumentPaper(document, &paper, margins) ? 0 : PCX_GetLastError(document);
}
