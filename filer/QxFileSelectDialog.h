#pragma once
// Chooses a folder for a setting; the folder tree shows from the start.
#include "filer/QxFileBaseDialog.h"

namespace filer {

class CQxFileSelectDialog : public CQxFileBaseDialog {
public:
    explicit CQxFileSelectDialog(FileDialogOptions options);
};

}  // namespace filer
