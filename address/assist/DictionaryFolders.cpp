#include "address/assist/DictionaryFolders.h"

#include "address/assist/core/AreaCodeDictionary.h"
#include "address/assist/core/NameDictionary.h"
#include "services/content/FileHelpers.h"
#include "uilib/base/ProgramFolder.h"
#include "uilib/text/WideString.h"

namespace {

std::filesystem::path SetupFolderOr(const char* value) {
    CString folder;
    if (GetSetupFolder(value, folder))
        return std::filesystem::path(Cp932ToWide(static_cast<const char*>(folder)));
    return std::filesystem::path(GetProgramFolderPath());
}

}  // namespace

std::filesystem::path PostalDictionaryFolder() { return SetupFolderOr("QndicZipscdic"); }

std::filesystem::path NameDictionaryFile() {
    return SetupFolderOr("PORTACD") / std::u16string(qn::assist::kNameDictionaryFileName);
}

std::filesystem::path AreaCodeDictionaryFile() {
    return SetupFolderOr("QNDIC") / std::u16string(qn::assist::kAreaCodeDictionaryFileName);
}

std::filesystem::path OldAddressDictionaryFile() { return SetupFolderOr("QNDIC") / L"qnpmconv.dic"; }
