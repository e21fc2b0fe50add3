/*
 * Finds retouch programs through registry values and builds the commands that open a picture in
 * them. A path or command text is looked up first, then its file name is matched against a table
 * of known tools, which decides whether extra switches are passed and which window class the
 * caller gets.
 */
#include "services/commands/CompanionPrograms.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <vector>

#include "services/commands/WebLinks.h"
#include "services/settings/LinkedSoftSettings.h"

namespace {

constexpr wchar_t kSetupFolderKey[] = L"SOFTWARE\\Corvanta\\Common\\SETUP\\Folder";

struct KnownRetouchTool {
    const wchar_t* fileName;
    const wchar_t* windowClass;
};
// The order matters: the row number plus one is the result of IdentifyRetouchTool, and the command
// builders test for 1. Names are in capitals with their leading backslash, as the comparison
// expects.
constexpr KnownRetouchTool kRetouchTools[] = {
    {L"\\PIXELIA.EXE", L""},
    {L"\\RUZIVAR.EXE", L"qn:RuzIvarPP32Class"},
    {L"\\DRX.EXE", L"qn:Gale2PP32Class"},
};

std::wstring Upper(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towupper(c); });
    return text;
}

// The maker's own tool with its switches before the file.
ToolCommand MakerToolCommand(const std::wstring& file, std::vector<std::wstring> switches, std::wstring& windowClass) {
    ToolCommand command;
    command.program = GetRetouchToolPath();
    if (command.program.empty())
        return {};
    // The path ends in \PIXELIA.EXE, so this matches the first row and sets windowClass to an
    // empty text.
    if (IdentifyRetouchTool(command.program, windowClass) == 1)
        command.arguments = std::move(switches);
    command.arguments.push_back(file);
    return command;
}

}  // namespace

std::wstring SetupFolderFile(const wchar_t* valueName, const std::wstring& name) {
    std::wstring folder = ReadLinkValue(HKEY_LOCAL_MACHINE, kSetupFolderKey, valueName);
    if (folder.empty())
        return {};
    if (folder.back() != L'\\')
        folder += L'\\';
    return folder + name;
}

std::wstring GetRetouchToolPath() { return SetupFolderFile(L"PIXELIA", L"PIXELIA.EXE"); }

std::wstring GetAssociatedRetouchCommand() {
    return ReadLinkValue(HKEY_CLASSES_ROOT, L"DRX.Document.1\\Shell\\Open\\Command", nullptr);
}

// A command such as "C:\Apps\pixelia.exe" "%1" is cut at its last backslash to \pixelia.exe, put
// in capitals and found in row 1. A text without a backslash is never matched, and windowClass
// then keeps what the caller had in it.
int IdentifyRetouchTool(const std::wstring& command, std::wstring& windowClass) {
    const size_t slash = command.rfind(L'\\');
    if (slash == std::wstring::npos)
        return 0;
    // The name up to the first blank or quote after the last backslash.
    std::wstring name = command.substr(slash);
    name = Upper(name.substr(0, name.find_first_of(L" \t\"")));
    for (size_t row = 0; row < std::size(kRetouchTools); ++row)
        if (name == kRetouchTools[row].fileName) {
            windowClass = kRetouchTools[row].windowClass;
            return static_cast<int>(row) + 1;
        }
    return 0;
}

ToolCommand BuildRetouchPaintCommand(const std::wstring& file, std::wstring& windowClass) {
    return MakerToolCommand(file, {L"/ModePaint", L"/SheetPaint"}, windowClass);
}

ToolCommand BuildRetouchEffectsCommand(const std::wstring& file, std::wstring& windowClass) {
    return MakerToolCommand(file, {L"/SheetKouka"}, windowClass);
}

ToolCommand BuildAssociatedRetouchCommand(const std::wstring& file, std::wstring& windowClass) {
    const std::wstring commandTemplate = GetAssociatedRetouchCommand();
    if (commandTemplate.empty())
        return {};
    std::vector<std::wstring> before, after;
    // Only the first row gets the paint switches; another registered tool is started from its
    // template without additions.
    if (IdentifyRetouchTool(commandTemplate, windowClass) == 1) {
        before = {L"/ModePaint"};
        after = {L"/SheetPaint"};
    }
    return ExpandToolCommand(commandTemplate, file, before, after);
}

// The user's own tool is not identified, so there is no window class to report.
ToolCommand BuildCustomRetouchCommand(const std::wstring& file) {
    return ExpandToolCommand(GetCustomRetouchCommand(), file, {}, {});
}
