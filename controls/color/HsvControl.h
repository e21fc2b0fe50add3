#pragma once
// CHsvControl: what the hue/saturation field and the value bar share: the
// colour in HSV and RGB, the Hue (1), Saturation (2) and Value (3)
// properties, the HsvChange event (1: hue, saturation, value, colour), the
// drag state with the cursor confined, and the accessible object.
#include <windows.h>

#include <memory>
#include <string>

#include "controls/color/core/HsvColor.h"
#include "uilib/controls/QxCustomControl.h"

class CHsvControlAccessible;

class CHsvControl : public CQxCustomControl {
    FW_DECLARE_DYNAMIC(CHsvControl)
public:
    enum : DISPID { kHue = 1, kSaturation = 2, kValue = 3 };
    enum : DISPID { kEventHsvChange = 1 };

    explicit CHsvControl(const qn::color::HsvRecord& start);
    ~CHsvControl() override;

    const qn::color::HsvRecord& Hsv() const { return m_hsv; }
    COLORREF Color() const { return m_color; }
    bool IsDragging() const { return m_dragging; }
    // Ignored when out of range or unchanged; otherwise HsvChange and a repaint.
    void PutHsv(DISPID which, int value);

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;

    // For the accessible object.
    virtual std::wstring RoleText() const = 0;
    virtual std::wstring ValueText() const = 0;
    virtual HRESULT PutValueText(const std::wstring& text) = 0;

protected:
    // The colour becomes HSV record hsv; the changed flag is set when any part moved.
    void TakeHsv(const qn::color::HsvRecord& hsv);
    // HsvChange when the last pointer update changed the colour.
    void RaiseIfChanged();
    void RaiseHsvChange();
    void ConfineCursor(const RECT& client);
    void EndDrag();
    void Repaint() { ::InvalidateRect(m_hWnd, nullptr, TRUE); }
    void SetDragging(bool on) { m_dragging = on; }
    void SetColorQuietly(COLORREF color) { m_color = color; }
    qn::color::HsvRecord& HsvRecordRef() { return m_hsv; }

    virtual void Paint(HDC dc) = 0;
    virtual void OnButtonDown(POINT p) = 0;
    virtual void OnMove(POINT p) = 0;
    virtual void OnButtonUp(POINT p) = 0;
    bool m_themed = false;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

private:
    qn::color::HsvRecord m_hsv;
    COLORREF m_color = 0;
    bool m_dragging = false;
    bool m_changed = false;
    std::unique_ptr<CHsvControlAccessible> m_accessible;
};

// The classic sunken frame the field and the bar draw around their pictures.
void DrawHsvFrame(HDC dc, const RECT& rect, bool innerOutline);
