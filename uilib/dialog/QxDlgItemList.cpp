/*
 * Keeps items in a doubly linked list whose links and owner pointer sit in the items themselves,
 * so an item is in one list at a time and leaves it without a search. Append, Unlink and MoveAfter
 * rewrite the links and keep first, last and count in step; MoveItem only works out an anchor for
 * MoveAfter. Lookups and hit tests walk from the first item, so list order decides between several
 * matches.
 */
#include "uilib/dialog/QxDlgItemList.h"

void CQxDlgItemList::AddTemplateItems(const std::vector<QxTemplateItem>& items) {
    for (const QxTemplateItem& item : items) {
        // Extended templates keep -1 in a WORD as 0xFFFF.
        int id = item.id == 0xFFFF ? -1 : item.id;
        Append(new CQxDlgItemWindow(id, nullptr, item.style, item.exStyle));
    }
}

void CQxDlgItemList::Append(CQxDlgItem* item) {
    // An item already in this same list is taken out too, so appending it again moves it to the
    // end and leaves the count as it was.
    if (item->m_pList)
        item->m_pList->Unlink(item);
    item->m_pList = this;
    item->m_pPrev = m_pLast;
    item->m_pNext = nullptr;
    if (m_pLast)
        m_pLast->m_pNext = item;
    else
        m_pFirst = item;
    m_pLast = item;
    ++m_nCount;
}

void CQxDlgItemList::Unlink(CQxDlgItem* item) {
    if (!item || item->m_pList != this)
        return;
    (item->m_pPrev ? item->m_pPrev->m_pNext : m_pFirst) = item->m_pNext;
    (item->m_pNext ? item->m_pNext->m_pPrev : m_pLast) = item->m_pPrev;
    item->m_pPrev = item->m_pNext = nullptr;
    item->m_pList = nullptr;
    --m_nCount;
}

void CQxDlgItemList::MoveAfter(CQxDlgItem* item, CQxDlgItem* after) {
    if (!item || item->m_pList != this || item == after)
        return;
    bool top = !after || after == &g_itemTop || after == &g_itemTopMost || after == &g_itemNoTopMost;
    if (!top && after != &g_itemBottom && after->m_pList != this)
        return;  // not one of ours
    // If the item is already last, m_pLast is the item itself and cannot be its own anchor.
    if (after == &g_itemBottom)
        after = m_pLast == item ? item->m_pPrev : m_pLast;
    else if (top)
        after = nullptr;
    // Unlink clears the owner and lowers the count, so both are put back; after's next pointer is
    // read only afterwards, when it can no longer be the item.
    Unlink(item);
    item->m_pList = this;
    ++m_nCount;
    item->m_pPrev = after;
    item->m_pNext = after ? after->m_pNext : m_pFirst;
    (item->m_pNext ? item->m_pNext->m_pPrev : m_pLast) = item;
    (after ? after->m_pNext : m_pFirst) = item;
}

void CQxDlgItemList::MoveItem(CQxDlgItem* item, size_t position) {
    if (!item || item->m_pList != this)
        return;
    CQxDlgItem* before = m_pFirst;
    // Steps over the item without counting it: with A B C, moving A to 1 counts B and stops at C,
    // so A goes behind B.
    for (size_t i = 0; before && i < position; before = before->m_pNext)
        if (before != item)
            ++i;
    while (before == item)
        before = before->m_pNext;
    // If the item stands right before the target, its own predecessor is the anchor, and null
    // there means first.
    MoveAfter(item, before ? before->m_pPrev == item ? item->m_pPrev : before->m_pPrev : &g_itemBottom);
}

int CQxDlgItemList::IndexOf(const CQxDlgItem* item) const {
    int index = 0;
    for (CQxDlgItem* at = m_pFirst; at; at = at->m_pNext, ++index)
        if (at == item)
            return index;
    return -1;
}

void CQxDlgItemList::DeleteAll() {
    // An item's destructor unlinks it.
    while (m_pFirst)
        delete m_pFirst;
}

int CQxDlgItemList::BindAll(HWND dialog) {
    int bound = 0;
    for (CQxDlgItem* item = m_pFirst; item; item = item->m_pNext) {
        item->SetDialog(dialog);
        if (item->Bind())
            ++bound;
    }
    return bound;
}

CQxDlgItem* CQxDlgItemList::FindDlgItem(int id) const {
    id = NormaliseDlgItemId(id);
    for (CQxDlgItem* item = m_pFirst; item; item = item->m_pNext)
        if (item->GetId() == id)
            return item;
    return nullptr;
}

CQxDlgItem* CQxDlgItemList::HitTestItem(POINT point, UINT flags, HWND dialog) const {
    CQxDlgItem* yielding = nullptr;
    for (CQxDlgItem* item = m_pFirst; item; item = item->m_pNext) {
        DWORD style = flags ? item->GetStyle() : 0;
        if (((flags & 1) && !(style & WS_VISIBLE)) || ((flags & 2) && (style & WS_DISABLED)))
            continue;
        if (!item->HitTest(point))
            continue;
        if (flags & 4) {
            if (item->GetExStyle() & WS_EX_TRANSPARENT)
                continue;
            POINT screen = point;
            ::ClientToScreen(dialog, &screen);
            if (item->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT)
                continue;
        }
        if (!item->YieldsHitTests())
            return item;
        // Only the first yielding hit is kept, and the walk goes on because a later item that does
        // not yield wins over it.
        if (!yielding)
            yielding = item;
    }
    return yielding;
}

CQxDlgItem* CQxDlgItemList::GetAt(size_t index) const {
    CQxDlgItem* item = m_pFirst;
    while (item && index--)
        item = item->m_pNext;
    return item;
}

void CQxDlgItemList::MoveAnchored(int dx, int dy) const {
    for (CQxDlgItem* item = m_pFirst; item; item = item->m_pNext)
        MoveDlgItemByDelta(*item, dx, dy);
}
