#include "services/commands/CompanionPrograms.h"

#include <windows.h>

#include "services/commands/WebLinks.h"

std::wstring GetRetouchToolPath() {
    std::wstring folder =
        ReadLinkValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Corvanta\\Common\\SETUP\\Folder", L"PIXELIA");
    if (folder.empty())
        return {};
    if (folder.back() != L'\\')
        folder += L'\\';
    return folder + L"PIXELIA.EXE";
}

std::wstring GetAssociatedRetouchCommand() {
    return ReadLinkValue(HKEY_CLASSES_ROOT, L"DRX.Document.1\\Shell\\Open\\Command", nullptr);
}
