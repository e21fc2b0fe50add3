#pragma once
// CQNColorBar ("QNColorBar10"): the value bar. It shows the current hue and
// saturation from value 255 at the top to 7 at the bottom, with an arrow at
// the current value; a click or drag picks the value.
#include "controls/color/HsvControl.h"

class CQNColorBar : public CHsvControl {
    FW_DECLARE_DYNAMIC(CQNColorBar)
public:
    CQNColorBar();

    std::wstring RoleText() const override { return L"カラーバー"; }
    std::wstring ValueText() const override { return std::to_wstring(Hsv().value); }
    HRESULT PutValueText(const std::wstring& text) override;

protected:
    void Paint(HDC dc) override;
    void OnButtonDown(POINT p) override;
    void OnMove(POINT p) override;
    void OnButtonUp(POINT p) override;

private:
    void TakeValue(int y);
    void DrawArrow(HDC dc, int y);
    void DrawArrowNow(int y);
};
