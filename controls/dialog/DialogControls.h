#pragma once
// Puts the dialog controls of this library into the control table, so that
// dialog templates naming them create the real controls. Once per process,
// before the first dialog; calling it again changes nothing.
void InstallDialogControls();
