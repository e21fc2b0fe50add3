#pragma once
// What the listing window and its panes tell the file dialog that owns them:
// WM_NOTIFY with this record; the code goes in hdr.code.
#include <windows.h>

namespace filer {

struct FilerNotify {
    NMHDR hdr{};
    LONG_PTR v1 = 0, v2 = 0, v3 = 0, v4 = 0, v5 = 0;
};

enum FilerNotifyCode : int {
    kNotifyBusy = -9999,
    kNotifyIdle = -9998,
    kNotifyFolderName = -9997,   // v4: const wchar_t* name
    kNotifyStatusText = -9996,   // v3: 0 selection, 1 total, 2 library; v4: const wchar_t* text
    kNotifyItemReady = -9995,    // v1: const qn::vda::FilerItemPtr* (null: no item, or the up entry), v2: count
    kNotifyListMenu = -9994,     // v1, v2: screen point
    kNotifyTreeMenu = -9993,     // v1, v2: screen point
    kNotifyAccept = -9992,       // v1: const qn::vda::FilerItemPtr*, v2: count, v3: kind
    kNotifyFolderListed = -9990,
    kNotifyMayRun = -9989,       // v2: operation; the owner sets v1 non-zero to allow
    kNotifyOperationDone = -9987,  // v1: HRESULT, v2: operation kind
    kNotifyViewChanged = -9986,  // v3: view mode (qn::vda::FilerViewMode), v5: kTreeHidden or kTreeShown
    kNotifyStateChanged = -9985,
    kNotifyChar = -9984,
};

// Operations asked of the owner before they run.
enum FilerOperationAsked : int {
    kAskCopy = 0, kAskCut = 1, kAskPaste = 2, kAskRename = 3, kAskDelete = 4, kAskNewFolder = 5, kAskOpen = 6,
};

// Bits of the disabled-operation mask (GetDisabledOps).
enum FilerDisabled : int {
    kNoCopy = 0x1, kNoCut = 0x2, kNoPasteInto = 0x4, kNoRename = 0x8, kNoDelete = 0x10, kNoSendTo = 0x20,
    kNotOneOpenable = 0x40, kNothingSelected = 0x80, kListEmpty = 0x100,
};

}  // namespace filer
