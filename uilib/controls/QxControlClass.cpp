/*
 * Keeps the process-wide registry of control descriptors and turns template items into real window
 * classes with their control objects. Descriptors enter the maps on construction and leave on
 * destruction, while their window class is registered only when EnsureRegistered is first asked
 * for it. For classes registered here, QxControlWndProc finds the descriptor by class atom and
 * lets its factory make the control at the window's first message. Windows of other classes get
 * their control through AttachControlWindow. The lookup functions first link the library's control
 * table, so that its descriptors are present.
 */
#include "uilib/controls/QxControlClass.h"

#include <commctrl.h>

#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "framework/FwException.h"
#include "uilib/dialog/LibraryClassName.h"
#include "uilib/controls/QxCustomControl.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/base/SystemLibrary.h"
#include "uilib/text/WideString.h"

namespace {

std::string AnsiName(const wchar_t* name) {
    return !name || IsOrdinalClass(name) ? std::string() : WideToCp932(name);
}

// Folds A to Z only and does not depend on the locale; all other characters must match exactly.
wchar_t FoldCase(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool SameKey(const wchar_t* a, const wchar_t* b) {
    // An ordinal key is a marker word followed by the id, not text, so it must be settled before
    // the character loop. An ordinal never equals a name.
    if (IsOrdinalClass(a) || IsOrdinalClass(b))
        return IsOrdinalClass(a) && IsOrdinalClass(b) && a[1] == b[1];
    for (; *a && FoldCase(*a) == FoldCase(*b); ++a, ++b) {
    }
    // Distinguishes a common end from a difference: "Edit" against "EditX" stops at the terminator
    // against X and is unequal.
    return FoldCase(*a) == FoldCase(*b);
}

// Keys are the callers' strings, compared without regard to case; an
// ordinal key (0xFFFF, id) hashes apart from every name.
class CQxStringKeyMap {
public:
    static constexpr size_t kBuckets = 17;

    // Must fold case exactly as SameKey does, or equal keys would land in different buckets. Both
    // "ab" and "AB" give 97 * 33 + 98 = 3299, which is bucket 1 of 17.
    static size_t HashClassKey(const wchar_t* key) {
        if (IsOrdinalClass(key))
            return key[1] + 2162655u;
        size_t h = 0;
        for (; *key; ++key)
            h = h * 33 + static_cast<unsigned short>(FoldCase(*key));
        return h;
    }

    // The bucket list is empty until the first Set and again after the last Remove, so it is
    // tested before indexing.
    CQxControlClass* Find(const wchar_t* key) const {
        if (!key || m_buckets.empty())
            return nullptr;
        for (const Entry& e : m_buckets[HashClassKey(key) % kBuckets])
            if (SameKey(e.key, key))
                return e.value;
        return nullptr;
    }

    // Stores the pointer and not a copy, so the key text must outlive its entry. For a key already
    // present only the value changes: the first caller's key pointer and the count stay.
    void Set(const wchar_t* key, CQxControlClass* value) {
        if (m_buckets.empty())
            m_buckets.resize(kBuckets);
        auto& bucket = m_buckets[HashClassKey(key) % kBuckets];
        for (Entry& e : bucket)
            if (SameKey(e.key, key)) {
                e.value = value;
                return;
            }
        bucket.push_back({key, value});
        ++m_count;
    }

    // Removes key only where it maps to value.
    void Remove(const wchar_t* key, const CQxControlClass* value) {
        if (!key || m_buckets.empty())
            return;
        auto& bucket = m_buckets[HashClassKey(key) % kBuckets];
        // Comparing the value too protects an entry that another descriptor has since taken over
        // under the same key.
        for (size_t i = 0; i < bucket.size(); ++i)
            if (SameKey(bucket[i].key, key) && bucket[i].value == value) {
                bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(i));
                if (--m_count == 0)
                    m_buckets.clear();
                return;
            }
    }

    template <class F>
    void ForEach(F f) const {
        for (const auto& bucket : m_buckets)
            for (const Entry& e : bucket)
                f(e.key, e.value);
    }

private:
    struct Entry {
        const wchar_t* key;
        CQxControlClass* value;
    };
    std::vector<std::vector<Entry>> m_buckets;
    size_t m_count = 0;
};

struct ControlRegistry {
    CQxStringKeyMap byKey;
    CQxStringKeyMap alternateByKey;
    CQxStringKeyMap byName;
    std::map<ATOM, CQxControlClass*> byAtom;
    // Holds descriptors without a key or class name too; InstallControlFactory searches this list.
    std::vector<CQxControlClass*> all;
    // The flags already initialised successfully, which InitCommonControlClasses does not ask for
    // again.
    DWORD commonControlClasses = 0;
    QxLibraryLoader loader = &LoadSystemLibrary;
};

// Made before the first descriptor and so destroyed after the last.
ControlRegistry& Registry() {
    static ControlRegistry registry;
    return registry;
}

}  // namespace

// The library's control table lives in its own file; this makes sure it is
// linked wherever the registry is.
void LinkLibraryControlTable();

CQxControlClass::CQxControlClass(const wchar_t* templateKey, const wchar_t* windowClass, QxControlFactoryRef factory,
                                 UINT classStyle, DWORD itemStyle, DWORD itemExStyle, Registry registry)
    : m_pszKey(templateKey),
      m_pszWindowClass(windowClass),
      m_nClassStyle(classStyle),
      m_dwItemStyle(itemStyle),
      m_dwItemExStyle(itemExStyle),
      m_pfnFactory(factory.factory),
      m_pszControlName(factory.name) {
    // The global qualifier is needed because the class's own Registry type hides the function
    // here.
    ControlRegistry& maps = ::Registry();
    maps.all.push_back(this);
    // A later descriptor with the same key in the same map replaces the earlier one there, though
    // both stay in the list of all.
    if (templateKey)
        (registry == kAlternate ? maps.alternateByKey : maps.byKey).Set(templateKey, this);
    if (windowClass && !IsOrdinalClass(windowClass))
        maps.byName.Set(windowClass, this);
}

CQxControlClass::~CQxControlClass() {
    ControlRegistry& maps = ::Registry();
    std::erase(maps.all, this);
    // Only a class that EnsureRegistered registered itself has an atom, so classes found existing
    // are not unregistered.
    if (m_atom) {
        ::UnregisterClassW(reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(m_atom)), m_hInstance);
        maps.byAtom.erase(m_atom);
    }
    // Both maps are searched, since ActivateAlternateControlClasses may have entered an alternate
    // descriptor in the main map as well.
    maps.byKey.Remove(m_pszKey, this);
    maps.alternateByKey.Remove(m_pszKey, this);
    if (m_pszWindowClass && !IsOrdinalClass(m_pszWindowClass))
        maps.byName.Remove(m_pszWindowClass, this);
}

// Makes the window class usable for instance. A class without a name gets a generated one,
// ordinals need nothing, common controls are initialised through their library, and the rest are
// registered here unless they already exist.
BOOL CQxControlClass::EnsureRegistered(HINSTANCE instance) {
    if (!m_generatedName.empty())
        return TRUE;
    if (!m_pszWindowClass) {
        try {
            m_generatedName = MakeLibraryClassName(instance, m_nClassStyle, nullptr, nullptr, nullptr);
        } catch (CFwException* e) {
            e->Delete();
            return FALSE;
        }
        // Points into m_generatedName, which must not change afterwards; the test at the top
        // returns before it could be made again.
        m_pszWindowClass = m_generatedName.c_str();
        return TRUE;
    }
    if (IsOrdinalClass(m_pszWindowClass))
        return TRUE;
    if (DWORD flags = FindCommonControlClass(m_pszWindowClass))
        return InitCommonControlClasses(flags);
    if (m_atom && m_hInstance == instance)
        return TRUE;
    WNDCLASSW existing = {};
    // This path records no atom, so windows of such a class do not get their control through the
    // atom lookup.
    if (::GetClassInfoW(instance, m_pszWindowClass, &existing)) {
        m_hInstance = instance;
        return TRUE;
    }
    WNDCLASSW wc = {};
    wc.style = m_nClassStyle;
    wc.lpfnWndProc = QxControlWndProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = m_pszWindowClass;
    ATOM atom = ::RegisterClassW(&wc);
    if (!atom)
        return FALSE;
    // The atom is the link back from a window to this descriptor: QxControlWndProc reads it from
    // the window's class and looks it up in byAtom.
    m_atom = atom;
    m_hInstance = instance;
    ::Registry().byAtom[atom] = this;
    return TRUE;
}

std::vector<const wchar_t*> LibraryControlKeys() {
    LinkLibraryControlTable();
    std::vector<const wchar_t*> keys;
    auto add = [&](const wchar_t* key, CQxControlClass*) { keys.push_back(key); };
    // A key present in both maps is returned twice.
    Registry().byKey.ForEach(add);
    Registry().alternateByKey.ForEach(add);
    return keys;
}

int InstallControlFactory(const wchar_t* controlName, QxControlFactory factory) {
    LinkLibraryControlTable();
    if (!controlName || !factory)
        return 0;
    int installed = 0;
    // Several descriptors may share a control name, and each gets the factory. Unlike template
    // keys, the name is compared with regard to case. Controls already made are not affected.
    for (CQxControlClass* descriptor : Registry().all)
        if (descriptor->m_pszControlName && ::wcscmp(descriptor->m_pszControlName, controlName) == 0) {
            descriptor->m_pfnFactory = factory;
            ++installed;
        }
    return installed;
}

CQxControlClass* FindControlClassByKey(const wchar_t* key) {
    LinkLibraryControlTable();
    return Registry().byKey.Find(key);
}

CQxControlClass* FindControlClassByName(const wchar_t* windowClass) {
    LinkLibraryControlTable();
    return Registry().byName.Find(windowClass);
}

CQxControlClass* FindControlClassByAtom(ATOM atom) {
    auto& byAtom = Registry().byAtom;
    auto it = byAtom.find(atom);
    return it == byAtom.end() ? nullptr : it->second;
}

// Rewrites the item for the real window class. On failure the item is unchanged and *control, if
// given, is null.
bool ResolveTemplateControlClass(QxControlItem& item, CQxCustomControl** control) {
    if (control)
        *control = nullptr;
    CQxControlClass* descriptor = FindControlClassByKey(item.className);
    if (!descriptor || !descriptor->EnsureRegistered(item.instance))
        return false;
    item.className = descriptor->WindowClass();
    // Style bits are only added; those of the template are kept.
    item.style |= descriptor->ItemStyle();
    item.exStyle |= descriptor->ItemExStyle();
    // With an atom, the window procedure makes the control when the window's first message
    // arrives, and one made here would be a second. Without an atom it is made now with no window,
    // and the caller receives it.
    if (!descriptor->Atom() && control && descriptor->Factory())
        *control = descriptor->Factory()(nullptr);
    return true;
}

bool RegisterLibraryClassByName(const wchar_t* className, HINSTANCE instance) {
    CQxControlClass* descriptor = FindControlClassByName(className);
    return descriptor && descriptor->EnsureRegistered(instance);
}

// Ordinals and names starting with a brace are accepted without a lookup. For other names the
// question has a side effect: a class the registry knows is registered on the way.
bool IsWindowClassAvailable(const wchar_t* className, HINSTANCE instance) {
    if (!className)
        return false;
    if (IsOrdinalClass(className) || className[0] == L'{')
        return true;
    std::string name = AnsiName(className);
    WNDCLASSW existing = {};
    if (::GetClassInfoW(instance, className, &existing))
        return true;
    if (RegisterLibraryClassByName(className, instance))
        return true;
    return IsLibraryClassNameAvailable(name.c_str());
}

DWORD FindCommonControlClass(const wchar_t* className) {
    return className && !IsOrdinalClass(className) && SameKey(className, L"ComboBoxEx32") ? ICC_USEREX_CLASSES : 0;
}

// Null restores the standard loader. The previous one is returned so that the caller can put it
// back.
QxLibraryLoader SetCommonControlsLoader(QxLibraryLoader loader) {
    QxLibraryLoader previous = Registry().loader;
    Registry().loader = loader ? loader : &LoadSystemLibrary;
    return previous;
}

bool InitCommonControlClasses(DWORD flags) {
    ControlRegistry& registry = Registry();
    // Leaves only flags not yet initialised. A second request for ICC_USEREX_CLASSES alone becomes
    // 0 and succeeds without loading the library.
    flags &= ~registry.commonControlClasses;
    if (!flags)
        return true;
    HMODULE library = registry.loader("COMCTL32.DLL");
    if (!library)
        return false;
    typedef BOOL(WINAPI * InitProc)(const INITCOMMONCONTROLSEX*);
    auto init = reinterpret_cast<InitProc>(reinterpret_cast<void*>(::GetProcAddress(library, "InitCommonControlsEx")));
    INITCOMMONCONTROLSEX icc = {sizeof icc, flags};
    bool ok = init && init(&icc);
    // Recorded only on success, so a failed initialisation is tried again at the next request.
    if (ok)
        registry.commonControlClasses |= flags;
    ::FreeLibrary(library);
    return ok;
}

void ActivateAlternateControlClasses(DWORD exclusionMask) {
    // The option bit set at the end makes this a one-time switch, so a later call with another
    // mask has no effect.
    if (GetLibraryOptions() & kQxOptionAlternateClasses)
        return;
    LinkLibraryControlTable();
    ControlRegistry& registry = Registry();
    // The mark on the descriptor keeps it out of the collection below, so the main map keeps its
    // existing entry for that key.
    if (exclusionMask & kQxExcludeAlternateEditValue)
        if (CQxControlClass* edit = registry.alternateByKey.Find(L"{145E2023-03D5-11CF-96D6-0020AFD806F4}"))
            edit->m_dwFlags |= 0x1;
    std::vector<std::pair<const wchar_t*, CQxControlClass*>> taking;
    registry.alternateByKey.ForEach([&](const wchar_t* key, CQxControlClass* descriptor) {
        if (!(descriptor->m_dwFlags & 0x1))
            taking.emplace_back(key, descriptor);
    });
    // Replaces the main entry of the same key or adds a new one. Class name lookups are
    // unaffected, as byName is not changed.
    for (const auto& [key, descriptor] : taking)
        registry.byKey.Set(key, descriptor);
    SetLibraryOptions(GetLibraryOptions() | kQxOptionAlternateClasses);
}

// On false the control still belongs to the caller, as AttachControlToOwner shows by deleting it.
bool AttachControlWindow(CQxCustomControl* control, HWND hwnd) {
    if (!control || !hwnd)
        return false;
    auto procedure = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    if (procedure == &QxControlWndProc) {
        // Our own class already routes every message to the object.
        if (!control->Attach(hwnd))
            return false;
    } else if (!control->SubclassWindow(hwnd)) {
        return false;
    }
    // Done only once the control holds the window, so a failed attach registers nothing.
    control->Dispatch().RegisterWindow(hwnd);
    return true;
}

LRESULT CALLBACK QxControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A window with a permanent object skips the creation step, so the factory normally runs once
    // per window.
    CFwWnd* wnd = CFwWnd::FromHandlePermanent(hwnd);
    if (!wnd) {
        auto atom = static_cast<ATOM>(::GetClassWord(hwnd, GCW_ATOM));
        CQxControlClass* descriptor = FindControlClassByAtom(atom);
        CQxCustomControl* control = nullptr;
        if (descriptor && descriptor->Factory()) {
            try {
                // Exceptions end here instead of passing through the system's window call; control
                // then stays null and the window is treated as one without a factory.
                control = descriptor->Factory()(hwnd);
            } catch (CFwException* e) {
                e->Delete();
            } catch (...) {
            }
        }
        if (!control) {
            // A class without a factory (or a failed one): the window is not made.
            if (msg == WM_NCCREATE)
                return FALSE;
            // Messages that arrive before WM_NCCREATE get the default handling, and creation is
            // refused once that message comes.
            return ::DefWindowProcW(hwnd, msg, wParam, lParam);
        }
        wnd = control;
    }
    // Controls made here are deleted here; one made by a proxy deletes itself.
    CQxCustomControl* ownDelete = nullptr;
    // Decided before the message is dispatched, because a control with m_bDeleteWithWindow may no
    // longer exist afterwards. ReleaseControlOwner sets that flag when it clears the proxy, which
    // prevents a second deletion here.
    if (msg == WM_NCDESTROY && wnd->IsKindOf(FW_RUNTIME_CLASS(CQxCustomControl))) {
        auto* control = static_cast<CQxCustomControl*>(wnd);
        if (!control->Dispatch().m_pOwningProxy && !control->m_bDeleteWithWindow)
            ownDelete = control;
    }
    LRESULT result = FwCallWndProc(wnd, hwnd, msg, wParam, lParam);
    // Must follow the dispatch, since the object still handles its window's last message; for
    // every other message the pointer is null and nothing happens.
    delete ownDelete;
    return result;
}
