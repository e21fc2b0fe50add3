#pragma once
// The printer-selection object: the shared current printer offered to the
// programs by name, as an automation object whose members are called late
// bound. Members: "NameList" (the installed printers, a list counted from
// 1), "CurrentName" (read; writing it selects that printer), "CurrentDriver",
// "CurrentPort", "CurrentMaxCopies" (the driver's answer, 0 when it has
// none), "OpenPropertyDialog" (the driver's settings of the current
// printer, kept on OK), "xqnChangePrinter" and "xqnChangeDevmode" (text).
// Every program reads the printer afresh from the shared store, so the two
// announcements have nobody to tell in this process; they are accepted.
#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

namespace qn::printer {

// A new object with one reference; null when memory runs out.
IDispatch* CreatePrinterSelection();

// The machine's printers, local and connected, in the spooler's order.
std::vector<std::wstring> InstalledPrinterNames();

}  // namespace qn::printer
