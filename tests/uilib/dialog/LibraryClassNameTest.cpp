/*
 * Checks the window class names the library generates: which spellings it accepts, how it writes
 * them, and how a window of such a class handles its font. The names contain this module's handle
 * in hex, so they are put together at run time.
 */
#include <gtest/gtest.h>

#include <string>

#include "uilib/dialog/LibraryClassName.h"

namespace {

// Lower case matters here, since the table below expects upper-case digits to be refused.
std::string Hex(UINT_PTR value) {
    char text[32];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

TEST(LibraryClassNameTest, AcceptedAndRefusedForms) {
    std::string inst = Hex(reinterpret_cast<UINT_PTR>(::GetModuleHandleA(nullptr)));
    struct Case {
        std::string name;
        bool accepted;
        bool registered = accepted;  // class names compare without case
    } cases[] = {
        {"Qfex:" + inst + ":8", true},
        {"Qfex:" + inst + ":3:0:6:0", true},
        {"Qfex:" + inst + ":8:0", false},         // three numbers
        {"Qfex:" + inst + ":8g", false},          // trailing non-hex
        {"Qfex:" + inst + ":8:", false},          // empty number
        {"Qfex:" + inst + ":8:0:0:0", false},     // written short by the library
        {"Qfex:" + inst + ":08", false},          // not as the library writes it
        {"Qfex:" + inst + ":A", false},           // upper case
        {"Qfex:" + inst + ":1:2:3:4:5:6", false}, // six numbers
        {"Qfex:", false},
        {"qfex:" + inst + ":8", false, true},
        {"Button", false, true},
    };
    // Row order matters: the first row leaves its class registered, which is why the "qfex:"
    // spelling is found later although it is refused. "Button" is found because the system
    // provides it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsLibraryClassNameAvailable(c.name.c_str()), c.accepted);
        WNDCLASSA info = {};
        EXPECT_EQ(::GetClassInfoA(::GetModuleHandleA(nullptr), c.name.c_str(), &info) != FALSE,
                  c.registered);
    }
}

TEST(LibraryClassNameTest, GeneratedClassKeepsItsFontAndNamesItsParts) {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    std::wstring name = MakeLibraryClassName(instance, CS_DBLCLKS, nullptr, nullptr, nullptr);
    std::string narrow(name.begin(), name.end());
    EXPECT_EQ(narrow, "Qfex:" + Hex(reinterpret_cast<UINT_PTR>(instance)) + ":" + Hex(CS_DBLCLKS));
    // Zeros before the last non-zero value are written out, while trailing ones are dropped, as in
    // the shorter name above.
    EXPECT_EQ(FormatLibraryClassName(0x400000, 8, 0, 0, 0x10), "Qfex:400000:8:0:0:10");
    HWND window = ::CreateWindowExA(0, narrow.c_str(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, instance, nullptr);
    ASSERT_NE(window, nullptr);
    HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // WM_SETFONT answers with the font held before: none at first, then the stock font when it is
    // cleared.
    EXPECT_EQ(::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0), 0);
    EXPECT_EQ(::SendMessageA(window, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    EXPECT_EQ(::SendMessageA(window, WM_SETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    ::DestroyWindow(window);
}

}  // namespace
