#pragma once
// The control factory registry: every custom control class enters a static
// descriptor, and dialog templates naming a control by window class, alias
// or CLSID text get a real window class, the class's style bits and, for
// classes built on a predefined class, the control object before the window.
#include <windows.h>

#include <string>
#include <vector>

class CQxCustomControl;

typedef CQxCustomControl* (*QxControlFactory)(HWND hwnd);

// A table row's factory and the name of the control class it stands for
// (the C++ class name, e.g. L"CQNEditText"), by which the library that holds
// the concrete control installs its real factory later.
struct QxControlFactoryRef {
    QxControlFactoryRef(QxControlFactory function, const wchar_t* controlName = nullptr)
        : factory(function), name(controlName) {}
    QxControlFactory factory;
    const wchar_t* name;
};

// Predefined dialog classes as a template writes them: 0xFFFF, the ordinal.
inline constexpr wchar_t kQxButtonClass[] = {0xFFFF, 0x80, 0};
inline constexpr wchar_t kQxEditClass[] = {0xFFFF, 0x81, 0};
inline constexpr wchar_t kQxListBoxClass[] = {0xFFFF, 0x83, 0};
inline constexpr wchar_t kQxComboBoxClass[] = {0xFFFF, 0x85, 0};
inline bool IsOrdinalClass(const wchar_t* name) { return name && name[0] == 0xFFFF; }

class CQxControlClass {
public:
    enum Registry { kFirst, kAlternate };
    // windowClass: a name, one of the predefined classes above or null (a generated
    // "Qfex:" class). Keys and names are kept by pointer, not copied.
    CQxControlClass(const wchar_t* templateKey, const wchar_t* windowClass, QxControlFactoryRef factory,
                    UINT classStyle, DWORD itemStyle = 0, DWORD itemExStyle = 0, Registry registry = kFirst);
    ~CQxControlClass();
    CQxControlClass(const CQxControlClass&) = delete;
    CQxControlClass& operator=(const CQxControlClass&) = delete;

    BOOL EnsureRegistered(HINSTANCE instance);

    // The window class as a template item names it (null before a
    // generated class is made).
    const wchar_t* WindowClass() const { return m_pszWindowClass; }
    bool IsPredefined() const { return IsOrdinalClass(m_pszWindowClass); }
    const wchar_t* TemplateKey() const { return m_pszKey; }
    QxControlFactory Factory() const { return m_pfnFactory; }
    const wchar_t* ControlName() const { return m_pszControlName; }
    ATOM Atom() const { return m_atom; }
    DWORD ItemStyle() const { return m_dwItemStyle; }
    DWORD ItemExStyle() const { return m_dwItemExStyle; }

    DWORD m_dwFlags = 0;  // 0x1: not taken over when the alternate registry is activated

private:
    friend CQxControlClass* FindControlClassByAtom(ATOM atom);
    friend int InstallControlFactory(const wchar_t* controlName, QxControlFactory factory);
    const wchar_t* m_pszKey;
    const wchar_t* m_pszWindowClass;
    UINT m_nClassStyle;
    DWORD m_dwItemStyle;
    DWORD m_dwItemExStyle;
    QxControlFactory m_pfnFactory;
    const wchar_t* m_pszControlName;
    ATOM m_atom = 0;
    HINSTANCE m_hInstance = nullptr;
    std::wstring m_generatedName;
};

// What the dialog hands the registry for one template item.
struct QxControlItem {
    DWORD style = 0;
    DWORD exStyle = 0;
    // In: the class as the template gives it (a name or a predefined
    // ordinal); out on success: the window class to create.
    const wchar_t* className = nullptr;
    const wchar_t* title = nullptr;
    short x = 0, y = 0, cx = 0, cy = 0;
    HINSTANCE instance = nullptr;
};

// The template keys of both registries (CLSID texts and alias names).
std::vector<const wchar_t*> LibraryControlKeys();

// The concrete controls live in libraries above this one (controls/dialog,
// controls/list ...). Each installs its factories once at start-up; until
// then a row creates the plain base control. Returns how many rows of both
// registries now use factory (0: no row names that control).
int InstallControlFactory(const wchar_t* controlName, QxControlFactory factory);

// Descriptor lookups; null when not held.
CQxControlClass* FindControlClassByKey(const wchar_t* key);
CQxControlClass* FindControlClassByName(const wchar_t* windowClass);
CQxControlClass* FindControlClassByAtom(ATOM atom);

// True when the item's class is a registry key: the item then names the
// descriptor's window class with its style bits added, and control is the
// new control object for a class the library does not register (the dialog
// attaches it to the child once created), else null. False leaves the item
// as written.
bool ResolveTemplateControlClass(QxControlItem& item, CQxCustomControl** control);

// True when a window of the class can be created for the instance:
// ordinals, "{...}" names, existing classes, library classes (registered
// now) and well-formed "Qfex:" names.
bool IsWindowClassAvailable(const wchar_t* className, HINSTANCE instance);
// True when className is a library class and is (now) registered.
bool RegisterLibraryClassByName(const wchar_t* className, HINSTANCE instance);

// Initialises common-control classes once per process; true when all of
// flags are available.
bool InitCommonControlClasses(DWORD flags);
// The ICC_ flags of a common-control class, 0 for other names.
DWORD FindCommonControlClass(const wchar_t* className);
// How the library loads COMCTL32.DLL (replaceable so that loads can be seen).
typedef HMODULE (*QxLibraryLoader)(const char* name);
QxLibraryLoader SetCommonControlsLoader(QxLibraryLoader loader);

// Lets the alternate implementations take over their keys; once per process
// (library option 0x100). Mask bit 0 keeps the original numeric edit.
inline constexpr DWORD kQxExcludeAlternateEditValue = 0x1;
void ActivateAlternateControlClasses(DWORD exclusionMask);

// Subclasses hwnd to control (or only attaches it when the window is of a
// class the library registered) and enters it in the control map.
bool AttachControlWindow(CQxCustomControl* control, HWND hwnd);

// The window procedure of every class the library registers.
LRESULT CALLBACK QxControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The factory of every control class: a new T, attached to hwnd when given.
template <class T>
CQxCustomControl* CreateLibraryControl(HWND hwnd) {
    T* control = new T;
    if (hwnd && !AttachControlWindow(control, hwnd)) {
        delete control;
        return nullptr;
    }
    return control;
}
