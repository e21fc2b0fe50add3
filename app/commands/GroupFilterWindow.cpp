#include "app/commands/GroupFilterWindow.h"

#include <memory>

#include "address/dialogs/GroupFilterDlg.h"
#include "services/commands/DialogRegistry.h"
#include "framework/FwWnd.h"

namespace {

CGroupFilterDlg* OpenGroupFilterDialog() {
    HWND open = CDialogRegistry::Instance().Find(kGroupFilterWindowId);
    return open ? dynamic_cast<CGroupFilterDlg*>(CFwWnd::FromHandlePermanent(open)) : nullptr;
}

}  // namespace

void ShowGroupFilterWindow(HWND frame, std::function<void()> refreshPanes) {
    ShowToolWindow(kGroupFilterWindowId, frame, [&refreshPanes] {
        return std::make_unique<CGroupFilterDlg>(std::move(refreshPanes),
                                                 [] { CDialogRegistry::Instance().Close(kGroupFilterWindowId); });
    });
}

void RefreshGroupFilterWindow() {
    if (CGroupFilterDlg* window = OpenGroupFilterDialog()) {
        window->FillGroups();
        window->UpdateCaption();
    }
}

void UpdateGroupFilterCaption() {
    if (CGroupFilterDlg* window = OpenGroupFilterDialog())
        window->UpdateCaption();
}
