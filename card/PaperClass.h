#pragma once
// The class of a card's paper, by its paper dictionary category, and the
// front-side tool bar commands that follow it.
#include "layout/Pcx.h"

class CQxCmdStatus;

// 1 the postcard family ("はがき", "４面付はがき", "市販はがき"), 2 "封筒",
// 3 "タック"; -1 for any other paper or when it cannot be read.
int GetPaperClass(PCXDOC document);
// Enables the four front tool bar commands (0x0F80001A-0x0F80001D), then
// disables those the paper class has no use for.
void RefreshFrontPaperCommands(CQxCmdStatus& status, int paperClass);
