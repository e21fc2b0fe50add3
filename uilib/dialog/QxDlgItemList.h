#pragma once
// The items of one dialog in template order, linked both ways: made from the
// template before the window exists, bound once it does. The list owns its
// items; a window item deletes itself when its window goes, and leaves the
// list as it does.
#include <windows.h>

#include <vector>

#include "uilib/dialog/DialogTemplateItems.h"
#include "uilib/dialog/QxDlgItem.h"

class CQxDlgItemList {
public:
    CQxDlgItemList() = default;
    ~CQxDlgItemList() { DeleteAll(); }
    CQxDlgItemList(const CQxDlgItemList&) = delete;
    CQxDlgItemList& operator=(const CQxDlgItemList&) = delete;

    // One window item per template item; the dialog window is given at Bind.
    void AddTemplateItems(const std::vector<QxTemplateItem>& items);
    // Takes ownership and puts the item at the end.
    void Append(CQxDlgItem* item);
    // Moves item right behind after; a null after or a sentinel for the top
    // makes it the first, the bottom sentinel the last.
    void MoveAfter(CQxDlgItem* item, CQxDlgItem* after);
    // Puts item at position, counted without it; beyond the end it goes last.
    void MoveItem(CQxDlgItem* item, size_t position);
    // The item's position, -1 when it is not in this list.
    int IndexOf(const CQxDlgItem* item) const;
    // Takes the item out without deleting it.
    void Unlink(CQxDlgItem* item);
    void DeleteAll();

    // Binds every item in order; the number bound.
    int BindAll(HWND dialog);
    CQxDlgItem* FindDlgItem(int id) const;
    // The first item under a client point of dialog; flags 1 visible, 2
    // enabled, 4 not transparent (also to WM_NCHITTEST). Items that yield
    // hit tests only when nothing else is hit.
    CQxDlgItem* HitTestItem(POINT point, UINT flags = 0, HWND dialog = nullptr) const;
    CQxDlgItem* GetFirst() const { return m_pFirst; }
    CQxDlgItem* GetLast() const { return m_pLast; }
    size_t GetCount() const { return m_nCount; }
    CQxDlgItem* GetAt(size_t index) const;
    // Moves the items anchored by option bits 0x2-0x10 when the dialog grows by (dx, dy).
    void MoveAnchored(int dx, int dy) const;

private:
    CQxDlgItem* m_pFirst = nullptr;
    CQxDlgItem* m_pLast = nullptr;
    size_t m_nCount = 0;
};
