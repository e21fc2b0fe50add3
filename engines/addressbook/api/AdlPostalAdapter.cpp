#include "addressbook/api/AdlPostalAdapter.h"

#include "postal/core/AddressNormalizer.h"
#include "postal/core/ZipLibrary.h"

namespace qn::adl::api {

namespace {

std::vector<PostalCandidate> CandidatesOfAddress(const qn::postal::CZipLookup& lookup, const std::u16string& address)
{
    // Companies' own codes too: a business address that names its company
    // has a code of its own.
    const qn::postal::CodeAnswer answer = lookup.CodeOfAddress(address, true, true);
    std::vector<PostalCandidate> found;
    if (answer.Found()) {
        found.push_back({qn::postal::FormatPostalCode(answer.code), answer.address});
    } else if (answer.status == qn::postal::CodeStatus::SeveralPlaces) {
        for (std::uint32_t code : answer.candidates) {
            const std::u16string text = qn::postal::FormatPostalCode(code);
            found.push_back({text, lookup.AddressOfCode(text, true).value_or(answer.address)});
        }
    }
    return found;
}

}  // namespace

PostalServices PostalDictionaryServices(PostalLookupSource lookup)
{
    PostalServices services;
    services.byAddress = [lookup](const std::u16string& address) {
        const qn::postal::CZipLookup* z = lookup ? lookup() : nullptr;
        return z ? CandidatesOfAddress(*z, address) : std::vector<PostalCandidate>{};
    };
    services.byCompany = [lookup](const std::u16string& company) {
        std::vector<PostalCandidate> found;
        if (const qn::postal::CZipLookup* z = lookup ? lookup() : nullptr)
            if (const auto corp = z->CodeOfCorp(company, true))
                found.push_back({qn::postal::FormatPostalCode(corp->code), corp->address1 + corp->address2});
        return found;
    };
    return services;
}

PostalServices DefaultPostalServices()
{
    PostalServices services = PostalDictionaryServices([] { return qn::postal::CZipLibrary::Instance().Lookup(); });
    services.choose = DefaultPostalChooser();
    return services;
}

}  // namespace qn::adl::api
