#pragma once
// CQxToolWindow: the object behind one "QfxToolbarWindow32" window. It keeps
// the items (buttons and placeholders for child controls), lays them out,
// paints them double-buffered, tracks the mouse and reports clicks to its
// notify window. Clients use the window messages of QxToolMessages.h only.
#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "uilib/bars/QxToolLayout.h"
#include "uilib/bars/QxToolMessages.h"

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
    HBITMAP image = nullptr;  // screen-compatible, owned
    SIZE imageSize{};

    ~CQxToolItem();
    bool IsButton() const { return kind == kItemKindButton; }
    bool Enabled() const { return (state & kButtonEnabled) != 0; }
    ToolItemInfo Info() const;
};

class CQxToolWindow {
public:
    explicit CQxToolWindow(HWND hwnd, HWND notify);
    ~CQxToolWindow();
    CQxToolWindow(const CQxToolWindow&) = delete;
    CQxToolWindow& operator=(const CQxToolWindow&) = delete;

    static CQxToolWindow* From(HWND hwnd);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    // The colours of the 16 slots (1-based as the record numbers them).
    COLORREF Colour(int slot) const { return m_colours[static_cast<size_t>(slot - 1)]; }

private:
    int InsertItem(int index, const ToolItemInfo& info);
    CQxToolItem* Button(WPARAM index) const;
    CQxToolItem* Item(WPARAM index) const;
    SIZE DefaultSize(const CQxToolItem& item) const;
    SIZE ContentSize(const CQxToolItem& item) const;
    bool SetImage(CQxToolItem& item, LPCSTR name);
    HBITMAP LoadMappedBitmap(LPCSTR name, SIZE* size) const;
    void ResetColours();
    bool CalcLayout(ToolLayoutRequest& request);
    void Relayout();
    void InvalidateItem(const CQxToolItem& item) const;
    int HitTest(POINT pt) const;

    void Paint();
    void DrawItem(HDC dc, const CQxToolItem& item, size_t index) const;
    void DrawImage(HDC dc, const CQxToolItem& item, int x, int y) const;
    void DrawSeparators(HDC dc) const;

    void OnLButtonDown(POINT pt);
    void OnLButtonUp(POINT pt);
    void OnMouseMove(POINT pt, WPARAM keys);
    void SetHot(int index);
    void EndPress();
    void Notify(UINT code, const void* tail, size_t tailSize) const;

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
    std::array<COLORREF, 16> m_colours{};
};
