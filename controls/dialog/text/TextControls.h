#pragma once
// Installs the text controls (text edit, numeric edit, standard combo and
// combo) into the control table.
void InstallTextControls();
