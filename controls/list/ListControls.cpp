#include "controls/list/ListControls.h"

#include "uilib/controls/QxControlClass.h"

void InstallListControls() {
    // One line per control class: InstallControlFactory(L"CQNListBox", &CreateLibraryControl<CQNListBox>);
}
