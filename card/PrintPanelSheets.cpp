#include "card/PrintPanelSheets.h"

namespace {
IPrintPanelSheets* g_panel = nullptr;
}

void SetPrintPanelSheets(IPrintPanelSheets* panel) { g_panel = panel; }

IPrintPanelSheets* GetPrintPanelSheets() { return g_panel; }

PrintPanelMode& CurrentPrintPanelMode()
{
    static PrintPanelMode mode;
    return mode;
}

bool IsPerRecordDocumentMode()
{
    const PrintPanelMode& mode = CurrentPrintPanelMode();
    return mode.perRecord && !mode.twoSided;
}
