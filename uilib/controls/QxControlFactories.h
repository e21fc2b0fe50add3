#pragma once
// Connects the control factory registry to dialog creation: the dialog's
// template-item hook, and in-process factories for the library's CLSIDs so
// that the framework's control container makes our controls too.
#include <windows.h>

#include "uilib/dialog/DialogTemplateItems.h"

class CFwWnd;
class CQxDialog;

// The dialog's template-item hook: TRUE when the item's class is a registry
// key; the item then names the window class to create, and control gets the
// object made before the window (classes built on a predefined class).
// A library class named by its window class is registered for the instance.
BOOL ResolveDialogItemControl(QxTemplateItem& item, HINSTANCE instance, CQxDialog* dialog, CFwWnd** control);

// Installs the hook and the in-process factories; once at start.
void InstallControlFactories();
