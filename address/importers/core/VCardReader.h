#pragma once
// vCard files as phones and mail programs export them (2.1, 3.0 and 4.0):
// folded lines, quoted-printable and base64 values in UTF-8 or Shift-JIS,
// readings in X-PHONETIC-*, SORT-AS, SOUND;X-IRMC-N or SORT-STRING, a home
// and a work address. Pictures, sounds and keys are passed over unread.
#include <string_view>

#include "address/importers/core/MailContact.h"

namespace qn::importers {

// The whole file as it is stored (UTF-8 with or without its mark, UTF-16
// with its mark, or Shift-JIS).
ReadResult ReadVCards(std::string_view file);

}  // namespace qn::importers
