#pragma once
// CWindowRectProfile: where a resizable dialog was last closed, kept in its
// dialog profile as four integers (-1 each until first stored). Dialogs
// name the four edges in one of two orders.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "services/settings/DialogProfile.h"

class CWindowRectProfile : public CDialogProfile {
public:
    enum class Order { LeftTopRightBottom, LeftRightTopBottom };
    CWindowRectProfile(WORD id, Order order);

    // True once a rectangle with room in it was stored.
    bool HasSize() const;
    SIZE Size() const { return {m_edges[2] - m_edges[0], m_edges[3] - m_edges[1]}; }
    // Keeps the window's rectangle (as it is when not minimised or maximised).
    bool Store(HWND window);
    void ExchangeItem(int item, int kind, int mode) override;

private:
    Order m_order;
    std::int32_t m_edges[4] = {-1, -1, -1, -1};  // left, top, right, bottom
};

// An item of a resizable dialog and how it follows the size (the anchor
// options of the dialog library: move or stretch right and down).
struct DialogItemAnchor {
    int id;
    WORD options;
};
// Moves and stretches each item by the change (dx, dy) of the dialog's size.
void AnchorDialogItems(HWND dialog, const DialogItemAnchor* items, std::size_t count, int dx, int dy);
template <std::size_t N>
void AnchorDialogItems(HWND dialog, const DialogItemAnchor (&items)[N], int dx, int dy) {
    AnchorDialogItems(dialog, items, N, dx, dy);
}

// Gives the window the stored size, no smaller than minimum and no larger
// than the work area of its monitor; its position stays.
void RestoreWindowSize(HWND window, const CWindowRectProfile& profile, SIZE minimum);
