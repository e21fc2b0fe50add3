#pragma once
// CQNGradationBar ("QNGradationBar10"): the colour course of a gradation as
// a bar with a strip of markers above it: the start colour at 0, the end
// colour at 100 and the stops between. A click on a free place adds a stop
// (the selected marker's colour), a stop is dragged along the bar and merges
// into the start or end colour when dropped there, the right button removes
// one. Properties 1 StartColor, 2 EndColor, 3 TransitionColors (get), 9
// ShowSelection; methods 4 GetSelectedMarker, 5 SetSelectedColor, 6
// SelectMarker, 7 Repaint, 8 GetSelectedColor; events 1 Change, 2
// SelChange(marker, VT_I2). Markers: 0 start, 1..n the stops in list order,
// n + 1 end.
#include <windows.h>

#include <memory>

#include "controls/color/TransitionColorNotifier.h"
#include "controls/color/core/GradationBarLayout.h"
#include "controls/color/core/TransitionColorTable.h"
#include "uilib/controls/QxCustomControl.h"

class CGradationBarAccessible;

class CQNGradationBar : public CQxCustomControl {
    FW_DECLARE_DYNAMIC(CQNGradationBar)
public:
    enum : DISPID {
        kStartColor = 1, kEndColor = 2, kTransitionColors = 3, kGetSelectedMarker = 4, kSetSelectedColor = 5,
        kSelectMarker = 6, kRepaint = 7, kGetSelectedColor = 8, kShowSelection = 9,
    };
    enum : DISPID { kEventChange = 1, kEventSelChange = 2 };
    static constexpr int kMaxStops = 99;

    CQNGradationBar();
    ~CQNGradationBar() override;

    qn::color::CQxTransitionColorTable& TransitionColors() { return m_table; }
    const qn::color::CQxTransitionColorTable& TransitionColors() const { return m_table; }
    int StopCount() const { return m_table.GetCount(); }
    int GetSelectedMarker() const { return m_selected; }
    // 1 when m is 0..n+1 (also when already selected), 0 otherwise.
    long SelectMarker(int m);
    // The start colour, the selected stop's or the end colour, when it differs.
    void SetSelectedColor(COLORREF colour);
    COLORREF GetSelectedColor() const;
    bool GetShowSelection() const { return m_showSelection; }
    void SetShowSelection(bool on);
    void Repaint();
    qn::color::GradationBarLayout Layout() const;

    void PreSubclassWindow() override;
    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                   va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CGradationBarAccessible;

    int EndMarker() const { return m_table.GetCount() + 1; }
    // Selection with SelChange but without the accessibility event.
    void SetSelection(int m);
    void FireSelChange();
    void OnTableMessage(qn::color::ITransitionColorListener::Change change, WPARAM wParam, LPARAM lParam);
    bool EnforceMinimumSize();
    void OnPaint();
    void DrawBar(HDC dc) const;
    void DrawMarker(HDC dc, int position, bool selected) const;
    // The strip's background and every marker but the selected one.
    void DrawStripWithoutSelection(HDC dc) const;
    bool SaveStrip();
    void FreeStrip();
    // The saved strip with the selected marker at p, and the bar, drawn at once.
    void DrawDragged(int p);
    void OnLeftDown(POINT point);
    void OnDragMove(POINT point);
    void OnLeftUp();
    void OnRightUp(POINT point);
    void CancelDrag();
    void InvalidateStrip();
    void NotifyAccessible(DWORD event, long child) const;
    // Adds a stop at p in the selected marker's colour (which selects it);
    // false with 99 stops.
    bool AddStopAt(int p);

    bool m_moved = false;
    bool m_dragging = false;
    bool m_showSelection = true;
    int m_selected = 0;
    HBITMAP m_savedStrip = nullptr;
    qn::color::CQxTransitionColorTable m_table;
    CTransitionColorNotifier m_notifier;
    std::unique_ptr<CGradationBarAccessible> m_accessible;
};
