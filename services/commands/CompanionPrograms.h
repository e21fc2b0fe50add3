#pragma once
// Where setup and the system say the maker's companion programs are, and the
// commands that hand them a picture. Each answers an empty text or command
// when the program is not installed, so callers can leave it out of what
// they offer.
#include <string>

#include "services/commands/ToolCommand.h"

// A file of the setup folder recorded under valueName; empty without one.
std::wstring SetupFolderFile(const wchar_t* valueName, const std::wstring& name);

// The maker's photo-retouch tool: setup's folder and "PIXELIA.EXE".
std::wstring GetRetouchToolPath();
// The command registered for the retouch tool's documents.
std::wstring GetAssociatedRetouchCommand();

// The known retouch tools by the file name that ends the command: row 1-3,
// 0 for none; windowClass gets the tool's main window class (empty when the
// tool is followed by its process) only on a match.
int IdentifyRetouchTool(const std::wstring& command, std::wstring& windowClass);

// The maker's tool opening the file to paint on it, or for its effects.
ToolCommand BuildRetouchPaintCommand(const std::wstring& file, std::wstring& windowClass);
ToolCommand BuildRetouchEffectsCommand(const std::wstring& file, std::wstring& windowClass);
// The tool registered for retouch documents.
ToolCommand BuildAssociatedRetouchCommand(const std::wstring& file, std::wstring& windowClass);
// The tool the user named in the linked-software settings.
ToolCommand BuildCustomRetouchCommand(const std::wstring& file);
