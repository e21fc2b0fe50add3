/*
 * Keeps a control's bitmap handle together with the duty to delete it. Replacements go through
 * Take, which releases the old handle first; Load obtains the new bitmap before calling it, so a
 * failed load leaves the old one in place.
 */
#include "controls/dialog/buttons/ControlBitmap.h"

#include "uilib/base/MappedBitmap.h"
#include "uilib/base/ResourceChain.h"

void QxControlBitmap::Release() {
    if (bitmap && owned)
        ::DeleteObject(bitmap);
    bitmap = nullptr;
    name = 0;
    owned = false;
}

void QxControlBitmap::Take(HBITMAP newBitmap, bool newOwned, WORD newName) {
    Release();
    bitmap = newBitmap;
    owned = newOwned;
    name = newName;
}

HBITMAP QxControlBitmap::TakeHandle(HBITMAP newBitmap, bool newOwned, bool& changed) {
    changed = false;
    if (newBitmap == bitmap)
        return nullptr;
    // Read before Take, whose Release clears both fields. An owned handle is deleted there, so
    // null is returned in place of a dead handle.
    HBITMAP previous = owned ? nullptr : bitmap;
    Take(newBitmap, newOwned, 0);
    changed = true;
    return previous;
}

bool QxControlBitmap::Load(WORD id, bool sysColors) {
    if (!id) {
        Release();
        return true;
    }
    HBITMAP loaded = LoadControlBitmap(id, sysColors);
    if (!loaded)
        return false;
    Take(loaded, true, sysColors ? id : 0);
    return true;
}

bool QxControlBitmap::ReloadSysColor() {
    if (!name || !owned)
        return false;
    // The id is passed by value, so it survives the clearing of name while the bitmap is replaced.
    return Load(name, true);
}

HBITMAP LoadControlBitmap(WORD id, bool sysColors) {
    if (!id)
        return nullptr;
    LPCSTR name = MAKEINTRESOURCEA(id);
    HMODULE module = FindResourceModule(name, RT_BITMAP);
    if (!module)
        return nullptr;
    return sysColors ? LoadSysColorBitmap(module, name) : LoadResourceBitmap(module, name);
}
