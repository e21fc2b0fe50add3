#pragma once
// CFrameMarginDialog (9387 "枠マージンの設定"): the inner margins of the
// selected frames, in millimetres or inches (a unit button or a space typed
// in a field switches all four fields). Run from 書式 > 枠のマージン it
// works on a decoration model of its own and previews through its own
// preview box; run from the decoration dialog it edits that dialog's model,
// and Cancel gives that dialog back the margins it had.
#include <cstdint>
#include <memory>

#include "card/LongDialogProfile.h"
#include "card/NumericPlacement.h"
#include "card/decoration/DecorationProfiles.h"
#include "card/decoration/core/FrameDecorationModel.h"
#include "card/decoration/core/FrameMargins.h"
#include "card/format/FormatDialog.h"
#include "uilib/units/LengthFields.h"

class CFrameMarginDialog : public CFormatDialog {
public:
    static constexpr UINT kTemplateId = 9387;
    static constexpr int kPreviewBox = 9173;
    // Field, unit button and the two range labels of each side, by MarginSide.
    struct Row {
        int field, unit, minimum, maximum;
    };
    static constexpr Row kRows[4] = {
        {9025, 9375, 9213, 9225},  // left
        {9019, 9371, 9209, 9219},  // top
        {9027, 9377, 9215, 9227},  // right
        {9023, 9374, 9211, 9222},  // bottom
    };
    static constexpr std::uint32_t kFailed = 0x01010001;

    // On its own, over the selected frames of the document.
    explicit CFrameMarginDialog(PCXDOC document);
    // Inside the decoration dialog, over its model.
    CFrameMarginDialog(PCXDOC document, decoration::CFrameDecorationModel& model);
    ~CFrameMarginDialog() override;

private:
    bool OnInit() override;
    void OnTab(int) override {}
    void OnPreview(bool on) override;
    void OnOk() override;
    void OnCancel() override;
    void OnDestroy() override;
    bool OnControl(int id, int code) override;

    bool Standalone() const { return m_own != nullptr; }
    // The field's text into the working margins; true when the margin changed.
    bool TakeField(decoration::MarginSide side);
    void Refresh();
    bool Inches() const { return m_units.Unit() == kUnitInch; }

    PCXDOC m_document;
    CDecorationProfiles m_defaults;
    std::unique_ptr<decoration::CFrameDecorationModel> m_own;
    decoration::CFrameDecorationModel* m_model;
    PcxRect m_keptMargins{};
    CLengthFields m_units{CNumericPlacement::Format()};
    bool m_showing = false;
    CLongDialogProfile<4> m_profile{62};
};
