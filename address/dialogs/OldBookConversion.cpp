/*
 * Runs the two conversion dialogs and reduces their endings to a result for the caller. Dialog
 * handlers leave an error code in one shared static, which the runner shows and clears once the
 * dialog has closed.
 */
#include "address/dialogs/OldBookConversion.h"

#include "address/dialogs/AddrInfoConvertDlg.h"
#include "address/dialogs/SendRecvInfoConvertDlg.h"
#include "addressbook/Adl.h"
#include "uilib/dialog/QxMessageBox.h"

DWORD& OldBookConversionError()
{
    static DWORD code = 0;
    return code;
}

namespace {

void ShowKeptError()
{
    if (OldBookConversionError() != 0)
        ShowErrorCode(OldBookConversionError());
    OldBookConversionError() = 0;
}

}  // namespace

INT_PTR RunAddrInfoConvert(int& code, CFwWnd* parent)
{
    CAddrInfoConvertDlg dialog(parent);
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK)
        code = dialog.Code();
    else
        ShowKeptError();
    return result;
}

INT_PTR RunSendRecvInfoConvert(bool append, CSprData& list, CFwWnd* parent)
{
    CSprData old;
    if (ADL_GetVer1Mimai(old) == 0) {
        list = CSprData();
        return IDOK;
    }
    CSendRecvInfoConvertDlg dialog(old, append, parent);
    // Any ending but IDOK, the 3 of RunGuarded included, becomes IDCANCEL, and the caller's list
    // stays as it was.
    if (dialog.DoModal() != IDOK) {
        ShowKeptError();
        return IDCANCEL;
    }
    list = std::move(old);
    return IDOK;
}
