#pragma once
// Who wants to hear that the system's printers changed: the main window
// passes on WM_SETTINGCHANGE (a printer added, removed or made the default)
// and WM_DEVMODECHANGE (a printer's settings changed), and the printing
// code registers at start-up to drop what it keeps of the old printer. The
// frame does not know the printing code; this list stands between them.
#include <windows.h>

// device: the printer whose settings changed; null when the message does
// not name one.
using PrinterChangeListener = void (*)(const wchar_t* device);

void AddPrinterChangeListener(PrinterChangeListener listener);
void RemovePrinterChangeListener(PrinterChangeListener listener);
// Tells every listener, in the order they came.
void NotifyPrinterChange(const wchar_t* device);

// Whether a frame message means the printers may have changed, and the
// device it names (WM_DEVMODECHANGE only; read from a Unicode window's
// message, at most CCHDEVICENAME characters of it are kept elsewhere).
bool IsPrinterChangeMessage(UINT message);
const wchar_t* PrinterChangeDevice(UINT message, LPARAM lParam);
