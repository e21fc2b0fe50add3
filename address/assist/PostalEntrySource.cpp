#include "address/assist/PostalEntrySource.h"

#include "services/panes/CardPostalFill.h"

#include "address/assist/DictionaryFolders.h"
#include "postal/core/AddressNormalizer.h"
#include "postal/core/ZipLibrary.h"
#include "postal/win/ZipDialog.h"

namespace {

// Several places fit what was typed (or none did, for a search the user
// asked for): the postal-code dialog lists them and the user picks one.
// False when it was cancelled or cannot be shown.
bool ChoosePostalPlace(const qn::assist::PostalButtonFields& fields, qn::assist::ChosenPlace& chosen,
                       bool freeSearch = false) {
    qn::postal::CZipLibrary& library = qn::postal::CZipLibrary::Instance();
    if (library.Open(PostalDictionaryFolder()) != 0)
        return false;
    struct CloseAtEnd {
        qn::postal::CZipLibrary& library;
        ~CloseAtEnd() { library.Close(); }
    } closeAtEnd{library};
    const qn::postal::CZipLookup* lookup = library.Lookup();
    if (!lookup)
        return false;
    // With no address typed the code was looked up, else the address.
    const bool byCode = fields.line1.empty() && fields.line2.empty();
    qn::postal::ZipDialogQuery query;
    if (byCode)
        query.code = fields.postalCode;
    else
        query.address = fields.line1 + fields.line2;
    const auto kind = freeSearch ? qn::postal::SearchKind::Free
                      : byCode   ? qn::postal::SearchKind::CodeToAddress
                                 : qn::postal::SearchKind::AddressToCode;
    qn::postal::SearchRow row;
    if (!qn::postal::RunZipDialog(*lookup, qn::postal::kZipDialogAddressMode, static_cast<int>(kind), query,
                                  qn::postal::ReadZipDialogOptions(), row))
        return false;
    chosen = {qn::postal::FormatPostalCode(row.code), row.address1 + row.address2};
    return true;
}

}  // namespace

qn::assist::CPostalEntry ProgramPostalEntry() {
    // Without a dictionary the lookups answer "no dictionary" and the field
    // keeps what was typed.
    const qn::postal::ZipDialogOptions options = qn::postal::ReadZipDialogOptions();
    return qn::assist::CPostalEntry(PostalDictionaryFolder(), {options.checkPref, options.checkKabu});
}

namespace {

bool FillPostalFields(CardPostalFill& fill, bool searchWhenNotFound) {
    qn::assist::PostalButtonFields fields{fill.postalCode, fill.line1, fill.line2,
                                          fill.companyTab ? &fill.company : nullptr};
    const qn::assist::PostalButtonResult result = qn::assist::FillPostalButtonFields(ProgramPostalEntry(), fields);
    const bool search = searchWhenNotFound && result == qn::assist::PostalButtonResult::NothingFound;
    if (result == qn::assist::PostalButtonResult::SeveralPlaces || search) {
        qn::assist::ChosenPlace chosen;
        if (!ChoosePostalPlace(fields, chosen, search))
            return false;
        qn::assist::FillChosenPlace(fields, chosen);
    } else if (result != qn::assist::PostalButtonResult::Filled) {
        return false;
    }
    fill.postalCode = fields.postalCode;
    fill.line1 = fields.line1;
    fill.line2 = fields.line2;
    return true;
}

}  // namespace

bool FillCardPostalFields(CardPostalFill& fill) { return FillPostalFields(fill, false); }

bool SearchPostalFields(CardPostalFill& fill) { return FillPostalFields(fill, true); }

qn::assist::PostalAutoFill FillPostalAfterEntry(qn::assist::PostalButtonFields& fields, bool codeEntered,
                                                bool offerChoice) {
    using qn::assist::PostalAutoFill;
    const qn::assist::CPostalEntry entry = ProgramPostalEntry();
    const PostalAutoFill result =
        codeEntered ? qn::assist::FillAddressAfterCode(entry, fields) : qn::assist::FillCodeAfterAddress(entry, fields);
    if (result != PostalAutoFill::SeveralPlaces || !offerChoice)
        return result;
    qn::assist::ChosenPlace chosen;
    if (!ChoosePostalPlace(fields, chosen) || chosen.postalCode.empty())
        return PostalAutoFill::Nothing;
    qn::assist::FillChosenPlace(fields, chosen);
    return codeEntered ? PostalAutoFill::Address : PostalAutoFill::Code;
}
