#pragma once
// Chooses one existing file (or several, with the option bits for them).
#include "filer/QxFileBaseDialog.h"

namespace filer {

class CQxFileOpenDialog : public CQxFileBaseDialog {
public:
    explicit CQxFileOpenDialog(FileDialogOptions options);
};

}  // namespace filer
