#pragma once
// CQNEditValue2: the numeric edit of the alternate control classes: a
// system edit that holds a scaled whole number (Digit decimal places),
// checks every keystroke, and has a system spin button at its right edge.
// The range is enforced when the focus leaves. Event 1: the value changed.
#include <windows.h>

#include <string>

#include "controls/dialog/text/QxSpinButtonCtrl.h"
#include "uilib/controls/QxCustomControl.h"

class CQNEditValue2 : public CQxCustomControl, private IQxSpinOwner {
    FW_DECLARE_DYNAMIC(CQNEditValue2)
public:
    enum : DWORD { kSpinning = 0x01, kStepUp = 0x02, kStepDown = 0x04, kOffset = 0x08, kDeletePending = 0x10 };
    // From the dialog item: attached (wParam template style or -1), and the item-kind question.
    static constexpr UINT kItemAttached = 0x85DC, kItemKind = 0x85DD;
    static constexpr int kMaxText = 13;

    CQNEditValue2();
    ~CQNEditValue2() override;

    long GetValue() const;
    // Accepted only inside the range (no event); false otherwise.
    bool PutValue(long value);
    bool SetMax(long value);
    bool SetMin(long value);
    bool SetFigure(short n);
    bool SetDigit(short n);
    void SetStep(long step) { m_step = step; }
    void SetAutoStepChange(bool on) { m_autoStepChange = on; }
    void SetChangeEventDeter(bool on) { m_changeEventDeter = on; }
    void SetOffsetInput(bool on);
    void SetSpinButton(bool on);
    void SetValueShown(bool shown);
    long RawValue() const { return m_value; }
    short Sign() const { return m_sign; }
    DWORD Mode() const { return m_mode; }
    long Max() const { return m_max; }
    long Min() const { return m_min; }
    // The spin window while the spin button is shown, else null.
    HWND SpinWindow() const;
    // The text the edit shows for the value.
    std::string DisplayText() const;
    // The edit moved to rect with its spin beside it, as the proxy moves it.
    void MoveWithSpin(const RECT& rect, bool repaint);

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                   va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;
    int GetControlKind() override { return 2; }
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

private:
    struct Range {
        long lo, hi;
    };
    struct Before {
        long value = 0;
        DWORD selStart = 0, selEnd = 0;
        std::string text;
    };
    Range ValueRange() const;
    Before Remember() const;
    std::string Text() const;
    void Validate(const Before& before);
    void Display();
    void SignFromValue();
    void EnterOffset();
    void LeaveOffset();
    void FixOnFocusLoss();
    bool CreateSpin();
    void ApplySpinState(bool visible);
    void FollowEdit();
    void Step();
    void EndSequence();
    void NotifyChange();

    // IQxSpinOwner
    void OnSpinDelta(int delta) override;
    void OnSpinScroll(int code) override;
    void OnSpinSettingChange() override;

    DWORD m_mode = 0;
    bool m_spinButton = true, m_changeEventDeter = false, m_offsetInput = false, m_autoStepChange = false;
    bool m_valueShown = true, m_wheelStep = false;
    long m_max = 10000, m_min = 0, m_step = 1, m_value = 0;
    short m_figure = 9, m_sign = 0, m_digit = 0;
    int m_spinOffset = INT_MAX;
    long m_offsetHi = 0, m_offsetLo = 0;
    long m_sequenceStart = 0;
    Before m_deleteBefore;
    CQxSpinButtonCtrl m_spin;
};
