#include "controls/list/ListControls.h"

#include "controls/list/QNBitmapList.h"
#include "controls/list/QNImageList.h"
#include "controls/list/QNListBox.h"
#include "uilib/controls/QxControlClass.h"

void InstallListControls() {
    InstallControlFactory(L"CQNListBox", &CreateLibraryControl<CQNListBox>);
    InstallControlFactory(L"CQNBitmapList", &CreateLibraryControl<CQNBitmapList>);
    InstallControlFactory(L"CQNImageList", &CreateLibraryControl<CQNImageList>);
}
