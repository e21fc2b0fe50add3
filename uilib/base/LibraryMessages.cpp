/*
 * Gives out window message numbers obtained from RegisterWindowMessageA, which returns the same
 * number for the same string to every program in the session. Each public function passes its
 * index to Registered, which fills one shared array on first use. A static object walks through
 * the indexes at start-up, so later calls normally just read the array.
 */
#include "uilib/base/LibraryMessages.h"

namespace {

enum Index { kQuery, kMulti, kResDll, kProcess, kManager, kTray, kControl, kColorInfo, kAdd, kRemove, kCopy, kRemoveAll, kCount };

// The order must follow Index, because the index alone picks the string.
const char* const kNames[kCount] = {
    "WM_QUERYMULTIEXEC", "WM_MULTIEXEC", "WM_CSTMRESDLL", "QFX_WM_TSR_PROCESS", "QFX_WM_TSR_MANAGER",
    "QFX_WM_TSR_TRAYICON", "Qfex Window Message for Getting IQxCtrl", "WM_TCT_COLORINFOCHANGED",
    "WM_TCT_ADDCOLOR", "WM_TCT_REMOVECOLOR", "WM_TCT_COPY", "WM_TCT_REMOVEALL"};

// Function-local so that other static initialisers may ask first.
UINT Registered(Index index) {
    static UINT numbers[kCount] = {};
    // Zero marks a slot not yet filled; a failed registration also gives zero, so the next call
    // tries again.
    if (!numbers[index])
        numbers[index] = ::RegisterWindowMessageA(kNames[index]);
    return numbers[index];
}

struct RegisterAtStart {
    RegisterAtStart() {
        for (int i = 0; i < kCount; ++i)
            Registered(static_cast<Index>(i));
    }
} g_registerAtStart;

}  // namespace

UINT QxMsgQueryMultiExec() { return Registered(kQuery); }
UINT QxMsgMultiExec() { return Registered(kMulti); }
UINT QxMsgCustomResDll() { return Registered(kResDll); }
UINT QxMsgTsrProcess() { return Registered(kProcess); }
UINT QxMsgTsrManager() { return Registered(kManager); }
UINT QxMsgTsrTrayIcon() { return Registered(kTray); }
UINT QxMsgGetControl() { return Registered(kControl); }
UINT QxMsgColorInfoChanged() { return Registered(kColorInfo); }
UINT QxMsgAddColor() { return Registered(kAdd); }
UINT QxMsgRemoveColor() { return Registered(kRemove); }
UINT QxMsgCopyColors() { return Registered(kCopy); }
UINT QxMsgRemoveAllColors() { return Registered(kRemoveAll); }
