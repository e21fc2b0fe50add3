#pragma once
// Puts the colour pickers behind their rows of the control table and points
// the palette and gradation store at the process's settings (unless a test
// pointed it elsewhere first). Once per process; the dialogs whose templates
// hold pickers call it before they are made, so that they work wherever they run.
void InstallColorControls();
