#pragma once
// The current printer shared by the maker's programs: its device, driver
// and port names and its device mode, kept under one registry key so that
// every process reads the same printer. A stored printer that is gone gives
// way to the system's default printer.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace qn::printer {

struct PrinterChoice {
    std::wstring device;
    std::wstring driver;
    std::wstring port;
    std::vector<BYTE> devMode;  // the whole DEVMODEW with its driver bytes

    const DEVMODEW* Mode() const { return devMode.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(devMode.data()); }
};

// The key under HKEY_CURRENT_USER ("Software\Corvanta\Common\Printer"
// unless a test moved it).
const std::wstring& SharedPrinterKey();
void SetSharedPrinterKey(std::wstring key);

// The shared printer, or the default printer when none is stored or the
// stored one is gone; empty when the machine has no printer. code receives
// the library's result.
std::optional<PrinterChoice> CurrentPrinter(int& code);
// Stores the choice as the shared printer.
bool StoreCurrentPrinter(const PrinterChoice& choice);

// The printer's driver and port, and its device mode merged with `mode`
// (null: its defaults) through the driver; code receives the library's
// result.
std::optional<PrinterChoice> OpenPrinterChoice(const std::wstring& device, const DEVMODEW* mode, int& code);

// The choice as DEVNAMES and DEVMODE global blocks; false when memory ran out.
bool ToGlobalBlocks(const PrinterChoice& choice, HGLOBAL* devNames, HGLOBAL* devMode);
// The choice from the blocks; nothing when they are unreadable.
std::optional<PrinterChoice> FromGlobalBlocks(HGLOBAL devNames, HGLOBAL devMode);

}  // namespace qn::printer
