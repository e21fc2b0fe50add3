#pragma once
// Contacts read here made into the import's records in one go, composed as
// the wizard composes a module address's items.
#include <vector>

#include "address/importers/core/MailBookComposition.h"
#include "address/importers/core/MailContact.h"
#include "address/importers/core/MailRecordTable.h"

namespace qn::importers {

// Each contact's record appended to the table, composed by the field lists
// of the module at that index.
void AppendContactRecords(const std::vector<CMailContact>& contacts, int module, const MailBookRecordOptions& options,
                          CMailRecordTable& table);

}  // namespace qn::importers
