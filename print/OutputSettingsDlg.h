#pragma once
// COutputSettingsDlg: "出力設定" (template 4027). How a card goes to a
// PostScript printer (GDI, PostScript code or a form suited to PDF) and how
// gradations are sent (as vectors or as an image); every card print hands
// both to the layout engine.
#include <windows.h>

#include "print/PrintProfiles.h"

class COutputSettingsDlg {
public:
    static constexpr UINT kTemplate = 4027;
    enum : int { kGdi = 13255, kPostScript = 13256, kPdfForm = 13257, kVector = 13259, kImage = 13260 };

    explicit COutputSettingsDlg(HWND parent) : parent_(parent) {}
    // IDOK (the choice saved) or IDCANCEL.
    INT_PTR Run();

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit();
    void OnOk();

    HWND parent_;
    HWND dialog_ = nullptr;
    COutputSettingsProfile profile_;
};

// The 出力設定 button's command; true after OK.
bool RunOutputSettings(HWND owner);
