#include "services/commands/PrinterChangeListeners.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<PrinterChangeListener>& PrinterListeners()
{
    static std::vector<PrinterChangeListener> listeners;
    return listeners;
}

}  // namespace

void AddPrinterChangeListener(PrinterChangeListener listener)
{
    auto& listeners = PrinterListeners();
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void RemovePrinterChangeListener(PrinterChangeListener listener) { std::erase(PrinterListeners(), listener); }

void NotifyPrinterChange(const wchar_t* device)
{
    // A listener may remove itself while it is told.
    const std::vector<PrinterChangeListener> listeners = PrinterListeners();
    for (PrinterChangeListener listener : listeners)
        listener(device);
}

bool IsPrinterChangeMessage(UINT message)
{
    // WM_WININICHANGE is the same message as WM_SETTINGCHANGE: the spooler
    // sends it with "devices" or "windows" when printers come, go or the
    // default one changes; other settings changes cost only a reload.
    return message == WM_SETTINGCHANGE || message == WM_DEVMODECHANGE;
}

const wchar_t* PrinterChangeDevice(UINT message, LPARAM lParam)
{
    if (message != WM_DEVMODECHANGE || !lParam)
        return nullptr;
    const auto* device = reinterpret_cast<const wchar_t*>(lParam);
    return *device ? device : nullptr;
}
