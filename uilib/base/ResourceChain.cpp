/*
 * Serves resources to the rest of the library from a list of add-on modules, with the framework's
 * own lookup as the last resort. A chain string is found in two steps: FindResourceModule picks
 * the module that holds the string's block, and LoadModuleStringW cuts the string out of it. The
 * bitmap, icon and menu loaders take a module the caller has already picked and either call the
 * system loader or build the object from the raw bytes, which they get through LockResourceData.
 */
#include "uilib/base/ResourceChain.h"

#include "framework/FwState.h"
#include "uilib/base/QxResourceModuleList.h"
#include "uilib/base/QxWinApp.h"
#include "uilib/text/WideString.h"

namespace {

CQxResourceModuleList* AppChain() {
    CQxWinApp* app = CQxWinApp::GetQxApp();
    return app ? app->GetResourceModules() : nullptr;
}

// Win9x cannot run the system loaders on data-file modules.
bool NeedsRawLoad(HMODULE module) {
    // GetVersion sets its top bit on Win9x, and a handle loaded as a data file has its lowest bit
    // set, so 0x00400001 needs the raw path there and 0x00400000 does not.
    return (::GetVersion() & 0x80000000u) != 0 && (reinterpret_cast<ULONG_PTR>(module) & 1) != 0;
}

}  // namespace

HMODULE FindResourceModule(LPCSTR name, LPCSTR type) {
    if (CQxResourceModuleList* chain = AppChain()) {
        for (CQxResourceModule* entry = chain->GetHead(); entry; entry = entry->GetNext()) {
            // An entry that yields no handle is passed over, so it cannot hide a later module.
            HMODULE module = entry->EnsureLoaded();
            if (module && ::FindResourceA(module, name, type))
                return module;
        }
    }
    return FwFindResourceInstance(name, type);
}

HMODULE LoadResourceModule(const char* path) {
    if (CQxResourceModuleList* chain = AppChain())
        return chain->Load(path);
    // Loading as a data file runs no code of the module and marks the handle's lowest bit, which
    // NeedsRawLoad tests.
    return ::LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

BOOL UnloadResourceModule(HMODULE module) {
    if (CQxResourceModuleList* chain = AppChain())
        return chain->UnloadByHandle(module);
    return module ? ::FreeLibrary(module) : FALSE;
}

bool LoadModuleStringW(HMODULE module, UINT id, std::wstring& text) {
    DWORD size = 0;
    // Strings are stored in blocks of 16, numbered from 1: id 1000 is entry 8 of block 63 (1000 >>
    // 4 is 62, plus 1).
    auto* data = static_cast<const WORD*>(
        LockResourceData(module, MAKEINTRESOURCEA((id >> 4) + 1), MAKEINTRESOURCEA(6), &size));
    if (!data)
        return false;
    const WORD* end = data + size / sizeof(WORD);
    const WORD* p = data;
    for (UINT i = 0; i < (id & 15); ++i) {
        if (p >= end)
            return false;
        // An entry is a length word followed by that many characters without a terminator; an
        // empty entry is a single zero word, so every skip moves at least one word.
        p += 1 + *p;
    }
    if (p >= end || *p == 0 || p + 1 + *p > end)
        return false;
    text.assign(reinterpret_cast<const wchar_t*>(p + 1), *p);
    return true;
}

namespace {

bool LoadChainStringRaw(UINT id, std::wstring& text) {
    // The search is for the block, not the string: once a module holds the block, an empty entry
    // there ends the lookup and no later module is tried.
    HMODULE module = FindResourceModule(MAKEINTRESOURCEA((id >> 4) + 1), MAKEINTRESOURCEA(6));
    return module && LoadModuleStringW(module, id, text);
}

}  // namespace

int LoadChainString(CString& target, UINT id) {
    std::wstring text;
    if (!LoadChainStringRaw(id, text))
        return 0;
    std::string bytes = WideToCp932(text);
    target = CString(bytes.data(), static_cast<int>(bytes.size()));
    return 1;
}

int LoadChainStringWide(CWideString& target, UINT id) {
    std::wstring text;
    if (!LoadChainStringRaw(id, text))
        return 0;
    target.AssignChars(static_cast<int>(text.size()), text.c_str());
    return 1;
}

// On failure *size is not written, so callers start it at 0. The data belongs to the module and
// must not be used after the module is unloaded.
const void* LockResourceData(HMODULE module, LPCSTR name, LPCSTR type, DWORD* size) {
    if (!module)
        return nullptr;
    HRSRC info = ::FindResourceA(module, name, type);
    HGLOBAL handle = info ? ::LoadResource(module, info) : nullptr;
    const void* data = handle ? ::LockResource(handle) : nullptr;
    if (data && size)
        *size = ::SizeofResource(module, info);
    return data;
}

// With a 40-byte header, 8 bits per pixel and biClrUsed 0, the table has 256 colours and the bits
// start at 40 + 256 * 4 = 1064. A BI_BITFIELDS image adds three colour masks, giving 52 when
// biClrUsed is 0.
DWORD PackedDibBitsOffset(const BITMAPINFOHEADER& header) {
    DWORD colors = header.biClrUsed;
    if (header.biBitCount <= 8) {
        if (colors == 0)
            colors = 1u << header.biBitCount;
    } else if (header.biCompression == BI_BITFIELDS) {
        colors += 3;
    }
    return header.biSize + colors * sizeof(RGBQUAD);
}

HBITMAP LoadResourceBitmap(HMODULE module, LPCSTR name) {
    if (!module)
        return nullptr;
    if (!NeedsRawLoad(module))
        return ::LoadBitmapA(module, name);
    DWORD size = 0;
    auto* header = static_cast<const BITMAPINFOHEADER*>(LockResourceData(module, name, MAKEINTRESOURCEA(2), &size));
    // The order matters: the block must be known to hold a whole header before PackedDibBitsOffset
    // reads its fields.
    if (!header || size < sizeof(BITMAPINFOHEADER) || PackedDibBitsOffset(*header) > size)
        return nullptr;
    const BYTE* bits = reinterpret_cast<const BYTE*>(header) + PackedDibBitsOffset(*header);
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateDIBitmap(screen, header, CBM_INIT, bits, reinterpret_cast<const BITMAPINFO*>(header),
                                      DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

// Works in two steps: the group directory (type 14 for icons, 12 for cursors) names the image that
// suits the display, and that id then fetches the image itself (type 3 or 1).
HICON CreateIconFromModule(HMODULE module, LPCSTR name, BOOL icon) {
    auto* directory = static_cast<BYTE*>(const_cast<void*>(
        LockResourceData(module, name, icon ? MAKEINTRESOURCEA(14) : MAKEINTRESOURCEA(12))));
    if (!directory)
        return nullptr;
    int id = ::LookupIconIdFromDirectory(directory, icon);
    DWORD size = 0;
    auto* image = static_cast<BYTE*>(const_cast<void*>(
        LockResourceData(module, MAKEINTRESOURCEA(id), icon ? MAKEINTRESOURCEA(3) : MAKEINTRESOURCEA(1), &size)));
    return image ? ::CreateIconFromResource(image, size, icon, 0x30000) : nullptr;
}

HICON LoadResourceIcon(HMODULE module, LPCSTR name) {
    if (!module)
        return nullptr;
    return NeedsRawLoad(module) ? CreateIconFromModule(module, name, TRUE) : ::LoadIconA(module, name);
}

HMENU LoadResourceMenu(HMODULE module, LPCSTR name) {
    if (!module)
        return nullptr;
    if (!NeedsRawLoad(module))
        return ::LoadMenuA(module, name);
    const void* data = LockResourceData(module, name, MAKEINTRESOURCEA(4));
    return data ? ::LoadMenuIndirectA(data) : nullptr;
}

BOOL BroadcastToInstances(HWND own, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (!own)
        return FALSE;
    char className[260] = {};
    if (!::GetClassNameA(own, className, sizeof className))
        return FALSE;
    BOOL status = TRUE;
    // GW_HWNDNEXT walks all top-level siblings in Z order, not just those of the class, so each
    // window's class name is compared again.
    for (HWND wnd = ::FindWindowA(className, nullptr); wnd; wnd = ::GetWindow(wnd, GW_HWNDNEXT)) {
        char other[260] = {};
        if (!::GetClassNameA(wnd, other, sizeof other) || lstrcmpA(other, className) != 0 || wnd == own)
            continue;
        // Starts at 0 for each window, so a send that times out does not report the previous
        // window's answer.
        DWORD_PTR answer = 0;
        status = ::SendMessageTimeoutA(wnd, msg, wParam, lParam, SMTO_NORMAL, 5000, &answer) != 0;
        if (result)
            *result = static_cast<LRESULT>(answer);
    }
    return status;
}
