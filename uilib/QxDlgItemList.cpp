/*
 * Creates window items from a dialog template, binds them to a dialog and searches or moves them.
 * AddTemplateItems comes before BindAll, and the stored order decides which of several equal ids
 * or overlapping items is found.
 */
#include "uilib/QxDlgItemList.h"

#include "uilib/QxDialog.h"

void CQxDlgItemList::AddTemplateItems(const std::vector<QxTemplateItem>& items) {
    for (const QxTemplateItem& item : items) {
        // Extended templates keep -1 in a WORD as 0xFFFF.
        int id = item.id == 0xFFFF ? -1 : item.id;
        m_items.push_back(std::make_unique<CQxDlgItemWindow>(id, nullptr, item.style, item.exStyle));
    }
}

int CQxDlgItemList::BindAll(HWND dialog) {
    int bound = 0;
    for (auto& item : m_items) {
        item->SetDialog(dialog);
        if (item->Bind())
            ++bound;
    }
    return bound;
}

CQxDlgItem* CQxDlgItemList::FindDlgItem(int id) const {
    // Normalised like the stored ids, so a search for -1 also works where they are kept as 0xFFFF;
    // the first of several equal ids wins.
    id = NormaliseDlgItemId(id);
    for (const auto& item : m_items)
        if (item->GetId() == id)
            return item.get();
    return nullptr;
}

CQxDlgItem* CQxDlgItemList::HitTestItem(POINT point) const {
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if ((*it)->HitTest(point))
            return it->get();
    return nullptr;
}

void CQxDlgItemList::MoveAnchored(int dx, int dy) const {
    for (const auto& item : m_items)
        if (HWND window = item->GetSafeHwnd())
            CQxDialog::MoveWindowByDelta(window, item->m_wOptions, dx, dy);
}
