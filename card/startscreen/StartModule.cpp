// The start-screen module: the program loads it at start-up (as PTADEFGM.DLL
// with sample sets, PTANULGM.DLL without) and shows its screen through
// GM_DoModalA.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "card/startscreen/StartModuleAbi.h"
#include "card/startscreen/StartScreenWindow.h"
#include "misc/core/Cp932.h"

namespace {
using namespace startmodule;

// Set at process attach; the dialog template is loaded from this module, not from the program.
HINSTANCE g_module = nullptr;
// Outlives a showing: the next screen starts with the value left here.
bool g_soundOn = true;
std::string g_infoText;  // code page 932, as the program hands it over
// Points at a local of GM_DoModalA, so it is set only while that screen's Run is going on.
CStartScreenWindow* g_shown = nullptr;

void WINAPI CallbackDone(Callback*, int action) {
    if (g_shown)
        g_shown->Finish(action);
}

// Its address goes out in GM_GetInfoData and in the screen's records, so it has to stay valid as
// long as the module is loaded.
Callback g_callback{&CallbackDone};

// "ポルタカード" in code page 932.
const std::string& DefaultTitle() {
    static const std::string title = qn::misc::Utf8ToCp932("ポルタカード");
    return title;
}
}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        ::DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" {

__declspec(dllexport) const char* WINAPI GM_GetTargetAppNameA() { return "PORTACD"; }

__declspec(dllexport) std::uint32_t WINAPI GM_GetVersion() { return kVersion; }

__declspec(dllexport) BOOL WINAPI GM_IsValidSound() { return TRUE; }

__declspec(dllexport) BOOL WINAPI GM_IsSoundEnabled() { return g_soundOn ? TRUE : FALSE; }

__declspec(dllexport) BOOL WINAPI GM_EnableSound(BOOL on) {
    g_soundOn = on != FALSE;
    // A screen already showing took its own copy of the flag, so its box is updated as well.
    if (g_shown)
        g_shown->ShowSound(g_soundOn);
    return TRUE;
}

// Returns the chosen action, or -1 for a closed screen and also when one is already showing.
// Without a request the flags go to a spare record and are dropped.
__declspec(dllexport) int WINAPI GM_DoModalA(HWND owner, int, int, Request* request) {
    Request spare{};
    Request& out = request ? *request : spare;
    // One screen at a time: the callback reaches the one shown.
    if (g_shown)
        return -1;
    // The info text is converted here, so a text set during a showing appears only in the next
    // one.
    CStartScreenWindow screen(g_module, owner, &g_callback, qn::misc::Cp932ToUtf16(g_infoText), g_soundOn);
    g_shown = &screen;
    const int result = screen.Run(out);
    g_shown = nullptr;
    return result;
}

// Without a buffer this returns the title's length, 12 bytes, not counting the NUL; the caller
// needs 13. With a buffer it returns the bytes copied: a size of 5 gives 4 bytes and a NUL.
__declspec(dllexport) int WINAPI GM_GetDefaultTitleA(char* buffer, int size) {
    const std::string& title = DefaultTitle();
    if (!buffer || size <= 0)
        return static_cast<int>(title.size());
    const std::size_t n = std::min(title.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, title.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

__declspec(dllexport) int WINAPI GM_GetInfoData(void* buffer, int size) {
    const ModuleInfo info{kInfoHeader, kVersion, &g_callback};
    if (!buffer || size < static_cast<int>(sizeof info))
        return 0;
    std::memcpy(buffer, &info, sizeof info);
    return static_cast<int>(sizeof info);
}

__declspec(dllexport) BOOL WINAPI GM_SetInfoData(const void* block, int size) {
    // {header, text, NUL}: anything else leaves the text as it was.
    std::uint32_t header = 0;
    // The least that passes is 5 bytes: a 4-byte header and the NUL of an empty text.
    if (!block || size < static_cast<int>(sizeof header) + 1)
        return FALSE;
    std::memcpy(&header, block, sizeof header);
    const char* text = static_cast<const char*>(block) + sizeof header;
    const std::size_t room = static_cast<std::size_t>(size) - sizeof header;
    // The NUL has to be found within the block, because the assignment below reads up to it.
    if (header != kInfoHeader || !std::memchr(text, '\0', room))
        return FALSE;
    g_infoText = text;
    return TRUE;
}

}  // extern "C"
