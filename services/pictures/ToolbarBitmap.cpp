/*
 * Recolours a bitmap resource with the current system button colours and hands it to a toolbar.
 * The colours are read at the time of the call, and a bitmap that cannot be loaded ends it before
 * the toolbar is asked.
 */
#include "services/pictures/ToolbarBitmap.h"

#include <commctrl.h>

#include "uilib/base/MappedBitmap.h"
#include "uilib/base/ResourceChain.h"

LRESULT AddMappedToolbarBitmap(HWND toolbar, int count, WORD id) {
    const COLORMAP map[] = {{RGB(0, 0, 0), ::GetSysColor(COLOR_BTNTEXT)},
                            {RGB(128, 128, 128), ::GetSysColor(COLOR_BTNSHADOW)},
                            {RGB(192, 192, 192), ::GetSysColor(COLOR_BTNFACE)},
                            {RGB(255, 255, 255), ::GetSysColor(COLOR_BTNHIGHLIGHT)}};
    LPCSTR name = MAKEINTRESOURCEA(id);
    HBITMAP bitmap = LoadMappedBitmap(FindResourceModule(name, RT_BITMAP), name, map, 4);
    if (!bitmap)
        return -1;
    // With a null instance the toolbar takes the second member as a bitmap handle, not as a
    // resource id.
    TBADDBITMAP add = {nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
    return ::SendMessageA(toolbar, TB_ADDBITMAP, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&add));
}
