#include "address/assist/PostalEntrySource.h"

#include "app/content/FileHelpers.h"
#include "postal/win/ZipDialog.h"
#include "uilib/text/WideString.h"

qn::assist::CPostalEntry ProgramPostalEntry() {
    CString folder;
    std::filesystem::path path;
    // Without the folder the lookups answer "no dictionary"; the field keeps what was typed.
    if (GetSetupFolder("QndicZipscdic", folder))
        path = Cp932ToWide(static_cast<const char*>(folder));
    const qn::postal::ZipDialogOptions options = qn::postal::ReadZipDialogOptions();
    return qn::assist::CPostalEntry(path, {options.checkPref, options.checkKabu});
}
