/*
 * Runs a format dialog inside one undo group and switches the engine's long value around layout
 * dialogs. The group is opened before around(true) and outlives around(false), so what both
 * callbacks change belongs to the dialog's step.
 */
#include "card/format/FormatCommand.h"

#include "card/CardDocument.h"
#include "card/LayoutDataHelpers.h"
#include "card/UndoGroupScope.h"

INT_PTR RunFormatCommand(PCXDOC document, CFormatDialog& dialog, HWND owner,
                         const std::function<void(std::uint32_t)>& report,
                         const std::function<void(bool open)>& around) {
    // Both flags are read before the undo scope opens, so Cancel puts back values that nothing
    // here has touched.
    const int edit = document ? PCX_GetEditFlag(document) : 0;
    const int backedUp = document ? PCX_GetBackuped(document) : 0;
    const CUndoGroupScope step(document);
    if (around)
        around(true);
    const INT_PTR result = dialog.DoModal(owner);
    if (around)
        around(false);
    if (result == IDOK || !document)
        return result;
    step.Cancel();
    if (result == IDCANCEL) {
        PCX_SetEditFlag(document, edit);
        // An OnInit that returned false without a code also ends in kPendingError; there is then
        // nothing to report.
        PCX_SetBackuped(document, backedUp);
    } else if (result == CFormatDialog::kPendingError && dialog.PendingError() && report) {
        report(dialog.PendingError());
    }
    return result;
}

void SetLayoutDialogOpen(PCXDOC document, const LayoutDialogFrames& frames, bool open,
                         const std::function<void(std::uint32_t)>& report) {
    if (!document)
        return;
    PCX_SetLongValue(document, frames.longValue, open ? 1 : 0);
    PCX_SetForceUpdate(document);
    // A type with no area on the card gives a negative index and is passed over without a report.
    for (int type : frames.areaTypes)
        if (const int area = FindAreaOfType(document, type);
            area >= 0 && !CCardDocument::LayoutArea(document, area) && report)
            report(PCX_GetLastError(document));
    PCX_ClearForceUpdate(document);
}
