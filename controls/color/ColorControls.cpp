/*
 * Makes the colour controls creatable in two ways. Each control class gets a creation function
 * filed under its C++ class name, and a second list of window class names is registered against
 * the executable's module for plain dialog templates. Before either, the colour code is given a
 * settings store if it has none. All of it runs on the first call, and later calls return at once.
 */
#include "controls/color/ColorControls.h"

#include "controls/color/QNColorBar.h"
#include "controls/color/QNColorEdit.h"
#include "controls/color/QNColorSelect.h"
#include "controls/color/QNDispIconControl.h"
#include "controls/color/QNDropDownColorSelect.h"
#include "controls/color/QNDropDownGradationSelect.h"
#include "controls/color/QNDropDownHatchingPatternSelect.h"
#include "controls/color/QNGradationEdit.h"
#include "controls/color/QNGradationBar.h"
#include "controls/color/QNHatchingPatternEdit.h"
#include "controls/color/QNHatchingPatternView.h"
#include "controls/color/QNLineStyleEdit.h"
#include "controls/color/QNLineStyleView.h"
#include "controls/color/QNGradationSelect.h"
#include "controls/color/QNHatchingPatternSelect.h"
#include "controls/color/core/ColorStoreKey.h"
#include "misc/win/Settings.h"
#include "uilib/controls/QxControlClass.h"

void InstallColorControls() {
    // The flag lives as long as the process and nothing resets it, so the installation cannot be
    // repeated or undone.
    static bool installed = false;
    if (installed)
        return;
    // Set before the work starts: a call made from inside one of the steps below returns at once
    // instead of installing again.
    installed = true;
    // A store that is already set is kept, so a different one has to be in place before the first
    // call; later calls do not get this far.
    if (!qn::color::ColorSettings())
        qn::color::SetColorSettings(&qn::misc::ProcessSettingsStore());
    // The string is the lookup key and must be spelt the same wherever the control is asked for.
    // The template argument decides which class is built, so a mismatched pair would compile and
    // create the wrong control.
    InstallControlFactory(L"CQNDropDownColorSelect", &CreateLibraryControl<CQNDropDownColorSelect>);
    InstallControlFactory(L"CQNDropDownGradationSelect", &CreateLibraryControl<CQNDropDownGradationSelect>);
    InstallControlFactory(L"CQNDropDownHatchingPatternSelect",
                          &CreateLibraryControl<CQNDropDownHatchingPatternSelect>);
    InstallControlFactory(L"CQNColorSelect", &CreateLibraryControl<CQNColorSelect>);
    InstallControlFactory(L"CQNGradationSelect", &CreateLibraryControl<CQNGradationSelect>);
    InstallControlFactory(L"CQNHatchingPatternSelect", &CreateLibraryControl<CQNHatchingPatternSelect>);
    InstallControlFactory(L"CQNColorEdit", &CreateLibraryControl<CQNColorEdit>);
    InstallControlFactory(L"CQNColorBar", &CreateLibraryControl<CQNColorBar>);
    InstallControlFactory(L"CQNGradationEdit", &CreateLibraryControl<CQNGradationEdit>);
    InstallControlFactory(L"CQNGradationBar", &CreateLibraryControl<CQNGradationBar>);
    InstallControlFactory(L"CQNLineStyleView", &CreateLibraryControl<CQNLineStyleView>);
    InstallControlFactory(L"CQNLineStyleEdit", &CreateLibraryControl<CQNLineStyleEdit>);
    InstallControlFactory(L"CQNHatchingPatternView", &CreateLibraryControl<CQNHatchingPatternView>);
    InstallControlFactory(L"CQNHatchingPatternEdit", &CreateLibraryControl<CQNHatchingPatternEdit>);
    // The window class for this one is QNDispIcon10, without "Control", so the names in the list
    // below cannot be derived mechanically from these keys. A new control needs an entry in both
    // lists to be reachable both ways.
    InstallControlFactory(L"CQNDispIconControl", &CreateLibraryControl<CQNDispIconControl>);
    // Plain dialog templates name the classes too.
    for (const wchar_t* name : {L"QNDropDownColorSelect10", L"QNDropDownGradationSelect10",
                                L"QNDropDownHatchingPatternSelect10", L"QNColorSelect10", L"QNGradationSelect10",
                                L"QNHatchingPatternSelect10", L"QNGradationBar10",
                                L"QNLineStyleView10", L"QNLineStyleEdit10", L"QNHatchingPatternView10",
                                L"QNHatchingPatternEdit10", L"QNDispIcon10", L"QNColorEdit10", L"QNColorBar10",
                                L"QNGradationEdit10"})
        RegisterLibraryClassByName(name, ::GetModuleHandleW(nullptr));
}
