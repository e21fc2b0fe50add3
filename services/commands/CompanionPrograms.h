#pragma once
// Where setup and the system say the maker's companion programs are. Each
// answers an empty text when the program is not installed, so callers can
// leave it out of what they offer.
#include <string>

// The maker's photo-retouch tool: setup's folder and "PIXELIA.EXE".
std::wstring GetRetouchToolPath();
// The command registered for the retouch tool's documents.
std::wstring GetAssociatedRetouchCommand();
