/*
 * Connects two ways of making a dialog child to the same registry lookup,
 * ResolveTemplateControlClass. ResolveDialogItemControl rewrites a template item before its window
 * exists and hands any object made early to the caller. CreateInProcLibraryControl starts from a
 * CLSID instead, creates the window itself, attaches the object and then loads the saved state.
 * InstallControlFactories puts both in place.
 */
#include "uilib/controls/QxControlFactories.h"

#include <objbase.h>

#include <string>
#include <vector>

#include "framework/FwDefs.h"
#include "framework/FwFile.h"
#include "framework/FwOleControlSite.h"
#include "uilib/controls/QxControlClass.h"
#include "uilib/controls/QxControlDlgInit.h"
#include "uilib/controls/QxCustomControl.h"
#include "uilib/dialog/TemplateItemHooks.h"

namespace {

// CreateWindowExW wants a class name, not the template's 0xFFFF pair, so {0xFFFF, 0x83} becomes
// "ListBox". An unknown ordinal leaves the class name empty and no window is created.
const wchar_t* PredefinedClassName(WORD ordinal) {
    switch (ordinal) {
    case 0x80:
        return L"Button";
    case 0x81:
        return L"Edit";
    case 0x82:
        return L"Static";
    case 0x83:
        return L"ListBox";
    case 0x84:
        return L"ScrollBar";
    case 0x85:
        return L"ComboBox";
    default:
        return nullptr;
    }
}


// The framework's control container asks here first for a CLSID of ours.
HWND CreateInProcLibraryControl(REFCLSID clsid, const FwControlCreateParams& params, IDispatch** dispatch) {
    if (dispatch)
        *dispatch = nullptr;
    // The text form of a GUID is 38 characters with braces, 39 with the final null, so 40 is
    // enough.
    wchar_t key[40] = {};
    if (!::StringFromGUID2(clsid, key, 40))
        return nullptr;
    auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(params.parent, GWLP_HINSTANCE));
    QxControlItem item;
    item.style = params.style;
    item.className = key;
    item.instance = instance;
    CQxCustomControl* control = nullptr;
    if (!ResolveTemplateControlClass(item, &control))
        return nullptr;
    std::wstring className;
    if (!IsOrdinalClass(item.className))
        className = item.className;
    else if (const wchar_t* predefined = PredefinedClassName(item.className[1]))
        className = predefined;
    const std::wstring windowName = CString(params.windowName).ToWide();
    HWND hwnd = className.empty()
                    ? nullptr
                    : ::CreateWindowExW(item.exStyle, className.c_str(), windowName.c_str(), item.style | WS_CHILD,
                                        params.rect.left, params.rect.top, params.rect.right - params.rect.left,
                                        params.rect.bottom - params.rect.top, params.parent,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(params.id)), instance, nullptr);
    // An object made before the window still belongs to this function, so a failed creation has to
    // delete it.
    if (!hwnd) {
        delete control;
        return nullptr;
    }
    if (control) {
        if (!AttachControlWindow(control, hwnd)) {
            delete control;
            ::DestroyWindow(hwnd);
            return nullptr;
        }
        control->m_bDeleteWithWindow = true;
    }
    // The stream holds one record body without id, message or length. A short read loads nothing,
    // and the window is returned either way.
    if (params.persist && params.persistKind != WM_OCC_INITNEW) {
        auto length = static_cast<UINT>(params.persist->GetLength());
        std::vector<BYTE> data(length);
        params.persist->SeekToBegin();
        if (params.persist->Read(data.data(), length) == length)
            LoadControlPersistedData(FindControlDispatch(hwnd), data.data(), length);
    }
    return hwnd;
}

}  // namespace

BOOL ResolveDialogItemControl(QxTemplateItem& item, HINSTANCE instance, CQxDialog*, CFwWnd** control) {
    if (control)
        *control = nullptr;
    // Gives an ordinal the same form as the registry's constants: classAtom 0x81 equals
    // kQxEditClass. The request only points at this array, so it must stay alive through the
    // lookup.
    const wchar_t ordinal[] = {0xFFFF, item.classAtom, 0};
    QxControlItem request;
    request.style = item.style;
    request.exStyle = item.exStyle;
    request.className = item.classAtom ? ordinal : item.className.c_str();
    request.x = item.x;
    request.y = item.y;
    request.cx = item.cx;
    request.cy = item.cy;
    request.instance = instance;
    CQxCustomControl* made = nullptr;
    if (!ResolveTemplateControlClass(request, &made)) {
        // A library class named by its window class is registered on demand.
        if (!item.classAtom)
            RegisterLibraryClassByName(item.className.c_str(), instance);
        return FALSE;
    }
    // Only one of the two class fields may stay set, because a nonzero classAtom wins over the
    // name. A CLSID key of a list box row ends as classAtom 0x83 with an empty name.
    if (IsOrdinalClass(request.className)) {
        item.classAtom = request.className[1];
        item.className.clear();
    } else {
        item.className = request.className;
        item.classAtom = 0;
    }
    item.style = request.style;
    item.exStyle = request.exStyle;
    item.changed = true;
    if (made) {
        made->m_bDeleteWithWindow = true;
        // Without an out-parameter nobody could take over the object, so it is deleted here.
        if (control)
            *control = made;
        else
            delete made;
    }
    return TRUE;
}

void InstallControlFactories() {
    TemplateItemHooks().resolveControlClass = &ResolveDialogItemControl;
    for (const wchar_t* key : LibraryControlKeys()) {
        CLSID clsid;
        // Alias names are keys too, but only braced CLSID texts mean anything to the control
        // container.
        if (key[0] == L'{' && SUCCEEDED(::CLSIDFromString(key, &clsid)))
            FwRegisterInProcControl(clsid, &CreateInProcLibraryControl);
    }
}
