/*
 * Answers questions about the running system (its version, the version of a system library,
 * whether visual styles apply) and adds small helpers for clamping, focus rectangles and the mouse
 * wheel. Version facts are read once and kept in function-local statics, while the theme state,
 * the library options and the wheel setting are read afresh on each call. IsVisualStyleActive
 * combines both kinds.
 */
#include "uilib/base/SystemHelpers.h"

#include <shlwapi.h>

#include <string>

#include "uilib/dialog/QxDialog.h"
#include "uilib/base/SystemLibrary.h"

namespace {

// The theme library comes from the system folder, never along the search path.
BOOL ThemeActive() {
    HMODULE theme = LoadSystemLibrary("uxtheme.dll");
    if (!theme)
        return FALSE;
    using ThemeQuery = BOOL(WINAPI*)();
    auto isAppThemed = GetLibraryProc<ThemeQuery>(theme, "IsAppThemed");
    auto isThemeActive = GetLibraryProc<ThemeQuery>(theme, "IsThemeActive");
    // Both exports must exist and agree; they are called before FreeLibrary because the pointers
    // may die with the library.
    BOOL active = isAppThemed && isThemeActive && isAppThemed() && isThemeActive();
    ::FreeLibrary(theme);
    return active;
}

OSVERSIONINFOA SystemVersion() {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    // A failed query gives an all-zero record, which OsVersionCode turns into 0 and IsOldSystem
    // takes for Win32s, whose platform id is 0.
    if (!::GetVersionExA(&info))
        info = {};
    return info;
}

}  // namespace

int OsVersionCode(DWORD platformId, DWORD major, DWORD minor) {
    if (platformId != VER_PLATFORM_WIN32_NT || major < 4)
        return 0;
    if (major == 4)
        return 1;
    if (major == 5 && minor == 0)
        return 2;
    return 3;
}

int GetOsVersionCode() {
    static const int code = [] {
        OSVERSIONINFOA info = SystemVersion();
        return OsVersionCode(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
    }();
    return code;
}

BOOL IsNtSystem() { return GetOsVersionCode() != 0; }
BOOL IsXPOrLater() { return GetOsVersionCode() > 2; }

BOOL IsOldSystem() {
    static const BOOL old = [] {
        OSVERSIONINFOA info = SystemVersion();
        return static_cast<BOOL>(info.dwPlatformId == VER_PLATFORM_WIN32s ||
                                 (info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion < 4));
    }();
    return old;
}

DWORD GetDllVersion(const char* fileName) {
    HMODULE module = LoadSystemLibrary(fileName);
    if (!module)
        return 0;
    DWORD version = 0;
    auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(reinterpret_cast<void*>(::GetProcAddress(module, "DllGetVersion")));
    if (getVersion) {
        DLLVERSIONINFO info = {};
        info.cbSize = sizeof info;  // the 20-byte record
        if (SUCCEEDED(getVersion(&info)))
            version = (info.dwMajorVersion << 16) | (info.dwMinorVersion & 0xFFFF);
    }
    ::FreeLibrary(module);
    return version;
}

BOOL IsComCtl6OrLater() {
    static const DWORD version = GetDllVersion("comctl32.dll");
    // Version 5.82 packs to 0x50052 and fails; 6.0 packs to 0x60000 and passes.
    return version > 0x5FFFF;
}

BOOL IsClassicMode() { return (GetLibraryOptions() & kQxOptionClassic) != 0; }

BOOL IsVisualStyleActiveFor(DWORD options) {
    // The cheap option tests come first, so the theme library is loaded only when everything else
    // already allows visual styles.
    return !(options & kQxOptionClassic) && (options & kQxOptionAlternateClasses) && IsXPOrLater() &&
           IsComCtl6OrLater() && ThemeActive();
}

BOOL IsVisualStyleActive() { return IsVisualStyleActiveFor(GetLibraryOptions()); }

int ClampInt(int value, int a, int b) {
    int low = a < b ? a : b;
    int high = a < b ? b : a;
    return value < low ? low : (value > high ? high : value);
}

// With value 0x12345, a 0x1000A and b 0x10064, the low words are 9029, 10 and 100; the clamp gives
// 100 and the result is 0x10064. If the low words of a and b are equal, b supplies the high word.
int ClampShort(int value, int a, int b) {
    short v = static_cast<short>(value);
    short sa = static_cast<short>(a);
    short sb = static_cast<short>(b);
    int low = sa < sb ? a : b;
    short sLow = static_cast<short>(low);
    short sHigh = sa < sb ? sb : sa;
    short clamped = v < sLow ? sLow : (v > sHigh ? sHigh : v);
    // The WORD cast keeps a negative result from spreading its sign into the high word.
    return static_cast<int>((static_cast<unsigned>(low) & 0xFFFF0000u) | static_cast<WORD>(clamped));
}

// DrawFocusRect draws by XOR, so a second call with the same arguments erases the rectangle.
BOOL DrawFocusRectColored(HDC dc, const RECT* rect, COLORREF text, COLORREF back) {
    COLORREF oldText = ::SetTextColor(dc, text);
    COLORREF oldBack = ::SetBkColor(dc, back);
    BOOL drawn = ::DrawFocusRect(dc, rect);
    ::SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBack);
    return drawn;
}

UINT GetWheelScrollLines() {
    UINT lines = 3;
    if (!::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        lines = 3;
    return lines;
}
