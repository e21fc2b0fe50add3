#pragma once
// The print loop's windows: the progress window (dialog 2051) with its 中止
// button, which keeps the main window disabled while it stands, and the
// question before each card (dialog 2050).
#include <windows.h>

#include <string>

#include "print/PrintProgress.h"

class CPrintProgressWindow final : public CPrintProgress {
public:
    static constexpr UINT kProgressTemplate = 2051;
    static constexpr UINT kConfirmTemplate = 2050;
    static constexpr int kProgressText = 9261;
    static constexpr int kNameText = 9639;
    static constexpr int kIcon = 9264;
    static constexpr int kPrintAllButton = 9254;
    static constexpr int kPrintButton = 9259;
    static constexpr int kSkipButton = 9256;

    // owner: the main window (disabled while the progress window stands).
    explicit CPrintProgressWindow(HWND owner) : owner_(owner) {}
    ~CPrintProgressWindow() override { Close(); }
    CPrintProgressWindow(const CPrintProgressWindow&) = delete;
    CPrintProgressWindow& operator=(const CPrintProgressWindow&) = delete;

    void Show(const std::wstring& text) override;
    bool Pump() override;
    int State() override { return state_; }
    int Confirm(const std::wstring& progressText, const std::wstring& name) override;
    void Close() override;

    HWND Window() const { return window_; }

private:
    static INT_PTR CALLBACK ProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK ConfirmProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    HWND owner_;
    HWND window_ = nullptr;
    int state_ = kRunning;
    bool ownerDisabled_ = false;
    RECT placed_{};
    // The question's texts while it is open.
    const std::wstring* askedText_ = nullptr;
    const std::wstring* askedName_ = nullptr;
};
