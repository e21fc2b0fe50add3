#pragma once
// CFwSplitterWnd: a static splitter: panes in rows and columns with bars
// between them. Panes are found by id at layout time, so a caller may swap
// panes by exchanging their ids.
#include <vector>
#include <windows.h>

#include "framework/FwWnd.h"

struct CFwCreateContext;
struct CFwRuntimeClass;

struct FwRowColInfo {
    int nMinSize = 0;
    int nIdealSize = 0;
    int nCurSize = 0;
};

class CFwSplitterWnd : public CFwWnd {
    FW_DECLARE_DYNAMIC(CFwSplitterWnd)
public:
    CFwSplitterWnd();

    BOOL CreateStatic(CFwWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = FW_IDW_PANE_FIRST);
    // A pane of viewClass at (row, col); its size is the ideal size of the
    // row and column.
    virtual BOOL CreateView(int row, int col, const CFwRuntimeClass* viewClass, SIZE initial,
                            CFwCreateContext* context);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
    static UINT PaneId(int row, int col) { return FW_IDW_PANE_FIRST + static_cast<UINT>(row * 16 + col); }
    CFwWnd* GetPane(int row, int col) const;
    // Row and column of a pane window; FALSE when it is not one of ours.
    BOOL IsChildPane(HWND pane, int* row, int* col) const;

    void SetColumnInfo(int col, int ideal, int minSize);
    void GetColumnInfo(int col, int& cur, int& minSize) const;
    void SetRowInfo(int row, int ideal, int minSize);
    void GetRowInfo(int row, int& cur, int& minSize) const;

    virtual void RecalcLayout();
    virtual void SetActivePane(int row, int col, CFwWnd* pane = nullptr);
    virtual CFwWnd* GetActivePane(int* row = nullptr, int* col = nullptr);

    // Splitter bar under point: 100 + i between columns i and i+1,
    // 200 + i between rows i and i+1, 0 for none.
    int HitTest(POINT point) const;
    // Shows (and, drawn again, hides) the tracker; overridable.
    virtual void DrawTracker(const CFwRect& rect);

    int m_cxSplitter = 6;
    int m_cySplitter = 6;
    CFwRect m_rectTracker;   // the bar being dragged, moved with the mouse
    BOOL m_bTracking = FALSE;

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnLButtonDown(UINT flags, CFwPoint point);
    void OnMouseMove(UINT flags, CFwPoint point);
    void OnLButtonUp(UINT flags, CFwPoint point);
    void OnCancelMode();
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    BOOL OnSetCursor(HWND wnd, UINT hit, UINT msg);
    void StartTracking(int hit, POINT point);
    void StopTracking(BOOL accept);
    // Bar rectangle of a hit code.
    CFwRect BarRect(int hit) const;

    std::vector<FwRowColInfo> m_rows;
    std::vector<FwRowColInfo> m_cols;
    int m_htTrack = 0;
    CFwPoint m_ptTrackOffset;
};
