/*
 * Gives a dialog 1-based access to an image list whose engine counts from 0. Each method looks the
 * control up through ImageList() and does nothing, or answers 0 or empty text, when there is none.
 * Captions are wide strings in the engine and are converted to or from code page 932 here.
 */
#include "controls/dialog/proxies/QNImageListProxy.h"

#include "controls/dialog/buttons/ProxyTarget.h"
#include "controls/list/QNImageList.h"
#include "uilib/text/WideString.h"

namespace {

// Only a to z are folded, so L'q' equals L'Q', while accented and full-width letters must match
// exactly.
wchar_t FoldAscii(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

bool EqualFoldingAscii(const std::wstring& a, const std::wstring& b) {
    // Equal lengths are required first, which lets one index run over both strings.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

}  // namespace

CQNImageList* CQNImageListProxy::ImageList() const { return QN_PROXY_TARGET(CQNImageList, *this); }

int CQNImageListProxy::GetCount() const {
    CQNImageList* list = ImageList();
    return list ? list->GetCount() : 0;
}

void CQNImageListProxy::GetItemText(int index, CString& out) const {
    CQNImageList* list = ImageList();
    // Index 1 reads ImageAt(0). No range check is made here: an index outside the list relies on
    // ImageAt answering null.
    const CQxImageListItem* item = list ? list->Engine().ImageAt(index - 1) : nullptr;
    out = CString(item ? WideToCp932(item->Caption()).c_str() : "");
}

int CQNImageListProxy::FindItem(const char* text) const {
    CQNImageList* list = ImageList();
    if (!list || !text)
        return 0;
    std::wstring wanted = Cp932ToWide(text);
    // The lowest match wins. With captions "A" and "b", searching for "B" matches at i = 1 and
    // returns 2.
    for (int i = 0; i < list->GetCount(); ++i)
        if (EqualFoldingAscii(list->Engine().ImageAt(i)->Caption(), wanted))
            return i + 1;
    return 0;
}

int CQNImageListProxy::HitTest(int x, int y, BOOL screen) const {
    CQNImageList* list = ImageList();
    if (!list || list->GetCount() == 0)
        return 0;
    int index = list->IndexAtPoint({x, y}, screen != FALSE);
    // Passed on without adding 1, unlike in FindItem; negative answers become 0.
    return index > 0 ? index : 0;
}

void CQNImageListProxy::SetLayoutValue1(int value) {
    if (CQNImageList* list = ImageList())
        list->SetLayoutValue1(value);
}

void CQNImageListProxy::SetLayoutValue2(int value) {
    if (CQNImageList* list = ImageList())
        list->SetLayoutValue2(value);
}

void CQNImageListProxy::SetLayoutValue3(int value) {
    if (CQNImageList* list = ImageList())
        list->SetLayoutValue3(value);
}

void CQNImageListProxy::SetItemBorder(int width, COLORREF colour) {
    if (CQNImageList* list = ImageList())
        list->SetItemBorder(width, colour);
}

void CQNImageListProxy::SetItemBorderFlag(BOOL on) {
    if (CQNImageList* list = ImageList())
        list->SetItemBorderFlag(on);
}
