#pragma once
// CPrinterSetupDlg: "プリンタの設定" (template 4005). Choosing a printer in
// the list makes it the shared current printer at once (every program of
// the set prints on it); the properties button opens the driver's own
// settings for it; Cancel puts back the printer that was current when the
// dialog opened.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "printer/win/SharedPrinter.h"

class CPrinterSetupDlg {
public:
    static constexpr UINT kTemplate = 4005;
    enum : int { kPrinterList = 13070, kProperties = 13072, kDriverText = 13074, kPortText = 13076, kOutput = 13262 };

    // hideOutputButton leaves out 出力設定 where the output method does not apply.
    explicit CPrinterSetupDlg(HWND parent, bool hideOutputButton = false)
        : parent_(parent), hideOutputButton_(hideOutputButton) {}
    // IDOK or IDCANCEL.
    INT_PTR Run();

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit();
    void OnChoose();
    void OnProperties();
    void ShowDriverAndPort();

    HWND parent_;
    bool hideOutputButton_;
    HWND dialog_ = nullptr;
    std::optional<qn::printer::PrinterChoice> opened_;
    std::vector<std::wstring> names_;
};

// The printer setup of the print panel and the main window; true after OK.
bool RunPrinterSetup(HWND owner, bool hideOutputButton = false);
