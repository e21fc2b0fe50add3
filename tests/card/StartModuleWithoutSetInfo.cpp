// A start-screen module that lacks GM_SetInfoData: the program must refuse it.
#include <windows.h>

#include <cstdint>

#include "card/startscreen/StartModuleAbi.h"

extern "C" {
// The name and the shared kVersion are both filled in and the other exports are simple stubs,
// which leaves the absent function as the reason for a refusal.
__declspec(dllexport) const char* WINAPI GM_GetTargetAppNameA() { return "PORTACD"; }
__declspec(dllexport) std::uint32_t WINAPI GM_GetVersion() { return startmodule::kVersion; }
__declspec(dllexport) BOOL WINAPI GM_IsValidSound() { return TRUE; }
__declspec(dllexport) BOOL WINAPI GM_IsSoundEnabled() { return TRUE; }
__declspec(dllexport) BOOL WINAPI GM_EnableSound(BOOL) { return TRUE; }
// Returns 6 at once, without opening a window or writing to the request.
__declspec(dllexport) int WINAPI GM_DoModalA(HWND, int, int, startmodule::Request*) { return 6; }
__declspec(dllexport) int WINAPI GM_GetDefaultTitleA(char*, int) { return 0; }
__declspec(dllexport) int WINAPI GM_GetInfoData(void*, int) { return 0; }
}
