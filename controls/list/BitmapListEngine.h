#pragma once
// CQxBitmapListEngine: the bitmap list's grid of button-like cells, each
// showing one packed bitmap (CqxBitmapListItem), with a focus frame on the
// current cell.
#include <windows.h>

#include "controls/list/ListEngineBase.h"

class CqxBitmapListItem : public CqxListItem {
public:
    CqxBitmapListItem() = default;
    // dib: a packed device-independent bitmap the caller keeps alive.
    explicit CqxBitmapListItem(const BITMAPINFOHEADER* dib) : m_dib(dib) {}
    ~CqxBitmapListItem() override;
    const BITMAPINFOHEADER* Dib() const { return m_dib; }
    // The cached picture (and its mask), made on first use; null when the
    // bitmap cannot be made.
    HBITMAP Image(HDC dc, bool masked);
    HBITMAP Mask(HDC dc);

private:
    const BITMAPINFOHEADER* m_dib = nullptr;
    HBITMAP m_image = nullptr;
    HBITMAP m_mask = nullptr;
};

class CQxBitmapListEngine : public CQxListEngineBase {
public:
    enum : DWORD { kNoPicture = 0x1, kMasked = 0x2, kStretch = 0x4 };

    // The bitmap list tells the engine about current-item changes.
    class IOwner {
    public:
        virtual void OnBitmapCurrentChanged(int oldPosition, int newPosition) = 0;

    protected:
        ~IOwner() = default;
    };

    explicit CQxBitmapListEngine(IOwner& owner) : m_owner(owner) {}
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    void SetCellSize(int width, int height);
    DWORD m_dwStyle = 0;
    bool m_bFlat = false;

protected:
    ListGridSize MakeGrid(const RECT& items) const override;
    COLORREF Background() const override;
    void PaintCell(HDC dc, const RECT& cell, CqxListItem& item) override;
    void OnCurrentChanged(CqxListItem* old, CqxListItem* current) override;

private:
    void DrawPicture(HDC dc, const RECT& box, CqxBitmapListItem& item);
    IOwner& m_owner;
    int m_cellWidth = 32;
    int m_cellHeight = 32;
    // The previous current position, kept when the item itself is gone.
    int m_lastPosition = -1;
};

// The natural width and height of a packed bitmap and the offset of its bits.
bool PackedDibSize(const BITMAPINFOHEADER* dib, int& width, int& height, size_t& bitsOffset);
