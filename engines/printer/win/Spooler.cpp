/*
 * Forwards each call to the function of that name in winspool.drv, looked up by name on first use.
 * The pointer sits in a function-local static, so the lookup runs once, even with several threads.
 * A failed lookup is remembered as well: later calls fail at once and don't try again.
 */
#include "printer/win/Spooler.h"

#include "misc/win/SystemLibrary.h"

namespace qn::printer::spooler {

namespace {

// Callers pass the type with decltype, which takes the signature from winspool.h without creating
// a link-time import.
template <typename Function>
Function Spooler(const char* name)
{
    return qn::misc::SystemFunction<Function>(L"winspool.drv", name);
}

template <typename Result>
Result Missing(Result failure)
{
    ::SetLastError(ERROR_PROC_NOT_FOUND);
    return failure;
}

}  // namespace

BOOL OpenPrinter(LPWSTR name, LPHANDLE printer, LPPRINTER_DEFAULTSW defaults)
{
    static const auto call = Spooler<decltype(&::OpenPrinterW)>("OpenPrinterW");
    return call ? call(name, printer, defaults) : Missing<BOOL>(FALSE);
}

BOOL ClosePrinter(HANDLE printer)
{
    static const auto call = Spooler<decltype(&::ClosePrinter)>("ClosePrinter");
    return call ? call(printer) : Missing<BOOL>(FALSE);
}

BOOL GetPrinter(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed)
{
    static const auto call = Spooler<decltype(&::GetPrinterW)>("GetPrinterW");
    return call ? call(printer, level, buffer, size, needed) : Missing<BOOL>(FALSE);
}

BOOL EnumPrinters(DWORD flags, LPWSTR name, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD returned)
{
    static const auto call = Spooler<decltype(&::EnumPrintersW)>("EnumPrintersW");
    return call ? call(flags, name, level, buffer, size, needed, returned) : Missing<BOOL>(FALSE);
}

BOOL GetDefaultPrinter(LPWSTR buffer, LPDWORD size)
{
    static const auto call = Spooler<decltype(&::GetDefaultPrinterW)>("GetDefaultPrinterW");
    return call ? call(buffer, size) : Missing<BOOL>(FALSE);
}

LONG DocumentProperties(HWND owner, HANDLE printer, LPWSTR device, PDEVMODEW out, PDEVMODEW in, DWORD mode)
{
    static const auto call = Spooler<decltype(&::DocumentPropertiesW)>("DocumentPropertiesW");
    // DocumentProperties reports errors as negative values, so callers that test for a size of 0
    // or less catch a missing library too.
    return call ? call(owner, printer, device, out, in, mode) : Missing<LONG>(-1);
}

int DeviceCapabilities(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output, const DEVMODEW* mode)
{
    static const auto call = Spooler<decltype(&::DeviceCapabilitiesW)>("DeviceCapabilitiesW");
    // -1 is also what DeviceCapabilities itself returns on failure.
    return call ? call(device, port, capability, output, mode) : Missing<int>(-1);
}

}  // namespace qn::printer::spooler
