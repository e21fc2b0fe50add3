// Qnzipdlg.dll: the program loads it by name at run time for the postal-code
// dialog and calls ZIPD_OpenDialog.
#include <windows.h>

#include "postal/win/ZipDialog.h"

extern "C" __declspec(dllexport) int WINAPI ZIPD_OpenDialog(int mode, const CSprData* query, int kind,
                                                           CSprData* result)
{
    return qn::postal::OpenZipDialog(mode, query, kind, result);
}
