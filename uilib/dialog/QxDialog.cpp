/*
 * Builds a dialog from a template that is read, and where needed rewritten, before the window
 * exists, and keeps an item object in m_items for each control. DoModal and Create load the init
 * records and call PrepareTemplate; OnParentNotify then ties announced child windows to the
 * waiting items, and OnInitDialog applies the init and companion resources. From then on
 * WindowProc and PreTranslateMessage route messages and keys, OnSize moves the items, and
 * OnNcDestroy empties the list. The bits in m_dwOptions and m_wDialogOptions choose between
 * windowless and real controls and switch the help features on.
 */
#include "uilib/dialog/QxDialog.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "framework/FwException.h"
#include "framework/FwOleControlManager.h"
#include "framework/FwOleMessageFilter.h"
#include "framework/FwWinApp.h"
#include "uilib/dialog/DialogTemplateFont.h"
#include "uilib/dialog/DialogTemplateItems.h"
#include "uilib/accessibility/QxDialogAccessible.h"
#include "uilib/dialog/QxDialogKeyboard.h"
#include "uilib/dialog/QxDlgItem.h"
#include "uilib/dialog/QxHelp.h"
#include "uilib/dialog/QxInputMethod.h"
#include "uilib/base/ResourceChain.h"
#include "uilib/base/SystemHelpers.h"
#include "uilib/accessibility/AccessibilityEvents.h"
#include "uilib/controls/QxControlDlgInit.h"
#include "uilib/controls/QxCustomControl.h"
#include "uilib/dialog/TemplateItemHooks.h"
#include "uilib/text/WideString.h"
#include "uilib/windowless/QxWindowlessItems.h"
#include "uilib/windowless/QxDlgItemWindowless.h"

namespace {

// A dialog copies this value when it is constructed, so a later change leaves the options of
// existing dialogs alone.
DWORD g_libraryOptions = 0x73;
// The size grip's square in the bottom-right corner, in pixels.
constexpr int kSizeGripExtent = 17;
// Shared by all dialogs: OnInitDialog overwrites it, so it holds what the dialog initialised last
// had, null included.
HIMC g_savedInputContext = nullptr;

constexpr WORD kButtonAtom = 0x0080, kStaticAtom = 0x0082, kListBoxAtom = 0x0083, kComboBoxAtom = 0x0085;
const LPCSTR kCompanionType = MAKEINTRESOURCEA(31744);
const LPCSTR kDlgInitType = MAKEINTRESOURCEA(240);

// The comparison ignores case. An item that gives its class by atom never matches, which is why
// the standard classes are tested by atom as well.
bool IsClassNamed(const QxTemplateItem& item, const wchar_t* name) {
    return !item.classAtom && ::lstrcmpiW(item.className.c_str(), name) == 0;
}

bool HasWindowClass(HWND window, const char* name) {
    char className[32] = {};
    return ::GetClassNameA(window, className, sizeof className) && ::lstrcmpiA(className, name) == 0;
}

// The bytes of dialog-init records up to and with the ending id 0.
size_t DlgInitSize(const BYTE* data) {
    const BYTE* cursor = data;
    FwDlgInitRecord record;
    // The loop only moves the cursor on to the ending id, whose two bytes are added afterwards.
    while (FwNextDlgInitRecord(cursor, &record)) {
    }
    return static_cast<size_t>(cursor - data) + 2;
}

}  // namespace

QxTemplateItemHooks& TemplateItemHooks() {
    // Classic mode turns plain buttons and labels into windowless items in
    // every process, not only once the application's start step has run:
    // a dialog made in a test behaves as it does in the program.
    static QxTemplateItemHooks hooks{&ConvertToWindowlessItem, nullptr};
    return hooks;
}

HIMC CQxDialog::GetSavedInputContext() { return g_savedInputContext; }

DWORD GetLibraryOptions() { return g_libraryOptions; }
void SetLibraryOptions(DWORD options) { g_libraryOptions = options; }

void SetVisualStyleDisabled(BOOL on) {
    if (on)
        g_libraryOptions |= kQxOptionClassic;
    else
        g_libraryOptions &= ~static_cast<DWORD>(kQxOptionClassic);
}

FW_IMPLEMENT_DYNAMIC(CQxDialog, CFwDialog)

FW_BEGIN_MESSAGE_MAP(CQxDialog, CFwDialog)
    FW_ON_WM_CREATE()
    FW_ON_MESSAGE(WM_SETFONT, OnSetFont)
    FW_ON_MESSAGE(WM_GETFONT, OnGetFont)
    FW_ON_MESSAGE(WM_PALETTECHANGED, OnPaletteChanged)
    FW_ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
    FW_ON_WM_SHOWWINDOW()
    FW_ON_WM_SETFOCUS()
    FW_ON_WM_ACTIVATE()
    FW_ON_WM_KILLFOCUS()
    FW_ON_WM_ENABLE()
    FW_ON_MESSAGE(WM_DISABLEMODAL, OnDisableModal)
    FW_ON_WM_CONTEXTMENU()
    FW_ON_WM_HELPINFO()
    FW_ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    FW_ON_COMMAND(ID_HELP, OnHelpCommand)
    FW_ON_COMMAND(IDHELP, OnHelpButton)
    FW_ON_WM_SYSCOMMAND()
    FW_ON_MESSAGE(WM_GETOBJECT, OnGetObject)
    FW_ON_MESSAGE(WM_NEXTDLGCTL, OnNextDlgCtl)
    FW_ON_MESSAGE(DM_GETDEFID, OnGetDefId)
    FW_ON_MESSAGE(DM_SETDEFID, OnSetDefId)
    FW_ON_WM_SIZE()
    FW_ON_WM_PARENTNOTIFY()
    FW_ON_WM_NCDESTROY()
    FW_ON_WM_PAINT()
FW_END_MESSAGE_MAP()

CQxDialog::CQxDialog() : m_dwOptions(g_libraryOptions) {}

CQxDialog::CQxDialog(UINT templateId, CFwWnd* parent)
    : CFwDialog(templateId, parent), m_dwOptions(g_libraryOptions) {}

CQxDialog::~CQxDialog() = default;

// The option picks the framework's module search over the library's own. FindItemResource makes
// the same choice, so a template and the data that goes with it are looked for in the same way.
const DLGTEMPLATE* CQxDialog::FindTemplate(LPCSTR name, HINSTANCE* instance, DWORD* size) const {
    HMODULE module = (m_dwOptions & kQxOptionFrameworkTemplates)
                         ? FwFindResourceInstance(name, MAKEINTRESOURCEA(5))
                         : FindResourceModule(name, MAKEINTRESOURCEA(5));
    *instance = module;
    return static_cast<const DLGTEMPLATE*>(LockResourceData(module, name, MAKEINTRESOURCEA(5), size));
}

// Only stores the masks. PrepareTemplate hands them to the template rewrite and OnCreate applies
// them to the new window; on a window that already exists nothing changes until ApplyStyleMasks
// runs.
void CQxDialog::SetStyleMasks(DWORD add, DWORD remove, DWORD exAdd, DWORD exRemove) {
    m_dwStyleAdd = add;
    m_dwStyleRemove = remove;
    m_dwExStyleAdd = exAdd;
    m_dwExStyleRemove = exRemove;
}

void CQxDialog::ApplyStyleMasks() {
    if (!m_hWnd)
        return;
    DWORD style = GetStyle();
    // Skips the call when the added bits are set and the removed ones clear. With add 0x1 and
    // remove 0x2, a style ending in 0x1 gives 0x1 and stays, while one ending in 0x3 gives 0x3 and
    // is changed.
    if ((style & (m_dwStyleAdd | m_dwStyleRemove)) != m_dwStyleAdd)
        ModifyStyle(m_dwStyleRemove, m_dwStyleAdd);
    DWORD exStyle = GetExStyle();
    if ((exStyle & (m_dwExStyleAdd | m_dwExStyleRemove)) != m_dwExStyleAdd)
        ModifyStyleEx(m_dwExStyleRemove, m_dwExStyleAdd);
}

// Refills m_items in template order and returns either the template passed in or a pointer into
// storage. The caller must therefore keep storage alive until the window has been created.
const DLGTEMPLATE* CQxDialog::PrepareTemplate(const DLGTEMPLATE* dialogTemplate, DWORD size, HINSTANCE instance,
                                              std::vector<BYTE>& storage) {
    // Templates handed in by pointer carry no size; a well-formed one ends
    // long before this.
    constexpr size_t kTemplateLimit = 0x10000;
    const BYTE* data = reinterpret_cast<const BYTE*>(dialogTemplate);
    size_t limit = size ? size : kTemplateLimit;
    m_items.DeleteAll();
    m_bTemplateRebuilt = false;
    // Boxes that stay windows must be created before the items inside them.
    std::vector<BYTE> reordered;
    // These are indexes into items, which is read after the boxes have moved, so they can be
    // compared with i below.
    std::vector<size_t> movedBoxes;
    bool windowless = UsesWindowlessItems();
    if (!windowless && ReorderGroupBoxes(data, limit, reordered, nullptr, &movedBoxes)) {
        data = reordered.data();
        limit = reordered.size();
    }
    QxTemplateHeader header;
    std::vector<QxTemplateItem> items;
    // A template that cannot be read is used as it stands, with m_items left empty; OnParentNotify
    // then adds items for the children that announce themselves.
    if (!ReadTemplateItems(data, limit, header, items))
        return dialogTemplate;
    bool itemsChanged = false;
    for (size_t i = 0; i < items.size(); ++i) {
        CQxDlgItem* last = m_items.GetLast();
        if (AddTemplateItem(items[i], data, limit, instance))
            itemsChanged = true;
        bool moved = std::find(movedBoxes.begin(), movedBoxes.end(), i) != movedBoxes.end();
        // A moved box now stands ahead of the items inside it and would be hit first, so its item
        // has to give way to them.
        if (moved && m_items.GetLast() != last)
            m_items.GetLast()->SetYieldsHitTests();
    }
    std::vector<BYTE> rebuilt;
    // Dropped entries and changed styles exist only in items so far; they take effect when the
    // template is written again from it.
    if (itemsChanged) {
        WriteTemplateItems(data, header, items, rebuilt);
        data = rebuilt.data();
        limit = rebuilt.size();
    }
    QxStyleMasks masks{m_dwStyleAdd, m_dwStyleRemove, m_dwExStyleAdd, m_dwExStyleRemove};
    AddHelpButtonMask(m_dwOptions, header.exStyle, masks);
    m_bTemplateRebuilt = true;
    if (RewriteDialogTemplate(data, limit, SystemDialogFont(), ::GetSystemMetrics(SM_DBCSENABLED) != 0,
                              m_wFontSizeOverride, masks, storage))
        return reinterpret_cast<const DLGTEMPLATE*>(storage.data());
    // The font and mask rewrite produced nothing, so the latest earlier buffer is used. Both
    // buffers are local and would die on return, hence the move into storage before the pointer is
    // taken.
    if (!rebuilt.empty()) {
        storage = std::move(rebuilt);
        return reinterpret_cast<const DLGTEMPLATE*>(storage.data());
    }
    if (!reordered.empty()) {
        storage = std::move(reordered);
        return reinterpret_cast<const DLGTEMPLATE*>(storage.data());
    }
    // The original goes out unchanged, and ApplyDlgInit reads this flag to leave the library's own
    // controls out of the init records.
    m_bTemplateRebuilt = false;
    return dialogTemplate;
}

// Appends one item object for the template entry: the windowless one the hook made, or a window
// item that waits for its window. TRUE means that the entry differs from the template's bytes, so
// PrepareTemplate must write the template again.
BOOL CQxDialog::AddTemplateItem(QxTemplateItem& item, const BYTE* data, size_t size, HINSTANCE instance) {
    QxTemplateItemHooks& hooks = TemplateItemHooks();
    // The 16-bit id 0xFFFF becomes -1, the value OnParentNotify gets when it sign-extends the id
    // of the arriving window.
    int id = item.id == 0xFFFF ? -1 : item.id;
    bool button = item.classAtom == kButtonAtom || IsClassNamed(item, L"Button");
    // Noted before the conversion below, so a default button that turns windowless still counts.
    // If the template has several, the last one wins.
    if (button && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        m_nDefaultId = id;
    bool windowless = UsesWindowlessItems();
    if (windowless && hooks.convertToWindowless) {
        if (CQxDlgItem* converted = hooks.convertToWindowless(item, data, size, this)) {
            converted->m_wImeMode = 3;
            m_items.Append(converted);
            // The entry must not become a window as well, since the converted item stands in for
            // it.
            item.dropped = true;
            return TRUE;
        }
    }
    bool popupMenuButton = IsClassNamed(item, L"QNPopupMenuButton10");
    CFwWnd* control = nullptr;
    if ((m_dwOptions & kQxOptionFactories) && !(m_wDialogOptions & kDialogNoFactories) && hooks.resolveControlClass)
        hooks.resolveControlClass(item, instance, this, &control);
    // The null dialog marks the item as waiting. OnParentNotify looks for that mark when a child
    // window arrives.
    auto* windowItem = new CQxDlgItemWindow(id, nullptr, item.style, item.exStyle);
    windowItem->SetControlObject(control);
    if (popupMenuButton && item.classAtom == kButtonAtom) {
        item.style &= 0xFFFF0000u;
        item.changed = true;
    }
    if ((item.classAtom == kStaticAtom || IsClassNamed(item, L"Static")) && !(item.style & SS_CENTERIMAGE)) {
        item.style |= SS_CENTERIMAGE;
        item.changed = true;
    }
    // The low two bits hold the combo box kind: 1 simple, 2 drop-down, 3 drop-down list. Only 3
    // has no edit field, so like a list box it takes no typed text and gets mode 3, which cuts it
    // off from the input method in OnInitDialog.
    bool dropList = (item.classAtom == kComboBoxAtom || IsClassNamed(item, L"ComboBox")) &&
                    (item.style & 0x3) == CBS_DROPDOWNLIST;
    if (item.classAtom == kListBoxAtom || IsClassNamed(item, L"ListBox") || dropList)
        windowItem->m_wImeMode = 3;
    m_items.Append(windowItem);
    return item.changed;
}

// Lends the prepared template to the framework for one run and puts the template members back
// afterwards, so the same object can be run again. Gives -1 when there is no template to run.
INT_PTR CQxDialog::DoModal() {
    LPCSTR name = m_lpszTemplateName;
    const DLGTEMPLATE* saved = m_lpDialogTemplate;
    HGLOBAL savedHandle = m_hDialogTemplate;
    const DLGTEMPLATE* dialogTemplate = saved;
    DWORD size = 0;
    HINSTANCE instance = nullptr;
    if (name) {
        dialogTemplate = FindTemplate(name, &instance, &size);
    } else if (m_hDialogTemplate) {
        dialogTemplate = static_cast<const DLGTEMPLATE*>(::LockResource(m_hDialogTemplate));
    }
    if (!dialogTemplate)
        return -1;
    // Incoming OLE calls get the busy reply while the dialog runs.
    struct BusyScope {
        // Fetched once and kept, so the busy state ends on the same filter it began on, whichever
        // way the function is left.
        CFwOleMessageFilter* filter = FwGetMessageFilter();
        BusyScope() {
            if (filter)
                filter->BeginBusyState();
        }
        ~BusyScope() {
            if (filter)
                filter->EndBusyState();
        }
    } busy;
    // Names the resource for LoadDlgInit and the companion lookup, so it must be set before both.
    // A template given by pointer or handle has no name and gets neither kind of data.
    m_lpszItemResource = name;
    LoadDlgInit();
    std::vector<BYTE> storage;
    // The member points into the local storage from here on, which is why the saved pointer goes
    // back in before the function returns.
    m_lpDialogTemplate = PrepareTemplate(dialogTemplate, size, instance, storage);
    // With the name and the handle cleared, the prepared template is the only source left for the
    // framework's run.
    m_lpszTemplateName = nullptr;
    m_hDialogTemplate = nullptr;
    INT_PTR result = CFwDialog::DoModal();
    m_lpszTemplateName = name;
    m_lpDialogTemplate = saved;
    m_hDialogTemplate = savedHandle;
    m_lpszItemResource = nullptr;
    // Items whose windows never came (creation failed) go with the run.
    m_items.DeleteAll();
    return result;
}

BOOL CQxDialog::Create(LPCSTR templateName, CFwWnd* parent) {
    m_lpszTemplateName = templateName;
    // A numbered template also serves as the help topic, unless one was set beforehand. A template
    // named by a string leaves the help id alone.
    if (IS_INTRESOURCE(templateName) && !m_nIDHelp)
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(templateName));
    m_pParentWnd = parent;
    HINSTANCE instance = nullptr;
    DWORD size = 0;
    const DLGTEMPLATE* dialogTemplate = FindTemplate(templateName, &instance, &size);
    if (!dialogTemplate)
        return FALSE;
    m_lpszItemResource = templateName;
    LoadDlgInit();
    m_dwTemplateSize = size;
    return CreateFromTemplate(dialogTemplate, parent, instance);
}

BOOL CQxDialog::CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, CFwWnd* parent, HINSTANCE instance) {
    // Create leaves the size in this member for one call only. It is cleared even when the call
    // fails, so a template later passed in by pointer falls back on the 0x10000 byte limit instead
    // of an old size.
    DWORD size = m_dwTemplateSize;
    m_dwTemplateSize = 0;
    if (!dialogTemplate)
        return FALSE;
    if (!instance)
        instance = FwGetResourceHandle();
    std::vector<BYTE> storage;
    dialogTemplate = PrepareTemplate(dialogTemplate, size, instance, storage);
    HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
    BOOL created = FALSE;
    // A framework exception during creation becomes a FALSE return, with -1 as the modal result.
    try {
        created = CreateDlgIndirect(dialogTemplate, owner, instance);
    } catch (CFwException* e) {
        e->Delete();
        m_nModalResult = -1;
    }
    // The handle is tested besides the result, because a window can be gone again by the time
    // creation reports success. Without a window the items are of no use.
    if (!(created && m_hWnd))
        m_items.DeleteAll();
    return created && m_hWnd != nullptr;
}

// Init data set beforehand is kept, and a missing resource is no error. One that exists but cannot
// be loaded sets m_bDlgInitBroken, which makes OnInitDialog end the dialog with -1.
void CQxDialog::LoadDlgInit() {
    m_bDlgInitBroken = false;
    if (m_lpDialogInit || !m_lpszItemResource)
        return;
    const BYTE* data = nullptr;
    DWORD size = 0;
    int found = FindItemResource(kDlgInitType, &data, &size);
    if (found > 0)
        m_lpDialogInit = data;
    m_bDlgInitBroken = found < 0;
}

// Gives 1 when the data was loaded, 0 when there is no such resource and -1 when it exists but
// cannot be loaded. LoadDlgInit depends on the difference between the last two.
int CQxDialog::FindItemResource(LPCSTR type, const BYTE** data, DWORD* size) const {
    *data = nullptr;
    *size = 0;
    LPCSTR name = m_lpszItemResource;
    if (!name)
        return 0;
    HMODULE module = (m_dwOptions & kQxOptionFrameworkTemplates) ? FwFindResourceInstance(name, type)
                                                                  : FindResourceModule(name, type);
    if (!module || !::FindResourceA(module, name, type))
        return 0;
    *data = static_cast<const BYTE*>(LockResourceData(module, name, type, size));
    return *data ? 1 : -1;
}

int CQxDialog::OnCreate(LPCREATESTRUCT) {
    if (Default() == -1)
        return -1;
    // Systems without WM_MOUSEWHEEL send the wheel through a registered message.
    if (GetOsVersionCode() == 0)
        m_uWheelMessage = ::RegisterWindowMessageA("MSWHEEL_ROLLMSG");
    // Added before the masks are applied, so a remove mask from SetStyleMasks can still take it
    // away.
    ModifyStyle(0, WS_CLIPCHILDREN);
    ApplyStyleMasks();
    return 0;
}

LRESULT CQxDialog::OnSetFont(WPARAM wParam, LPARAM) {
    m_hDialogFont = reinterpret_cast<HFONT>(wParam);
    return Default();
}

LRESULT CQxDialog::OnGetFont(WPARAM, LPARAM) {
    // The default handler is asked only while no font is remembered.
    return m_hDialogFont ? reinterpret_cast<LRESULT>(m_hDialogFont) : Default();
}

LRESULT CQxDialog::OnPaletteChanged(WPARAM wParam, LPARAM lParam) {
    LRESULT result = Default();
    // Windows sends this message to top-level windows, so controls learn of the new palette only
    // if the dialog passes it on.
    SendToDescendants(WM_PALETTECHANGED, wParam, lParam, TRUE);
    return result;
}

// Turns the registered wheel message into WM_MOUSEWHEEL. The old message carries no key state, so
// the MK_ flags are gathered from the keyboard and the mouse buttons.
LRESULT CQxDialog::RouteWheel(WPARAM wParam, LPARAM lParam) {
    WORD keys = 0;
    const struct {
        int key;
        WORD flag;
    } keyFlags[] = {{VK_CONTROL, MK_CONTROL}, {VK_SHIFT, MK_SHIFT}, {VK_LBUTTON, MK_LBUTTON},
                    {VK_RBUTTON, MK_RBUTTON}, {VK_MBUTTON, MK_MBUTTON}};
    for (const auto& k : keyFlags)
        if (::GetAsyncKeyState(k.key) & 0x8000)
            keys |= k.flag;
    // The keys go in the low word and the distance in the high one: a turn of 120 with Ctrl held
    // gives 0x00780008.
    WPARAM wheel = MAKEWPARAM(keys, LOWORD(wParam));
    // Climbs from the focus window and stops short of the dialog. The first window that answers
    // with a non-zero value ends the search.
    for (HWND hwnd = ::GetFocus(); hwnd && hwnd != m_hWnd; hwnd = ::GetParent(hwnd))
        if (::SendMessageA(hwnd, WM_MOUSEWHEEL, wheel, lParam))
            break;
    return 0;
}

LRESULT CQxDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (m_uWheelMessage && msg == m_uWheelMessage)
        return RouteWheel(wParam, lParam);
    if (msg == WM_USER - 1 || msg == WM_USER - 2) {
        DispatchItemFocusNotice(msg, wParam);
        return 0;
    }
    // Controls put their handle in lParam, while menus and accelerators leave it zero. The OK is
    // posted, not sent, so the control's own notice is handled to the end before the dialog can
    // close.
    if (msg == WM_COMMAND && lParam) {
        HWND control = reinterpret_cast<HWND>(lParam);
        if (!OnComboFocus(control, HIWORD(wParam)) && PostsOkOnDoubleClick(control, HIWORD(wParam)))
            ::PostMessageA(m_hWnd, WM_COMMAND, IDOK, 0);
    }
    // Windowless items have no window procedure, so the dialog offers them the messages that get
    // this far. One they take does not reach the framework's handlers.
    if (UsesWindowlessItems()) {
        if (msg == WM_KEYDOWN || msg == WM_KEYUP)
            SettleForeignCurrentItem();
        LRESULT routed = 0;
        if (RouteWindowlessMessage(*this, msg, wParam, lParam, &routed))
            return routed;
    }
    return CFwDialog::WindowProc(msg, wParam, lParam);
}

// Template preparation, message routing and painting all ask this. Converted items get messages
// and are drawn only while it holds.
bool CQxDialog::UsesWindowlessItems() const {
    return (m_dwOptions & kQxOptionClassic) && !(m_wDialogOptions & kDialogNoWindowless);
}

BOOL CQxDialog::MoveWindowByDelta(HWND item, WORD itemOptions, int dx, int dy) {
    // The leading colons matter: without them the name would find this method again and recurse
    // without end.
    return ::MoveWindowByDelta(item, itemOptions, dx, dy);
}

BOOL CQxDialog::DestroyWindow() {
    // The owner must be enabled before the window goes. Windows cannot activate a disabled owner
    // and would bring some other window to the front.
    SetModalLock(FALSE);
    return CFwDialog::DestroyWindow();
}

void CQxDialog::BeginModalState() { ::EnableWindow(m_hWnd, FALSE); }
void CQxDialog::EndModalState() { ::EnableWindow(m_hWnd, TRUE); }

// Takes no key here. PreTranslateMessage asks it about keyboard messages that the dialog's own key
// handling has left over.
BOOL CQxDialog::PreTranslateKey(MSG*) { return FALSE; }

BOOL CQxDialog::PreTranslateMessage(MSG* msg) {
    if (m_hToolTip && ((msg->message >= WM_LBUTTONDOWN && msg->message <= WM_MBUTTONUP) ||
                       msg->message == WM_MOUSEMOVE)) {
        // The tooltip gets a copy addressed to the window it names under the pointer, with the
        // position converted to that window's client area. The addressed window may be another
        // one, as Windows sends the mouse messages of a disabled child to its parent. The original
        // message stays as it is.
        MSG relay = *msg;
        POINT screen = msg->pt;
        HWND under = reinterpret_cast<HWND>(::SendMessageA(m_hToolTip, TTM_WINDOWFROMPOINT, 0,
                                                           reinterpret_cast<LPARAM>(&screen)));
        if (under && (under == m_hWnd || ::IsChild(m_hWnd, under))) {
            relay.hwnd = under;
            ::ScreenToClient(under, &screen);
            relay.lParam = MAKELPARAM(screen.x, screen.y);
            ::SendMessageA(m_hToolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
        }
    }
    if (m_hWnd && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        // IsFocusCueVisible reads this flag. F10 alone also arrives as WM_SYSKEYDOWN, but without
        // the Alt bit, so it does not count.
        if (msg->message == WM_SYSKEYDOWN && (HIWORD(msg->lParam) & KF_ALTDOWN))
            m_bAltSeen = true;
        if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && HandleDialogKey(msg))
            return TRUE;
        if ((msg->message == WM_CHAR || msg->message == WM_SYSCHAR) && IsDialogMessage(msg))
            return TRUE;
    }
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && PreTranslateKey(msg))
        return TRUE;
    return CFwDialog::PreTranslateMessage(msg);
}

// Makes a modeless dialog act like a modal one by disabling its owner. It refuses inside the
// framework's modal loop. Locks are not counted: a second lock changes nothing and a single unlock
// ends it. Unlocking without a lock succeeds and does nothing.
BOOL CQxDialog::SetModalLock(BOOL lock) {
    if (lock) {
        if (m_nFlags & FW_WNDF_MODALLOOP)
            return FALSE;
        if (m_dwLockBits & 0x1)
            return TRUE;
        HWND owner = ::GetParent(m_hWnd);
        if (!owner) {
            CFwWinApp* app = FwGetApp();
            // A dialog without parent or owner locks the application's main window instead.
            owner = app ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
        }
        if (!owner)
            return FALSE;
        if (CFwWinApp* app = FwGetApp())
            app->EnableModeless(FALSE);
        // Remembered so that unlocking does not enable an owner that was disabled before the lock.
        m_bOwnerWasEnabled = ::IsWindowEnabled(owner);
        if (m_bOwnerWasEnabled) {
            // Raised only while the owner is being disabled. EnableWindow sends messages from
            // within the call, and whoever asks with WM_DISABLEMODAL during that time gets a
            // non-zero answer from OnDisableModal.
            m_dwLockBits |= 0x10000;
            ::EnableWindow(owner, FALSE);
            m_dwLockBits &= ~0x10000u;
        }
        m_hLockedOwner = owner;
        m_dwLockBits |= 0x1;
        return TRUE;
    }
    if (m_dwLockBits & 0x1) {
        if (m_hLockedOwner)
            ::EnableWindow(m_hLockedOwner, m_bOwnerWasEnabled);
        if (CFwWinApp* app = FwGetApp())
            app->EnableModeless(TRUE);
        m_dwLockBits &= ~0x1u;
        m_hLockedOwner = nullptr;
    }
    return TRUE;
}

LRESULT CQxDialog::OnNcHitTest(WPARAM, LPARAM lParam) {
    if (m_wDialogOptions & kDialogSizeGrip) {
        // The casts to short keep the sign, since screen positions left of or above the primary
        // monitor are negative.
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ScreenToClient(m_hWnd, &pt);
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        // In a client area of 200 by 100 the grip covers x from 183 to 199 and y from 83 to 99.
        // Reporting a corner of the frame there lets Windows do the sizing.
        if (pt.x >= rc.right - kSizeGripExtent && pt.y >= rc.bottom - kSizeGripExtent && pt.x < rc.right &&
            pt.y < rc.bottom)
            return HTBOTTOMRIGHT;
    }
    return Default();
}

void CQxDialog::OnShowWindow(BOOL show, UINT) {
    // A hidden dialog must not leave its owner disabled. Showing it again does not bring the lock
    // back.
    if (!show)
        SetModalLock(FALSE);
    Default();
}

LRESULT CQxDialog::OnDisableModal(WPARAM, LPARAM) { return m_dwLockBits & 0x10000; }

BOOL CQxDialog::HandleDialogKey(MSG* msg) { return CQxDialogKeyboard::HandleDialogKey(m_hWnd, msg); }
BOOL CQxDialog::DoDialogKey(MSG* msg) { return CQxDialogKeyboard::DoDialogKey(m_hWnd, msg); }
BOOL CQxDialog::MoveFocusByArrow(MSG* msg) { return CQxDialogKeyboard::MoveFocusByArrow(m_hWnd, msg); }
BOOL CQxDialog::IsDialogMessage(MSG* msg) { return CQxDialogKeyboard::IsDialogMessage(m_hWnd, msg); }

LRESULT CQxDialog::OnNextDlgCtl(WPARAM wParam, LPARAM lParam) {
    // The keyboard code moves the focus itself. The default handler is not called, as it knows
    // only windows and would miss windowless items.
    CQxDialogKeyboard::NextDlgCtl(m_hWnd, wParam, lParam);
    return 0;
}

// Tells whether the focus rectangle should show. From version 6 on it waits for the Alt key;
// version 5 waits only when the system setting hides the cues; older systems show it at once. The
// setting starts as TRUE, so a system that does not know the query counts as showing cues.
BOOL CQxDialog::IsFocusCueVisible() const {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    ::GetVersionExA(&version);
    BOOL cuesShown = TRUE;
    ::SystemParametersInfoA(SPI_GETKEYBOARDCUES, 0, &cuesShown, 0);
    bool altFirst = version.dwMajorVersion >= 6 || (version.dwMajorVersion == 5 && !cuesShown);
    return !altFirst || m_bAltSeen;
}

// Returns the mode before, or 0 when there is no such item. Only the stored mode changes here;
// OnInitDialog is what detaches the input context of items in mode 3.
WORD CQxDialog::SetItemInputMethodMode(int id, WORD mode) {
    CQxDlgItem* item = FindDlgItem(id);
    if (!item)
        return 0;
    WORD previous = item->m_wImeMode;
    item->m_wImeMode = mode;
    return previous;
}

// The help command is ignored, as the request goes by topic alone. It is made through the main
// window, or through this dialog when there is none.
void CQxDialog::WinHelp(DWORD_PTR context, UINT) {
    CFwWinApp* app = FwGetApp();
    HWND main = app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
    RequestHelpTopic(main ? main : m_hWnd, m_hWnd, static_cast<DWORD>(context));
}

// Returns TRUE when a topic was opened and also when help is switched off, so that the request
// counts as handled. FALSE means that help is on but the item has no topic.
BOOL CQxDialog::ShowContextHelp() {
    bool allowed = (m_dwOptions & kQxOptionF1Help) != 0;
    if (!allowed && (m_dwOptions & kQxOptionHelpButton)) {
        HWND top = m_hWnd;
        // Climbs through directly nested library dialogs. The help button belongs to the outermost
        // one, so its help mode decides for those inside.
        for (HWND up = ::GetParent(top); up && CQxDialogKeyboard::FindLibraryDialog(up); up = ::GetParent(up))
            top = up;
        CQxDialog* topDialog = CQxDialogKeyboard::FindLibraryDialog(top);
        allowed = topDialog && topDialog->IsInHelpMode();
    }
    if (!allowed)
        return TRUE;
    HWND item = nullptr;
    if (m_bHelpMode) {
        POINT pt;
        ::GetCursorPos(&pt);
        HWND container = m_hWnd;
        for (;;) {
            POINT client = pt;
            ::ScreenToClient(container, &client);
            // This call looks only at direct children, so the loop steps into nested library
            // dialogs until it meets an ordinary control, an empty spot or nothing at all.
            item = ::ChildWindowFromPointEx(container, client, CWP_SKIPINVISIBLE);
            if (!item || item == container || !CQxDialogKeyboard::FindLibraryDialog(item))
                break;
            container = item;
        }
    } else {
        // Outside help mode the pointer does not matter, and the focused descendant gives the
        // topic.
        HWND focus = ::GetFocus();
        if (focus && ::IsChild(m_hWnd, focus))
            item = focus;
    }
    DWORD id = item ? ::GetWindowContextHelpId(item) : 0;
    if (!IsHelpTopicId(id))
        return FALSE;
    WinHelp(id, HELP_CONTEXT);
    return TRUE;
}

BOOL CQxDialog::OnHelpInfo(HELPINFO*) { return ShowContextHelp(); }
LRESULT CQxDialog::OnCommandHelp(WPARAM, LPARAM) { return ShowContextHelp(); }
void CQxDialog::OnHelpCommand() { ShowContextHelp(); }

void CQxDialog::OnHelpButton() {
    // Our templates carry no companion help ids: a dialog that names no
    // topic of its own opens its template's.
    const DWORD id = DialogHelpTopic(m_hWnd, m_nIDHelp);
    if (IsHelpTopicId(id))
        WinHelp(id, HELP_CONTEXT);
}

void CQxDialog::OnSysCommand(UINT id, LPARAM) {
    // Windows uses the low four bits of the command id for itself, so they are masked off before
    // the comparison.
    bool help = (id & 0xFFF0) == SC_CONTEXTHELP;
    if (help)
        m_bHelpMode = true;
    // The flag holds for the length of this call. Help requests sent from within it take the item
    // under the pointer instead of the focused one.
    Default();
    if (help)
        m_bHelpMode = false;
}

void CQxDialog::OnContextMenu(HWND window, CFwPoint point) {
    // While the dialog itself holds the mouse capture, the click gets no answer at all, not even
    // the default one.
    if (::GetCapture() == m_hWnd)
        return;
    if (!(m_dwOptions & kQxOptionRightClickHelp) || m_bHelpMode) {
        Default();
        return;
    }
    POINT pt = {point.x, point.y};
    DWORD id = 0;
    if (window == m_hWnd) {
        POINT client = pt;
        ::ScreenToClient(m_hWnd, &client);
        // The click was reported for the dialog itself, so the child at that point is looked up; a
        // disabled control does not report its own clicks. Over an empty spot a child dialog stops
        // here, while a top-level one goes on with id 0.
        HWND item = ::ChildWindowFromPointEx(m_hWnd, client, CWP_SKIPINVISIBLE);
        if (item && item != m_hWnd)
            id = ::GetWindowContextHelpId(item);
        else if (GetStyle() & WS_CHILD)
            return;
    } else {
        // Climbs from the clicked window towards this dialog, taking the first one that contains
        // the point and has a topic. A nested library dialog is the last to be tested, so nothing
        // above it can lend its topic.
        for (HWND up = window; up && up != m_hWnd; up = ::GetParent(up)) {
            RECT rc;
            ::GetWindowRect(up, &rc);
            DWORD upId = ::GetWindowContextHelpId(up);
            if (::PtInRect(&rc, pt) && upId) {
                id = upId;
                break;
            }
            if (CQxDialogKeyboard::FindLibraryDialog(up))
                break;
        }
    }
    if (IsHelpTopicId(id))
        WinHelp(id, HELP_CONTEXT);
    else
        Default();
}

// Made on first need, and made again if the window has gone since. PreTranslateMessage relays
// nothing until it exists. Setting a maximum width also lets a tip hold line breaks.
HWND CQxDialog::GetToolTip() {
    if (m_hToolTip && ::IsWindow(m_hToolTip))
        return m_hToolTip;
    // Owned by the dialog, so it goes with it.
    m_hToolTip = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
    if (!m_hToolTip)
        return nullptr;
    ::SendMessageA(m_hToolTip, TTM_ACTIVATE, TRUE, 0);
    ::SendMessageA(m_hToolTip, TTM_SETMAXTIPWIDTH, 0, ::GetSystemMetrics(SM_CXSCREEN));
    return m_hToolTip;
}

BOOL CQxDialog::AddItemTool(HWND item, LPCSTR text, BOOL centred) {
    HWND tip = GetToolTip();
    if (!tip || !item || !text)
        return FALSE;
    TOOLINFOA info = {};
    // The size of the first structure version is accepted by older common controls too, which
    // reject the longer one.
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    // The tool is named by its window handle. The tooltip is not told to subclass that window, so
    // it sees the mouse only through the relay in PreTranslateMessage.
    info.uFlags = TTF_IDISHWND | (centred ? TTF_CENTERTIP : 0);
    info.hwnd = m_hWnd;
    info.uId = reinterpret_cast<UINT_PTR>(item);
    info.lpszText = const_cast<LPSTR>(text);
    return static_cast<BOOL>(::SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
}

// ---------------------------------------------------------------------------
// Items

BOOL CQxDialog::PostsOkOnDoubleClick(HWND control, WORD code) const {
    // The option must be set on the item, and the item must belong to this dialog and not to a
    // nested one.
    CQxDlgItem* item = CQxDlgItemWindow::FromHandle(control);
    if (!item || item->GetDialog() != m_hWnd || !(item->m_wOptions & kQxItemDoubleClickOk))
        return FALSE;
    // From a button, a double click means OK only if it is a radio button.
    if (code == BN_DOUBLECLICKED)
        return (::SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
    if (code != LBN_DBLCLK)
        return FALSE;
    // The code alone does not prove a list box, since a combo box uses the same number, 2, for
    // CBN_DBLCLK. The window class decides.
    if (HasWindowClass(control, "ListBox"))
        return TRUE;
    // A selection list among the library's own controls.
    CQxCustomControl* custom = CQxCustomControl::FromHandle(control);
    return custom && custom->GetControlKind() == 4;
}

// Finds nothing before the window exists or after it is gone, even if m_items is filled. Id 0
// counts as having no id.
CQxDlgItem* CQxDialog::FindDlgItem(int id) const {
    if (id == 0 || !m_hWnd || !::IsWindow(m_hWnd))
        return nullptr;
    return m_items.FindDlgItem(id);
}

CQxDlgItem* CQxDialog::HitTestItem(int x, int y, UINT flags) const {
    return m_items.HitTestItem(POINT{x, y}, flags, m_hWnd);
}

BOOL CQxDialog::SetContextHelpId(int id, DWORD helpId) {
    // Both forms stand for the dialog itself: -1 as an int, and 0xFFFF as the same value held in
    // 16 bits.
    if (id == 0xFFFF || id == -1)
        return m_hWnd && ::SetWindowContextHelpId(m_hWnd, helpId);
    CQxDlgItem* item = FindDlgItem(id);
    return item && item->SetWindowContextHelpId(helpId);
}

BOOL CQxDialog::MoveItemByDelta(CQxDlgItem* item, SIZE delta) {
    return item && MoveDlgItemByDelta(*item, delta.cx, delta.cy);
}

void CQxDialog::OnSize(UINT type, int cx, int cy) {
    Default();
    // Leaves the remembered size alone, so restoring the window to its old size moves nothing.
    if (type == SIZE_MINIMIZED)
        return;
    if (m_bSizeKnown && (cx != m_nLastWidth || cy != m_nLastHeight) && !IsOldSystem()) {
        // Painting is clipped to the invalid area, so without this the old grip would stay visible
        // where it was.
        if (m_wDialogOptions & kDialogSizeGrip)
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        // The first size is only recorded, as there is nothing to compare it with. Going from 300
        // by 200 to 340 by 190 later gives a delta of 40 and -10, which each item applies by its
        // own rules.
        SIZE delta = {cx - m_nLastWidth, cy - m_nLastHeight};
        for (CQxDlgItem* item = m_items.GetFirst(); item;) {
            // Read before the move, so the walk does not depend on the item afterwards.
            CQxDlgItem* next = item->GetNext();
            MoveItemByDelta(item, delta);
            item = next;
        }
    }
    m_bSizeKnown = true;
    m_nLastWidth = cx;
    m_nLastHeight = cy;
}

void CQxDialog::OnParentNotify(UINT message, UINT id, LPARAM lParam) {
    Default();
    if (message != WM_CREATE)
        return;
    HWND child = reinterpret_cast<HWND>(lParam);
    if (!child || CQxDlgItemWindow::FromHandle(child))
        return;
    // Matches by order and not by id: the first window item with neither dialog nor window takes
    // the child. This works because the windows are created in the order of the template, from
    // which the list was filled. Windowless items fail the cast and are passed over.
    for (CQxDlgItem* item = m_items.GetFirst(); item; item = item->GetNext()) {
        auto* windowItem = dynamic_cast<CQxDlgItemWindow*>(item);
        if (windowItem && !windowItem->GetDialog() && !windowItem->GetSafeHwnd()) {
            windowItem->SetDialog(m_hWnd);
            windowItem->SetId(static_cast<short>(id));
            windowItem->AttachWindow(child);
            return;
        }
    }
    // No item is waiting, so this window did not come from a template entry that was read. It gets
    // an item of its own and takes part in sizing and lookups like the rest.
    auto* added = new CQxDlgItemWindow(static_cast<short>(id), m_hWnd, 0, 0);
    m_items.Append(added);
    added->AttachWindow(child);
}

void CQxDialog::OnNcDestroy() {
    HWND hwnd = m_hWnd;
    // An outside client may still hold the accessible object, so it is cut off before the items it
    // reports on are deleted.
    if (m_pAccessible && m_pAccessible->IsAttached())
        m_pAccessible->Disconnect();
    // The current item is shared by the whole process and would point to a deleted object after
    // DeleteAll.
    if (CQxDlgItem* current = GetCurrentDlgItem(); current && current->GetDialog() == hwnd)
        SetCurrentDlgItem(nullptr);
    for (CQxDlgItem* item = m_items.GetFirst(); item; item = item->GetNext())
        if (!item->GetSafeHwnd() && item->GetId())
            CallNotifyWinEvent(EVENT_OBJECT_DESTROY, hwnd, OBJID_CLIENT, item->GetId());
    // Window items went with their windows; what is left has none.
    m_items.DeleteAll();
    RememberItem(nullptr);
    if (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD)
        CallNotifyWinEvent(EVENT_OBJECT_DESTROY, hwnd, OBJID_CLIENT, CHILDID_SELF);
    // A new window on the same object must start with a fresh size; otherwise its items would be
    // moved by the difference from the old one.
    m_bSizeKnown = false;
    CFwDialog::OnNcDestroy();
}

// ---------------------------------------------------------------------------
// Initialisation

namespace {

void LetGroupBoxesShowDialogFace(HWND dialog) {
    // The dialog clips its children, and a group box draws only its frame
    // and caption: the area inside would never be painted. A transparent
    // group box is left out of the clip and painted after its siblings;
    // clipping it by the siblings above it keeps its frame off a check box
    // that stands in for its caption.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Room for "Button" with its ending zero and one character more. A longer class name is
        // cut to seven characters and so cannot match by accident.
        char name[8] = {};
        ::GetClassNameA(child, name, sizeof name);
        const LONG style = ::GetWindowLongW(child, GWL_STYLE);
        if (::lstrcmpiA(name, "Button") != 0 || (style & BS_TYPEMASK) != BS_GROUPBOX)
            continue;
        ::SetWindowLongW(child, GWL_STYLE, style | WS_CLIPSIBLINGS);
        ::SetWindowLongW(child, GWL_EXSTYLE, ::GetWindowLongW(child, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
    }
}

}  // namespace

BOOL CQxDialog::OnInitDialog() {
    // PreInitDialog has run in the framework's dialog procedure.
    m_items.BindAll(m_hWnd);
    LetGroupBoxesShowDialogFace(m_hWnd);
    // Checked here because LoadDlgInit runs before there is a window that could be ended.
    if (m_bDlgInitBroken) {
        EndDialog(-1);
        return FALSE;
    }
    // On failure the dialog has already been ended. On success the items without a window are
    // gone, so the steps below meet bound items only.
    if (!ApplyDlgInit(m_lpDialogInit))
        return FALSE;
    ::SetWindowContextHelpId(m_hWnd, static_cast<DWORD>(-1));
    // Comes after the help id is set to -1, so a help record for the dialog itself can replace
    // that value.
    ApplyCompanionResource();
    // Input method: the dialog itself takes no text, nor do items of mode 3.
    const QxInputMethodCalls& ime = GetInputMethodCalls();
    // Read before the dialog is detached below, since afterwards there would be no context to
    // find. The release balances the get, and only the handle's value is kept.
    g_savedInputContext = ime.getContext(m_hWnd);
    if (g_savedInputContext)
        ime.releaseContext(m_hWnd, g_savedInputContext);
    ime.associateContext(m_hWnd, nullptr);
    for (CQxDlgItem* item = m_items.GetFirst(); item; item = item->GetNext())
        if (item->m_wImeMode == 3 && item->GetSafeHwnd())
            ime.associateContext(item->GetSafeHwnd(), nullptr);
    // Runs after the companion records, so the items start with their final styles and options.
    for (CQxDlgItem* item = m_items.GetFirst(); item; item = item->GetNext())
        item->OnDialogInit();
    BOOL result = CFwDialog::OnInitDialog();
    // FALSE tells Windows that the focus has been set; with TRUE it would move it to the first tab
    // stop it knows, which is always a real window. A FALSE from the framework is passed on
    // without touching the focus.
    if (result && FocusFirstTabItem())
        return FALSE;
    return result;
}

BOOL CQxDialog::FocusFirstTabItem() {
    for (CQxDlgItem* item = m_items.GetFirst(); item; item = item->GetNext()) {
        DWORD style = item->GetStyle();
        HWND window = item->GetSafeHwnd();
        if (!(style & WS_TABSTOP) || !(style & WS_VISIBLE) || (style & WS_DISABLED))
            continue;
        // A window item that never got its window cannot take the focus and is passed over.
        if (window || dynamic_cast<CQxDlgItemWindowless*>(item)) {
            CQxDialogKeyboard::SetFocusToItem(QxKeyItem{window, window ? nullptr : item});
            return TRUE;
        }
    }
    return FALSE;
}

// Returns FALSE only after ending the dialog with -1, which happens when records are left over and
// nothing can apply them. Without init data it just clears out the unbound items.
BOOL CQxDialog::ApplyDlgInit(const void* initData) {
    if (initData) {
        const auto* data = static_cast<const BYTE*>(initData);
        std::vector<BYTE> rest;
        const BYTE* remaining = data;
        // The library's own controls take their records; only a rebuilt
        // template can hold them.
        if (m_bTemplateRebuilt && ApplyControlDlgInit(m_hWnd, data, DlgInitSize(data), rest))
            remaining = rest.data();
        FwDlgInitRecord first;
        const BYTE* cursor = remaining;
        // Only whether a record is left matters; its content is not used here.
        if (FwNextDlgInitRecord(cursor, &first)) {
            // The framework's control manager has these (its dialog procedure
            // runs it before OnInitDialog); without one they cannot be applied.
            if (!FwGetControlManager() || !m_pOccDialogInfo) {
                EndDialog(-1);
                return FALSE;
            }
        }
    }
    // Items whose windows were not found go now.
    for (CQxDlgItem* item = m_items.GetLast(); item;) {
        // Read before the item may be deleted.
        CQxDlgItem* previous = item->GetPrev();
        if (!item->GetDialog())
            delete item;
        item = previous;
    }
    return TRUE;
}

void CQxDialog::ApplyCompanionResource() {
    const BYTE* data = nullptr;
    DWORD size = 0;
    // A companion resource that exists but cannot be loaded is passed over like a missing one,
    // unlike the init records, which end the dialog.
    if (FindItemResource(kCompanionType, &data, &size) <= 0)
        return;
    for (const QxCompanionRecord& record : ReadCompanionRecords(data, size))
        ApplyCompanionRecord(record);
}

void CQxDialog::ApplyCompanionRecord(const QxCompanionRecord& record) {
    // Help ids are handled first because SetContextHelpId also accepts the id that stands for the
    // dialog, which the item lookup below would not find.
    if (record.code == kCompanionHelpId) {
        SetContextHelpId(record.id, record.Dword(0));
        return;
    }
    if (record.id == kCompanionDialogId) {
        // The first word's bits are set, then the second word's are cleared, so clearing wins.
        // Options 0x1 with words 0x6 and 0x4 become 0x7 and then 0x3.
        if (record.code == kCompanionOptions)
            m_wDialogOptions = static_cast<WORD>((m_wDialogOptions | record.Word(0)) & ~record.Word(2));
        return;
    }
    // Records for the tabbed id are passed over, as are those whose item does not exist.
    CQxDlgItem* item = record.id == kCompanionTabbedId ? nullptr : FindDlgItem(record.id);
    if (!item)
        return;
    switch (record.code) {
    case kCompanionImeMode:
        item->m_wImeMode = record.Word(0);
        break;
    case kCompanionListString:
    case kCompanionComboString:
    case kCompanionTooltip: {
        QxCompanionText text = ReadCompanionText(record);
        CString narrow(text.narrow.c_str());
        // A string id that cannot be loaded ends the record here, so no empty entry or tip is
        // added.
        if (text.isStringId && !LoadChainString(narrow, text.stringId))
            break;
        if (record.code == kCompanionTooltip)
            AddItemTool(item->GetSafeHwnd(), narrow, FALSE);
        else
            item->SendMessage(record.code == kCompanionListString ? LB_ADDSTRING : CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(static_cast<const char*>(narrow)));
        break;
    }
    case kCompanionImage:
        item->SendMessage(BM_SETIMAGE, record.Word(0), record.Word(2));
        break;
    case kCompanionStyle:
        item->ModifyStyle(record.Dword(0), record.Dword(4), 0);
        break;
    case kCompanionExStyle:
        item->ModifyStyleEx(record.Dword(0), record.Dword(4), 0);
        break;
    case kCompanionOptions:
        // Set first and cleared second, as with the dialog's own options. PostsOkOnDoubleClick
        // reads one of these bits.
        item->m_wOptions = static_cast<WORD>((item->m_wOptions | record.Word(0)) & ~record.Word(2));
        break;
    case kCompanionWideText: {
        QxCompanionText text = ReadCompanionText(record);
        CWideString wide(text.wide.c_str());
        if (text.isStringId && !LoadChainStringWide(wide, text.stringId))
            break;
        // The message carries the address of a local string, so it must be sent and not posted.
        item->SendMessage(WM_USER + 256, 0, reinterpret_cast<LPARAM>(&wide));
        break;
    }
    default:
        break;
    }
}

void CQxDialog::OnPaint() {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even when nothing is drawn, because they mark the area as
    // painted. Otherwise Windows would keep sending WM_PAINT.
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    // A maximised dialog cannot be sized by its corner and shows no grip.
    if (dc && (m_wDialogOptions & kDialogSizeGrip) && !IsOldSystem() && !::IsZoomed(m_hWnd)) {
        // The whole face is painted so that the grip of the size before
        // leaves no trace.
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        HBRUSH face = SendCtlColor(dc, nullptr, CTLCOLOR_DLG);
        ::FillRect(dc, &client, face ? face : ::GetSysColorBrush(COLOR_BTNFACE));
        RECT grip = {client.right - kSizeGripExtent, client.bottom - kSizeGripExtent, client.right, client.bottom};
        ::DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    }
    // Comes after the face has been filled, which would otherwise cover the items.
    if (dc && UsesWindowlessItems())
        PaintWindowlessItems(*this, dc, ps.rcPaint);
    ::EndPaint(m_hWnd, &ps);
}

// Made when first asked for, then kept and reused for later requests. OnNcDestroy detaches it from
// the window.
CQxDialogAccessible& CQxDialog::GetAccessible() {
    if (!m_pAccessible)
        m_pAccessible = std::make_unique<CQxDialogAccessible>(*this);
    return *m_pAccessible;
}

LRESULT CQxDialog::OnGetObject(WPARAM wParam, LPARAM lParam) {
    return GetAccessible().OnGetObject(m_hWnd, wParam, lParam);
}
