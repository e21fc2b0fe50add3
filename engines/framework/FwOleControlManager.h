#pragma once
// The control manager: dialogs whose templates name controls by CLSID
// ("{...}" as the item's class) are created without those items; at
// WM_INITDIALOG the manager creates them in the dialog's control container
// with their stored properties from the dialog-init data (resource type 240:
// records {WORD control id, WORD message, DWORD length, data}, ended by id 0).
#include <string>
#include <vector>
#include <windows.h>

class CFwDialog;
class CFwWnd;

struct FwOccItem {
    UINT id;
    DWORD style;
    DWORD exStyle;
    RECT rect;              // dialog units
    CLSID clsid;
    std::string title;      // code page 932
    int previousId;         // the item before it in the template (-1: first)
};

struct FwOccDialogInfo {
    std::vector<BYTE> filtered;     // the template without the control items
    std::vector<FwOccItem> items;
};

class CFwOleControlManager {
public:
    virtual ~CFwOleControlManager() = default;

    // The template without control items: the original when it names none,
    // else a copy kept in info. Templates come from our own resources.
    virtual const DLGTEMPLATE* FilterTemplate(FwOccDialogInfo* info, const DLGTEMPLATE* dialogTemplate);
    // Creates the controls of info in dlg; FALSE when one cannot be made.
    virtual BOOL CreateTemplateControls(CFwWnd* dlg, const BYTE* dlgInit, const FwOccDialogInfo* info);
    // Keys for the hosted controls of dlg first.
    virtual BOOL IsDialogMessage(CFwWnd* dlg, MSG* msg);

    // The dialog's side: before creation (finds the dialog-init data of a
    // template loaded by name) and at WM_INITDIALOG.
    const DLGTEMPLATE* PreCreateDialog(CFwDialog* dialog, const DLGTEMPLATE* dialogTemplate, HINSTANCE instance);
    BOOL OnInitDialog(CFwDialog* dialog);
};

// Control-container support, switched on once at start; null while off.
void FwSetControlContainerSupport(BOOL on);
CFwOleControlManager* FwGetControlManager();

// The records of dialog-init data; FALSE when the data is malformed.
struct FwDlgInitRecord {
    WORD id;
    WORD message;
    DWORD length;
    const BYTE* data;
};
BOOL FwNextDlgInitRecord(const BYTE*& cursor, FwDlgInitRecord* record);
