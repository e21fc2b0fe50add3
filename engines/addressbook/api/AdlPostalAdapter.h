#pragma once
// The bulk postal-code entry's look-ups over the postal dictionary: the codes
// an address or a company name gives, each with the address it stands for
// (the user chooses among several). lookup answers the open dictionary, or
// null while it is closed, when nothing is found.
#include <functional>

#include "addressbook/core/BulkEdit.h"
#include "postal/core/ZipLookup.h"

namespace qn::adl::api {

using PostalLookupSource = std::function<const qn::postal::CZipLookup*()>;

PostalServices PostalDictionaryServices(PostalLookupSource lookup);
using PostalChooser = std::function<int(const AddressData&, const std::vector<PostalCandidate>&)>;
// The user's choice among several codes: a dialog where there are windows,
// none elsewhere (a record of several codes is then left without one).
PostalChooser DefaultPostalChooser();
// Over the process's postal dictionary while the program has it open (it
// opens it around the bulk entry), with the default chooser; what the engine
// uses unless told otherwise.
PostalServices DefaultPostalServices();

}  // namespace qn::adl::api
