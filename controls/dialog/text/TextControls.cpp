/*
 * Registers a creation function under the class name of each text control, so that controls can be
 * made from a name.
 */
#include "controls/dialog/text/TextControls.h"

#include "controls/dialog/text/QNCombo.h"
#include "controls/dialog/text/QNEditText.h"
#include "controls/dialog/text/QNEditValue.h"
#include "controls/dialog/text/QNEditValue2.h"
#include "controls/dialog/text/QNStandardCombo.h"
#include "uilib/controls/QxControlClass.h"

void InstallTextControls() {
    // The string is the lookup key and the template argument the class created, so the two have to
    // match on each line.
    InstallControlFactory(L"CQNEditText", &CreateLibraryControl<CQNEditText>);
    InstallControlFactory(L"CQNEditValue", &CreateLibraryControl<CQNEditValue>);
    InstallControlFactory(L"CQNEditValue2", &CreateLibraryControl<CQNEditValue2>);
    InstallControlFactory(L"CQNStandardCombo", &CreateLibraryControl<CQNStandardCombo>);
    InstallControlFactory(L"CQNCombo", &CreateLibraryControl<CQNCombo>);
}
