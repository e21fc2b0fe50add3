#include "card/PaperClass.h"

#include <string_view>

#include "app/commands/CmdStateBatch.h"

namespace {
constexpr std::int32_t kCategoryItem = 0;
constexpr std::uint32_t kFrontCommandA = 0x0F80001A, kFrontCommandB = 0x0F80001B, kFrontCommandC = 0x0F80001C,
                        kFrontCommandD = 0x0F80001D;
}  // namespace

int GetPaperClass(PCXDOC document) {
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!record || record->paperId < 0)
        return -1;
    char16_t category[102] = {};
    const std::int32_t items[1] = {kCategoryItem};
    if (!PCX_DicGetData(record->paperId, items, 1, category))
        return -1;
    const std::u16string_view name(category);
    if (name == u"はがき" || name == u"４面付はがき" || name == u"市販はがき")
        return 1;
    if (name == u"封筒")
        return 2;
    if (name == u"タック")
        return 3;
    return -1;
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
