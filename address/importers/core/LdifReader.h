#pragma once
// LDIF files as mail programs export their address books (Thunderbird's
// attribute names): folded lines, base64 values, comments; a value that
// cannot be read is reported and left out, the rest of its entry kept.
#include <string_view>

#include "address/importers/core/MailContact.h"

namespace qn::importers {

ReadResult ReadLdif(std::string_view file);

}  // namespace qn::importers
