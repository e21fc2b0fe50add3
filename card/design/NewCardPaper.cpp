#include "card/design/NewCardPaper.h"

#include "card/CardStartValues.h"
#include "card/LongDialogProfile.h"
#include "card/design/PaperChoice.h"
#include "card/design/PaperListFills.h"
#include "card/design/PaperPanelProfile.h"
#include "card/design/PaperSettingCode.h"

namespace {
constexpr WORD kPaperTabProfile = 8;
}  // namespace

int StoredPaperTab() {
    const CLongDialogProfile<1> stored(kPaperTabProfile);
    const std::int32_t tab = stored.item[1];
    return tab >= 1 && tab <= 3 ? tab : 0;
}

void RememberPaperTab(int tab) {
    if (tab < 0 || tab > 3)
        return;
    CLongDialogProfile<1> stored(kPaperTabProfile);
    stored.item[1] = tab;
    stored.Save();
}

std::uint32_t StartOnStoredPaper(PCXDOC document) {
    if (!document || !PCX_GetDocumentData(document))
        return 0x0F800001;
    const int tab = StoredPaperTab();
    const CPaperPanelProfile stored(tab);
    if (const int key = stored.FindPaper(FamilyPaperKeys(OfferedPapers(), tab)); key >= 0)
        if (const std::uint32_t code = ApplyPaperChoice(document, key))
            return code;
    // The page's buttons belong to the papers of its family.
    if (FamilyTabOfPaper(PCX_GetDocumentData(document)->paperId) != tab)
        return 0;
    std::uint32_t failure = 0;
    for (int code : CPaperPanelProfile::GroupCodes(tab)) {
        const int index = stored.GroupIndex(code);
        if (index < 0 || !IsPaperSettingOffered(document, code))
            continue;
        if (const std::uint32_t result = ApplyPaperSetting(document, code, index);
            result && result != kPaperValueUnchanged && !failure)
            failure = result;
    }
    return failure;
}

void InstallNewCardPaper() { SetNewCardPaperStarter(&StartOnStoredPaper); }
