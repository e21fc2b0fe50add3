/*
 * Pairs class-name strings with functions that create the matching list control, one
 * InstallControlFactory call per class. Nothing is constructed here: each call hands over the
 * address of a CreateLibraryControl instantiation, so a control comes into being when that
 * function is called.
 */
#include "controls/list/ListControls.h"

#include "controls/list/QNArrowStyleList.h"
#include "controls/list/QNBitmapList.h"
#include "controls/list/QNDecorationPatternList.h"
#include "controls/list/QNDecorationPatternSelect.h"
#include "controls/list/QNFontInformationCombo.h"
#include "controls/list/QNFontInformationList.h"
#include "controls/list/QNFontInformationSelect.h"
#include "controls/list/QNIconDisplay.h"
#include "controls/list/QNImageList.h"
#include "controls/list/QNLineStyleList.h"
#include "controls/list/QNLineStyleSelect.h"
#include "controls/list/QNListBox.h"
#include "uilib/controls/QxControlClass.h"

// A new list control needs its header included above and a line here. The compiler checks the
// template argument but not the string, so a misspelt name still builds and registers the class
// under the wrong key.
void InstallListControls() {
    InstallControlFactory(L"CQNListBox", &CreateLibraryControl<CQNListBox>);
    InstallControlFactory(L"CQNBitmapList", &CreateLibraryControl<CQNBitmapList>);
    InstallControlFactory(L"CQNImageList", &CreateLibraryControl<CQNImageList>);
    InstallControlFactory(L"CQNIconDisplay", &CreateLibraryControl<CQNIconDisplay>);
    InstallControlFactory(L"CQNArrowStyleList", &CreateLibraryControl<CQNArrowStyleList>);
    InstallControlFactory(L"CQNDecorationPatternList", &CreateLibraryControl<CQNDecorationPatternList>);
    InstallControlFactory(L"CQNDecorationPatternSelect", &CreateLibraryControl<CQNDecorationPatternSelect>);
    InstallControlFactory(L"CQNFontInformationList", &CreateLibraryControl<CQNFontInformationList>);
    InstallControlFactory(L"CQNFontInformationSelect", &CreateLibraryControl<CQNFontInformationSelect>);
    InstallControlFactory(L"CQNFontInformationCombo", &CreateLibraryControl<CQNFontInformationCombo>);
    InstallControlFactory(L"CQNLineStyleList", &CreateLibraryControl<CQNLineStyleList>);
    InstallControlFactory(L"CQNLineStyleSelect", &CreateLibraryControl<CQNLineStyleSelect>);
}
