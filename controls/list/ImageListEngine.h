#pragma once
// CQxImageListEngine: the image list's exact grid of thumbnail cells, its
// selection state (none until the first click or key) and the drawing of
// each thumbnail with its caption.
#include <windows.h>

#include <unordered_map>

#include "controls/list/ImageListItem.h"
#include "controls/list/ListEngineBase.h"

class CQxThumbnailQueue;

class CQxImageListEngine : public CQxListEngineBase {
public:
    class IOwner {
    public:
        // Event 1 for item (0 and its path when cleared) and the
        // accessibility events when not cleared.
        virtual void FireSelectionEvent(CQxImageListItem* item, bool cleared) = 0;
        virtual HFONT CaptionFont() const = 0;

    protected:
        ~IOwner() = default;
    };

    explicit CQxImageListEngine(IOwner& owner) : m_owner(owner) { m_bSidewaysTimers = false; }

    void SetQueue(CQxThumbnailQueue* queue) { m_queue = queue; }
    int AddItem(std::wstring path, std::wstring caption);
    void RemoveItem(int position);
    void ResetItems();
    CQxImageListItem* ImageAt(int position) const { return static_cast<CQxImageListItem*>(At(position)); }
    // Takes the finished thumbnails from the queue into their items.
    void TakeThumbnails();
    void DropTranslucentImages();

    bool NoSelection() const { return m_bNoSelection; }
    void SetNoSelection(bool state, CqxListItem* item, bool draw);
    void ChangeCurrentItem(CqxListItem* old, CqxListItem* item, bool draw);

    void SetGridShape(int rows, int columns);
    int WantedRows() const { return m_rows; }
    int WantedColumns() const { return m_columns; }

    bool m_bShowCaptions = false;
    bool m_bFramePictures = false;
    int m_captionHeight = 12;
    int m_margin = 5;
    bool m_bCellBorders = true;
    // The plain outer frame's width and colour (kSystemBorder: the 3D-light colour).
    static constexpr COLORREF kSystemBorder = 0xFF000000;
    int m_borderWidth = 1;
    COLORREF m_borderColour = kSystemBorder;
    bool m_bCustomBackground = false;
    COLORREF m_customBackground = RGB(255, 255, 255);
    bool m_bSquarePictures = true;

    enum class Frame { Plain, Focused, Unfocused };
    void DrawCellFrame(HDC dc, const RECT& cell, Frame frame) const;

protected:
    ListGridSize MakeGrid(const RECT& items) const override;
    COLORREF Background() const override;
    void PaintCell(HDC dc, const RECT& cell, CqxListItem& item) override;
    void PaintOver(HDC dc, const CQxListLayout& layout) override;
    void OnCurrentChanged(CqxListItem* old, CqxListItem* current) override;
    bool BeforeMove(UINT key, CqxListItem* target) override;

private:
    IOwner& m_owner;
    CQxThumbnailQueue* m_queue = nullptr;
    std::unordered_map<unsigned, CQxImageListItem*> m_bySerial;
    unsigned m_nextSerial = 1;
    bool m_bNoSelection = true;
    bool m_bQuiet = false;  // moving the current item without events
    int m_rows = 1;
    int m_columns = 1;
};
