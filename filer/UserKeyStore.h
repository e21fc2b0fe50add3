#pragma once
// The user's part of the settings as a key store, for values the profile
// calls cannot hold: texts in UTF-16.
#include "misc/core/KeyStore.h"

namespace filer {

qn::misc::IKeyStore& UserKeyStore();

}  // namespace filer
