#pragma once
// Chooses the name to save under. Before it answers, a name that already
// exists is asked about, and a read-only file or a folder that cannot be
// written to is reported, so that nothing is written where it cannot be.
#include "filer/QxFileBaseDialog.h"

namespace filer {

enum : DWORD {
    kMsgAskOverwrite = 0x0F80F170,
    kMsgReadOnlyFile = 0x0F80F171,
    kMsgFolderNotWritable = 0x0F80F172,
};

class CQxFileSaveDialog : public CQxFileBaseDialog {
public:
    explicit CQxFileSaveDialog(FileDialogOptions options);

protected:
    int ValidateResult(const std::vector<std::wstring>& paths) override;
};

}  // namespace filer
