/*
 * Forwards each dialog call to the comdlg32.dll function of the same name, which is looked up on
 * the first call.
 */
#include "misc/win/CommonDialogs.h"

#include "misc/win/SystemLibrary.h"

namespace qn::misc::dialogs {

namespace {

template <typename Function>
Function Dialogs(const char* name)
{
    return SystemFunction<Function>(L"comdlg32.dll", name);
}

}  // namespace

BOOL ChooseColor(LPCHOOSECOLORW choice)
{
    // The static keeps the lookup's result for the whole run, a failed one included, so later
    // calls do not search again.
    static const auto call = Dialogs<decltype(&::ChooseColorW)>("ChooseColorW");
    return call ? call(choice) : FALSE;
}

BOOL GetOpenFileName(LPOPENFILENAMEW choice)
{
    static const auto call = Dialogs<decltype(&::GetOpenFileNameW)>("GetOpenFileNameW");
    return call ? call(choice) : FALSE;
}

BOOL PageSetupDlg(LPPAGESETUPDLGW setup)
{
    static const auto call = Dialogs<decltype(&::PageSetupDlgW)>("PageSetupDlgW");
    return call ? call(setup) : FALSE;
}

DWORD CommDlgExtendedError()
{
    static const auto call = Dialogs<decltype(&::CommDlgExtendedError)>("CommDlgExtendedError");
    return call ? call() : 0;
}

}  // namespace qn::misc::dialogs
