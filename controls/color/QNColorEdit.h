#pragma once
// CQNColorEdit ("QNColorEdit10"): the hue/saturation field. Hue runs across,
// saturation from 255 at the top to 7 at the bottom; a click or drag picks
// both, keeping the value of the current colour.
#include "controls/color/HsvControl.h"

class CQNColorEdit : public CHsvControl {
    FW_DECLARE_DYNAMIC(CQNColorEdit)
public:
    CQNColorEdit();
    ~CQNColorEdit() override;
    // False for a value with its top byte set; HsvChange when the colour changed.
    bool SetColor(COLORREF color);

    std::wstring RoleText() const override { return L"カラー編集"; }
    std::wstring ValueText() const override;
    HRESULT PutValueText(const std::wstring& text) override;

protected:
    void Paint(HDC dc) override;
    void OnButtonDown(POINT p) override;
    void OnMove(POINT p) override;
    void OnButtonUp(POINT p) override;

private:
    void TakePoint(POINT p);
    void BuildImage(HDC dc);
    void DrawField(HDC dc, bool marker);
    void Redraw(bool marker);

    HBITMAP m_image = nullptr;  // the field picture of the first paint
    SIZE m_imageSize{};
};
