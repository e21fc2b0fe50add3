#pragma once
// Dialogs built in memory for the keyboard, help and accessibility tests.
#include <windows.h>

#include <vector>

#include "framework/FwDialogTemplateBuilder.h"
#include "uilib/dialog/QxDialog.h"

// Records the commands it gets instead of closing, and the context-menu
// messages that reach it.
class RecordingDialog : public CQxDialog {
public:
    // Window items only: the keyboard walks child windows.
    RecordingDialog() { m_dwOptions &= ~static_cast<DWORD>(kQxOptionClassic); }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_COMMAND && lParam == 0 && HIWORD(wParam) == 0 && LOWORD(wParam) != IDHELP &&
            LOWORD(wParam) != 0xE146) {
            commands.push_back(LOWORD(wParam));
            return 0;
        }
        if (msg == WM_CONTEXTMENU)
            contextMenus.push_back(reinterpret_cast<HWND>(wParam));
        return CQxDialog::WindowProc(msg, wParam, lParam);
    }
    BOOL Make(const CFwDialogTemplateBuilder& dialogTemplate, CFwWnd* parent = nullptr) {
        return CreateFromTemplate(dialogTemplate.Get(), parent, ::GetModuleHandleA(nullptr));
    }
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }

    std::vector<int> commands;
    std::vector<HWND> contextMenus;
};

constexpr DWORD kTopStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION;
constexpr DWORD kNestedStyle = WS_CHILD | WS_VISIBLE | DS_CONTROL;
constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082, kCombo = 0x0085;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The message a key press makes for the focused window, given to the dialog.
BOOL PressKey(CQxDialog& dialog, UINT message, WPARAM key, HWND target = nullptr);
