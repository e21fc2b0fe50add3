#include "controls/dialog/DialogControls.h"

#include "controls/dialog/TextControls.h"
#include "uilib/controls/QxControlClass.h"

void InstallDialogControls() {
    // One line per control class: InstallControlFactory(L"CQNEditText", &CreateLibraryControl<CQNEditText>);
    InstallTextControls();
}
