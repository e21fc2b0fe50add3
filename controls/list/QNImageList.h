#pragma once
// CQNImageList: the image list ("QNImageList10"): picture files as a grid of
// thumbnails with optional captions. Thumbnails are decoded on a thread of
// the control's own; a broken picture shows a crossed placeholder.
#include <windows.h>

#include <memory>
#include <string>

#include "controls/list/ImageListEngine.h"
#include "uilib/controls/QxControlProxy.h"
#include "uilib/controls/QxCustomControl.h"

class CQNImageListAccessible;
class CQxThumbnailQueue;

class CQNImageList : public CQxCustomControl, public IQxImageListAccess, private CQxImageListEngine::IOwner {
    FW_DECLARE_DYNAMIC(CQNImageList)
public:
    enum : DISPID { kDispLines = 1, kDispColumns = 2, kDispVScrollBar = 3 };
    enum : DISPID { kEventSelect = 1, kEventChoose = 2 };
    // Posted by the thumbnail thread when pictures are ready.
    static constexpr UINT kMsgThumbnails = WM_USER + 0x200;

    CQNImageList();
    ~CQNImageList() override;

    // The grid that is the dialog's item id; null when there is none.
    static CQNImageList* FromDialogItem(HWND dialog, int id);

    CQxImageListEngine& Engine() { return m_engine; }
    const CQxImageListEngine& Engine() const { return m_engine; }

    // In-process operations (indices 1-based).
    int AddItem(const std::wstring& path, const std::wstring& caption = {});
    void RemoveItem(int index);
    void ResetContent();
    int GetCount() const { return m_engine.Count(); }
    std::wstring GetPath(int index) const;
    // The first item whose path equals path ignoring case; 0 when none.
    int FindPath(const std::wstring& path) const;
    void SetFramePictures(BOOL on);
    void SetMargin(int margin);
    void SetCellBorders(BOOL on);
    void SetCustomBackground(BOOL on, COLORREF colour);
    void SetSquarePictures(BOOL on);
    // The three values the cells are laid out by: rows, columns and the
    // margin around each picture; a change lays the list out again.
    void SetLayoutValue1(int rows) { SetLayoutValue(0, rows); }
    void SetLayoutValue2(int columns) { SetLayoutValue(1, columns); }
    void SetLayoutValue3(int margin) { SetLayoutValue(2, margin); }
    // The width (0 to 8) and colour of each cell's outer frame.
    void SetItemBorder(int width, COLORREF colour);
    // Whether the outer frame is drawn (the cell borders).
    void SetItemBorderFlag(BOOL on) { SetCellBorders(on); }
    // The item under a point (screen or client coordinates), 0 for none.
    int IndexAtPoint(POINT point, bool screen) const;
    void RepaintItems();
    // Event 2 for the current item and the double-click notice.
    void FireChoose(bool notifyParent);

    // IQxImageListAccess
    int AccessCurSel() override;
    void AccessSetCurSel(int index) override;
    int AccessTopIndex() override;
    void AccessSetTopIndex(int index) override;
    void SetShowCaptions(BOOL show) override;

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void PreSubclassWindow() override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void SetLayoutValue(int which, int value);
    void Setup();
    // The caption line's height: the font's text height.
    void MeasureCaption();
    void FireSelectionEvent(CQxImageListItem* item, bool cleared) override;
    HFONT CaptionFont() const override { return m_hFont; }
    void FireItemEvent(DISPID id, CQxImageListItem* item, long index);

    CQxImageListEngine m_engine;
    HFONT m_hFont = nullptr;
    bool m_bButtonHeld = false;
    std::unique_ptr<CQxThumbnailQueue> m_queue;
    std::unique_ptr<CQNImageListAccessible> m_accessible;
};
