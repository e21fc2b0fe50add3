#pragma once
// CQxToolWindow: the object behind one "QfxToolbarWindow32" window. It keeps
// the items (buttons and placeholders for child controls), lays them out,
// paints them double-buffered, tracks the mouse and reports clicks to its
// notify window. Clients use the window messages of QxToolMessages.h only.
#include <windows.h>
#include <ole2.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "uilib/bars/QxToolLayout.h"
#include "uilib/bars/QxToolMessages.h"
#include "uilib/bars/QxToolRecords.h"

// One item: a window item (placeholder) or a button.
struct CQxToolItem {
    std::uint16_t kind = kItemKindButton;
    std::uint16_t flags = 0;
    std::uint32_t id = 0;
    std::uint32_t command = 0;
    std::uint32_t userData = 0;
    RECT rect{};
    // Buttons only.
    std::uint16_t style = 0;
    std::uint16_t state = 0;
    std::uint16_t triggers = 0;
    std::uint16_t markMode = 0;
    std::wstring text;
    std::uint32_t textId = 0;  // the text came from this string (0: given as text)
    int textField = -1;        // the TAB-separated field of that string (-1: all of it)
    HBITMAP image = nullptr;  // screen-compatible, owned
    SIZE imageSize{};
    std::vector<ToolResourceName> imageNames;  // one per image set
    std::vector<SIZE> stripSizes;              // one per image set when the images are strips
    int stripIndex = -1;
    // Any item.
    std::vector<std::uint8_t> extra;

    ~CQxToolItem();
    bool IsButton() const { return kind == kItemKindButton; }
    bool Enabled() const { return (state & kButtonEnabled) != 0; }
    ToolItemInfo Info() const;
};

class CQxToolDropTarget;
class CQxToolBitmapCache;

class CQxToolWindow {
public:
    // popup: made by TWM_CREATEPOPUP as another toolbar's palette.
    CQxToolWindow(HWND hwnd, HWND notify, bool popup = false);
    ~CQxToolWindow();
    CQxToolWindow(const CQxToolWindow&) = delete;
    CQxToolWindow& operator=(const CQxToolWindow&) = delete;

    static CQxToolWindow* From(HWND hwnd);
    static constexpr UINT_PTR kHoldTimer = 0x6FF1;
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    // The colours of the 16 slots (1-based as the record numbers them).
    COLORREF Colour(int slot) const { return m_colours[static_cast<size_t>(slot - 1)]; }

    // The drop target's side of a drag (screen points); each returns the effect.
    DWORD OnDragEnter(IDataObject* data, DWORD keys, POINT screen, DWORD allowed);
    DWORD OnDragOver(DWORD keys, POINT screen, DWORD allowed);
    void OnDragLeave();
    DWORD OnDrop(IDataObject* data, DWORD keys, POINT screen, DWORD allowed);

private:
    int InsertItem(int index, const ToolItemInfo& info);
    CQxToolItem* Button(WPARAM index) const;
    CQxToolItem* Item(WPARAM index) const;
    SIZE DefaultSize(const CQxToolItem& item) const;
    SIZE ContentSize(const CQxToolItem& item) const;
    // Dimensions not fixed by the item's flags return to the default.
    void ResetSize(CQxToolItem& item) const;
    bool SetImage(CQxToolItem& item, LPCSTR name);
    // Image index of a strip whose images are cell big.
    bool SetStripImage(CQxToolItem& item, LPCSTR name, SIZE cell, int index);
    // The image of the current set again, from the names the button keeps.
    bool ReloadImage(CQxToolItem& item);
    bool LoadText(std::uint32_t id, std::wstring& text) const;
    // Field of a TAB-separated text (-1: all of it) as the button's text.
    bool SetTextField(CQxToolItem& item, const std::wstring& text, int field);

    // Saved forms (state blocks, drag data, popup choices).
    ToolItemRecord RecordOf(const CQxToolItem& item) const;
    ToolBarRecord BarRecord() const;
    bool ApplyBarRecord(const ToolBarRecord& record);
    // Appends the item from its record; its index, -1 (and no item) on failure.
    int RestoreItem(const ToolItemRecord& record);
    LRESULT SaveState(size_t size, std::uint8_t* buffer) const;
    LRESULT LoadState(const std::uint8_t* block);
    RECT FrameWidths() const;
    void PaintFrame();
    HBITMAP LoadMappedBitmap(LPCSTR name, SIZE* size) const;
    void ResetColours();
    bool CalcLayout(ToolLayoutRequest& request);
    void Relayout();
    void InvalidateItem(const CQxToolItem& item) const;
    int HitTest(POINT pt) const;

    void Paint();
    void DrawItem(HDC dc, const CQxToolItem& item, size_t index) const;
    ToolDrawContext DrawContext(const CQxToolItem& item, size_t index) const;
    void DrawButton(HDC dc, const CQxToolItem& item, const ToolDrawContext& context) const;
    // TWN_PREPAINT or TWN_POSTPAINT for an owner-drawn item; the reply.
    LRESULT NotifyPaint(UINT code, HDC dc, const CQxToolItem& item, size_t index, ToolDrawContext* context) const;
    void DrawImage(HDC dc, const CQxToolItem& item, int x, int y) const;
    void DrawSeparators(HDC dc) const;

    // The part of an item under pt: 0 none, 2 main part, 3 drop-down part.
    int PartAt(const CQxToolItem& item, POINT pt) const;
    RECT MainPart(const CQxToolItem& item) const;
    RECT ArrowPart(const CQxToolItem& item) const;
    void DrawArrow(HDC dc, const CQxToolItem& item, const ToolDrawContext& context) const;

    // Popups, the side of the toolbar that opens one.
    std::uint16_t TriggerOnPress(const CQxToolItem& item, POINT pt, int part);
    std::uint16_t TriggerOnMove(const CQxToolItem& item, POINT pt);
    std::uint16_t TriggerOnRelease(const CQxToolItem& item, int part, bool clicked);
    bool OpenPopup(int index, std::uint16_t trigger);
    void ClosePopup();
    void OnPopupSelected(const ToolPopupResult& result);
    void OnPopupDone(HWND popup);
    bool ApplyPopupChoice(int index, int reply, int chosen);
    void RestoreOpeningButton(int outcome);
    HWND CreatePopup(const ToolPopupCreate& create);
    // The side of the popup itself.
    void AttachPopup(const ToolPopupRecord& record);
    void PopupMouse(UINT msg, POINT pt, WPARAM keys);
    void TrackPopupItem(int index);
    void FinishPopup(int index);

    // Dragging items out and dropping them in (QxToolWindowDrag.cpp).
    bool CanDrag(WPARAM keys) const;
    bool BeginDrag(int index);
    std::vector<std::uint8_t> DragBlock(const CQxToolItem& item, const std::vector<std::uint8_t>& extra) const;
    bool AcceptsDrop(const std::vector<std::uint8_t>& block) const;
    SIZE FeedbackSize(const std::vector<std::uint8_t>& block) const;
    void ShowFeedback(bool show);
    DWORD DropEffect(DWORD keys, DWORD allowed) const;
    // Moves the item by the insertion rule; true when its index or place changed.
    bool PlaceByInsertionRule(int index, const RECT& drop);
    bool SetDropTarget(bool on);
    LRESULT NotifyItem(UINT code, int index, const CQxToolItem* item) const;
    LRESULT NotifyDragData(UINT code, int index, const CQxToolItem& item, std::int32_t length, const void* extra) const;

    // The window's own tooltip window (QxToolWindowTips.cpp).
    bool CreateTooltips(HINSTANCE instance, DWORD extraStyle);
    void DestroyTooltips();
    void AddTool(const CQxToolItem& item) const;
    void UpdateToolRect(const CQxToolItem& item) const;
    void DeleteTool(const CQxToolItem& item) const;
    LRESULT OnTipText(NMHDR* request);

    // What a button's images are made from (QxToolWindowImageInfo.cpp).
    LRESULT GetImageInfo(WPARAM button, ToolButtonImageInfo* info) const;
    LRESULT GetImageSizes(WPARAM button, SIZE* sizes) const;
    LRESULT GetImageName(WPARAM button, const ToolImageNameRequest* request) const;

    // Palette mode; the first 8-bit picture on a palette screen gives the palette.
    void TakeBitmapPalette(LPCSTR name);
    LRESULT SetPaletteMode(bool use, bool background);

    void OnLButtonDown(POINT pt);
    void OnLButtonUp(POINT pt);
    void OnMouseMove(POINT pt, WPARAM keys);
    void SetHot(int index);
    void EndPress();
    LRESULT Notify(UINT code, const void* tail, size_t tailSize) const;
    // Sends a whole notification record in place, so the receiver can fill it.
    LRESULT SendNotify(NMHDR& header, UINT code) const;

    HWND m_hwnd;
    HWND m_notify;
    DWORD m_style = 0;
    HFONT m_font = nullptr;
    HMODULE m_resourceModule = nullptr;
    std::uint32_t m_nextId = 1;
    ToolMetrics m_metrics;
    int m_imageSetCount = 1;
    int m_imageSet = 0;
    std::vector<std::unique_ptr<CQxToolItem>> m_items;
    bool m_horizontal = true;
    int m_pressed = -1;
    int m_pressedPart = 0;
    bool m_pressedInside = false;
    int m_hot = -1;
    bool m_tracking = false;
    bool m_clientColours = false;
    std::uint32_t m_dragAlt = 0;
    std::uint32_t m_dragFamily = 0;
    std::uint16_t m_frameEdges = 0, m_frameStyle = 0;
    RECT m_frameMargins{};
    int m_dragThreshold = 5;
    int m_holdDelay = 200;

    // Opening a popup.
    bool m_triggerSuppressed = false;
    bool m_pressInMark = false;
    POINT m_pressPoint{};
    bool m_popupOpen = false;
    bool m_popupFinishing = false;
    int m_popupButton = -1;              // the button that opened it
    std::uint32_t m_popupButtonId = 0;   // its item id, to know it is still there
    std::uint8_t m_popupButtonInfo[kButtonInfoSize]{};
    std::uint16_t m_popupButtonState = 0;
    HWND m_popupWindow = nullptr;
    HWND m_focusBefore = nullptr;
    ToolPopupResult m_popupResult{};
    // Being a popup.
    bool m_isPopup = false;
    bool m_attached = false;
    bool m_openedByPress = false;
    bool m_releaseSeen = false;
    bool m_overItemSeen = false;
    bool m_finishing = false;
    HWND m_popupParent = nullptr;
    int m_tracked = -1;
    int m_initialPressed = -1;
    std::array<COLORREF, 16> m_colours{};

    // Dragging.
    std::uint32_t m_dragItemId = 0;  // the item being dragged from this window
    bool m_dragRunning = false;
    HCURSOR m_removeCursor = nullptr;
    CQxToolDropTarget* m_dropTarget = nullptr;
    std::vector<std::uint8_t> m_dropBlock;  // what the drag over this window offers
    bool m_dropAccepted = false;
    SIZE m_feedbackSize{};
    POINT m_feedbackAt{};
    bool m_feedbackShown = false;

    HWND m_tooltip = nullptr;
    CQxToolBitmapCache* m_restoreCache = nullptr;  // while a state block is read

    // Palette mode.
    bool m_usePalette = false;
    bool m_paletteBackground = false;
    bool m_paletteDevice = false;
    bool m_paletteFromBitmap = false;  // the first 8-bit picture gave the palette
    HPALETTE m_palette = nullptr;
};
