/*
 * Fills the registry through file-scope objects, whose constructors run during static
 * initialisation, so the registry must be able to take rows that early. A row joins a lookup key,
 * a window class, a named factory, the class style and the style bits added to each template item.
 * Rows with a library window class get that class registered on demand; rows on a predefined class
 * have their control object made before the window. The last rows go to the alternate registry and
 * reuse names from the first.
 */
#include "uilib/controls/QxControlClass.h"
#include "uilib/controls/QxCustomControl.h"

// The library's control classes, in start-up order: the first registry,
// then the alternate implementations. Each row creates the plain base
// control (stock properties and events only) until the library holding the
// concrete class installs its factory under the name given here
// (InstallControlFactory), so that no template fails for want of the class.

namespace {

// QX_CONTROL(CQNCombo) becomes QxControlFactoryRef(&CreateLibraryControl<CQxCustomControl>,
// L"CQNCombo"). The name is only text, so the concrete class need not be declared here, and the
// compiler will not notice a misspelling: InstallControlFactory would just not find the row.
#define QX_WIDEN(text) L##text
#define QX_CONTROL(name) QxControlFactoryRef(&CreateLibraryControl<CQxCustomControl>, QX_WIDEN(#name))

constexpr auto kAlternate = CQxControlClass::kAlternate;

// A null key means that no CLSID or alias leads here: a template must name the window class
// itself, which ResolveDialogItemControl then registers. Class style 0x88 is CS_PARENTDC (0x80)
// plus CS_DBLCLKS (0x08).
CQxControlClass g_class1(nullptr, L"QNBitmapButton10", QX_CONTROL(CQNBitmapButton), 0x88, 0, 0);
CQxControlClass g_class2(nullptr, L"QNPictureOptionButton10",
                         QX_CONTROL(CQNPictureOptionButton), 0x88, 0, 0);
// 0x80 leaves out CS_DBLCLKS, so a quick second click arrives as another button-down message and
// not as a double-click.
CQxControlClass g_class3(nullptr, L"QNPopupMenuButton10", QX_CONTROL(CQNPopupMenuButton), 0x80, 0, 0);
CQxControlClass g_class4(nullptr, L"QNBitmapLabel10", QX_CONTROL(CQNBitmapLabel), 0x88, 0, 0);
CQxControlClass g_class5(nullptr, L"QNMultiBitmapLabel10", QX_CONTROL(CQNMultiBitmapLabel), 0x88, 0, 0);
CQxControlClass g_class6(nullptr, L"QNDIBButton10", QX_CONTROL(CQNDIBButton), 0x88, 0, 0);
CQxControlClass g_class7(nullptr, L"QNDIBLabel10", QX_CONTROL(CQNDIBLabel), 0x88, 0, 0);
CQxControlClass g_class8(nullptr, L"QNStandardCombo10", QX_CONTROL(CQNStandardCombo), 0x88, 0, 0);
CQxControlClass g_class9(nullptr, L"QNIconPatternEdit10", QX_CONTROL(CQNIconPatternEdit), 0x88, 0, 0);
// From here a CLSID text is the key. It must keep its braces and parse as a CLSID, or
// InstallControlFactories will not register it with the control container.
CQxControlClass g_class10(L"{145E2333-03D5-11CF-96D6-0020AFD806F4}", L"QNDispIcon10",
                          QX_CONTROL(CQNDispIconControl), 0x80, 0, 0);
CQxControlClass g_class11(L"{8661A143-5F2C-11D1-9014-0060089D0D31}", L"QNLineStyleView10",
                          QX_CONTROL(CQNLineStyleView), 0x80, 0, 0);
CQxControlClass g_class12(L"{467DAC83-5AA5-11D1-B562-0060089D0D31}", L"QNLineStyleEdit10",
                          QX_CONTROL(CQNLineStyleEdit), 0x80, 0, 0);
CQxControlClass g_class13(L"{C1D68A33-0852-11CF-96E0-0020AFD806F4}", L"QNGradationBar10",
                          QX_CONTROL(CQNGradationBar), 0x80, 0, 0);
CQxControlClass g_class14(L"{DA8AE987-4EE1-11D1-BE74-0020AF9CADDB}", L"QNHatchingPatternView10",
                          QX_CONTROL(CQNHatchingPatternView), 0x80, 0, 0);
CQxControlClass g_class15(L"{DA8AE983-4EE1-11D1-BE74-0020AF9CADDB}", L"QNHatchingPatternEdit10",
                          QX_CONTROL(CQNHatchingPatternEdit), 0x80, 0, 0);
// The item style 0x800000 is WS_BORDER and the extended style 0x200 is WS_EX_CLIENTEDGE; they are
// added to whatever the template asks for.
CQxControlClass g_class16(L"{9C55C987-AEB0-11D1-BE74-0020AF9CADDB}", L"QNDropDownColorSelect10",
                          QX_CONTROL(CQNDropDownColorSelect), 0x80, 0x800000, 0x200);
CQxControlClass g_class17(L"{001EAA83-98B4-11D1-BE74-0020AF9CADDB}", L"QNDropDownGradationSelect10",
                          QX_CONTROL(CQNDropDownGradationSelect), 0x80, 0x800000, 0x200);
CQxControlClass g_class18(L"{C4A314E7-707D-11D1-BE74-0020AF9CADDB}", L"QNDropDownHatchingPatternSelect10",
                          QX_CONTROL(CQNDropDownHatchingPatternSelect), 0x80, 0x800000, 0x200);
CQxControlClass g_class19(L"{145E2023-03D5-11CF-96D6-0020AFD806F4}", L"QNEditValue10",
                          QX_CONTROL(CQNEditValue), 0x88, 0, 0);
CQxControlClass g_class20(L"{9D1E8628-ACF6-11D0-8930-00C04FDD6BD4}", L"QNEditText10",
                          QX_CONTROL(CQNEditText), 0x88, 0, 0);
CQxControlClass g_class21(L"{C1D68B33-0852-11CF-96E0-0020AFD806F4}", L"QNColorEdit10",
                          QX_CONTROL(CQNColorEdit), 0x88, 0, 0);
CQxControlClass g_class22(L"{C1D68C33-0852-11CF-96E0-0020AFD806F4}", L"QNColorBar10",
                          QX_CONTROL(CQNColorBar), 0x88, 0, 0);
CQxControlClass g_class23(L"{30B6FFE3-27E8-11D0-A8E8-0020AFD8084B}", L"QNListBox10",
                          QX_CONTROL(CQNListBox), 0x88, 0, 0);
CQxControlClass g_class24(L"{C1D68D33-0852-11CF-96E0-0020AFD806F4}", L"QNGradationEdit10",
                          QX_CONTROL(CQNGradationEdit), 0x88, 0, 0);
CQxControlClass g_class25(L"{212D42E3-C6E1-11D0-9D57-00C04F00081A}", L"QNBitmapList10",
                          QX_CONTROL(CQNBitmapList), 0x88, 0, 0);
CQxControlClass g_class26(L"{145E23F3-03D5-11CF-96D6-0020AFD806F4}", L"QNCombo10",
                          QX_CONTROL(CQNCombo), 0x88, 0, 0);
CQxControlClass g_class27(L"{BFA613E3-7437-11D0-954E-0020AFD8084B}", L"QNImageList10",
                          QX_CONTROL(CQNImageList), 0x88, 0, 0);
CQxControlClass g_class28(L"{18F4C063-B2AB-11D1-8D49-0060089D09A4}", L"QNDropDownList10",
                          QX_CONTROL(CQNDropDownList), 0x88, 0, 0);
CQxControlClass g_class29(L"{9C55C983-AEB0-11D1-BE74-0020AF9CADDB}", L"QNColorSelect10",
                          QX_CONTROL(CQNColorSelect), 0x88, 0x800000, 0x200);
CQxControlClass g_class30(L"{641CB623-AD05-11D1-BE74-0020AF9CADDB}", L"QNGradationSelect10",
                          QX_CONTROL(CQNGradationSelect), 0x88, 0x800000, 0x200);
CQxControlClass g_class31(L"{C4A314E3-707D-11D1-BE74-0020AF9CADDB}", L"QNHatchingPatternSelect10",
                          QX_CONTROL(CQNHatchingPatternSelect), 0x88, 0x800000, 0x200);
// Predefined window classes start here. The system owns them, so the class style is 0 and the
// behaviour comes from the control object attached to the window. 0x901350 is WS_BORDER and
// WS_HSCROLL with the list box bits 0x1350: disabled scroll bar when not needed, multiple columns,
// no integral height, strings, fixed owner drawing.
CQxControlClass g_class32(L"{245E20A3-03D5-11CF-96D6-0020AFD806F4}", kQxListBoxClass,
                          QX_CONTROL(CQNIconDisplay), 0, 0x901350, 0);
// 0xA00151 is WS_BORDER and WS_VSCROLL with 0x151: no integral height, strings, fixed owner
// drawing and notification of the parent.
CQxControlClass g_class33(L"{388FF919-B467-11CF-9DD7-00A0240CEBEF}", kQxListBoxClass,
                          QX_CONTROL(CQNArrowStyleList), 0, 0xA00151, 0);
CQxControlClass g_class34(L"{BD2E0703-0852-11CF-9715-0020AFD806F4}", kQxListBoxClass,
                          QX_CONTROL(CQNDecorationPatternList), 0, 0xA00151, 0);
CQxControlClass g_class35(L"{245E2113-03D5-11CF-96D6-0020AFD806F4}", kQxListBoxClass,
                          QX_CONTROL(CQNFontInformationList), 0, 0xA00151, 0);
CQxControlClass g_class36(L"{7F03EF2D-6E1D-11D1-A6EA-0000F878E5C6}", kQxListBoxClass,
                          QX_CONTROL(CQNLineStyleList), 0, 0xA00151, 0);
// 0x200213 is WS_VSCROLL with CBS_HASSTRINGS (0x200), CBS_OWNERDRAWFIXED (0x10) and
// CBS_DROPDOWNLIST (0x3), so the user can only pick from the list.
CQxControlClass g_class37(L"{BD2E06A3-0852-11CF-9715-0020AFD806F4}", kQxComboBoxClass,
                          QX_CONTROL(CQNDecorationPatternSelect), 0, 0x200213, 0);
CQxControlClass g_class38(L"{CF991517-871D-11D1-A715-0000F878E5C6}", kQxComboBoxClass,
                          QX_CONTROL(CQNLineStyleSelect), 0, 0x200213, 0);
CQxControlClass g_class39(L"{245E2133-03D5-11CF-96D6-0020AFD806F4}", kQxComboBoxClass,
                          QX_CONTROL(CQNFontInformationSelect), 0, 0x200213, 0);
// Ends in 0x52 instead of 0x13: CBS_DROPDOWN (0x2) with CBS_AUTOHSCROLL (0x40), which gives this
// combo box an editable text field.
CQxControlClass g_class40(L"{245E2123-03D5-11CF-96D6-0020AFD806F4}", kQxComboBoxClass,
                          QX_CONTROL(CQNFontInformationCombo), 0, 0x200252, 0);
// The same controls again under alias names, because a row holds only one key. The control name is
// repeated too, so one InstallControlFactory call for CQNIconDisplay reaches both this row and
// g_class32. Change the styles of such a pair together, or the look will depend on how the
// template names the control.
CQxControlClass g_class41(L"QNIconDisplay10", kQxListBoxClass,
                          QX_CONTROL(CQNIconDisplay), 0, 0x901350, 0);
CQxControlClass g_class42(L"QNArrowStyleList10", kQxListBoxClass,
                          QX_CONTROL(CQNArrowStyleList), 0, 0xA00151, 0);
CQxControlClass g_class43(L"QNDecorationPatternList10", kQxListBoxClass,
                          QX_CONTROL(CQNDecorationPatternList), 0, 0xA00151, 0);
CQxControlClass g_class44(L"QNFontInformationList10", kQxListBoxClass,
                          QX_CONTROL(CQNFontInformationList), 0, 0xA00151, 0);
CQxControlClass g_class45(L"QNLineStyleList10", kQxListBoxClass,
                          QX_CONTROL(CQNLineStyleList), 0, 0xA00151, 0);
CQxControlClass g_class46(L"QNDecorationPatternSelect10", kQxComboBoxClass,
                          QX_CONTROL(CQNDecorationPatternSelect), 0, 0x200213, 0);
CQxControlClass g_class47(L"QNLineStyleSelect10", kQxComboBoxClass,
                          QX_CONTROL(CQNLineStyleSelect), 0, 0x200213, 0);
CQxControlClass g_class48(L"QNFontInformationSelect10", kQxComboBoxClass,
                          QX_CONTROL(CQNFontInformationSelect), 0, 0x200213, 0);
CQxControlClass g_class49(L"QNFontInformationCombo10", kQxComboBoxClass,
                          QX_CONTROL(CQNFontInformationCombo), 0, 0x200252, 0);
// Shares its key with g_class19 but sits in the alternate registry, so it takes over only through
// ActivateAlternateControlClasses. The window then is a system edit control, with WS_BORDER,
// ES_AUTOHSCROLL (0x80) and ES_RIGHT (0x2) added. CQNEditValue2 is a separate control name and
// needs its own factory installed.
CQxControlClass g_class50(L"{145E2023-03D5-11CF-96D6-0020AFD806F4}", kQxEditClass,
                          QX_CONTROL(CQNEditValue2), 0, 0x800082, 0, kAlternate);
CQxControlClass g_class51(L"QNEditValue10", kQxEditClass,
                          QX_CONTROL(CQNEditValue2), 0, 0x800082, 0, kAlternate);
// Here the key is the window class name of g_class3, which has no key of its own. Once activated,
// a template naming that class gets a system button instead.
CQxControlClass g_class52(L"QNPopupMenuButton10", kQxButtonClass,
                          QX_CONTROL(CQNPopupMenuButton2), 0, 0, 0, kAlternate);

}  // namespace

// Nothing refers to the rows by name, so a linker taking this object file from a static library
// could leave it out, constructors included. A call to this empty function gives it a reason to
// bring the file in.
void LinkLibraryControlTable() {}
