#include "address/assist/PostalEntrySource.h"

#include "address/assist/core/PostalButtonFill.h"
#include "address/card/CardPostalFill.h"

#include "app/content/FileHelpers.h"
#include "postal/win/ZipDialog.h"
#include "uilib/base/ProgramFolder.h"
#include "uilib/text/WideString.h"

qn::assist::CPostalEntry ProgramPostalEntry() {
    CString folder;
    std::filesystem::path path;
    // Where none is set up, the dictionary shipped beside the program; without
    // either the lookups answer "no dictionary" and the field keeps what was typed.
    if (GetSetupFolder("QndicZipscdic", folder))
        path = Cp932ToWide(static_cast<const char*>(folder));
    else
        path = GetProgramFolderPath();
    const qn::postal::ZipDialogOptions options = qn::postal::ReadZipDialogOptions();
    return qn::assist::CPostalEntry(path, {options.checkPref, options.checkKabu});
}

bool FillCardPostalFields(CardPostalFill& fill) {
    qn::assist::PostalButtonFields fields{fill.postalCode, fill.line1, fill.line2,
                                          fill.companyTab ? &fill.company : nullptr};
    if (qn::assist::FillPostalButtonFields(ProgramPostalEntry(), fields) != qn::assist::PostalButtonResult::Filled)
        return false;
    fill.postalCode = fields.postalCode;
    fill.line1 = fields.line1;
    fill.line2 = fields.line2;
    return true;
}
