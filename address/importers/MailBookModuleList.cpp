/*
 * Turns a module index into the full path of its library, preferring the recorded setup folder and
 * falling back to the program's own.
 */
#include "address/importers/MailBookModuleList.h"

#include "services/content/FileHelpers.h"
#include "uilib/base/ProgramFolder.h"
#include "uilib/text/WideString.h"

namespace qn::importers {

std::wstring MailBookModulePath(int index)
{
    if (index < 0 || index >= static_cast<int>(kMailBookModuleFiles.size()))
        return {};
    CString setup;
    std::wstring folder = GetSetupFolder("Qnlib32", setup) ? Cp932ToWide(static_cast<const char*>(setup))
                                                           : GetProgramFolderPath();
    // Never a bare name: the library search path would find another file.
    if (folder.empty())
        return {};
    // The folder may come with or without its final separator: "C:\X" gains one, "C:\" stays as it
    // is.
    if (folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    return folder + kMailBookModuleFiles[static_cast<std::size_t>(index)];
}

}  // namespace qn::importers
