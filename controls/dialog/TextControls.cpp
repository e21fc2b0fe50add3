/*
 * Pairs the names of the edit and combo classes with functions creating them, so that a lookup by
 * class name in the control table can yield the matching type.
 */
#include "controls/dialog/TextControls.h"

#include "controls/dialog/QNCombo.h"
#include "controls/dialog/QNEditText.h"
#include "controls/dialog/QNEditValue.h"
#include "controls/dialog/QNStandardCombo.h"
#include "uilib/controls/QxControlClass.h"

void InstallTextControls() {
    InstallControlFactory(L"CQNEditText", &CreateLibraryControl<CQNEditText>);
    InstallControlFactory(L"CQNEditValue", &CreateLibraryControl<CQNEditValue>);
    InstallControlFactory(L"CQNStandardCombo", &CreateLibraryControl<CQNStandardCombo>);
    InstallControlFactory(L"CQNCombo", &CreateLibraryControl<CQNCombo>);
}
