#include "app/frame/FrameConditionSource.h"

#include "card/ole/FixedObjectClasses.h"
#include "commands/CommandIds.h"
#include "services/commands/CompanionPrograms.h"
#include "services/commands/MailProgram.h"

std::wstring CFrameConditionSource::GetPhotoRetouchCommand() { return GetAssociatedRetouchCommand(); }

std::wstring CFrameConditionSource::GetFontEffectClass() {
    const FixedObjectClass* fontEffect = FixedObjectClassOf(ID_フォントエフェクト);
    return fontEffect ? InstalledClassName(fontEffect->progId) : std::wstring();
}

bool CFrameConditionSource::IsMailProgramSufficient() { return DetectMailPrograms() != 0; }
