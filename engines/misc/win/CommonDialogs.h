#pragma once
// Windows' common dialogs the program uses, from comdlg32.dll loaded when
// first called (SystemLibrary.h says why; comdlg32 brings the print spooler
// with it). Each takes what the function of the same name takes; without the
// library each fails as the user's cancel does.
#include <windows.h>

#include <commdlg.h>

namespace qn::misc::dialogs {

BOOL ChooseColor(LPCHOOSECOLORW choice);
BOOL GetOpenFileName(LPOPENFILENAMEW choice);
BOOL PageSetupDlg(LPPAGESETUPDLGW setup);
DWORD CommDlgExtendedError();

}  // namespace qn::misc::dialogs
