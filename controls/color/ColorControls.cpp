#include "controls/color/ColorControls.h"

#include "controls/color/QNColorSelect.h"
#include "controls/color/QNDropDownColorSelect.h"
#include "controls/color/QNDropDownGradationSelect.h"
#include "controls/color/QNDropDownHatchingPatternSelect.h"
#include "controls/color/QNGradationSelect.h"
#include "controls/color/QNHatchingPatternSelect.h"
#include "controls/color/core/ColorStoreKey.h"
#include "misc/win/Settings.h"
#include "uilib/controls/QxControlClass.h"

void InstallColorControls() {
    if (!qn::color::ColorSettings())
        qn::color::SetColorSettings(&qn::misc::ProcessSettingsStore());
    InstallControlFactory(L"CQNDropDownColorSelect", &CreateLibraryControl<CQNDropDownColorSelect>);
    InstallControlFactory(L"CQNDropDownGradationSelect", &CreateLibraryControl<CQNDropDownGradationSelect>);
    InstallControlFactory(L"CQNDropDownHatchingPatternSelect",
                          &CreateLibraryControl<CQNDropDownHatchingPatternSelect>);
    InstallControlFactory(L"CQNColorSelect", &CreateLibraryControl<CQNColorSelect>);
    InstallControlFactory(L"CQNGradationSelect", &CreateLibraryControl<CQNGradationSelect>);
    InstallControlFactory(L"CQNHatchingPatternSelect", &CreateLibraryControl<CQNHatchingPatternSelect>);
}
