#pragma once
// The print spooler's functions the program uses, from winspool.drv loaded
// when first called (misc/win/SystemLibrary.h says why). Each takes what the
// function of the same name takes; without the library each fails as that
// function fails, with ERROR_PROC_NOT_FOUND as the last error.
#include <windows.h>
#include <winspool.h>

namespace qn::printer::spooler {

BOOL OpenPrinter(LPWSTR name, LPHANDLE printer, LPPRINTER_DEFAULTSW defaults);
BOOL ClosePrinter(HANDLE printer);
BOOL GetPrinter(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed);
BOOL EnumPrinters(DWORD flags, LPWSTR name, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD returned);
BOOL GetDefaultPrinter(LPWSTR buffer, LPDWORD size);
LONG DocumentProperties(HWND owner, HANDLE printer, LPWSTR device, PDEVMODEW out, PDEVMODEW in, DWORD mode);
int DeviceCapabilities(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output, const DEVMODEW* mode);

}  // namespace qn::printer::spooler
