/*
 * Creates, fills and destroys common-control image lists. Both Create forms end in Attach, which
 * records the object in the thread's handle map, and destruction goes back through Detach, which
 * removes it there.
 */
#include "framework/FwImageList.h"

#include "framework/FwGdi.h"
#include "framework/FwHandleBinding.h"
#include "framework/FwWnd.h"

FW_IMPLEMENT_DYNCREATE(CFwImageList, CFwObject)

using ImageListBinding =
    FwHandleBinding<CFwImageList, HIMAGELIST, &CFwImageList::m_hImageList, FwHandleKind::ImageList>;

// Temporary wrappers from FromHandle have their handle cleared before deletion, so this destroys
// nothing for them.
CFwImageList::~CFwImageList() {
    DeleteImageList();
}

HIMAGELIST CFwImageList::GetSafeHandle() const {
    // The volatile copy keeps the compiler from assuming that this is non-null and dropping the
    // test below.
    const CFwImageList* volatile self = this;
    return self ? self->m_hImageList : nullptr;
}

CFwImageList* CFwImageList::FromHandle(HIMAGELIST list) {
    return ImageListBinding::FromHandle(list);
}

BOOL CFwImageList::Attach(HIMAGELIST list) {
    return ImageListBinding::Attach(this, list);
}

HIMAGELIST CFwImageList::Detach() {
    return ImageListBinding::Detach(this);
}

BOOL CFwImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    FwEnsureClassesRegistered(FW_CLASS_COMMONCONTROLS);
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CFwImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
    FwEnsureClassesRegistered(FW_CLASS_COMMONCONTROLS);
    HINSTANCE module = FwFindResourceInstance(MAKEINTRESOURCEA(bitmapId), reinterpret_cast<LPCSTR>(RT_BITMAP));
    if (!module) {
        return FALSE;
    }
    // The image count follows from the bitmap's width: 96 pixels with cx 16 gives 6 images. A
    // failed load gives null, which Attach turns into FALSE.
    return Attach(ImageList_LoadImageA(module, MAKEINTRESOURCEA(bitmapId), cx, grow, mask, IMAGE_BITMAP,
                                       LR_CREATEDIBSECTION));
}

BOOL CFwImageList::DeleteImageList() {
    if (!m_hImageList) {
        return FALSE;
    }
    // Detach runs first, so the map entry is gone before the handle dies and its value can be
    // reused.
    return ImageList_Destroy(Detach());
}

int CFwImageList::Add(CFwBitmap* bitmap, COLORREF mask) {
    return ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(bitmap->m_hObject), mask);
}

int CFwImageList::Add(CFwBitmap* bitmap, CFwBitmap* mask) {
    // The list copies the pixels, so both bitmaps stay with the caller. The result is the index of
    // the first new image, or -1.
    return ImageList_Add(m_hImageList, static_cast<HBITMAP>(bitmap->m_hObject),
                         mask ? static_cast<HBITMAP>(mask->m_hObject) : nullptr);
}
