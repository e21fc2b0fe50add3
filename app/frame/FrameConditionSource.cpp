#include "app/frame/FrameConditionSource.h"

#include "services/commands/CompanionPrograms.h"
#include "services/commands/MailProgram.h"

std::wstring CFrameConditionSource::GetPhotoRetouchCommand() { return GetAssociatedRetouchCommand(); }

bool CFrameConditionSource::IsMailProgramSufficient() { return DetectMailPrograms() != 0; }
