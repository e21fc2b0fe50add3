#pragma once
// The items of one dialog in template order: made from the template before
// the window exists, bound once it does.
#include <windows.h>

#include <memory>
#include <vector>

#include "uilib/DialogTemplateItems.h"
#include "uilib/QxDlgItem.h"

class CQxDlgItemList {
public:
    // One window item per template item; the dialog window is given at Bind.
    void AddTemplateItems(const std::vector<QxTemplateItem>& items);
    // Binds every item in order; the number bound.
    int BindAll(HWND dialog);
    CQxDlgItem* FindDlgItem(int id) const;
    // The topmost (last created) visible item under a client point.
    CQxDlgItem* HitTestItem(POINT point) const;
    size_t GetCount() const { return m_items.size(); }
    CQxDlgItem* GetAt(size_t index) const { return m_items[index].get(); }
    // Moves the windows anchored by option bits 0x2-0x10 when the dialog grows by (dx, dy).
    void MoveAnchored(int dx, int dy) const;

private:
    std::vector<std::unique_ptr<CQxDlgItem>> m_items;
};
