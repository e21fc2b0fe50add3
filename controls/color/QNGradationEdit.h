#pragma once
// CQNGradationEdit ("QNGradationEdit10"): a preview of one gradation in its
// colour course on which the centre (every shape) or the direction (linear
// and box) is dragged. Properties 1 EndColor, 2 StartColor, 3 PointX, 4
// PointY, 5 Type, 6 Angle, 7 TransitionColors (the course, by reference);
// events 1 PointXChange, 2 PointYChange, 3 AngleChange, raised only by the
// mouse and the accessibility text input.
#include <windows.h>

#include <memory>

#include "controls/color/TransitionColorNotifier.h"
#include "controls/color/core/GradationEditGeometry.h"
#include "controls/color/core/TransitionColorTable.h"
#include "uilib/controls/QxCustomControl.h"

class CGradationEditAccessible;

class CQNGradationEdit : public CQxCustomControl {
    FW_DECLARE_DYNAMIC(CQNGradationEdit)
public:
    enum : DISPID { kEndColor = 1, kStartColor = 2, kPointX = 3, kPointY = 4, kType = 5, kAngle = 6, kTransitionColors = 7 };
    enum : DISPID { kEventPointXChange = 1, kEventPointYChange = 2, kEventAngleChange = 3 };
    enum DragMode { kIdle = 0, kDirection = 1, kCentre = 2 };

    CQNGradationEdit();
    ~CQNGradationEdit() override;

    int PointX() const { return m_x; }
    int PointY() const { return m_y; }
    int Type() const { return m_type; }
    int Angle() const { return m_angle; }
    int Mode() const { return m_mode; }
    qn::color::CQxTransitionColorTable& Course() { return m_course; }
    // The puts: false (nothing changed) when out of range, equal or mid-drag.
    bool PutPointX(int x);
    bool PutPointY(int y);
    bool PutType(int type);
    bool PutAngle(int angle);
    // Text input of the accessible children (1 centre, 3 angle).
    HRESULT PutChildText(long child, const std::u16string& text);

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

private:
    qn::color::GradationEditGeometry Geometry() const;
    void Paint(HDC dc);
    // Inverted lines: drawing the same figure twice restores the picture.
    void DrawMarker(HDC dc);
    void DrawFeedback(HDC dc, POINT p);
    void OnButtonDown(POINT p);
    void OnMove(POINT p);
    void OnButtonUp(POINT p);
    void EndDrag();
    void FireShort(DISPID event, int value, long child);
    void Repaint() { ::InvalidateRect(m_hWnd, nullptr, TRUE); }

    POINT m_last{};
    int m_x = 50, m_y = 50, m_type = 1, m_angle = 0;
    int m_mode = kIdle;
    qn::color::CQxTransitionColorTable m_course;
    CTransitionColorNotifier m_notifier;
    std::unique_ptr<CGradationEditAccessible> m_accessible;
};
