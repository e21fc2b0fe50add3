#pragma once
// CQNEditValue ("QNEditValue10"): a one-line field for a whole or
// fixed-point number typed digit by digit (by key code), with a spin part
// at its right edge. Event 1 reports a changed value.
#include <windows.h>

#include <memory>
#include <string>

#include "controls/dialog/text/QxSpinPart.h"
#include "uilib/controls/QxCustomControl.h"

class CQNEditValueAccessible;

class CQNEditValue : public CQxCustomControl {
    FW_DECLARE_DYNAMIC(CQNEditValue)
public:
    enum : DWORD {
        kFocused = 0x01, kPlusSign = 0x02, kStepping = 0x04, kRepeating = 0x08, kAppend = 0x10,
        kAtBound = 0x20, kFiguresFull = 0x40,
    };

    CQNEditValue();
    ~CQNEditValue() override;

    long GetValue() const;
    void SetValue(long value);
    void SetMax(long value);
    void SetMin(long value);
    void SetFigure(short n);
    void SetDigit(short n);
    long Max() const { return m_max; }
    long Min() const { return m_min; }
    long Step() const { return m_step; }
    short Sign() const { return m_sign; }
    DWORD Flags() const { return m_flags; }
    // The text the field shows (sign, digits, point).
    std::string FormatValue();
    // Blank value area (the proxy's value-shown switch).
    void SetValueShown(bool shown);
    CQxSpinPart& SpinPart() { return m_spin; }
    RECT SpinRect() const { return m_spinRect; }
    bool HasSpinButton() const { return m_spinButton; }
    // Client rectangle of the value area (left of the spin part).
    RECT TextPartRect() const;
    // A value set from outside as text: typed character by character as
    // the keys would (digits, signs, point); event 1 when it changed.
    void TypeText(const std::wstring& text);

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;
    int GetControlKind() override { return 2; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

private:
    struct Range {
        long lo, hi;
    };
    Range ValueRange() const;  // plain or offset
    Range SpinRange() const;
    long Rescaled() const;     // the raw value at Digit decimals
    void NormalizeDecimals();
    void ClearEntry();
    void TypeDigit(int digit);
    void AppendDigit(int digit);
    void TypePlus();
    void TypeMinus();
    void TypePoint();
    short LeadingZeros() const;
    void NotifyChange();
    void OnKeyDown(UINT vk);
    LRESULT OnSpinCommand(WORD code);
    void Step(bool up, long lo, long hi);
    void LayoutSpin();
    void DrawValue(HDC dc);
    void Paint();
    void Redraw();
    void Setup();

    DWORD m_flags = 0;
    RECT m_spinRect{};
    CQxSpinPart m_spin;
    short m_typedDecimals = 0;
    short m_leadingZeros = 1;
    bool m_spinButton = true, m_changeEventDeter = false, m_offsetInput = false, m_autoStepChange = false;
    long m_max = 10000, m_min = 0, m_step = 1;
    long m_raw = 0;
    short m_figure = 9, m_sign = 0, m_digit = 0;
    long m_baseStep = 1;
    bool m_valueShown = true;
    std::unique_ptr<CQNEditValueAccessible> m_accessible;
};
