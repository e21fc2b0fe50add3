/*
 * Runs the pattern list: it sets up the grid, sends the button clicks to the shared add, edit and
 * delete functions, and keeps a copy of the grid's table for the caller. Those functions change
 * and save the table themselves, so closing the dialog has nothing left to store.
 */
#include "controls/color/GradationPatternDialog.h"

#include "controls/color/ColorControlProxy.h"
#include "controls/color/GradationPatternEditDialog.h"
#include "controls/color/QNGradationSelect.h"

namespace {

// The colours the grid previews its patterns in.
constexpr long kPreviewStart = 0xFFAABB, kPreviewEnd = 0xBBAAFF;

}  // namespace

CGradationPatternDialog::CGradationPatternDialog(CFwWnd* parent) : CQxDialog(kTemplateId, parent) {
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CGradationPatternDialog::OnInitDialog() {
    CQxDialog::OnInitDialog();
    CItemProxy<CQxControlProxy> grid(m_hWnd, kGrid);
    grid.SetLongProp2(3);
    grid.SetLongProp1(4);
    grid.SetLongProp4(kPreviewStart);
    grid.SetLongProp5(kPreviewEnd);
    grid.InvokeRefresh();
    // Property 3 is the 1-based selection that the edit and delete functions read, so the first
    // pattern starts out selected.
    grid.SetLongProp3(1);
    return TRUE;
}

BOOL CGradationPatternDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED)
        return CQxDialog::OnCommand(wParam, lParam);
    CItemProxy<CQxControlProxy> grid(m_hWnd, kGrid);
    switch (LOWORD(wParam)) {
    case kEdit:
        // Without a selected pattern this returns IDCANCEL, and the flag stays as it was.
        if (EditGradationAt(grid, this) == IDOK)
            m_modified = true;
        return TRUE;
    case kAdd:
        if (AddGradation(grid, this) == IDOK)
            m_modified = true;
        return TRUE;
    case kDelete:
        DeleteGradation(grid);
        m_modified = true;
        return TRUE;
    default: return CQxDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CGradationPatternDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The parent gets WM_DESTROY before its child windows are destroyed, so this is the last point
    // where the grid can still give its table.
    if (message == WM_DESTROY)
        if (auto* grid = dynamic_cast<CQNGradationSelect*>(CQxCustomControl::FromHandle(::GetDlgItem(m_hWnd, kGrid)))) {
            const qn::color::CxqnGradationTable* table = nullptr;
            grid->GetProperty(CQNGradationSelect::kGradations, VT_BYREF, &table);
            if (table)
                m_gradations.Copy(*table);
        }
    return CQxDialog::WindowProc(message, wParam, lParam);
}
