#pragma once
// CQxTabControl: the library's own owner-drawn tab strip ("QfexTabControl")
// that tabbed dialogs put above their pages. It answers the system tab
// control's messages it needs under the same numbers and sends the same
// notifications (always with id 0x7C00), sizes itself to its rows and moves
// the window after it in z-order (the page) into the space below the tabs.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/FwWnd.h"
#include "uilib/controls/QxTabItem.h"
#include "uilib/controls/QxTabLayout.h"

class CQxTabControlAccessible;

constexpr UINT kTabControlId = 0x7C00;
constexpr UINT_PTR kTabScrollTimer = 15;
constexpr UINT kTabScrollDelay = 500;
// Hit-test answers besides tab indices.
constexpr int kTabHitNone = -1, kTabHitLeftArrow = -5, kTabHitRightArrow = -6, kTabNoArrow = -7;

class CQxTabControl : public CFwWnd {
    FW_DECLARE_DYNAMIC(CQxTabControl)
public:
    CQxTabControl();
    ~CQxTabControl() override;

    BOOL Create(DWORD style, const RECT& rect, CFwWnd* parent, UINT id);
    // Appends a tab for the page; NM_OUTOFMEMORY when it cannot.
    void InsertItem(CQxTabbedPage* page);
    void DeleteItem(int index);
    void DeleteAllItems();
    // Whether the tab was enabled before.
    BOOL EnableItem(int index, BOOL enable);
    // The data of the tab under the mouse (atCursor) or of the current tab.
    DWORD GetItemData(BOOL atCursor) const;
    DWORD SetItemData(int index, DWORD value);
    void SetVisualStyles(BOOL on);
    BOOL GetVisualStyles() const { return m_bVisualStyles; }
    // 1 done, 0 refused (missing or disabled tab, TCN_SELCHANGING said no).
    BOOL SetCurSel(int index);
    BOOL SelectNext(BOOL forward);

    int GetCurSel() const { return m_nCurSel; }
    int GetItemCount() const { return static_cast<int>(m_tabs.size()); }
    int GetRowCount() const { return m_nRows; }
    int GetHeight() const { return m_nHeight; }
    int GetFirstVisible() const { return m_nFirstVisible; }
    const CQxTabItem* GetItem(int index) const;
    std::wstring GetItemText(int index) const;
    // The tab at a client point (disabled ones too), the arrows, or -1.
    int HitTest(POINT point) const;
    BOOL AreArrowsShown() const;
    const RECT& GetArrowsRect() const { return m_rcArrows; }
    // The caller re-places the control when its height changed.
    // Lays the tabs out again: multi-row with that tab's row at the bottom,
    // one row from the first visible tab.
    void Layout(int anchor);
    // Sends WM_NOTIFY with id 0x7C00 to the parent; the parent's answer.
    LRESULT Notify(int code, NMHDR* header = nullptr);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CQxTabControlAccessible;

    void Measure(HDC dc);
    int RowHeight(HDC dc) const;
    void EnsureVisible(int index);
    bool IsFullyVisible(int index) const;
    void Scroll(int direction);
    void InvalidateTab(int index, bool widen);
    int NextEnabled(int from, bool forward) const;
    void OnLButtonDown(POINT point);
    void OnMouseMove(UINT keys, POINT point);
    void OnButtonUp(bool left);
    void OnSize(int width, int height);
    void OnKeyDown(WPARAM key, LPARAM flags);
    void OnPaint();
    void PaintClassic(HDC dc);
    bool PaintThemed(HDC dc);
    void DrawTabContent(HDC dc, int index, const RECT& rc, bool themed, void* theme);
    void OnWindowPosChanged(const WINDOWPOS* pos);
    void NotifyEvent(DWORD event, LONG child, bool direct, bool gated, bool lateBound);
    HFONT Font() const;

    DWORD m_dwFlags = 0;  // kInSize, kLeftDown, kRightDown
    int m_nHeight = 1;
    HIMAGELIST m_hImages = nullptr;
    std::unique_ptr<CQxTabControlAccessible> m_pAccessible;
    HFONT m_hFont = nullptr;
    RECT m_rcArrows = {};
    int m_nCurSel = -1;
    int m_nFirstVisible = 0;
    int m_nPressed = kTabNoArrow;
    BOOL m_bReleased = FALSE;
    int m_nRows = 1;
    std::vector<std::unique_ptr<CQxTabItem>> m_tabs;
    std::vector<bool> m_truncated;  // of the last layout
    HWND m_hFollowing = nullptr;
    BOOL m_bVisualStyles = FALSE;
    int m_nHot = -1;
};
