/*
 * Fills the control table with the library's button, label, pattern and drop-down classes, pairing
 * each class name with a function that creates that type. It ends by calling InstallTextControls,
 * so the caller needs just this one call for both groups.
 */
#include "controls/dialog/DialogControls.h"

#include "controls/dialog/buttons/QNBitmapButton.h"
#include "controls/dialog/buttons/QNBitmapLabel.h"
#include "controls/dialog/buttons/QNDIBButton.h"
#include "controls/dialog/buttons/QNDIBLabel.h"
#include "controls/dialog/buttons/QNMultiBitmapLabel.h"
#include "controls/dialog/buttons/QNPictureOptionButton.h"
#include "controls/dialog/buttons/QNPopupMenuButton.h"
#include "controls/dialog/buttons/QNPopupMenuButton2.h"
#include "controls/dialog/patterns/QNIconPatternEdit.h"
#include "controls/dialog/dropdown/QNDropDownList.h"
#include "controls/dialog/text/TextControls.h"
#include "uilib/controls/QxControlClass.h"

void InstallDialogControls() {
    // One line per control class: InstallControlFactory(L"CQNEditText", &CreateLibraryControl<CQNEditText>);
    InstallControlFactory(L"CQNBitmapButton", &CreateLibraryControl<CQNBitmapButton>);
    // The string is the key and the template argument is the type created for it. The compiler
    // does not compare the two, so a misspelt name still builds and must be checked by eye.
    InstallControlFactory(L"CQNPictureOptionButton", &CreateLibraryControl<CQNPictureOptionButton>);
    InstallControlFactory(L"CQNPopupMenuButton", &CreateLibraryControl<CQNPopupMenuButton>);
    InstallControlFactory(L"CQNPopupMenuButton2", &CreateLibraryControl<CQNPopupMenuButton2>);
    InstallControlFactory(L"CQNBitmapLabel", &CreateLibraryControl<CQNBitmapLabel>);
    InstallControlFactory(L"CQNMultiBitmapLabel", &CreateLibraryControl<CQNMultiBitmapLabel>);
    InstallControlFactory(L"CQNDIBButton", &CreateLibraryControl<CQNDIBButton>);
    InstallControlFactory(L"CQNDIBLabel", &CreateLibraryControl<CQNDIBLabel>);
    InstallControlFactory(L"CQNIconPatternEdit", &CreateLibraryControl<CQNIconPatternEdit>);
    InstallControlFactory(L"CQNDropDownList", &CreateLibraryControl<CQNDropDownList>);
    InstallTextControls();
}
