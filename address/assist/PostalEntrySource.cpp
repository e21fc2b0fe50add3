#include "address/assist/PostalEntrySource.h"

#include "address/assist/core/PostalButtonFill.h"
#include "address/card/CardPostalFill.h"

#include "address/assist/DictionaryFolders.h"
#include "postal/win/ZipDialog.h"

qn::assist::CPostalEntry ProgramPostalEntry() {
    // Without a dictionary the lookups answer "no dictionary" and the field
    // keeps what was typed.
    const qn::postal::ZipDialogOptions options = qn::postal::ReadZipDialogOptions();
    return qn::assist::CPostalEntry(PostalDictionaryFolder(), {options.checkPref, options.checkKabu});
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
