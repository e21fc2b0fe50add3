/*
 * Keeps a plain function pointer as the panel factory; installing another replaces the previous
 * one.
 */
#include "services/panes/ListToolPanel.h"

namespace {
ListToolPanelMaker g_maker = nullptr;
}  // namespace

void SetListToolPanelMaker(ListToolPanelMaker maker) { g_maker = maker; }

std::unique_ptr<IListToolPanel> MakeListToolPanel(HWND parent) { return g_maker ? g_maker(parent) : nullptr; }
