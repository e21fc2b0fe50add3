#pragma once
// Puts the colour pickers behind their rows of the control table and points
// the palette and gradation store at the process's settings.
void InstallColorControls();
