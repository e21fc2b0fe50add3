#pragma once
// The maker's two mail programs: which are installed, where, and starting the
// one the linked-software settings name with a new message (a template file
// in the work folder) and a file to attach.
#include <string>
#include <string_view>

// Bit 0: the first program (QnvMail.exe) is installed; bit 1: the second
// (ZedErora.exe or NugMail.exe) in a version above 1.1.
int DetectMailPrograms();
// The program's executable (1 or 2), empty when it is not installed.
std::wstring FindMailProgram(int program);

// The templates are read by the maker's programs in code page 932: the first
// character of text it cannot hold as itself (𠮷, ü), 0 when every one fits.
char32_t FirstCharOutsideMailTemplate(std::wstring_view text);

// The first free "メール<n>.vmt" of the folder, written with the addressees;
// empty when it could not be written. Addresses holding a line break are
// refused (they would add header lines of their own to the message), and so
// are addresses with a character the template cannot hold (it would reach
// the message as another one).
std::wstring WriteMailTemplate(const std::wstring& folder, const std::wstring& addresses);

// Asks the user which program sends when both are installed and none is
// chosen yet: 1 or 2. The program's start registers the dialog that asks;
// without one the first program is taken.
using MailProgramChooser = int (*)();
void SetMailProgramChooser(MailProgramChooser chooser);

// Starts the chosen mail program (asked of the settings; when none is chosen
// yet the installed one, or the one the user picks of two, stored as the
// choice) with a new message to the addresses and, when not empty, the file
// to attach. False when no mail program could be started.
bool SendMailToAddresses(const std::wstring& addresses, const std::wstring& attachment);
