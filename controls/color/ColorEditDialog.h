#pragma once
// CColorEditDialog (31015): one colour edited in hue and saturation (the
// field), value (the bar) and six numbers, kept in step both ways, with a
// sample of the result.
#include "controls/color/ColorSampleCtrl.h"
#include "uilib/dialog/QxDialog.h"

class CColorEditDialog : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 31015;
    enum : int {
        kField = 1216, kBar = 1215, kHue = 1208, kSaturation = 1209, kValue = 1210, kRed = 1211, kGreen = 1212,
        kBlue = 1213,
    };

    explicit CColorEditDialog(CFwWnd* parent = nullptr);
    void SetColor(COLORREF color) { m_color = color; }
    COLORREF Color() const { return m_color; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override;

private:
    void OnFieldChange();
    void OnBarChange();
    void OnHsvTyped();
    void OnRgbTyped();
    void SetHsvControls(int hue, int saturation, int value);
    void FillRgb(COLORREF colour);
    long Number(int id) const;
    // Written only when it differs, so the caret of the field typed in stays.
    void SetNumber(int id, long value);

    COLORREF m_color = 0;
    CColorSampleCtrl m_sample;
    bool m_fromRgb = false;
};
