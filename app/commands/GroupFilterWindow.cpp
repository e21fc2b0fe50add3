#include "app/commands/GroupFilterWindow.h"

#include <memory>

#include "address/dialogs/GroupFilterDlg.h"
#include "app/commands/DialogRegistry.h"
#include "framework/FwWnd.h"

namespace {

CGroupFilterDlg* OpenGroupFilterDialog() {
    HWND open = CDialogRegistry::Instance().Find(kGroupFilterWindowId);
    return open ? dynamic_cast<CGroupFilterDlg*>(CFwWnd::FromHandlePermanent(open)) : nullptr;
}

}  // namespace

void ShowGroupFilterWindow(HWND frame, std::function<void()> refreshPanes) {
    CDialogRegistry& registry = CDialogRegistry::Instance();
    if (HWND open = registry.Find(kGroupFilterWindowId)) {
        ::SetWindowPos(open, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        ::SetActiveWindow(open);
        return;
    }
    // A record left by a window that failed to open goes first.
    registry.Close(kGroupFilterWindowId);
    auto dialog = std::make_unique<CGroupFilterDlg>(std::move(refreshPanes),
                                                    [] { CDialogRegistry::Instance().Close(kGroupFilterWindowId); });
    CGroupFilterDlg* window = dialog.get();
    registry.Add(kGroupFilterWindowId, window, false, std::move(dialog));
    if (!window->Create(kGroupFilterWindowId, frame ? CFwWnd::FromHandle(frame) : nullptr)) {
        registry.Close(kGroupFilterWindowId);
        return;
    }
    ::ShowWindow(window->m_hWnd, SW_SHOW);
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
