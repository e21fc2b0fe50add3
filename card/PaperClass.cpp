#include "card/PaperClass.h"


#include "services/commands/CmdStateBatch.h"

namespace {
constexpr std::int32_t kCategoryItem = 0, kNameItem = 1;
constexpr std::uint32_t kFrontCommandA = 0x0F80001A, kFrontCommandB = 0x0F80001B, kFrontCommandC = 0x0F80001C,
                        kFrontCommandD = 0x0F80001D;
}  // namespace

std::u16string PaperDictionaryText(PCXDOC document, int item) {
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    return record ? PaperEntryText(record->paperId, item) : std::u16string();
}

bool IsSpecialLayoutPaper(PCXDOC document) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data || data->paperId < 0)
        return false;
    return PCX_GetPaperBehavior(data->paperId, 31) == 2 && PCX_GetPaperBehavior(data->paperId, 32) != 0;
}

std::u16string PaperEntryText(int key, int item) {
    if (key < 0)
        return {};
    char16_t text[102] = {};
    const std::int32_t items[1] = {item};
    return PCX_DicGetData(key, items, 1, text) ? std::u16string(text) : std::u16string();
}

int PaperTypeOfEntry(int key) {
    const std::u16string category = PaperEntryText(key, kCategoryItem);
    if (category == u"はがき")
        return PaperEntryText(key, kNameItem).starts_with(u"往復はがき") ? 4 : 1;
    if (category == u"封筒")
        return 2;
    if (category == u"タック")
        return 3;
    if (category == u"４面付はがき")
        return 6;
    if (category == u"市販はがき")
        return 7;
    if (category == u"市販往復はがき")
        return 9;
    return -1;
}

int GetPaperType(PCXDOC document) {
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!record)
        return -1;
    if (record->paperId == -1)
        return record->labelCounts[0] * record->labelCounts[1] > 1 ? 3 : 1;
    return PaperTypeOfEntry(record->paperId);
}

int PaperKindOfType(int paperType) {
    switch (paperType) {
    case 1:
    case 6:
    case 7: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4:
    case 9: return 4;
    default: return -1;
    }
}

int GetPaperKind(PCXDOC document) {
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (record && record->paperId == -1)
        return 5;
    return PaperKindOfType(GetPaperType(document));
}

int GetPaperTab(int paperKind) {
    switch (paperKind) {
    case 1: return 0;
    case 4: return 1;
    case 2: return 2;
    case 3: return 3;
    case 5: return 4;
    default: return -1;
    }
}

int GetPaperClass(PCXDOC document) {
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!record || record->paperId < 0)
        return -1;
    switch (GetPaperType(document)) {
    case 1:
    case 4:
    case 6:
    case 7: return 1;
    case 2: return 2;
    case 3: return 3;
    default: return -1;
    }
}

void SwapSenderCommands(CQxCmdStatus& status, bool withSender) {
    // 0x0F800016 stands for what needs no sender, 0x0F800019 for what needs one.
    constexpr std::uint32_t kNeedsNoSender = 0x0F800016, kNeedsSender = 0x0F800019;
    CCmdStateBatch batch(&status);
    batch.Disable(withSender ? kNeedsNoSender : kNeedsSender);
    batch.Enable(withSender ? kNeedsSender : kNeedsNoSender);
}

void RefreshFrontPaperCommands(CQxCmdStatus& status, int paperClass) {
    CCmdStateBatch batch(&status);
    batch.EnableMany(kFrontCommandA, kFrontCommandB, kFrontCommandC, kFrontCommandD);
    switch (paperClass) {
    case 1:
        batch.DisableMany(kFrontCommandC, kFrontCommandD);
        break;
    case 2:
        batch.Disable(kFrontCommandB);
        break;
    case 3:
        batch.Disable(kFrontCommandA);
        break;
    default:
        break;
    }
}
