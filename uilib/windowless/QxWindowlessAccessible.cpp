/*
 * Answers accessibility queries about a windowless dialog item by asking the item itself. Its
 * reply to WM_GETDLGCODE, with its class where that is not enough, gives a kind, and role, state
 * and default action follow from the kind. Kind and state are worked out afresh on each call, so
 * they follow style and check changes without any notice. Methods given a child let CheckChild vet
 * it, along with their out pointers, before they touch the item. Navigation leaves the item and
 * hands back the objects of its neighbours.
 */
#include "uilib/windowless/QxWindowlessAccessible.h"

#include "framework/FwState.h"
#include "framework/FwWinApp.h"
#include "uilib/base/ProgramFolder.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/accessibility/QxDialogAccessible.h"
#include "uilib/dialog/QxDialogKeyboard.h"
#include "uilib/windowless/QxDlgItemWindowless.h"
#include "uilib/base/ResourceChain.h"
#include "uilib/text/WideString.h"

namespace {

// Default-action texts of the library's string table.
constexpr UINT kActionPress = 65457, kActionSelect = 65458, kActionClear = 65459, kActionToggle = 65460;

// S_FALSE with null for an empty text.
HRESULT PutText(const std::wstring& text, BSTR* out) {
    *out = nullptr;
    // SysAllocStringLen would make a non-null, zero-length string here, while callers are to see
    // null and S_FALSE.
    if (text.empty())
        return S_FALSE;
    *out = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// A string the resource chain cannot load counts as having no text, not as an error.
HRESULT PutLibraryString(UINT id, BSTR* out) {
    CWideString text;
    if (!LoadChainStringWide(text, id)) {
        *out = nullptr;
        return S_FALSE;
    }
    return PutText(text.GetText(), out);
}

// The object of a stop of the keyboard walk, referenced; null when none.
IAccessible* KeyItemObject(const QxKeyItem& stop) {
    if (stop.item)
        return CQxDialogAccessible::ItemObject(stop.item);
    if (!stop.window)
        return nullptr;
    // A window that belongs to a library item is answered with that item's own object; only other
    // windows get the object the system supplies.
    if (CQxDlgItemWindow* item = CQxDlgItemWindow::FromHandle(stop.window))
        return CQxDialogAccessible::ItemObject(item);
    void* object = nullptr;
    if (FAILED(CallAccessibleObjectFromWindow(stop.window, static_cast<DWORD>(OBJID_WINDOW), kIAccessible, &object)))
        return nullptr;
    return static_cast<IAccessible*>(object);
}

}  // namespace

// "&Open" gives "Open" and "A&&B" gives "A&B", as one "&" is dropped; "R&" stays whole.
std::wstring AccessibleLabelName(const std::wstring& text, bool raw) {
    if (raw)
        return text;
    std::wstring name = text;
    size_t amp = name.find(L'&');
    if (amp != std::wstring::npos && amp + 1 < name.size())
        name.erase(amp, 1);
    return name;
}

std::wstring AccessibleLabelShortcut(const std::wstring& text) {
    // As the keyboard reads access keys: "&&" is a plain "&".
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] != L'&')
            return std::wstring(L"Alt+") + text[i + 1];
        // Steps over the second "&" of a pair, so it is not taken for a prefix itself: "A&&B&C"
        // gives "Alt+C", not "Alt+B".
        ++i;
    }
    return {};
}

std::wstring CQxWindowlessAccessible::Text() const { return m_item.GetText().ToWide(); }

// The push button bits are tested before the radio bit, and a button with neither counts as a
// check box. Group boxes and statics both answer DLGC_STATIC, so only the class name or atom tells
// them apart.
CQxWindowlessAccessible::Kind CQxWindowlessAccessible::GetKind() const {
    UINT code = static_cast<UINT>(m_item.SendItemMessage(WM_GETDLGCODE, 0, 0));
    if (code & DLGC_BUTTON) {
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
            return Kind::PushButton;
        return (code & DLGC_RADIOBUTTON) ? Kind::RadioButton : Kind::CheckBox;
    }
    if (code & DLGC_STATIC) {
        if (m_item.IsOfClass(0x0080, "Button"))
            return Kind::Group;
        if (m_item.IsOfClass(0x0082, "Static"))
            return Kind::StaticText;
    }
    return Kind::Other;
}

bool CQxWindowlessAccessible::DialogHasFocus() const {
    HWND dialog = m_item.GetDialog();
    HWND focus = ::GetFocus();
    // IsChild is false for the window itself, and a windowless item has no window to hold the
    // focus, so the dialog must be compared separately.
    return dialog && focus && (focus == dialog || ::IsChild(dialog, focus));
}

HRESULT CQxWindowlessAccessible::get_accParent(IDispatch** parent) {
    if (!parent)
        return E_INVALIDARG;
    *parent = nullptr;
    CQxDialog* dialog = CQxDialogKeyboard::FindLibraryDialog(m_item.GetDialog());
    if (!dialog)
        return S_FALSE;
    CQxDialogAccessible& object = dialog->GetAccessible();
    // The dialog's object is attached on first need, since a client may reach the item before
    // anything has used the dialog's object.
    if (!object.IsAttached())
        object.Attach(dialog->GetSafeHwnd(), OBJID_CLIENT);
    return object.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(parent));
}

HRESULT CQxWindowlessAccessible::get_accName(VARIANT child, BSTR* name) {
    if (HRESULT hr = CheckChild(child, name != nullptr); FAILED(hr))
        return hr;
    return PutText(AccessibleLabelName(Text(), (m_item.GetStyle() & SS_NOPREFIX) != 0), name);
}

HRESULT CQxWindowlessAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(role);
    long value = 0;
    switch (GetKind()) {
    case Kind::PushButton:
        value = ROLE_SYSTEM_PUSHBUTTON;
        break;
    case Kind::RadioButton:
        value = ROLE_SYSTEM_RADIOBUTTON;
        break;
    case Kind::CheckBox:
        value = ROLE_SYSTEM_CHECKBUTTON;
        break;
    case Kind::Group:
        value = ROLE_SYSTEM_GROUPING;
        break;
    case Kind::StaticText:
        value = ROLE_SYSTEM_STATICTEXT;
        break;
    // The role stays VT_EMPTY here, so a caller must look at the result before reading lVal.
    case Kind::Other:
        return S_FALSE;
    }
    role->vt = VT_I4;
    role->lVal = value;
    return S_OK;
}

HRESULT CQxWindowlessAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (HRESULT hr = CheckChild(child, state != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(state);
    state->vt = VT_I4;
    state->lVal = 0;
    // With the focus elsewhere the answer is S_OK with state 0, and none of the bits below is
    // worked out.
    if (!DialogHasFocus())
        return S_OK;
    long value = m_item.IsEnabled() ? 0 : STATE_SYSTEM_UNAVAILABLE;
    UINT code = static_cast<UINT>(m_item.SendItemMessage(WM_GETDLGCODE, 0, 0));
    if (code & DLGC_STATIC)
        value |= STATE_SYSTEM_READONLY;
    if (code & DLGC_BUTTON) {
        value |= STATE_SYSTEM_FOCUSABLE;
        if (GetCurrentDlgItem() == &m_item)
            value |= STATE_SYSTEM_FOCUSED;
        LRESULT buttonState = m_item.SendItemMessage(BM_GETSTATE, 0, 0);
        if (buttonState & BST_PUSHED)
            value |= STATE_SYSTEM_PRESSED;
        if (code & DLGC_DEFPUSHBUTTON)
            value |= STATE_SYSTEM_DEFAULT;
        Kind kind = GetKind();
        if (kind == Kind::CheckBox || kind == Kind::RadioButton) {
            // The low two bits of BM_GETSTATE are the check value and the higher ones push and
            // focus: 5, checked and pushed, leaves 1.
            LRESULT check = buttonState & 0x3;
            if (check == BST_CHECKED)
                value |= STATE_SYSTEM_CHECKED;
            else if (check == BST_INDETERMINATE && kind == Kind::CheckBox)
                value |= STATE_SYSTEM_MIXED;
        }
    }
    state->lVal = value;
    return S_OK;
}

HRESULT CQxWindowlessAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (HRESULT hr = CheckChild(child, action != nullptr); FAILED(hr))
        return hr;
    *action = nullptr;
    switch (GetKind()) {
    case Kind::PushButton:
        return PutLibraryString(kActionPress, action);
    case Kind::RadioButton:
        return PutLibraryString(kActionSelect, action);
    case Kind::CheckBox: {
        LRESULT check = m_item.SendItemMessage(BM_GETSTATE, 0, 0) & 0x3;
        // The text names the step a click takes next. For an automatic three-state button,
        // unchecked goes to indeterminate (toggle), indeterminate to checked (select) and checked
        // to unchecked (clear), so these must change together with the button's Release.
        UINT id = check == BST_UNCHECKED ? kActionToggle : check == BST_CHECKED ? kActionClear : kActionSelect;
        return PutLibraryString(id, action);
    }
    default:
        return S_FALSE;
    }
}

HRESULT CQxWindowlessAccessible::accDoDefaultAction(VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    Kind kind = GetKind();
    if (kind != Kind::PushButton && kind != Kind::RadioButton && kind != Kind::CheckBox)
        return S_FALSE;
    // A disabled button cannot be clicked by the user either.
    if (!m_item.IsEnabled())
        return S_FALSE;
    // For a CQxWindowlessButton this runs the whole click before returning: focus, new check state
    // and the WM_COMMAND to the dialog.
    m_item.SendItemMessage(BM_CLICK, 0, 0);
    return S_OK;
}

HRESULT CQxWindowlessAccessible::get_accFocus(VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    // When another item is current the result stays VT_EMPTY with S_OK, which tells the client
    // that the focus is not here.
    if (GetCurrentDlgItem() == &m_item) {
        child->vt = VT_I4;
        child->lVal = CHILDID_SELF;
    }
    return S_OK;
}

HRESULT CQxWindowlessAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    if (HRESULT hr = CheckChild(child, file && topic); FAILED(hr))
        return hr;
    *file = nullptr;
    *topic = 0;
    DWORD helpId = m_item.GetWindowContextHelpId();
    if (!helpId)
        return S_FALSE;
    CFwWinApp* app = FwGetApp();
    CString path = app && !app->m_strHelpFilePath.IsEmpty() ? app->m_strHelpFilePath : GetProgramFolderFile("PORTACD.CHM");
    HRESULT hr = PutText(path.ToWide(), file);
    // The topic is set only once the file string exists, so a failed allocation never leaves a
    // topic without its file.
    if (hr == S_OK)
        *topic = static_cast<long>(helpId);
    return hr;
}

HRESULT CQxWindowlessAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (HRESULT hr = CheckChild(child, shortcut != nullptr); FAILED(hr))
        return hr;
    *shortcut = nullptr;
    if (m_item.GetStyle() & WS_POPUP)
        return S_FALSE;
    return PutText(AccessibleLabelShortcut(Text()), shortcut);
}

HRESULT CQxWindowlessAccessible::accSelect(long flags, VARIANT child) {
    // The five SELFLAG bits add up to 31, so 32 is the first value out of range; the cast makes
    // negative flags fail the same test.
    if (static_cast<unsigned long>(flags) >= 32)
        return E_INVALIDARG;
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    // TAKEFOCUS must come alone, and the dialog must already have the focus: this moves the
    // current item within the dialog but does not pull the focus from another window.
    if (flags != SELFLAG_TAKEFOCUS || !DialogHasFocus())
        return S_FALSE;
    m_item.SetFocus();
    return S_OK;
}

HRESULT CQxWindowlessAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (HRESULT hr = CheckChild(child, left && top && width && height); FAILED(hr))
        return hr;
    POINT corners[2];
    // The item gives two opposite corners while the interface wants a size: (100, 50) and (180,
    // 73) become width 80 and height 23.
    m_item.GetScreenRect(corners);
    *left = corners[0].x;
    *top = corners[0].y;
    *width = corners[1].x - corners[0].x;
    *height = corners[1].y - corners[0].y;
    return S_OK;
}

HRESULT CQxWindowlessAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD)
        return E_INVALIDARG;
    if (HRESULT hr = CheckChild(start, end != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(end);
    IAccessible* found = nullptr;
    switch (direction) {
    // The four directions follow the Tab order, not the layout on screen: up and left go back,
    // down and right go forward.
    case NAVDIR_UP:
    case NAVDIR_LEFT:
    case NAVDIR_DOWN:
    case NAVDIR_RIGHT: {
        QxKeyItem self{nullptr, &m_item};
        bool previous = direction == NAVDIR_UP || direction == NAVDIR_LEFT;
        QxKeyItem stop = CQxDialogKeyboard::GetNextTabItem(m_item.GetDialog(), self, previous);
        // The walk can come round to the item it started from; that counts as no neighbour.
        if (stop && !(stop == self))
            found = KeyItemObject(stop);
        break;
    }
    // Next and previous follow the dialog's item list instead, so they also reach items that Tab
    // skips.
    case NAVDIR_NEXT:
        found = CQxDialogAccessible::ItemObject(m_item.GetNext());
        break;
    case NAVDIR_PREVIOUS:
        found = CQxDialogAccessible::ItemObject(m_item.GetPrev());
        break;
    // First and last child end here, as the item has no children, and give S_FALSE.
    default:
        break;
    }
    if (!found)
        return S_FALSE;
    // The reference held in found passes to the caller with the VARIANT, so it is not released
    // here.
    end->vt = VT_DISPATCH;
    end->pdispVal = found;
    return S_OK;
}

// The point is not looked at, so the answer is the item itself wherever it lies; a caller must
// have picked the item by position beforehand.
HRESULT CQxWindowlessAccessible::accHitTest(long, long, VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    return S_OK;
}
