#include "print/PrintPanelChoice.h"

namespace {
IPrintPanelChoice* g_panel = nullptr;
}  // namespace

void SetPrintPanelChoice(IPrintPanelChoice* panel) { g_panel = panel; }

IPrintPanelChoice* GetPrintPanelChoice() { return g_panel; }
