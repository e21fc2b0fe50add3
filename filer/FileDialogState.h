#pragma once
// A file dialog's remembered state in the user's settings, under
// "Common\Filer\<key>", binary value "Dialog".
#include <string>

#include "filer/core/DialogStateRecord.h"

namespace filer {

// False (state unchanged) when nothing usable is stored.
bool LoadFileDialogState(const std::string& key, DialogState& state);
bool StoreFileDialogState(const std::string& key, const DialogState& state);

}  // namespace filer
