#pragma once
// The main window's card print command (the print panel's 印刷実行 button,
// Ctrl+P and F9): the print dialog over the active card document, then one
// card per chosen record through the card print loop, the card view's
// next-record event answered by that loop while it runs.
#include "framework/FwCmdTarget.h"
#include "layout/Pcx.h"

class CCardPrintCommands : public CFwCmdTarget {
public:
    void OnPrintExecute();
    // The print screen (File > 印刷): the list window with the print panel
    // beside the card, in the two card modes.
    void OnPrintScreen();
    // The whole paper's print position (dialog 2002).
    void OnPaperPosition();
    // The shared current printer (dialog 4005).
    void OnPrinterSetup();

protected:
    FW_DECLARE_MESSAGE_MAP()
};

// Whether the document has addressee-side frames (kinds 0-2, 9 and 10).
bool HasAddressFrames(PCXDOC doc);

// The system's printers changed: the program's printer cache lets its
// blocks go (registered with the main window's printer-change listeners).
void ForgetChangedPrinter(const wchar_t* device);

// Registers the print commands with the main window and the print panel
// with the list window; once at start-up.
void InstallCardPrintCommands();
