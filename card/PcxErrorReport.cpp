#include "card/PcxErrorReport.h"

#include "layout/core/PcxCodes.h"
#include "uilib/dialog/QxMessageBox.h"

bool ReportPcxError(std::uint32_t code) {
    if (code == qn::pcx::kOk || code == qn::pcx::kSilentSuccess)
        return true;
    ShowErrorCode(code);
    return false;
}
