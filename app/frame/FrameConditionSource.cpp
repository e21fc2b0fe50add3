#include "app/frame/FrameConditionSource.h"

#include "card/ole/FixedObjectClasses.h"
#include "commands/CommandIds.h"
#include "services/commands/CardConditions.h"
#include "services/commands/CompanionPrograms.h"
#include "services/commands/MailProgram.h"

int CFrameConditionSource::GetCardCondition(std::uint32_t id) {
    ICardConditions* card = GetCardConditions();
    return card ? card->GetSheetCondition(id) : -1;
}

bool CFrameConditionSource::SenderCheckAllows() {
    ICardConditions* card = GetCardConditions();
    return card && card->SenderCheckAllows();
}

int CFrameConditionSource::GetAreaCount() {
    ICardConditions* card = GetCardConditions();
    return card ? card->GetAreaCount() : -1;
}

bool CFrameConditionSource::BackgroundCheckAllows() {
    ICardConditions* card = GetCardConditions();
    return card && card->BackgroundCheckAllows();
}

std::wstring CFrameConditionSource::GetPhotoRetouchCommand() { return GetAssociatedRetouchCommand(); }

std::wstring CFrameConditionSource::GetFontEffectClass() {
    const FixedObjectClass* fontEffect = FixedObjectClassOf(ID_フォントエフェクト);
    return fontEffect ? InstalledClassName(fontEffect->progId) : std::wstring();
}

bool CFrameConditionSource::IsMailProgramSufficient() { return DetectMailPrograms() != 0; }
