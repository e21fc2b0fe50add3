#include "card/PrintPanelSheets.h"

namespace {
IPrintPanelSheets* g_panel = nullptr;
}

void SetPrintPanelSheets(IPrintPanelSheets* panel) { g_panel = panel; }

IPrintPanelSheets* GetPrintPanelSheets() { return g_panel; }
