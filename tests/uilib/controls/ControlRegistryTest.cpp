/*
 * Turns dialog-template class strings (a CLSID, an alias or a plain window class name) into window
 * classes and checks the outcome. Resolve sends one key through ResolveTemplateControlClass and
 * returns the class, the styles and, for some rows, a control object made before its window; the
 * caller must delete that object or attach it to a window. Descriptors, installed factories, the
 * common-controls loader and the alternate-class option are shared by the whole process, so what
 * one test changes can reach the next. The last two tests come from outside, through a dialog
 * template and through a control container.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "ControlTestSupport.h"
#include "uilib/dialog/LibraryClassName.h"
#include "uilib/controls/ComboBoxEx.h"
#include "uilib/controls/QxControlClass.h"
#include "uilib/base/SystemLibrary.h"
#include "uilib/dialog/QxDialog.h"

namespace {

// A null name gives the module of the executable. Registering, creating and looking up must use
// the same handle, because window classes are kept per module.
HINSTANCE Module() { return ::GetModuleHandleA(nullptr); }

// Makes a class comparable as text. An ordinal class has its number in the second unit, so
// {0xFFFF, 0x80, 0} becomes "#128"; a null name becomes "(null)", so that a failed comparison can
// still be printed.
std::wstring ClassText(const wchar_t* name) {
    if (IsOrdinalClass(name))
        return L"#" + std::to_wstring(name[1]);
    return name ? name : L"(null)";
}

// The class name is copied as text and doesn't depend on the item after Resolve returns. The
// control is a raw pointer that this struct doesn't free.
struct Resolved {
    bool ok;
    std::wstring className;
    DWORD style, exStyle;
    CQxCustomControl* control;
};

// The item works in both directions: the key goes in as its class name, and the class to create is
// read back from the same field, together with the changed styles.
Resolved Resolve(const wchar_t* key, DWORD style = WS_CHILD) {
    QxControlItem item;
    item.className = key;
    item.style = style;
    item.instance = Module();
    // Starts as a non-null dummy, so that a null result proves the call wrote the pointer, also
    // when it returns false. Without this, a forgotten write could pass for "no object".
    CQxCustomControl* control = reinterpret_cast<CQxCustomControl*>(1);
    bool ok = ResolveTemplateControlClass(item, &control);
    return {ok, ClassText(item.className), item.style, item.exStyle, control};
}

// A false result leaves the class name as it came in, as for "Button" or an unknown CLSID. A true
// result replaces it: "QNLineStyleList10" comes back as ordinal class #131, its style grows from
// WS_CHILD to WS_CHILD | 0xA00151, and an object is already there.
TEST(ControlRegistryTest, TemplateKeysBecomeWindowClasses) {
    struct Case {
        const char* label;
        const wchar_t* key;
        bool ok;
        const wchar_t* className;
        DWORD addedStyle, exStyle;
        // True where the row leads to a predefined class, whose window procedure knows nothing of
        // library controls, so the object has to be made first. For the QN classes it is made when
        // the window is.
        bool objectFirst;
    } cases[] = {
        {"CLSID of the text edit", L"{9D1E8628-ACF6-11D0-8930-00C04FDD6BD4}", true, L"QNEditText10", 0, 0, false},
        {"CLSID in lower case", L"{9d1e8628-acf6-11d0-8930-00c04fdd6bd4}", true, L"QNEditText10", 0, 0, false},
        {"CLSID of a select with border", L"{9C55C983-AEB0-11D1-BE74-0020AF9CADDB}", true, L"QNColorSelect10",
         WS_BORDER, WS_EX_CLIENTEDGE, false},
        {"alias of a list box", L"QNLineStyleList10", true, L"#131", 0xA00151, 0, true},
        {"CLSID of a combo", L"{245E2123-03D5-11CF-96D6-0020AFD806F4}", true, L"#133", 0x200252, 0, true},
        {"window class only", L"QNBitmapButton10", false, L"QNBitmapButton10", 0, 0, false},
        {"foreign CLSID", L"{00000000-0000-0000-0000-000000000001}", false,
         L"{00000000-0000-0000-0000-000000000001}", 0, 0, false},
        {"system class", L"Button", false, L"Button", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Resolved r = Resolve(c.key);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.className, c.className);
        // Added bits join the style the template gave; they don't replace it.
        EXPECT_EQ(r.style, WS_CHILD | c.addedStyle);
        EXPECT_EQ(r.exStyle, c.exStyle);
        EXPECT_EQ(r.control != nullptr, c.objectFirst);
        // No window has taken the object over, so it is freed here. Rows without an object delete
        // null, which does nothing.
        delete r.control;
    }
}

TEST(ControlRegistryTest, LibraryClassIsRegisteredOnceAndReused) {
    EventRecorder parent;
    ASSERT_TRUE(CreateParent(parent));
    // Only the flag is used and the control pointer is dropped; for this key the table above
    // expects no object, so nothing is lost.
    ASSERT_TRUE(Resolve(L"{9D1E8628-ACF6-11D0-8930-00C04FDD6BD4}").ok);
    CQxControlClass* descriptor = FindControlClassByName(L"QNEditText10");
    ASSERT_NE(descriptor, nullptr);
    // A non-zero atom shows that resolving the key also registered the window class.
    ATOM atom = descriptor->Atom();
    ASSERT_NE(atom, 0);
    ASSERT_TRUE(Resolve(L"{9D1E8628-ACF6-11D0-8930-00C04FDD6BD4}").ok);
    EXPECT_EQ(descriptor->Atom(), atom);
    EXPECT_EQ(FindControlClassByAtom(atom), descriptor);
    HWND windows[2];
    for (HWND& w : windows) {
        w = ::CreateWindowExA(0, "QNEditText10", "", WS_CHILD, 0, 0, 50, 20, parent.m_hWnd, nullptr, Module(), nullptr);
        ASSERT_NE(w, nullptr);
        // The window's class atom ties it to the descriptor: both windows come from the one
        // registration, not from a second class.
        EXPECT_EQ(::GetClassWord(w, GCW_ATOM), atom);
        // The class's window procedure made a control for it.
        EXPECT_NE(FindControlDispatch(w), nullptr);
    }
    // The class is shared, but each window has a control object of its own.
    EXPECT_NE(FindControlDispatch(windows[0]), FindControlDispatch(windows[1]));
    parent.DestroyWindow();
}

// Follows the order needed for a predefined class: resolve, create the window with the resolved
// style, attach the object, then let the window own it.
TEST(ControlRegistryTest, PredefinedClassControlExistsBeforeItsWindow) {
    EventRecorder parent;
    ASSERT_TRUE(CreateParent(parent));
    Resolved r = Resolve(L"QNLineStyleList10");
    ASSERT_TRUE(r.ok);
    ASSERT_NE(r.control, nullptr);
    EXPECT_EQ(r.control->m_hWnd, nullptr);
    EXPECT_EQ(r.style, WS_CHILD | 0xA00151u);
    HWND list = ::CreateWindowExA(0, "ListBox", "", r.style, 0, 0, 80, 80, parent.m_hWnd, nullptr, Module(), nullptr);
    ASSERT_NE(list, nullptr);
    // CreateWindowExA made an ordinary list box that knows nothing of the object; attaching is
    // what makes the lookup below find it.
    ASSERT_TRUE(AttachControlWindow(r.control, list));
    // Hands the object's lifetime to the window, which is why no delete follows. Without it the
    // object would be left over when the parent goes.
    r.control->m_bDeleteWithWindow = true;
    EXPECT_EQ(FindControlDispatch(list), r.control->GetControlDispatch());
    // Still a list box underneath.
    EXPECT_EQ(::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x")), 0);
    EXPECT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
    parent.DestroyWindow();
    // The handle is dead by now and serves only as a lookup key; the entry must have gone with the
    // window.
    EXPECT_EQ(FindControlDispatch(list), nullptr);
}

// A control built in a library above this one, installed by name.
class InstalledListControl : public CQxCustomControl {};

// The factory is matched by the control's name, and the result is the number of rows it was put
// into. Nothing takes it out again, so it stays in place for tests that run later in the process.
TEST(ControlRegistryTest, InstalledFactoryServesEveryRowOfItsControl) {
    // Two rows (the CLSID key and the alias) stand for the arrow style list.
    EXPECT_EQ(InstallControlFactory(L"CQNArrowStyleList", &CreateLibraryControl<InstalledListControl>), 2);
    EXPECT_EQ(InstallControlFactory(L"CQNNoSuchControl", &CreateLibraryControl<InstalledListControl>), 0);
    // A null factory is refused and doesn't clear the one installed above: the loop below still
    // gets an InstalledListControl for both keys.
    EXPECT_EQ(InstallControlFactory(L"CQNArrowStyleList", nullptr), 0);
    for (const wchar_t* key : {L"QNArrowStyleList10", L"{388FF919-B467-11CF-9DD7-00A0240CEBEF}"}) {
        Resolved r = Resolve(key);
        ASSERT_TRUE(r.ok);
        ASSERT_NE(r.control, nullptr);
        EXPECT_NE(dynamic_cast<InstalledListControl*>(r.control), nullptr);
        delete r.control;
    }
    // Other rows keep the base control.
    Resolved other = Resolve(L"QNLineStyleList10");
    ASSERT_NE(other.control, nullptr);
    EXPECT_EQ(dynamic_cast<InstalledListControl*>(other.control), nullptr);
    delete other.control;
}

// A CLSID counts as available even if no row knows it, unlike a plain name, which must belong to a
// class that exists or can be registered on the spot.
TEST(ControlRegistryTest, WindowClassAvailability) {
    char module[32];
    // A 64-bit handle takes at most 16 hex digits and a terminator, so 32 characters are enough.
    std::snprintf(module, sizeof module, "%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(Module())));
    std::string qfex = std::string("Qfex:") + module + ":8";
    struct Case {
        std::string name;
        bool available;
    } cases[] = {
        {"Button", true},
        {"{00000000-0000-0000-0000-000000000001}", true},
        {"QNDIBLabel10", true},  // a library class, registered now
        {qfex, true},
        {qfex + ":0", false},    // three numbers
        {qfex + "g", false},     // trailing non-hex character
        {"Qfex:", false},
        {"NoSuchClass", false},
    };
    // An ordinal class in template form: the 0xFFFF marker, the number 0x80, then a terminator.
    const wchar_t ordinal[] = {0xFFFF, 0x80, 0};
    EXPECT_TRUE(IsWindowClassAvailable(ordinal, Module()));
    EXPECT_FALSE(IsWindowClassAvailable(nullptr, Module()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Widening character by character is correct only because these names are plain ASCII.
        std::wstring wide(c.name.begin(), c.name.end());
        EXPECT_EQ(IsWindowClassAvailable(wide.c_str(), Module()), c.available);
    }
    WNDCLASSA wc;
    // Asks Windows itself, so that "available" means a class that CreateWindow can really use. The
    // generated name must be found as well, though only its text was passed in.
    EXPECT_TRUE(::GetClassInfoA(Module(), "QNDIBLabel10", &wc));
    EXPECT_TRUE(::GetClassInfoA(Module(), qfex.c_str(), &wc));
}

TEST(ControlRegistryTest, DescriptorWithoutWindowClassGetsAGeneratedClass) {
    // Constructing a descriptor is enough to enter its key in the registry. It has no window class
    // name, so one has to be derived from the module and the class style.
    CQxControlClass generated(L"QxTestGeneratedKey", nullptr, &CreateLibraryControl<TestControl>, CS_DBLCLKS);
    Resolved r = Resolve(L"QxTestGeneratedKey");
    ASSERT_TRUE(r.ok);
    // Uses the descriptor's own style, CS_DBLCLKS, and the same module; a difference in either
    // would give another name and the comparison would fail.
    std::string expected = FormatLibraryClassName(reinterpret_cast<UINT_PTR>(Module()), CS_DBLCLKS, 0, 0, 0);
    EXPECT_EQ(r.className, std::wstring(expected.begin(), expected.end()));
    WNDCLASSA wc;
    EXPECT_TRUE(::GetClassInfoA(Module(), expected.c_str(), &wc));
    // Not a class the library registers itself: the object comes first.
    EXPECT_NE(r.control, nullptr);
    delete r.control;
}

// The inner block ends the descriptor's life, so that the lookups before and after its closing
// brace show what the destructor undoes.
TEST(ControlRegistryTest, DestroyedDescriptorLeavesTheRegistry) {
    ATOM atom = 0;
    {
        CQxControlClass temporary(L"QxTestTemporaryKey", L"QxTestTemporary", &CreateLibraryControl<TestControl>, 0);
        // The lower-case spelling is deliberate: keys are compared without regard to case.
        EXPECT_EQ(FindControlClassByKey(L"qxtesttemporarykey"), &temporary);
        ASSERT_TRUE(RegisterLibraryClassByName(L"QxTestTemporary", Module()));
        // Kept outside the block, because the descriptor can't be asked for it once destroyed.
        atom = temporary.Atom();
        ASSERT_NE(atom, 0);
    }
    EXPECT_EQ(FindControlClassByKey(L"QxTestTemporaryKey"), nullptr);
    EXPECT_EQ(FindControlClassByName(L"QxTestTemporary"), nullptr);
    EXPECT_EQ(FindControlClassByAtom(atom), nullptr);
    WNDCLASSA wc;
    // The window class is gone too, not just the registry entry. Windows refuses to unregister a
    // class that still has windows, so this test creates none.
    EXPECT_FALSE(::GetClassInfoA(Module(), "QxTestTemporary", &wc));
    EXPECT_FALSE(RegisterLibraryClassByName(L"QxTestTemporary", Module()));
}

int g_comctlLoads = 0;
// Counts the calls and then does the real loading, so the class under test still becomes usable.
HMODULE CountingLoader(const char* name) {
    ++g_comctlLoads;
    return LoadSystemLibrary(name);
}

TEST(ControlRegistryTest, CommonControlClassIsInitialisedOnce) {
    CQxControlClass comboEx(L"QxTestComboEx", L"ComboBoxEx32", &CreateLibraryControl<TestControl>, 0);
    // The loader is shared by the process, so the previous one is kept and put back below. The
    // checks in between are EXPECT, not ASSERT, so a failure can't leave the test before that.
    QxLibraryLoader previous = SetCommonControlsLoader(&CountingLoader);
    g_comctlLoads = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Resolved r = Resolve(L"QxTestComboEx");
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.className, L"ComboBoxEx32");
        EXPECT_NE(r.control, nullptr);  // a system class: the object comes first
        delete r.control;
    }
    // Two rounds, one load: the second Resolve finds the class already initialised.
    EXPECT_EQ(g_comctlLoads, 1);
    WNDCLASSA wc;
    EXPECT_TRUE(::GetClassInfoA(nullptr, "ComboBoxEx32", &wc));
    SetCommonControlsLoader(previous);
    // The lookup ignores case. "ComboBox" gives 0 because it is a class of USER, not of the common
    // controls library.
    EXPECT_EQ(FindCommonControlClass(L"comboboxex32"), static_cast<DWORD>(ICC_USEREX_CLASSES));
    EXPECT_EQ(FindCommonControlClass(L"ComboBox"), 0u);
}

// Activation is once per process: the states before and after are checked
// in one test, and a process that has activated already skips these.
TEST(ControlRegistryTest, TheWideComboIsFoundByNameOnceEntered) {
    // The program enters it at start-up; nothing else there links its record.
    const CFwRuntimeClass* record = EnterComboBoxExClass();
    ASSERT_NE(record, nullptr);
    // The name lookup must return the very record that entering the class handed out, which the
    // pointer comparison checks.
    EXPECT_EQ(FwFindRuntimeClass("CComboBoxEx"), record);
    EXPECT_TRUE(record->IsDerivedFrom(FW_RUNTIME_CLASS(CFwComboBox)));
    EXPECT_EQ(record->m_wSchema, 0xFFFFu);
    EXPECT_EQ(record->CreateObject(), nullptr) << "not creatable by name";
}

TEST(ControlRegistryTest, AlternateClassesTakeOverAfterActivation) {
    if (GetLibraryOptions() & kQxOptionAlternateClasses)
        GTEST_SKIP() << "activated earlier in this process";
    Resolved menuButton = Resolve(L"QNPopupMenuButton10");
    EXPECT_FALSE(menuButton.ok);
    ASSERT_NE(FindControlClassByName(L"QNPopupMenuButton10"), nullptr);
    EXPECT_EQ(ClassText(FindControlClassByName(L"QNPopupMenuButton10")->WindowClass()), L"QNPopupMenuButton10");
    // Before activation this CLSID leads to the library's own class; the table below expects the
    // same key to give #129 afterwards.
    Resolved editValue = Resolve(L"{145E2023-03D5-11CF-96D6-0020AFD806F4}");
    EXPECT_TRUE(editValue.ok);
    EXPECT_EQ(editValue.className, L"QNEditValue10");

    // With 0 nothing is excluded, so the CLSID and the alias of the edit value both change over.
    ActivateAlternateControlClasses(0);
    EXPECT_TRUE(GetLibraryOptions() & kQxOptionAlternateClasses);
    struct Case {
        // The new targets are the predefined classes #128 (button) and #129 (edit), so the object
        // now comes before the window for these keys.
        const wchar_t* key;
        const wchar_t* className;
        DWORD addedStyle;
    } cases[] = {
        {L"QNPopupMenuButton10", L"#128", 0},
        {L"{145E2023-03D5-11CF-96D6-0020AFD806F4}", L"#129", 0x800082},
        {L"QNEditValue10", L"#129", 0x800082},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key, c.key + std::wcslen(c.key)));
        Resolved r = Resolve(c.key);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.className, c.className);
        EXPECT_EQ(r.style, WS_CHILD | c.addedStyle);
        EXPECT_NE(r.control, nullptr);
        delete r.control;
    }
}

// If the test above has activated the classes in the same process, this one skips; to run its body
// it needs a process of its own, for instance through a test filter.
TEST(ControlRegistryTest, ExcludedAlternateEditKeepsTheOriginal) {
    if (GetLibraryOptions() & kQxOptionAlternateClasses)
        GTEST_SKIP() << "activated earlier in this process";
    // The exclusion covers only the CLSID of the edit value. Its alias "QNEditValue10" still
    // changes to #129, and the menu button to #128.
    ActivateAlternateControlClasses(kQxExcludeAlternateEditValue);
    struct Case {
        const wchar_t* key;
        const wchar_t* className;
    } cases[] = {
        {L"{145E2023-03D5-11CF-96D6-0020AFD806F4}", L"QNEditValue10"},
        {L"QNEditValue10", L"#129"},
        {L"QNPopupMenuButton10", L"#128"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key, c.key + std::wcslen(c.key)));
        Resolved r = Resolve(c.key);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.className, c.className);
        delete r.control;
    }
}

}  // namespace

#include "uilib/controls/QxControlFactories.h"

namespace {

TEST(ControlDialogTest, TemplateItemsBecomeLibraryControls) {
    InstallControlFactories();
    CQxDialog dialog;
    ASSERT_TRUE(dialog.Create(7001));
    HWND edit = ::GetDlgItem(dialog.m_hWnd, 100);
    HWND list = ::GetDlgItem(dialog.m_hWnd, 101);
    HWND button = ::GetDlgItem(dialog.m_hWnd, 102);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(button, nullptr);
    char name[64];
    // Item 101 keeps the predefined class "ListBox" and yet has a control attached, while the
    // other two windows belong to library classes.
    struct Case {
        HWND window;
        const char* className;
    } cases[] = {{edit, "QNEditText10"}, {list, "ListBox"}, {button, "QNDIBButton10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        ::GetClassNameA(c.window, name, sizeof name);
        EXPECT_STREQ(name, c.className);
        EXPECT_NE(FindControlDispatch(c.window), nullptr);
    }
    // The list-box bits (the dialog turns the border into a client edge and
    // the scroll bar shows only when needed).
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrA(list, GWL_STYLE)) & 0x151u, 0x151u);
    // The dialog-init record went to the control.
    ::GetWindowTextA(edit, name, sizeof name);
    EXPECT_STREQ(name, "Hello");
    dialog.DestroyWindow();
    // The edit's handle is no longer valid and is only used as a key: destroying the dialog must
    // also remove its children from the lookup.
    EXPECT_EQ(FindControlDispatch(edit), nullptr);
    EXPECT_EQ(FindControlDispatch(list), nullptr);
}

}  // namespace

#include "framework/FwDefs.h"
#include "framework/FwFile.h"
#include "framework/FwOleControlContainer.h"
#include "framework/FwOleControlSite.h"
#include "uilib/controls/QxControlProxy.h"

namespace {

TEST(ControlDialogTest, ControlContainerMakesLibraryControlsByClsid) {
    InstallControlFactories();
    EventRecorder parent;
    ASSERT_TRUE(CreateParent(parent));
    CFwOleControlContainer* container = FwEnsureControlContainer(&parent);
    ASSERT_NE(container, nullptr);
    CLSID clsid;
    ASSERT_EQ(::CLSIDFromString(L"{9D1E8628-ACF6-11D0-8930-00C04FDD6BD4}", &clsid), S_OK);
    // Count prefix 0, extents 0 and 0, stock mask Caption, caption "Hello".
    BYTE persisted[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 5, 'H', 'e', 'l', 'l', 'o'};
    // The stream is 22 bytes: four little-endian 32-bit values, a length byte of 5 and the five
    // characters. No version precedes the extents.
    CFwMemFile file(persisted, sizeof persisted);
    // The window text given here is "start", so reading "Hello" further down proves that the
    // stream was loaded into the control.
    ASSERT_TRUE(container->CreateControl(nullptr, clsid, "start", WS_VISIBLE, RECT{5, 5, 105, 25}, 77, &file,
                                         WM_OCC_LOADFROMSTREAM));
    CFwOleControlSite* site = container->FindSite(77);
    ASSERT_NE(site, nullptr);
    HWND hwnd = site->GetSafeHwnd();
    char name[32] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    EXPECT_STREQ(name, "QNEditText10");
    EXPECT_EQ(::GetDlgCtrlID(hwnd), 77);
    CQxControlProxy proxy;
    // The proxy is pointed by hand at a window and site it didn't create.
    proxy.m_hWnd = hwnd;
    proxy.m_pCtrlSite = site;
    CString text;
    proxy.GetProperty(kQxDispidText, VT_BSTR, &text);
    EXPECT_STREQ(text, "Hello");
    // Both borrowed pointers are taken out before the parent destroys the control, so the proxy
    // isn't left holding a dead window or site.
    proxy.m_hWnd = nullptr;
    proxy.m_pCtrlSite = nullptr;
    parent.DestroyWindow();
    EXPECT_EQ(FindControlDispatch(hwnd), nullptr);
}

}  // namespace
